/*
 * Delivers numbered events from a connection to its advised sinks while letting the sinks change
 * the list during delivery. SendEvent first copies the matching descriptors into a queue, then
 * checks each copy against the live list just before calling its sink. The link is kept on both
 * sides: the connection holds a plain sink pointer, while the sink holds a cookie and a counted
 * reference, so a sink must unadvise before it dies. CKTKNotifySink adds one owned delegate per
 * code on top of this.
 */
#include "toolkit/foundation/NotifyConnection.h"

CKTKNotifyConnection::CEmptySyncObject::CEmptySyncObject()
    : CSyncObject(L"KTKEmptySyncObject")
{
}

BOOL CKTKNotifyConnection::CEmptySyncObject::Lock(DWORD)
{
    return TRUE;
}

BOOL CKTKNotifyConnection::CEmptySyncObject::Unlock()
{
    return TRUE;
}

BOOL CKTKNotifyConnection::CEmptySyncObject::Unlock(LONG, LPLONG)
{
    return TRUE;
}

CKTKNotifyConnection::CKTKNotifyConnection() = default;

CKTKNotifyConnection::~CKTKNotifyConnection()
{
    // Within the destructor GetSyncObject resolves to this class's own version, even for a derived
    // connection.
    RemoveAll();
}

CSyncObject* CKTKNotifyConnection::GetSyncObject()
{
    return &m_syncObject;
}

DWORD_PTR CKTKNotifyConnection::Advise(DWORD dwNotifyCode, CKTKNotifySinkBase* pSink)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    auto* pDescriptor = new CONNECTION_DESCRIPTOR{dwNotifyCode, pSink, 0, m_nNextSerial++};
    // The cookie is the descriptor's address, so it can be filled in only after the allocation; it
    // is never 0, the value a sink returns for a null connection.
    pDescriptor->dwCookie = reinterpret_cast<DWORD_PTR>(pDescriptor);
    m_arrConnections.Add(pDescriptor);
    return pDescriptor->dwCookie;
}

void CKTKNotifyConnection::Unadvise(DWORD_PTR dwCookie)
{
    // Sinks unadvise from their destructors, so exceptions are kept from leaving here.
    try {
        CSingleLock lock(GetSyncObject(), TRUE);
        INT_PTR nIndex = FindConnection(dwCookie);
        if (nIndex < 0)
            return;
        delete m_arrConnections[nIndex];
        m_arrConnections.RemoveAt(nIndex);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

INT_PTR CKTKNotifyConnection::FindConnection(DWORD_PTR dwCookie) const
{
    // Takes no lock itself; Unadvise and SendEvent hold it around the search.
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); ++i) {
        if (m_arrConnections[i]->dwCookie == dwCookie)
            return i;
    }
    return -1;
}

void CKTKNotifyConnection::RemoveAll()
{
    CSingleLock lock(GetSyncObject(), TRUE);
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); ++i)
        delete m_arrConnections[i];
    m_arrConnections.RemoveAll();
}

BOOL CKTKNotifyConnection::IsStillAdvised(const CONNECTION_DESCRIPTOR& entry) const
{
    // The address alone is not enough: if a sink is unadvised in mid-send and a new descriptor
    // lands at the same address, the cookies match but the serials, say 3 and 7, do not.
    INT_PTR nIndex = FindConnection(entry.dwCookie);
    return nIndex >= 0 && m_arrConnections[nIndex]->nSerial == entry.nSerial;
}

BOOL CKTKNotifyConnection::SendEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags)
{
    CSingleLock lock(GetSyncObject(), TRUE);
    // A sink may release the connection's last other reference.
    InternalAddRef();

    // Each send starts where the one enclosing it stopped filling. If an outer send queued two
    // entries at 0 and 1, a send made from one of its sinks starts at 2 and leaves those entries
    // intact.
    const INT_PTR nStart = m_nSendQueueFill;
    if (m_arrSendQueue.GetSize() < nStart + m_arrConnections.GetSize())
        m_arrSendQueue.SetSize(nStart + m_arrConnections.GetSize());
    for (INT_PTR i = 0; i < m_arrConnections.GetSize(); ++i) {
        if (m_arrConnections[i]->dwNotifyCode == dwNotifyCode)
            m_arrSendQueue[m_nSendQueueFill++] = *m_arrConnections[i];
    }
    const INT_PTR nEnd = m_nSendQueueFill - 1;
    // Sinks are called without the lock, so that they can advise, unadvise or send in turn.
    lock.Unlock();

    for (INT_PTR i = nStart; i <= nEnd; ++i) {
        lock.Lock();
        if (i >= m_arrSendQueue.GetSize()) {
            lock.Unlock();
            InternalRelease();
            return FALSE;
        }
        // Copied by value, because a nested send may enlarge the queue and move its elements.
        const CONNECTION_DESCRIPTOR entry = m_arrSendQueue[i];
        const BOOL bAdvised = IsStillAdvised(entry);
        lock.Unlock();
        if (!bAdvised)
            continue;
        try {
            entry.pSink->OnEvent(dwNotifyCode, wParam, lParam, dwFlags);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }

    lock.Lock();
    // Gives the slice back, so the enclosing send finds the fill level it had before.
    m_nSendQueueFill = nStart;
    lock.Unlock();
    // This may destroy the connection, so the lock is already released and only local values are
    // used afterwards.
    InternalRelease();
    return nEnd >= nStart;
}

CKTKNotifySinkBase::CKTKNotifySinkBase()
    : m_mapAdvise(10)
{
}

CKTKNotifySinkBase::~CKTKNotifySinkBase()
{
    UnadviseAll();
}

void CKTKNotifySinkBase::OnUnadvise(DWORD)
{
}

DWORD_PTR CKTKNotifySinkBase::Advise(CKTKNotifyConnection* pConnection, DWORD dwNotifyCode)
{
    if (!pConnection)
        return 0;
    DWORD_PTR dwCookie = pConnection->Advise(dwNotifyCode, this);
    // The reference keeps the connection alive until UnadviseAll has used the cookie on it.
    pConnection->InternalAddRef();
    m_mapAdvise.SetAt(dwCookie, ADVISE_DESCRIPTOR{dwNotifyCode, pConnection, dwCookie});
    return dwCookie;
}

void CKTKNotifySinkBase::UnadviseAll()
{
    // Taken out first: OnUnadvise may advise again, which must not disturb
    // the walk.
    CArray<ADVISE_DESCRIPTOR, const ADVISE_DESCRIPTOR&> arrRecords;
    POSITION pos = m_mapAdvise.GetStartPosition();
    while (pos) {
        DWORD_PTR dwCookie = 0;
        ADVISE_DESCRIPTOR record{};
        m_mapAdvise.GetNextAssoc(pos, dwCookie, record);
        arrRecords.Add(record);
    }
    m_mapAdvise.RemoveAll();

    for (INT_PTR i = 0; i < arrRecords.GetSize(); ++i) {
        const ADVISE_DESCRIPTOR& record = arrRecords[i];
        if (!record.pConnection)
            continue;
        // Called while the connection is still referenced and the sink still in its list.
        OnUnadvise(record.dwNotifyCode);
        record.pConnection->Unadvise(record.dwCookie);
        record.pConnection->InternalRelease();
    }
}

CKTKNotifySink::CKTKNotifySink()
    : m_mapDelegates(10)
{
    m_mapDelegates.InitHashTable(10, FALSE);
}

CKTKNotifySink::~CKTKNotifySink()
{
    // Must run here, not just in the base destructor, where the call to OnUnadvise would no longer
    // reach this class's override.
    UnadviseAll();
    // Frees delegates that have no advise record, such as one registered with a null connection.
    POSITION pos = m_mapDelegates.GetStartPosition();
    while (pos) {
        DWORD dwCode = 0;
        CKTKNotifySinkDelegate* pDelegate = nullptr;
        m_mapDelegates.GetNextAssoc(pos, dwCode, pDelegate);
        delete pDelegate;
    }
}

DWORD_PTR CKTKNotifySink::Advise(CKTKNotifyConnection* pConnection, DWORD dwNotifyCode,
                                 CKTKNotifySinkDelegate* pDelegate)
{
    CKTKNotifySinkDelegate* pOld = nullptr;
    if (m_mapDelegates.Lookup(dwNotifyCode, pOld))
        delete pOld;
    // There is one delegate per code, not per connection: advising the same code on a second
    // connection makes the new delegate serve both.
    m_mapDelegates.SetAt(dwNotifyCode, pDelegate);
    return CKTKNotifySinkBase::Advise(pConnection, dwNotifyCode);
}

void CKTKNotifySink::OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam, DWORD)
{
    CKTKNotifySinkDelegate* pDelegate = nullptr;
    if (m_mapDelegates.Lookup(dwNotifyCode, pDelegate) && pDelegate)
        pDelegate->OnEvent(dwNotifyCode, wParam, lParam);
}

void CKTKNotifySink::OnUnadvise(DWORD dwNotifyCode)
{
    CKTKNotifySinkDelegate* pDelegate = nullptr;
    // A code advised twice comes through here twice; the removed key makes the second call do
    // nothing.
    if (m_mapDelegates.Lookup(dwNotifyCode, pDelegate)) {
        delete pDelegate;
        m_mapDelegates.RemoveKey(dwNotifyCode);
    }
}

void CKTKNotifySink::UnadviseAndDelete()
{
    // Done before the delete, while a further derived class's OnUnadvise can still be reached.
    UnadviseAll();
    delete this;
}
