// The connection dialog's broadcast search against two simulated processors,
// each in a network namespace of its own behind one bridge, and a third in
// the test's own namespace whose answer is malformed. run-in-namespace
// sets the namespaces up and names the simulators in
// QUADRELLE_DISCOVERY_SIMULATORS ("address=device type,…").
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "connection/LanSearch.h"
#include "connection/LanSweep.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "framework/Encoding.h"
#include "simulator.h"

namespace {

// Simulator address -> the device type its "<RDFN>" answer carries.
std::map<std::string, unsigned> Simulators(const char* text)
{
    std::map<std::string, unsigned> simulators;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const size_t equals = item.find('=');
        if (equals != std::string::npos)
            simulators[item.substr(0, equals)] = static_cast<unsigned>(std::stoul(item.substr(equals + 1)));
    }
    return simulators;
}

class BroadcastSearchTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        const char* simulators = std::getenv("QUADRELLE_DISCOVERY_SIMULATORS");
        if (!simulators) {
            const char* reason = std::getenv("QUADRELLE_DISCOVERY_SKIP");
            GTEST_SKIP() << (reason ? reason : "not started inside its network namespaces; run it through CTest");
        }
        simulators_ = Simulators(simulators);
        StartMalformedSimulator();
        OpenApp(link_test::ShortTcpTimings());
        ASSERT_TRUE(dlg_.Create(IDD_CONNECT, nullptr));
    }

    void TearDown() override
    {
        if (dlg_.GetSafeHwnd())
            dlg_.DestroyWindow();
        if (app_)
            CloseApp();
        malformed_.Stop();
    }

    // A third processor, in the test's own namespace, whose network answer
    // has one value too few: it must add no row.
    void StartMalformedSimulator()
    {
        procsim::SimulatorOptions options;
        options.address = "0.0.0.0";
        options.profile.system["RNET"] =
            procsim::Ints({0, 17, 34, 51, 68, 86, 10, 77, 0, 1, 255, 255, 255, 0, 10, 77, 0});
        std::string error;
        ASSERT_TRUE(malformed_.Start(options, &error)) << error;
    }

    CString Cell(int row, int column) const { return dlg_.m_deviceList.GetItemText(row, column); }

    std::map<std::string, unsigned> simulators_;
    procsim::Simulator malformed_;
    CTZQCONNECTCONIFG dlg_;
};

TEST_F(BroadcastSearchTest, ListsEveryAnsweringProcessorWithItsType)
{
    ASSERT_EQ(2u, simulators_.size());
    dlg_.m_deviceList.InsertItem(0, L"left from before");
    const ULONGLONG start = ::GetTickCount64();
    dlg_.OnBroadcastSearch();
    const ULONGLONG elapsed = ::GetTickCount64() - start;

    ASSERT_EQ(2, dlg_.m_deviceList.GetItemCount());
    std::map<std::string, CString> typeByAddress;
    for (int row = 0; row < 2; ++row) {
        typeByAddress[std::string(Encoding::ToUtf8(Cell(row, 0)))] = Cell(row, 3);
        EXPECT_EQ(CString(L"255.255.255.0"), Cell(row, 1));
        EXPECT_EQ(CString(L"00-11-22-33-44-55"), Cell(row, 2));
    }
    for (const auto& [address, type] : simulators_) {
        SCOPED_TRACE(address);
        ASSERT_EQ(1u, typeByAddress.count(address));
        EXPECT_FALSE(DeviceTypeNames(type).IsEmpty());
        EXPECT_EQ(DeviceTypeNames(type), typeByAddress[address]);
    }
    // The collection ends with the first 500 ms that bring no reply; each
    // device answers its type query at once.
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_EQ(std::vector<CString>{Text(kStringSearchComplete)}, BoxTexts());
    EXPECT_EQ(1u, malformed_.Datagrams().size()) << "the broadcast reached the third processor";
}

TEST_F(BroadcastSearchTest, ASearchThatCannotBindSaysSoAndSendsNothing)
{
    const std::optional<std::string> local = GetLocalIpAddress();
    ASSERT_TRUE(local);
    const SOCKET blocker = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in taken{};
    taken.sin_family = AF_INET;
    taken.sin_port = ::htons(kSearchPort + 1);
    taken.sin_addr.s_addr = ::inet_addr(local->c_str());
    ASSERT_EQ(0, ::bind(blocker, reinterpret_cast<const sockaddr*>(&taken), sizeof taken));
    dlg_.m_deviceList.InsertItem(0, L"left from before");

    dlg_.OnBroadcastSearch();
    ::closesocket(blocker);

    EXPECT_EQ(0, dlg_.m_deviceList.GetItemCount());
    // The empty list is said to be empty, not a completed search.
    EXPECT_EQ((std::vector<CString>{Text(kStringBindFailed), Text(kStringSendFailed), Text(kStringNothingFound)}),
              BoxTexts());
    EXPECT_TRUE(malformed_.Datagrams().empty());
}

} // namespace
