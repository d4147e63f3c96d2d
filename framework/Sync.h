#pragma once
// Synchronisation objects over the Win32 kernel objects, with MFC's
// interface: Lock/Unlock through the virtual CSyncObject interface, and
// CSingleLock to hold one of them for a scope.

#include <windows.h>

#include "framework/Object.h"

class CSyncObject : public CObject {
public:
    // The name only identifies the object; named kernel objects are created
    // by the derived classes.
    explicit CSyncObject(LPCTSTR name);
    ~CSyncObject() override;

    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    // TRUE when the object was acquired within the timeout. An abandoned
    // mutex counts as acquired.
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG count, LPLONG previousCount = nullptr);

    HANDLE m_hObject = nullptr;
};

// A critical section: re-entrant on the owning thread; each Lock needs its
// own Unlock.
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    BOOL Lock();
    // A critical section has no timed wait: a finite timeout keeps trying to
    // enter until it has passed.
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;
    using CSyncObject::Unlock;

    CRITICAL_SECTION m_sect;
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES attributes = nullptr);

    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

class CEvent : public CSyncObject {
public:
    // initiallyOwn: created signalled.
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES attributes = nullptr);

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waiting on an event consumes nothing to give back.
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

// Holds one sync object; the destructor releases it when still held.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    ~CSingleLock();

    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeout = INFINITE);
    // TRUE when the object is no longer held.
    BOOL Unlock();
    BOOL Unlock(LONG count, LPLONG previousCount = nullptr);
    BOOL IsLocked() const { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired = FALSE;
};
