// The window procedure, the creation hook, the handle maps and the life of
// a framework window.
#include "framework/Wnd.h"

#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "framework/WinThread.h"
#include "framework/WndInternal.h"

using afx_wnd_detail::WndMap;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace afx_wnd_detail {

CWnd* WndMapTraits::NewTemp(HWND hWnd)
{
    // Sets m_hWnd directly instead of calling Attach, which would enter the wrapper as the
    // window's permanent object.
    auto* pWnd = new CWnd;
    pWnd->m_hWnd = hWnd;
    return pWnd;
}

HWND WndMapTraits::GetHandle(CWnd* pWnd)
{
    return pWnd->m_hWnd;
}

void WndMapTraits::DeleteTemp(CWnd* pWnd)
{
    // Without this the destructor would destroy the real window along with its temporary wrapper.
    pWnd->m_hWnd = nullptr;
    delete pWnd;
}

int& WndProcDepth()
{
    // Counts the window procedure calls now nested on this thread; AfxCallWndProc raises and
    // lowers it.
    static thread_local int depth = 0;
    return depth;
}

bool HasClassName(HWND hWnd, LPCWSTR className)
{
    wchar_t name[64];
    if (!::GetClassNameW(hWnd, name, 64))
        return false;
    // The comparison ignores case. Names longer than 63 characters arrive cut off.
    return ::CompareStringOrdinal(name, -1, className, -1, TRUE) == CSTR_EQUAL;
}

void ReportException(CException* e, UINT type) noexcept
{
    // Fetching the text or showing the box can throw as well; that second exception is dropped,
    // because this function is noexcept and must return.
    try {
        wchar_t text[512];
        if (!e->GetErrorMessage(text, 512))
            wcscpy_s(text, L"Internal application error.");
        AfxMessageBox(text, type);
    } catch (...) {
        AfxTranslateCurrentException()->Delete();
    }
}

// Turns the exception being handled into a message result, so it may be called only from inside a
// catch block. A CUserException ends the handler silently; others are shown to the user first.
LRESULT ProcessCurrentException(const MSG& msg) noexcept
{
    CException* e = AfxTranslateCurrentException();
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        ReportException(e, MB_ICONSTOP);
    e->Delete();
    // -1 from WM_CREATE makes the system destroy the window and CreateWindowEx return null.
    if (msg.message == WM_CREATE)
        return -1;
    // An area left invalid by the failed handler would bring WM_PAINT back at once, and with it
    // the same error, without end.
    if (msg.message == WM_PAINT)
        ::ValidateRect(msg.hwnd, nullptr);
    return 0;
}

} // namespace afx_wnd_detail

namespace {

bool IsMarkerWindow(const CWnd* pWnd)
{
    // These objects hold the HWND_* ordering constants rather than real windows, so the destructor
    // must not try to destroy them.
    return pWnd == &CWnd::wndTop || pWnd == &CWnd::wndBottom || pWnd == &CWnd::wndTopMost ||
           pWnd == &CWnd::wndNoTopMost;
}

// Input-method windows are created behind the back of the window being
// created; the hook must leave them alone.
bool IsImeWindow(HWND hWnd)
{
    if (::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME)
        return true;
    return afx_wnd_detail::HasClassName(hWnd, L"ime");
}

// A dialog still hidden, not moved by its WM_INITDIALOG, unowned or with
// its owner disabled (modal) is centred, as the framework always did.
void CenterNewDialog(CWnd* pWnd, const RECT& rectOld, DWORD styleOld)
{
    // The handler may have ended the dialog or shown it, so both the handle and the present style
    // are tested, besides the style from before.
    if (!::IsWindow(pWnd->m_hWnd) || (styleOld & WS_VISIBLE) || (pWnd->GetStyle() & (WS_VISIBLE | WS_CHILD)))
        return;
    RECT rect;
    ::GetWindowRect(pWnd->m_hWnd, &rect);
    // Only the top left corner counts as moved: a dialog that its handler just made larger is
    // still centred.
    if (rect.left != rectOld.left || rect.top != rectOld.top)
        return;
    HWND hWndOwner = ::GetWindow(pWnd->m_hWnd, GW_OWNER);
    if (hWndOwner && ::IsWindowEnabled(hWndOwner))
        return;
    if (pWnd->CheckAutoCenter())
        pWnd->CenterWindow();
}

} // namespace

CWnd::operator HWND() const
{
    return this ? m_hWnd : nullptr;
}

HWND CWnd::GetSafeHwnd() const
{
    return this ? m_hWnd : nullptr;
}

CWnd::~CWnd()
{
    // Derived parts are already gone here, so messages sent during the destruction reach CWnd's
    // own virtual functions. A class whose overrides must see WM_DESTROY has to destroy the window
    // before this point.
    if (m_hWnd && !IsMarkerWindow(this))
        DestroyWindow();
}

// --- Handle maps -------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // May return a temporary wrapper, which DeleteTempMap removes during idle time; such a pointer
    // must not be stored.
    return WndMap::Current().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return WndMap::Current().LookupPermanent(hWnd);
}

void CWnd::DeleteTempMap()
{
    WndMap::Current().DeleteTemp();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Keeps the pairing one to one: an object has at most one window, and a window at most one
    // permanent object.
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    WndMap::Current().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd) {
        WndMap& map = WndMap::Current();
        // A temporary wrapper can hold the same handle as a permanent object, and detaching it
        // must leave the permanent entry in place.
        if (map.LookupPermanent(hWnd) == this)
            map.RemoveHandle(hWnd);
        m_hWnd = nullptr;
    }
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The map entry has to exist before the procedure is swapped, because AfxWndProc finds the
    // object through it and otherwise falls back to DefWindowProcW.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC* superProc = GetSuperWndProcAddr();
    auto oldProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldProc == &AfxWndProc && !*superProc) {
        // Already ours with its original procedure lost: Default would loop.
        Detach();
        return FALSE;
    }
    // A procedure already stored is kept, so it stays the one that DefWindowProc calls.
    if (!*superProc)
        *superProc = oldProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure is put back before Detach, which clears the m_hWnd needed here. With nothing
    // stored, the window keeps its present procedure.
    WNDPROC* superProc = GetSuperWndProcAddr();
    if (*superProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*superProc));
    *superProc = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow()
{
}

// --- Creation hook -------------------------------------------------------

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Runs inside CreateWindowExW, before the new window gets its first messages. Attaching and
    // subclassing here lets the object receive WM_NCCREATE and WM_CREATE, which arrive before
    // CreateWindowExW returns.
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (code == HCBT_CREATEWND && state->m_pWndInit) {
        auto hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsImeWindow(hWnd)) {
            CWnd* pWndInit = state->m_pWndInit;
            // Cleared before PreSubclassWindow runs, so a further window created from there is not
            // attached to this object too. A null value also tells AfxUnhookWindowCreate that the
            // window was reached.
            state->m_pWndInit = nullptr;
            // Called by the system inside CreateWindowEx: nothing may unwind
            // through it. The window is not created then, and the object
            // stays as if no window had reached the hook.
            try {
                pWndInit->Attach(hWnd);
                pWndInit->PreSubclassWindow();
            } catch (...) {
                pWndInit->Detach();
                // Makes AfxUnhookWindowCreate return FALSE, so that CreateEx calls PostNcDestroy
                // for the object.
                state->m_pWndInit = pWndInit;
                afx_wnd_detail::ProcessCurrentException(MSG{hWnd, WM_CREATE, 0, 0, 0, {}});
                // A nonzero answer to HCBT_CREATEWND makes CreateWindowExW fail and return null.
                return 1;
            }
            WNDPROC* superProc = pWndInit->GetSuperWndProcAddr();
            auto oldProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            // Storing AfxWndProc as the original procedure would make DefWindowProc call back into
            // itself.
            if (oldProc != &AfxWndProc)
                *superProc = oldProc;
        }
    }
    return ::CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
}

// Makes pWnd the object for the next window created on this thread. Each call that returns must be
// matched by one AfxUnhookWindowCreate after the creation.
void AfxHookWindowCreate(CWnd* pWnd)
{
    afx_wnd_detail::WatchFocusForOwnedWindows();
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // Nested creations share one hook per thread. If it cannot be set, the exception leaves before
    // the depth is raised, so no unhook call is due.
    if (!state->m_hHookOldCbtFilter) {
        state->m_hHookOldCbtFilter = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (!state->m_hHookOldCbtFilter)
            AfxThrowMemoryException();
    }
    ++state->m_nCreateHookDepth;
    state->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // A window that creates a child in its WM_CREATE takes the depth from 1 to 2, then back to 1
    // and 0; only the last step removes the hook.
    if (state->m_nCreateHookDepth > 0 && --state->m_nCreateHookDepth == 0 && state->m_hHookOldCbtFilter) {
        ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
        state->m_hHookOldCbtFilter = nullptr;
    }
    // An object still waiting means that no window took it, and FALSE tells the caller to clean
    // up.
    if (state->m_pWndInit) {
        state->m_pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

// --- Window procedure -------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Also covers messages that arrive after Detach has removed the object.
    if (!pWnd || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // Handlers often send further messages, which come through here again. Each call saves the
    // outer message and puts it back, so Default and GetCurrentMessage see the right one after a
    // nested call.
    const MSG saved = state->m_lastSentMsg;
    MSG& current = state->m_lastSentMsg;
    current.hwnd = hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    current.time = static_cast<DWORD>(::GetMessageTime());
    const DWORD pos = ::GetMessagePos();
    current.pt = CPoint(static_cast<LPARAM>(pos));

    int& depth = afx_wnd_detail::WndProcDepth();
    ++depth;
    const CHandlerInvocation invocation;
    LRESULT result;
    try {
        if (message == WM_INITDIALOG) {
            RECT rectOld;
            ::GetWindowRect(hWnd, &rectOld);
            // Position and style are taken before the handler runs, so that CenterNewDialog can
            // tell what it changed.
            const DWORD styleOld = pWnd->GetStyle();
            result = pWnd->WindowProc(message, wParam, lParam);
            CenterNewDialog(pWnd, rectOld, styleOld);
        } else {
            result = pWnd->WindowProc(message, wParam, lParam);
        }
    } catch (...) {
        // Nothing may unwind through the system's message dispatch.
        result = afx_wnd_detail::ProcessCurrentException(current);
    }
    // Reached after an exception too, since ProcessCurrentException is noexcept. The object may
    // have been deleted by its handler, so just the thread state is used from here on.
    --depth;
    state->m_lastSentMsg = saved;
    return result;
}

const MSG* CWnd::GetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}

LRESULT CWnd::Default()
{
    const MSG& current = AfxGetThreadState()->m_lastSentMsg;
    // Passes on the message as it arrived, whatever the handler did with its own arguments;
    // meaningful only while a message is being handled.
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object's own saved procedure comes first, then the one at GetSuperWndProcAddr, and
    // DefWindowProcW when neither is set.
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    WNDPROC superProc = *GetSuperWndProcAddr();
    if (!superProc)
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    return ::CallWindowProcW(superProc, m_hWnd, message, wParam, lParam);
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // An unhandled message goes to the original procedure, and the value left in result is
    // replaced.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// --- Creation and destruction ------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxGetDefaultWndClass();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // For a child window the menu argument carries the control id. The rectangle becomes a size:
    // left 10 and right 110 give a width of 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // Runs the same final clean-up as a destroyed window would. An override may delete the
        // object, so no member is used afterwards.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // No window ever reached the hook: the object was never attached.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Uses only the local handle, because the object may be gone: when WM_CREATE fails,
    // OnNcDestroy has already run PostNcDestroy.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (m_pCtrlSite)
        return DestroyControl();
    if (!m_hWnd)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    // Must be found out before the window is destroyed; afterwards the map entry is gone and the
    // object may be too.
    const bool permanent = FromHandlePermanent(hWndOrig) == this;
    BOOL result = ::DestroyWindow(hWndOrig);
    // A permanent object was detached by OnNcDestroy (and may be gone).
    if (!permanent)
        Detach();
    return result;
}

void CWnd::PostNcDestroy()
{
}

void CWnd::OnNcDestroy()
{
    // Losing the thread's main window ends its message loop with exit code 0.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    afx_wnd_detail::ForgetToolTipOf(this);
    // A modal loop running for this window ends with it.
    if (m_nFlags & WF_MODALLOOP)
        m_nFlags &= ~WF_CONTINUEMODAL;

    // Default first, then put the original procedure back unless someone
    // subclassed the window over ours meanwhile.
    const LONG_PTR ourProc = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    // A changed procedure belongs to someone else by now, and writing ours back would undo that
    // change.
    if (::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == ourProc) {
        if (WNDPROC superProc = *GetSuperWndProcAddr())
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(superProc));
    }
    // With the handle cleared, an override of PostNcDestroy can delete the object without its
    // destructor calling DestroyWindow again. PostNcDestroy therefore comes last.
    Detach();
    PostNcDestroy();
}

// --- Dialog data ------------------------------------------------------------

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Writing into the controls makes them notify; those notifications are
    // not user actions and must not reach the handlers.
    struct NotifyLockout {
        // Keeps the previous lockout window, so an UpdateData call nested in another restores the
        // outer lockout when it ends.
        explicit NotifyLockout(HWND hWnd)
            : state(AfxGetThreadState()), oldWindow(state->m_hLockoutNotifyWindow)
        {
            state->m_hLockoutNotifyWindow = hWnd;
        }
        ~NotifyLockout() { state->m_hLockoutNotifyWindow = oldWindow; }
        _AFX_THREAD_STATE* state;
        HWND oldWindow;
    } lockout(m_hWnd);
    try {
        // Signals a failed check by throwing; fields handled before the failing one keep their new
        // values.
        DoDataExchange(&dx);
        return TRUE;
    } catch (...) {
        // The lockout was declared outside the try block, so it still holds while the error is
        // shown and ends when the function returns.
        CException* e = AfxTranslateCurrentException();
        // A failing field was reported and focused already.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            afx_wnd_detail::ReportException(e, MB_ICONEXCLAMATION);
        e->Delete();
    }
    return FALSE;
}
