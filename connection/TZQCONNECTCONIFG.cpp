/*
 * Runs the connection dialog: it restores the last settings, opens or closes one link to the
 * processor, and reads or writes the processor's network parameters over it. Control centres on
 * OnConnect, reached by the button or by the start-up message. It opens the transport that
 * m_selectedKind names, records it in the application's m_connectKind, stores the settings, has
 * the correction window initialise the device and then calls OnDetect to fill the parameter edits.
 * The connect button's caption is the state that OnConnect reads and ShowConnected writes, so the
 * two must use the same texts.
 */
#include "connection/TZQCONNECTCONIFG.h"

#include <boost/xpressive/xpressive.hpp>

#include <cstdio>
#include <span>

#include "connection/ConnectionSettings.h"
#include "connection/LanSweep.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/WindowMessages.h"
#include "core/QUADRELLEApp.h"
#include "core/SettingsFileNotice.h"
#include "core/StartupFiles.h"
#include "device/AsciiFrame.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/Gdi.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"

namespace {

// String table ids. Each is used through LoadText together with a fixed text for a table without
// that id.
constexpr UINT kStringConnect = 104;
constexpr UINT kStringDisconnect = 105;
constexpr UINT kStringNetworkFailed = 108;
constexpr UINT kStringDetected = 109;
constexpr UINT kStringConnectFirst = 122;
constexpr UINT kStringParametersSet = 123;
constexpr UINT kStringSerialFailed = 370;
constexpr UINT kStringConnectFailed = 371;

// ShowHint starts this timer and OnTimer stops it, so the hint line vanishes after kHintMs
// milliseconds.
constexpr UINT_PTR kHintTimer = 1;
constexpr UINT kHintMs = 2000;
constexpr COLORREF kHintGreen = RGB(0, 255, 0);
constexpr COLORREF kHintRed = RGB(255, 0, 0);
constexpr COLORREF kHintBlue = RGB(0, 0, 255);

// The port box offers COM1 to COM20.
constexpr int kSerialPortNames = 20;
// MAC, IP address, subnet mask, gateway.
constexpr int kNetworkValueCount = 18;

// The string, or the fixed Chinese text when the table lacks it.
CString LoadText(UINT id, const wchar_t* fallback)
{
    CString text(fallback);
    CString loaded;
    if (loaded.LoadString(id))
        text = loaded;
    return text;
}

// Formats the four values starting at v, so v must point at four or more. The parameter array is
// printed in slices this way, for instance v + 6 for the IP address.
CString Octets(const int* v)
{
    CString text;
    text.Format(L"%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    return text;
}

// "a.b.c.d" into four values; false unless all four parse.
bool ParseOctets(const CString& text, int* v)
{
    return std::swscanf(text, L"%d.%d.%d.%d", &v[0], &v[1], &v[2], &v[3]) == 4;
}

// A subnet mask: four octets of contiguous leading one bits.
bool IsValidSubnetMask(const CString& text)
{
    int v[4] = {};
    if (!ParseOctets(text, v) || text != Octets(v))
        return false;
    unsigned mask = 0;
    for (int octet : v) {
        if (octet < 0 || octet > 255)
            return false;
        mask = (mask << 8) | static_cast<unsigned>(octet);
    }
    return mask != 0 && (~mask & (~mask + 1)) == 0;
}

bool IsValidMacAddress(const CString& text)
{
    using namespace boost::xpressive;
    // Six pairs of hex digits joined by dashes; colons are refused. The scan in OnRevise relies on
    // this exact shape. Being static, the pattern is compiled once, at the first call.
    static const sregex pattern = sregex::compile("[0-9A-Fa-f]{2}(-[0-9A-Fa-f]{2}){5}");
    return regex_match(std::string(Encoding::ToUtf8(text)), pattern);
}

bool IsValidIpText(const CString& text)
{
    return IsValidIpAddress(Encoding::ToUtf8(text));
}

} // namespace

bool IsValidIpAddress(const char* text)
{
    using namespace boost::xpressive;
    static const sregex pattern = sregex::compile(
        "(25[0-4]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[1-9])[.]"
        "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[.]"
        "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[.]"
        "(25[0-4]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[1-9])");
    // A null text is simply not valid. regex_match must cover the whole text, so blanks or extra
    // characters around an address refuse it.
    return text && regex_match(std::string(text), pattern);
}

BEGIN_MESSAGE_MAP(CTZQCONNECTCONIFG, CDialog)
    ON_BN_CLICKED(IDC_CONNECT_BUTTON, &CTZQCONNECTCONIFG::OnConnect)
    ON_BN_CLICKED(IDC_CONNECT_DETECT, &CTZQCONNECTCONIFG::OnDetect)
    ON_BN_CLICKED(IDC_CONNECT_REVISE, &CTZQCONNECTCONIFG::OnRevise)
    ON_BN_CLICKED(IDC_CONNECT_SERIAL_RADIO, &CTZQCONNECTCONIFG::OnSelectSerial)
    ON_BN_CLICKED(IDC_CONNECT_NETWORK_RADIO, &CTZQCONNECTCONIFG::OnSelectNetwork)
    ON_BN_CLICKED(IDC_CONNECT_USB_RADIO, &CTZQCONNECTCONIFG::OnSelectUsb)
    ON_NOTIFY(NM_DBLCLK, IDC_CONNECT_DEVICE_LIST, &CTZQCONNECTCONIFG::OnDeviceListDblClk)
    ON_BN_CLICKED(IDC_CONNECT_ADVANCED, &CTZQCONNECTCONIFG::OnAdvanced)
    ON_MESSAGE(WM_AUTO_CONNECT, &CTZQCONNECTCONIFG::OnAutoConnect)
    ON_BN_CLICKED(IDC_CONNECT_BROADCAST_SEARCH, &CTZQCONNECTCONIFG::OnBroadcastSearch)
    ON_BN_CLICKED(IDC_CONNECT_SEARCH, &CTZQCONNECTCONIFG::OnSearch)
    ON_MESSAGE(WM_LAN_SWEEP_FINISHED, &CTZQCONNECTCONIFG::OnSweepFinished)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CTZQCONNECTCONIFG::CTZQCONNECTCONIFG() : CDialog(IDD_CONNECT, nullptr)
{
}

void CTZQCONNECTCONIFG::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONNECT_SERIAL_PORT, m_serialPortBox);
    DDX_Control(pDX, IDC_CONNECT_BUTTON, m_btnConnect);
    DDX_Control(pDX, IDC_CONNECT_DEVICE_LIST, m_deviceList);
    DDX_Control(pDX, IDC_CONNECT_IP_EDIT, m_ipEdit);
    DDX_Control(pDX, IDC_CONNECT_ADDRESS, m_addressBox);
}

BOOL CTZQCONNECTCONIFG::OnInitDialog()
{
    // Comes first because the lines below use the control members, which DoDataExchange attaches
    // to their windows.
    CDialog::OnInitDialog();
    for (int port = 1; port <= kSerialPortNames; ++port) {
        CString name;
        name.Format(L"COM%d", port);
        m_serialPortBox.AddString(name);
    }
    m_serialPortBox.SetCurSel(0);

    m_deviceList.SetExtendedStyle(m_deviceList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_deviceList.InsertColumn(0, LoadText(124, L"IP地址"), LVCFMT_LEFT, 100);
    m_deviceList.InsertColumn(1, LoadText(125, L"子网掩码"), LVCFMT_LEFT, 100);
    m_deviceList.InsertColumn(2, LoadText(126, L"MAC地址"), LVCFMT_LEFT, 180);
    m_deviceList.InsertColumn(3, LoadText(127, L"设备类型"), LVCFMT_LEFT, 180);

    // Each key on its own: a missing one leaves only itself empty.
    const ConnectionSettings settings = ReadConnectionSettings();
    m_addressBox.SetWindowText(settings.lastIp.value_or(CString()));
    m_serialPortBox.SetWindowText(settings.lastPort.value_or(CString()));
    // The stored digit is one higher than the value in m_selectedKind: "1" is serial (0), "2"
    // network (1), "3" USB (2). With a missing or other value no radio is checked and
    // m_selectedKind keeps its initial network value.
    const CString kind = settings.lastConnect.value_or(CString());
    if (kind == L"1")
        OnSelectSerial();
    else if (kind == L"2")
        OnSelectNetwork();
    else if (kind == L"3")
        OnSelectUsb();
    // Has to follow the choice of kind, since OnSelectSerial and OnSelectUsb clear this box. Only
    // a stored "0" unchecks it; a missing value leaves UDP on.
    CheckDlgButton(IDC_CONNECT_USE_UDP, settings.useUdp.value_or(CString()) == L"0" ? BST_UNCHECKED : BST_CHECKED);
    FillAddressList(settings.history.value_or(CString()));
    // The OnSelect handlers have done this already, but none of them ran if the stored kind was
    // missing or unknown.
    EnableKindControls();
    return TRUE;
}

void CTZQCONNECTCONIFG::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CTZQCONNECTCONIFG::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // nStatus is 0 when a ShowWindow call shows the dialog. Other values come from changes to
    // other windows, such as the owner being restored, and then the dialog stays where the
    // operator put it.
    CDialog::OnShowWindow(bShow, nStatus);
    // The owner is the outer main window (the top-level window of the
    // correction window that made the dialog).
    if (bShow && nStatus == 0)
        CenterWindow();
}

void CTZQCONNECTCONIFG::EnableKindControls()
{
    const bool network = m_selectedKind == kConnectEthernet;
    m_serialPortBox.EnableWindow(m_selectedKind == kConnectSerial);
    m_addressBox.EnableWindow(network);
    GetDlgItem(IDC_CONNECT_USE_UDP)->EnableWindow(network);
}

void CTZQCONNECTCONIFG::FillAddressList(const CString& history)
{
    // The pieces between separators, runs of separators counting as one. The
    // stored history starts with a separator; the empty piece before it is
    // no address and gets no row.
    for (const CString& address : SplitAddressHistory(history))
        m_addressBox.AddString(address);
}

// OnConnect compares the button's text with this caption and with DisconnectCaption to learn
// whether a link is open. The two texts must differ, and ShowConnected must be the one to write
// them.
CString CTZQCONNECTCONIFG::ConnectCaption() const
{
    return LoadText(kStringConnect, L"连接设备");
}

CString CTZQCONNECTCONIFG::DisconnectCaption() const
{
    return LoadText(kStringDisconnect, L"断开设备");
}

// Sets all three radios itself because OnInitDialog also calls it without a click.
void CTZQCONNECTCONIFG::OnSelectSerial()
{
    CheckDlgButton(IDC_CONNECT_SERIAL_RADIO, BST_CHECKED);
    CheckDlgButton(IDC_CONNECT_NETWORK_RADIO, BST_UNCHECKED);
    CheckDlgButton(IDC_CONNECT_USB_RADIO, BST_UNCHECKED);
    m_selectedKind = kConnectSerial;
    // UDP applies to the network only. The mark does not return when the operator goes back to the
    // network, because OnSelectNetwork leaves the box as it finds it.
    CheckDlgButton(IDC_CONNECT_USE_UDP, BST_UNCHECKED);
    EnableKindControls();
}

void CTZQCONNECTCONIFG::OnSelectNetwork()
{
    CheckDlgButton(IDC_CONNECT_SERIAL_RADIO, BST_UNCHECKED);
    CheckDlgButton(IDC_CONNECT_NETWORK_RADIO, BST_CHECKED);
    CheckDlgButton(IDC_CONNECT_USB_RADIO, BST_UNCHECKED);
    m_selectedKind = kConnectEthernet;
    EnableKindControls();
}

void CTZQCONNECTCONIFG::OnSelectUsb()
{
    CheckDlgButton(IDC_CONNECT_SERIAL_RADIO, BST_UNCHECKED);
    CheckDlgButton(IDC_CONNECT_NETWORK_RADIO, BST_UNCHECKED);
    CheckDlgButton(IDC_CONNECT_USB_RADIO, BST_CHECKED);
    m_selectedKind = kConnectUsbHid;
    CheckDlgButton(IDC_CONNECT_USE_UDP, BST_UNCHECKED);
    EnableKindControls();
}

void CTZQCONNECTCONIFG::ShowConnected(bool connected)
{
    m_btnConnect.SetWindowText(connected ? DisconnectCaption() : ConnectCaption());
    // The kind of the link in use cannot change under it.
    for (int radio : {IDC_CONNECT_SERIAL_RADIO, IDC_CONNECT_NETWORK_RADIO, IDC_CONNECT_USB_RADIO})
        GetDlgItem(radio)->EnableWindow(connected ? FALSE : TRUE);
}

// A toggle driven by the button caption. Disconnecting returns early. Connecting goes through the
// branch of the selected kind, and only a link that really opened reaches the saving and device
// reading at the end. Failures are reported inside the branch and leave the dialog open for
// another try.
void CTZQCONNECTCONIFG::OnConnect()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // Done before anything is decided, so the grids are cleared by a disconnect and by a failed
    // connect too.
    app->ClearAllGrids();
    CString caption;
    m_btnConnect.GetWindowText(caption);
    // A caption that matches neither text leaves this false, and then no branch opens a transport.
    const bool connecting = caption == ConnectCaption();
    if (caption == DisconnectCaption()) {
        // The link in use, whichever kind the radios show.
        app->m_deviceLink.CloseTransport(app->m_connectKind);
        ShowConnected(false);
        return;
    }
    bool connected = false;

    // Each branch first closes the selected transport inside lock B, so that
    // no exchange of another thread still uses what it changes or destroys.
    if (m_selectedKind == kConnectSerial) {
        if (connecting) {
            CString name;
            m_serialPortBox.GetWindowText(name);
            // Text that does not read as COM and a number falls back to COM1.
            int port = 1;
            if (std::swscanf(name, L"COM%d", &port) != 1)
                port = 1;
            // Port names count from 1 and m_portIndex from 0, so "COM3" is stored as 2.
            app->m_serialPort.m_portIndex = port - 1;
            app->m_deviceLink.CloseTransport(kConnectSerial);
            if (app->m_serialPort.Reopen()) {
                app->m_connectKind = kConnectSerial;
                ShowConnected(true);
                connected = true;
            } else {
                AfxMessageBox(LoadText(kStringSerialFailed, L"打开串口失败！"), MB_OK);
            }
        }
    } else if (m_selectedKind == kConnectEthernet) {
        app->m_deviceLink.CloseTransport(kConnectEthernet);
        // Host and protocol are set after the close above, because an exchange still running on
        // the old connection could be using them.
        m_addressBox.GetWindowText(app->m_ethernetPort.m_host);
        app->m_ethernetPort.m_useUdp = IsDlgButtonChecked(IDC_CONNECT_USE_UDP) ? 1 : 0;
        if (connecting) {
            BeginWaitCursor();
            const int opened =
                app->m_ethernetPort.m_useUdp ? app->m_ethernetPort.OpenUdp() : app->m_ethernetPort.ConnectTcp();
            // Either way of opening reports success as 1; any other result counts as a failure.
            if (opened != 1) {
                AfxMessageBox(LoadText(kStringConnectFailed, L"连接设备失败！"), MB_OK);
                // The early return skips the EndWaitCursor at the end of the branches, so the wait
                // cursor must be ended here.
                EndWaitCursor();
                return;
            }
            // Records the kind that is actually open, apart from m_selectedKind, so that a later
            // disconnect closes this transport.
            app->m_connectKind = kConnectEthernet;
            ShowConnected(true);
            connected = true;
        }
    } else if (m_selectedKind == kConnectUsbHid) {
        app->m_deviceLink.CloseTransport(kConnectUsbHid);
        if (connecting) {
            BeginWaitCursor();
            if (!app->m_usbPort.OpenDevice()) {
                AfxMessageBox(LoadText(kStringConnectFailed, L"连接设备失败！"), MB_OK);
                EndWaitCursor();
                return;
            }
            app->m_connectKind = kConnectUsbHid;
            ShowConnected(true);
            connected = true;
        }
    }
    EndWaitCursor();

    if (!connected)
        return;
    // Stored before the device is initialised, so the settings are kept even if initialisation
    // drops the link again. The result is held back and joined with that of the connect flag, so
    // the operator gets one notice at the end.
    bool stored = SaveConnectionSettings();
    ShowWindow(SW_HIDE);
    // Every connection reads every channel again, as the first one did.
    for (int c = 0; c < kPresenceTableSize; ++c) {
        app->m_deviceState.inputChannels[c].readOk = 1;
        app->m_deviceState.outputChannels[c].readOk = 1;
    }
    app->m_correctionMode = 1;
    // The cast yields null if the main window is missing or of another class; initialisation is
    // then skipped.
    if (auto* window = dynamic_cast<CQUADRELLEDlg*>(app->m_pMainWnd))
        window->InitializeDevice();
    // An initialisation that failed has dropped the link and said why.
    if (app->m_deviceLink.IsConnectionOpen())
        OnDetect();
    // The call stands on the left of && so that the flag is written even when storing the settings
    // has failed.
    stored = ::SaveConnectFlag() && stored;
    if (!stored)
        TellSettingsNotStored(GetSettingsFilePath());
}

bool CTZQCONNECTCONIFG::SaveConnectionSettings()
{
    // Starts from what is stored, because the address history is extended below and not rebuilt.
    ConnectionSettings settings = ReadConnectionSettings();
    CString address;
    m_addressBox.GetWindowText(address);
    settings.lastIp = address;
    // The radios are stored, not m_selectedKind. As long as no radio is checked no kind is
    // recorded, although m_selectedKind already says network.
    if (IsDlgButtonChecked(IDC_CONNECT_SERIAL_RADIO))
        settings.lastConnect = CString(L"1");
    else if (IsDlgButtonChecked(IDC_CONNECT_NETWORK_RADIO))
        settings.lastConnect = CString(L"2");
    else if (IsDlgButtonChecked(IDC_CONNECT_USB_RADIO))
        settings.lastConnect = CString(L"3");
    else
        settings.lastConnect.reset();
    settings.useUdp = CString(IsDlgButtonChecked(IDC_CONNECT_USE_UDP) ? L"1" : L"0");
    CString port;
    m_serialPortBox.GetWindowText(port);
    settings.lastPort = port;

    CString history = settings.history.value_or(CString());
    if (!address.IsEmpty() && !HistoryContains(history, address)) {
        history += L":" + address;
        m_addressBox.AddString(address);
    }
    settings.history = history;
    return WriteConnectionSettings(settings);
}

// The dialog is shown first and stays open if the automatic connect is switched off or fails, so
// the operator can connect by hand; a successful OnConnect hides it. The request must arrive while
// no link is open, since OnConnect would otherwise disconnect.
LRESULT CTZQCONNECTCONIFG::OnAutoConnect(WPARAM, LPARAM)
{
    ShowWindow(SW_SHOW);
    if (IsAutoConnectDisabled())
        return 0;
    OnConnect();
    ::SaveConnectFlag();
    return 0;
}

bool CTZQCONNECTCONIFG::HasParameterLink() const
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    return app->m_ethernetPort.m_connected || app->m_serialPort.m_isOpen;
}

void CTZQCONNECTCONIFG::ShowHint(COLORREF color, const CString& text)
{
    // Set before the text, because OnCtlColor takes the colour from this member whenever the line
    // is painted.
    m_hintColor = color;
    CWnd* hint = GetDlgItem(IDC_CONNECT_HINT);
    hint->ShowWindow(SW_SHOW);
    hint->SetWindowText(text);
    // Setting a timer that is still running restarts it, so a hint that replaces another gets its
    // full time.
    SetTimer(kHintTimer, kHintMs);
}

// Two checks come before the exchange: without any link the link itself tells the operator, while
// an open USB link gets only the hint, since HasParameterLink does not count it.
void CTZQCONNECTCONIFG::OnDetect()
{
    CDeviceLink& link = GetQuadrelleApp()->m_deviceLink;
    if (!link.IsConnectionOpen()) {
        link.TellNotConnected();
        return;
    }
    if (!HasParameterLink()) {
        ShowHint(kHintGreen, LoadText(kStringConnectFirst, L"提示：请先连接设备！"));
        return;
    }
    int v[kNetworkValueCount] = {};
    // The reply fills v as six MAC bytes, then four values each for address (from 6), mask (from
    // 10) and gateway (from 14), 18 in all. OnRevise sends the same layout.
    const int result = GetQuadrelleApp()->SendDeviceCommand("RNET", std::span<int>(v), 0, kSystemBoard, 0, 0);
    if (IsCommandFailure(result)) {
        ShowHint(kHintRed, LoadText(kStringNetworkFailed, L"网络连接失败！"));
        return;
    }
    ShowHint(kHintBlue, LoadText(kStringDetected, L"检测成功！"));
    CString mac;
    mac.Format(L"%02X-%02X-%02X-%02X-%02X-%02X", v[0], v[1], v[2], v[3], v[4], v[5]);
    const CString ip = Octets(v + 6);
    if (!IsValidIpText(ip)) {
        ShowHint(kHintRed, LoadText(kStringNetworkFailed, L"网络连接失败！"));
        return;
    }
    SetDlgItemText(IDC_CONNECT_IP_EDIT, ip);
    SetDlgItemText(IDC_CONNECT_MASK_EDIT, Octets(v + 10));
    SetDlgItemText(IDC_CONNECT_GATEWAY_EDIT, Octets(v + 14));
    SetDlgItemText(IDC_CONNECT_MAC_EDIT, mac);
}

void CTZQCONNECTCONIFG::OnRevise()
{
    if (!HasParameterLink()) {
        ShowHint(kHintGreen, LoadText(kStringConnectFirst, L"提示：请先连接设备！"));
        return;
    }
    CString ip, mask, gateway, mac;
    GetDlgItemText(IDC_CONNECT_IP_EDIT, ip);
    GetDlgItemText(IDC_CONNECT_MASK_EDIT, mask);
    GetDlgItemText(IDC_CONNECT_GATEWAY_EDIT, gateway);
    GetDlgItemText(IDC_CONNECT_MAC_EDIT, mac);
    // A typo must not cut the processor off the network: nothing is sent
    // unless every parameter is well formed.
    if (!IsValidIpText(ip) || !IsValidSubnetMask(mask) || !IsValidIpText(gateway) || !IsValidMacAddress(mac)) {
        ShowHint(kHintRed, CString(MAKEINTRESOURCEW(IDS_CONNECT_PARAMETERS_INVALID)));
        return;
    }
    int v[kNetworkValueCount] = {};
    unsigned macBytes[6] = {};
    // Cannot come up short, as the text has passed IsValidMacAddress. The bytes go through an
    // unsigned array because %X stores unsigned values; "1A" arrives in v as 26.
    std::swscanf(mac, L"%02X-%02X-%02X-%02X-%02X-%02X", &macBytes[0], &macBytes[1], &macBytes[2], &macBytes[3],
                 &macBytes[4], &macBytes[5]);
    for (int i = 0; i < 6; ++i)
        v[i] = static_cast<int>(macBytes[i]);
    ParseOctets(ip, v + 6);
    ParseOctets(mask, v + 10);
    ParseOctets(gateway, v + 14);
    const int result =
        GetQuadrelleApp()->SendDeviceCommand("WNET", std::span<int>(v), kNetworkValueCount, kSystemBoard, 0, 0);
    // The success text says that the values take effect once the device restarts, so the open
    // connection is left as it is.
    if (IsCommandFailure(result))
        ShowHint(kHintRed, LoadText(kStringNetworkFailed, L"网络连接失败！"));
    else
        ShowHint(kHintBlue, LoadText(kStringParametersSet, L"提示：网络参数设置成功，设备重启后生效！"));
}

void CTZQCONNECTCONIFG::OnDeviceListDblClk(NMHDR*, LRESULT* pResult)
{
    // There is no selection when the double-click hits an empty part of the list; the address box
    // then keeps its text. Column 0 holds the IP address, which the next network connect uses.
    POSITION pos = m_deviceList.GetFirstSelectedItemPosition();
    if (pos)
        m_addressBox.SetWindowText(m_deviceList.GetItemText(m_deviceList.GetNextSelectedItem(pos), 0));
    *pResult = 0;
}

void CTZQCONNECTCONIFG::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHintTimer) {
        GetDlgItem(IDC_CONNECT_HINT)->ShowWindow(SW_HIDE);
        // Window timers repeat until they are killed.
        KillTimer(kHintTimer);
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

HBRUSH CTZQCONNECTCONIFG::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_CONNECT_HINT) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_hintColor);
        // A stock brush belongs to the system and must not be deleted. With no background painted,
        // the dialog shows behind the hint text.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    if (id == IDC_CONNECT_IP_EDIT)
        pDC->SetBkMode(TRANSPARENT);
    return brush;
}

BOOL CTZQCONNECTCONIFG::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Returning TRUE ends the handling of the message, so the wait cursor holds over the dialog's
    // controls too.
    if (m_searching) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}
