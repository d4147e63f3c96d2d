/*
 * Drives the connection dialog against a simulated processor on a loopback address and checks what
 * it shows, what it sends and what it leaves in the settings file. A test typically writes the
 * settings, creates the dialog, which reads them as it is set up, and then calls a handler or
 * sends a message in place of the operator. Results are read back from four places: the dialog's
 * controls, the application's link state, the frames the simulator recorded and the settings text
 * on disk. The settings file is shared state, so it has to be written before the dialog is
 * created. The last test stands apart and checks the address rule without a dialog.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "TempFolder.h"
#include "UiTestSupport.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "connection/WindowMessages.h"
#include "core/SettingsText.h"
#include "framework/Encoding.h"
#include "settings_file_scope.h"
#include "simulator.h"

namespace {

using connection_test::ReadSettingsText;
using connection_test::SettingsPath;
using connection_test::WriteSettingsText;

// The simulator listens at this address when a test starts it; tests of a failing connect use the
// silent one below.
const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(90);
// Nothing listens here.
const char* const kSilentAddress = QUADRELLE_TEST_ADDRESS(91);

// A key ("SECTION.key") of the settings file as the program wrote it;
// nothing when missing.
std::optional<std::string> SettingsValue(const std::string& key)
{
    // The key is split at its first dot, so "LASTIP.ip" asks for ip in section LASTIP. A dot has
    // to be there: without one, both halves would be the whole text.
    const std::size_t dot = key.find('.');
    return FindSettingsValue(ReadSettingsText(), key.substr(0, dot), key.substr(dot + 1));
}

// The connection dialog on the test display, with the settings file of the
// test program's folder and an application that connects to the simulator.
class ConnectDialogTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override { OpenApp(link_test::ShortTcpTimings()); }

    // The dialog goes first, since it works on the application. The application closes its link
    // next, while the simulator is still there, and the simulator stops last.
    void TearDown() override
    {
        // Some tests destroy the dialog themselves, and then there is no window left here.
        if (dlg_.GetSafeHwnd())
            dlg_.DestroyWindow();
        CloseApp();
        simulator_.Stop();
    }

    // A failed ASSERT leaves just this helper, not the calling test, which then goes on without a
    // simulator.
    void StartSimulator()
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    }

    // Writes the settings file, then creates the dialog (hidden, as the
    // correction window creates it).
    void OpenDialog(const std::string& settings)
    {
        // The order matters: the dialog takes its values from the file while it is being created.
        WriteSettingsText(settings);
        ASSERT_TRUE(dlg_.Create(IDD_CONNECT, nullptr));
    }

    // A complete set of connection keys with kind 2 (network) and an empty history. It leaves out
    // the CONNECT section, so a test can see whether has_con was written by the program.
    static std::string NetworkSettings(const char* address, bool udp)
    {
        return std::string("[LASTIP]\nip=") + address + "\n[LASTPORT]\ncom=COM1\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=" +
               (udp ? "1" : "0") + "\n[HISTORYIP]\nip=\n";
    }

    CString ItemText(int id) const
    {
        CString text;
        dlg_.GetDlgItemText(id, text);
        return text;
    }

    // Returns the rows of the address box from top to bottom, so comparisons cover the order as
    // well as the content.
    std::vector<CString> AddressList()
    {
        std::vector<CString> items;
        for (int i = 0; i < dlg_.m_addressBox.GetCount(); ++i) {
            CString item;
            dlg_.m_addressBox.GetLBText(i, item);
            items.push_back(item);
        }
        return items;
    }

    // Compares with BST_CHECKED, so an indeterminate box does not count as ticked.
    bool Checked(int id) const { return dlg_.IsDlgButtonChecked(id) == BST_CHECKED; }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            frames.push_back(frame.bytes);
        return frames;
    }

    // Members are destroyed in reverse order, so the settings scope, declared first, outlives the
    // dialog and the simulator.
    connection_test::SettingsFileScope settings_;
    CTZQCONNECTCONIFG dlg_;
    procsim::Simulator simulator_;
};

TEST_F(ConnectDialogTest, SetUpRestoresEachKeyOnItsOwn)
{
    // The stored kind is one higher than the dialog's: con=1, 2 and 3 give kind 0 (serial), 1
    // (network) and 2 (USB HID). Without a stored kind the dialog works as network but ticks no
    // radio. A null settings text means that the file is removed, which must give the same result
    // as an empty one.
    struct Case {
        const char* name;
        const char* settings;
        bool udp;
        std::vector<CString> history;
        int kind;
        int radio;  // 0: none ticked
    };
    const Case cases[] = {
        {"empty file", "", true, {}, 1, 0},
        {"no file of settings at all", nullptr, true, {}, 1, 0},
        {"malformed", "[LASTIP\nip", true, {}, 1, 0},
        // The kind is left out when no radio was ticked; the later keys still
        // count. The history as stored starts with a separator: no empty row.
        {"kind missing", "[LASTIP]\nip=10.0.0.7\n[USEUDP]\nuse=0\n[HISTORYIP]\nip=:10.0.0.7:10.0.0.9\n", false,
         {L"10.0.0.7", L"10.0.0.9"}, 1, 0},
        {"serial", "[LASTCONNECT]\ncon=1\n", true, {}, 0, IDC_CONNECT_SERIAL_RADIO},
        {"network over TCP", "[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n", false, {}, 1, IDC_CONNECT_NETWORK_RADIO},
        {"USB HID", "[LASTCONNECT]\ncon=3\n", true, {}, 2, IDC_CONNECT_USB_RADIO},
    };
    for (const Case& c : cases) {
        // With an error code, remove reports a failure through it instead of throwing.
        std::error_code error;
        if (c.settings)
            WriteSettingsText(c.settings);
        else
            std::filesystem::remove(SettingsPath(), error);
        // Each row uses a dialog of its own and not the fixture's, so no value can be carried over
        // from the row before.
        CTZQCONNECTCONIFG dlg;
        ASSERT_TRUE(dlg.Create(IDD_CONNECT, nullptr)) << c.name;
        EXPECT_EQ(c.udp, dlg.IsDlgButtonChecked(IDC_CONNECT_USE_UDP) == BST_CHECKED) << c.name;
        std::vector<CString> items;
        for (int i = 0; i < dlg.m_addressBox.GetCount(); ++i) {
            CString item;
            dlg.m_addressBox.GetLBText(i, item);
            items.push_back(item);
        }
        EXPECT_EQ(c.history, items) << c.name;
        EXPECT_EQ(c.kind, dlg.m_selectedKind) << c.name;
        // All three radios are compared, so a second ticked radio fails the row too; with 0 none
        // of them may be ticked.
        for (int radio : {IDC_CONNECT_SERIAL_RADIO, IDC_CONNECT_NETWORK_RADIO, IDC_CONNECT_USB_RADIO})
            EXPECT_EQ(radio == c.radio, dlg.IsDlgButtonChecked(radio) == BST_CHECKED) << c.name << " " << radio;
        // The ports and the list's columns do not come from the file, so their counts are the same
        // even for a missing or damaged one.
        EXPECT_EQ(20, dlg.m_serialPortBox.GetCount()) << c.name;
        EXPECT_EQ(4, dlg.m_deviceList.GetHeaderCtrl()->GetItemCount()) << c.name;
        // Only the chosen kind's boxes take input.
        EXPECT_EQ(c.kind == 0, dlg.m_serialPortBox.IsWindowEnabled() != FALSE) << c.name;
        // For USB HID both comparisons expect a disabled box, as that kind needs neither a port
        // nor an address.
        EXPECT_EQ(c.kind == 1, dlg.m_addressBox.IsWindowEnabled() != FALSE) << c.name;
        dlg.DestroyWindow();
    }
}

TEST_F(ConnectDialogTest, ChoosingAKindEnablesOnlyItsBoxes)
{
    OpenDialog(NetworkSettings(kSimulatorAddress, false));
    struct Case {
        int radio;
        bool serial;
        bool network;
    };
    // The dialog opens on network, so going back to it last shows the boxes being enabled again
    // after the other two kinds switched them off.
    for (const Case& c : {Case{IDC_CONNECT_SERIAL_RADIO, true, false}, Case{IDC_CONNECT_USB_RADIO, false, false},
                          Case{IDC_CONNECT_NETWORK_RADIO, false, true}}) {
        // Sent as the notification a click produces, so the dialog's message routing is tested
        // along with the handler.
        dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(c.radio, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(dlg_, c.radio)));
        EXPECT_EQ(c.serial, dlg_.m_serialPortBox.IsWindowEnabled() != FALSE) << c.radio;
        EXPECT_EQ(c.network, dlg_.m_addressBox.IsWindowEnabled() != FALSE) << c.radio;
        EXPECT_EQ(c.network, ::IsWindowEnabled(::GetDlgItem(dlg_, IDC_CONNECT_USE_UDP)) != FALSE) << c.radio;
    }
}

TEST_F(ConnectDialogTest, ShowsOverItsOwner)
{
    // Created here and not through OpenDialog, which passes no owner.
    WriteSettingsText("");
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 900, 700), nullptr, 0));
    ASSERT_TRUE(dlg_.Create(IDD_CONNECT, &owner));
    dlg_.ShowWindow(SW_SHOW);
    CRect ownerRect, dialogRect;
    owner.GetWindowRect(&ownerRect);
    dlg_.GetWindowRect(&dialogRect);
    EXPECT_TRUE(ownerRect.PtInRect(dialogRect.CenterPoint()));
    // Halving an odd width or an odd difference loses a pixel, so the centres may lie 1 apart.
    EXPECT_LE(std::abs(ownerRect.CenterPoint().x - dialogRect.CenterPoint().x), 1);
    // The dialog goes before its owner, because Windows destroys owned windows together with the
    // owner.
    dlg_.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(ConnectDialogTest, ConnectSavesTheSettingsAndMarksEveryChannelReadable)
{
    StartSimulator();
    // The LOGICSUBSCREEN key has nothing to do with the connection; it is there to show that
    // saving leaves foreign keys alone.
    OpenDialog(NetworkSettings(kSimulatorAddress, false) + "[LOGICSUBSCREEN]\nrows=2\n");
    // The button's caption tells which way OnConnect will go: text 104 while there is no link,
    // text 105 while one is open.
    ASSERT_EQ(Text(104), ItemText(IDC_CONNECT_BUTTON));
    dlg_.ShowWindow(SW_SHOW);

    dlg_.OnConnect();
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_EQ(0, app_->m_ethernetPort.m_useUdp);
    EXPECT_EQ(Text(105), ItemText(IDC_CONNECT_BUTTON));
    EXPECT_FALSE(dlg_.IsWindowVisible());
    EXPECT_EQ(std::optional<std::string>(kSimulatorAddress), SettingsValue("LASTIP.ip"));
    // The history puts a separator before each entry, the first one included, so a single address
    // is stored as ":address".
    EXPECT_EQ(std::optional<std::string>(std::string(":") + kSimulatorAddress), SettingsValue("HISTORYIP.ip"));
    EXPECT_EQ(std::optional<std::string>("2"), SettingsValue("LASTCONNECT.con"));
    EXPECT_EQ(std::optional<std::string>("0"), SettingsValue("USEUDP.use"));
    EXPECT_EQ(std::optional<std::string>("1"), SettingsValue("CONNECT.has_con"));
    EXPECT_EQ(std::optional<std::string>("2"), SettingsValue("LOGICSUBSCREEN.rows"));
    EXPECT_EQ(1, app_->m_correctionMode);
    // Three indices far apart stand for the whole range, so marking just the first channels would
    // not pass.
    for (int c : {0, 300, 606}) {
        EXPECT_EQ(1, app_->m_deviceState.outputChannels[c].readOk) << c;
        EXPECT_EQ(1, app_->m_deviceState.inputChannels[c].readOk) << c;
    }
    // The network parameters were read after the connect.
    EXPECT_EQ(std::vector<std::string>{"<RNET>"}, Frames());
    // The dialog was opened with empty parameter boxes; these values come from the simulator's
    // answer to the <RNET> frame.
    EXPECT_EQ(Encoding::FromUtf8(kSimulatorAddress), ItemText(IDC_CONNECT_IP_EDIT));
    EXPECT_EQ(CString(L"255.255.255.0"), ItemText(IDC_CONNECT_MASK_EDIT));
    EXPECT_EQ(CString(L"00-11-22-33-44-55"), ItemText(IDC_CONNECT_MAC_EDIT));
    EXPECT_TRUE(BoxTexts().empty());

    // Pressing again disconnects; connecting again keeps one history entry.
    dlg_.OnConnect();
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    EXPECT_EQ(Text(104), ItemText(IDC_CONNECT_BUTTON));
    // Cleared by hand while disconnected, so the check after the second connect proves that the
    // mark is set again and is not left over from the first.
    app_->m_deviceState.outputChannels[5].readOk = 0;
    dlg_.OnConnect();
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_EQ(1, app_->m_deviceState.outputChannels[5].readOk);
    EXPECT_EQ(std::optional<std::string>(std::string(":") + kSimulatorAddress), SettingsValue("HISTORYIP.ip"));
}

// While a link is open its kind cannot be changed; Disconnect closes the
// link in use whichever kind the radios show.
TEST_F(ConnectDialogTest, DisconnectClosesTheLinkInUseAndTheKindIsFixedWhileConnected)
{
    StartSimulator();
    OpenDialog(NetworkSettings(kSimulatorAddress, false));
    const int radios[] = {IDC_CONNECT_SERIAL_RADIO, IDC_CONNECT_NETWORK_RADIO, IDC_CONNECT_USB_RADIO};
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    // The radios are locked while the link is open and must come free after the disconnect, which
    // the loop at the end checks.
    for (int radio : radios)
        EXPECT_FALSE(dlg_.GetDlgItem(radio)->IsWindowEnabled()) << radio;
    // The serial kind chosen all the same (its handler run directly).
    dlg_.OnSelectSerial();
    dlg_.OnConnect();
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    // The application's kind and the port's own flag are checked separately: closing the wrong
    // port could reset the first and leave the second set.
    EXPECT_EQ(0, app_->m_ethernetPort.m_connected) << "the network link stays open";
    EXPECT_EQ(Text(104), ItemText(IDC_CONNECT_BUTTON));
    for (int radio : radios)
        EXPECT_TRUE(dlg_.GetDlgItem(radio)->IsWindowEnabled()) << radio;
}

// The rest of the file stays line for line, whatever the INI reader the
// connection keys once went through would have made of it.
TEST_F(ConnectDialogTest, StoringAConnectionKeepsEveryOtherLine)
{
    StartSimulator();
    // The lines hold what a rewrite by key and value would lose: a comment, a key that appears
    // twice (rows1) and an order that is not sorted.
    const std::string others = "; written by hand\n"
                               "[LOGICSUBSCREEN]\ncols1=2\nrows1=2\nrows1=3\nrows2=1\ncols2=2\n";
    OpenDialog(others + NetworkSettings(kSimulatorAddress, false));
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    // Keys that were already there change in place, and the missing CONNECT section is added at
    // the end.
    EXPECT_EQ(others + "[LASTIP]\nip=" + kSimulatorAddress + "\n[LASTPORT]\ncom=COM1\n[LASTCONNECT]\ncon=2\n" +
                  "[USEUDP]\nuse=0\n[HISTORYIP]\nip=:" + kSimulatorAddress + "\n[CONNECT]\nhas_con=1\n",
              ReadSettingsText());
}

TEST_F(ConnectDialogTest, FreshSettingsConnectOverUdpWithoutAKind)
{
    StartSimulator();
    OpenDialog("");
    // Empty settings leave no address to connect to, so it is put into the box as the operator
    // would type it.
    dlg_.m_addressBox.SetWindowText(Encoding::FromUtf8(kSimulatorAddress));
    dlg_.OnConnect();
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    // A missing USEUDP key counts as UDP, and the connect then writes that default out as 1.
    EXPECT_EQ(1, app_->m_ethernetPort.m_useUdp);
    EXPECT_EQ(1u, simulator_.Frames(procsim::Transport::Udp).size());
    EXPECT_EQ(std::optional<std::string>("1"), SettingsValue("USEUDP.use"));
    // No radio is ticked, so no kind is stored.
    EXPECT_EQ(std::nullopt, SettingsValue("LASTCONNECT.con"));
    // An empty value and a missing key are different results here: the port key is stored with
    // nothing in it, while the kind above is not stored at all.
    EXPECT_EQ(std::optional<std::string>(""), SettingsValue("LASTPORT.com"));
}

TEST_F(ConnectDialogTest, SettingsLiveBesideTheProgramWhateverTheCurrentFolder)
{
    StartSimulator();
    // Declared before the scope that makes it current, so the old current folder is restored
    // before this one is removed.
    test_support::TempFolder elsewhere;
    test_support::CurrentFolderScope current(elsewhere.Path());
    // A damaged line stays; the keys follow it.
    OpenDialog("[LASTIP\nip");
    dlg_.m_addressBox.SetWindowText(Encoding::FromUtf8(kSimulatorAddress));
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_EQ(std::optional<std::string>(kSimulatorAddress), SettingsValue("LASTIP.ip"));
    EXPECT_EQ(std::optional<std::string>("1"), SettingsValue("CONNECT.has_con"));
    std::error_code error;
    // The settings were found beside the program; this makes sure that no second file was written
    // to the current folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(static_cast<LPCTSTR>(elsewhere.Path())) / "TZQ71X.ini",
                                         error));
}

TEST_F(ConnectDialogTest, HistoryComparesWholeAddresses)
{
    StartSimulator();
    // An entry that merely starts with the address is another address.
    const std::string longer = std::string(kSimulatorAddress) + "5";
    OpenDialog("[LASTIP]\nip=" + std::string(kSimulatorAddress) + "\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n"
               "[HISTORYIP]\nip=:" + longer + "\n");
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    // The new address is added at the end of the stored history, while the box on screen lists it
    // first.
    EXPECT_EQ(std::optional<std::string>(":" + longer + ":" + kSimulatorAddress), SettingsValue("HISTORYIP.ip"));
    EXPECT_EQ((std::vector<CString>{Encoding::FromUtf8(kSimulatorAddress), Encoding::FromUtf8(longer.c_str())}),
              AddressList());
}

// A settings file the program does not take is kept as it is: the operator
// is told once why, and after a connect that nothing was stored.
TEST_F(ConnectDialogTest, ARefusedSettingsFileIsToldAndTheConnectSaysNothingWasStored)
{
    StartSimulator();
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end: two bytes of byte order mark and three characters of two bytes each make
    // 8.
    const std::string utf16("\xFF\xFE[\0A\0]\0", 8);
    std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << utf16;
    ASSERT_TRUE(dlg_.Create(IDD_CONNECT, nullptr));
    dlg_.m_addressBox.SetWindowText(Encoding::FromUtf8(kSimulatorAddress));
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);

    const CString path = GetSettingsFilePath();
    CString refused;
    // The format takes the path first and the reason, text 18214, second; GetString hands over
    // plain pointers, as a variadic call needs.
    refused.Format(Text(18211), path.GetString(), Text(18214).GetString());
    CString notStored;
    notStored.Format(Text(18215), path.GetString());
    // Comparing the whole list fixes the order and the number: the refusal comes once, when the
    // file is read, and the second message after the connect.
    EXPECT_EQ((std::vector<CString>{refused, notStored}), BoxTexts());
    std::ifstream in(SettingsPath(), std::ios::binary);
    // Compared byte by byte, so even a converted copy with the same meaning would fail.
    EXPECT_EQ(utf16, std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(ConnectDialogTest, FailedConnectShowsTheMessageAndSavesNothing)
{
    struct Case {
        const char* name;
        // A std::string and not a pointer, because NetworkSettings returns a temporary that would
        // be gone before the loop runs.
        std::string settings;
    };
    const Case cases[] = {
        {"TCP without a processor", NetworkSettings(kSilentAddress, false)},
        {"USB HID without a device", "[LASTCONNECT]\ncon=3\n[HISTORYIP]\nip=:10.0.0.7\n"},
    };
    for (const Case& c : cases) {
        // Messages add up over the rows, so each row starts with an empty list.
        boxes_.clear();
        OpenDialog(c.settings);
        dlg_.ShowWindow(SW_SHOW);
        dlg_.OnConnect();
        EXPECT_EQ(std::vector<CString>{Text(371)}, BoxTexts()) << c.name;
        EXPECT_EQ(kConnectNone, app_->m_connectKind) << c.name;
        EXPECT_EQ(Text(104), ItemText(IDC_CONNECT_BUTTON)) << c.name;
        // After a failure the dialog stays open for another try; a successful connect hides it.
        EXPECT_TRUE(dlg_.IsWindowVisible()) << c.name;
        // The whole file must equal what the test wrote, so not even has_con may be added by a
        // failed connect from the button.
        EXPECT_EQ(c.settings, ReadSettingsText()) << c.name;
        dlg_.DestroyWindow();
    }
}

TEST_F(ConnectDialogTest, StartUpMessageConnectsUnlessSwitchedOff)
{
    StartSimulator();
    OpenDialog(NetworkSettings(kSimulatorAddress, false) + "[CONNECT]\nhas_con=0\n");
    dlg_.SendMessage(WM_AUTO_CONNECT, 0, 0);
    // The dialog is created hidden, so being visible means that the message showed it to the
    // operator instead of connecting.
    EXPECT_TRUE(dlg_.IsWindowVisible());
    EXPECT_EQ(kConnectNone, app_->m_connectKind);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(std::optional<std::string>("0"), SettingsValue("CONNECT.has_con"));
    // The second half creates the same dialog object again, which needs the first window gone.
    dlg_.DestroyWindow();

    // These settings have no CONNECT section: a missing flag lets the start-up connect go ahead,
    // and just a stored 0 holds it back.
    OpenDialog(NetworkSettings(kSimulatorAddress, false));
    dlg_.SendMessage(WM_AUTO_CONNECT, 0, 0);
    EXPECT_EQ(kConnectEthernet, app_->m_connectKind);
    EXPECT_FALSE(dlg_.IsWindowVisible());
    EXPECT_EQ(std::optional<std::string>("1"), SettingsValue("CONNECT.has_con"));
}

TEST_F(ConnectDialogTest, StartUpConnectWritesTheFlagEvenWhenItFails)
{
    OpenDialog(NetworkSettings(kSilentAddress, false));
    dlg_.SendMessage(WM_AUTO_CONNECT, 0, 0);
    EXPECT_EQ(std::vector<CString>{Text(371)}, BoxTexts());
    // Unlike a failed connect from the button, which leaves the file untouched, the start-up
    // message stores the flag even though no link was made.
    EXPECT_EQ(std::optional<std::string>("1"), SettingsValue("CONNECT.has_con"));
    // value_or treats a missing key and an empty one alike: either way the address that failed is
    // not in the history.
    EXPECT_FALSE(SettingsValue("HISTORYIP.ip").value_or("").size());
}

TEST_F(ConnectDialogTest, ReviseNeedsANetworkOrSerialLink)
{
    OpenDialog("");
    dlg_.OnRevise();
    // The style bit is read because the dialog itself is hidden here, and IsWindowVisible would
    // then be false for any of its controls.
    EXPECT_NE(0u, dlg_.GetDlgItem(IDC_CONNECT_HINT)->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Text(122), ItemText(IDC_CONNECT_HINT));
    // Green marks the hint that a link is needed; blue and red are used once there is one, for
    // parameters sent and parameters refused.
    EXPECT_EQ(RGB(0, 255, 0), dlg_.m_hintColor);
}

// Without a connection nothing is asked, and the operator reads why.
TEST_F(ConnectDialogTest, DetectionWithoutAConnectionSaysSo)
{
    // The simulator runs and the address is right, so an empty frame list shows that nothing was
    // sent, not that nobody was listening.
    StartSimulator();
    OpenDialog(NetworkSettings(kSimulatorAddress, false));
    dlg_.OnDetect();
    EXPECT_EQ(std::vector<CString>{Text(346)}, BoxTexts());
    EXPECT_TRUE(simulator_.Frames().empty());
}

TEST_F(ConnectDialogTest, ReviseSendsOnlyWellFormedParameters)
{
    // The frame carries the MAC, address, mask and gateway in that order, all in decimal:
    // D4-3D-7E-29-0B-0D becomes 212,61,126,41,11,13. Each refused row spoils a single field and
    // keeps the others valid, so the refusal can come from that field alone.
    struct Case {
        const char* name;
        const wchar_t* ip;
        const wchar_t* mask;
        const wchar_t* gateway;
        const wchar_t* mac;
        const char* frame;  // null: nothing sent
    };
    const Case cases[] = {
        {"valid", L"192.168.1.100", L"255.255.255.0", L"192.168.1.1", L"D4-3D-7E-29-0B-0D",
         "<WNET,212,61,126,41,11,13,192,168,1,100,255,255,255,0,192,168,1,1>"},
        {"MAC not hexadecimal", L"192.168.1.100", L"255.255.255.0", L"192.168.1.1", L"G4-3D-7E-29-0B-0D", nullptr},
        {"MAC too short", L"192.168.1.100", L"255.255.255.0", L"192.168.1.1", L"D4-3D-7E-29-0B", nullptr},
        {"address with a typo", L"192.168.1.", L"255.255.255.0", L"192.168.1.1", L"D4-3D-7E-29-0B-0D", nullptr},
        {"address 0.0.0.0", L"0.0.0.0", L"255.255.255.0", L"192.168.1.1", L"D4-3D-7E-29-0B-0D", nullptr},
        {"mask with a gap", L"192.168.1.100", L"255.0.255.0", L"192.168.1.1", L"D4-3D-7E-29-0B-0D", nullptr},
        {"empty gateway", L"192.168.1.100", L"255.255.255.0", L"", L"D4-3D-7E-29-0B-0D", nullptr},
    };
    StartSimulator();
    OpenDialog(NetworkSettings(kSimulatorAddress, false));
    dlg_.OnConnect();
    ASSERT_EQ(kConnectEthernet, app_->m_connectKind);
    for (const Case& c : cases) {
        // Removes the frame sent by the connect before the first row, and the one from the valid
        // row before the second.
        simulator_.ClearRecord();
        dlg_.SetDlgItemText(IDC_CONNECT_IP_EDIT, c.ip);
        dlg_.SetDlgItemText(IDC_CONNECT_MASK_EDIT, c.mask);
        dlg_.SetDlgItemText(IDC_CONNECT_GATEWAY_EDIT, c.gateway);
        dlg_.SetDlgItemText(IDC_CONNECT_MAC_EDIT, c.mac);
        dlg_.OnRevise();
        EXPECT_EQ(c.frame ? std::vector<std::string>{c.frame} : std::vector<std::string>{}, Frames()) << c.name;
        EXPECT_EQ(c.frame ? RGB(0, 0, 255) : RGB(255, 0, 0), dlg_.m_hintColor) << c.name;
        EXPECT_EQ(Text(c.frame ? 123 : IDS_CONNECT_PARAMETERS_INVALID), ItemText(IDC_CONNECT_HINT)) << c.name;
    }
    // Refused parameters are told in the hint line alone, without a message box.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST(IpAddressCheck, WholeTextMustBeAnAddress)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"1.0.0.1", true},     {"254.255.255.254", true}, {"192.168.1.100", true}, {"0.1.1.1", false},
        {"255.1.1.1", false},  {"1.1.1.255", false},      {"01.1.1.1", false},     {"1.1.1", false},
        {"1.1.1.1 ", false},   {"", false},
    };
    // The quotes in the message make the trailing blank and the empty text visible when a case
    // fails.
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidIpAddress(c.text)) << '"' << c.text << '"';
    // A null pointer counts as an invalid address, so callers need no check of their own.
    EXPECT_FALSE(IsValidIpAddress(nullptr));
}

} // namespace
