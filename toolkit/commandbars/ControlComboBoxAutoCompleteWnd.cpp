/*
 * Runs the shell's auto-complete on an edit window and tracks its suggestion window. Init attaches
 * the shell function, and SetupHooks installs one shared window-procedure hook and makes its
 * object the active one. The hook sees position messages and passes them to OnWindowPosChanging,
 * which records the suggestion window when it shows and drops it when it hides. That recorded
 * handle decides whether paging keys and the wheel get special treatment.
 */
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"

#include <iterator>

#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"

CKTKControlComboBoxAutoCompleteWnd* CKTKControlComboBoxAutoCompleteWnd::s_pActive = nullptr;
HHOOK CKTKControlComboBoxAutoCompleteWnd::s_hHook = nullptr;

CKTKControlComboBoxAutoCompleteWnd::~CKTKControlComboBoxAutoCompleteWnd()
{
    SetupHooks(FALSE);
    SetSuggestWindow(nullptr);
}

HRESULT CKTKControlComboBoxAutoCompleteWnd::Init(HWND hWndEdit, DWORD dwFlags)
{
    m_hWndEdit = hWndEdit;
    const HMODULE hShell = ::LoadLibraryW(L"shlwapi.dll");
    if (!hShell)
        return E_FAIL;
    using PFNSHAUTOCOMPLETE = HRESULT(WINAPI*)(HWND, DWORD);
    const auto pfnAutoComplete =
        reinterpret_cast<PFNSHAUTOCOMPLETE>(reinterpret_cast<void*>(::GetProcAddress(hShell, "SHAutoComplete")));
    const HRESULT hr = pfnAutoComplete ? pfnAutoComplete(hWndEdit, dwFlags) : E_FAIL;
    ::FreeLibrary(hShell);
    return hr;
}

void CKTKControlComboBoxAutoCompleteWnd::SetupHooks(BOOL bSetup)
{
    if (bSetup) {
        // The hook and the active object are shared by all instances. While one holds them, a
        // second setup changes nothing, so the holder has to be released first.
        if (s_hHook)
            return;
        s_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId());
        KTKGetKeyboardManager()->HookKeyboard(this);
        s_pActive = this;
        return;
    }
    // Only the active object may remove the hook; another instance being destroyed leaves it in
    // place.
    if (s_hHook && s_pActive == this) {
        ::UnhookWindowsHookEx(s_hHook);
        s_hHook = nullptr;
        KTKGetKeyboardManager()->UnhookKeyboard(this);
        s_pActive = nullptr;
    }
    SetSuggestWindow(nullptr);
}

void CKTKControlComboBoxAutoCompleteWnd::SetSuggestWindow(HWND hWndSuggest)
{
    // Returning for the same window keeps each adding to the trusted windows paired with one
    // removal.
    if (hWndSuggest == m_hWndSuggest)
        return;
    if (m_hWndSuggest) {
        if (CKTKMouseManager* pMouseManager = KTKGetMouseManagerNA())
            pMouseManager->RemoveTrustedWindow(m_hWndSuggest);
    }
    m_hWndSuggest = hWndSuggest;
    if (hWndSuggest)
        KTKGetMouseManager()->AddTrustedWindow(hWndSuggest);
}

void CKTKControlComboBoxAutoCompleteWnd::HideSuggestWindow()
{
    if (m_hWndSuggest)
        ::ShowWindow(m_hWndSuggest, SW_HIDE);
}

BOOL CKTKControlComboBoxAutoCompleteWnd::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    // GetKeyState is negative while a key is down. Alt+Up and Alt+Down thus stay free for opening
    // and closing the combo's drop-down.
    if (!m_hWndSuggest || ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    // The suggestion list is the window after the suggestion window's
    // first child.
    const HWND hWndFirst = ::GetWindow(m_hWndSuggest, GW_CHILD);
    const HWND hWndList = hWndFirst ? ::GetWindow(hWndFirst, GW_HWNDNEXT) : nullptr;
    // The key was meant for the edit window, so a new message addressed to the list is built from
    // it.
    MSG msg{hWndList, WM_KEYDOWN, nChar, lParam, 0, {0, 0}};
    return ::IsDialogMessageW(m_hWndSuggest, &msg);
}

int CKTKControlComboBoxAutoCompleteWnd::OnHookMessage(HWND, UINT nMessage, WPARAM&, LPARAM&, LRESULT&)
{
    return nMessage == WM_MOUSEWHEEL && m_hWndSuggest ? 2 : 0;
}

void CKTKControlComboBoxAutoCompleteWnd::OnWindowPosChanging(HWND hWnd, const WINDOWPOS* pPos)
{
    CKTKControlComboBoxAutoCompleteWnd* pActive = s_pActive;
    if (!pActive)
        return;
    // Once a suggestion window is recorded, only its own hiding matters; other windows are ignored
    // until then.
    if (pActive->m_hWndSuggest) {
        if (hWnd == pActive->m_hWndSuggest && (pPos->flags & SWP_HIDEWINDOW))
            pActive->SetSuggestWindow(nullptr);
        return;
    }
    if (!(pPos->flags & SWP_SHOWWINDOW))
        return;
    // The class name looked for has 21 characters and fits with its terminator. A longer name is
    // cut to 31 characters and cannot compare equal.
    wchar_t szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, static_cast<int>(std::size(szClass)));
    if (::lstrcmpW(szClass, kSuggestClass) != 0)
        return;
    // The message arrives before the window is actually shown. The notice is posted rather than
    // sent, so the edit handles it later from its message queue.
    pActive->SetSuggestWindow(hWnd);
    ::PostMessageW(pActive->m_hWndEdit, WM_KTK_AUTOCOMPLETESHOWN, 0, 0);
}

LRESULT CALLBACK CKTKControlComboBoxAutoCompleteWnd::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (pMsg->message == WM_WINDOWPOSCHANGING)
            OnWindowPosChanging(pMsg->hwnd, reinterpret_cast<const WINDOWPOS*>(pMsg->lParam));
    }
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
