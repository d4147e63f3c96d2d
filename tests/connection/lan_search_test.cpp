// The LAN device search: parsing of the broadcast and device-type replies,
// the collection of one reply from datagrams, and the address sweep with its
// ARP requests and local address replaced, probing simulators over TCP.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "framework/Encoding.h"
#include "connection/LanSearch.h"
#include "connection/LanSweep.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "simulator.h"

namespace {

// An id with no string resource gives an empty text, since the result of the load is not looked
// at; a comparison that could pass on two empty texts has to check for that itself.
CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Puts a comma before each value, so eighteen values give nineteen tokens with "<RNET" as the
// first. The closing bracket gets no comma and stays attached to the last value.
std::string NetworkReply(const std::vector<std::string>& values)
{
    std::string reply = "<RNET";
    for (const std::string& v : values)
        reply += "," + v;
    return reply + ">";
}

// Six MAC bytes in decimal (212 is D4, 61 is 3D), then four octets each of the address, the mask
// and the gateway.
const std::vector<std::string> kNetworkValues = {"212", "61", "126", "41", "11", "13",  "192", "168", "1",
                                                 "100", "255", "255", "255", "0", "192", "168", "1",   "1"};

// --- reply parsing ----------------------------------------------------------

struct NetworkCase {
    const char* name;
    std::string reply;
    const wchar_t* ip;
    const wchar_t* mask;
    const wchar_t* mac;
};

// The three columns depend on the exact token count, and a MAC token that cannot be read blanks
// the MAC alone: the address and the mask of the same reply still stand.
TEST(LanSearchReplies, NetworkRepliesGiveColumnsOnlyWithNineteenTokens)
{
    std::vector<std::string> wrongMac = kNetworkValues;
    wrongMac[2] = "7e";
    std::vector<std::string> hugeMac = kNetworkValues;
    // This is 2 to the power of 32, the first value that no longer fits.
    hugeMac[0] = "4294967296";
    // Seventeen values and the leading "<RNET" make the eighteen tokens of the case below.
    std::vector<std::string> shorter(kNetworkValues.begin(), kNetworkValues.end() - 1);
    std::vector<std::string> longer = kNetworkValues;
    longer.push_back("9");
    const NetworkCase cases[] = {
        {"nineteen tokens", NetworkReply(kNetworkValues), L"192.168.1.100", L"255.255.255.0", L"D4-3D-7E-29-0B-0D"},
        {"a MAC token that is no integer", NetworkReply(wrongMac), L"192.168.1.100", L"255.255.255.0", L""},
        {"a MAC token beyond 32 bits", NetworkReply(hugeMac), L"192.168.1.100", L"255.255.255.0", L""},
        {"eighteen tokens", NetworkReply(shorter), L"", L"", L""},
        {"twenty tokens", NetworkReply(longer), L"", L"", L""},
        {"no separators at all", "<RNET>", L"", L"", L""},
        {"nothing", "", L"", L"", L""},
    };
    for (const NetworkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> tokens = SplitReply(c.reply);
        EXPECT_EQ(CString(c.ip), ReplyIpAddress(tokens));
        EXPECT_EQ(CString(c.mask), ReplySubnetMask(tokens));
        EXPECT_EQ(CString(c.mac), ReplyMacAddress(tokens));
    }
    // The gateway is made of the last four tokens, and splitting does not strip the bracket, so it
    // comes back as part of the text.
    EXPECT_EQ(CString(L"192.168.1.1>"), ReplyGateway(SplitReply(NetworkReply(kNetworkValues))));
    // Leading, doubled and trailing commas each leave an empty token. Dropping them would shift
    // the positions from which the columns are read.
    EXPECT_EQ((std::vector<std::string>{"", "a", "", "b", ""}), SplitReply(",a,,b,"));
}

// An empty number means that the reply must be refused.
struct TypeCase {
    const char* reply;
    std::optional<unsigned> number;
};

// Signed and unsigned spellings are both taken: -1207959552 plus 4294967296 is 3087007744, which
// is 0xB8000000. The accepted values therefore reach up to 4294967295, while -2147483649 is
// already one too low. Line ends around the reply and repeated commas are tolerated, but a missing
// bracket or a second number is not.
TEST(LanSearchReplies, DeviceTypeRepliesMatchOnlyOneNumberWithinThirtyTwoBits)
{
    // -1207959552 is 0xB8000000: device type 184.
    const TypeCase cases[] = {
        {"<RDFN,-1207959552>", 0xB8000000u},
        {"<RDFN,-1207959552>\r\n", 0xB8000000u},
        {"\r\n<RDFN,2214592512>", 0x84000000u},
        {"<RDFN,,,5>", 5u},
        {"<RDFN,4294967295>", 0xFFFFFFFFu},
        {"<RDFN,5,6>", std::nullopt},
        {"<RDFN,4294967296>", std::nullopt},
        {"<RDFN,-2147483649>", std::nullopt},
        {"<RDFN,12345678901234567>", std::nullopt},
        {"<RDFN,5", std::nullopt},
        {"<RDFN,>", std::nullopt},
        {"<RDFN,0x10>", std::nullopt},
        {"RTER,3>", std::nullopt},
        {"", std::nullopt},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(c.number, ParseDeviceTypeReply(c.reply));
    }
    // The device type is the top byte of the number: 0xB8000000 shifted right by 24 is 0xB8, or
    // 184.
    EXPECT_EQ(CString(L"VX4400"), DeviceTypeNames(*ParseDeviceTypeReply("<RDFN,-1207959552>\r\n") >> 24));
    // A long run of digits is refused without a long search.
    EXPECT_EQ(std::nullopt, ParseDeviceTypeReply("<RDFN," + std::string(5000, '7') + "x>"));
}

TEST(LanSearchReplies, DeviceTypesNameTheirMachineKind)
{
    // Pairs of a device type and the string resource that holds its name. Several types can share
    // one name, as 128 and 143 do.
    const std::pair<unsigned, UINT> named[] = {{128, 128}, {143, 128}, {65, 129}, {144, 130}, {159, 130},
                                               {160, 131}, {176, 132}, {177, 132}, {192, 133}, {193, 133}};
    for (const auto& [type, id] : named) {
        SCOPED_TRACE(type);
        // Without this check a missing string would equal the empty name of an unknown type, and
        // the comparison below would pass for nothing.
        EXPECT_FALSE(Text(id).IsEmpty());
        EXPECT_EQ(Text(id), DeviceTypeNames(type));
    }
    EXPECT_EQ(CString(L"VX4400"), DeviceTypeNames(184));
    // These types, some of them right beside named ones, must give an empty name and not that of a
    // neighbour.
    for (unsigned type : {0u, 64u, 127u, 161u, 178u, 194u, 255u})
        EXPECT_EQ(CString(), DeviceTypeNames(type)) << type;
}

// --- collecting one reply ------------------------------------------------------

class UdpReplyTest : public ::testing::Test {
protected:
    // The receiver is bound with port 0, so the system picks a free one, and getsockname then
    // reads it back into target_ for Send. The 300 ms timeout is what ends a receive when no
    // further datagram comes.
    void SetUp() override
    {
        ASSERT_TRUE(InitUdpSocketLibrary());
        receiver_ = *CreateUdpSocket();
        sender_ = *CreateUdpSocket();
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = ::inet_addr(QUADRELLE_TEST_ADDRESS(101));
        ASSERT_EQ(0, ::bind(receiver_, reinterpret_cast<sockaddr*>(&local), sizeof local));
        int length = sizeof target_;
        ASSERT_EQ(0, ::getsockname(receiver_, reinterpret_cast<sockaddr*>(&target_), &length));
        ASSERT_TRUE(SetUdpReceiveTimeout(receiver_, 300));
    }

    void TearDown() override
    {
        ::closesocket(sender_);
        CloseUdpSocket(receiver_);
    }

    // Each call sends exactly one datagram. The cases depend on these boundaries, because the
    // receiver counts datagrams as well as looking for the bracket.
    void Send(const std::string& datagram)
    {
        ASSERT_EQ(static_cast<int>(datagram.size()),
                  ::sendto(sender_, datagram.data(), static_cast<int>(datagram.size()), 0,
                           reinterpret_cast<const sockaddr*>(&target_), sizeof target_));
    }

    UdpSocket receiver_ = 0;
    UdpSocket sender_ = 0;
    sockaddr_in target_{};
};

// The datagrams are all sent before the first receive; the reply is what a single receive must
// join together from them.
struct DatagramCase {
    const char* name;
    std::vector<std::string> datagrams;
    std::string reply;
};

// Datagrams are taken whole: in the first case the bracket sits in "T,1>x", so the "x" behind it
// is kept and "<later>" stays queued. Without a bracket "abcd" is returned, and "e" and "f" stay
// behind.
TEST_F(UdpReplyTest, StopsAtTheClosingBracketOrAfterFourDatagrams)
{
    const DatagramCase cases[] = {
        {"closing bracket in the second", {"<RNE", "T,1>x", "<later>"}, "<RNET,1>x"},
        {"no bracket", {"a", "b", "c", "d", "e", "f"}, "abcd"},
        {"a full buffer", {std::string(1500, 'x'), std::string(1500, 'y'), "z"},
         std::string(1500, 'x') + std::string(1500, 'y')},
        {"nothing", {}, ""},
    };
    for (const DatagramCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& d : c.datagrams)
            Send(d);
        UdpAddress from;
        EXPECT_EQ(c.reply, ReceiveUdpReply(receiver_, &from, kUdpReplyLimit));
        // With an empty reply nothing arrived, so there is no sender whose port could be checked.
        if (!c.reply.empty()) {
            EXPECT_NE(0, from.port) << "the sender's address";
        }
        // Whatever was not taken is left for the next case to drain.
        while (!ReceiveUdpReply(receiver_, nullptr, kUdpReplyLimit).empty()) {
        }
    }
}

// --- the address sweep -------------------------------------------------------------

constexpr int kListedHost = 102;
// Answers the ARP request, but its greeting has the number without the text in front of it, so it
// must not be listed.
constexpr int kOtherGreetingHost = 103;
// This host does send a greeting, "RMVR 1408"; the space inside it keeps it from matching.
constexpr int kSilentGreetingHost = 104;
// Greets without "RMVR1408" and is listed for the other known text, the maker's host name.
constexpr int kMakerHostGreetingHost = 105;

// Shared by the test and the threads that run the probes. The lock guards the set and the two
// counters; the gate and the flags are read without it, so a test must set them before it starts a
// search. The set holds distinct addresses while the request count includes repeats, which is how
// a second sweep would show.
struct SweepSeamState {
    std::mutex lock;
    std::set<std::string> asked;
    int requests = 0;
    // Requests that have had their answer.
    int answered = 0;
    HANDLE gate = nullptr;
    // Every request waits for the gate, not only the listed host's.
    bool gateAll = false;
    bool hasLocalAddress = true;
};
SweepSeamState g_seam;

// The address comes in network byte order; after the swap its last octet is the low byte, so an
// address ending in .102 gives 102.
int LastOctet(ULONG address)
{
    return static_cast<int>(::ntohl(address) & 0xFF);
}

// Stands in for the ARP request. It counts once before the wait at the gate and once after, so
// that a test can tell requests under way from those that are over. The lock is released during
// the wait; otherwise one held request would block all the others and the counters too.
bool FakeArp(ULONG destination, ULONG, unsigned char* mac)
{
    in_addr a{};
    a.s_addr = destination;
    {
        std::lock_guard<std::mutex> hold(g_seam.lock);
        // inet_ntoa returns a buffer that its next call on the same thread overwrites; the set
        // keeps a string copy.
        g_seam.asked.insert(::inet_ntoa(a));
        ++g_seam.requests;
    }
    const int host = LastOctet(destination);
    // The wait ends after ten seconds even if a failed test never opens the gate.
    if ((host == kListedHost || g_seam.gateAll) && g_seam.gate)
        ::WaitForSingleObject(g_seam.gate, 10000);
    {
        std::lock_guard<std::mutex> hold(g_seam.lock);
        ++g_seam.answered;
    }
    if (host < kListedHost || host > kMakerHostGreetingHost)
        return false;
    // The host number is the last byte, so each answering host has a MAC of its own: 102 ends in
    // 66.
    const unsigned char bytes[6] = {0xd4, 0x3d, 0x7e, 0x29, 0x0b, static_cast<unsigned char>(host)};
    std::copy(bytes, bytes + 6, mac);
    return true;
}

std::optional<std::string> FakeLocalAddress()
{
    if (!g_seam.hasLocalAddress)
        return std::nullopt;
    return std::string(QUADRELLE_TEST_ADDRESS(77));
}

class LanSweepTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    // The seams are replaced before any search can start, and the gate starts closed, so a sweep
    // stays under way until the test opens it. The owner window has to exist before the dialog
    // that is created on it.
    void SetUp() override
    {
        OpenApp(link_test::ShortTcpTimings());
        saved_ = SweepSeams();
        SweepSeams() = LanSweepSeams{&FakeArp, &FakeLocalAddress};
        g_seam.asked.clear();
        g_seam.requests = 0;
        g_seam.answered = 0;
        g_seam.gateAll = false;
        g_seam.hasLocalAddress = true;
        // A manual-reset event: once set it stays set and releases every waiting request, not just
        // one.
        g_seam.gate = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        StartSimulator(kListedHost, "RMVR1408 display processor ready\r\n");
        StartSimulator(kOtherGreetingHost, "projector 1408 ready\r\n");
        StartSimulator(kSilentGreetingHost, "RMVR 1408\r\n");
        StartSimulator(kMakerHostGreetingHost, "see www.kestrova.example\r\n");
        ASSERT_TRUE(owner_.CreateEx(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(dlg_.Create(IDD_CONNECT, &owner_));
    }

    // The gate is opened first, also for a test that failed before doing so, and messages are
    // pumped until the sweep is over. Only then are the windows destroyed, the event closed and
    // the real seams put back, since a running sweep uses them all.
    void TearDown() override
    {
        ::SetEvent(g_seam.gate);
        ui_test::PumpUntil([&] { return !dlg_.m_searching; }, 15000);
        dlg_.DestroyWindow();
        owner_.DestroyWindow();
        ::CloseHandle(g_seam.gate);
        g_seam.gate = nullptr;
        SweepSeams() = saved_;
        simulators_.clear();
        CloseApp();
    }

    // A failed assertion here leaves only this helper; SetUp goes on with the next simulator, and
    // the test is still marked as failed.
    void StartSimulator(int host, const std::string& greeting)
    {
        procsim::SimulatorOptions options;
        options.address = "127.0." QUADRELLE_TEST_NET_TEXT "." + std::to_string(host);
        options.profile.identity.greeting = greeting;
        simulators_.push_back(std::make_unique<procsim::Simulator>());
        std::string error;
        ASSERT_TRUE(simulators_.back()->Start(options, &error)) << error;
    }

    static std::string Address(int host) { return "127.0." QUADRELLE_TEST_NET_TEXT "." + std::to_string(host); }

    // This is also true before a sweep has begun, so a test must first make sure that one started
    // or look for another sign of its work.
    bool Finished() { return !dlg_.m_searching && dlg_.IsWindowEnabled(); }

    int Requests() const
    {
        std::lock_guard<std::mutex> hold(g_seam.lock);
        return g_seam.requests;
    }

    // Counts refused requests as well as those that gave a MAC.
    int Answered() const
    {
        std::lock_guard<std::mutex> hold(g_seam.lock);
        return g_seam.answered;
    }

    CString Cell(int row, int column) const { return dlg_.m_deviceList.GetItemText(row, column); }

    LanSweepSeams saved_{};
    std::vector<std::unique_ptr<procsim::Simulator>> simulators_;
    CWnd owner_;
    CTZQCONNECTCONIFG dlg_;
};

// The final dot is part of the prefix, so a host number can follow it directly.
TEST(LanSweepPrefix, IsTheFirstThreeOctets)
{
    EXPECT_EQ("10.1.2.", SweepPrefix("10.1.2.77"));
    EXPECT_EQ("192.168.100.", SweepPrefix("192.168.100.254"));
}

// The greeting is a fixed block of bytes that need not end in a zero, so the whole block has to be
// searched, and nothing past it.
TEST(LanSweepGreeting, IsKnownByEitherTextAnywhereInItsBytes)
{
    char greeting[kGreetingBufferSize] = {};
    EXPECT_FALSE(IsKnownGreeting(greeting));
    std::memcpy(greeting + kGreetingBufferSize - 8, "RMVR1408", 8);
    EXPECT_TRUE(IsKnownGreeting(greeting)) << "the last eight bytes, with no terminator";
    // Overwrites the first text, so that the second alone decides the next check.
    std::memset(greeting, 'x', sizeof greeting);
    std::memcpy(greeting + 100, kGreetingMakerHost, std::strlen(kGreetingMakerHost));
    EXPECT_TRUE(IsKnownGreeting(greeting));
    std::memset(greeting, 'x', sizeof greeting);
    // Seven of the eight characters end exactly at the end of the buffer; a match would need a
    // byte from beyond it.
    std::memcpy(greeting + kGreetingBufferSize - 7, "RMVR140", 7);
    EXPECT_FALSE(IsKnownGreeting(greeting));
}

TEST_F(LanSweepTest, ListsOnlyTheAnsweringAddressesThatGreetAsAProcessor)
{
    // A row from an earlier search, which the new one must remove.
    dlg_.m_deviceList.InsertItem(0, L"left from before");
    dlg_.OnSearch();
    ASSERT_TRUE(ui_test::PumpUntil([&] { return dlg_.m_searching; }));
    EXPECT_FALSE(dlg_.IsWindowEnabled());
    EXPECT_FALSE(owner_.IsWindowEnabled());
    ::SetEvent(g_seam.gate);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Finished(); }, 20000));
    EXPECT_TRUE(owner_.IsWindowEnabled());

    {
        std::lock_guard<std::mutex> hold(g_seam.lock);
        // The machine's own address, 77, is asked like the others, while 0 is left out.
        EXPECT_EQ(254u, g_seam.asked.size());
        EXPECT_EQ(1u, g_seam.asked.count(Address(1)));
        EXPECT_EQ(1u, g_seam.asked.count(Address(77)));
        EXPECT_EQ(1u, g_seam.asked.count(Address(254)));
        EXPECT_EQ(0u, g_seam.asked.count(Address(0)));
    }
    // Four hosts answer the ARP request, but only 102 and 105 send a known greeting.
    ASSERT_EQ(2, dlg_.m_deviceList.GetItemCount());
    std::set<std::string> listed;
    for (int row = 0; row < 2; ++row) {
        listed.insert(std::string(Encoding::ToUtf8(Cell(row, 0))));
        EXPECT_EQ(CString(L"255.255.255.0"), Cell(row, 1));
        EXPECT_EQ(CString(), Cell(row, 3));
    }
    EXPECT_EQ((std::set<std::string>{Address(kListedHost), Address(kMakerHostGreetingHost)}), listed);
    // The order of the rows is not fixed, all the more as the gate holds back host 102, so its row
    // is looked up before its MAC is compared.
    const int listedRow = Cell(0, 0) == CString(Encoding::FromUtf8(Address(kListedHost).c_str())) ? 0 : 1;
    EXPECT_EQ(CString(L"D4-3D-7E-29-0B-66"), Cell(listedRow, 2));
    EXPECT_TRUE(BoxTexts().empty());
}

// The dialog is disabled before the handler returns, and a press that still
// reaches it while the sweep runs starts no second one.
TEST_F(LanSweepTest, OneSweepAtATime)
{
    dlg_.OnSearch();
    EXPECT_TRUE(dlg_.m_searching);
    EXPECT_FALSE(dlg_.IsWindowEnabled());
    EXPECT_FALSE(owner_.IsWindowEnabled());
    dlg_.OnSearch();
    ::SetEvent(g_seam.gate);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Finished(); }, 20000));
    // A second sweep would still be on its way; give it the time to show.
    ui_test::PumpPending(500);
    std::lock_guard<std::mutex> hold(g_seam.lock);
    // A second sweep would raise this count even though it asks the same addresses again.
    EXPECT_EQ(kSweepAddresses, g_seam.requests);
    EXPECT_EQ(2, dlg_.m_deviceList.GetItemCount());
}

// The program closing during a sweep (its dialog destroyed from outside):
// the sweep, which works on the dialog, ends first, and the owner is usable
// again.
TEST_F(LanSweepTest, ADialogClosedDuringASweepEndsItFirst)
{
    dlg_.OnSearch();
    ASSERT_TRUE(dlg_.m_searching);
    ASSERT_FALSE(owner_.IsWindowEnabled());
    // Every request is out by now, and only that of the listed host is held at the gate.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Requests() == kSweepAddresses; }, 10000));
    ::SetEvent(g_seam.gate);
    dlg_.DestroyWindow();
    EXPECT_TRUE(owner_.IsWindowEnabled());
    // No messages are pumped after the destruction, so the sweep must have ended inside
    // DestroyWindow itself.
    EXPECT_FALSE(dlg_.m_searching);
    EXPECT_TRUE(BoxTexts().empty());
    // Probes may outlive the dialog. Waiting for the last one keeps it from adding to the counters
    // of the next test.
    EXPECT_TRUE(ui_test::PumpUntil([&] { return Answered() == kSweepAddresses; }, 10000));
}

// Each address probe can wait seconds for its answer: the program closing
// while they wait goes at once, and the probes end on their own.
TEST_F(LanSweepTest, ADialogClosedWhileTheAddressesAreProbedDoesNotWaitForThem)
{
    // Has to be set before the search starts, because the probes read it without the lock.
    g_seam.gateAll = true;
    dlg_.OnSearch();
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Requests() == kSweepAddresses; }, 10000));
    dlg_.DestroyWindow();
    // The gate is still closed here. Had the dialog waited for the probes, their ten-second limit
    // would have run out and they would be counted as answered.
    EXPECT_EQ(0, Answered()) << "the closing dialog waited for the probes";
    EXPECT_TRUE(owner_.IsWindowEnabled());
    EXPECT_TRUE(BoxTexts().empty());
    ::SetEvent(g_seam.gate);
    EXPECT_TRUE(ui_test::PumpUntil([&] { return Answered() == kSweepAddresses; }, 10000));
}

TEST_F(LanSweepTest, ASweepThatFindsNothingSaysSo)
{
    // The faked ARP still answers for the four hosts, but nothing listens there any more, so no
    // greeting can be read.
    simulators_.clear();
    dlg_.m_deviceList.InsertItem(0, L"left from before");
    dlg_.OnSearch();
    ::SetEvent(g_seam.gate);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return Finished(); }, 20000));
    EXPECT_EQ(0, dlg_.m_deviceList.GetItemCount());
    EXPECT_EQ(std::vector<CString>{Text(kStringNothingFound)}, BoxTexts());
}

TEST_F(LanSweepTest, WithoutALocalAddressItWarnsAndLeavesTheListEmpty)
{
    g_seam.hasLocalAddress = false;
    dlg_.m_deviceList.InsertItem(0, L"left from before");
    dlg_.OnSearch();
    // The emptied list is part of the condition because Finished alone could already be true
    // before the search has done anything.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return dlg_.m_deviceList.GetItemCount() == 0 && Finished(); }, 10000));
    EXPECT_EQ(std::vector<CString>{Text(kStringLocalIpEmpty)}, BoxTexts());
    std::lock_guard<std::mutex> hold(g_seam.lock);
    // Without a local address there is no prefix to sweep, so not a single request may go out.
    EXPECT_TRUE(g_seam.asked.empty());
}

} // namespace
