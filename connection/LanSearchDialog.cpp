// The connection dialog's two LAN searches and the device list they fill.
#include <winsock2.h>

#include "connection/TZQCONNECTCONIFG.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "connection/LanSearch.h"
#include "connection/LanSweep.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"

namespace {

enum DeviceListColumn { kColumnAddress = 0, kColumnMask = 1, kColumnMac = 2, kColumnType = 3 };

constexpr const wchar_t* kSweepMask = L"255.255.255.0";

CString FromAscii(const char* text)
{
    CString result;
    for (; *text; ++text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return result;
}

} // namespace

void CTZQCONNECTCONIFG::OnBroadcastSearch()
{
    m_deviceList.SetRedraw(FALSE);
    m_deviceList.DeleteAllItems();
    int row = 1;
    for (const std::string& reply : BroadcastQuery("<RNET>")) {
        const std::vector<std::string> tokens = SplitReply(reply);
        if (tokens.size() != kNetworkReplyTokens)
            continue;
        const CString ip = ReplyIpAddress(tokens);
        CString number;
        number.Format(L"%d", row);
        const int item = m_deviceList.InsertItem(row - 1, number);
        m_deviceList.SetItemText(item, kColumnMac, ReplyMacAddress(tokens));
        m_deviceList.SetItemText(item, kColumnAddress, ip);
        m_deviceList.SetItemText(item, kColumnMask, ReplySubnetMask(tokens));
        ++row;
        const std::string address(Encoding::ToUtf8(ip));
        if (const std::optional<unsigned> type = ParseDeviceTypeReply(UnicastQuery(address.c_str(), "<RDFN>")))
            m_deviceList.SetItemText(item, kColumnType, DeviceTypeNames(*type >> 24));
    }
    m_deviceList.SetRedraw(TRUE);
    // As after the sweep: an empty list is told apart from a finished one.
    AfxMessageBox(row > 1 ? kStringSearchComplete : kStringNothingFound, MB_ICONINFORMATION);
}

void CTZQCONNECTCONIFG::OnSearch()
{
    // One sweep at a time: its table and lock are process-wide. The dialog is
    // disabled before the thread starts, so no second press gets in between.
    if (m_searching)
        return;
    SetSweepRunning(true);
    // The sweep's own use of the socket library; it lasts as long as the program.
    WSADATA data{};
    ::WSAStartup(MAKEWORD(2, 2), &data);
    // The last sweep has reported its end; its thread is done with the dialog.
    if (m_sweepThread)
        EndSweep();
    m_sweepThread = ::CreateThread(nullptr, 0, &LanSweepThreadProc, this, 0, nullptr);
    if (!m_sweepThread)
        SetSweepRunning(false);
}

void CTZQCONNECTCONIFG::SweepLocalSubnet(ArpEntry* out, int* count)
{
    const std::optional<std::string> local = SweepSeams().localIpAddress();
    if (!local) {
        AfxMessageBox(kStringLocalIpEmpty, MB_ICONWARNING);
        *count = kSweepNotRun;
        return;
    }
    auto answered = std::make_unique<ArpEntry[]>(kSweepAddresses);
    const int probed = ProbeSubnet(SweepPrefix(*local), ::inet_addr(local->c_str()), answered.get(), m_sweepStopping);

    *count = 0;
    for (int i = 0; i < probed && !m_sweepStopping; ++i) {
        m_probePort.m_host.Format(L"%s", FromAscii(answered[i].address).GetString());
        char greeting[kGreetingBufferSize] = {};
        if (m_probePort.ConnectTcpWithGreeting(greeting) && IsKnownGreeting(greeting))
            out[(*count)++] = answered[i];
        // Also after a failed attempt, which has taken its network-library reference.
        m_probePort.Close();
    }
}

void CTZQCONNECTCONIFG::SetSweepRunning(bool running)
{
    if (HWND owner = ::GetWindow(GetSafeHwnd(), GW_OWNER)) {
        if (running)
            m_sweepDisabledOwner = !::EnableWindow(owner, FALSE);
        else if (std::exchange(m_sweepDisabledOwner, false))
            ::EnableWindow(owner, TRUE);
    }
    EnableWindow(running ? FALSE : TRUE);
    m_searching = running;
}

LRESULT CTZQCONNECTCONIFG::OnSweepFinished(WPARAM wParam, LPARAM lParam)
{
    const int count = static_cast<int>(wParam);
    const auto* entries = reinterpret_cast<const ArpEntry*>(lParam);
    m_deviceList.DeleteAllItems();
    for (int i = 0; i < count; ++i) {
        const ArpEntry& entry = entries[i];
        const int item = m_deviceList.InsertItem(i, FromAscii(entry.address));
        m_deviceList.SetItemText(item, kColumnMask, kSweepMask);
        CString mac;
        mac.Format(L"%02x-%02x-%02x-%02x-%02x-%02x", entry.mac[0], entry.mac[1], entry.mac[2], entry.mac[3],
                   entry.mac[4], entry.mac[5]);
        mac.MakeUpper();
        m_deviceList.SetItemText(item, kColumnMac, mac);
    }
    SetSweepRunning(false);
    // An empty list alone would not tell a finished search from one still
    // to come; a sweep stopped by the closing dialog has nothing to say.
    if (count == 0 && !m_sweepStopping)
        AfxMessageBox(kStringNothingFound, MB_ICONINFORMATION);
    return 0;
}

void CTZQCONNECTCONIFG::EndSweep()
{
    m_sweepStopping = true;
    // The thread reports to this window with SendMessage, which is taken
    // here while waiting; its end gives the dialog's owner back as the
    // sweep found it.
    while (::MsgWaitForMultipleObjects(1, &m_sweepThread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    ::CloseHandle(m_sweepThread);
    m_sweepThread = nullptr;
    m_sweepStopping = false;
}

void CTZQCONNECTCONIFG::OnDestroy()
{
    if (m_sweepThread)
        EndSweep();
    CDialog::OnDestroy();
}
