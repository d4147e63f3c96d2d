// Floating tool bars and popups start as active or inactive as their frame
// is, when they carry the synchronised-activation style bit.

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBar.h"

LRESULT CKTKCommandBar::OnNcCreateSyncActive(WPARAM, LPARAM)
{
    if (!Default())
        return FALSE;
    CWnd* pTop = GetTopLevelParent();
    if (!pTop)
        return FALSE;
    if (GetStyle() & kSyncActiveStyle) {
        HWND hForeground = ::GetForegroundWindow();
        const BOOL bActive =
            hForeground == pTop->m_hWnd ||
            (hForeground && hForeground == ::GetLastActivePopup(pTop->m_hWnd) &&
             ::SendMessage(hForeground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0));
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}
