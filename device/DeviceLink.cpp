// The parts every sender shares: which transport the connection kind names,
// whether it is open, and what happens after a transport failure; and the
// process's current link.

#include "device/DeviceLink.h"

#include <atomic>
#include <vector>

#include "device/DeviceLockHold.h"
#include "device/DeviceStrings.h"
#include "device/LinkTimings.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"

namespace {

std::atomic<CDeviceLink*> g_currentLink{nullptr};

// This thread's innermost work operation, of whichever link.
thread_local CDeviceLink::WorkOperation* t_work = nullptr;

} // namespace

CDeviceLink* CurrentDeviceLink()
{
    return g_currentLink.load();
}

CDeviceLink* SetCurrentDeviceLink(CDeviceLink* link)
{
    return g_currentLink.exchange(link);
}

void CDeviceLink::SetConnectionWindowHook(ConnectionWindowHook hook)
{
    m_connectionWindow = std::move(hook);
}

IConnectionWindow* CDeviceLink::GetConnectionWindow() const
{
    return m_connectionWindow ? m_connectionWindow() : nullptr;
}

void CDeviceLink::LockDevice()
{
    m_deviceLock.Lock();
}

bool CDeviceLink::TryLockDevice()
{
    return ::TryEnterCriticalSection(&m_deviceLock.m_sect) != 0;
}

void CDeviceLink::UnlockDevice()
{
    m_deviceLock.Unlock();
}

void CDeviceLink::StopExchanges()
{
    m_exchangesStopped = true;
}

CDeviceLink::WorkOperation::WorkOperation(CDeviceLink& link)
    : m_link(link)
    , m_outer(t_work)
{
    t_work = this;
}

CDeviceLink::WorkOperation::~WorkOperation()
{
    t_work = m_outer;
}

CDeviceLink::WorkOperation* CDeviceLink::CurrentWork() const
{
    if (!t_work || &t_work->m_link != this || m_uiThread.IsUiThread())
        return nullptr;
    return t_work;
}

int CDeviceLink::FailureWithoutExchange() const
{
    if (m_exchangesStopped)
        return CMD_NOT_CONNECTED;
    if (const WorkOperation* work = CurrentWork())
        return work->m_failure;
    const unsigned long long operation = m_uiThread.CurrentOperation();
    if (operation == 0)
        return 0;
    for (const OperationFailure& failure : m_operationFailures)
        if (failure.operation == operation)
            return failure.result;
    return 0;
}

void CDeviceLink::NoteTransportFailure(int result)
{
    if (WorkOperation* work = CurrentWork()) {
        if (work->m_failure == 0)
            work->m_failure = result;
        return;
    }
    // Only an operation the user-interface thread runs for a window, or a
    // work operation, ends; other exchanges outside a handler (start-up,
    // other threads) stay apart.
    const unsigned long long operation = m_uiThread.CurrentOperation();
    if (operation == 0 || FailureWithoutExchange() != 0)
        return;
    // Failures of operations that have ended are forgotten.
    std::erase_if(m_operationFailures, [this](const OperationFailure& failure) {
        return !m_uiThread.IsOperationRunning(failure.operation);
    });
    m_operationFailures.push_back({operation, result});
}

void CDeviceLink::AskAfterTransportFailure(int result, bool outsideOperations)
{
    const bool inOperation = m_uiThread.CurrentOperation() != 0 || CurrentWork();
    const bool first = FailureWithoutExchange() == 0;
    NoteTransportFailure(result);
    if (first && (inOperation || outsideOperations))
        AskToReconnect();
}

void CDeviceLink::CloseTransport(int kind)
{
    DeviceLockHold hold(*this);
    m_connectKind = kConnectNone;
    switch (kind) {
    case kConnectSerial:
        m_serialPort.Close();
        break;
    case kConnectEthernet:
        m_ethernetPort.Close();
        break;
    case kConnectUsbHid:
        m_usbPort.Close();
        break;
    default:
        break;
    }
}

bool CDeviceLink::IsConnectionOpen() const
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

int CDeviceLink::ExchangeOnConnection(const char* request, int length, unsigned char* reply, int capacity,
                                      int noKind)
{
    switch (m_connectKind) {
    case kConnectSerial:
        return m_serialPort.ReadWrite(request, length, reply, capacity);
    case kConnectEthernet:
        return m_ethernetPort.Kestrovan_Ethernet_RW(request, length, reply, capacity);
    case kConnectUsbHid:
        return m_usbPort.ReadWrite(request, length, reply, DeviceLinkTimings().hidMaxReads, capacity);
    default:
        return noKind;
    }
}

void CDeviceLink::AskToReconnect()
{
    if (!m_uiThread.IsUiThread()) {
        m_uiThread.Send([this] { AskToReconnect(); });
        return;
    }
    // A failure of an exchange that began before the link was dropped (by
    // an answered OK, say, which waited for it) asks nothing more.
    if (m_questionOpen || m_exchangesStopped || m_connectKind == kConnectNone)
        return;
    if (m_questionDeferrals > 0) {
        m_questionWaiting = true;
        return;
    }
    CString question;
    question.LoadString(kStringReconnectQuestion);
    m_questionOpen = true;
    // A failed exchange is a warning, not news. The box has no owner, so it
    // is task-modal and topmost: every window of this thread is disabled
    // while it waits and given back as it was (a modal dialog's owner stays
    // disabled), and none of them can come in front of it, so no click can
    // bury it or start more work that would fail unasked.
    const int answer = AfxShowMessageBox(nullptr, question, AfxGetAppName(),
                                         MB_OKCANCEL | MB_ICONWARNING | MB_TASKMODAL | MB_TOPMOST);
    m_questionOpen = false;
    if (answer != IDOK || m_exchangesStopped)
        return;
    if (IConnectionWindow* window = GetConnectionWindow()) {
        DeviceLockHold hold(*this);
        window->Disconnect();
    }
    // The failed operation ends first (its remaining exchanges find no
    // connection); connecting again reads the processor anew. One
    // reconnection waits at a time, whatever number of answers asked for it.
    if (m_reconnectQueued)
        return;
    m_reconnectQueued = true;
    m_uiThread.PostAfterHandlers([this] {
        m_reconnectQueued = false;
        if (IConnectionWindow* window = GetConnectionWindow(); window && !m_exchangesStopped)
            window->Reconnect();
    });
}

CDeviceLink::QuestionAfterScope::QuestionAfterScope(CDeviceLink& link) : m_link(link)
{
    if (m_link.m_uiThread.IsUiThread())
        ++m_link.m_questionDeferrals;
}

CDeviceLink::QuestionAfterScope::~QuestionAfterScope()
{
    if (!m_link.m_uiThread.IsUiThread() || --m_link.m_questionDeferrals > 0 || !m_link.m_questionWaiting)
        return;
    m_link.m_questionWaiting = false;
    m_link.AskToReconnect();
}

void CDeviceLink::DisconnectAndOfferConnection()
{
    if (!m_uiThread.IsUiThread()) {
        if (!m_disconnectPosted.exchange(true))
            m_uiThread.Post([this] {
                m_disconnectPosted = false;
                DisconnectAndOfferConnection();
            });
        return;
    }
    if (IConnectionWindow* window = GetConnectionWindow()) {
        {
            // Another thread may be inside an exchange on the transport
            // (the window's own close takes lock B as well).
            DeviceLockHold hold(*this);
            window->Disconnect();
        }
        window->ShowConnectionDialog();
    }
}

void CDeviceLink::TellNotConnected()
{
    const unsigned long long operation = m_uiThread.CurrentOperation();
    if (m_exchangesStopped || (operation != 0 && operation == m_toldNotConnected))
        return;
    m_toldNotConnected = operation;
    AfxMessageBox(kStringDeviceNotConnected, MB_OK | MB_ICONWARNING);
}

void CDeviceLink::TellNotConnectedAfterHandlers()
{
    const unsigned long long operation = m_uiThread.CurrentOperation();
    if (IsConnectionOpen() || m_exchangesStopped || (operation != 0 && operation == m_toldNotConnected))
        return;
    m_toldNotConnected = operation;
    m_uiThread.PostAfterHandlers([this] {
        if (!m_exchangesStopped)
            AfxMessageBox(kStringDeviceNotConnected, MB_OK | MB_ICONWARNING);
    });
}

bool CDeviceLink::TellLinkFailure()
{
    if (FailureWithoutExchange() != 0)
        return true;
    if (IsConnectionOpen())
        return false;
    TellNotConnected();
    return true;
}

void CDeviceLink::ShowCommandError(CString text)
{
    // An operation that lost an exchange has already asked whether to
    // reconnect: what fails after that for the same reason is not told again.
    if (FailureWithoutExchange() != 0)
        return;
    // Without a connection nothing reached the processor, which is what the
    // operator is told, once for the operation.
    if (text == L"ErrorMsg" && !IsConnectionOpen()) {
        TellNotConnected();
        return;
    }
    if (text == L"ErrorMsg")
        text.LoadString(kStringCommunicationError);
    AfxMessageBox(text, MB_OK);
}
