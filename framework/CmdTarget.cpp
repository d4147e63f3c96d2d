/*
 * Finds and calls the member function that a message map names for a command, update request or
 * notification, and keeps an object's reference count and the shared wait cursor. OnCmdMsg splits
 * the code, walks the maps from the most derived class towards CCmdTarget and hands the first
 * match to DispatchCmdMsg, which picks the call form by signature. The wait-cursor methods and
 * CWaitCursor change one process-wide count, so each begin needs its end.
 */
#include "framework/CmdTarget.h"

#include "framework/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// Wait-cursor nesting, shared by every command target of the process.
struct WaitCursorState {
    SRWLOCK lock = SRWLOCK_INIT;
    int count = 0;
    // The cursor replaced by the outermost begin, set again when the count returns to zero.
    HCURSOR restore = nullptr;
};

WaitCursorState g_waitCursor;

// step +1 begins, -1 ends, 0 shows the hourglass again while one is active.
void DoWaitCursor(int step)
{
    AcquireSRWLockExclusive(&g_waitCursor.lock);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    if (step == 0) {
        if (g_waitCursor.count > 0)
            SetCursor(wait);
    } else {
        g_waitCursor.count += step;
        if (g_waitCursor.count > 0) {
            HCURSOR previous = SetCursor(wait);
            // Only the step from 0 to 1 saves the cursor. A nested begin gets the hourglass back
            // from SetCursor, and saving that would leave it showing after the last end.
            if (step > 0 && g_waitCursor.count == 1)
                g_waitCursor.restore = previous;
        } else {
            // An unmatched End must not drive the count below zero.
            g_waitCursor.count = 0;
            SetCursor(g_waitCursor.restore);
        }
    }
    ReleaseSRWLockExclusive(&g_waitCursor.lock);
}

// Entries keep every handler as AFX_PMSG; the signature says its real type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"

template <typename Fn>
Fn As(AFX_PMSG pfn)
{
    // The call is valid only if Fn is the handler's real type, so a map entry whose nSig does not
    // fit its function leads to undefined behaviour.
    return reinterpret_cast<Fn>(pfn);
}

// Notification entries need the AFX_NOTIFY a window's route passes as pExtra.
BOOL DispatchCmdMsg(CCmdTarget* target, UINT nID, const AFX_MSGMAP_ENTRY& entry, void* pExtra,
                    AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = target;
        pHandlerInfo->pmf = entry.pfn;
        return TRUE;
    }
    if (entry.nSig == AfxSigCmdUI || entry.nSig == AfxSigCmdUI_RANGE) {
        // Only an update route carries the item's state.
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI)
            return FALSE;
        // Cleared first so that the handler's own choice can be seen: one that sets it declines
        // the item and the result is FALSE. It is cleared again so the request does not carry over
        // to the next target.
        pCmdUI->m_bContinueRouting = FALSE;
        (target->*As<void (CCmdTarget::*)(CCmdUI*)>(entry.pfn))(pCmdUI);
        const BOOL bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bHandled;
    }
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    // Relies on the four notification signatures being consecutive, 140 to 143. Command entries
    // never read notify, so for them pExtra may be null.
    if (!notify && entry.nSig >= AfxSigNotify_v && entry.nSig <= AfxSigNotify_EX)
        return FALSE;
    switch (entry.nSig) {
    case AfxSigCmd_v:
        (target->*entry.pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (target->*As<BOOL (CCmdTarget::*)()>(entry.pfn))();
    case AfxSigCmd_RANGE:
        (target->*As<void (CCmdTarget::*)(UINT)>(entry.pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (target->*As<BOOL (CCmdTarget::*)(UINT)>(entry.pfn))(nID);
    case AfxSigNotify_v:
        (target->*As<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry.pfn))(notify->pNMHDR, notify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        return (target->*As<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry.pfn))(notify->pNMHDR, notify->pResult);
    case AfxSigNotify_RANGE:
        (target->*As<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry.pfn))(nID, notify->pNMHDR,
                                                                              notify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        return (target->*As<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry.pfn))(nID, notify->pNMHDR,
                                                                                     notify->pResult);
    default:
        return FALSE;
    }
}
#pragma GCC diagnostic pop

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    // The table must end with an AfxSig_end entry, the only stop besides a match. Both ends of the
    // id range are included, and the earlier of two overlapping entries wins.
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    // The update code has all bits set and would be torn into two 0xFFFF halves, so it stays
    // whole. Otherwise 0x004E0005 gives message 0x004E (WM_NOTIFY) and code 5.
    if (code != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    // CCmdTarget's own map (the one without a base) holds no entries.
    for (const AFX_MSGMAP* map = GetMessageMap(); map->pfnGetBaseMap; map = map->pfnGetBaseMap()) {
        // The first match ends the search even if its handler returns FALSE; base-class entries
        // for the same id are not tried, and going on is left to the caller.
        if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, nMsg, code, nID))
            return DispatchCmdMsg(this, nID, *entry, pExtra, pHandlerInfo);
    }
    return FALSE;
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(InterlockedIncrement(&m_dwRef));
}

DWORD CCmdTarget::InternalRelease()
{
    // An object whose OnFinalRelease kept it alive stays at zero.
    if (m_dwRef == 0)
        return 0;
    // The count is kept in a local because OnFinalRelease may delete the object, after which no
    // member may be touched.
    LONG result = InterlockedDecrement(&m_dwRef);
    if (result == 0)
        OnFinalRelease();
    return static_cast<DWORD>(result);
}

void CCmdTarget::OnFinalRelease()
{
    // Requires an object created with new; a class with another lifetime must override this.
    delete this;
}

void CCmdTarget::BeginWaitCursor()
{
    DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    DoWaitCursor(0);
}

CWaitCursor::CWaitCursor()
{
    DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    DoWaitCursor(0);
}
