// The simulator on a COM port of the socat pair, a plain Win32 client on the
// other port (115200 8N1, overlapped I/O).
#include "simulator_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace devicetest {
namespace {

// Runs request and reply exchanges over a pair of serial ports, with the simulator on one and
// SerialClient on the other. SetUp starts the simulator before it opens the client port, and it
// skips the test when either environment variable is unset. The tests compare the exact bytes read
// back, then what the simulator recorded for the serial transport.
class SimulatorSerial : public SimulatorTest {
protected:
    void SetUp() override
    {
        const char* client = std::getenv("QUADRELLE_SERIAL_CLIENT");
        const char* device = std::getenv("QUADRELLE_SERIAL_DEVICE");
        if (!client || !device)
            GTEST_SKIP() << "no serial pair (run through CTest, which creates it)";
        clientPort_ = client;
        Start(procsim::MakeDefaultProfile(), device);
        // A fatal failure here keeps the test body from running, so no test writes to a port that
        // did not open.
        ASSERT_TRUE(serial_.Open(clientPort_)) << "cannot open " << clientPort_;
    }

    std::string clientPort_;
    SerialClient serial_;
};

TEST_F(SimulatorSerial, AnswersOverTheSerialPair)
{
    ASSERT_TRUE(serial_.Write("<RMVR,5128>"));
    EXPECT_EQ("<RMVR,1408>", serial_.ReadUntil(AsciiReplyComplete));
    ASSERT_TRUE(serial_.Write("<3Y,GFNS,520>"));
    EXPECT_EQ("<3Y,GFNS,520,1>", serial_.ReadUntil(AsciiReplyComplete));
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Serial);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("<RMVR,5128>", frames[0].bytes);
}

TEST_F(SimulatorSerial, SplitReplyWithStrayBytesIsReassembled)
{
    simulator_.ArmFault(procsim::Fault::Stray("zz"));
    simulator_.ArmFault(procsim::Fault::Split(4, 30));
    ASSERT_TRUE(serial_.Write("<RCOD>"));
    // The stray bytes stay in the text, since ReadUntil returns what came before the frame as
    // well.
    EXPECT_EQ("zz<RCOD,12,34,56,78>", serial_.ReadUntil(AsciiReplyComplete));
}

TEST_F(SimulatorSerial, BinaryFrameOverTheSerialPair)
{
    // The payload is all NUL bytes, so its length must travel with the string and not end at a
    // terminator.
    const std::string request = RoutingRequest(1, 0x18, 7, std::string(768, '\0'));
    ASSERT_TRUE(serial_.Write(request));
    const std::string reply = serial_.ReadUntil(BinaryReplyComplete);
    const std::optional<std::string> inner = InnerOf(reply);
    ASSERT_TRUE(inner);
    EXPECT_EQ(768u + 11, inner->size());
    const std::vector<procsim::RecordedFrame> frames = simulator_.Frames(procsim::Transport::Serial);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(request, frames[0].bytes);
}

} // namespace
} // namespace devicetest
