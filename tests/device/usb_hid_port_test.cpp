// The USB HID transport on report devices of the test's own: requests cut
// into reports, replies put together from reports, the read limit, the two
// command-log notes, and the system's HID enumeration finding no processor.
#include "link_fixture.h"
#include "fake_hid_device.h"

#include "device/HidEnumeration.h"
#include "device/LinkTimings.h"
#include "device/ResultWords.h"
#include "device/USBHIDPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace devicetest {
namespace {

// Exercises CUSBHIDPort through ReadWrite, first over a scripted report device and then over a
// simulated processor. The fixture keeps a HidScript that it shares with the scripted device:
// tests queue input reports or faults in it before an exchange, and read the written reports and
// the read count from it afterwards. Exchange turns the result word into either a reply string or
// a failure code. The application object is there for its command log, which the transport writes
// its notes to.
constexpr unsigned kReadLimit = 1000;

// A routing frame with a one-byte status payload (length field 0x8001).
std::string StatusFrame(unsigned char status)
{
    // The explicit length of 9 is needed because the frame holds zero bytes; as a plain C string
    // it would end after four.
    std::string frame("<\xC3\xFE\x01\x00\x00\x59\x01\x80", 9);
    frame.push_back(static_cast<char>(status));
    // The check byte also covers the closing '>', which is not in the frame yet and is therefore
    // folded in by hand. The finished frame has 9 + 1 + 1 + 1 = 12 bytes.
    frame.push_back(static_cast<char>(XorOf(frame) ^ '>'));
    frame.push_back('>');
    return frame;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class UsbHidPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LinkTimings timings = ShortLinkTimings();
        // The read limit test makes about a thousand reads that find nothing, so the pause between
        // polls is set to zero.
        timings.hidPollSleepMs = 0;
        timings_ = std::make_unique<LinkTimingsScope>(timings);
        // The scope has to stand before the application builds its log path; TearDown undoes these
        // steps in reverse, after closing the port.
        appData_ = std::make_unique<link_test::LocalAppDataScope>();
        app_ = std::make_unique<CQUADRELLEApp>();
        app_->m_commandLogPath = app_->BuildCommandLogPath();
    }

    void TearDown() override
    {
        port_.Close();
        app_.reset();
        appData_.reset();
        timings_.reset();
    }

    // The port owns the device, but the script is shared, so a test can still look at it once the
    // port has closed and dropped the device.
    void OpenScripted() { port_.Open(std::make_unique<ScriptedHidDevice>(script_)); }

    // The exchange's reply, or empty with the result word in *result.
    std::string Exchange(const std::string& request, int* result, unsigned maxReads = kReadLimit)
    {
        unsigned char reply[kBinaryReplyBufferSize] = {};
        *result = port_.ReadWrite(request.data(), static_cast<int>(request.size()), reply, maxReads, sizeof(reply));
        // A result that is no failure word is the reply's byte count. Building the string from
        // that count keeps zero bytes inside binary replies.
        return IsCommandFailure(*result) ? std::string() : std::string(reinterpret_cast<char*>(reply), *result);
    }

    std::string LogText() const { return ReadFileBytes(app_->m_commandLogPath); }

    std::unique_ptr<LinkTimingsScope> timings_;
    std::unique_ptr<link_test::LocalAppDataScope> appData_;
    std::unique_ptr<CQUADRELLEApp> app_;
    std::shared_ptr<HidScript> script_ = std::make_shared<HidScript>();
    CUSBHIDPort port_;
};

struct SplitCase {
    const char* name;
    // Counts the whole request with both brackets; the report count is this divided by 64, rounded
    // up.
    int length;
    int reports;
};

// GoogleTest finds PrintTo by argument type and shows the case name instead of a dump of the
// struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class HidRequestSplit : public UsbHidPortTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(HidRequestSplit, ReportsOfSixtyFourBytesZeroPadded)
{
    OpenScripted();
    std::string request = "<";
    // Adds length - 2 changing digits between the brackets, so a lost, repeated or swapped report
    // would show up in the comparison.
    for (int i = 1; i < GetParam().length - 1; ++i)
        request.push_back(static_cast<char>('0' + i % 10));
    request.push_back('>');
    script_->QueueReply("<RTOK>");
    int result = 0;
    EXPECT_EQ("<RTOK>", Exchange(request, &result));

    ASSERT_EQ(static_cast<std::size_t>(GetParam().reports), script_->written.size());
    for (const std::string& report : script_->written) {
        // A report is one id byte followed by 64 data bytes, 65 in all.
        ASSERT_EQ(static_cast<std::size_t>(kHidReportSize), report.size());
        EXPECT_EQ('\0', report[0]) << "report id";
    }
    const std::string data = script_->WrittenData();
    EXPECT_EQ(request, data.substr(0, request.size()));
    // What follows the request must be zeros: a 65-byte request fills two reports, 128 data bytes,
    // and leaves 63 of padding. For exactly 64 bytes this compares two empty strings.
    EXPECT_EQ(std::string(data.size() - request.size(), '\0'), data.substr(request.size()));
}

// The last case is a 2048-byte block with 22 bytes of framing: 32 full reports take 2048 bytes and
// the 33rd carries the remaining 22.
INSTANTIATE_TEST_SUITE_P(Lengths, HidRequestSplit, ::testing::Values(
    SplitCase{"ShortAsciiInOneReport", 10, 1},
    SplitCase{"ExactlyOneReport", 64, 1},
    SplitCase{"OneByteOver", 65, 2},
    SplitCase{"ThirdReportCarriesTwoBytes", 130, 3},
    SplitCase{"RoutedBlock", 2070, 33}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbHidPortTest, ThirdReportOfA130ByteRequestHoldsTwoBytesAndPadding)
{
    OpenScripted();
    const std::string request = "<" + std::string(128, 'v') + ">";
    script_->QueueReply("<RTOK>");
    int result = 0;
    Exchange(request, &result);
    ASSERT_EQ(3u, script_->written.size());
    // Bytes 128 and 129 of the request are the last 'v' and the '>'. The id byte goes before them
    // and 62 zeros after, which makes 65.
    EXPECT_EQ(std::string("\0v>", 3) + std::string(62, '\0'), script_->written[2]);
}

struct ReplyCase {
    const char* name;
    // The form of the request decides how the end of the reply is found, so binary replies are
    // paired with binary requests here.
    std::string request;
    std::vector<std::optional<std::string>> reports;  // data bytes of each input report
    std::string reply;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class HidReplyAssembly : public UsbHidPortTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(HidReplyAssembly, WholeReplyFromItsReports)
{
    OpenScripted();
    for (const std::optional<std::string>& data : GetParam().reports) {
        // An empty optional stands for a read that brings no report; it must not end the exchange.
        if (data)
            script_->QueueReply(*data);
        else
            script_->input.push_back(std::nullopt);
    }
    int result = 0;
    EXPECT_EQ(GetParam().reply, Exchange(GetParam().request, &result));
    EXPECT_EQ(static_cast<int>(GetParam().reply.size()), result);
}

// 6 + 70 + 1 = 77 characters, so the closing '>' arrives in the second report.
const std::string kLongAscii = "<GVER," + std::string(70, '7') + ">";
// Outer length 0x8B: a low length byte above 0x7F.
const std::string kBinary139 = RoutingRequest(1, 0x18, 0, std::string(0x80, 'p'));

// In the garbage case a '>' comes before the '<' and must not count as the end. The length byte
// 0x8B would turn negative if it were read as a signed char. A request of neither form gives no
// rule for finding an end, so the first report is returned whole, its 62 padding zeros included.
INSTANTIATE_TEST_SUITE_P(Framing, HidReplyAssembly, ::testing::Values(
    ReplyCase{"AsciiInOneReport", "<GVER>", {"<GVER,1,2,3>"}, "<GVER,1,2,3>"},
    ReplyCase{"AsciiOverTwoReports", "<GVER>", {kLongAscii.substr(0, 64), kLongAscii.substr(64)}, kLongAscii},
    ReplyCase{"BytesBeforeTheStartDropped", "<GVER>", {"x>y<RTOK>"}, "<RTOK>"},
    ReplyCase{"EmptyReadsBeforeTheReply", "<GVER>", {std::nullopt, std::nullopt, "<RTOK>"}, "<RTOK>"},
    ReplyCase{"BinaryWithHighLengthByte", RoutingRequest(1, 0x18, 7, "q"),
              {kBinary139.substr(0, 64), kBinary139.substr(64, 64), kBinary139.substr(128)}, kBinary139},
    ReplyCase{"BinaryAfterAGarbageByte", RoutingRequest(1, 0x18, 7, "q"), {"\x7f" + StatusFrame(0xF4)},
              StatusFrame(0xF4)},
    ReplyCase{"BinaryStatusCompleteAtTwelveBytes", RoutingRequest(1, 0x18, 7, "q"), {StatusFrame(0xF4)},
              StatusFrame(0xF4)},
    ReplyCase{"RequestOfNoKnownFormTakesTheFirstReport", "AB", {"xy"}, "xy" + std::string(62, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbHidPortTest, GivesUpAfterTheReadLimit)
{
    OpenScripted();
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_TIMEOUT, result);
    // One read more than the limit takes place: 1001 for a limit of 1000.
    EXPECT_EQ(static_cast<int>(kReadLimit) + 1, script_->reads);
    // Each read waits a bounded time for its report.
    EXPECT_EQ(DeviceLinkTimings().hidReportWaitMs, script_->lastWaitMs);
    EXPECT_EQ(1, Occurrences(LogText(), "] 数据发出"));
    // Running out of reads leaves the second note out; that note belongs to a read that fails.
    EXPECT_EQ(0, Occurrences(LogText(), "超时跳出"));
}

TEST_F(UsbHidPortTest, ReplyWithoutItsEndStopsAtTheBuffer)
{
    OpenScripted();
    script_->QueueReply("<" + std::string(200, '9'));
    unsigned char reply[200];
    // The port is told of 100 bytes while the array has 200. The marked upper half reveals a write
    // past the stated size when the 201-byte reply keeps coming without an end.
    std::memset(reply, 0xEE, sizeof(reply));
    EXPECT_EQ(CMD_BAD_FRAME, port_.ReadWrite("<GVER>", 6, reply, kReadLimit, 100));
    EXPECT_EQ(std::string(100, '\xEE'), std::string(reinterpret_cast<char*>(reply) + 100, 100));
}

TEST_F(UsbHidPortTest, FailedReadEndsAtOnceWithItsNote)
{
    OpenScripted();
    // A failing read differs from an empty one: it ends the exchange at the first read, far below
    // the limit, yet gives the same result word as the limit does.
    script_->readFails = true;
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_TIMEOUT, result);
    EXPECT_EQ(1, script_->reads);
    const std::string log = LogText();
    EXPECT_EQ(1, Occurrences(log, "] 数据发出"));
    EXPECT_EQ(1, Occurrences(log, "] 超时跳出"));
    EXPECT_LT(log.find("数据发出"), log.find("超时跳出"));
}

TEST_F(UsbHidPortTest, FailedWriteIsNotConnected)
{
    OpenScripted();
    // The index counts from zero, so the first of three reports goes out and the second fails. The
    // third is not tried, nothing is read, and the log stays empty although one report was sent.
    script_->failWriteAt = 1;
    int result = 0;
    Exchange("<" + std::string(128, 'v') + ">", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);
    EXPECT_EQ(1u, script_->written.size());
    EXPECT_EQ(0, script_->reads);
    EXPECT_EQ("", LogText());
}

TEST_F(UsbHidPortTest, ClosedPortTouchesNothing)
{
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);

    OpenScripted();
    port_.Close();
    EXPECT_TRUE(script_->closed);
    EXPECT_EQ(0, port_.m_isOpen);
    // Closing twice must leave the port closed and usable for the refusals checked below.
    port_.Close();
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);
    EXPECT_FALSE(port_.WriteReport("<GVER>", 6));
    unsigned char data[kHidReportDataSize];
    EXPECT_EQ(0, port_.ReadReport(data));
    EXPECT_TRUE(script_->written.empty());
    EXPECT_EQ("", LogText());
}

// Holds only on a machine that has no such processor plugged in, since the search goes through the
// system's real devices.
TEST_F(UsbHidPortTest, EnumerationWithoutTheProcessorIsACleanFailure)
{
    OpenScripted();
    // Opening searches afresh and lets go of the device open until then.
    EXPECT_FALSE(port_.OpenDevice());
    EXPECT_TRUE(script_->closed);
    EXPECT_EQ(0, port_.m_isOpen);
    int result = 0;
    Exchange("<GVER>", &result);
    EXPECT_EQ(CMD_NOT_CONNECTED, result);

    CString path;
    EXPECT_FALSE(FindHidDevice(kProcessorHidVendor, kProcessorHidProduct, kProcessorHidVersion, &path));
    EXPECT_TRUE(path.IsEmpty());
}

class UsbHidOnSimulator : public UsbHidPortTest {
protected:
    void SetUp() override
    {
        UsbHidPortTest::SetUp();
        port_.Open(std::make_unique<SimulatedHidDevice>(device_));
    }

    // This member is destroyed before the base class's port_, so it matters that TearDown has
    // closed the port by then.
    procsim::Device device_{procsim::MakeDefaultProfile()};
};

TEST_F(UsbHidOnSimulator, AsciiExchange)
{
    int result = 0;
    EXPECT_EQ("<RMVR,1408>", Exchange("<RMVR,5128>", &result));
    EXPECT_EQ("<3Y,GFNS,520,1>", Exchange("<3Y,GFNS,520>", &result));
    const std::vector<procsim::RecordedFrame> frames = device_.Frames();
    // Two frames for two requests: the zeros that pad the reports do not reach the processor as
    // frames of their own.
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ("<RMVR,5128>", frames[0].bytes);
}

TEST_F(UsbHidOnSimulator, BinaryReadBackOverManyReports)
{
    // A payload of zeros looks just like report padding, so the end of this request can be told
    // only from its length field.
    const std::string request = RoutingRequest(1, 0x18, 7, std::string(768, '\0'));
    int result = 0;
    const std::string reply = Exchange(request, &result);
    const std::optional<std::string> inner = InnerOf(reply);
    ASSERT_TRUE(inner);
    EXPECT_EQ(768u + 11, inner->size());
    ASSERT_EQ(1u, device_.Frames().size());
    EXPECT_EQ(request, device_.Frames()[0].bytes);
}

TEST_F(UsbHidOnSimulator, FullBlockIsAcknowledged)
{
    int result = 0;
    const std::optional<std::string> ack = InnerOf(Exchange(RoutingRequest(2, 0x90, 0, std::string(2048, 'w')), &result));
    ASSERT_TRUE(ack);
    // Byte 9 follows the nine header bytes, the same place where StatusFrame puts its status.
    EXPECT_EQ(std::string("\x04", 1), ack->substr(9, 1));
}

// The rest of a reply that overflowed the buffer, or that the read limit cut
// short, and the reply behind it are still queued when the next request
// goes: they never answer it.
TEST_F(UsbHidOnSimulator, AfterAFloodTheNextRequestGetsItsOwnReply)
{
    struct FloodCase {
        const char* name;
        unsigned maxReads;
        int result;
    };
    for (const FloodCase& flood : {FloodCase{"Overflow", kReadLimit, CMD_BAD_FRAME},
                                   FloodCase{"ReadLimit", 2, CMD_TIMEOUT}}) {
        SCOPED_TRACE(flood.name);
        // The flood is 65537 bytes, or 1025 reports. With the limit of 1000 the buffer overflows
        // before the reads run out; with a limit of 2 the reads run out first.
        device_.ArmFault(procsim::Fault::Stray("<" + std::string(64 * 1024, 'x')).OnCommand("RCOD"));
        int result = 0;
        Exchange("<RCOD>", &result, flood.maxReads);
        EXPECT_EQ(flood.result, result);
        EXPECT_EQ("<RMVR,1408>", Exchange("<RMVR,5128>", &result));
        // The fault has been used up by the first RCOD, so this one shows the true answer and that
        // the link is back in step.
        EXPECT_EQ("<RCOD,12,34,56,78>", Exchange("<RCOD>", &result));
    }
}

} // namespace
} // namespace devicetest
