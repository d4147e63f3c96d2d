// The serial transport on one end of the socat pair, the simulator on the
// other: exchanges, line settings, silence and ports that are closed or
// missing.
#include "link_fixture.h"

#include "device/LinkTimings.h"
#include "device/ResultWords.h"
#include "device/SerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace devicetest {
namespace {

using procsim::Fault;

// Zero-based index of a "COMn" name.
int PortIndexOf(const std::string& name)
{
    return std::atoi(name.c_str() + 3) - 1;
}

class SerialPortTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        const char* client = std::getenv("QUADRELLE_SERIAL_CLIENT");
        const char* device = std::getenv("QUADRELLE_SERIAL_DEVICE");
        if (!client || !device)
            GTEST_SKIP() << "no serial pair (run through CTest, which creates it)";
        clientIndex_ = PortIndexOf(client);
        Start(procsim::MakeDefaultProfile(), device);
        // Room for a busy machine: a reply is waited for up to a few seconds.
        LinkTimings timings = ShortLinkTimings();
        timings.serialPolls = 3000;
        timings_ = std::make_unique<LinkTimingsScope>(timings);
    }

    void OpenDefault() { ASSERT_TRUE(port_.Open(clientIndex_, CBR_115200, 8, ONESTOPBIT, NOPARITY)); }

    // The exchange's reply as text, or the result word when it failed.
    std::string Exchange(const std::string& request, int* result)
    {
        unsigned char reply[kBinaryReplyBufferSize] = {};
        *result = port_.ReadWrite(request.data(), static_cast<int>(request.size()), reply, sizeof(reply));
        return IsCommandFailure(*result) ? std::string() : std::string(reinterpret_cast<char*>(reply), *result);
    }

    int clientIndex_ = 0;
    std::unique_ptr<LinkTimingsScope> timings_;
    CSerialPort port_;
};

TEST(SerialPortName, IndexPlusOneWithTheTrailingBlank)
{
    EXPECT_EQ(CString(L"\\\\.\\COM1 "), CSerialPort::DeviceName(0));
    EXPECT_EQ(CString(L"\\\\.\\COM3 "), CSerialPort::DeviceName(2));
    EXPECT_EQ(CString(L"\\\\.\\COM20 "), CSerialPort::DeviceName(19));
}

struct AsciiCase {
    const char* name;
    const char* request;
    std::optional<Fault> fault;
    std::optional<Fault> secondFault;
    const char* reply;
};

void PrintTo(const AsciiCase& c, std::ostream* os) { *os << c.name; }

class SerialAscii : public SerialPortTest, public ::testing::WithParamInterface<AsciiCase> {};

TEST_P(SerialAscii, ReplyFromItsStartToItsEnd)
{
    OpenDefault();
    if (GetParam().fault)
        simulator_.ArmFault(*GetParam().fault);
    if (GetParam().secondFault)
        simulator_.ArmFault(*GetParam().secondFault);
    int result = 0;
    EXPECT_EQ(GetParam().reply, Exchange(GetParam().request, &result));
    EXPECT_EQ(static_cast<int>(std::string(GetParam().reply).size()), result);
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Serial);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(GetParam().request, frames[0].bytes);
}

INSTANTIATE_TEST_SUITE_P(Replies, SerialAscii, ::testing::Values(
    AsciiCase{"Handshake", "<RMVR,5128>", std::nullopt, std::nullopt, "<RMVR,1408>"},
    AsciiCase{"AddressedSupportQuery", "<3Y,GFNS,520>", std::nullopt, std::nullopt, "<3Y,GFNS,520,1>"},
    AsciiCase{"Refusal", "<GVER>", Fault::Error(12), std::nullopt, "<RTER,12>"},
    AsciiCase{"StrayBytesDropped", "<RCOD>", Fault::Stray("zz>"), std::nullopt, "<RCOD,12,34,56,78>"},
    AsciiCase{"SplitOverPolls", "<RCOD>", Fault::Split(4, 30), Fault::Stray("#"), "<RCOD,12,34,56,78>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPortTest, BinaryReadBackCompletesByItsLengthField)
{
    OpenDefault();
    const std::string request = RoutingRequest(1, 0x18, 7, std::string(768, '\0'));
    int result = 0;
    const std::string reply = Exchange(request, &result);
    const std::optional<std::string> inner = InnerOf(reply);
    ASSERT_TRUE(inner);
    EXPECT_EQ(768u + 11, inner->size());
    EXPECT_EQ(768 + 22, result);
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Serial);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(request, frames[0].bytes);
}

TEST_F(SerialPortTest, BinaryAcknowledgementAndRefusal)
{
    OpenDefault();
    int result = 0;
    const std::optional<std::string> ack = InnerOf(Exchange(RoutingRequest(2, 0x90, 0, std::string(64, 'x')), &result));
    ASSERT_TRUE(ack);
    EXPECT_EQ(std::string("\x04", 1), ack->substr(9, 1));

    // Status length 0x8001: one payload byte, so the frame is whole at 12 bytes.
    simulator_.ArmFault(Fault::Refused(procsim::FrameLevel::Outer));
    const std::string refusal = Exchange(RoutingRequest(2, 0x90, 0, std::string(64, 'x')), &result);
    ASSERT_EQ(12, result);
    EXPECT_EQ(static_cast<char>(0xF4), refusal[9]);
}

TEST_F(SerialPortTest, SilentProcessorTimesOut)
{
    OpenDefault();
    simulator_.ArmFault(Fault::Silence());
    int result = 0;
    {
        LinkTimings timings = DeviceLinkTimings();
        timings.serialPolls = 200;
        LinkTimingsScope fewPolls(timings);
        Exchange("<GVER>", &result);
    }
    EXPECT_EQ(CMD_TIMEOUT, result);
    // On a busy machine the request may still be in the line when the poll
    // gives up; the next exchange purges the port, so it must have arrived
    // (and met the silence) first.
    ASSERT_TRUE(simulator_.WaitForFrames(1, std::chrono::seconds(5)));
    // The port stays usable for the next exchange.
    EXPECT_EQ("<RMVR,1408>", Exchange("<RMVR,5128>", &result)) << std::hex << result;
}

TEST_F(SerialPortTest, ClosedPortSendsNothing)
{
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);

    OpenDefault();
    port_.Close();
    EXPECT_EQ(0, port_.m_isOpen);
    port_.Close();
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);
    EXPECT_FALSE(port_.Write("<GVER>", 6));
    unsigned char buffer[8];
    EXPECT_EQ(0, port_.Read(buffer, sizeof(buffer)));
    EXPECT_TRUE(simulator_.Frames(procsim::Transport::Serial).empty());
}

TEST_F(SerialPortTest, MissingPortFailsToOpen)
{
    // No COM200 exists under the test prefix.
    EXPECT_FALSE(port_.Open(199, CBR_115200, 8, ONESTOPBIT, NOPARITY));
    EXPECT_EQ(0, port_.m_isOpen);
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);
}

TEST_F(SerialPortTest, RefusedLineSettingsLeaveThePortClosed)
{
    // Five to eight data bits are the only sizes a port takes.
    EXPECT_FALSE(port_.Open(clientIndex_, CBR_115200, 3, ONESTOPBIT, NOPARITY));
    EXPECT_EQ(0, port_.m_isOpen);
    EXPECT_EQ(INVALID_HANDLE_VALUE, port_.GetPortHandle());
    EXPECT_FALSE(port_.Open(clientIndex_, 0, 8, ONESTOPBIT, NOPARITY));
    // The port was let go: it opens again (access to it is exclusive).
    OpenDefault();
}

TEST_F(SerialPortTest, OpenAnOpenPortAgain)
{
    OpenDefault();
    OpenDefault();
    int result = 0;
    EXPECT_EQ("<RMVR,1408>", Exchange("<RMVR,5128>", &result));
}

// The far end is open but never reads: a request larger than the line's
// buffers is held back, as a line that hardware flow control holds. The
// write gives up within its bound (the bytes' time at the line's rate and a
// second) instead of holding the device lock for ever.
TEST(SerialHeldLine, AWriteTheLineHoldsBackFailsWithinItsBound)
{
    const char* client = std::getenv("QUADRELLE_SERIAL_CLIENT");
    const char* device = std::getenv("QUADRELLE_SERIAL_DEVICE");
    if (!client || !device)
        GTEST_SKIP() << "no serial pair (run through CTest, which creates it)";
    // A fast line keeps the bound short.
    constexpr int kBaudRate = 3000000;
    CSerialPort farEnd;
    ASSERT_TRUE(farEnd.Open(PortIndexOf(device), kBaudRate, 8, ONESTOPBIT, NOPARITY));
    CSerialPort port;
    ASSERT_TRUE(port.Open(PortIndexOf(client), kBaudRate, 8, ONESTOPBIT, NOPARITY));

    // Bytes the far end would take for no request; more than the pair of
    // pseudo-terminals and the program between them hold.
    const std::string filler(1 << 20, 'x');
    std::atomic<bool> done{false};
    BOOL written = TRUE;
    std::thread writer([&] {
        written = port.Write(filler.data(), static_cast<int>(filler.size()));
        done = true;
    });
    // Without a bound the line holds the write for ever; the test then lets
    // it go rather than hang.
    const auto start = std::chrono::steady_clock::now();
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
        ::Sleep(10);
    const bool endedByItself = done;
    if (!endedByItself)
        ::CancelIoEx(port.GetPortHandle(), nullptr);
    writer.join();
    EXPECT_TRUE(endedByItself);
    EXPECT_FALSE(written);

    // What the line still holds is taken, so that the next test's processor
    // finds a quiet line.
    port.Close();
    unsigned char drained[4096];
    for (auto quiet = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - quiet < std::chrono::milliseconds(500);) {
        if (farEnd.Read(drained, sizeof(drained)) > 0)
            quiet = std::chrono::steady_clock::now();
        else
            ::Sleep(10);
    }
}

// An operation the driver keeps after its cancel (its event never set) ends
// the wait within the cancel's bound instead of holding the caller, and the
// device lock with it, for ever.
TEST(SerialHeldLine, ACancelledOperationTheDriverKeepsIsWaitedForWithinABound)
{
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    OVERLAPPED kept{};
    kept.hEvent = event;
    kept.Internal = STATUS_PENDING;
    std::atomic<bool> done{false};
    int moved = 0;
    std::thread waiter([&] {
        moved = FinishOverlapped(INVALID_HANDLE_VALUE, kept, 0, 100);
        done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        ::Sleep(10);
    const bool endedByItself = done;
    // Without a bound the wait lasts until the operation ends; the test then
    // ends it rather than hang.
    kept.Internal = 0;
    ::SetEvent(event);
    waiter.join();
    ::CloseHandle(event);
    EXPECT_TRUE(endedByItself);
    EXPECT_EQ(-1, moved);
}

struct LineCase {
    int baudRate;
    int stopBits;
    DWORD writeMultiplier;
};

class SerialLineSettings : public SerialPortTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SerialLineSettings, AppliedToThePortAndKeptForReopen)
{
    const LineCase& line = GetParam();
    ASSERT_TRUE(port_.Open(clientIndex_, line.baudRate, 8, line.stopBits, NOPARITY));
    port_.Close();
    ASSERT_TRUE(port_.Reopen());

    DCB state{};
    state.DCBlength = sizeof(state);
    ASSERT_TRUE(::GetCommState(port_.GetPortHandle(), &state));
    EXPECT_EQ(static_cast<DWORD>(line.baudRate), state.BaudRate);
    EXPECT_EQ(line.stopBits, state.StopBits);
    EXPECT_TRUE(state.fBinary);
    EXPECT_FALSE(state.fOutX);
    EXPECT_FALSE(state.fInX);
    EXPECT_EQ(sizeof(DCB), port_.m_lineSettings.DCBlength);
    EXPECT_EQ(8, port_.m_lineSettings.ByteSize);
    EXPECT_TRUE(port_.m_lineSettings.fParity);
    EXPECT_EQ(100, port_.m_lineSettings.XonLim);
    EXPECT_EQ(100, port_.m_lineSettings.XoffLim);

    COMMTIMEOUTS timeouts{};
    ASSERT_TRUE(::GetCommTimeouts(port_.GetPortHandle(), &timeouts));
    EXPECT_EQ(MAXDWORD, timeouts.ReadIntervalTimeout);
    EXPECT_EQ(0u, timeouts.ReadTotalTimeoutMultiplier);
    EXPECT_EQ(1000u, timeouts.ReadTotalTimeoutConstant);
    EXPECT_EQ(line.writeMultiplier, timeouts.WriteTotalTimeoutMultiplier);
    EXPECT_EQ(0u, timeouts.WriteTotalTimeoutConstant);
}

INSTANTIATE_TEST_SUITE_P(Rates, SerialLineSettings, ::testing::Values(
    LineCase{CBR_115200, ONESTOPBIT, 0},
    LineCase{CBR_19200, ONESTOPBIT, 1},
    LineCase{CBR_9600, TWOSTOPBITS, 2}),
    [](const auto& info) { return "Baud" + std::to_string(info.param.baudRate); });

} // namespace
} // namespace devicetest
