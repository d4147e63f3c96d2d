// The header control and its themes: theme numbers and looks, sort column
// and arrow, the built-in menu and its commands, spreading columns, heights
// of the looks, and item drawing read back from memory DCs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "UiTestSupport.h"
#include "canvas.h"
#include "list_host.h"
#include "tests/toolkit/toolkit2_test_resources.h"
#include "toolkit/foundation/HeaderCtrlThemes.h"
#include "toolkit/foundation/ListCtrl.h"

namespace {

// A theme number as passed to SetTheme, and the id and draw style that the resulting look reports.
// Several numbers share one look: 1 to 4 give id 4, while 0, 11 and -1 give id 0.
struct ThemeCase {
    int requested;
    int themeId;
    int drawStyle;
};

class HeaderThemeNumbers : public testing::TestWithParam<ThemeCase> {};

TEST_P(HeaderThemeNumbers, GiveTheLookAndItsId)
{
    // The header has no window here, so choosing a theme must not depend on one.
    CKTKHeaderCtrl header;
    ASSERT_TRUE(header.SetTheme(GetParam().requested));
    ASSERT_NE(header.GetTheme(), nullptr);
    EXPECT_EQ(header.GetTheme()->GetThemeId(), GetParam().themeId);
    EXPECT_EQ(header.GetTheme()->GetDrawStyle(), GetParam().drawStyle);
}

INSTANTIATE_TEST_SUITE_P(Numbers, HeaderThemeNumbers,
                         testing::Values(ThemeCase{0, 0, 7}, ThemeCase{11, 0, 7}, ThemeCase{-1, 0, 7},
                                         ThemeCase{1, 4, 4}, ThemeCase{2, 4, 4}, ThemeCase{3, 4, 4},
                                         ThemeCase{4, 4, 4}, ThemeCase{5, 5, 4}, ThemeCase{6, 6, 7},
                                         ThemeCase{7, 7, 4}, ThemeCase{8, 6, 7}, ThemeCase{9, 6, 7},
                                         ThemeCase{10, 6, 7}));

// Counts the destructions of a look.
class CountedTheme : public CKTKHeaderCtrlThemeExplorer {
public:
    // Keeps a reference to the caller's counter, which therefore has to outlive the look.
    explicit CountedTheme(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedTheme() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(ControlTheme, LookIdsRunTimeClassAndRelease)
{
    CKTKHeaderCtrlTheme base;
    CKTKHeaderCtrlThemeResource resource;
    EXPECT_EQ(base.GetThemeId(), 0);
    EXPECT_EQ(resource.GetThemeId(), 7);
    // The look declares no run-time class of its own, so the one of its base CCmdTarget is
    // reported.
    EXPECT_EQ(resource.GetRuntimeClass(), RUNTIME_CLASS(CCmdTarget));

    int destroyed = 0;
    // Created with new because InternalRelease deletes the object when its last reference goes; a
    // look on the stack must not be released this way.
    auto* theme = new CountedTheme(destroyed);
    EXPECT_EQ(theme->GetThemeId(), 6);
    theme->InternalRelease();
    EXPECT_EQ(destroyed, 1);
}

TEST(HeaderThemes, ResourceLookTakesItsColoursFromTheImageSet)
{
    // The process-wide image set is the test program's first INI text.
    CKTKHeaderCtrlThemeResource theme;
    // Loads the colours, so it has to run before any of them is read. There is no header to pass,
    // and null is accepted.
    theme.RefreshMetrics(nullptr);
    EXPECT_EQ(theme.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(theme.GetShadowColor(), RGB(1, 2, 3));
    EXPECT_EQ(theme.GetDarkShadowColor(), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COLORREF>(theme.GetNormalGradient().clrLight), RGB(200, 201, 202));
    // The normal gradient ends in the face colour, while the pressed one below starts with it.
    EXPECT_EQ(static_cast<COLORREF>(theme.GetNormalGradient().clrDark), theme.GetFaceColor());
    EXPECT_EQ(static_cast<COLORREF>(theme.GetPressedGradient().clrLight), theme.GetFaceColor());
}

TEST(HeaderCtrl, SortColumnAndArrow)
{
    CKTKHeaderCtrl header;
    // Returns the column that was sorted before, which is -1 as long as none has been set.
    EXPECT_EQ(header.SetSortColumn(2, FALSE), -1);
    BOOL ascending = TRUE;
    EXPECT_EQ(header.GetSortColumn(&ascending), 2);
    EXPECT_FALSE(ascending);
    EXPECT_EQ(header.SetSortColumn(0, TRUE), 2);

    EXPECT_TRUE(header.HasSortArrow());
    header.ShowSortArrow(FALSE);
    EXPECT_FALSE(header.HasSortArrow());
    // Hiding the arrow takes 4 out of the draw style, from 7 to 3, and showing it puts the 4 back.
    EXPECT_EQ(header.GetTheme()->GetDrawStyle(), 3);
    header.ShowSortArrow(TRUE);
    EXPECT_EQ(header.GetTheme()->GetDrawStyle(), 7);
    // Fails without a window; an attached header returns TRUE for the same call.
    EXPECT_FALSE(header.RecalcLayout());
}

// A list that records its sort requests.
class SortingList : public CKTKListCtrl {
public:
    // Only notes the request and reports success, leaving the rows in their order.
    BOOL SortRows(int iColumn, BOOL bAscending) override
    {
        m_sorts.push_back({iColumn, bAscending != FALSE});
        return TRUE;
    }
    std::vector<std::pair<int, bool>> m_sorts;
};

class AttachedHeader : public testing::Test {
protected:
    // Creates four columns before the header is attached. If attaching fails, the fatal assertion
    // keeps the test body from running, so Header() is not used on a missing object.
    void SetUp() override
    {
        m_host.Fill(4, 30);
        ASSERT_TRUE(m_host.m_list.AttachHeaderCtrl());
    }

    // Valid only after SetUp has attached the header, as the pointer is not checked.
    CKTKHeaderCtrl& Header() { return *m_host.m_list.GetHeaderObject(); }

    // The client point in the middle of a column's header item.
    CPoint ItemCentre(int item)
    {
        CRect rc;
        Header().GetItemRect(item, &rc);
        return rc.CenterPoint();
    }

    // A right-button press on the item; the queued keys answer the menu.
    void RightClick(int item, std::initializer_list<UINT> keys)
    {
        // The keys have to be queued before the press: the menu runs its own message loop inside
        // SendMessage, which returns only once the menu closes. That loop takes the waiting keys.
        for (UINT key : keys)
            ui_test::PostKeyDown(Header(), key);
        const CPoint point = ItemCentre(item);
        Header().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
        // Handles what the menu left posted, such as its command, before the caller looks at the
        // result.
        ui_test::PumpPending();
    }

    ListHost<SortingList> m_host{LVS_REPORT, true};
};

TEST_F(AttachedHeader, AttachedOnceWithItsTheme)
{
    EXPECT_NE(Header().GetSafeHwnd(), nullptr);
    // A second attach is refused and the first header stays in use.
    EXPECT_FALSE(m_host.m_list.AttachHeaderCtrl());
    EXPECT_TRUE(Header().RecalcLayout());
    // The theme can also be changed by message, with the theme number as wParam.
    Header().SendMessage(WM_KTK_SETCONTROLTHEME, 5);
    EXPECT_EQ(Header().GetTheme()->GetThemeId(), 5);
}

TEST_F(AttachedHeader, MenuCommandSortsTheClickedColumnUnlessAlreadySortedSo)
{
    // Down moves to the first menu entry and Return picks it, which sorts ascending.
    RightClick(2, {VK_DOWN, VK_RETURN});
    ASSERT_EQ(m_host.m_list.m_sorts, (std::vector<std::pair<int, bool>>{{2, true}}));
    BOOL ascending = FALSE;
    EXPECT_EQ(Header().GetSortColumn(&ascending), 2);
    EXPECT_TRUE(ascending);

    // The column is already sorted in this direction, so no second request reaches the list and
    // the count stays at 1.
    RightClick(2, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(m_host.m_list.m_sorts.size(), 1u);

    // Sent without another click, so the command works on the column remembered from the last
    // right-click, column 2. The direction differs this time, so the list is asked again.
    Header().SendMessage(WM_COMMAND, KTK_ID_HEADER_SORT_DESCENDING);
    ASSERT_EQ(m_host.m_list.m_sorts.size(), 2u);
    EXPECT_EQ(m_host.m_list.m_sorts[1], std::make_pair(2, false));
}

TEST_F(AttachedHeader, AlignmentCommandsChangeTheClickedColumn)
{
    // Escape closes the menu without a command. All that remains of the click is the remembered
    // column, on which the commands below act.
    RightClick(1, {VK_ESCAPE});
    struct Case {
        UINT command;
        int format;
    } cases[] = {{KTK_ID_HEADER_ALIGN_RIGHT, LVCFMT_RIGHT},
                 {KTK_ID_HEADER_ALIGN_CENTER, LVCFMT_CENTER},
                 {KTK_ID_HEADER_ALIGN_LEFT, LVCFMT_LEFT}};
    for (const Case& c : cases) {
        Header().SendMessage(WM_COMMAND, c.command);
        LVCOLUMN column{};
        column.mask = LVCF_FMT;
        m_host.m_list.GetColumn(1, &column);
        // Other format bits may be set as well, so only the alignment bits are compared.
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, c.format) << c.command;
    }
}

TEST_F(AttachedHeader, NoMenuForAListWithoutSortHeader)
{
    m_host.m_list.ModifyStyle(0, LVS_NOSORTHEADER);
    ui_test::PumpPending();
    // Escape and not another key: should a menu open after all, this closes it and the test fails
    // below instead of waiting in the menu loop.
    ui_test::PostKeyDown(Header(), VK_ESCAPE);
    const CPoint point = ItemCentre(1);
    Header().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    // The key was left in the queue: no menu loop ran.
    MSG message{};
    EXPECT_TRUE(::PeekMessageW(&message, Header(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

TEST_F(AttachedHeader, ColumnsSpreadOverTheWidthLessTheScrollBar)
{
    ASSERT_TRUE(m_host.m_list.GetStyle() & WS_VSCROLL);
    CRect rc;
    Header().GetWindowRect(&rc);
    Header().FitToWidth(0);
    // The total is divided as a whole number, so up to three pixels are left over on the right.
    const int expected = (rc.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) / 4;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m_host.m_list.GetColumnWidth(c), expected) << c;
    // Here the width is shared out as given, with nothing taken off for the scroll bar: 400 / 4 =
    // 100.
    Header().SetColumnsWidth(400);
    EXPECT_EQ(m_host.m_list.GetColumnWidth(3), 100);
}

TEST_F(AttachedHeader, HeightOfTheLooks)
{
    TEXTMETRIC tm{};
    {
        CWindowDC dc(nullptr);
        // The text height must be measured in the header's own font, since the DC starts with a
        // different one.
        HGDIOBJ old = ::SelectObject(dc, Header().GetFont()->m_hObject);
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc, old);
    }
    // Pixels that a look adds to the text height: 10 for theme 5 and 6 for theme 9.
    struct Case {
        int theme;
        int extra;
    } cases[] = {{5, 10}, {9, 6}};
    for (const Case& c : cases) {
        Header().SetTheme(c.theme);
        CRect rc(0, 0, 200, 100);
        WINDOWPOS position{};
        // HDM_LAYOUT reads the room available from the rectangle, writes the header's place to the
        // WINDOWPOS and moves the rectangle's top below the header. With top starting at 0, both
        // results equal the height.
        HDLAYOUT layout{&rc, &position};
        ASSERT_TRUE(Header().SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
        EXPECT_EQ(position.cy, tm.tmHeight + c.extra) << c.theme;
        EXPECT_EQ(rc.top, tm.tmHeight + c.extra) << c.theme;
    }
}

TEST_F(AttachedHeader, BitmapMakesTheColumnLeftAlignedAndCanBeRemoved)
{
    HDITEM item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_RIGHT | HDF_STRING;
    Header().SetItem(1, &item);
    CKTKHeaderCtrlTheme* theme = Header().GetTheme();
    ASSERT_TRUE(theme->SetBitmap(1, IDB_TK2_TOOLBAR, FALSE, RGB(255, 0, 255), &Header()));
    Header().GetItem(1, &item);
    // The whole format is replaced: the string flag is gone, and HDF_LEFT being 0, no alignment
    // bit means left.
    EXPECT_EQ(item.fmt, HDF_BITMAP);

    // Resource id 0 removes the bitmap again. The call returns FALSE for this, as it does below
    // for an id that cannot be loaded, so FALSE alone does not tell the two apart.
    EXPECT_FALSE(theme->SetBitmap(1, 0, TRUE, 0, &Header()));
    Header().GetItem(1, &item);
    EXPECT_EQ(item.fmt & HDF_BITMAP, 0);
    EXPECT_FALSE(theme->SetBitmap(1, 4999, FALSE, 0, &Header()));
}

// Draws one item of the attached header with the given look into a canvas
// and reports the extent of its text pixels (the text colour).
class ItemDrawing : public AttachedHeader {
protected:
    // Bounds of the text pixels, all inclusive; -1 means that none was found.
    struct Extent {
        int left = -1;
        int top = -1;
        int right = -1;
    };

    Extent Draw(int theme, const wchar_t* text, int format, UINT state, int width = 140,
                HIMAGELIST images = nullptr)
    {
        Header().SetTheme(theme);
        // Sent on every call, so that a null list also clears the images of an earlier drawing.
        Header().SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        // The background differs from black, so that the search below does not take it for text.
        Canvas canvas(width, 24, RGB(1, 2, 3));
        HDITEM item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
        item.pszText = const_cast<wchar_t*>(text);
        item.fmt = format;
        item.iImage = 0;
        DRAWITEMSTRUCT dis{};
        dis.itemID = 0;
        dis.itemState = state;
        dis.hwndItem = Header();
        dis.hDC = canvas.Handle();
        dis.rcItem = CRect(0, 0, width, 24);
        // The look gets the header item through itemData, so item has to stay alive until DrawItem
        // returns.
        dis.itemData = reinterpret_cast<ULONG_PTR>(&item);
        // DrawItem is called directly and not by the control, so font, text colour and background
        // mode have to be set up here.
        HGDIOBJ old = ::SelectObject(canvas.Handle(), Header().GetFont()->m_hObject);
        ::SetTextColor(canvas.Handle(), RGB(0, 0, 0));
        ::SetBkMode(canvas.Handle(), TRANSPARENT);
        Header().GetTheme()->DrawItem(&dis);
        ::SelectObject(canvas.Handle(), old);

        Extent extent;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < width; ++x) {
                // Only pure black counts, so softened edge pixels do not widen the extent.
                if (canvas.At(x, y) != RGB(0, 0, 0))
                    continue;
                if (extent.left < 0 || x < extent.left)
                    extent.left = x;
                // Rows are searched from the top down, so the first hit already gives the smallest
                // y, whereas left and right need a comparison at every hit.
                if (extent.top < 0)
                    extent.top = y;
                if (x > extent.right)
                    extent.right = x;
            }
        }
        return extent;
    }
};

TEST_F(ItemDrawing, PressedTextMovesOnePixelInTheClassicLookOnly)
{
    const Extent normal = Draw(0, L"Name", HDF_LEFT, 0);
    const Extent pressed = Draw(0, L"Name", HDF_LEFT, ODS_SELECTED);
    // Makes sure that text was found at all; otherwise the comparisons would work on -1.
    ASSERT_GE(normal.left, 0);
    EXPECT_EQ(pressed.left, normal.left + 1);
    EXPECT_EQ(pressed.top, normal.top + 1);

    const Extent resourceNormal = Draw(7, L"Name", HDF_LEFT, 0);
    const Extent resourcePressed = Draw(7, L"Name", HDF_LEFT, ODS_SELECTED);
    EXPECT_EQ(resourcePressed.left, resourceNormal.left);
}

TEST_F(ItemDrawing, SortColumnTextEndsTwentyEightPixelsEarlier)
{
    const wchar_t* longText = L"A heading far too long for its column";
    // Sorting by column 1 leaves item 0, the one drawn, without an arrow. Sorting by column 0
    // further down gives it one.
    Header().SetSortColumn(1, TRUE);
    const Extent other = Draw(0, longText, HDF_LEFT, 0);
    Header().SetSortColumn(0, TRUE);
    const Extent sorted = Draw(0, longText, HDF_LEFT, 0);
    EXPECT_LE(other.right, 140 - 6);
    // Without the arrow the text may run to 140 - 6 = 134 and must pass 106, otherwise the 28
    // pixels kept free for the arrow would not be what shortens the sorted one to 106.
    EXPECT_GT(other.right, 140 - 6 - 28);
    EXPECT_LE(sorted.right, 140 - 6 - 28);
}

TEST_F(ItemDrawing, CentredTextMovesRightByTheImageAndMargin)
{
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    ::ImageList_AddIcon(images, ::LoadIcon(nullptr, IDI_APPLICATION));
    const Extent plain = Draw(0, L"Mid", HDF_CENTER | HDF_STRING, 0);
    const Extent withImage = Draw(0, L"Mid", HDF_CENTER | HDF_STRING | HDF_IMAGE, 0, 140, images);
    // The text moves by the full 16 + 6 = 22 pixels. Centring image and text together would have
    // moved it by half of that.
    EXPECT_EQ(withImage.right, plain.right + 16 + 6);

    // Too narrow for the image: only the text is drawn.
    const Extent narrow = Draw(0, L"", HDF_LEFT | HDF_IMAGE, 0, 20, images);
    // The text is empty, so -1 means that no black pixel came from the image either.
    EXPECT_EQ(narrow.left, -1);
    // The header must let go of the list before it is destroyed below.
    Header().SendMessage(HDM_SETIMAGELIST, 0, 0);
    ::ImageList_Destroy(images);
}

} // namespace
