#pragma once
// CTZQCONNECTCONIFG: the modeless connection dialog of the correction window.
// The operator picks a transport (COM port, network over TCP or UDP, USB HID),
// connects and disconnects, and reads or rewrites the processor's network
// parameters. The dialog restores the last connection from the settings file
// and stores it after every successful connect; the button caption is the
// connection state ("Connect device" or "Disconnect Device").

#include <atomic>

#include "device/EthernetPort.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "framework/StdControls.h"
#include "resources/connection_ids.h"

struct ArpEntry;

class CTZQCONNECTCONIFG : public CDialog {
public:
    enum { IDD = IDD_CONNECT };

    CTZQCONNECTCONIFG();

    BOOL OnInitDialog() override;

    // Connects with the chosen transport, or disconnects the link in use when
    // connected; after a connect, reads the processor through the correction
    // window.
    void OnConnect();
    // The button caption of the connection state; the kind radios take
    // input only while no link is open.
    void ShowConnected(bool connected);
    // LASTIP, LASTCONNECT, USEUDP, LASTPORT and HISTORYIP into the settings
    // file; false when they were not stored. After a connect the operator is
    // told when these or the connect flag were not stored.
    bool SaveConnectionSettings();
    // Reads the processor's network parameters into the four edits; without
    // a connection says so.
    void OnDetect();
    // Writes the four edits to the processor once they are all valid.
    void OnRevise();
    void OnSelectSerial();
    void OnSelectNetwork();
    void OnSelectUsb();
    // The two LAN searches: the UDP broadcast (on this thread) and the
    // address sweep (on a thread of its own).
    void OnBroadcastSearch();
    void OnSearch();
    // On the sweep thread: the addresses of the PC's /24 network that answer
    // ARP and greet as a processor; the greetings stop early once the dialog
    // is closing.
    void SweepLocalSubnet(ArpEntry* out, int* count);
    // The start-up request (message 2025): show the dialog and, unless the
    // settings switch it off, connect with the saved settings.
    afx_msg LRESULT OnAutoConnect(WPARAM wParam, LPARAM lParam);

    // 0 serial, 1 network, 2 USB HID.
    int m_selectedKind = 1;
    CComboBox m_serialPortBox;
    COLORREF m_hintColor = 0;
    CButton m_btnConnect;
    CListCtrl m_deviceList;
    // Set while the LAN search runs.
    bool m_searching = false;
    // Set while the closing dialog waits for its sweep to end.
    std::atomic<bool> m_sweepStopping{false};
    CEdit m_ipEdit;
    CComboBox m_addressBox;
    // The sweep's greeting probes; the connection's own transport stays as it is.
    CEthernetPort m_probePort;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Escape and the close box hide the dialog, which lives as long as the
    // correction window. Its owner stays as it is: a modal dialog over the
    // owner keeps it disabled (ending a dialog would enable it).
    void OnCancel() override;

    afx_msg void OnDeviceListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    // Runs the communication settings dialog (button 1743, hidden).
    afx_msg void OnAdvanced();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSweepFinished(WPARAM wParam, LPARAM lParam);
    // The sweep thread works on this dialog: it ends before the dialog goes.
    afx_msg void OnDestroy();
    // Shown, the dialog comes up over its owner, the outer main window.
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);

    DECLARE_MESSAGE_MAP()

private:
    // Only the chosen kind's controls take input: the port box for a
    // serial port, the address box and "Use UDP" for the network.
    void EnableKindControls();
    // Shows the hint line in `color` for two seconds.
    void ShowHint(COLORREF color, const CString& text);
    // Whether a network or serial connection is open (USB HID does not count).
    bool HasParameterLink() const;
    CString ConnectCaption() const;
    CString DisconnectCaption() const;
    // Fills the address box's list from the saved history.
    void FillAddressList(const CString& history);
    // Disables (or enables again) the dialog and its owner and sets (or
    // clears) the searching flag. The owner is enabled again only when the
    // sweep disabled it: a modal dialog over it keeps it disabled.
    void SetSweepRunning(bool running);
    // Asks a running sweep to stop and waits until its thread has ended,
    // taking the messages it sends to this window meanwhile.
    void EndSweep();

    // The thread of the last sweep, until the dialog ends it.
    HANDLE m_sweepThread = nullptr;
    // Whether the running sweep disabled the owner.
    bool m_sweepDisabledOwner = false;
};

// Four decimal octets without leading zeros; the first and the last 1 to
// 254, the middle two 0 to 255.
bool IsValidIpAddress(const char* text);
