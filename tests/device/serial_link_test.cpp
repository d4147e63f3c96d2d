// The application's senders over the serial transport: the same exchanges as
// over TCP, through the socat pair with the simulator on its other end.
#include "link_fixture.h"

#include "device/ResultWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace devicetest {
namespace {

class SerialLink : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        const char* client = std::getenv("QUADRELLE_SERIAL_CLIENT");
        const char* device = std::getenv("QUADRELLE_SERIAL_DEVICE");
        // The skip leaves SetUp, but TearDown still runs; it copes with the timings scope that was
        // never created.
        if (!client || !device)
            GTEST_SKIP() << "no serial pair (run through CTest, which creates it)";
        procsim::DeviceProfile profile = procsim::MakeDefaultProfile();
        profile.system["GVER"] = procsim::Ints({1, 2, 3});
        Start(profile, device);
        LinkTimings timings = ShortLinkTimings();
        // The application was opened with 400 polls; replies through the serial pair get more
        // time.
        timings.serialPolls = 3000;
        serialTimings_ = std::make_unique<LinkTimingsScope>(timings);
        // Skips the three letters of a name such as "COM3" and makes the number zero-based: 3
        // becomes index 2.
        ASSERT_TRUE(app_->m_serialPort.Open(std::atoi(client + 3) - 1, CBR_115200, 8, ONESTOPBIT, NOPARITY));
        app_->m_connectKind = kConnectSerial;
    }

    void TearDown() override
    {
        // Ended before the base class closes the application, in the reverse order of SetUp.
        serialTimings_.reset();
        DeviceLinkTest::TearDown();
    }

    std::unique_ptr<LinkTimingsScope> serialTimings_;
};

TEST_F(SerialLink, AsciiExchangeIsClassifiedAndLogged)
{
    int values[4] = {};
    // The result is the number of values in the reply, and the profile set up above gives three.
    EXPECT_EQ(3, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_EQ(3, values[2]);
    EXPECT_EQ(0, app_->SendDeviceCommand("SALL", values, 0, 322, 0, 0));
    EXPECT_EQ("<2W,SALL>", LastFrame());
    // The pattern has to match the whole log, so an extra or missing line fails too. It also shows
    // the two forms of request: 255 sends no address, 322 sends the prefix 2W.
    EXPECT_THAT(LogText(), ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <GVER>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <GVER,1,2,3>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <2W,SALL>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <2W,RTOK>\r\n"));
    int text[8] = {};
    // The values are read from five characters after the text, which the
    // reply does not repeat: from its fifth character on.
    EXPECT_EQ(2, app_->SendTextCommand("RMVR,5128", text));
    // From the fifth character on, the reply <RMVR,1408> reads as "R,1408": the letter counts as 0
    // in the first slot and 1408 lands in the second, hence a result of 2.
    EXPECT_EQ(1408, text[1]);
}

TEST_F(SerialLink, BinaryExchangeIsAcknowledgedAndRefusalsReported)
{
    unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(0, app_->SendBinaryCommand(0x83, 0x00800001, data, 6, 3));
    // Six data bytes inside two nested frames of 11 bytes each make 28.
    EXPECT_EQ(28u, LastFrame().size());
    // Armed only after the first exchange, so that the refusal meets the second one.
    simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner));
    EXPECT_EQ(CMD_REFUSED, app_->SendBinaryCommand(0x83, 0, data, 6, 3));
}

TEST_F(SerialLink, ClosedPortIsNotConnected)
{
    // The connection kind stays serial, so the send itself has to notice the closed port. It
    // reports this by its result alone, without a message box.
    app_->m_serialPort.Close();
    int values[1] = {};
    EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_TRUE(boxes_.empty());
}

} // namespace
} // namespace devicetest
