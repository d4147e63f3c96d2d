// The wall layout page's output ports on the virtual display, against the
// simulator and a copy of the shipped database: the output tree with its
// stored names and tips, its menu's rename and unmap, and a port dragged
// onto a cell of the wall.

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/DeviceBoardReader.h"
#include "resources/fusion_ids.h"
#include "resources/wall_ids.h"
#include "resources/wall_sources_ids.h"
#include "device_profile.h"
#include "simulator.h"
#include "timing/ResolutionDatabase.h"
#include "timingdialogs/ResSetDlg.h"
#include "wall/RenamePortDlg.h"
#include "wall/SplitWindowDlg.h"

namespace output_tree_test {

namespace {

// SetUp gives the same constant to the simulator and to ConnectAppTcp, so the listening and the
// dialling end cannot drift apart.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(198);
constexpr int kCellWidth = 1920;
constexpr int kCellHeight = 1080;

// The configured path is joined to the folder of the test executable, not to the working
// directory, so the result does not depend on where the tests are started. lexically_normal folds
// any ".." parts in the text alone, without asking the disk.
std::filesystem::path ShippedDatabase()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / WALL_SHIPPED_DATABASE).lexically_normal();
}

// The page with its output menu and dialogs answered by the test.
class OutputPage : public CSplitWindowDlg {
public:
    // One entry for each menu opened, holding its command ids from top to bottom, so the size also
    // tells whether a click opened a menu.
    std::vector<std::vector<UINT>> menus;
    // The command TrackMenu reports as chosen; 0 stands for a menu closed without a choice.
    UINT menuAnswer = 0;
    // Called in place of the modal loop with the dialog the page has prepared; while it is empty,
    // dialogs are answered with IDCANCEL.
    std::function<INT_PTR(CDialog&)> dialogAnswer;

    CDragDropTreeCtrl& Outputs() { return m_outputTree; }

    struct Row {
        CString text;
        int image = -1;
        CString tip;
        // Lets a whole vector of rows be compared at once, with text, image and tip all having to
        // match.
        bool operator==(const Row&) const = default;
    };
    // Walks the top-level items in tree order and asks the control for its tip text the way a
    // tooltip would, by sending it TTN_NEEDTEXTW.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        for (HTREEITEM item = m_outputTree.GetRootItem(); item; item = m_outputTree.GetNextSiblingItem(item)) {
            Row row;
            row.text = m_outputTree.GetItemText(item);
            // GetItemImage insists on a second output for the selected image; the value is
            // dropped.
            int selected = 0;
            m_outputTree.GetItemImage(item, row.image, selected);
            NMTTDISPINFOW tip{};
            tip.hdr.hwndFrom = m_outputTree.GetSafeHwnd();
            // The item handle travels as the tool id, which tells the handler whose tip is wanted.
            tip.hdr.idFrom = reinterpret_cast<UINT_PTR>(item);
            tip.hdr.code = TTN_NEEDTEXTW;
            m_outputTree.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
            // The handler answers with a pointer, so the text is copied into the row before the
            // next request can reuse the buffer behind it. A null answer becomes an empty tip.
            row.tip = tip.lpszText ? tip.lpszText : L"";
            rows.push_back(row);
        }
        return rows;
    }

    // Selects the output's item (none for 0), as a click or right click does.
    void SelectOutput(int output)
    {
        // Clearing first leaves nothing selected when no item matches, as for 0, and makes
        // choosing the same output again a real change of selection.
        m_outputTree.SelectItem(nullptr);
        for (HTREEITEM item = m_outputTree.GetRootItem(); item; item = m_outputTree.GetNextSiblingItem(item))
            if (static_cast<int>(m_outputTree.GetItemData(item)) == output)
                m_outputTree.SelectItem(item);
    }

    // Sends the page the notification the tree sends its parent. SendMessage returns after the
    // page has handled it, so the menu and the command picked from it are finished when this
    // returns.
    void RightClickOutput(int output)
    {
        SelectOutput(output);
        NMHDR header{m_outputTree.GetSafeHwnd(), IDC_WALL_OUTPUT_TREE, NM_RCLICK};
        SendMessage(WM_NOTIFY, IDC_WALL_OUTPUT_TREE, reinterpret_cast<LPARAM>(&header));
    }

    // The tree's drop at the centre of cell `index` of the last drawing.
    void DropOnCell(int index)
    {
        // The index counts from 0, and at() throws if the last drawing had fewer cells, so the
        // page must have been painted before.
        const RECT cell = GetCellRects().at(static_cast<size_t>(index));
        // The rectangle is in the page's client coordinates while OnDrop expects the tree's, hence
        // the mapping between the two windows.
        POINT point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::MapWindowPoints(GetSafeHwnd(), m_outputTree.GetSafeHwnd(), &point, 1);
        static_cast<CDragEventListener&>(*this).OnDrop(point.x, point.y, nullptr);
    }

protected:
    // Records the menu instead of showing it; a real popup would wait for input in its own loop
    // and hang the test.
    UINT TrackMenu(CMenu& popup, POINT) override
    {
        std::vector<UINT> ids;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            ids.push_back(popup.GetMenuItemID(i));
        menus.push_back(ids);
        return menuAnswer;
    }
    INT_PTR RunSourceDialog(CDialog& dialog) override { return dialogAnswer ? dialogAnswer(dialog) : IDCANCEL; }
};

// Each test gets its own database copy, simulator, connected application and visible page, with
// four outputs present and two small walls.
class OutputTreeTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        // The copy has to be in place before the application opens, and tests may alter its tables
        // without touching the shipped file. copy_file fails if the target already exists.
        ASSERT_TRUE(std::filesystem::copy_file(ShippedDatabase(), Database()));
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);

        DeviceState& state = app_->m_deviceState;
        // outputPresent counts from 0, so port 4 is entry 3; outputTimings below is keyed by the
        // port number itself.
        for (int port = 1; port <= 4; ++port)
            state.outputPresent[port - 1] = 1;
        // Output 1 alone gets a timing, so the other three show what the page makes of a missing
        // one, "0 x 0 @ 0Hz".
        OutputTimingInfo timing;
        timing.values[OutputTimingInfo::kHActive] = 1920;
        timing.values[OutputTimingInfo::kVActive] = 1080;
        timing.values[OutputTimingInfo::kRefreshRate] = 60;
        state.outputTimings[1] = timing;
        // Wall A gets four cells and wall B two, so a test can tell the limits of the two cell
        // maps apart.
        SetWalls(2, 2, 1, 2);

        // The host must be visible too: IsWindowVisible looks at the parents as well, and the page
        // is painted only while it shows. The tool window style keeps it off the taskbar.
        host_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr,
                                  nullptr, nullptr, nullptr);
        page_ = std::make_unique<OutputPage>();
        ASSERT_TRUE(page_->Create(IDD_SPLIT_WINDOW, CWnd::FromHandle(host_)));
        page_->MoveWindow(0, 0, 1000, 600);
        // Shows the page without taking the activation from whatever window has it.
        page_->ShowWindow(SW_SHOWNOACTIVATE);
        Reload();
    }

    void TearDown() override
    {
        // The page goes before its host window and before the application whose state it was built
        // on.
        page_.reset();
        ::DestroyWindow(host_);
        // The sub-screen maps are reached through a global accessor and outlive the fixture, so
        // they are emptied for the next test.
        for (int s = 0; s < kSubScreenCount; ++s)
            GetWallSubScreen(s).cellMap.fill(0);
        CloseApp();
        simulator_.Stop();
    }

    std::filesystem::path Database() const
    {
        return std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"tzq71x.db";
    }

    // Walls A and B of rows x columns cells of 1920 x 1080, on the
    // processor and as the device read left them, without routing.
    void SetWalls(int rowsA, int columnsA, int rowsB, int columnsB)
    {
        // The simulator's profile and the application's state are changed together, so both sides
        // agree on the wall. The page learns of it from a following Reload.
        simulator_.EditProfile([&](procsim::DeviceProfile& profile) {
            profile.walls = {procsim::MakeWall(1, rowsA, columnsA, kCellWidth, kCellHeight, {}),
                             procsim::MakeWall(2, rowsB, columnsB, kCellWidth, kCellHeight, {})};
        });
        const int sizes[2][2] = {{rowsA, columnsA}, {rowsB, columnsB}};
        for (int s = 0; s < kSubScreenCount; ++s) {
            WallConfiguration& wall = app_->m_deviceState.wallConfig[s];
            wall.values[WallConfiguration::kLeading] = 1;
            wall.values[WallConfiguration::kHActive] = kCellWidth;
            wall.values[WallConfiguration::kHFrontPorch] = 88;
            wall.values[WallConfiguration::kVActive] = kCellHeight;
            wall.values[WallConfiguration::kVFrontPorch] = 4;
            wall.values[WallConfiguration::kRows] = sizes[s][0];
            wall.values[WallConfiguration::kColumns] = sizes[s][1];
            // 0 means that no output is routed to the cell.
            std::fill(std::begin(app_->m_deviceState.cellOutputs[s]), std::end(app_->m_deviceState.cellOutputs[s]),
                      0);
        }
    }

    // What the correction window does after a device read; then a drawing.
    void Reload()
    {
        // Layout and cell table are loaded before the drawing, because the drawing produces the
        // rectangles that DropOnCell aims at.
        page_->LoadWallLayout();
        page_->LoadOutputTable();
        page_->Invalidate(FALSE);
        // Paints at once instead of waiting for the message loop.
        page_->UpdateWindow();
        ui_test::PumpPending();
        // Frames and message boxes so far are forgotten, so a test compares just what its own
        // action caused.
        simulator_.ClearRecord();
        boxes_.clear();
    }

    // The raw text of the frames received since the last ClearRecord, in recorded order.
    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    // The first `count` entries of the map; a count beyond the wall's cells shows what lies behind
    // them.
    static std::vector<int> Cells(int subScreen, int count)
    {
        const auto& map = GetWallSubScreen(subScreen).cellMap;
        return std::vector<int>(map.begin(), map.begin() + count);
    }

    // Overwrites as many entries as are given and leaves the rest of the map as it was.
    static void SetCells(int subScreen, std::vector<int> outputs)
    {
        std::copy(outputs.begin(), outputs.end(), GetWallSubScreen(subScreen).cellMap.begin());
    }

    // Gives "port|name" for each stored row. The query sets no order, so a comparison with more
    // than one row would need one.
    std::vector<std::wstring> OutputRows()
    {
        std::vector<std::wstring> rows;
        CSqliteConnection connection;
        EXPECT_TRUE(CResolutionDatabase::GetDefault().Open(connection));
        ExecuteQuery(connection, "select port_id, name from output_info", {}, [&](const CSqliteRow& row) {
            rows.push_back(std::wstring(row.Text(0).GetString()) + L"|" + row.Text(1).GetString());
        });
        return rows;
    }

    // ASSERT_TRUE leaves this helper only; the calling test goes on after a failure here.
    static void ChangeDatabase(const char* sql)
    {
        CSqliteConnection connection;
        ASSERT_TRUE(CResolutionDatabase::GetDefault().Open(connection));
        ASSERT_TRUE(ExecuteChange(connection, sql, {}).ok) << sql;
    }

    // Declared before programFolder_, whose initialiser takes its path; destruction in reverse
    // order then ends the scope before the folder goes.
    test_support::TempFolder folder_;
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    std::unique_ptr<OutputPage> page_;
};

TEST_F(OutputTreeTest, ListsThePresentOutputsWithTheirResolutionAsTip)
{
    const std::vector<OutputPage::Row> expected = {
        {L"Output1", 0, L"1920 x 1080 @ 60Hz"},
        {L"Output2", 0, L"0 x 0 @ 0Hz"},
        {L"Output3", 0, L"0 x 0 @ 0Hz"},
        {L"Output4", 0, L"0 x 0 @ 0Hz"},
    };
    EXPECT_EQ(expected, page_->Rows());
    EXPECT_TRUE(::IsWindowVisible(page_->Outputs().GetSafeHwnd()));
    // Showing the names stores none.
    EXPECT_TRUE(OutputRows().empty());
}

TEST_F(OutputTreeTest, TheRightClickMenuRenamesAndUnmapsTheSelectedOutput)
{
    page_->RightClickOutput(2);
    ASSERT_EQ(1u, page_->menus.size());
    EXPECT_EQ((std::vector<UINT>{ID_FUSION_RENAME, ID_FUSION_UNMAP}), page_->menus[0]);
    // With no output selected the click opens no menu, so the count stays at the one from before.
    page_->RightClickOutput(0);
    EXPECT_EQ(1u, page_->menus.size());
}

// The cases run in order on one page and build on each other: the name offered in one is the label
// the previous one left. The failed "Stage" leaves "Left 'wing'", which is then what "Centre" is
// offered. The quotes show that a name reaches the table unchanged.
TEST_F(OutputTreeTest, ARenameChangesTheLabelOnlyWhenItIsStored)
{
    struct Case {
        const wchar_t* name;
        bool tableGone; // the statement fails
        const wchar_t* offered;
        const wchar_t* label;
        std::vector<std::wstring> rows;
    };
    const Case cases[] = {
        {L"Left 'wing'", false, L"Output2", L"Left 'wing'", {L"2|Left 'wing'"}},
        {L"Stage", true, L"Left 'wing'", L"Left 'wing'", {L"2|Left 'wing'"}},
        {L"Centre", false, L"Left 'wing'", L"Centre", {L"2|Centre"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString offered;
        page_->dialogAnswer = [&](CDialog& dialog) {
            auto* rename = dynamic_cast<CRenameOutputDlg*>(&dialog);
            EXPECT_TRUE(rename);
            // EXPECT_TRUE does not stop the callback, so a wrong dialog type must leave before the
            // pointer is used.
            if (!rename)
                return IDCANCEL;
            offered = rename->m_currentName;
            EXPECT_EQ(2, rename->m_portId);
            rename->m_newName = c.name;
            return IDOK;
        };
        // Renaming the table away makes the page's statement fail while the database itself still
        // opens.
        if (c.tableGone)
            ChangeDatabase("alter table output_info rename to output_names_kept");
        page_->menuAnswer = ID_FUSION_RENAME;
        page_->RightClickOutput(2);
        EXPECT_EQ(CString(c.offered), offered);
        EXPECT_EQ(CString(c.label), page_->Rows()[1].text);
        // The table must have its name back before OutputRows reads from it.
        if (c.tableGone)
            ChangeDatabase("alter table output_names_kept rename to output_info");
        EXPECT_EQ(c.rows, OutputRows());
        // The stored name survives a refresh.
        page_->RefreshOutputTree();
        EXPECT_EQ(CString(c.label), page_->Rows()[1].text);
    }
}

TEST_F(OutputTreeTest, UnmapClearsTheOutputsCellsOnBothSubScreensAndSendsNothing)
{
    // Beyond each sub-screen's rows x columns the maps are left alone.
    SetCells(0, {2, 1, 2, 3, 2});
    // Wall A has 2 x 2 cells, so its fifth entry keeps the 2; wall B has 1 x 2, so its third does.
    SetCells(1, {4, 2, 2});
    page_->SelectOutput(2);
    // The command works on the selected item, so it can be sent without opening the menu.
    page_->SendMessage(WM_COMMAND, ID_FUSION_UNMAP);
    EXPECT_EQ((std::vector<int>{-1, 1, -1, 3, 2}), Cells(0, 5));
    EXPECT_EQ((std::vector<int>{4, -1, 2}), Cells(1, 3));
    EXPECT_TRUE(Frames().empty());
}

TEST_F(OutputTreeTest, TheResolutionCommandRunsTheDialogOnTheOutputPorts)
{
    bool ran = false;
    page_->dialogAnswer = [&](CDialog& dialog) {
        auto* resolution = dynamic_cast<CResSetDlg*>(&dialog);
        EXPECT_TRUE(resolution);
        if (!resolution)
            return IDCANCEL;
        // Shows that the callback got as far as the checks; without it the test would pass if no
        // dialog were run.
        ran = true;
        // The dialog's window is never created here, so these are values the page set before
        // running it.
        EXPECT_EQ(1, resolution->m_tableMode);
        EXPECT_EQ(4u, resolution->m_outputPorts.size());
        EXPECT_EQ(CString(L"1920 x 1080 @ 60Hz"), resolution->m_outputPorts[1].resolutionLabel);
        return IDCANCEL;
    };
    page_->SendMessage(WM_COMMAND, ID_OUTPUT_RESOLUTION);
    EXPECT_TRUE(ran);
}

// The frame carries the whole cell k of the wall; in the last column k mod
// columns is 0.
TEST_F(OutputTreeTest, ADropOnACellRoutesTheOutputThereWithTheCellsRectangle)
{
    struct Case {
        int rows, columns;
        int subScreen;
        int cell; // from 1
        // The fields are the cell number with the wall's letter, the output, then left, top, right
        // and bottom, the last two inclusive.
        const char* frame;
    };
    // Cell 4 of a 2 x 3 wall is row 1, column 0: left 0, top 1080, right 1920 - 1 = 1919, bottom
    // 2160 - 1 = 2159. Cell 3 of the same wall ends row 0, so its left edge is 2 x 1920 = 3840.
    const Case cases[] = {
        {2, 2, 0, 1, "<SOPS,1A,3,0,0,1919,1079>"},
        {2, 2, 0, 2, "<SOPS,2A,3,1920,0,3839,1079>"},
        {2, 2, 0, 3, "<SOPS,3A,3,0,1080,1919,2159>"},
        {2, 2, 0, 4, "<SOPS,4A,3,1920,1080,3839,2159>"},
        {2, 3, 0, 3, "<SOPS,3A,3,3840,0,5759,1079>"},
        {2, 3, 0, 4, "<SOPS,4A,3,0,1080,1919,2159>"},
        {1, 1, 0, 1, "<SOPS,1A,3,0,0,1919,1079>"},
        {2, 2, 1, 2, "<SOPS,2B,3,1920,0,3839,1079>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Both walls get the same size, so a case works on either sub-screen and both maps can be
        // checked over the same count.
        SetWalls(c.rows, c.columns, c.rows, c.columns);
        Reload();
        const int count = c.rows * c.columns;
        std::vector<int> before(static_cast<size_t>(count), 1);
        before[0] = 3; // the output shows elsewhere first
        SetCells(0, before);
        SetCells(1, before);
        page_->m_currentSubScreen = c.subScreen;
        page_->SelectOutput(3);
        page_->DropOnCell(c.cell - 1);
        EXPECT_EQ(std::vector<std::string>{c.frame}, Frames());
        std::vector<int> after = before;
        // The output's old cell is cleared on both sub-screens, while the new cell is set on the
        // chosen one alone. When the target is cell 1, the 3 simply replaces the -1.
        after[0] = -1;
        std::vector<int> target = after;
        target[static_cast<size_t>(c.cell - 1)] = 3;
        EXPECT_EQ(target, Cells(c.subScreen, count));
        EXPECT_EQ(after, Cells(1 - c.subScreen, count));
        // The page is shared by the cases, so the next one starts from the first sub-screen again.
        page_->m_currentSubScreen = 0;
    }
}

TEST_F(OutputTreeTest, ADropWithoutAnOutputOrACellOrAcceptanceChangesNothing)
{
    struct Case {
        const char* name;
        // Runs after the drawing and after the cells are set. For the wall without columns this
        // matters: the rectangles drawn before still exist, so the drop does hit a cell.
        std::function<void()> arrange;
        int output;
        std::vector<std::string> frames;
        // A refusal is the one case that sends a frame and tells the user; the other two end
        // before anything is sent.
        size_t boxes;
    };
    const Case cases[] = {
        {"no selected output", [] {}, 0, {}, 0},
        {"refused by the processor", [&] { simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("SOPS")); }, 3,
         {"<SOPS,2A,3,1920,0,3839,1079>"}, 1},
        {"a wall without columns",
         [&] { app_->m_deviceState.wallConfig[0].values[WallConfiguration::kColumns] = 0; }, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what an earlier case did to the walls.
        SetWalls(2, 2, 1, 2);
        Reload();
        SetCells(0, {3, 1, 0, 0});
        c.arrange();
        page_->SelectOutput(c.output);
        page_->DropOnCell(1);
        EXPECT_EQ(c.frames, Frames());
        EXPECT_EQ(c.boxes, BoxTexts().size());
        EXPECT_EQ((std::vector<int>{3, 1, 0, 0}), Cells(0, 4));
    }
    // A point outside every cell.
    page_->SelectOutput(3);
    static_cast<CDragEventListener&>(*page_).OnDrop(-500, -500, nullptr);
    EXPECT_TRUE(Frames().empty());
}

// What the processor took is what a new device read gives the page, and the
// fusion layout's cell table, again.
TEST_F(OutputTreeTest, ADroppedRoutingComesBackWithTheNextDeviceRead)
{
    page_->SelectOutput(4);
    page_->DropOnCell(2);
    page_->SelectOutput(2);
    page_->DropOnCell(1);
    const std::vector<int> shown = Cells(0, 4);
    // Output 4 went to index 2 and output 2 to index 1; the untouched cells still hold 0 from the
    // empty routing.
    EXPECT_EQ((std::vector<int>{0, 2, 4, 0}), shown);
    // Fills cellOutputs of the first wall from the simulator's answer; LoadOutputTable then
    // carries that table into the page's cell map.
    CDeviceBoardReader(*app_).ReadScreenOutputs('A');
    EXPECT_EQ(shown, std::vector<int>(app_->m_deviceState.cellOutputs[0], app_->m_deviceState.cellOutputs[0] + 4));
    page_->LoadOutputTable();
    EXPECT_EQ(shown, Cells(0, 4));
}

} // namespace

} // namespace output_tree_test
