// The device link on its own, without an application object: the command
// layer exchanges through the current link, and a transport failure reaches
// the window the link's hook names.
#include "link_fixture.h"
#include "device/CommandHandleToUI.h"
#include "device/CommandManager.h"
#include "device/DeviceLink.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devicetest {
namespace {

using procsim::Fault;

// Builds a connected CDeviceLink by hand and makes it the current one, so the command layer can be
// tested without the application.
class LinkAlone : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        link_.m_commandLogPath = link_.BuildCommandLogPath();
        link_.m_ethernetPort.m_host = Encoding::FromUtf8(kSimulatorAddress);
        ASSERT_EQ(1, link_.m_ethernetPort.ConnectTcp());
        // The port was connected directly, so the link's own record of the connection kind is set
        // here.
        link_.m_connectKind = kConnectEthernet;
        previous_ = SetCurrentDeviceLink(&link_);
    }

    void TearDown() override
    {
        // The link is taken out of use before its port closes, and the earlier one is put back for
        // later tests.
        SetCurrentDeviceLink(previous_);
        link_.m_ethernetPort.Close();
        SimulatorTest::TearDown();
    }

    // Members are destroyed in reverse order, so the timings, data folder and box responder
    // declared before link_ outlive it.
    LinkTimingsScope timings_{ShortLinkTimings()};
    link_test::LocalAppDataScope appData_;
    std::vector<MessageBoxRequest> boxes_;
    // Message boxes are recorded and answered with IDNO, so none can hold up the run.
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDNO;
    }};
    CDeviceLink link_;
    CDeviceLink* previous_ = nullptr;
};

TEST_F(LinkAlone, CarriesTheCommandLayerAndLogsTheExchange)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.system["GDST"] = procsim::Ints({4, 5}); });
    EXPECT_EQ((std::vector<int>{4, 5}), CCommandHandleToUI::GetInstance().GetDeviceStatus());
    EXPECT_THAT(ReadFileBytes(link_.m_commandLogPath), ::testing::HasSubstr("] <GDST>\r\n"));

    // With no current link a command must come back as not ok.
    SetCurrentDeviceLink(nullptr);
    EXPECT_FALSE(CAbstractCommandManager::GetInstance().SendCommand({}, "GDST", "").ok);
}

// A correction window stand-in that records what the link asks of it.
class RecordingWindow : public IConnectionWindow {
public:
    void Disconnect() override { calls.push_back("Disconnect"); }
    void ShowConnectionDialog() override { calls.push_back("ShowConnectionDialog"); }
    std::vector<std::string> calls;
};

TEST_F(LinkAlone, TransportFailureReachesTheHookedWindowOnlyWhileThereIsOne)
{
    RecordingWindow window;
    IConnectionWindow* hooked = nullptr;
    // The hook captures the pointer by reference, so assigning hooked later changes the answer
    // without setting the hook again.
    link_.SetConnectionWindowHook([&hooked] { return hooked; });
    // Armed for two uses because both commands below have to time out, first without a window and
    // then with one.
    simulator_.ArmFault(Fault::Silence().Times(2));
    int values[4] = {};
    EXPECT_EQ(CMD_TIMEOUT, link_.SendTextCommand("GVER", values));
    EXPECT_TRUE(window.calls.empty());

    hooked = &window;
    EXPECT_EQ(CMD_TIMEOUT, link_.SendTextCommand("GVER", values));
    // The order matters: the link is dropped before the dialog is shown.
    EXPECT_EQ((std::vector<std::string>{"Disconnect", "ShowConnectionDialog"}), window.calls);
    EXPECT_TRUE(boxes_.empty());
}

} // namespace
} // namespace devicetest
