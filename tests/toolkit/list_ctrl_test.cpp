// The list control with row colours on real windows: cell colours for
// coloured, selected, sorted and disabled rows, buffered painting, column
// helpers, extended styles, copying and moving rows, header clicks that
// sort, locked dividers and column widths kept in the registry.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "framework/Gdi.h"
#include "framework/WinApp.h"
#include "list_host.h"
#include "toolkit/foundation/ListCtrl.h"
#include "toolkit/foundation/RegistryManager.h"

namespace {

// The tests tell colours apart by comparing pixels, so the row background must differ from the
// window, the button face and the sort tint, or a check could pass for the wrong reason.
constexpr COLORREF kRowText = RGB(255, 0, 0);
constexpr COLORREF kRowBack = RGB(255, 255, 0);

// Counts the extended-style changes that reach the list window, and the
// sort requests.
class RecordingList : public CKTKListCtrl {
public:
    // Notes the request and leaves the rows where they are; TRUE answers that the sort was done.
    // The flag becomes a bool so that the pairs can be compared.
    BOOL SortRows(int iColumn, BOOL bAscending) override
    {
        m_sorts.push_back({iColumn, bAscending != FALSE});
        return TRUE;
    }

    std::vector<std::pair<int, bool>> m_sorts;
    int m_styleChanges = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted at the window procedure, so changes made while the list is set up count as well;
        // tests therefore compare with a number taken beforehand.
        if (message == LVM_SETEXTENDEDLISTVIEWSTYLE)
            ++m_styleChanges;
        return CKTKListCtrl::WindowProc(message, wParam, lParam);
    }
};

// Starts from three columns of 60 pixels and four rows, with row colours switched on but none set.
class ListCells : public testing::Test {
protected:
    void SetUp() override
    {
        m_host.Fill(3, 4);
        m_host.m_list.EnableUserRowColor(TRUE);
    }

    // The background of a cell, read where its text does not reach.
    COLORREF CellBack(const ui_test::WindowImage& image, int row, int column)
    {
        CRect rc;
        m_host.m_list.GetItemRect(row, &rc, LVIR_BOUNDS);
        // Ten pixels before the right edge of a 60 pixel column, so column 2 is read at 170. This
        // holds while the columns keep the default width and order of Fill and the list is not
        // scrolled sideways.
        const int x = column * 60 + 50;
        return image.At(x, rc.top + rc.Height() / 2);
    }

    ListHost<RecordingList> m_host;
    const COLORREF m_window = ::GetSysColor(COLOR_WINDOW);
};

TEST_F(ListCells, ColouredRowShowsItsColoursUnlessSelected)
{
    m_host.m_list.SetRowColors(1, kRowText, kRowBack);
    m_host.m_list.SetRowColors(2, kRowText, kRowBack);
    // Row 2 has the same colours as row 1, so the selection is the one difference between them.
    m_host.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const ui_test::WindowImage image = ui_test::CaptureClient(m_host.m_list);
    EXPECT_EQ(CellBack(image, 0, 0), m_window);
    EXPECT_EQ(CellBack(image, 1, 0), kRowBack);
    EXPECT_EQ(CellBack(image, 1, 2), kRowBack);
    // Tests for inequality, since the selection's own colour depends on the system and on the
    // focus.
    EXPECT_NE(CellBack(image, 2, 0), kRowBack);
}

TEST_F(ListCells, SortColumnIsTintedAndKeepsItsBackgroundInColouredRows)
{
    m_host.m_list.EnableUserSortColor(TRUE);
    m_host.m_list.SetRowColors(1, kRowText, kRowBack);
    const COLORREF sortBack = m_host.m_list.GetSortBackColor();
    {
        const ui_test::WindowImage image = ui_test::CaptureClient(m_host.m_list);
        // Enabling the tint is not enough: until a sort column is set, column 1 looks like the
        // others.
        EXPECT_EQ(CellBack(image, 0, 1), m_window);
    }
    m_host.m_list.SetSortColumn(1, 1);
    const ui_test::WindowImage image = ui_test::CaptureClient(m_host.m_list);
    EXPECT_EQ(CellBack(image, 0, 1), sortBack);
    EXPECT_EQ(CellBack(image, 0, 0), m_window);
    // Where a coloured row crosses the sort column the tint wins; in column 2 the row keeps its
    // own colour.
    EXPECT_EQ(CellBack(image, 1, 1), sortBack);
    EXPECT_EQ(CellBack(image, 1, 2), kRowBack);
}

TEST_F(ListCells, DisabledListUsesTheButtonFaceEverywhere)
{
    m_host.m_list.SetRowColors(1, kRowText, kRowBack);
    m_host.m_list.EnableWindow(FALSE);
    const ui_test::WindowImage image = ui_test::CaptureClient(m_host.m_list);
    EXPECT_EQ(CellBack(image, 0, 0), ::GetSysColor(COLOR_BTNFACE));
    // Row 1 has colours set, and being disabled overrides them too.
    EXPECT_EQ(CellBack(image, 1, 0), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ListCells, ColoursStayWithTheRowIndex)
{
    m_host.m_list.SetRowColors(3, RGB(1, 1, 1), RGB(2, 2, 2));
    m_host.m_list.SetRowColors(3, kRowText, kRowBack);
    // The second call replaces the entry for row 3 instead of adding another.
    EXPECT_EQ(m_host.m_list.GetRowColorCount(), 1);
    ASSERT_NE(m_host.m_list.FindRowColor(3), nullptr);
    EXPECT_EQ(m_host.m_list.FindRowColor(3)->crBack, kRowBack);

    // Row 0 goes: the entry colours what is now at index 3 (nothing), and
    // the row that moved up to 2 shows no colours.
    m_host.m_list.SetItemText(3, 0, L"last");
    // With a fifth row, index 3 still has a row after the deletion: "last" moves from 3 to 2 and
    // loses the colours, "new last" moves from 4 to 3 and takes them.
    m_host.m_list.InsertItem(4, L"new last");
    m_host.m_list.DeleteItem(0);
    const ui_test::WindowImage image = ui_test::CaptureClient(m_host.m_list);
    EXPECT_EQ(CellBack(image, 2, 0), m_window);
    EXPECT_EQ(CellBack(image, 3, 0), kRowBack);
    EXPECT_EQ(m_host.m_list.GetItemText(3, 0), L"new last");
}

TEST(ListPainting, BufferedPaintTintsTheWholeSortColumn)
{
    // The window is shown, because this test takes its picture from the screen.
    ListHost<CKTKListCtrl> host(LVS_REPORT, true);
    host.Fill(3, 2);
    host.m_list.EnableUserSortColor(TRUE);
    host.m_list.SetSortColumn(2, 1);
    host.m_list.Invalidate();
    const ui_test::WindowImage image = ui_test::CaptureScreen(host.m_list);
    // Below the rows: the background, and the tint in the sort column.
    EXPECT_EQ(image.At(30, image.Height() - 10), ::GetSysColor(COLOR_WINDOW));
    // With columns of 60 pixels, x = 150 lies in column 2 (120 to 179) and x = 30 in column 0.
    EXPECT_EQ(image.At(150, image.Height() - 10), host.m_list.GetSortBackColor());
}

TEST(ListColumns, AppendColumnTakesTheLastWidth)
{
    ListHost<CKTKListCtrl> host;
    EXPECT_EQ(host.m_list.GetColumnCount(), 0);
    EXPECT_EQ(host.m_list.AppendColumn(L"Heading"), 0);
    // The first column has no predecessor to take a width from, so it gets 0.
    EXPECT_EQ(host.m_list.GetColumnWidth(0), 0);
    host.m_list.SetColumnWidth(0, 70);
    EXPECT_EQ(host.m_list.AppendColumn(L"Second"), 1);
    EXPECT_EQ(host.m_list.GetColumnWidth(1), 70);
    // A width that is given goes before the one of the last column.
    EXPECT_EQ(host.m_list.AppendColumn(L"Third", 25, LVCFMT_RIGHT), 2);
    EXPECT_EQ(host.m_list.GetColumnWidth(2), 25);
    EXPECT_EQ(host.m_list.GetColumnCount(), 3);

    ListHost<CKTKListCtrl> icons(LVS_ICON);
    EXPECT_EQ(icons.m_list.AppendColumn(L"Heading"), -1);
    // Outside the report view the count is -1, which differs from the 0 of a report list without
    // columns.
    EXPECT_EQ(icons.m_list.GetColumnCount(), -1);
}

TEST(ListColumns, FittingMakesAColumnAtLeastItsHeadingWide)
{
    ListHost<CKTKListCtrl> host;
    host.m_list.AppendColumn(L"A rather long heading", -1, 0);
    // The one item is far shorter than the heading, so the heading has to decide the width.
    host.m_list.InsertItem(0, L"x");
    host.m_list.FitColumnWidths(-1);
    CWindowDC dc(nullptr);
    // The text is measured in the header's own font, as another font would give another width. The
    // old font goes back before dc ends, because the selected one belongs to the header.
    HGDIOBJ old = ::SelectObject(dc, host.m_list.GetHeaderCtrl()->GetFont()->m_hObject);
    const int heading = dc.GetTextExtent(CString(L"A rather long heading")).cx;
    ::SelectObject(dc, old);
    EXPECT_GE(host.m_list.GetColumnWidth(0), heading + 12);
}

TEST(ListColumns, InsertColumnsFromTextsAndStringIds)
{
    ListHost<CKTKListCtrl> host;
    const int widths[] = {40, 50};
    const LPCTSTR headings[] = {L"One", L"Two"};
    ASSERT_TRUE(host.m_list.InsertColumns(2, widths, headings));
    EXPECT_EQ(host.m_list.GetColumnWidth(1), 50);

    ListHost<CKTKListCtrl> byId;
    const UINT ids[] = {4999, 4998};
    ASSERT_TRUE(byId.m_list.InsertColumns(2, widths, ids));
    // For string ids the number of columns is checked and not their texts, so the test does not
    // depend on what the strings say.
    EXPECT_EQ(byId.m_list.GetColumnCount(), 2);
}

TEST(ListStyles, ModifyingToTheSameStyleSendsNothing)
{
    ListHost<RecordingList> host;
    const int before = host.m_list.m_styleChanges;
    EXPECT_TRUE(host.m_list.ModifyExtendedStyle(0, LVS_EX_GRIDLINES));
    EXPECT_EQ(host.m_list.m_styleChanges, before + 1);
    // The style is already set, so the call answers FALSE and no message reaches the window.
    EXPECT_FALSE(host.m_list.ModifyExtendedStyle(0, LVS_EX_GRIDLINES));
    EXPECT_EQ(host.m_list.m_styleChanges, before + 1);
    EXPECT_TRUE(host.m_list.GetExtendedStyle() & LVS_EX_GRIDLINES);

    host.m_list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    // The first argument names the bits to remove, the second those to add. Full row select was
    // added just before to show that removing one bit leaves the other alone.
    EXPECT_TRUE(host.m_list.ModifyExtendedStyle(LVS_EX_GRIDLINES, 0));
    EXPECT_EQ(host.m_list.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT));
}

TEST(ListRows, CopyAndMoveRows)
{
    ListHost<CKTKListCtrl> host;
    host.Fill(2, 7);
    // The copy goes in at 2 and pushes the source from 5 to 6; the result is the source's new
    // index, not the copy's.
    EXPECT_EQ(host.m_list.CopyRow(5, 2), 6);
    EXPECT_EQ(host.m_list.GetItemText(2, 0), L"r5c0");
    EXPECT_EQ(host.m_list.GetItemText(2, 1), L"r5c1");
    EXPECT_EQ(host.m_list.GetItemText(6, 0), L"r5c0");
    // A row cannot be copied onto itself, and a negative source is refused likewise.
    EXPECT_EQ(host.m_list.CopyRow(1, 1), -1);
    EXPECT_EQ(host.m_list.CopyRow(-1, 1), -1);

    ListHost<CKTKListCtrl> moving;
    moving.Fill(2, 7);
    EXPECT_TRUE(moving.m_list.MoveRow(5, 2));
    EXPECT_EQ(moving.m_list.GetItemCount(), 7);
    EXPECT_EQ(moving.m_list.GetItemText(2, 1), L"r5c1");
    EXPECT_EQ(moving.m_list.GetItemText(6, 0), L"r6c0");
    // The target may be the row count, one past the end; once the row is taken from its old place
    // it ends at 6.
    EXPECT_TRUE(moving.m_list.MoveRow(0, 7));
    EXPECT_EQ(moving.m_list.GetItemText(6, 0), L"r0c0");
}

TEST(ListRows, CellUnderAPoint)
{
    ListHost<CKTKListCtrl> host;
    host.Fill(3, 4);
    CRect rc;
    host.m_list.GetItemRect(2, &rc, LVIR_BOUNDS);
    // Starts at -1, so the 2 expected below must have been written by the call.
    int position = -1;
    EXPECT_EQ(host.m_list.HitTestCell(CPoint(130, rc.top + 2), &position), 2);
    EXPECT_EQ(position, 2);
    // y = 200 is inside the list but below its four rows.
    EXPECT_EQ(host.m_list.HitTestCell(CPoint(30, 200), &position), -1);
}

class HeaderClicks : public testing::Test {
protected:
    void SetUp() override
    {
        m_host.Fill(3, 2);
        // The header object is used by each test here, so it has to be attached first; a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(m_host.m_list.AttachHeaderCtrl());
    }

    void Click(int column)
    {
        CRect rc;
        m_host.m_list.GetHeaderObject()->GetItemRect(column, &rc);
        // The middle of the heading keeps the click off the dividers. The click is posted, so the
        // messages must be pumped before its effect can be checked.
        ui_test::PostClick(*m_host.m_list.GetHeaderObject(), rc.CenterPoint());
        ui_test::PumpPending();
    }

    ListHost<RecordingList> m_host{LVS_REPORT, true};
};

TEST_F(HeaderClicks, SameColumnTogglesTheDirection)
{
    Click(0);
    Click(0);
    Click(1);
    Click(1);
    Click(0);
    // Going back to column 0 starts ascending again: the direction it had before column 1 was
    // clicked is not remembered.
    EXPECT_EQ(m_host.m_list.m_sorts,
              (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}, {1, false}, {0, true}}));
    BOOL ascending = FALSE;
    EXPECT_EQ(m_host.m_list.GetHeaderObject()->GetSortColumn(&ascending), 0);
    EXPECT_TRUE(ascending);
    EXPECT_EQ(m_host.m_list.GetSortColumn(), 0);
}

TEST_F(HeaderClicks, LockedDividersRefuseTracking)
{
    NMHEADER notify{};
    // A header sends its notifications to its parent, the list, so the test sends one there in the
    // header's name. An answer of 0 allows the tracking, 1 forbids it.
    notify.hdr.hwndFrom = *m_host.m_list.GetHeaderObject();
    notify.hdr.code = HDN_BEGINTRACKW;
    EXPECT_EQ(m_host.m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0);
    m_host.m_list.LockColumnWidths(TRUE);
    EXPECT_EQ(m_host.m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1);
    // The ANSI code this time, after the wide one above; a locked list has to refuse both forms.
    notify.hdr.code = HDN_DIVIDERDBLCLICKA;
    EXPECT_EQ(m_host.m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1);
}

class ProfileWidths : public testing::Test {
protected:
    void SetUp() override { m_app.SetRegistryKey(L"QuadrelleToolkitTests"); }
    // Lists made in a test body are gone by now, so widths they save at their end are removed as
    // well and cannot reach the next test.
    void TearDown() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuadrelleToolkitTests"); }

    static CString Stored()
    {
        return CKTKRegistryManager().ReadProfileString(L"Settings", L"Column Info", L"<none>");
    }

    CWinApp m_app{L"ListApp"};
};

TEST_F(ProfileWidths, StoredWidthsGoToTheirColumns)
{
    // Two widths for three columns: the third has none stored and must keep its 50.
    CKTKRegistryManager().SaveProfileString(L"Settings", L"Column Info", L"120,80,");
    ListHost<CKTKListCtrl> host;
    host.Fill(3, 1, 50);
    // Shows column 2 first. Widths belong to the column index, so 120 still goes to column 0,
    // which now stands second on screen.
    int order[] = {2, 0, 1};
    host.m_list.SendMessage(LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
    host.m_list.UseProfileColumnWidths();
    EXPECT_EQ(host.m_list.GetColumnWidth(0), 120);
    EXPECT_EQ(host.m_list.GetColumnWidth(1), 80);
    EXPECT_EQ(host.m_list.GetColumnWidth(2), 50);
}

TEST_F(ProfileWidths, WidthsAreSavedByColumnWhenTheListGoes)
{
    {
        ListHost<CKTKListCtrl> host;
        host.Fill(3, 1, 50);
        host.m_list.UseProfileColumnWidths();
        host.m_list.SetColumnWidth(0, 31);
        host.m_list.SetColumnWidth(2, 33);
        int order[] = {2, 0, 1};
        host.m_list.SendMessage(LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
    }
    // In index order, with column 1 unchanged at 50; in the order on screen it would read
    // 33,31,50.
    EXPECT_STREQ(Stored(), L"31,50,33,");

    // Read back into a list with the same order, each column keeps its own.
    ListHost<CKTKListCtrl> again;
    // A width of 10 occurs nowhere in the stored string, so 31 and 33 can only have come from
    // there.
    again.Fill(3, 1, 10);
    int order[] = {2, 0, 1};
    again.m_list.SendMessage(LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
    again.m_list.UseProfileColumnWidths(L"Settings", L"Column Info", L"");
    EXPECT_EQ(again.m_list.GetColumnWidth(0), 31);
    EXPECT_EQ(again.m_list.GetColumnWidth(2), 33);
}

TEST_F(ProfileWidths, WithoutAStoredStringTheWidthsStay)
{
    ListHost<CKTKListCtrl> host;
    host.Fill(2, 1, 44);
    // Nothing is stored under these names, so the default string "7" is used: it sets column 0
    // and, having no second number, leaves column 1 at 44.
    host.m_list.UseProfileColumnWidths(L"Other", L"Widths", L"7");
    EXPECT_EQ(host.m_list.GetColumnWidth(0), 7);
    EXPECT_EQ(host.m_list.GetColumnWidth(1), 44);
}

} // namespace
