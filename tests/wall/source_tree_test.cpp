// The wall layout page's signal sources on the virtual display, against the
// simulator and a copy of the shipped database: labels, icons and tips, the
// stored input names and renames, the source menu with its port-switch
// popup, the EDID upload and the resolution dialog on the sources.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "core/DeviceBoardReader.h"
#include "framework/CommonDialogSeam.h"
#include "resources/wall_ids.h"
#include "resources/wall_sources_ids.h"
#include "simulator.h"
#include "timing/ResolutionDatabase.h"
#include "timingdialogs/ResSetDlg.h"
#include "timingdialogs/SourcePropertyDlg.h"
#include "wall/PortSwitchCommands.h"
#include "wall/RenamePortDlg.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallStrings.h"

namespace source_tree_test {

namespace {

// Drives the page with window messages against a simulated device and a temporary copy of the
// database, then checks the frames the simulator recorded, the message boxes and the stored rows.
// SourcePage answers the popup menu and the modal dialogs from values a test sets beforehand, so
// nothing waits for an operator. The fixture starts the simulator before the app connects and
// destroys the page before the app closes. OpenPage fills the tree and then clears the record, so
// a test counts the frames it causes itself.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(197);
constexpr wchar_t kNoSignal[] = L"No signal";

// Starts from the test executable's folder, not the current directory, so the result does not
// depend on where the tests are run from.
std::filesystem::path ShippedDatabase()
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    return (std::filesystem::path(module).parent_path() / WALL_SHIPPED_DATABASE).lexically_normal();
}

// One item of a popup menu as the operator would see it.
struct ShownItem {
    UINT id = 0; // 0 for a separator or a popup
    CString text;
    bool isDefault = false;
    std::vector<ShownItem> items; // a popup's items
};

// Copies the menu into plain values, going down into each popup, so a test can look at it after
// the page has let go of the menu handle.
std::vector<ShownItem> ReadMenu(HMENU menu)
{
    std::vector<ShownItem> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        // Set up anew for every item because the call overwrites cch with the length it found; the
        // 127 leaves room for the terminator, and a separator leaves the zeroed text empty.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 127;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        ShownItem item;
        // What Windows reports as the id of a popup is no command, so it is replaced by 0 and
        // whole id lists can be compared.
        item.id = info.hSubMenu ? 0 : info.wID;
        item.text = text;
        item.isDefault = (info.fState & MFS_DEFAULT) != 0;
        if (info.hSubMenu)
            item.items = ReadMenu(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

// Looks at the given level and not inside popups. The pointer leads into the caller's vector and
// is good until that changes; null means no item has exactly this text.
const ShownItem* FindItem(const std::vector<ShownItem>& items, const wchar_t* text)
{
    for (const ShownItem& item : items)
        if (item.text == text)
            return &item;
    return nullptr;
}

// The page with its source menu and dialogs answered by the test.
class SourcePage : public CSplitWindowDlg {
public:
    // One entry for each time the page showed a menu, oldest first.
    std::vector<std::vector<ShownItem>> menus;
    // The command TrackMenu reports as chosen; 0 stands for a menu closed without a choice.
    UINT menuAnswer = 0;
    // Gets the dialog before it has a window, so a test reads and sets its members; the value
    // returned becomes the dialog's result. Without a function every dialog is cancelled.
    std::function<INT_PTR(CDialog&)> dialogAnswer;
    int dialogsRun = 0;

    CDragDropTreeCtrl& Sources() { return m_sourceTree; }

    // The tree's items in order: text, image, tip.
    struct Row {
        CString text;
        int image = -1;
        CString tip;
        // Lets whole vectors of rows be compared with a single EXPECT_EQ.
        bool operator==(const Row&) const = default;
    };
    // Walks the root items along their siblings; children would not be listed.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        for (HTREEITEM item = m_sourceTree.GetRootItem(); item; item = m_sourceTree.GetNextSiblingItem(item)) {
            Row row;
            row.text = m_sourceTree.GetItemText(item);
            int selected = 0;
            m_sourceTree.GetItemImage(item, row.image, selected);
            // Asks for the tip as a tooltip window would, with the item handle as the id, but
            // sends the question straight to the tree, so no mouse has to hover.
            NMTTDISPINFOW tip{};
            tip.hdr.hwndFrom = m_sourceTree.GetSafeHwnd();
            tip.hdr.idFrom = reinterpret_cast<UINT_PTR>(item);
            tip.hdr.code = TTN_NEEDTEXTW;
            m_sourceTree.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
            // The pointer is still null when nobody filled in a text, which counts as an empty
            // tip.
            row.tip = tip.lpszText ? tip.lpszText : L"";
            rows.push_back(row);
        }
        return rows;
    }

    // Selects the source of the input, as the right click does, and sends
    // the tree's right-click notification.
    void RightClickInput(int input)
    {
        // The item data holds the input number. If no item carries it, the selection stays as it
        // was and the notification goes out all the same.
        for (HTREEITEM item = m_sourceTree.GetRootItem(); item; item = m_sourceTree.GetNextSiblingItem(item))
            if (static_cast<int>(m_sourceTree.GetItemData(item)) == input)
                m_sourceTree.SelectItem(item);
        NMHDR header{m_sourceTree.GetSafeHwnd(), IDC_WALL_SOURCE_TREE, NM_RCLICK};
        // Sent, not posted: when this returns, the menu has been shown and its answer dealt with.
        SendMessage(WM_NOTIFY, IDC_WALL_SOURCE_TREE, reinterpret_cast<LPARAM>(&header));
    }

protected:
    UINT TrackMenu(CMenu& popup, POINT) override
    {
        // The menu is read here, while the popup still exists.
        menus.push_back(ReadMenu(popup.GetSafeHmenu()));
        return menuAnswer;
    }
    INT_PTR RunSourceDialog(CDialog& dialog) override
    {
        ++dialogsRun;
        return dialogAnswer ? dialogAnswer(dialog) : IDCANCEL;
    }
};

// Googletest builds a new fixture for each test, so renames, armed faults and edited device
// profiles do not carry over from one test to the next.
class SourceTreeTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    // The database has to be in place before the app opens, and the simulator has to listen before
    // the app connects. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::copy_file(ShippedDatabase(), Database()));
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
    }

    // The page goes first because its window is a child of the host, which would otherwise destroy
    // it under the C++ object. The simulator stops last, so the app closes while its peer is still
    // there. The host is null when a test failed before OpenPage.
    void TearDown() override
    {
        page_.reset();
        if (host_)
            ::DestroyWindow(host_);
        CloseApp();
        simulator_.Stop();
    }

    std::filesystem::path Database() const
    {
        return std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"tzq71x.db";
    }

    // The page reads the stored names as it starts, then the inputs.
    SourcePage& OpenPage()
    {
        // A visible parent for the page, which is created as its child; the tool window style
        // keeps it off the taskbar.
        host_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr,
                                  nullptr, nullptr, nullptr);
        page_ = std::make_unique<SourcePage>();
        EXPECT_TRUE(page_->Create(IDD_SPLIT_WINDOW, CWnd::FromHandle(host_)));
        page_->MoveWindow(0, 0, 1000, 600);
        page_->ShowWindow(SW_SHOWNOACTIVATE);
        // The inputs are read from the device first, since the refresh after it builds the tree
        // from what has been read.
        CDeviceBoardReader(*app_).ReadInputCards();
        page_->RefreshSourceTree();
        // Posted messages are worked off before the record is cleared, so that frames they cause
        // do not turn up in a test's counts.
        ui_test::PumpPending();
        simulator_.ClearRecord();
        return *page_;
    }

    // Every row of input_info, "id|name", in table order.
    std::vector<std::wstring> InputRows()
    {
        // Uses a connection of its own, so it sees what is stored in the file and not what the
        // page holds in memory. The query has no order clause, and the expected lists follow the
        // order in which rows were added; an input with an empty name reads "1|".
        std::vector<std::wstring> rows;
        CSqliteConnection connection;
        EXPECT_TRUE(CResolutionDatabase::GetDefault().Open(connection));
        ExecuteQuery(connection, "select input_id, input_name from input_info", {}, [&](const CSqliteRow& row) {
            rows.push_back(std::wstring(row.Text(0).GetString()) + L"|" + row.Text(1).GetString());
        });
        return rows;
    }

    // Returns void because ASSERT needs it; a failure leaves this helper but not the calling test.
    static void ChangeDatabase(const char* sql)
    {
        CSqliteConnection connection;
        ASSERT_TRUE(CResolutionDatabase::GetDefault().Open(connection));
        ASSERT_TRUE(ExecuteChange(connection, sql, {}).ok) << sql;
    }

    // Searches the whole text of each recorded frame and keeps their order. A bare code such as
    // "WPM3" finds the frames to every input, while "<2X,GCTP>" pins down the input too.
    std::vector<std::string> FramesWith(const char* code) const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.bytes.find(code) != std::string::npos)
                frames.push_back(frame.bytes);
        return frames;
    }

    // Takes the middle of the label from the program's own texts, so the tests do not fix its
    // wording: an HDMI input 1 is "HDMI", then text 163, then "1".
    static CString PortName(const wchar_t* prefix) { return CString(prefix) + Text(163); }

    test_support::TempFolder folder_;
    // Must stay below folder_, since members are built in the order of declaration and this one
    // needs the folder's path; in reverse order it is also gone before the folder.
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    procsim::Simulator simulator_;
    HWND host_ = nullptr;
    std::unique_ptr<SourcePage> page_;
};

TEST_F(SourceTreeTest, LabelsTypeIdAndStoredNameWithTheTimingAsTip)
{
    // Input 2 has a stored name; input 1 is new and has no signal.
    ASSERT_TRUE(CResolutionDatabase::GetDefault().InsertInputName(2, L"Lobby").ok);
    // The list counts from zero, so inputs[0] is input 1. The change comes before OpenPage because
    // that is where the inputs are read.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.inputs[0].answers["GETR"] = procsim::Ints({0, 0, 0, 0, 0}); });
    SourcePage& page = OpenPage();

    // Image 1 goes with the missing signal and 0 with a timing. The stored name follows the number
    // in brackets, and the brackets disappear with an empty name.
    const std::vector<SourcePage::Row> expected = {
        {PortName(L"HDMI") + L"1", 1, kNoSignal}, // no name: no empty brackets
        {PortName(L"DP") + L"2(Lobby)", 0, L"1920 x 1080 @ 60Hz"},
    };
    EXPECT_EQ(expected, page.Rows());

    // A new input gets its port name stored once, however often the sources
    // are refreshed.
    page.RefreshSourceTree();
    page.SendMessage(WM_COMMAND, ID_SOURCE_REFRESH);
    // The row for input 2 was there first and keeps "Lobby" instead of the device's own name;
    // input 1 was added after it, with an empty name.
    EXPECT_EQ((std::vector<std::wstring>{L"2|Lobby", L"1|"}), InputRows());
    EXPECT_EQ(expected, page.Rows());
    // OpenPage cleared its own read from the record, so this is the one read that the two
    // refreshes above cause between them.
    EXPECT_EQ(1u, FramesWith("GCMG").size());
}

// Rename offers the stored name; an input whose name is empty offers its
// label, which OK with the text unchanged does not store as a name.
TEST_F(SourceTreeTest, RenameOffersTheStoredNameElseTheLabel)
{
    ASSERT_TRUE(CResolutionDatabase::GetDefault().InsertInputName(2, L"Lobby").ok);
    SourcePage& page = OpenPage();
    // Both rows exist before the first rename, so any later difference comes from the dialog.
    ASSERT_EQ((std::vector<std::wstring>{L"2|Lobby", L"1|"}), InputRows());
    struct Case {
        int input;
        CString offered;
    };
    const Case cases[] = {{1, PortName(L"HDMI") + L"1"}, {2, L"Lobby"}};
    // Cancel and OK must leave the same rows, since the text is handed back unchanged.
    for (const int answer : {IDCANCEL, IDOK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.input << (answer == IDOK ? " OK" : " Cancel"));
            CString offered;
            page.dialogAnswer = [&](CDialog& dialog) {
                auto* rename = dynamic_cast<CRenameInputDlg*>(&dialog);
                // An unexpected dialog is cancelled and leaves `offered` empty, so the comparison
                // below fails.
                if (!rename)
                    return IDCANCEL;
                offered = rename->m_currentName;
                rename->m_newName = rename->m_currentName;
                return answer;
            };
            // Selects the input that the rename command acts on; menuAnswer is still 0 here, so
            // the menu itself starts nothing.
            page.RightClickInput(c.input);
            page.menuAnswer = 0;
            page.SendMessage(WM_COMMAND, ID_SOURCE_RENAME);
            EXPECT_EQ(c.offered, offered);
            EXPECT_EQ((std::vector<std::wstring>{L"2|Lobby", L"1|"}), InputRows());
            EXPECT_EQ(PortName(L"HDMI") + L"1", page.Rows()[0].text);
        }
    }
}

TEST_F(SourceTreeTest, ARenameChangesTheLabelOnlyWhenItIsStored)
{
    struct Case {
        const wchar_t* name;
        bool tableGone; // the update fails
        std::vector<std::wstring> rows;
        const wchar_t* label;
    };
    const CString dp = PortName(L"DP");
    // The first update fails, so the rows and the label keep the device's "DP-4K". The second name
    // is full of quotes and SQL and must come back letter for letter, with the table still there
    // to be read. Both cases share one page, so the second starts from the label the first left
    // alone.
    const Case cases[] = {
        {L"Stage", true, {L"1|", L"2|DP-4K"}, L"2(DP-4K)"},
        {L"Bob's \"cam\"); drop table input_info; --", false,
         {L"1|", L"2|Bob's \"cam\"); drop table input_info; --"},
         L"2(Bob's \"cam\"); drop table input_info; --)"},
    };
    SourcePage& page = OpenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the table renamed away the database still opens but the update fails.
        if (c.tableGone)
            ChangeDatabase("alter table input_info rename to input_names_kept");
        CString offered;
        page.dialogAnswer = [&](CDialog& dialog) {
            auto* rename = dynamic_cast<CRenameInputDlg*>(&dialog);
            // EXPECT with an explicit return, because ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(rename);
            if (!rename)
                return IDCANCEL;
            offered = rename->m_currentName;
            rename->m_newName = c.name;
            return IDOK;
        };
        page.RightClickInput(2);
        page.menuAnswer = 0;
        page.SendMessage(WM_COMMAND, ID_SOURCE_RENAME);
        // Checked while the table is still missing, so the label cannot have been put right by a
        // later read.
        EXPECT_EQ(dp + c.label, page.Rows()[1].text);
        // InputRows needs the table under its old name again.
        if (c.tableGone)
            ChangeDatabase("alter table input_names_kept rename to input_info");
        EXPECT_EQ(c.rows, InputRows());
        // The stored name survives a refresh.
        page.RefreshSourceTree();
        EXPECT_EQ(dp + c.label, page.Rows()[1].text);
    }
}

TEST_F(SourceTreeTest, ADpDviInputOffersItsPortTypesWithTheCurrentModeAsDefault)
{
    struct Case {
        int currentMode;
        UINT defaultCommand;
    };
    // The device reports CVBS as mode 0, while the menu uses kSignalCodeCvbs for it; the second
    // case checks that the current mode goes through the same translation before the default is
    // picked.
    const Case cases[] = {{9, PortSwitchCommand(9)}, {0, PortSwitchCommand(kSignalCodeCvbs)}};
    SourcePage& page = OpenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentMode);
        // Changed while the page is open and without a refresh, so the default can follow it only
        // if the right click asks the device again.
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.inputs[1].answers["GPM3"] = procsim::Ints({c.currentMode}); });
        // Emptied so that menus[0] is the menu of this case.
        page.menus.clear();
        page.RightClickInput(2);
        ASSERT_EQ(1u, page.menus.size());
        const std::vector<ShownItem>& menu = page.menus[0];
        std::vector<UINT> ids;
        for (const ShownItem& item : menu)
            ids.push_back(item.id);
        // Popups and separators count as 0 here; one of the two zeros is the port popup looked up
        // next.
        EXPECT_EQ((std::vector<UINT>{ID_SOURCE_REFRESH, ID_SOURCE_RENAME, ID_SOURCE_EDID_UPDATE,
                                     ID_SOURCE_SET_RESOLUTION, 0, 0, ID_SOURCE_VIDEO_PROPERTIES}),
                  ids);
        const ShownItem* ports = FindItem(menu, L"Manually switch input port");
        ASSERT_TRUE(ports);
        // GPTN answers 9 and 0; 0 is CVBS under 1000. No id is IDOK or IDCANCEL.
        ASSERT_EQ(2u, ports->items.size());
        EXPECT_EQ(PortSwitchCommand(9), ports->items[0].id);
        EXPECT_EQ(CString(L"DP-4K"), ports->items[0].text);
        EXPECT_EQ(PortSwitchCommand(kSignalCodeCvbs), ports->items[1].id);
        EXPECT_EQ(CString(L"CVBS"), ports->items[1].text);
        for (const ShownItem& item : ports->items) {
            // IDOK is 1 and IDCANCEL 2, and the page gets these when Enter or Escape is pressed,
            // so a raw mode number used as a command could be set off by a key.
            EXPECT_GT(item.id, static_cast<UINT>(IDCANCEL));
            // Checks both directions: the current mode is marked and the other entry is not.
            EXPECT_EQ(item.id == c.defaultCommand, item.isDefault) << item.id;
        }
    }

    // Any other input gets the fixed force modes instead.
    page.menus.clear();
    // Input 1 is not of the switchable kind, so the port popup has to be missing.
    page.RightClickInput(1);
    ASSERT_EQ(1u, page.menus.size());
    EXPECT_FALSE(FindItem(page.menus[0], L"Manually switch input port"));
    const ShownItem* modes = FindItem(page.menus[0], L"Manual force mode");
    ASSERT_TRUE(modes);
    EXPECT_EQ(5u, modes->items.size());
}

// Goes through real mouse messages instead of RightClickInput, so hit testing and selection by the
// tree are covered as well.
TEST_F(SourceTreeTest, ARightClickOnASourceOpensItsMenu)
{
    SourcePage& page = OpenPage();
    CDragDropTreeCtrl& tree = page.Sources();
    const HTREEITEM second = tree.GetNextSiblingItem(tree.GetRootItem());
    RECT label{};
    // TRUE asks for the rectangle of the text alone, so its middle lies on the label and not on
    // empty space in the row.
    ASSERT_TRUE(tree.GetItemRect(second, &label, TRUE));
    const LPARAM point = MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    // Both messages are queued before either is handled, because a tree control waits for the
    // release inside its handling of the press.
    tree.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, point);
    tree.PostMessage(WM_RBUTTONUP, 0, point);
    ui_test::PumpPending();
    ASSERT_EQ(1u, page.menus.size());
    // Input 1 would not offer this popup, so finding it shows that the click selected the second
    // source.
    EXPECT_TRUE(FindItem(page.menus[0], L"Manually switch input port"));
    EXPECT_EQ(1u, FramesWith("<2X,GCTP>").size());
}

TEST_F(SourceTreeTest, ChoosingAPortTypeSendsItsModeAndSaysHowItWent)
{
    struct Case {
        int portType;
        bool refused;
        const char* frame;
        UINT box;
    };
    // The first case is the translation back: the menu's kSignalCodeCvbs goes out as mode 0, while
    // 9 is sent as it is.
    const Case cases[] = {
        {kSignalCodeCvbs, false, "<2X,WPM3,0>", IDS_PORT_SWITCH_DONE},
        {9, false, "<2X,WPM3,9>", IDS_PORT_SWITCH_DONE},
        {9, true, "<2X,WPM3,9>", IDS_PORT_SWITCH_FAILED},
    };
    SourcePage& page = OpenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Frames, faults and boxes are reset for each case, so a count of one means one from this
        // case.
        simulator_.ClearRecord();
        simulator_.ClearFaults();
        boxes_.clear();
        // The refusal is tied to WPM3, so the questions asked while the menu is built are still
        // answered.
        if (c.refused)
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WPM3"));
        // Set before the right click, because the choice is carried out before RightClickInput
        // returns.
        page.menuAnswer = PortSwitchCommand(c.portType);
        page.RightClickInput(2);
        EXPECT_EQ((std::vector<std::string>{c.frame}), FramesWith("WPM3"));
        ASSERT_EQ(1u, BoxTexts().size());
        EXPECT_EQ(Text(c.box), BoxTexts()[0]);
        // A switch re-reads the sources; a refusal does not.
        EXPECT_EQ(c.refused ? 0u : 1u, FramesWith("GCMG").size());
    }
    // The name in brackets is the stored one, which switching the port leaves alone.
    EXPECT_EQ(PortName(L"DP") + L"2(DP-4K)", page.Rows()[1].text);
}

TEST_F(SourceTreeTest, EnterOrEscapeInThePageNeverSwitchesAPort)
{
    SourcePage& page = OpenPage();
    // Opens the port menu and closes it without a choice, so port types have been offered before
    // the keys are tried.
    page.RightClickInput(2);
    CWnd* columns = page.GetDlgItem(IDC_WALL_GRID_COLUMNS);
    ASSERT_TRUE(columns);
    columns->SetFocus();
    // Posted to an edit of the page, so the key takes the dialog's usual way from Enter to a
    // command.
    ui_test::PostKey(columns->GetSafeHwnd(), VK_RETURN);
    ui_test::PumpPending();
    // The same commands are also sent directly, in case the key does not reach the page as one.
    for (WPARAM command : {IDOK, IDCANCEL})
        page.SendMessage(WM_COMMAND, command);
    EXPECT_TRUE(FramesWith("WPM3").empty());
}

TEST_F(SourceTreeTest, TheFixedForceModesSendTheirModes)
{
    SourcePage& page = OpenPage();
    // Only selects input 1; the menu closes without a choice and the commands follow by hand.
    page.RightClickInput(1);
    for (UINT command : {ID_SOURCE_MODE_DVI, ID_SOURCE_MODE_HDMI, ID_SOURCE_MODE_VGA, ID_SOURCE_MODE_YPBPR,
                         ID_SOURCE_MODE_CVBS})
        page.SendMessage(WM_COMMAND, command);
    // The order is that of the commands: DVI 8, HDMI 6, VGA 2, YPbPr 1, CVBS 0, each addressed to
    // the selected input.
    EXPECT_EQ((std::vector<std::string>{"<1X,WPM3,8>", "<1X,WPM3,6>", "<1X,WPM3,2>", "<1X,WPM3,1>", "<1X,WPM3,0>"}),
              FramesWith("WPM3"));
}

// A port choice or force mode that fails is told once: the reconnect
// question for a lost link, "Device not connected!" without one, and for a
// refused force mode the sources read afresh with "Command failed!".
TEST_F(SourceTreeTest, AFailedPortModeIsToldOnce)
{
    struct Case {
        const char* name;
        // Silence is armed for every frame, so a repeated WPM3 would go unanswered too.
        std::optional<procsim::Fault> fault;
        bool connected;
        UINT command; // 0: the port-switch popup's DP entry
        // The complete list of texts expected, so a second box about the same failure breaks the
        // case.
        std::vector<UINT> boxes;
        size_t rereads;
    };
    const Case cases[] = {
        {"force refused", procsim::Fault::Error(3).OnCommand("WPM3"), true, ID_SOURCE_MODE_HDMI,
         {kStringCommandFailed}, 1},
        {"force unanswered", procsim::Fault::Silence().OnCommand("WPM3").Times(procsim::kEveryFrame), true,
         ID_SOURCE_MODE_HDMI, {257}, 0},
        {"force without a connection", std::nullopt, false, ID_SOURCE_MODE_HDMI, {346}, 0},
        {"switch unanswered", procsim::Fault::Silence().OnCommand("WPM3").Times(procsim::kEveryFrame), true, 0,
         {257}, 0},
    };
    SourcePage& page = OpenPage();
    // Declines the question whether to reconnect.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.ClearFaults();
        // A force mode needs its input selected first. That is done before the fault is armed and
        // the record cleared, so the traffic of the right click does not count.
        if (c.command) {
            page.menuAnswer = 0;
            page.RightClickInput(1);
        }
        if (c.fault)
            simulator_.ArmFault(*c.fault);
        simulator_.ClearRecord();
        boxes_.clear();
        const int kind = app_->m_connectKind;
        // The app takes itself for unconnected while the real link stays up, so putting the old
        // kind back is enough for the next case.
        if (!c.connected)
            app_->m_connectKind = kConnectNone;
        if (c.command) {
            page.SendMessage(WM_COMMAND, c.command);
        } else {
            // Here the right click itself makes the choice, so it has to come after the fault is
            // armed.
            page.menuAnswer = PortSwitchCommand(9);
            page.RightClickInput(2);
        }
        app_->m_connectKind = kind;
        std::vector<CString> texts;
        for (UINT id : c.boxes)
            texts.push_back(Text(id));
        EXPECT_EQ(texts, BoxTexts());
        EXPECT_EQ(c.rereads, FramesWith("GCMG").size());
    }
}

TEST_F(SourceTreeTest, AnEdidFileOfATableLengthGoesOutAsSignedBytesInOneFrame)
{
    struct Case {
        const char* what;
        int length; // -1: no such file
        std::optional<procsim::Fault> fault;
        int frames;
        UINT box; // 0: none
        bool connected = true;
    };
    // Lengths 128 and 256 go out; 200 and 257 are turned down before anything is sent. The
    // silenced upload still counts one frame, so it is not repeated.
    const Case cases[] = {
        {"full table", 256, std::nullopt, 1, 0},
        {"base block", 128, std::nullopt, 1, 0},
        {"200 bytes", 200, std::nullopt, 0, IDS_EDID_LENGTH_ABNORMAL},
        {"257 bytes", 257, std::nullopt, 0, IDS_EDID_LENGTH_ABNORMAL},
        {"missing file", -1, std::nullopt, 0, IDS_EDID_OPEN_FAILED},
        {"refused", 256, procsim::Fault::Error(5).OnCommand("WEDI"), 1, kStringCommandFailed},
        // A lost or missing link is told once, by the link.
        {"unanswered", 256, procsim::Fault::Silence().OnCommand("WEDI").Times(procsim::kEveryFrame), 1, 257},
        {"without a connection", 128, std::nullopt, 0, 346, false},
    };
    SourcePage& page = OpenPage();
    boxAnswer_ = IDCANCEL;
    page.RightClickInput(2);
    const std::filesystem::path file = std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"edid.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by the previous case would spoil the one that needs it missing.
        std::filesystem::remove(file);
        std::string bytes;
        // Byte i has the value i, starting again at 0 after 255; a length of -1 gives no bytes
        // and, below, no file.
        for (int i = 0; i < c.length; ++i)
            bytes.push_back(static_cast<char>(i));
        if (c.length >= 0)
            std::ofstream(file, std::ios::binary) << bytes;
        simulator_.ClearRecord();
        simulator_.ClearFaults();
        boxes_.clear();
        if (c.fault)
            simulator_.ArmFault(*c.fault);
        // Stands in for the file dialog until the end of this round: it fills in the path, cut to
        // the caller's buffer, and reports OK.
        CFileDialogResponderScope files([&](OPENFILENAMEW& ofn, BOOL open) {
            EXPECT_TRUE(open);
            ::lstrcpynW(ofn.lpstrFile, file.c_str(), static_cast<int>(ofn.nMaxFile));
            return TRUE;
        });
        const int kind = app_->m_connectKind;
        if (!c.connected)
            app_->m_connectKind = kConnectNone;
        page.SendMessage(WM_COMMAND, ID_SOURCE_EDID_UPDATE);
        app_->m_connectKind = kind;

        const std::vector<std::string> frames = FramesWith("WEDI");
        // ASSERT, because frames[0] is read below.
        ASSERT_EQ(static_cast<size_t>(c.frames), frames.size());
        if (c.frames == 1) {
            std::string expected = "<2X,WEDI";
            // The device gets signed numbers: 127 stays 127, 128 becomes -128 and 255 becomes -1.
            for (int i = 0; i < c.length; ++i)
                expected += "," + std::to_string(static_cast<signed char>(i));
            EXPECT_EQ(expected + ">", frames[0]);
        }
        ASSERT_EQ(c.box ? 1u : 0u, BoxTexts().size());
        if (c.box) {
            EXPECT_EQ(Text(c.box), BoxTexts()[0]);
        }
    }
}

TEST_F(SourceTreeTest, SettingTheResolutionRunsTheDialogOnFreshSources)
{
    SourcePage& page = OpenPage();
    // Copied inside the answer, because the dialog belongs to the page and may be gone afterwards.
    std::map<int, SourcePortItem> handed;
    // Differs from the expected 0, so a dialog that was not run shows up.
    int mode = -1;
    page.dialogAnswer = [&](CDialog& dialog) {
        auto* resolution = dynamic_cast<CResSetDlg*>(&dialog);
        EXPECT_TRUE(resolution);
        if (resolution) {
            handed = resolution->m_inputPorts;
            mode = resolution->m_tableMode;
        }
        return IDCANCEL;
    };
    // The launcher's "Enter settings" and the menu's "Set the resolution".
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu);
        simulator_.ClearRecord();
        // Emptied so the second way cannot pass with the ports of the first.
        handed.clear();
        if (fromMenu)
            page.SendMessage(WM_COMMAND, ID_SOURCE_SET_RESOLUTION);
        else
            page.OnSetResolution();
        // The sources are read once from the device on each way to the dialog.
        EXPECT_EQ(1u, FramesWith("GCMG").size());
        EXPECT_EQ(0, mode);
        // Comes before the look-ups because operator[] on a map would add an empty entry for a
        // missing input.
        ASSERT_EQ(2u, handed.size());
        EXPECT_EQ(CString(L"1920x1080@60HZ"), handed[2].resolutionText);
        EXPECT_EQ(PortName(L"DP") + L"2(DP-4K)", handed[2].sourceLabel);
    }
    EXPECT_EQ(2, page.dialogsRun);
}

TEST_F(SourceTreeTest, VideoPropertiesOpenForTheSelectedInput)
{
    SourcePage& page = OpenPage();
    bool opened = false;
    page.dialogAnswer = [&](CDialog& dialog) {
        opened = dynamic_cast<CSourcePropertyDlg*>(&dialog) != nullptr;
        return IDCANCEL;
    };
    // The choice is made in the menu, so the dialog has already run when the right click returns.
    page.menuAnswer = ID_SOURCE_VIDEO_PROPERTIES;
    page.RightClickInput(1);
    EXPECT_TRUE(opened);
}

} // namespace

} // namespace source_tree_test
