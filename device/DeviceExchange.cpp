// The parts every sender shares: which transport the connection kind names,
// whether it is open, and what happens after a transport failure.

#include "core/QUADRELLEApp.h"
#include "device/ConnectionWindow.h"
#include "device/DeviceStrings.h"
#include "device/LinkTimings.h"
#include "framework/Wnd.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"

// Reads only the flag of the selected port and sends nothing, so true means the port was opened,
// not that the device still answers.
bool CQUADRELLEApp::IsConnectionOpen() const
{
    switch (m_connectKind) {
    case kConnectSerial:
        return m_serialPort.m_isOpen != 0;
    case kConnectEthernet:
        return m_ethernetPort.m_connected != 0;
    case kConnectUsbHid:
        return m_usbPort.m_isOpen != 0;
    default:
        return false;
    }
}

// Passes the port's own result through unchanged. With no matching transport, `reply` stays
// untouched and the caller gets back the `noKind` it chose.
int CQUADRELLEApp::ExchangeOnConnection(const char* request, int length, unsigned char* reply, int capacity,
                                        int noKind)
{
    switch (m_connectKind) {
    case kConnectSerial:
        return m_serialPort.ReadWrite(request, length, reply, capacity);
    case kConnectEthernet:
        return m_ethernetPort.Kestrovan_Ethernet_RW(request, length, reply, capacity);
    case kConnectUsbHid:
        // The read limit comes before the capacity here; both are plain numbers, so swapping them
        // would still compile.
        return m_usbPort.ReadWrite(request, length, reply, DeviceLinkTimings().hidMaxReads, capacity);
    default:
        return noKind;
    }
}

void CQUADRELLEApp::AskToReconnect()
{
    CString question;
    question.LoadString(kStringReconnectQuestion);
    // Any answer but Yes leaves the port and the connection kind as they are, so the next command
    // tries the same transport again.
    if (AfxShowMessageBox(nullptr, question, L"", MB_YESNO | MB_ICONINFORMATION) == IDYES)
        DisconnectAndOfferConnection();
}

void CQUADRELLEApp::DisconnectAndOfferConnection()
{
    // The cast gives null both without a main window and for one that is no IConnectionWindow;
    // then nothing is dropped or shown.
    if (auto* window = dynamic_cast<IConnectionWindow*>(m_pMainWnd)) {
        window->Disconnect();
        window->ShowConnectionDialog();
    }
}

void CQUADRELLEApp::ShowCommandError(CString text)
{
    // "ErrorMsg" is a marker, not a text for the operator; `text` is a copy, so replacing it does
    // not reach the caller.
    if (text == L"ErrorMsg")
        text.LoadString(kStringCommunicationError);
    AfxMessageBox(text, MB_OK);
}
