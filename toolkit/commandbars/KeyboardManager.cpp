#include "toolkit/commandbars/KeyboardManager.h"

#include <vector>

#include "framework/ThreadLocal.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/foundation/HookManager.h"

namespace {

CThreadLocal<CKTKKeyboardManager> g_keyboardManager;

constexpr LPARAM kKeyReleased = 0x80000000;
constexpr LPARAM kAltContext = 0x20000000;
constexpr LPARAM kKeyRepeated = 0x40000000;

// The windows never see a key the bars take. Their default procedure must
// still see one pressed with Alt held, or it takes Alt's release for Alt
// tapped alone and enters the window menu; swallowing that release instead
// would leave the default procedure waiting for it, so the next real Alt
// tap would do nothing. Alt+F4 is kept from it: there it closes the window.
void TellDefaultProcedureOfTakenKey(WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = ::GetFocus();
    if (!hWnd)
        hWnd = ::GetActiveWindow();
    if (hWnd && wParam != VK_F4)
        ::DefWindowProcW(hWnd, WM_SYSKEYDOWN, wParam, lParam);
}

} // namespace

CKTKKeyboardManager* KTKGetKeyboardManager()
{
    return g_keyboardManager.GetData();
}

CKTKKeyboardManager::~CKTKKeyboardManager()
{
    RemoveHooks();
}

void CKTKKeyboardManager::RemoveHooks()
{
    if (m_hHookCallWndProc) {
        ::UnhookWindowsHookEx(m_hHookCallWndProc);
        m_hHookCallWndProc = nullptr;
    }
    if (m_hHookKeyboard) {
        ::UnhookWindowsHookEx(m_hHookKeyboard);
        m_hHookKeyboard = nullptr;
    }
}

void CKTKKeyboardManager::HookKeyboard(CKTKHookManagerHookAble* pHook)
{
    // Thread hooks: no module handle is needed.
    if (!m_hHookKeyboard)
        m_hHookKeyboard = ::SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, nullptr, ::GetCurrentThreadId());
    if (!m_hHookCallWndProc)
        m_hHookCallWndProc = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId());
    if (!m_lstHookers.Find(pHook))
        m_lstHookers.AddTail(pHook);
}

void CKTKKeyboardManager::UnhookKeyboard(CKTKHookManagerHookAble* pHook)
{
    if (POSITION pos = m_lstHookers.Find(pHook))
        m_lstHookers.RemoveAt(pos);
    if (m_lstHookers.IsEmpty())
        RemoveHooks();
}

BOOL CKTKKeyboardManager::ProcessKeyboardHooks(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // A receiver may close bars while it answers, and closing bars unhook
    // themselves: walk a copy and ask only those still registered.
    std::vector<CKTKHookManagerHookAble*> receivers;
    for (POSITION pos = m_lstHookers.GetTailPosition(); pos;)
        receivers.push_back(m_lstHookers.GetPrev(pos));
    for (CKTKHookManagerHookAble* pHook : receivers) {
        if (!m_lstHookers.Find(pHook))
            continue;
        LRESULT lResult = 0;
        const int nAnswer = pHook->OnHookMessage(nullptr, nMessage, wParam, lParam, lResult);
        if (nAnswer == 2)
            return FALSE;
        if (nAnswer != 0)
            return TRUE;
    }
    return TRUE;
}

LRESULT CALLBACK CKTKKeyboardManager::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CKTKKeyboardManager* pManager = g_keyboardManager.GetDataNA();
    HHOOK hHook = pManager ? pManager->m_hHookKeyboard : nullptr;
    if (nCode != HC_ACTION || !pManager || pManager->m_lstHookers.IsEmpty() || (lParam & kKeyReleased))
        return ::CallNextHookEx(hHook, nCode, wParam, lParam);

    if (pManager->OnKeyboardHook(wParam, lParam))
        return 1;
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

BOOL CKTKKeyboardManager::OnKeyboardHook(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & kAltContext) && wParam == VK_MENU && !KTKGetMouseManager()->IsMouseLocked()) {
        // Holding Alt repeats it: only the first press closes the bars.
        if (lParam & kKeyRepeated)
            return FALSE;
        KTKGetMouseManager()->SendTrackLost();
        return TRUE;
    }
    const BOOL bTaken = ProcessKeyboardHooks(WM_KEYDOWN, wParam, lParam);
    if (bTaken && (lParam & kAltContext) && wParam != VK_MENU)
        TellDefaultProcedureOfTakenKey(wParam, lParam);
    return bTaken;
}

LRESULT CALLBACK CKTKKeyboardManager::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CKTKKeyboardManager* pManager = g_keyboardManager.GetDataNA();
    HHOOK hHook = pManager ? pManager->m_hHookCallWndProc : nullptr;
    if (nCode == HC_ACTION) {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The application loses activation: every open bar closes.
        if (pMsg->message == WM_ACTIVATEAPP && !pMsg->wParam)
            KTKGetMouseManager()->SendTrackLost();
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}
