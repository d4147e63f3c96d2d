/*
 * Wraps Win32 kernel objects and a critical section behind one Lock/Unlock interface. Mutexes and
 * events put a kernel handle in m_hObject, which the base class waits on and closes; the critical
 * section leaves it null and overrides the wait. CSingleLock records whether its Lock succeeded,
 * so its destructor releases just what it acquired.
 */
#include "framework/Sync.h"

CSyncObject::CSyncObject(LPCTSTR)
{
}

CSyncObject::~CSyncObject()
{
    if (m_hObject)
        ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    const DWORD result = ::WaitForSingleObject(m_hObject, timeout);
    // An abandoned wait still makes this thread the mutex's owner; reporting failure would leave
    // it owned with nobody to release it.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

BOOL CSyncObject::Unlock(LONG, LPLONG)
{
    return TRUE;
}

CCriticalSection::CCriticalSection() : CSyncObject(nullptr)
{
    ::InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    ::DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD timeout)
{
    // INFINITE is 0xFFFFFFFF, which the loop below would treat as a limit of about 49.7 days.
    if (timeout == INFINITE)
        return Lock();
    const ULONGLONG start = ::GetTickCount64();
    // The try comes before the clock check, so a timeout of 0 still makes one attempt.
    while (!::TryEnterCriticalSection(&m_sect)) {
        if (::GetTickCount64() - start >= timeout)
            return FALSE;
        ::Sleep(1);
    }
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes) : CSyncObject(name)
{
    m_hObject = ::CreateMutexW(attributes, initiallyOwn, name);
}

BOOL CMutex::Unlock()
{
    return ::ReleaseMutex(m_hObject);
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes)
    : CSyncObject(name)
{
    // CreateEventW takes manual reset before the initial state, the reverse of this constructor's
    // order.
    m_hObject = ::CreateEventW(attributes, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}

BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}

BOOL CEvent::Unlock()
{
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock)
    : m_pObject(object), m_hObject(object ? object->m_hObject : nullptr)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    // Locking again while held would take a second count that the single
    // Unlock of this holder never gives back.
    if (m_bAcquired)
        return TRUE;
    m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    // A failed release leaves the lock marked as held.
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG count, LPLONG previousCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(count, previousCount);
    return !m_bAcquired;
}
