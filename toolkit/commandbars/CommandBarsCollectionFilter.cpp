// The collection's view of its site's messages: system changes refresh the
// bars, losing activation closes the popups, help goes to the selected
// control, Alt and mnemonic keys reach the bars, pre-translated keys and
// wheel turns reach tracking bars, and the other keys the accelerators.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarEditCtrl.h"
#include "toolkit/commandbars/KeyboardManager.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ShortcutManager.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"

CString CKTKCommandBarsCollection::GetInputDesktopName() const
{
    HDESK hDesk = ::OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (!hDesk)
        return CString();
    wchar_t name[256] = {};
    DWORD nNeeded = 0;
    const BOOL bOk = ::GetUserObjectInformationW(hDesk, UOI_NAME, name, sizeof(name) - sizeof(wchar_t), &nNeeded);
    ::CloseDesktop(hDesk);
    return bOk ? CString(name) : CString();
}

BOOL CKTKCommandBarsCollection::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    switch (message) {
    case WM_CLOSE:
        // The site stays while the customization window is open.
        return m_pCustomizeWnd != nullptr;
    case WM_SYSCOLORCHANGE:
        KTKGetColorManager()->RefreshColors();
        GetPaintManager()->RefreshMetrics();
        GetImageManager()->RefreshAll();
        RedrawCommandBars();
        return FALSE;
    case WM_SETTINGCHANGE:
        GetPaintManager()->RefreshMetrics();
        // Not while a secure desktop (log-on, UAC) takes the input.
        if (GetInputDesktopName().CompareNoCase(L"Default") == 0)
            RedrawCommandBars();
        return FALSE;
    case WM_ACTIVATEAPP:
        if (!wParam)
            ClosePopups();
        return FALSE;
    case WM_CANCELMODE:
        ClosePopups();
        return FALSE;
    case WM_SYSCOMMAND:
        if (wParam == SC_KEYMENU || (LOWORD(wParam) == 0 && wParam != 0))
            return FALSE;
        if (!IsCustomizeMode())
            ClosePopups();
        return FALSE;
    case WM_COMMAND: {
        CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
        if (pFocus && pFocus->IsKindOf(RUNTIME_CLASS(CKTKCommandBarEditCtrl)) &&
            static_cast<CKTKCommandBarEditCtrl*>(pFocus)->OnCommand(wParam, 0)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        // The site is only asked whether it handles help; the help itself
        // comes from WM_COMMANDHELP.
        AFX_CMDHANDLERINFO info{};
        if (LOWORD(wParam) == ID_HELP && m_nHelpId && m_pSite && m_pSite->GetSafeHwnd() &&
            m_pSite->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, &info)) {
            m_pSite->SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(m_nHelpId) + 0x10000);
            return TRUE;
        }
        return FALSE;
    }
    case WM_IDLEUPDATECMDUI:
        for (int i = 0; i < GetCount(); i++)
            if (m_arrBars[i]->GetPosition() == ktkBarFloating)
                m_arrBars[i]->OnIdleUpdateCmdUI(TRUE, TRUE);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CKTKCommandBarsCollection::PreTranslateFrameMessage(MSG* pMsg)
{
    CKTKMouseManager* pMouseManager = GetMouseManager();
    CKTKKeyboardManager* pKeyboardManager = GetKeyboardManager();
    const BOOL bTracking = pMouseManager->IsTracking();
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
        if (pMsg->wParam == VK_MENU)
            m_bAltLetterTaken = FALSE;
        // A key held down repeats: the first press decides.
        if (pMsg->wParam == VK_F10 && !(pMsg->lParam & (1 << 29)) && !(pMsg->lParam & (1 << 30)))
            m_bShiftF10Down = ::GetKeyState(VK_SHIFT) < 0;
        // Alt held (context bit) in the active window, no popup open: Alt
        // shows the underlines and goes on to the site; Alt+key is a
        // mnemonic.
        if ((pMsg->lParam & (1 << 29)) && !bTracking && m_pSite && m_pSite->GetSafeHwnd() &&
            CKTKMouseManager::IsTopParentActive(m_pSite->GetSafeHwnd())) {
            if (pMsg->wParam == VK_MENU) {
                ShowKeyboardCues(TRUE);
                return FALSE;
            }
            if (!(m_bAltShiftPassThrough && ::GetKeyState(VK_SHIFT) < 0) &&
                TranslateMnemonic(static_cast<UINT>(pMsg->wParam))) {
                m_bAltLetterTaken = TRUE;
                return TRUE;
            }
        }
        break;
    case WM_KEYUP:
        if (m_bKeyboardCuesFollowSystem && m_bKeyboardCuesVisible && !bTracking)
            ShowKeyboardCues(FALSE);
        // The site would take it for Alt pressed alone and enter the menu
        // bar, closing the menu the letter opened.
        if (pMsg->wParam == VK_MENU && m_bAltLetterTaken) {
            m_bAltLetterTaken = FALSE;
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
    case WM_SYSKEYUP: {
        if (pMsg->message == WM_SYSKEYUP && m_bKeyboardCuesFollowSystem && m_bKeyboardCuesVisible && !bTracking)
            ShowKeyboardCues(FALSE);
        if (pMsg->message == WM_SYSKEYUP && pMsg->wParam == VK_MENU && m_bAltLetterTaken) {
            m_bAltLetterTaken = FALSE;
            if (!bTracking)
                return TRUE;
        }
        BOOL bShiftF10Up = FALSE;
        if (pMsg->message == WM_SYSKEYUP && pMsg->wParam == VK_F10) {
            bShiftF10Up = m_bShiftF10Down;
            m_bShiftF10Down = FALSE;
        }
        // While bars track, the context-menu key and a released Alt go to
        // them.
        if (bTracking) {
            pKeyboardManager->ProcessKeyboardHooks(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // Shift+F10 asked for a context menu as it went down; its release
        // is no F10 tapped alone, also when Shift went up first. The site's
        // default procedure would send the menu key for it, which the menu
        // bar leaves to the system while Shift is down (or enters as for F10
        // alone once Shift is up), and the window menu's loop would take the
        // next keys.
        if (bShiftF10Up)
            return TRUE;
        break;
    }
    case WM_MOUSEWHEEL:
        if (pKeyboardManager->IsKeyboardHooked())
            return pKeyboardManager->ProcessKeyboardHooks(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        if (CKTKCommandBar* pMenuBar = GetMenuBar()) {
            if (pMenuBar->IsRibbonType() &&
                pMenuBar->OnFrameMouseWheel(GET_WHEEL_DELTA_WPARAM(pMsg->wParam) <= 0))
                return TRUE;
        }
        return FALSE;
    default:
        break;
    }
    // Keys nothing above took may be accelerators.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_UNICHAR)
        return GetShortcutManager()->TranslateAccelerator(pMsg);
    return FALSE;
}
