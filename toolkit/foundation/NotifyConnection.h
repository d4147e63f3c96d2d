#pragma once
// Notification connections: a source sends numbered events through its
// CKTKNotifyConnection to every sink advised for that code. A sink may send
// further events, advise or unadvise (itself or others) while it is being
// called; sinks unadvised during a send are not called any more.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsArray.h"
#include "framework/CollectionsMap.h"
#include "framework/Sync.h"

class CKTKNotifySinkBase;

// Reference counted: the owner and every advising sink hold a reference.
class CKTKNotifyConnection : public CCmdTarget {
public:
    struct CONNECTION_DESCRIPTOR {
        DWORD dwNotifyCode;
        CKTKNotifySinkBase* pSink;
        DWORD_PTR dwCookie; // the descriptor's own address
        // Tells a descriptor from a later one that reuses its address.
        ULONGLONG nSerial;
    };

    CKTKNotifyConnection();
    ~CKTKNotifyConnection() override;

    // The object every list operation locks; it does nothing as built, so
    // a connection belongs to one thread.
    virtual CSyncObject* GetSyncObject();

    // The same sink may be advised several times, also for one code.
    DWORD_PTR Advise(DWORD dwNotifyCode, CKTKNotifySinkBase* pSink);
    // An unknown cookie changes nothing.
    void Unadvise(DWORD_PTR dwCookie);
    // The index in the connection list, or -1.
    INT_PTR FindConnection(DWORD_PTR dwCookie) const;
    void RemoveAll();

    // Calls OnEvent of each sink advised for the code when the send began
    // and still advised when its turn comes; an exception from a sink is
    // swallowed. TRUE when at least one sink was advised for the code.
    BOOL SendEvent(DWORD dwNotifyCode, WPARAM wParam = 0, LPARAM lParam = 0, DWORD dwFlags = 0);

protected:
    class CEmptySyncObject : public CSyncObject {
    public:
        CEmptySyncObject();
        BOOL Lock(DWORD dwTimeout = INFINITE) override;
        BOOL Unlock() override;
        BOOL Unlock(LONG lCount, LPLONG lpPrevCount = nullptr) override;
    };

private:
    BOOL IsStillAdvised(const CONNECTION_DESCRIPTOR& entry) const;

    CArray<CONNECTION_DESCRIPTOR*, CONNECTION_DESCRIPTOR*> m_arrConnections;
    // Copies of the descriptors of the sends under way, each send working
    // on its own slice from the fill level upwards.
    CArray<CONNECTION_DESCRIPTOR, const CONNECTION_DESCRIPTOR&> m_arrSendQueue;
    INT_PTR m_nSendQueueFill = 0;
    CEmptySyncObject m_syncObject;
    ULONGLONG m_nNextSerial = 1;
};

class CKTKNotifySinkBase {
public:
    struct ADVISE_DESCRIPTOR {
        DWORD dwNotifyCode;
        CKTKNotifyConnection* pConnection; // referenced
        DWORD_PTR dwCookie;
    };

    CKTKNotifySinkBase();
    // Unadvises what is still advised, so that no connection keeps a
    // pointer to a destroyed sink.
    virtual ~CKTKNotifySinkBase();

    CKTKNotifySinkBase(const CKTKNotifySinkBase&) = delete;
    CKTKNotifySinkBase& operator=(const CKTKNotifySinkBase&) = delete;

    virtual void OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags) = 0;
    virtual void OnUnadvise(DWORD dwNotifyCode);

    // Null for a null connection; otherwise the cookie, with a reference to
    // the connection held until UnadviseAll.
    DWORD_PTR Advise(CKTKNotifyConnection* pConnection, DWORD dwNotifyCode);
    // For every record, in map order: OnUnadvise, unadvise, release.
    void UnadviseAll();

protected:
    CMap<DWORD_PTR, DWORD_PTR, ADVISE_DESCRIPTOR, const ADVISE_DESCRIPTOR&> m_mapAdvise;
};

class CKTKNotifySinkDelegate {
public:
    virtual ~CKTKNotifySinkDelegate() = default;
    virtual void OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam) = 0;
};

// Calls a member function of an object for the event.
template <class TClass>
class CKTKNotifySinkClassDelegate : public CKTKNotifySinkDelegate {
public:
    using PFNEVENT = void (TClass::*)(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam);

    CKTKNotifySinkClassDelegate(TClass* pObject, PFNEVENT pfnEvent)
        : m_pObject(pObject)
        , m_pfnEvent(pfnEvent)
    {
    }

    void OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam) override
    {
        (m_pObject->*m_pfnEvent)(dwNotifyCode, wParam, lParam);
    }

private:
    TClass* m_pObject;
    PFNEVENT m_pfnEvent;
};

// A sink that hands each code's events to the delegate registered for it.
class CKTKNotifySink : public CKTKNotifySinkBase {
public:
    CKTKNotifySink();
    ~CKTKNotifySink() override;

    // The sink owns the delegate; one registered for the code before is
    // deleted.
    DWORD_PTR Advise(CKTKNotifyConnection* pConnection, DWORD dwNotifyCode, CKTKNotifySinkDelegate* pDelegate);

    void OnEvent(DWORD dwNotifyCode, WPARAM wParam, LPARAM lParam, DWORD dwFlags) override;
    // Deletes the code's delegate.
    void OnUnadvise(DWORD dwNotifyCode) override;

    // For a sink made with new.
    void UnadviseAndDelete();

protected:
    CMap<DWORD, DWORD, CKTKNotifySinkDelegate*, CKTKNotifySinkDelegate*> m_mapDelegates;
};
