// The warp-table manager: storing and switching on every present output, the
// first failure ending the round, and one checked table per group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "geometrypages/WarpTableManagerDlg.h"
#include "resources/geometry_ids.h"
#include "simulator.h"

namespace warp_table_manager_test {

namespace {

constexpr const char* kAddress = QUADRELLE_TEST_ADDRESS(126);

// Each test gets its own simulator, connected application and open dialog, with three outputs
// marked present. A test clicks an action radio, then a table radio, and reads the frames the
// simulator recorded and the message boxes the harness collected.
class WarpTableManager : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = kAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kAddress);
        SetPresentOutputs(3);
        ASSERT_TRUE(ui_test::ShowModeless(dialog_, IDD_WARP_TABLE_MANAGER));
        // Whatever connecting and opening the dialog sent is dropped, so tests see only the frames
        // of their own clicks.
        simulator_.ClearRecord();
    }

    void TearDown() override
    {
        // The order is the reverse of the set-up: the dialog goes while the application still
        // exists, and the application closes while the simulator still runs.
        dialog_.DestroyWindow();
        CloseApp();
        simulator_.Stop();
    }

    void SetPresentOutputs(int count)
    {
        int32_t* present = app_->m_deviceState.outputPresent;
        // The whole table is cleared first, so going from three outputs to none leaves no old
        // entry set. `count` must not exceed `kPresenceTableSize`.
        std::fill(present, present + kPresenceTableSize, 0);
        std::fill(present, present + count, 1);
    }

    // Checks the radio and sends its click, as a mouse click does.
    void Choose(int id)
    {
        // This checks one button without clearing its neighbours and without notifying the dialog.
        // Clearing the rest of the group is therefore the dialog's work, done when it handles the
        // message below.
        dialog_.CheckDlgButton(id, BST_CHECKED);
        dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(dialog_.GetDlgItem(id)->GetSafeHwnd()));
    }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    bool Checked(int id) { return dialog_.IsDlgButtonChecked(id) == BST_CHECKED; }

    procsim::Simulator simulator_;
    CWarpTableManagerDlg dialog_;
};

TEST_F(WarpTableManager, ActionsReachEveryPresentOutputInChannelOrder)
{
    struct Case {
        const char* name;
        int action;
        int table;
        int outputs;
        int refusingBoard;
        std::vector<std::string> frames;
        UINT message;
    };
    // The table's place in its group is sent from 0 and the last field is 0 for geometry and 1 for
    // multi-point: multi-point table 3 gives `2,1`. When board 2 refuses, board 3 gets no frame.
    // With no output present nothing is sent and the store still reports success.
    const Case cases[] = {
        {"store", IDC_WARP_STORE, IDC_WARP_GEOMETRY_TABLE_1 + 1, 3, 0,
         {"<1Y,SWPT,1,0>", "<2Y,SWPT,1,0>", "<3Y,SWPT,1,0>"}, IDS_STORE_SUCCESSFUL},
        {"store, none present", IDC_WARP_STORE, IDC_WARP_GEOMETRY_TABLE_1, 0, 0, {}, IDS_STORE_SUCCESSFUL},
        {"store, second refuses", IDC_WARP_STORE, IDC_WARP_MULTI_POINT_TABLE_3, 3, 2,
         {"<1Y,SWPT,2,1>", "<2Y,SWPT,2,1>"}, IDS_STORE_FAILED},
        {"switch", IDC_WARP_SWITCH, IDC_WARP_MULTI_POINT_TABLE_1, 3, 0,
         {"<1Y,CWPT,0,1>", "<2Y,CWPT,0,1>", "<3Y,CWPT,0,1>"}, IDS_SWITCH_SUCCESSFUL},
        {"switch, second refuses", IDC_WARP_SWITCH, IDC_WARP_GEOMETRY_TABLE_3, 3, 2,
         {"<1Y,CWPT,2,0>", "<2Y,CWPT,2,0>"}, IDS_SWITCH_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPresentOutputs(c.outputs);
        // A board the processor does not have answers with an error.
        simulator_.EditProfile([&c](procsim::DeviceProfile& profile) {
            // Only the simulator's board changes; the application still counts it as present and
            // so sends to it. Every case sets the value, which also brings the board back after a
            // refusal.
            profile.FindOutput(2)->presence = c.refusingBoard == 2 ? 0 : 1;
        });
        Choose(c.action);
        // The record is cleared after the action radio, so the frames and the box belong to the
        // table click alone.
        simulator_.ClearRecord();
        boxes_.clear();
        Choose(c.table);
        EXPECT_EQ(Frames(), c.frames);
        // One box for the whole round, however many outputs took part; the assertion also guards
        // the index below.
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], Text(c.message));
    }
}

// A failed store or switch is told once: the reconnect question when the link
// is lost, "Device not connected!" when none is open, the processor's refusal
// by the dialog; the group goes back to the table last taken.
TEST_F(WarpTableManager, AFailedActionIsToldOnceAndTheTableGoesBack)
{
    struct Case {
        const char* name;
        int action;
        const char* code;
        bool silent;
        bool connected;
        UINT message;
    };
    // `silent` loses the link by leaving the command unanswered, `connected` alone makes the
    // processor refuse it, and neither marks the application as unconnected. `code` is the command
    // a fault waits for.
    const Case cases[] = {
        {"switch, lost", IDC_WARP_SWITCH, "CWPT", true, true, 257},
        {"store, lost", IDC_WARP_STORE, "SWPT", true, true, 257},
        {"switch, none", IDC_WARP_SWITCH, "CWPT", false, false, 346},
        {"store, none", IDC_WARP_STORE, "SWPT", false, false, 346},
        {"switch, refused", IDC_WARP_SWITCH, "CWPT", false, true, IDS_SWITCH_FAILED},
    };
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.action);
        // This click succeeds and gives the dialog a table to go back to; its own success box is
        // cleared on the next line.
        Choose(IDC_WARP_GEOMETRY_TABLE_1);
        boxes_.clear();
        const int kind = app_->m_connectKind;
        // The silence covers every matching frame, so a repeated command would stay unanswered
        // too.
        if (c.silent)
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.code).Times(procsim::kEveryFrame));
        else if (c.connected)
            simulator_.ArmFault(procsim::Fault::Error(12).OnCommand(c.code));
        else
            app_->m_connectKind = kConnectNone;
        Choose(IDC_WARP_GEOMETRY_TABLE_3);
        // The faults and the connection kind are put back before the next case, whose first table
        // click has to succeed.
        simulator_.ClearFaults();
        app_->m_connectKind = kind;
        EXPECT_EQ(BoxTexts(), std::vector<CString>{Text(c.message)});
        EXPECT_TRUE(Checked(IDC_WARP_GEOMETRY_TABLE_1));
        // `Choose` had checked this button itself, so finding it clear shows that the dialog undid
        // the click.
        EXPECT_FALSE(Checked(IDC_WARP_GEOMETRY_TABLE_3));
    }
}

TEST_F(WarpTableManager, OneTableStaysCheckedPerGroup)
{
    // With no output present a table click succeeds without any exchange, leaving only the radio
    // buttons to look at.
    SetPresentOutputs(0);
    Choose(IDC_WARP_MULTI_POINT_TABLE_1);
    Choose(IDC_WARP_GEOMETRY_TABLE_1 + 1);
    Choose(IDC_WARP_GEOMETRY_TABLE_1);
    EXPECT_TRUE(Checked(IDC_WARP_MULTI_POINT_TABLE_1));
    EXPECT_TRUE(Checked(IDC_WARP_GEOMETRY_TABLE_1));
    EXPECT_FALSE(Checked(IDC_WARP_GEOMETRY_TABLE_1 + 1));
    EXPECT_FALSE(Checked(IDC_WARP_GEOMETRY_TABLE_3));
    // No action was clicked in this test, so this is the choice the dialog opens with.
    EXPECT_TRUE(Checked(IDC_WARP_STORE));
}

} // namespace

} // namespace warp_table_manager_test
