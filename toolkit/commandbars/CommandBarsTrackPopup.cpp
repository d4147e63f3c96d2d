// Running a popup bar modally at a screen point, as TrackPopupMenu does
// for menus.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PopupBar.h"

// Returns 0 for a null popup or one that did not open. Otherwise it returns the chosen command
// under ktkTrackReturnCmd, which is 0 if none was stored, and TRUE without that flag.
UINT CKTKCommandBarsCollection::TrackPopupBar(CKTKPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pOwner,
                                              LPCRECT lpExclude, CWnd* pOwnerBar)
{
    if (!pPopup)
        return 0;
    // A context menu asked for from the keyboard shows its underlines.
    const MSG* pMsg = CWnd::GetCurrentMessage();
    if (pMsg && pMsg->message == WM_CONTEXTMENU && pMsg->lParam == -1 && pPopup->GetCommandBars())
        pPopup->GetCommandBars()->ShowKeyboardCues(TRUE);
    // The site stands in when the caller names no owner. The right-to-left test below reads this
    // window, and it must run before the flags are turned into popup flags.
    CWnd* pOwnerWnd = pOwner ? pOwner : pPopup->GetSite();
    pPopup->SetOwner(pOwnerWnd, pOwnerBar);
    if (pOwnerWnd && pOwnerWnd->GetSafeHwnd() && (pOwnerWnd->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        nFlags |= ktkTrackRightAlign;

    UINT nReturnCmd = 0;
    // The popup holds the address of a local variable from here on, so the pointer has to be taken
    // back before every later return.
    pPopup->SetReturnCommand(nFlags & ktkTrackReturnCmd ? &nReturnCmd : nullptr);
    pPopup->SetRecursePopup((nFlags & ktkTrackRecurse) != 0);
    pPopup->SetRightButtonTracks((nFlags & ktkTrackRightButton) != 0);
    pPopup->SetNoNotify((nFlags & ktkTrackNoNotify) != 0);
    pPopup->SetPopupFlags((nFlags & ktkTrackRightAlign ? ktkPopupLeft : 0) |
                          (nFlags & ktkTrackBottomAlign ? ktkPopupUpward : ktkPopupDropDown));

    CKTKMouseManager* pMouseManager = pPopup->GetMouseManager();
    const BOOL bRecurse = (nFlags & ktkTrackRecurse) != 0;
    // A recursive popup keeps the lock for as long as it tracks, and the matching unlock runs even
    // when opening failed.
    if (bRecurse) {
        pMouseManager->SendTrackLostRecurse();
        pMouseManager->LockTrackRecurse(TRUE);
    } else {
        pMouseManager->SendTrackLost();
        ::ReleaseCapture();
    }
    const BOOL bOpened = pPopup->OpenPopupAt(x, y, lpExclude);
    if (bOpened)
        pPopup->PumpTrackingMessages();
    if (bRecurse)
        pMouseManager->LockTrackRecurse(FALSE);
    pPopup->SetReturnCommand(nullptr);
    if (!bOpened)
        return 0;
    return nFlags & ktkTrackReturnCmd ? nReturnCmd : TRUE;
}
