/*
 * Runs the application against a simulated device over TCP and checks how each wall's table of
 * outputs and their inputs is read, changed and written back. A test shapes the simulator's
 * answers, lets COutputReMapManager query them, and then compares the manager's values, the exact
 * frames recorded and the message boxes shown. Managers are kept per wall in the global
 * OutputReMapManagers, so only the first request for a wall reads the device. The answers must
 * therefore be in place before that request, or ReadMap be called again, and the fixture empties
 * the global map around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "core/DeviceState.h"
#include "core/StaticTables.h"
#include "device/ResultWords.h"
#include "simulator.h"
#include "wall/OutputReMapManager.h"

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(80);

// An application connected to the simulator; every test starts without any
// wall's routing manager, as the program does.
class OutputReMapTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override { ForgetManagers(); }

    // The managers go first, then the application closes, and the simulator stops last, so the
    // device end is still there while the application shuts down.
    void TearDown() override
    {
        ForgetManagers();
        CloseApp();
        simulator_.Stop();
    }

    // Starts the simulator on the default profile after `edit` and connects.
    void Connect(const std::function<void(procsim::DeviceProfile&)>& edit = {})
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        // Calling an empty std::function throws, so the default argument has to be skipped.
        if (edit)
            edit(options.profile);
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
    }

    // Wall 1 supports routing and answers its map with `values`.
    void ConnectWithMap(const procsim::Answer& values)
    {
        // Capturing by reference is enough, because Connect applies the edit before it returns.
        // The values are the output count, the input count, then the input of each output from 1
        // on.
        Connect([&](procsim::DeviceProfile& p) { p.walls[0].answers["RMAP"] = values; });
    }

    // The map holds plain pointers. Clearing without deleting would leak the managers, and
    // deleting without clearing would let the next GetManager find a dead one.
    static void ForgetManagers()
    {
        for (auto& entry : OutputReMapManagers)
            delete entry.second;
        OutputReMapManagers.clear();
    }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    procsim::Simulator simulator_;
};

// Creating a manager sends the support query and the map query, and then the same pair again, four
// frames in all. A later request must return the same pointer without any traffic.
TEST_F(OutputReMapTest, FirstRequestReadsTwiceAndLaterRequestsSendNothing)
{
    Connect();
    COutputReMapManager* first = COutputReMapManager::GetManager(2);
    const std::vector<std::string> twice{"<2B,GFNS,800>", "<2B,RMAP>", "<2B,GFNS,800>", "<2B,RMAP>"};
    EXPECT_EQ(twice, Frames());

    simulator_.ClearRecord();
    EXPECT_EQ(first, COutputReMapManager::GetManager(2));
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(first->IsSupported());
}

// Fields count from zero and two of them precede the listed answer. {"800"} alone therefore makes
// three fields, 0 to 2, and the "1" in {"800", "1"} is field three. It is compared as text, so
// "01" and " 1" do not count.
TEST_F(OutputReMapTest, SupportNeedsFieldThreeExactlyOne)
{
    struct Case {
        const char* name;
        procsim::Answer answer;
        bool supported;
    };
    const Case cases[] = {
        {"one", {"800", "1"}, true},
        {"zero", {"800", "0"}, false},
        {"leading zero", {"800", "01"}, false},
        {"leading blank", {"800", " 1"}, false},
        {"three fields", {"800"}, false},
        {"more fields", {"800", "1", "7"}, true},
    };
    Connect();
    // Each case takes a new wall number, since a repeated one would return the kept manager with
    // the earlier case's verdict.
    int wall = 1;
    for (const Case& c : cases) {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) {
            procsim::Wall extra = procsim::MakeWall(wall, 1, 1, 1920, 1080, {1});
            extra.answers["GFNS,800"] = c.answer;
            p.walls = {extra};
        });
        // The frame count after the request must cover this case alone: four frames if supported,
        // fewer if not.
        simulator_.ClearRecord();
        EXPECT_EQ(c.supported, COutputReMapManager::GetManager(wall)->IsSupported()) << c.name;
        // An unsupported wall's map is never read.
        EXPECT_EQ(c.supported, Frames().size() == 4) << c.name;
        ++wall;
    }
}

TEST_F(OutputReMapTest, RefusedOrSilentSupportQueryCountsAsUnsupported)
{
    Connect();
    // The fault is armed twice because a first request asks for support twice; with only one
    // refusal the second query would get the normal answer.
    simulator_.ArmFault(procsim::Fault::NotSupported(3).OnCommand("GFNS").Times(2));
    EXPECT_FALSE(COutputReMapManager::GetManager(1)->IsSupported());
    EXPECT_EQ(0, COutputReMapManager::GetManager(1)->GetOutputCount());
    EXPECT_TRUE(BoxTexts().empty());
}

// The reply gives 4 outputs, 2 inputs and the inputs 1, 1, 2, so output 4 is not listed and reads
// as -1.
TEST_F(OutputReMapTest, ReadMapWritesTheSameTableBack)
{
    ConnectWithMap(procsim::Ints({4, 2, 1, 1, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    EXPECT_EQ(4, manager->GetOutputCount());
    EXPECT_EQ(2, manager->GetInputCount());
    EXPECT_EQ(1, manager->GetInputOfOutput(1));
    EXPECT_EQ(1, manager->GetInputOfOutput(2));
    EXPECT_EQ(2, manager->GetInputOfOutput(3));
    EXPECT_EQ(-1, manager->GetInputOfOutput(4));

    simulator_.ClearRecord();
    EXPECT_EQ(0, manager->SaveToDevice());
    // The unset output 4 goes out as 0, not as its -1 in memory.
    EXPECT_EQ(std::vector<std::string>{"<1B,WMAP,4,2,1,1,2,0>"}, Frames());
    // A successful save also shows a message box.
    EXPECT_EQ(std::vector<CString>{Text(366)}, BoxTexts());
}

TEST_F(OutputReMapTest, MapReadKeepsEntriesTheReplyDoesNotList)
{
    ConnectWithMap(procsim::Ints({3, 2, 2, 2, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    // This change exists only in the manager. The next reply lists output 1 alone, so output 3
    // must keep the 1 set here and output 2 the 2 from the first read.
    manager->SetOutputInput(3, 1);
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.walls[0].answers["RMAP"] = procsim::Ints({3, 2, 1}); });
    manager->ReadMap();
    EXPECT_EQ(1, manager->GetInputOfOutput(1));
    EXPECT_EQ(2, manager->GetInputOfOutput(2));
    EXPECT_EQ(1, manager->GetInputOfOutput(3));

    // Four fields set the counts and no entry; fewer change nothing.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.walls[0].answers["RMAP"] = procsim::Ints({5, 4}); });
    manager->ReadMap();
    EXPECT_EQ(5, manager->GetOutputCount());
    EXPECT_EQ(4, manager->GetInputCount());
    // Raising the count to 5 brings output 4 into range, but nothing has ever assigned it an
    // input.
    EXPECT_EQ(-1, manager->GetInputOfOutput(4));
    // A single value makes only three fields, so the 7 must not be taken as an output count.
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.walls[0].answers["RMAP"] = procsim::Ints({7}); });
    manager->ReadMap();
    EXPECT_EQ(5, manager->GetOutputCount());
    EXPECT_EQ(4, manager->GetInputCount());
}

// The map reply's counts bound the write's loop and the routing page's, so
// they are held to the presence tables: a damaged reply can make neither a
// write of gigabytes nor a page script of billions of calls.
TEST_F(OutputReMapTest, MapCountsAreHeldToThePresenceTables)
{
    struct Case {
        const char* name;
        std::vector<int> reply; // outputs, inputs, then the input of output 1
        int outputs, inputs;
    };
    // The two counts are limited separately to the range from 0 to kPresenceTableSize: an output
    // count one too high is cut back while its 3 inputs stay.
    const Case cases[] = {
        {"one past", {kPresenceTableSize + 1, 3, 1}, kPresenceTableSize, 3},
        {"negative", {-5, -1, 1}, 0, 0},
        {"huge", {2000000000, 2000000000, 1}, kPresenceTableSize, kPresenceTableSize},
    };
    ConnectWithMap(procsim::Ints({2, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.walls[0].answers["RMAP"] = procsim::Ints(c.reply); });
        manager->ReadMap();
        // Stops the test on a wrong count, before a command with one value per output is built
        // from it.
        ASSERT_EQ(c.outputs, manager->GetOutputCount());
        EXPECT_EQ(c.inputs, manager->GetInputCount());
        // "<1B,WMAP,outputs,inputs" and one value per output.
        const std::string write = manager->BuildWriteCommand();
        // The head holds three commas and each output adds one, so the negative case, held to 0
        // outputs, leaves exactly three.
        EXPECT_EQ(3 + c.outputs, std::count(write.begin(), write.end(), ','));
    }
}

TEST_F(OutputReMapTest, SetAllInputsChangesOnlyListedOutputs)
{
    // Only the counts are given, so all three outputs start without an input. Outputs 1 and 3 then
    // get one, and SetAllInputs must leave output 2 at -1, which is written as 0.
    ConnectWithMap(procsim::Ints({3, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    manager->SetOutputInput(1, 2);
    manager->SetOutputInput(3, 2);
    manager->SetAllInputs(1);
    EXPECT_EQ(1, manager->GetInputOfOutput(1));
    EXPECT_EQ(-1, manager->GetInputOfOutput(2));
    EXPECT_EQ(1, manager->GetInputOfOutput(3));
    EXPECT_EQ("<1B,WMAP,3,2,1,0,1>", manager->BuildWriteCommand());
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(OutputReMapTest, EmptyMapSendsNothing)
{
    // Field three is 0, so the wall is unsupported and its map is never read. The manager stays
    // without outputs, and saving ends with a message before any frame is sent.
    Connect([](procsim::DeviceProfile& p) { p.walls[0].answers["GFNS,800"] = procsim::Ints({800, 0}); });
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    simulator_.ClearRecord();
    EXPECT_EQ(CMD_ERROR, manager->SaveToDevice());
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(std::vector<CString>{Text(381)}, BoxTexts());
}

TEST_F(OutputReMapTest, RefusedSaveIsReported)
{
    // The map must not be empty, or the save would end before sending the WMAP frame that the
    // fault is to refuse.
    ConnectWithMap(procsim::Ints({2, 2, 1, 2}));
    COutputReMapManager* manager = COutputReMapManager::GetManager(1);
    simulator_.ArmFault(procsim::Fault::Error(12).OnCommand("WMAP"));
    EXPECT_EQ(CMD_REFUSED, manager->SaveToDevice());
    EXPECT_EQ(std::vector<CString>{Text(284)}, BoxTexts());

    // Without a connection that is what the operator hears.
    boxes_.clear();
    // Only the application's own state changes while the simulator keeps running, so the result
    // must come from checking this value.
    app_->m_connectKind = kConnectNone;
    EXPECT_EQ(CMD_NOT_CONNECTED, manager->SaveToDevice());
    EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts());
}

} // namespace
