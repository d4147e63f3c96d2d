// Binary frames and the binary sender against the simulator: the routed
// request byte for byte, acknowledgements, data, refusals and bad frames.
#include "link_fixture.h"

#include "device/BinaryFrame.h"
#include "device/ConnectionWindow.h"
#include "device/ResultWords.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace devicetest {
namespace {

using procsim::Fault;
using procsim::FrameLevel;

// Checks the frame code on its own and then the sender that uses it. The record tests serialise a
// frame, run XorAll over the bytes and parse them back. The sender tests pass a command to the app
// and look at the frame the simulator received, the result code and the caller's buffer. That
// buffer holds the request and takes the reply, so the failure tests check what is left in it. A
// simulator profile or fault is set before the command that depends on it.
unsigned char XorAll(const unsigned char* bytes, int count)
{
    unsigned char sum = 0;
    for (int i = 0; i < count; ++i)
        sum ^= bytes[i];
    return sum;
}

TEST(BinaryFrameRecord, SerialisedFramesXorToZero)
{
    for (uint16_t length : {0, 1, 5, 2048, 2100}) {
        BinaryFrame frame;
        frame.code = 0x90;
        frame.address = 0x12345678u;
        frame.length = length;
        for (int i = 0; i < length; ++i)
            frame.payload[i] = static_cast<unsigned char>(i * 7 + 3);
        unsigned char bytes[kMaxBinaryPayload + kBinaryFrameOverhead];
        int count = 0;
        SerializeFrame(frame, bytes, &count);
        // The frame adds 11 bytes to its payload: '<', 0xC3, the code, four of address, two of
        // length, the check byte and '>'. Length 5 gives 16 bytes.
        EXPECT_EQ(length + 11, count);
        EXPECT_EQ(0, XorAll(bytes, count)) << length;
        EXPECT_EQ('>', bytes[count - 1]);
        BinaryFrame back;
        EXPECT_TRUE(ParseFrame(&back, bytes, count)) << length;
        EXPECT_EQ(frame.address, back.address);
    }
}

TEST(BinaryFrameRecord, StatusLengthCountsOneByte)
{
    BinaryFrame frame;
    // The length field holds a marker here, not a byte count: one payload byte follows it, so the
    // frame is 11 + 1 = 12 bytes.
    frame.length = kBinaryStatusLength;
    frame.payload[0] = kBinaryStatusRefused;
    unsigned char bytes[32];
    int count = 0;
    SerializeFrame(frame, bytes, &count);
    EXPECT_EQ(12, count);
    BinaryFrame back;
    ASSERT_TRUE(ParseFrame(&back, bytes, count));
    EXPECT_TRUE(back.IsStatus(kBinaryStatusRefused));
}

struct BadFrame {
    const char* name;
    std::vector<unsigned char> bytes;
};

void PrintTo(const BadFrame& f, std::ostream* os) { *os << f.name; }

class UnparsableFrames : public ::testing::TestWithParam<BadFrame> {};

TEST_P(UnparsableFrames, AreRejectedWithoutReadingPastThem)
{
    BinaryFrame frame;
    frame.payload[0] = 0x55;
    EXPECT_FALSE(ParseFrame(&frame, GetParam().bytes.data(), static_cast<int>(GetParam().bytes.size())));
}

// Ten bytes is one short of an empty frame. Length 4 would need 15 bytes, but 13 are there. In the
// last case 0x3C ^ 0xC3 ^ 1 ^ 0x3E is 0xC0, so a check byte of 0x00 is wrong.
INSTANTIATE_TEST_SUITE_P(Frames, UnparsableFrames, ::testing::Values(
    BadFrame{"TenBytes", {'<', 0xC3, 1, 0, 0, 0, 0, 0, 0, 0}},
    BadFrame{"LengthBeyondTheBytes", {'<', 0xC3, 1, 0, 0, 0, 0, 4, 0, 1, 2, 0, '>'}},
    BadFrame{"WrongCheckByte", {'<', 0xC3, 1, 0, 0, 0, 0, 0, 0, 0x00, '>'}}),
    [](const auto& info) { return std::string(info.param.name); });

class BinarySender : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        DeviceLinkTest::SetUp();
        ConnectTcp();
    }

    // Asks the flash header of output 1 for `wanted` bytes into `data`.
    int ReadFlashHeader(unsigned char* data, uint16_t wanted, size_t capacity)
    {
        // The count goes out low byte first: 2048 would be 0x00, 0x08. It overwrites the start of
        // `data`, which must hold two bytes even when only one is wanted.
        data[0] = static_cast<unsigned char>(wanted);
        data[1] = static_cast<unsigned char>(wanted >> 8);
        return app_->SendBinaryCommand(0xE8, 0xF000, data, 2, 1, capacity);
    }
};

TEST_F(BinarySender, RoutesTheFrameToTheBoardByteForByte)
{
    unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(0, app_->SendBinaryCommand(0x83, 0x00800001, data, 6, 3));
    const std::string sent = LastFrame();
    ASSERT_EQ(28u, sent.size());
    const auto* b = reinterpret_cast<const unsigned char*>(sent.data());
    // Outer frame: board 3 is the first address byte and 0x59 ('Y') the last. Its length, 17, is
    // the whole inner frame of 6 + 11 bytes.
    EXPECT_EQ(std::vector<unsigned char>({'<', 0xC3, 0xFE, 3, 0, 0, 0x59, 17, 0}), std::vector<unsigned char>(b, b + 9));
    EXPECT_EQ(std::vector<unsigned char>({'<', 0xC3, 0x83, 1, 0, 0x80, 0, 6, 0, 1, 2, 3, 4, 5, 6}),
              std::vector<unsigned char>(b + 9, b + 24));
    EXPECT_EQ(0, XorAll(b + 9, 17));
    // The inner frame already XORs to zero, so the outer check byte at b[26] depends only on the
    // outer frame's own bytes.
    EXPECT_EQ(0, XorAll(b, 28));
    EXPECT_EQ('>', b[27]);
}

TEST_F(BinarySender, AloneBoardIsRoutedWithW)
{
    unsigned char data[1] = {0};
    app_->SendBinaryCommand(0x73, 0, data, 1, 322);
    const std::string sent = LastFrame();
    ASSERT_GE(sent.size(), 9u);
    // Board 322 becomes 2 and 321 becomes 1, the number less 320, with 'W' (0x57) as the last
    // byte. The explicit size 4 keeps the zero bytes, where a plain C string would end.
    EXPECT_EQ(std::string("\x02\x00\x00\x57", 4), sent.substr(3, 4));
    app_->SendBinaryCommand(0x73, 0, data, 1, 321);
    EXPECT_EQ(std::string("\x01\x00\x00\x57", 4), LastFrame().substr(3, 4));
}

TEST_F(BinarySender, DataRepliesComeBackIntoTheBuffer)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->flashHeader = {7, 8, 9}; });
    unsigned char data[4] = {};
    EXPECT_EQ(1, ReadFlashHeader(data, 1, sizeof(data)));
    EXPECT_EQ(7, data[0]);
    EXPECT_EQ(3, ReadFlashHeader(data, 3, sizeof(data)));
    EXPECT_EQ(std::vector<unsigned char>({7, 8, 9}), std::vector<unsigned char>(data, data + 3));
}

TEST_F(BinarySender, AFullFlashBlockFitsTheReplyBuffer)
{
    std::vector<unsigned char> points(2048);
    std::iota(points.begin(), points.end(), 0);
    simulator_.EditProfile([&](procsim::DeviceProfile& p) { p.FindOutput(1)->flashPoints = points; });
    std::vector<unsigned char> data(2048);
    // The request is as long as the block it asks for: its first two bytes, 0x0800 low byte first,
    // say 2048 and the rest stay zero.
    data[0] = 0x00;
    data[1] = 0x08;
    EXPECT_EQ(2048, app_->SendBinaryCommand(0xE8, 0, data.data(), 2048, 1, data.size()));
    EXPECT_EQ(points, data);
}

TEST_F(BinarySender, ReplyLongerThanTheBufferLeavesItUntouched)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->flashHeader.assign(48, 0x11); });
    unsigned char data[16];
    std::memset(data, 0xAB, sizeof(data));
    EXPECT_EQ(CMD_BAD_FRAME, ReadFlashHeader(data, 48, sizeof(data)));
    // ReadFlashHeader has put 48 and 0 in the first two bytes, so the untouched part starts at
    // data[2].
    EXPECT_EQ(0xAB, data[2]);
    EXPECT_EQ(0xAB, data[15]);
}

struct BinaryFault {
    const char* name;
    Fault fault;
    int result;
};

void PrintTo(const BinaryFault& f, std::ostream* os) { *os << f.name; }

// BinarySender is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BinarySenderFault : public BinarySender, public ::testing::WithParamInterface<BinaryFault> {};

TEST_P(BinarySenderFault, GivesItsResultWithTheCallersDataUntouched)
{
    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.FindOutput(1)->flashHeader = {7, 8, 9}; });
    // The fault hits one exchange only: the second read below succeeds without disarming it.
    simulator_.ArmFault(GetParam().fault);
    unsigned char data[4] = {0, 0, 0xAB, 0xCD};
    EXPECT_EQ(GetParam().result, ReadFlashHeader(data, 3, sizeof(data)));
    EXPECT_EQ(3, data[0]);
    EXPECT_EQ(0xAB, data[2]);
    EXPECT_EQ(0xCD, data[3]);
    // The link stays usable.
    EXPECT_EQ(3, ReadFlashHeader(data, 3, sizeof(data)));
}

INSTANTIATE_TEST_SUITE_P(Faults, BinarySenderFault, ::testing::Values(
    BinaryFault{"BadInnerCheckByte", Fault::BadCheck(FrameLevel::Inner), CMD_BAD_FRAME},
    BinaryFault{"BadOuterCheckByte", Fault::BadCheck(FrameLevel::Outer), CMD_BAD_FRAME},
    BinaryFault{"InnerRefusal", Fault::Refused(FrameLevel::Inner), CMD_REFUSED},
    BinaryFault{"OuterRefusal", Fault::Refused(FrameLevel::Outer), CMD_REFUSED}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordingWindow : public CWnd, public IConnectionWindow {
public:
    void Disconnect() override { ++disconnects; }
    void ShowConnectionDialog() override { ++dialogs; }
    int disconnects = 0;
    int dialogs = 0;
};

TEST_F(BinarySender, TransportFailureDisconnectsWithoutAsking)
{
    RecordingWindow window;
    app_->m_pMainWnd = &window;
    simulator_.ArmFault(Fault::Silence());
    unsigned char data[1] = {0};
    EXPECT_EQ(CMD_TIMEOUT, app_->SendBinaryCommand(0x73, 0, data, 1, 1));
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(1, window.disconnects);
    EXPECT_EQ(1, window.dialogs);
    // `window` is a local, so the app must let go of it before it is destroyed. The checks above
    // are EXPECTs, which let the test reach this line after a failure.
    app_->m_pMainWnd = nullptr;
}

TEST_F(BinarySender, BinaryExchangesAreNotLogged)
{
    unsigned char data[1] = {0};
    ASSERT_EQ(0, app_->SendBinaryCommand(0x73, 0, data, 1, 1));
    EXPECT_TRUE(LogText().empty());
}

TEST_F(BinarySender, ClosedTransportAndMissingKindSendNothing)
{
    unsigned char data[1] = {0};
    app_->m_ethernetPort.Close();
    EXPECT_EQ(CMD_NOT_CONNECTED, app_->SendBinaryCommand(0x73, 0, data, 1, 1));
    // The port is still closed here, yet the result changes: the missing kind is found before the
    // closed port.
    app_->m_connectKind = kConnectNone;
    EXPECT_EQ(CMD_NO_TRANSPORT, app_->SendBinaryCommand(0x73, 0, data, 1, 1));
    EXPECT_TRUE(simulator_.Frames().empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(BinarySender, DataTooLongForOneRoutedFrameIsNotSent)
{
    std::vector<unsigned char> data(2079);
    // With its own 11 bytes the inner frame would be 2090 long. The serialiser takes a payload of
    // 2100, so this limit belongs to the sender.
    EXPECT_EQ(CMD_BAD_FRAME, app_->SendBinaryCommand(0x90, 0, data.data(), 2079, 1));
    EXPECT_TRUE(simulator_.Frames().empty());
}

} // namespace
} // namespace devicetest
