// Scene polling: the schedule as a pure class driven tick by tick, and the
// polling dialog against the simulator with its ticks sent by the test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "resources/scenes_ids.h"
#include "scene_dialog_fixture.h"
#include "wall/ScenePoll.h"
#include "wall/ScenePollSchedule.h"

namespace scene_test {
namespace {

using Recall = std::pair<int, std::wstring>; // tick (from 1), scene number

// Numbers the ticks of this call from 1, but the schedule carries on from where it stood. Two
// scenes recalled in one tick give two entries with the same number.
std::vector<Recall> RecallsOver(CScenePollSchedule& schedule, int ticks)
{
    std::vector<Recall> recalls;
    for (int tick = 1; tick <= ticks; ++tick)
        for (const std::wstring& scene : schedule.Tick().recalls)
            recalls.emplace_back(tick, scene);
    return recalls;
}

TEST(ScenePollScheduleTest, RecallsEachTickedSceneForItsRunTime)
{
    struct Case {
        const char* what;
        std::vector<ScenePollRow> rows;
        int ticks;
        std::vector<Recall> recalls;
    };
    // A cycle is the sum of the run times plus one tick. In the first case scene 2 starts at 1 + 5
    // = 6, and the cycle of 5 + 10 + 1 = 16 ticks brings scene 1 back at 17. With a run time of 0,
    // scene 2 shares its start with scene 10, and as text "10" sorts before "2". A malformed row
    // adds nothing to the cycle.
    const Case cases[] = {
        {"two scenes: a cycle of 15 s runs 16 ticks",
         {{L"1", L"00:00:05", true}, {L"2", L"00:00:10", true}},
         20,
         {{1, L"1"}, {6, L"2"}, {17, L"1"}}},
        {"one scene every run time + 1 s", {{L"4", L"00:00:05", true}}, 13, {{1, L"4"}, {7, L"4"}, {13, L"4"}}},
        {"unticked rows are skipped",
         {{L"1", L"00:00:05", false}, {L"2", L"00:00:07", true}, {L"3", L"00:00:05", false}},
         9,
         {{1, L"2"}, {9, L"2"}}},
        {"list order sets the starts", {{L"2", L"00:00:05", true}, {L"10", L"00:00:05", true}}, 6, {{1, L"2"}, {6, L"10"}}},
        {"a shared start goes in text order",
         {{L"2", L"00:00:00", true}, {L"10", L"00:00:05", true}},
         1,
         {{1, L"10"}, {1, L"2"}}},
        {"hours and minutes count", {{L"1", L"01:01:01", true}, {L"2", L"00:00:05", true}}, 3663, {{1, L"1"}, {3662, L"2"}}},
        {"a malformed run time is not polled",
         {{L"1", L"5", true}, {L"2", L"00:x:05", true}, {L"3", L"00:00:05", true}},
         7,
         {{1, L"3"}, {7, L"3"}}},
    };
    for (const Case& c : cases) {
        // A fresh schedule per case, so no tick count carries over.
        CScenePollSchedule schedule;
        schedule.Build(c.rows);
        EXPECT_EQ(c.recalls, RecallsOver(schedule, c.ticks)) << c.what;
    }
}

TEST(ScenePollScheduleTest, TimeLeftCountsDownAfterTheRecall)
{
    CScenePollSchedule schedule;
    // The cycle lasts 5 + 3 + 1 = 9 ticks. Scene 1 is recalled at tick 1 and counts from 4 to 0
    // over ticks 2 to 6; scene 2 is recalled at tick 6 and counts from 2 to 0 over ticks 7 to 9.
    schedule.Build({{L"1", L"00:00:05", true}, {L"2", L"00:00:03", true}});
    // Entry n belongs to tick n + 1. Each pair is a row index from 0 and the text for that row.
    std::vector<std::vector<std::pair<int, std::wstring>>> shown;
    for (int tick = 1; tick <= 10; ++tick)
        shown.push_back(schedule.Tick().timeLeft);
    using Shown = std::vector<std::pair<int, std::wstring>>;
    EXPECT_EQ(Shown{}, shown[0]);
    EXPECT_EQ((Shown{{0, L"00:00:04"}}), shown[1]);
    EXPECT_EQ((Shown{{0, L"00:00:01"}}), shown[4]);
    // Scene 2 is recalled at the tick where scene 1 reaches zero.
    EXPECT_EQ((Shown{{0, L"00:00:00"}}), shown[5]);
    EXPECT_EQ((Shown{{1, L"00:00:02"}}), shown[6]);
    EXPECT_EQ((Shown{{1, L"00:00:00"}}), shown[8]);
    // A new cycle: scene 1's recall leaves its column alone.
    EXPECT_EQ(Shown{}, shown[9]);
}

TEST(ScenePollScheduleTest, ResetStartsANewCycleFromTheNewRows)
{
    CScenePollSchedule schedule;
    schedule.Build({{L"1", L"00:00:05", true}, {L"2", L"00:00:05", true}});
    // Stops in the middle of a cycle, so that Reset has a running count to discard.
    RecallsOver(schedule, 3);
    schedule.Reset();
    EXPECT_TRUE(schedule.IsEmpty());
    EXPECT_TRUE(RecallsOver(schedule, 2).empty());
    schedule.Build({{L"1", L"00:00:05", false}, {L"2", L"00:00:05", true}});
    EXPECT_EQ(5, schedule.CycleLength());
    // The recall at tick 1 shows that the count began again, and the one at 7 that the unticked
    // scene's 5 seconds are not part of the cycle.
    EXPECT_EQ((std::vector<Recall>{{1, L"2"}, {7, L"2"}}), RecallsOver(schedule, 7));
}

TEST(ScenePollScheduleTest, DurationsAndRunTimes)
{
    // Checked in both directions. The largest is 999 x 3600 + 59 x 60 + 59 = 3599999.
    const std::pair<int, const wchar_t*> durations[] = {
        {0, L"00:00:00"}, {5, L"00:00:05"}, {3661, L"01:01:01"}, {3599999, L"999:59:59"}};
    for (const auto& [seconds, text] : durations) {
        EXPECT_EQ(text, FormatDuration(seconds));
        EXPECT_EQ(seconds, RunTimeSeconds(text));
    }
    // Besides wrong field counts, letters, empty fields and a sign, two values overflow an int. In
    // the last one each part fits, but 9999 x 3600 + 35500000 x 60 = 2165996400 is above
    // 2147483647.
    for (const wchar_t* bad : {L"", L"5", L"1:2", L"1:2:3:4", L"a:00:05", L"00::05", L"-1:00:05",
                               L"00:999999999:00", L"9999:35500000:00"})
        EXPECT_FALSE(RunTimeSeconds(bad).has_value()) << bad;
    // Nine-digit fields that still fit count in full.
    EXPECT_EQ(35791394 * 60, RunTimeSeconds(L"00:35791394:00"));
}

// Run times from a hand-edited table: a cycle that would run past the
// counter's range leaves out the rows that would take it there.
TEST(ScenePollScheduleTest, RunTimesBeyondTheCounterAreNotPolled)
{
    CScenePollSchedule schedule;
    // Scene 1 has no valid run time, scene 2 takes 2147483640, and scene 3 would pass the int
    // range. Scene 4 still fits with its 5 seconds, so a row left out does not end the building.
    schedule.Build({{L"1", L"00:999999999:00", true},
                    {L"2", L"00:35791394:00", true},
                    {L"3", L"00:35791394:00", true},
                    {L"4", L"00:00:05", true}});
    EXPECT_EQ(35791394 * 60 + 5, schedule.CycleLength());
    EXPECT_EQ((std::vector<Recall>{{1, L"2"}}), RecallsOver(schedule, 2));
}

// The dialog with the ticks in the test's hand.
class TickedScenePoll : public CScenePoll {
public:
    // Shows whether the dialog wants its timer running. No real timer is started, so time moves
    // only when a test calls Tick.
    bool ticking = false;

protected:
    void StartTicks() override { ticking = true; }
    void StopTicks() override { ticking = false; }
};

// Sent, not posted, so the recalls and list changes of this tick are done on return.
void Tick(CDialog& dialog)
{
    dialog.SendMessage(WM_TIMER, 1, 0);
}

// Adds ticks to these rows and leaves the others as they are.
void TickRows(CDialog& dialog, std::initializer_list<int> rows)
{
    const HWND list = List(dialog, IDC_POLL_LIST);
    for (int row : rows)
        ListView_SetCheckState(list, row, TRUE);
}

using ScenePollTest = SceneDialogTest;

TEST_F(ScenePollTest, ListsTheChosenScreensScenesWithTheirRunTimes)
{
    Connect();
    AddRows(1, {{1, L"One"}, {2, L"Two"}});
    AddRows(2, {{3, L"Three"}});
    CSceneTable table;
    // Set after AddRows, as the row must exist to take the new run time.
    table.SetRunTime(1, L"2", L"00:01:00");
    for (int screen : {1, 2}) {
        // Chosen before the dialog opens, because the list is filled for the screen selected then.
        selector_.screen = screen;
        TickedScenePoll dlg;
        // Texts are collected while the dialog is open and compared after it has closed, when its
        // controls are gone.
        std::vector<std::vector<std::wstring>> columns;
        CString hours, minutes, seconds;
        ui_test::RunModal(dlg, [&](CDialog& d) {
            for (int column = 0; column < 4; ++column)
                columns.push_back(ListColumn(List(d, IDC_POLL_LIST), column));
            hours = ItemText(d, IDC_POLL_HOURS);
            minutes = ItemText(d, IDC_POLL_MINUTES);
            seconds = ItemText(d, IDC_POLL_SECONDS);
            Click(d, IDCANCEL);
        });
        if (screen == 1) {
            EXPECT_EQ((std::vector<std::wstring>{L"1", L"2"}), columns[0]);
            EXPECT_EQ((std::vector<std::wstring>{L"One", L"Two"}), columns[1]);
            EXPECT_EQ((std::vector<std::wstring>{L"00:00:05", L"00:01:00"}), columns[2]);
            // Before any polling, the time left equals the run time.
            EXPECT_EQ(columns[2], columns[3]);
        } else {
            EXPECT_EQ(std::vector<std::wstring>{L"3"}, columns[0]);
        }
        EXPECT_EQ((std::vector<CString>{L"0", L"0", L"5"}), (std::vector<CString>{hours, minutes, seconds}));
    }
}

TEST_F(ScenePollTest, StartingWithoutATickedSceneAsksForOne)
{
    Connect();
    AddRows(1, {{1, L"One"}});
    TickedScenePoll dlg;
    CString button;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        // OK does not close this dialog: it starts and stops the polling, and its label tells
        // which comes next.
        Click(d, IDOK);
        button = ItemText(d, IDOK);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(std::vector<CString>{Text(384)}, BoxTexts());
    EXPECT_EQ(Text(415), button);
    // The refused start must not leave the timer running.
    EXPECT_FALSE(dlg.ticking);
}

TEST_F(ScenePollTest, PollingRecallsOnTheChosenWallAndStopStartsAfresh)
{
    Connect();
    AddRows(1, {{1, L"One"}, {2, L"Two"}, {3, L"Three"}});
    AddRows(2, {{1, L"One B"}, {2, L"Two B"}});
    TickedScenePoll dlg;
    CString polling, stopped;
    std::vector<bool> enabledWhilePolling;
    std::vector<std::wstring> timeLeft;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        TickRows(d, {0, 1});
        Click(d, IDOK);
        polling = ItemText(d, IDOK);
        // Polling locks the list, the selection buttons and the edits; the revise button, last
        // here, stays enabled.
        for (int id : {IDC_POLL_LIST, IDC_POLL_SELECT_ALL, IDC_POLL_SELECT_NONE, IDC_POLL_INVERT, IDC_POLL_HOURS,
                       IDC_POLL_MINUTES, IDC_POLL_SECONDS, IDC_POLL_REVISE})
            enabledWhilePolling.push_back(d.GetDlgItem(id)->IsWindowEnabled() != FALSE);
        EXPECT_TRUE(dlg.ticking);
        for (int tick = 1; tick <= 6; ++tick) {
            // The wall is read at every tick.
            selector_.screen = tick < 6 ? 1 : 2;
            Tick(d);
        }
        timeLeft = ListColumn(List(d, IDC_POLL_LIST), 3);
        Click(d, IDOK);
        stopped = ItemText(d, IDOK);
        EXPECT_FALSE(dlg.ticking);
        EXPECT_TRUE(d.GetDlgItem(IDC_POLL_LIST)->IsWindowEnabled());
        // A new cycle with the ticks as they are now.
        selector_.screen = 1;
        // With scene 1 unticked, the new cycle recalls scene 2 at its first tick, on wall A again.
        ListView_SetCheckState(List(d, IDC_POLL_LIST), 0, FALSE);
        Click(d, IDOK);
        Tick(d);
        // Closing in the middle of a cycle must stop the ticks as well, which is checked after the
        // dialog has ended.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(Text(416), polling);
    EXPECT_EQ(Text(415), stopped);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, false, false, true}), enabledWhilePolling);
    EXPECT_EQ((std::vector<std::string>{"<CALL,1A>", "<CALL,2B>", "<CALL,2A>"}), Frames());
    // After six ticks row 0 has run down, row 1 was recalled in the last tick and has not started
    // counting, and row 2 is not polled.
    EXPECT_EQ((std::vector<std::wstring>{L"00:00:00", L"00:00:05", L"00:00:05"}), timeLeft);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(dlg.ticking);
}

TEST_F(ScenePollTest, SelectionButtonsTickUntickAndInvert)
{
    Connect();
    AddRows(1, {{1, L"One"}, {2, L"Two"}, {3, L"Three"}});
    TickedScenePoll dlg;
    std::vector<std::vector<bool>> states;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        const HWND list = List(d, IDC_POLL_LIST);
        auto checks = [&] {
            std::vector<bool> state;
            for (int i = 0; i < 3; ++i)
                state.push_back(ListView_GetCheckState(list, i) != 0);
            return state;
        };
        Click(d, IDC_POLL_SELECT_ALL);
        states.push_back(checks());
        // A mixed state lets the inversion be told apart from simply clearing the ticks.
        ListView_SetCheckState(list, 1, FALSE);
        Click(d, IDC_POLL_INVERT);
        states.push_back(checks());
        Click(d, IDC_POLL_SELECT_NONE);
        states.push_back(checks());
        Click(d, IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::vector<bool>>{{true, true, true}, {false, true, false}, {false, false, false}}), states);
}

TEST_F(ScenePollTest, ClickingARowShowsItsRunTimeInTheEdits)
{
    Connect();
    AddRows(1, {{1, L"One"}, {2, L"Two"}});
    CSceneTable table;
    table.SetRunTime(1, L"2", L"12:34:56");
    TickedScenePoll dlg;
    std::vector<CString> edits;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        // The notification carries no row index, so the selection decides whose run time is shown.
        SelectRows(List(d, IDC_POLL_LIST), {1});
        NotifyClick(d, IDC_POLL_LIST);
        for (int id : {IDC_POLL_HOURS, IDC_POLL_MINUTES, IDC_POLL_SECONDS})
            edits.push_back(ItemText(d, id));
        Click(d, IDCANCEL);
    });
    EXPECT_EQ((std::vector<CString>{L"12", L"34", L"56"}), edits);
}

// Every field is checked before any row changes; an accepted interval goes
// to the ticked rows of the listed screen.
TEST_F(ScenePollTest, ReviseChecksTheWholeIntervalFirst)
{
    struct Case {
        const char* what;
        const wchar_t* hours;
        const wchar_t* minutes;
        const wchar_t* seconds;
        UINT message;
        // 0 together with a null resetText marks an accepted interval, where no edit is put back.
        int resetControl;
        const wchar_t* resetText;
        const wchar_t* stored; // run time of the ticked row afterwards
    };
    // The minimum of five seconds applies to the total, so 0:1:0 is accepted although its seconds
    // are 0. Refused cases come first, because they expect the ticked row still at its initial run
    // time and the cases share one dialog.
    const Case cases[] = {
        {"under five seconds", L"0", L"0", L"3", 388, IDC_POLL_SECONDS, L"5", L"00:00:05"},
        {"1000 hours", L"1000", L"2", L"7", 385, IDC_POLL_HOURS, L"0", L"00:00:05"},
        {"60 minutes", L"1", L"60", L"7", 386, IDC_POLL_MINUTES, L"0", L"00:00:05"},
        {"60 seconds", L"1", L"2", L"60", 387, IDC_POLL_SECONDS, L"5", L"00:00:05"},
        {"999 hours", L"999", L"0", L"5", 389, 0, nullptr, L"999:00:05"},
        {"one minute", L"0", L"1", L"0", 389, 0, nullptr, L"00:01:00"},
    };
    Connect();
    AddRows(1, {{1, L"One"}, {2, L"Two"}});
    AddRows(2, {{1, L"One B"}});
    TickedScenePoll dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        TickRows(d, {0});
        for (const Case& c : cases) {
            // Leaves exactly the message of this case to compare.
            boxes_.clear();
            d.SetDlgItemText(IDC_POLL_HOURS, c.hours);
            d.SetDlgItemText(IDC_POLL_MINUTES, c.minutes);
            d.SetDlgItemText(IDC_POLL_SECONDS, c.seconds);
            Click(d, IDC_POLL_REVISE);
            EXPECT_EQ(std::vector<CString>{Text(c.message)}, BoxTexts()) << c.what;
            if (c.resetText) {
                EXPECT_EQ(CString(c.resetText), ItemText(d, c.resetControl)) << c.what;
            }
            // The ticked row follows the interval while the unticked one keeps its own, first in
            // the list and then in the table.
            EXPECT_EQ((std::vector<std::wstring>{c.stored, L"00:00:05"}), ListColumn(List(d, IDC_POLL_LIST), 2))
                << c.what;
            EXPECT_EQ((std::vector<std::wstring>{std::wstring(L"1|One|") + c.stored, L"2|Two|00:00:05"}), Rows(1))
                << c.what;
            // Screen 2 has a scene of the same number, which must not be taken for the listed one.
            EXPECT_EQ(std::vector<std::wstring>{L"1|One B|00:00:05"}, Rows(2)) << c.what;
        }
        Click(d, IDCANCEL);
    });
    // Revising is a matter of the table; nothing goes to the processor.
    EXPECT_TRUE(Frames().empty());
}

// With screen 2 listed, a revise stores the interval on screen 2's row
// only; screen 1's row of the same number keeps its own.
TEST_F(ScenePollTest, ReviseOnScreenTwoLeavesScreenOne)
{
    Connect();
    AddRows(1, {{1, L"One"}});
    AddRows(2, {{1, L"One B"}});
    // Set before the dialog is run, so that screen 2's row is the one listed and ticked.
    selector_.screen = 2;
    TickedScenePoll dlg;
    ui_test::RunModal(dlg, [&](CDialog& d) {
        TickRows(d, {0});
        d.SetDlgItemText(IDC_POLL_HOURS, L"0");
        d.SetDlgItemText(IDC_POLL_MINUTES, L"1");
        d.SetDlgItemText(IDC_POLL_SECONDS, L"0");
        Click(d, IDC_POLL_REVISE);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::wstring>{L"1|One|00:00:05"}, Rows(1));
    EXPECT_EQ(std::vector<std::wstring>{L"1|One B|00:01:00"}, Rows(2));
}

} // namespace
} // namespace scene_test
