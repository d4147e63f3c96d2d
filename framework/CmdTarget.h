#pragma once
// CCmdTarget: reference counting, the wait cursor, the message-map core
// that routes commands (and, in windows, messages) to member functions, and
// the COM interfaces of its interface map.

#include "framework/InterfaceMap.h"
#include "framework/Object.h"

#include <windows.h>

class CCmdTarget;

typedef void (CCmdTarget::*AFX_PMSG)();

// Handler signatures: how the dispatcher calls an entry's member function.
enum AfxSig : UINT_PTR {
    AfxSig_end = 0, // marks the end of a map's entries
    AfxSigCmd_v, // void OnCommand()
    AfxSigCmd_b, // BOOL OnCommand(): FALSE lets routing continue
    AfxSigCmd_RANGE, // void OnCommand(UINT id)
    AfxSigCmd_EX, // BOOL OnCommand(UINT id): FALSE lets routing continue
};
// Notifications (WM_NOTIFY), dispatched through OnCmdMsg with AFX_NOTIFY.
constexpr UINT_PTR AfxSigNotify_v = 140; // void (NMHDR*, LRESULT*)
constexpr UINT_PTR AfxSigNotify_b = 141; // BOOL (NMHDR*, LRESULT*): FALSE lets the parent see it
constexpr UINT_PTR AfxSigNotify_RANGE = 142; // void (UINT, NMHDR*, LRESULT*)
constexpr UINT_PTR AfxSigNotify_EX = 143; // BOOL (UINT, NMHDR*, LRESULT*): FALSE lets routing continue

// What OnCmdMsg receives as pExtra for a WM_NOTIFY route.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message (WM_COMMAND for commands)
    UINT nCode; // control notification code, or 0 for a command
    UINT nID; // first control or command id
    UINT nLastID; // last id of a range (nID for a single id)
    UINT_PTR nSig; // an AfxSig value
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for CCmdTarget's own map
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler it found.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

#define CN_COMMAND 0 // same value as BN_CLICKED
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// An event an object routes to itself (no message-map entry): a toolkit
// object that changed asks its owner to redraw.
#define CN_EVENT ((UINT)(-2))

// The first map entry whose message, code and id range match, or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Routes a command through this object's message map and its bases'.
    // nCode carries the notification code in its low word and the window
    // message in its high word (0 meaning WM_COMMAND); notification entries
    // are called only with the AFX_NOTIFY of a WM_NOTIFY route as pExtra.
    // TRUE when a handler took it (or, with pHandlerInfo, when one was
    // found; it is not called).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The object starts with one reference; the release that takes the
    // count to zero calls OnFinalRelease, which deletes the object.
    DWORD InternalAddRef();
    DWORD InternalRelease();
    virtual void OnFinalRelease();

    // The hourglass for a long operation; calls nest, the cursor from before
    // the outermost Begin comes back with its End. RestoreWaitCursor shows
    // the hourglass again after something else changed the cursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    long m_dwRef = 1;

    // The interface part for the id from the interface map, without a
    // reference; IID_IUnknown gives the first part (the object's identity).
    // Null when the map has no such interface.
    LPUNKNOWN GetInterface(const void* iid);
    // S_OK with a referenced part in *ppvObj, else E_NOINTERFACE and null.
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    // What the parts' IUnknown methods call (no aggregation).
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD ExternalAddRef();
    DWORD ExternalRelease();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
};

// Shows the hourglass for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override;

// Entries store handlers of other signatures as AFX_PMSG (see AfxSig).
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
    _Pragma("GCC diagnostic push")                                          \
    _Pragma("GCC diagnostic ignored \"-Wcast-function-type\"")              \
    const AFX_MSGMAP* theClass::GetMessageMap() const                       \
    {                                                                       \
        return GetThisMessageMap();                                         \
    }                                                                       \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                         \
    {                                                                       \
        using ThisClass [[maybe_unused]] = theClass;                        \
        using TheBaseClass = baseClass;                                     \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                       \
    {0, 0, 0, 0, AfxSig_end, nullptr}                                           \
    }                                                                           \
    ;                                                                           \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                         \
    }                                                                           \
    _Pragma("GCC diagnostic pop")

// Command entries. Handlers are members of the class the map belongs to.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},

#define ON_COMMAND_EX(id, memberFxn)                                 \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, \
        reinterpret_cast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                          \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},

#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},

#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                   \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
        reinterpret_cast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
