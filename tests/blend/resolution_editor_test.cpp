// The resolution record editor of the fusion layout page on a copy of the
// shipped database: derived timing fields and pixel clock, the clock limit
// of the total spins, the fusion limits, duplicates, add, update and delete
// of added output rows, and statements that fail or change nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "blend/BlendResDlg.h"
#include "framework/MessageBox.h"
#include "resources/resinfo_ids.h"
#include "shipped_database_folder.h"
#include "timing/Sqlite.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The fusion layout page's side of the editor: the output list and its selection.
class FakeResolutionPage : public IResolutionListOwner {
public:
    const std::vector<stResInfo>& GetResolutionList() const override { return list; }
    int GetSelectedResolution() const override { return selected; }
    int GetBuiltInResolutionCount() const override { return builtIn; }
    void ReloadResolutionList() override
    {
        list = CResolutionDatabase::GetDefault().LoadResolutionList(ResolutionList::OutputByNumber, &builtIn);
        ++reloads;
    }

    std::vector<stResInfo> list;
    int selected = 0;
    int builtIn = 0;
    int reloads = 0;
};

class ResolutionEditor : public ::testing::Test {
protected:
    ResolutionEditor()
    {
        page_.ReloadResolutionList();
        page_.reloads = 0;
    }

    // Runs the editor for one operation; `whileOpen` acts on it, then it is
    // cancelled if still open.
    INT_PTR Run(UINT operation, const std::function<void(CDialog&)>& whileOpen)
    {
        CBlendResDlg dlg(page_);
        return Run(dlg, operation, whileOpen);
    }

    // The same with the resolution selection dialog's editor on the output
    // tables.
    INT_PTR RunPlain(UINT operation, const std::function<void(CDialog&)>& whileOpen)
    {
        CResInfoDlg dlg;
        dlg.SetResolutionOwner(&page_);
        dlg.m_tableMode = 1;
        return Run(dlg, operation, whileOpen);
    }

    INT_PTR Run(CResInfoDlg& dlg, UINT operation, const std::function<void(CDialog&)>& whileOpen)
    {
        dlg.m_operation = CString(MAKEINTRESOURCE(operation));
        return ui_test::RunModal(dlg, [&](CDialog& open) {
            whileOpen(open);
            if (IsOpen(open))
                open.EndDialog(IDCANCEL);
        });
    }

    // Still in its modal loop: not ended by a confirmation.
    static bool IsOpen(const CDialog& dlg) { return (dlg.m_nFlags & WF_CONTINUEMODAL) != 0; }

    static CString Text(CDialog& dlg, int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }

    static void Confirm(CDialog& dlg)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDOK)->GetSafeHwnd()));
    }

    static void Enter(CDialog& dlg, const wchar_t* width, const wchar_t* height, const wchar_t* refresh)
    {
        dlg.SetDlgItemText(IDC_RES_H_PIX, width);
        dlg.SetDlgItemText(IDC_RES_V_PIX, height);
        dlg.SetDlgItemText(IDC_RES_HZ, refresh);
    }

    blend_test::ShippedDatabaseFolder database_;
    std::vector<CString> boxes_;
    std::vector<UINT> icons_;
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request.text);
        icons_.push_back(request.type & MB_ICONMASK);
        return IDOK;
    }};
    FakeResolutionPage page_;
};

TEST(PixelClock, SixtyFourBitProductRoundsToTenKilohertz)
{
    EXPECT_EQ(14850, PixelClockUnits(2200, 1125, 60));
    EXPECT_EQ(CString(L"148.5000"), PixelClockText(14850));
    EXPECT_EQ(0, PixelClockUnits(2200, 0, 60));
    // Past 32 bits the product still holds.
    EXPECT_EQ(4800000000LL / 10000, PixelClockUnits(10000, 4000, 120));
    // Typed totals near 10^9 give the largest clock, not a wrapped one.
    EXPECT_EQ(INT32_MAX, PixelClockUnits(1000000000, 1000000000, 60));
    EXPECT_EQ(INT32_MAX, PixelClockUnits(INT32_MAX, INT32_MAX, INT32_MAX));
    EXPECT_EQ(INT32_MIN, PixelClockUnits(-1000000000, 1000000000, 60));
}

// The labels of the field column start on one line, none pushed out of it.
TEST_F(ResolutionEditor, FieldLabelsStartOnOneLine)
{
    std::vector<std::pair<std::string, LONG>> labels;
    Run(IDS_RES_ADD, [&](CDialog& dlg) {
        for (CWnd* child = dlg.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CString text;
            child->GetWindowText(text);
            wchar_t cls[16] = {};
            ::GetClassNameW(child->GetSafeHwnd(), cls, 16);
            if (_wcsicmp(cls, L"Static") != 0 || text.Right(1) != L":" || !child->IsWindowVisible())
                continue;
            CRect place;
            child->GetWindowRect(&place);
            dlg.ScreenToClient(&place);
            std::string name; // the labels are English
            for (int i = 0; i < text.GetLength(); ++i)
                name += static_cast<char>(text[i]);
            labels.emplace_back(name, place.left);
        }
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_FALSE(labels.empty());
    for (const auto& [text, left] : labels)
        EXPECT_EQ(labels.front().second, left) << text;
}

TEST_F(ResolutionEditor, ShippedListCountsSevenBuiltInRows)
{
    EXPECT_EQ(7, page_.builtIn);
    EXPECT_EQ(7u, page_.list.size());
}

TEST_F(ResolutionEditor, WidthHeightAndRefreshGiveACompleteTiming)
{
    Run(IDS_RES_ADD, [&](CDialog& dlg) {
        Enter(dlg, L"1920", L"1080", L"60");
        const std::pair<int, const wchar_t*> expected[] = {
            {IDC_RES_H_ACTIVE, L"1920"}, {IDC_RES_V_ACTIVE, L"1080"}, {IDC_RES_H_FRONT, L"48"},
            {IDC_RES_V_FRONT, L"3"},     {IDC_RES_H_SYNC, L"32"},     {IDC_RES_V_SYNC, L"6"},
            {IDC_RES_H_TOTAL, L"2080"},  {IDC_RES_V_TOTAL, L"1118"},  {IDC_RES_PIXEL_CLOCK, L"139.5300"}};
        for (const auto& [id, text] : expected)
            EXPECT_EQ(CString(text), Text(dlg, id)) << id;
        EXPECT_FALSE(dlg.GetDlgItem(IDC_RES_H_TOTAL)->IsWindowEnabled());
    });
}

// A typed size near the integer limit gives totals past it, not wrapped
// ones, and the largest clock.
TEST_F(ResolutionEditor, SizesNearTheIntegerLimitDoNotWrap)
{
    Run(IDS_RES_ADD, [&](CDialog& dlg) {
        Enter(dlg, L"2147483647", L"2147483647", L"60");
        EXPECT_EQ(CString(L"2147483807"), Text(dlg, IDC_RES_H_TOTAL));
        EXPECT_EQ(CString(L"2147483685"), Text(dlg, IDC_RES_V_TOTAL));
        EXPECT_EQ(PixelClockText(INT32_MAX), Text(dlg, IDC_RES_PIXEL_CLOCK));
    });
}

TEST_F(ResolutionEditor, TotalSpinStopsAboveThreeHundredMegahertz)
{
    Run(IDS_RES_REVISE, [&](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_RES_CLOCK_HZ, L"60");
        dlg.SetDlgItemText(IDC_RES_V_TOTAL, L"1125");
        const auto step = [&](const wchar_t* total) {
            dlg.SetDlgItemText(IDC_RES_H_TOTAL, total);
            return ui_test::SendSpinDelta(dlg, IDC_RES_H_TOTAL_SPIN, 1);
        };
        EXPECT_EQ(1, step(L"4443"));
        EXPECT_EQ(0, step(L"4444"));
        EXPECT_EQ(CString(L"300.0400"), [&] {
            dlg.SetDlgItemText(IDC_RES_H_TOTAL, L"4445");
            return Text(dlg, IDC_RES_PIXEL_CLOCK);
        }());
    });
}

TEST_F(ResolutionEditor, AddRefusesDuplicatesAndClocksAboveTheFusionLimit)
{
    const INT_PTR result = Run(IDS_RES_ADD, [&](CDialog& dlg) {
        Enter(dlg, L"1920", L"1080", L"60");
        Confirm(dlg);
        EXPECT_TRUE(IsOpen(dlg));
        Enter(dlg, L"1600", L"900", L"60");
        dlg.SetDlgItemText(IDC_RES_PIXEL_CLOCK, L"165.0100");
        Confirm(dlg);
        EXPECT_TRUE(IsOpen(dlg));
        dlg.SetDlgItemText(IDC_RES_PIXEL_CLOCK, L"165.0000");
        Confirm(dlg);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_THAT(boxes_, ElementsAre(CString(MAKEINTRESOURCE(IDS_RES_BLEND_DUPLICATE)),
                                    CString(MAKEINTRESOURCE(IDS_RES_OUT_OF_RANGE)),
                                    CString(MAKEINTRESOURCE(IDS_RES_ADDED))));
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), icons_.back()) << "the addition is no warning";
    ASSERT_EQ(8u, page_.list.size());
    EXPECT_EQ(7, page_.builtIn);
    EXPECT_EQ(CString(L"1600"), page_.list.back().h_pix);
    EXPECT_EQ(CString(L"165.0000"), page_.list.back().pix_clock);

    // An active size above 2048 x 1200 is refused as well.
    boxes_.clear();
    Run(IDS_RES_ADD, [&](CDialog& dlg) {
        Enter(dlg, L"2560", L"600", L"30");
        Confirm(dlg);
        EXPECT_TRUE(IsOpen(dlg));
    });
    EXPECT_THAT(boxes_, ElementsAre(CString(MAKEINTRESOURCE(IDS_RES_OUT_OF_RANGE))));
}

TEST_F(ResolutionEditor, UpdateAndDeleteOfAddedRows)
{
    Run(IDS_RES_ADD, [&](CDialog& dlg) {
        Enter(dlg, L"1600", L"900", L"60");
        Confirm(dlg);
    });
    ASSERT_EQ(8u, page_.list.size());

    // Updating a built-in row adds a changed copy and leaves the row. The
    // copy keeps the clock shown, although 1680 x 831 x 60 would give 83.76.
    const auto shipped = std::find_if(page_.list.begin(), page_.list.end(),
                                      [](const stResInfo& r) { return r.h_pix == L"1280" && r.v_pix == L"800"; });
    ASSERT_NE(page_.list.end(), shipped);
    page_.selected = static_cast<int>(shipped - page_.list.begin());
    ASSERT_LT(page_.selected, page_.builtIn);
    const stResInfo builtIn = *shipped;
    ASSERT_EQ(CString(L"83.5000"), builtIn.pix_clock);
    boxes_.clear();
    Run(IDS_RES_REVISE, [&](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_RES_H_FRONT, L"70");
        EXPECT_EQ(CString(L"83.5000"), Text(dlg, IDC_RES_PIXEL_CLOCK));
        Confirm(dlg);
    });
    EXPECT_THAT(boxes_, ElementsAre(CString(MAKEINTRESOURCE(IDS_RES_UPDATED))));
    ASSERT_EQ(9u, page_.list.size());
    EXPECT_EQ(builtIn, page_.list[page_.selected]);
    const auto copy = std::find_if(page_.list.begin(), page_.list.end(),
                                   [](const stResInfo& r) { return r.h_front_pix == L"70"; });
    ASSERT_NE(page_.list.end(), copy);
    EXPECT_EQ(CString(L"800"), copy->v_pix);
    EXPECT_EQ(CString(L"83.5000"), copy->pix_clock);

    // Updating an added row changes it in place with its recomputed clock.
    const auto added = std::find_if(page_.list.begin(), page_.list.end(),
                                    [](const stResInfo& r) { return r.h_pix == L"1600"; });
    ASSERT_NE(page_.list.end(), added);
    page_.selected = static_cast<int>(added - page_.list.begin());
    Run(IDS_RES_REVISE, [&](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_RES_H_TOTAL, L"2000");
        Confirm(dlg);
    });
    ASSERT_EQ(9u, page_.list.size());
    const auto updated = std::find_if(page_.list.begin(), page_.list.end(),
                                      [](const stResInfo& r) { return r.h_pix == L"1600"; });
    ASSERT_NE(page_.list.end(), updated);
    EXPECT_EQ(CString(L"2000"), updated->h_total);
    EXPECT_EQ(CString(L"112.5600"), updated->pix_clock); // 2000 x 938 x 60

    // Delete reports success only when a row went.
    page_.selected = static_cast<int>(updated - page_.list.begin());
    boxes_.clear();
    const int reloads = page_.reloads;
    Run(IDS_RES_DELETE, [&](CDialog& dlg) { Confirm(dlg); });
    EXPECT_THAT(boxes_, ElementsAre(CString(MAKEINTRESOURCE(IDS_RES_DELETED))));
    EXPECT_EQ(8u, page_.list.size());
    EXPECT_EQ(reloads + 1, page_.reloads);
}

// A statement that fails shows SQLite's text, one that matches no stored
// row says so; either way the editor stays open for another try and the
// page's list is not reloaded.
TEST_F(ResolutionEditor, FailedOrEmptyChangesKeepTheEditorOpen)
{
    // An added row the page lists but the table no longer holds.
    stResInfo gone = page_.list.front();
    gone.h_pix = L"1601";
    page_.list.push_back(gone);
    const int added = static_cast<int>(page_.list.size()) - 1;

    struct Case {
        const char* what;
        bool plainEditor;
        UINT operation;
        int selected;
        bool tableDropped;
        const wchar_t* message; // part of the text shown
    };
    const CString noRow(MAKEINTRESOURCE(IDS_RES_NO_ROW_CHANGED));
    const Case cases[] = {
        {"delete of no stored row", false, IDS_RES_DELETE, added, false, noRow},
        {"update of no stored row", false, IDS_RES_REVISE, added, false, noRow},
        {"add, table gone", false, IDS_RES_ADD, 0, true, L"no such table"},
        {"add from the selection dialog, table gone", true, IDS_RES_ADD, 0, true, L"no such table"},
        {"update of a built-in row, table gone", false, IDS_RES_REVISE, 0, true, L"no such table"},
        {"update of an added row, table gone", true, IDS_RES_REVISE, added, true, L"no such table"},
        {"delete, table gone", true, IDS_RES_DELETE, added, true, L"no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tableDropped) {
            CSqliteConnection connection;
            CString problem;
            ASSERT_TRUE(connection.Open(CResolutionDatabase::GetDefault().GetPath(), problem));
            ExecuteChange(connection, "drop table if exists new_add_output_res_info;", {});
        }
        boxes_.clear();
        page_.reloads = 0;
        page_.selected = c.selected;
        bool stayedOpen = false;
        const auto confirm = [&](CDialog& dlg) {
            if (c.operation == IDS_RES_ADD)
                Enter(dlg, L"1600", L"900", L"60");
            Confirm(dlg);
            stayedOpen = IsOpen(dlg);
        };
        const INT_PTR result = c.plainEditor ? RunPlain(c.operation, confirm) : Run(c.operation, confirm);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(IDCANCEL, result);
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_NE(-1, boxes_[0].Find(c.message)) << boxes_[0].GetString();
        EXPECT_EQ(0, page_.reloads);
    }
}

} // namespace
