// The application's senders over the USB HID transport, with a device that
// answers like the simulated processor behind the reports.
#include "link_fixture.h"

#include "device/ResultWords.h"
#include "fake_hid_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace devicetest {
namespace {

// Runs the application's own command senders with m_usbPort opened on a simulated processor and
// m_connectKind set to USB HID, the setting that makes them use that port. The tests compare the
// returned result with the frames the processor recorded and with the command log.
class UsbLink : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        processor_.EditProfile([](procsim::DeviceProfile& p) { p.system["GVER"] = procsim::Ints({1, 2, 3}); });
        app_->m_usbPort.Open(std::make_unique<SimulatedHidDevice>(processor_));
        app_->m_connectKind = kConnectUsbHid;
    }

    procsim::Device processor_{procsim::MakeDefaultProfile()};
};

TEST_F(UsbLink, AsciiExchangeIsClassifiedAndLoggedWithTheTransportsNote)
{
    int values[4] = {};
    // The result is the number of values in the answer, here three, and values[2] holds the last
    // of them.
    EXPECT_EQ(3, app_->SendDeviceCommand("GVER", values, 0, 255, 0, 0));
    EXPECT_EQ(3, values[2]);
    EXPECT_THAT(LogText(), ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] \xE6\x95\xB0\xE6\x8D\xAE\xE5\x8F\x91\xE5\x87\xBA\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <GVER>\r\n"
                                                   "\\[\\d+:\\d+:\\d+\\] <GVER,1,2,3>\r\n"));
}

TEST_F(UsbLink, BinaryExchangeIsAcknowledged)
{
    unsigned char data[130] = {};
    EXPECT_EQ(0, app_->SendBinaryCommand(0x90, 0, data, sizeof(data), 1));
    ASSERT_FALSE(processor_.Frames().empty());
    // The 130 data bytes travel with 22 bytes of framing, so the processor sees one frame of 152.
    EXPECT_EQ(sizeof(data) + 22, processor_.Frames().back().bytes.size());
}

TEST_F(UsbLink, TextCommandsAreRefused)
{
    int values[2] = {};
    // Refused although the port is open, and before any frame goes out.
    EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendTextCommand("RMVR,5128", values));
    EXPECT_TRUE(processor_.Frames().empty());
}

} // namespace
} // namespace devicetest
