#include "toolkit/foundation/ContextMenu.h"

#include "framework/Menu.h"
#include "framework/Wnd.h"

BOOL KTKTrackContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT)
{
    if (!pPopup || !pPopup->GetSafeHmenu())
        return FALSE;
    // The chosen command is handed on here, because TPM_NONOTIFY would keep
    // the menu from sending it.
    const UINT nCommand = static_cast<UINT>(pPopup->TrackPopupMenu(nFlags | TPM_RETURNCMD, x, y, pOwner));
    if (nCommand && pOwner)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    return TRUE;
}
