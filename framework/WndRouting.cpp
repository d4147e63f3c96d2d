// Message routing of framework windows: the message-map dispatch, command
// and notification routing, the reflection of notifications to the
// controls that sent them, and the top-level parent told of a deactivation.
#include "framework/Wnd.h"

#include "framework/WndInternal.h"

// OnWndMsg searches a derived class's map before this one, so a derived entry for the same message
// replaces the handler here.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

// RegisterWindowMessage hands out ids from 0xC000 up. Entries for such messages all carry this
// marker in nMessage, because the real id is known only at run time.
constexpr UINT kRegisteredMessageEntry = 0xC000;

// Entries keep every handler as AFX_PMSG; the signature says its real type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"

template <typename Fn>
Fn As(AFX_PMSG pfn)
{
    // Nothing checks the cast: Fn must match the handler's real parameters and return type, or the
    // call passes its arguments wrongly.
    return reinterpret_cast<Fn>(pfn);
}

const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* entry, UINT message)
{
    for (; entry->nSig != AfxSig_end; ++entry) {
        // In a registered entry nSig holds the address of the variable with the id. The marker
        // must be tested first, since in other entries nSig is a small code and not an address.
        if (entry->nMessage == kRegisteredMessageEntry && *reinterpret_cast<const UINT*>(entry->nSig) == message)
            return entry;
    }
    return nullptr;
}

template <typename T>
T* LParamAs(LPARAM lParam)
{
    return reinterpret_cast<T*>(lParam);
}

// The system tells only the window that loses the activation: its top-level
// parent (a frame whose floating window had it) hears of it from here when
// the activation leaves the parent's windows.
void TellTopLevelOfDeactivation(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // The state is in the low word only; the high word tells whether the window is minimized.
    // Child windows are left out because activation belongs to top-level windows.
    if (LOWORD(wParam) != WA_INACTIVE || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        return;
    const HWND hWndTop = AfxGetTopLevelParent(hWnd);
    auto hWndOther = reinterpret_cast<HWND>(lParam);
    // Nothing is sent when the window is its own top-level parent or when the activation stays
    // under the same one. A null or dead other window counts as outside.
    if (hWndTop == hWnd || (hWndOther && ::IsWindow(hWndOther) && AfxGetTopLevelParent(hWndOther) == hWndTop))
        return;
    // The array holds the window losing the activation, then the one gaining it. It may live on
    // the stack because SendMessage returns only after the receiver is done, so a receiver must
    // not keep the pointer.
    HWND hWnds[2] = {hWnd, hWndOther};
    ::SendMessageW(hWndTop, WM_ACTIVATETOPLEVEL, wParam, reinterpret_cast<LPARAM>(hWnds));
}

} // namespace

// Returns TRUE when a handler took the message and FALSE when none did. pResult may be null and is
// written only when the message was handled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const afx_wnd_detail::CUpDownStepScope upDownStep(message, lParam);
    // This is only a side notice: WM_ACTIVATE still goes on to the map search below.
    if (message == WM_ACTIVATE)
        TellTopLevelOfDeactivation(m_hWnd, wParam, lParam);
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        // A local result gives OnNotify a valid place to write even when the caller passed no
        // pResult.
        LRESULT result = 0;
        const auto* header = LParamAs<NMHDR>(lParam);
        // OnNotify takes both the control id and the reflection target from hwndFrom, so a
        // notification without a sender is not routed.
        if (!header->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
        if (pResult)
            *pResult = result;
        return TRUE;
    }

    // The control-colour family shares the WM_CTLCOLOR entries.
    UINT lookup = message;
    // Declared outside the if because lParam may point to it until the handler returns.
    AFX_CTLCOLOR ctlColor{};
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The offset in the family is the control type: WM_CTLCOLORSTATIC (0x0138) less
        // WM_CTLCOLORMSGBOX (0x0132) gives 6, which is CTLCOLOR_STATIC.
        ctlColor = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        lookup = WM_CTLCOLOR;
        lParam = reinterpret_cast<LPARAM>(&ctlColor);
    }

    // Searches from the most derived map towards the base and stops at the map without a base,
    // whose own entries are not looked at. The first match decides: if its dispatch returns FALSE,
    // no base map is tried.
    for (const AFX_MSGMAP* map = GetMessageMap(); map->pfnGetBaseMap; map = map->pfnGetBaseMap()) {
        const AFX_MSGMAP_ENTRY* entry = lookup < kRegisteredMessageEntry
                                            ? AfxFindMessageEntry(map->lpEntries, lookup, 0, 0)
                                            : FindRegisteredEntry(map->lpEntries, lookup);
        if (entry)
            return DispatchWndMsg(*entry, lookup, wParam, lParam, pResult);
    }
    return FALSE;
}

// Unpacks wParam and lParam as the entry's signature demands and calls the handler on this object.
// Handlers returning void leave the result at 0 unless their case sets it.
BOOL CWnd::DispatchWndMsg(const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult)
{
    const AFX_PMSG pfn = entry.pfn;
    LRESULT result = 0;
    // Must come before the switch, because nSig is an address in these entries and not a signature
    // code.
    if (entry.nMessage == kRegisteredMessageEntry) {
        result = (this->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    const UINT lowW = LOWORD(wParam);
    const UINT highW = HIWORD(wParam);
    const UINT lowL = LOWORD(lParam);
    const UINT highL = HIWORD(lParam);
    switch (entry.nSig) {
    case AfxSig_vv:
        (this->*As<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_is:
        result = (this->*As<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(LParamAs<CREATESTRUCT>(lParam));
        break;
    case AfxSig_vwii:
        (this->*As<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam), static_cast<int>(lowL),
                                                         static_cast<int>(highL));
        break;
    case AfxSig_vTimer:
        (this->*As<void (CWnd::*)(UINT_PTR)>(pfn))(wParam);
        break;
    case AfxSig_vbw:
        (this->*As<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_bWww:
        result = (this->*As<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), lowL, highL);
        break;
    case AfxSig_vwl:
        (this->*As<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_hv:
        result = reinterpret_cast<LRESULT>((this->*As<HCURSOR (CWnd::*)()>(pfn))());
        break;
    case AfxSig_vwp:
    case AfxSig_vwpNc:
        (this->*As<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), CPoint(lParam));
        break;
    case AfxSig_bwsp:
        // The cast to short restores the sign of the high word: a wheel step of 0xFF88 arrives as
        // -120, not 65416.
        result = (this->*As<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(lowW, static_cast<short>(highW),
                                                                       CPoint(lParam));
        break;
    case AfxSig_vW:
        (this->*As<void (CWnd::*)(CWnd*)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_vwWb:
        (this->*As<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(lowW, FromHandle(reinterpret_cast<HWND>(lParam)),
                                                            static_cast<BOOL>(highW));
        break;
    case AfxSig_vb:
        (this->*As<void (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_wv:
        result = (this->*As<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_vwww:
        (this->*As<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam), lowL, highL);
        break;
    case AfxSig_lp:
        result = (this->*As<LRESULT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam));
        break;
    case AfxSig_vOWNER:
        // One signature serves three messages whose handlers take different structures, so the
        // message picks the type. Whatever is neither draw nor measure is treated as
        // WM_DELETEITEM.
        if (message == WM_DRAWITEM)
            (this->*As<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                    LParamAs<DRAWITEMSTRUCT>(lParam));
        else if (message == WM_MEASUREITEM)
            (this->*As<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                       LParamAs<MEASUREITEMSTRUCT>(lParam));
        else
            (this->*As<void (CWnd::*)(int, LPDELETEITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                      LParamAs<DELETEITEMSTRUCT>(lParam));
        // The handlers return void, so the TRUE that marks an owner-draw message as processed is
        // set here.
        result = TRUE;
        break;
    case AfxSig_iis:
        result = (this->*As<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(pfn))(static_cast<int>(wParam),
                                                                           LParamAs<COMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_vwwX:
        (this->*As<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
            lowW, highW, reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_vs:
        // The signature says only "pointer to a structure"; the message tells which one. The
        // reflected draw and measure handlers get no control id, unlike those under AfxSig_vOWNER,
        // since the control is handling its own item.
        switch (message) {
        case WM_GETMINMAXINFO:
            (this->*As<void (CWnd::*)(MINMAXINFO*)>(pfn))(LParamAs<MINMAXINFO>(lParam));
            break;
        case WM_REFLECT_BASE + WM_DRAWITEM:
            (this->*As<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn))(LParamAs<DRAWITEMSTRUCT>(lParam));
            result = TRUE;
            break;
        case WM_REFLECT_BASE + WM_MEASUREITEM:
            (this->*As<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn))(LParamAs<MEASUREITEMSTRUCT>(lParam));
            result = TRUE;
            break;
        default: // WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED
            (this->*As<void (CWnd::*)(WINDOWPOS*)>(pfn))(LParamAs<WINDOWPOS>(lParam));
            break;
        }
        break;
    case AfxSig_vWp:
        (this->*As<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        break;
    case AfxSig_vws:
        (this->*As<void (CWnd::*)(UINT, LPCTSTR)>(pfn))(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam));
        break;
    case AfxSig_iWww:
        result = (this->*As<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                    lowL, highL);
        break;
    case AfxSig_lwl:
        result = (this->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_bb:
        result = (this->*As<BOOL (CWnd::*)(BOOL)>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_vbs:
        (this->*As<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))(static_cast<BOOL>(wParam),
                                                                   LParamAs<NCCALCSIZE_PARAMS>(lParam));
        break;
    default:
        // Signatures without a case here are tried by DispatchGdiMsg, which gets the local result
        // to fill. If it declines, the message counts as unhandled and pResult stays untouched.
        if (!afx_wnd_detail::DispatchGdiMsg(this, entry, wParam, lParam, &result))
            return FALSE;
        break;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

#pragma GCC diagnostic pop

// A null lParam means a menu or accelerator; otherwise it is the control that sent the
// notification, and that control gets the first chance to handle it.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menus and accelerators; id 0 is no command.
        if (nID == 0)
            return FALSE;
        // The high word is 0 for a menu and 1 for an accelerator; replacing it lets one command
        // entry serve both.
        nCode = CN_COMMAND;
    } else {
        // The lockout is tested before reflection, so neither the control nor this window handles
        // the notification, and TRUE reports it as done.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Tested only after reflection, so a control with id 0 can still handle its own
        // notifications although its parent cannot route them.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Needs a non-null hwndFrom, which OnWndMsg has checked. Like OnCommand, it tries the lockout,
// then the control itself, then the command route.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = header->hwndFrom;
    // The id is the sender's own, not the one the notification carries.
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    const int nCode = static_cast<int>(header->code);
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // The code goes in the low word and WM_NOTIFY in the high word, which keeps it apart from
    // WM_COMMAND codes: NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a permanent wrapper is asked, since handlers live in the program's own control classes.
    // For other controls FALSE lets the parent go on with the notification.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Runs on the control, but the message read here is the one its parent is handling. It must
    // therefore be called while the parent's message is still the current one of this thread.
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(current.message, current.wParam, current.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks for a handler in the control's own map for a message sent to its parent. TRUE means the
// control dealt with it, and OnCommand and OnNotify then stop; FALSE leaves it to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Adding WM_REFLECT_BASE keeps a reflected message apart from the same message sent to the
        // control directly, so a control can have separate entries for WM_HSCROLL and its
        // reflection.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The id is passed as 0, because the control answers for itself and only the notification
        // code has to be matched. The high word marks the code as reflected.
        if (CWnd::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // OnCommand calls ReflectLastMsg without a result, and a caller here may do the same; the
        // notify handler still needs an address to write to.
        LRESULT ignored = 0;
        AFX_NOTIFY notify{pResult ? pResult : &ignored, header};
        return CWnd::OnCmdMsg(0, MAKELONG(static_cast<int>(header->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
                              nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // This object is the control being coloured, so its own handle goes in, where OnWndMsg
            // takes it from lParam.
            AFX_CTLCOLOR ctlColor{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
            LRESULT brush = 0;
            const BOOL handled =
                CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctlColor), &brush);
            // A null brush leaves the colours to the parent.
            if (!handled || brush == 0)
                return FALSE;
            if (pResult)
                *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
}
