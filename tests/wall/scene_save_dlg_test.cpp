// The device scenes dialog against the simulator: the proposed scene, saving
// and naming in the processor with the mirror rows, deleting and recalling.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "core/ScreenWallManager.h"
#include "device/DeviceStrings.h"
#include "framework/Encoding.h"
#include "resources/mainwin_ids.h"
#include "resources/scenes_ids.h"
#include "scene_dialog_fixture.h"
#include "wall/SceneSaveDlg.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallSubScreen.h"

namespace scene_test {
namespace {

using SceneSaveDlgTest = SceneDialogTest;

// Each case lists some scenes for screen 1 and reads what a freshly opened dialog puts into its
// edits. With 1, 2 and 4 listed the first gap is 3, and with 2 and 3 listed it is 1. When 1 to 15
// are all taken, the number falls back to 1 and the name stays empty.
TEST_F(SceneSaveDlgTest, ProposesTheLowestFreeSceneNumber)
{
    struct Case {
        std::vector<int> listed;
        const wchar_t* number;
        const wchar_t* name;
    };
    std::vector<int> all;
    for (int i = 1; i <= 15; ++i)
        all.push_back(i);
    const Case cases[] = {
        {{1, 2, 4}, L"3", L"Scene3"},
        {{}, L"1", L"Scene1"},
        {{2, 3}, L"1", L"Scene1"},
        {all, L"1", L""},
    };
    Connect();
    for (const Case& c : cases) {
        // The dialog is never handed the table, so it reads rows that outlive both objects.
        // Without clearing them, the rows of one case would change the proposal of the next.
        ClearRows();
        CSceneTable table;
        for (int id : c.listed)
            table.Add(1, id, L"x");
        CSceneSaveDlg dlg;
        CString number, name;
        std::vector<std::wstring> listed;
        // The edits are copied into locals before Cancel, because the controls can be read only
        // while the dialog is open.
        ui_test::RunModal(dlg, [&](CDialog& d) {
            number = ItemText(d, IDC_SCENE_ID);
            name = ItemText(d, IDC_SCENE_NAME);
            listed = ListColumn(List(d, IDC_SCENE_LIST), 0);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(CString(c.number), number) << c.listed.size();
        EXPECT_EQ(CString(c.name), name) << c.listed.size();
        EXPECT_EQ(c.listed.size(), listed.size());
    }
    // Checked once after the loop, so it covers all four cases: opening and cancelling neither
    // sends a frame nor shows a box.
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(BoxTexts().empty());
}

// A new scene goes to the processor, then into the chosen screen's rows.
TEST_F(SceneSaveDlgTest, SavingANewSceneStoresAndNamesItThenAddsTheRow)
{
    struct Case {
        int screen;
        const char* save;
        const char* name;
    };
    const Case cases[] = {
        {1, "<SAVE,3A>", "<WSCN,3A,4,\"3\"ABC>"},
        {2, "<SAVE,3B>", "<WSCN,3B,4,\"3\"ABC>"},
    };
    // Both rounds run the same save, once per screen. Screen 1 must end up as suffix A in the
    // frames and screen 2 as B, while the other screen's rows stay untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Frames and boxes are compared whole in each round and nothing here clears them, so the
        // second round relies on Connect starting with empty records. Rows are cleared separately.
        Connect();
        ClearRows();
        // Swaps the two screen numbers: 3 - 1 = 2 and 3 - 2 = 1.
        const int other = 3 - c.screen;
        // Rows 1, 2 and 4 leave 3 as the proposed number. The other screen already lists a scene
        // 3, so the proposal must look at the chosen screen alone.
        AddRows(c.screen, {{1, L"One"}, {2, L"Two"}, {4, L"Four"}});
        AddRows(other, {{3, L"Elsewhere"}});
        selector_.screen = c.screen;
        CSceneSaveDlg dlg;
        std::vector<std::wstring> listed;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            // Only the name is typed; the save takes the number from the proposal.
            d.SetDlgItemText(IDC_SCENE_NAME, L"ABC");
            Click(d, IDOK);
            // Read between OK and Cancel: the dialog stays open after a save, and its list must
            // already show the new scene.
            listed = ListColumn(List(d, IDC_SCENE_LIST), 1);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ((std::vector<std::string>{c.save, c.name}), Frames());
        EXPECT_EQ(std::vector<CString>{Text(392)}, BoxTexts());
        EXPECT_EQ(std::vector<UINT>{MB_ICONINFORMATION}, BoxIcons());
        // The new row belongs between 2 and 4, not at the end, and carries the same 00:00:05 as
        // the seeded rows.
        EXPECT_EQ((std::vector<std::wstring>{L"1|One|00:00:05", L"2|Two|00:00:05", L"3|ABC|00:00:05",
                                             L"4|Four|00:00:05"}),
                  Rows(c.screen));
        EXPECT_EQ(std::vector<std::wstring>{L"3|Elsewhere|00:00:05"}, Rows(other));
        EXPECT_EQ((std::vector<std::wstring>{L"One", L"Two", L"ABC", L"Four"}), listed);
        // Looks at what the simulator stored, not just at the frames it received. The walls are
        // indexed from 0, the screens from 1.
        EXPECT_EQ("ABC", simulator_.Profile().walls[c.screen - 1].scenes.at(3).name);
    }
}

// Scene 3 is listed on both screens under different names, so a rename that matched rows by number
// alone would change both. The frames are the same pair as for a new scene; what differs is the
// message, 366 instead of 392.
TEST_F(SceneSaveDlgTest, SavingAListedSceneRenamesOnlyThatScreensRow)
{
    Connect();
    AddRows(1, {{3, L"Old"}});
    AddRows(2, {{3, L"Old B"}});
    CSceneSaveDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        // The number has to be typed, because with only scene 3 listed the dialog would propose 1.
        d.SetDlgItemText(IDC_SCENE_ID, L"3");
        d.SetDlgItemText(IDC_SCENE_NAME, L"New");
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::string>{"<SAVE,3A>", "<WSCN,3A,4,\"3\"New>"}), Frames());
    EXPECT_EQ(std::vector<CString>{Text(366)}, BoxTexts());
    EXPECT_EQ(std::vector<UINT>{MB_ICONINFORMATION}, BoxIcons());
    EXPECT_EQ(std::vector<std::wstring>{L"3|New|00:00:05"}, Rows(1));
    EXPECT_EQ(std::vector<std::wstring>{L"3|Old B|00:00:05"}, Rows(2));
}

// A name is sent as code page 936 bytes with their count.
TEST_F(SceneSaveDlgTest, TheNameLengthCountsBytes)
{
    Connect();
    CSceneSaveDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        d.SetDlgItemText(IDC_SCENE_NAME, L"场景 A");
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    // Each of the two Chinese characters takes two bytes in code page 936, and the space and the A
    // take one each: 2 + 2 + 1 + 1 = 6. Counting wide characters would give 4, so this name tells
    // the two counts apart.
    const std::string name(Encoding::ToCp936(L"场景 A").GetString());
    ASSERT_EQ(6u, name.size());
    // The expected frame is put together from the converted bytes, while the row checked below
    // keeps the wide text. The number 1 is the proposal for an empty list.
    EXPECT_EQ((std::vector<std::string>{"<SAVE,1A>", "<WSCN,1A,4,\"6\"" + name + ">"}), Frames());
    EXPECT_EQ(std::vector<std::wstring>{L"1|场景 A|00:00:05"}, Rows(1));
}

// Nothing reaches the processor or the table when the input is refused.
TEST_F(SceneSaveDlgTest, RefusedInputSendsNothing)
{
    struct Case {
        const char* what;
        const wchar_t* id;
        std::wstring name;
        UINT message;
    };
    const Case cases[] = {
        {"empty name", L"2", L"", 390},
        // The frame "<WSCN,2A,4,"239"…>" would be 256 bytes.
        {"name too long for the frame", L"2", std::wstring(239, L'x'), 425},
        {"scene number 0", L"0", L"N", 391},
    };
    Connect();
    for (const Case& c : cases) {
        // The connection is made once for all cases, so the boxes must be dropped by hand. The
        // frames are left to add up, since none may appear in any case.
        boxes_.clear();
        CSceneSaveDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            d.SetDlgItemText(IDC_SCENE_ID, c.id);
            d.SetDlgItemText(IDC_SCENE_NAME, c.name.c_str());
            Click(d, IDOK);
            Click(d, IDCANCEL);
        });
        // The assertion stops the test before back() is called on an empty vector. Only the last
        // box is compared, so an earlier one would not fail the case.
        ASSERT_FALSE(BoxTexts().empty()) << c.what;
        EXPECT_EQ(Text(c.message), BoxTexts().back()) << c.what;
        EXPECT_TRUE(Frames().empty()) << c.what;
        EXPECT_TRUE(Rows(1).empty()) << c.what;
    }

    // The longest name that fits is sent.
    CSceneSaveDlg dlg;
    // The list is still empty, so the number is the proposed 1. The part up to the closing quote
    // of the length takes 16 bytes, the name 238 and the final bracket 1, which makes 255.
    ui_test::RunModal(dlg, [&](CDialog& d) {
        d.SetDlgItemText(IDC_SCENE_NAME, std::wstring(238, L'y').c_str());
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    // Guards the index below. A count of exactly two also shows again that the refused cases sent
    // nothing.
    ASSERT_EQ(2u, Frames().size());
    EXPECT_EQ(255u, Frames()[1].size());
    EXPECT_EQ(1u, Rows(1).size());
}

// A refused or unanswered SAVE or WSCN leaves the mirror as it was. A
// refusal says the command failed; a lost link asks whether to reconnect,
// and that is all.
TEST_F(SceneSaveDlgTest, AFailedStoreChangesNoRow)
{
    struct Case {
        const char* what;
        procsim::Fault fault;
        std::vector<std::string> frames;
        UINT box;
    };
    // Every case expects scene 2: only scene 1 is listed, and as no failure may add a row, the
    // proposal never moves on. In the second case SAVE has already succeeded when WSCN is refused,
    // and the row must still not appear.
    const Case cases[] = {
        {"SAVE refused", procsim::Fault::Error(5).OnCommand("SAVE"), {"<SAVE,2A>"}, 284},
        {"WSCN refused", procsim::Fault::NotSupported(1).OnCommand("WSCN"), {"<SAVE,2A>", "<WSCN,2A,4,\"4\"Next>"},
         284},
        {"SAVE unanswered", procsim::Fault::Silence().OnCommand("SAVE").Times(procsim::kEveryFrame), {"<SAVE,2A>"},
         257},
    };
    Connect();
    AddRows(1, {{1, L"One"}});
    for (const Case& c : cases) {
        // The loop shares one connection, so faults, recorded frames and boxes of the previous
        // case are removed before the next one. The old fault has to go before the new one is
        // armed.
        simulator_.ClearFaults();
        simulator_.ArmFault(c.fault);
        simulator_.ClearRecord();
        boxes_.clear();
        CSceneSaveDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            d.SetDlgItemText(IDC_SCENE_NAME, L"Next");
            Click(d, IDOK);
            Click(d, IDCANCEL);
        });
        // Frames are copied so that repeats can be folded. std::unique merges only neighbouring
        // equal frames, so the order of SAVE and WSCN is still checked, while the number of
        // attempts is not.
        std::vector<std::string> frames = Frames();
        // A silent processor hears the frame once per attempt.
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        EXPECT_EQ(c.frames, frames) << c.what;
        EXPECT_EQ(std::vector<CString>{Text(c.box)}, BoxTexts()) << c.what;
        EXPECT_EQ(std::vector<std::wstring>{L"1|One|00:00:05"}, Rows(1)) << c.what;
    }
}

TEST_F(SceneSaveDlgTest, ClickingARowFillsTheEdits)
{
    Connect();
    AddRows(1, {{2, L"Two"}, {5, L"Five"}});
    CSceneSaveDlg dlg;
    CString number, name;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        // Row indexes start at 0, so this selects the second row, scene 5.
        SelectRows(List(d, IDC_SCENE_LIST), {1});
        // Selecting a row from code does not fill the edits; the click notification does, so it is
        // sent separately.
        NotifyClick(d, IDC_SCENE_LIST);
        number = ItemText(d, IDC_SCENE_ID);
        name = ItemText(d, IDC_SCENE_NAME);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(CString(L"5"), number);
    EXPECT_EQ(CString(L"Five"), name);
}

// The question comes first; the processor deletes the scene of the chosen
// wall when it can; only that wall's row of the number goes, since the
// other wall still holds its scene.
TEST_F(SceneSaveDlgTest, DeleteAsksFirstAndUsesTheChosenWall)
{
    struct Case {
        const char* what;
        int screen;
        int answer;
        bool canDelete;
        std::vector<std::string> frames;
        std::vector<UINT> messages;
        std::vector<std::wstring> rowsA, rowsB; // after the delete
        const wchar_t* number;                  // shown after the reload
    };
    const std::vector<std::wstring> allA{L"1|One|00:00:05", L"3|Three|00:00:05"};
    const std::vector<std::wstring> oneA{L"1|One|00:00:05"};
    const std::vector<std::wstring> allB{L"3|Three B|00:00:05"};
    // Answering No ends the action before even the support question GFNS is sent. With Yes, the
    // answer for 776 decides whether DELE follows. If deletion is not supported, the row still
    // goes and the report is the same 300, but no DELE is sent.
    const Case cases[] = {
        {"answered No", 1, IDNO, true, {}, {273}, allA, allB, L"3"},
        {"wall A", 1, IDYES, true, {"<GFNS,776>", "<DELE,3A>"}, {273, 300}, oneA, allB, L"1"},
        {"wall B", 2, IDYES, true, {"<GFNS,776>", "<DELE,3B>"}, {273, 300}, allA, {}, L""},
        {"no scene deletion", 1, IDYES, false, {"<GFNS,776>"}, {273, 300}, oneA, allB, L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both walls hold a scene 3 in the processor, so a DELE for either would succeed. A wrong
        // wall letter therefore shows up in the frames and rows, not as a refusal.
        Connect([&](procsim::DeviceProfile& p) {
            procsim::SetFunctionSupport(p.system, "GFNS", 776, c.canDelete);
            p.walls[0].scenes[3].name = "A3";
            p.walls[1].scenes[3].name = "B3";
        });
        ClearRows();
        AddRows(1, {{1, L"One"}, {3, L"Three"}});
        AddRows(2, {{3, L"Three B"}});
        selector_.screen = c.screen;
        boxAnswer_ = c.answer;
        CSceneSaveDlg dlg;
        CString number;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            const HWND list = List(d, IDC_SCENE_LIST);
            // The last row is scene 3 in every case: index 1 on wall A, which lists 1 and 3, and
            // index 0 on wall B.
            SelectRows(list, {ListView_GetItemCount(list) - 1});
            NotifyClick(d, IDC_SCENE_LIST);
            Click(d, IDC_SCENE_DELETE);
            number = ItemText(d, IDC_SCENE_ID);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(c.frames, Frames());
        std::vector<CString> texts;
        for (UINT id : c.messages)
            texts.push_back(Text(id));
        EXPECT_EQ(texts, BoxTexts());
        // The assertion protects boxes_[0] and boxes_.back() below. The masks then separate the
        // button set from the icon bits, which share one type value.
        ASSERT_FALSE(boxes_.empty());
        EXPECT_EQ(CString(L"Warning!!"), boxes_[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes_[0].type & MB_TYPEMASK);
        // The report of the delete informs; it warns of nothing.
        if (c.messages.size() > 1) {
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes_.back().type & MB_ICONMASK);
        }
        EXPECT_EQ(c.rowsA, Rows(1));
        EXPECT_EQ(c.rowsB, Rows(2));
        // After the reload the edits show the first row, or nothing for an
        // empty list.
        EXPECT_EQ(CString(c.number), number);
    }
}

// Deletion is supported here, so DELE is sent and refused by the simulator. The operator gets 393
// in place of the report 300, and the row stays.
TEST_F(SceneSaveDlgTest, ARefusedDeleteKeepsTheRows)
{
    Connect();
    AddRows(1, {{7, L"Seven"}});
    boxAnswer_ = IDYES;
    CSceneSaveDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        d.SetDlgItemText(IDC_SCENE_ID, L"7");
        Click(d, IDC_SCENE_DELETE);
        Click(d, IDCANCEL);
    });
    // The processor has no scene 7.
    EXPECT_EQ((std::vector<std::string>{"<GFNS,776>", "<DELE,7A>"}), Frames());
    EXPECT_EQ((std::vector<CString>{Text(273), Text(393)}), BoxTexts());
    EXPECT_EQ(std::vector<std::wstring>{L"7|Seven|00:00:05"}, Rows(1));
}

// Several selected rows: each scene is deleted in the processor before its
// rows go, and a refusal stops there, so the table loses exactly the scenes
// the processor lost.
TEST_F(SceneSaveDlgTest, DeletingSeveralRowsDeletesEachSceneInTheProcessor)
{
    struct Case {
        const char* what;
        bool processorHasFive;
        std::vector<std::string> frames;
        std::vector<UINT> messages;
        std::vector<std::wstring> remaining;
    };
    // One question, 273, covers both selected rows, and support is asked once. In the second case
    // scene 3 is already deleted when 5 is refused, so row 3 goes, row 5 stays, and 393 is the
    // only report.
    const Case cases[] = {
        {"both deleted", true, {"<GFNS,776>", "<DELE,3A>", "<DELE,5A>"}, {273, 300}, {L"1|One|00:00:05"}},
        {"five refused",
         false,
         {"<GFNS,776>", "<DELE,3A>", "<DELE,5A>"},
         {273, 393},
         {L"1|One|00:00:05", L"5|Five|00:00:05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connect([&](procsim::DeviceProfile& p) {
            p.walls[0].scenes[3].name = "A3";
            // Without this entry the simulated wall has no scene 5 and refuses its DELE.
            if (c.processorHasFive)
                p.walls[0].scenes[5].name = "A5";
        });
        ClearRows();
        AddRows(1, {{1, L"One"}, {3, L"Three"}, {5, L"Five"}});
        boxAnswer_ = IDYES;
        CSceneSaveDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            const HWND list = List(d, IDC_SCENE_LIST);
            SelectRows(list, {0});
            NotifyClick(d, IDC_SCENE_LIST);
            // The edit keeps scene 1 while rows 3 and 5 are selected.
            SelectRows(list, {1, 2});
            // The selected rows decide here, not the number edit: the frames name 3 and 5 but
            // never 1.
            Click(d, IDC_SCENE_DELETE);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(c.frames, Frames());
        std::vector<CString> texts;
        for (UINT id : c.messages)
            texts.push_back(Text(id));
        EXPECT_EQ(texts, BoxTexts());
        EXPECT_EQ(c.remaining, Rows(1));
    }
}

// A processor that does not answer may still hold its scenes: neither a
// save nor a delete changes a row then, and the operator is told why.
TEST_F(SceneSaveDlgTest, WithoutAnAnswerNoRowChanges)
{
    // Open keeps the link up with GFNS unanswered, None clears the connection kind, and
    // TransportClosed keeps the kind but closes the port underneath. The last two must both end in
    // message 346 without a frame.
    enum class Action { Save, Delete };
    enum class Link { Open, None, TransportClosed };
    struct Case {
        const char* what;
        Action action;
        Link link;
        std::vector<std::string> frames;
        std::vector<UINT> messages;
    };
    // A delete asks its question 273 before it looks at the connection, so that message comes
    // first even when nothing can be sent. A save has no question and goes straight to 346.
    const Case cases[] = {
        {"delete, support question unanswered", Action::Delete, Link::Open, {"<GFNS,776>"},
         {273, kStringReconnectQuestion}},
        {"delete without a connection", Action::Delete, Link::None, {}, {273, 346}},
        {"delete with the transport closed", Action::Delete, Link::TransportClosed, {}, {273, 346}},
        {"save without a connection", Action::Save, Link::None, {}, {346}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The processor really holds scene 7, so a DELE that got through would succeed. The row
        // can then stay only because the dialog stopped, not because of a refusal. Connecting anew
        // in each round also restores the link the previous case broke.
        Connect([](procsim::DeviceProfile& p) { p.walls[0].scenes[7].name = "A7"; });
        ClearRows();
        AddRows(1, {{7, L"Seven"}});
        // Armed for all cases, but it matters only for the open link, since the others expect no
        // frame at all.
        simulator_.ArmFault(procsim::Fault::Silence().OnCommand("GFNS").Times(procsim::kEveryFrame));
        if (c.link == Link::None)
            app_->m_connectKind = kConnectNone;
        if (c.link == Link::TransportClosed)
            app_->m_ethernetPort.Close();
        boxAnswer_ = IDYES;
        CSceneSaveDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            // Both actions need the typed 7, because the proposal would be 1. The name matters
            // only to the save, where a changed row would read Renamed.
            d.SetDlgItemText(IDC_SCENE_ID, L"7");
            d.SetDlgItemText(IDC_SCENE_NAME, L"Renamed");
            Click(d, c.action == Action::Save ? IDOK : IDC_SCENE_DELETE);
            Click(d, IDCANCEL);
        });
        std::vector<std::string> frames = Frames();
        // A silent processor hears the frame once per attempt.
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        EXPECT_EQ(c.frames, frames);
        std::vector<CString> texts;
        for (UINT id : c.messages)
            texts.push_back(Text(id));
        EXPECT_EQ(texts, BoxTexts());
        EXPECT_EQ(std::vector<std::wstring>{L"7|Seven|00:00:05"}, Rows(1));
    }
}

TEST_F(SceneSaveDlgTest, DeleteWithoutASceneNumberAsksNothing)
{
    Connect();
    CSceneSaveDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        // An empty list would propose 1, so the edit is emptied to leave no number at all.
        d.SetDlgItemText(IDC_SCENE_ID, L"");
        Click(d, IDC_SCENE_DELETE);
        Click(d, IDCANCEL);
    });
    ASSERT_FALSE(BoxTexts().empty());
    // Message 394 takes the place of the question, and not even the support question is sent.
    EXPECT_EQ(Text(394), BoxTexts().back());
    EXPECT_TRUE(Frames().empty());
}

TEST_F(SceneSaveDlgTest, RecallTakesTheSelectedRowOrRowZero)
{
    struct Case {
        const char* what;
        int screen;
        std::vector<int> selected;
        const char* frame;
        size_t windows;
    };
    const Case cases[] = {
        {"no row selected", 1, {}, "<CALL,2A>", 1},
        {"second row selected", 1, {1}, "<CALL,5A>", 2},
        {"wall B", 2, {}, "<CALL,2B>", 1},
    };
    // Both walls get scene 2 with one window and scene 5 with two, so the window count tells which
    // scene was recalled.
    Connect([](procsim::DeviceProfile& p) {
        for (procsim::Wall& wall : p.walls) {
            wall.scenes[2].windows = {{1, 4, 2, 0, 0, 10, 20, 30, 40}};
            wall.scenes[5].windows = {{1, 6, 1, 0, 0, 0, 0, 99, 99}, {1, 7, 2, 1, 0, 100, 0, 199, 99}};
        }
    });
    // A recall needs the wall to be known to the manager; without it the dialog sends nothing, as
    // the last test shows.
    for (int id : {1, 2}) {
        ScreenWallRecord wall;
        wall.id = id;
        CScreenWallManager::GetInstance()->AddWall(wall);
    }
    AddRows(1, {{2, L"Two"}, {5, L"Five"}});
    AddRows(2, {{2, L"Two B"}});
    for (const Case& c : cases) {
        selector_.screen = c.screen;
        simulator_.ClearRecord();
        CSceneSaveDlg dlg;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            const HWND list = List(d, IDC_SCENE_LIST);
            // Index -1 addresses every item, which clears any selection made while the dialog
            // opened. Only then does the empty case really test the fallback to row zero.
            ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
            for (int row : c.selected)
                ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
            Click(d, IDC_SCENE_CALL);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(std::vector<std::string>{c.frame}, Frames()) << c.what;
        // The manager is indexed from 0 here, while the walls were added under the ids 1 and 2.
        // The count shows that the reply was stored, not merely that CALL was sent.
        EXPECT_EQ(c.windows, CScreenWallManager::GetInstance()->GetSceneWindowsAt(c.screen - 1).size()) << c.what;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// The wall page shows a recalled scene only when the processor answered with
// it. After a failure, told once, the page keeps what it showed: the wall's
// record still holds the windows of an earlier read.
TEST_F(SceneSaveDlgTest, AFailedRecallLeavesTheWallPageAsItWas)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::vector<int> shownIds;
        std::vector<CString> told;
    };
    // Window 4 is the only window of scene 2, so it appears on the page only after a successful
    // recall; in every other case window 9 must remain. A malformed reply is reported with the
    // same message 303 as a refusal.
    const Case cases[] = {
        {"recalled", [] {}, {4}, {}},
        {"refused", [this] { simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("CALL")); }, {9}, {Text(303)}},
        {"unanswered",
         [this] {
             simulator_.ArmFault(procsim::Fault::Silence().OnCommand("CALL").Times(procsim::kEveryFrame));
             boxAnswer_ = IDCANCEL;
         },
         {9}, {Text(257)}},
        {"not connected", [this] { app_->m_connectKind = kConnectNone; }, {9}, {Text(kStringDeviceNotConnected)}},
        {"malformed", [this] { simulator_.ArmFault(procsim::Fault::Stray("<CALL,2A,1,2>")); }, {9}, {Text(303)}},
    };
    Connect([](procsim::DeviceProfile& p) {
        p.walls[0].scenes[2].windows = {{1, 4, 2, 0, 0, 10, 20, 30, 40}};
        p.walls[0].scenes[5].windows = {{1, 6, 1, 0, 0, 0, 0, 99, 99}, {1, 7, 2, 1, 0, 100, 0, 199, 99}};
    });
    ScreenWallRecord wall;
    wall.id = 1;
    CScreenWallManager::GetInstance()->AddWall(wall);
    AddRows(1, {{2, L"Two"}});

    // The page is created as a child of this host, a plain STATIC window that is never made
    // visible.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
    CSplitWindowDlg page;
    ASSERT_TRUE(page.Create(IDD_SPLIT_WINDOW, &host));
    // Reads the ids from the page itself and not from the manager's record, since the two are made
    // to differ on purpose.
    auto shownIds = [&] {
        std::vector<int> ids;
        for (const stWindowInfo& window : page.CurrentSubScreen().windows)
            ids.push_back(window.nWindowId);
        return ids;
    };
    // One case overwrites the connection kind, so the value is kept here and put back after each
    // dialog.
    const int kind = app_->m_connectKind;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record holds scene 5's windows from an earlier read; the page
        // has been edited since and shows window 9 alone.
        ASSERT_TRUE(CScreenWallManager::GetInstance()->CallScene(1, 5));
        // Must follow CallScene, which puts windows 6 and 7 into the record. If a failed recall
        // refreshed the page from that record, the ids would become 6 and 7 instead of staying 9.
        page.LoadWallWindows({SceneWindowEntry{1, 9, 3, 1, 0, 0, 0, 50, 50}});
        simulator_.ClearRecord();
        boxes_.clear();
        // The failure is set up only after CallScene above, which needs a working link and would
        // otherwise use up or hit the fault itself.
        c.fail();
        CSceneSaveDlg dlg;
        // The dialog gets a pointer to the page, so the page has to outlive it. The other recall
        // tests run without a page.
        dlg.SetWallPage(&page);
        ui_test::RunModal(dlg, [&](CDialog& d) {
            Click(d, IDC_SCENE_CALL);
            Click(d, IDCANCEL);
        });
        // Undone before the next round, whose CallScene needs the connection and a processor
        // without faults.
        app_->m_connectKind = kind;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
        EXPECT_EQ(c.shownIds, shownIds());
        EXPECT_EQ(c.told, BoxTexts());
    }
    page.DestroyWindow();
    host.DestroyWindow();
    // The sub screens are reached through a global accessor and outlive the page, so they are
    // reset to keep these windows out of later tests.
    for (int s = 0; s < kSubScreenCount; ++s)
        GetWallSubScreen(s) = WallSubScreen{};
}

// Covers two separate reasons for doing nothing: first there is no row zero to fall back on, then
// there is a row but no wall record in the manager. The second part relies on no wall being left
// there by an earlier test.
TEST_F(SceneSaveDlgTest, RecallWithAnEmptyListOrWithoutTheWallDoesNothing)
{
    Connect();
    CSceneSaveDlg dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        Click(d, IDC_SCENE_CALL);
        Click(d, IDCANCEL);
    });
    AddRows(1, {{2, L"Two"}});
    // A second dialog is opened because the row was added after the first one had closed.
    CSceneSaveDlg withoutWall;
    ui_test::RunModal(withoutWall, [&](CDialog& d) {
        Click(d, IDC_SCENE_CALL);
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(Frames().empty());
}

} // namespace
} // namespace scene_test
