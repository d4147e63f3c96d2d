#include "toolkit/foundation/ContextMenu.h"

#include "framework/Menu.h"
#include "framework/Wnd.h"

namespace {

// Constant-initialised, so a tracker handed in by another unit's
// initialiser is never overwritten.
PFNKTKTRACKCONTEXTMENU g_pfnTrackContextMenu = nullptr;

} // namespace

void KTKSetContextMenuTracker(PFNKTKTRACKCONTEXTMENU pfnTrack)
{
    g_pfnTrackContextMenu = pfnTrack;
}

BOOL KTKTrackContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID)
{
    if (!pPopup || !pPopup->GetSafeHmenu())
        return FALSE;
    if (g_pfnTrackContextMenu)
        return g_pfnTrackContextMenu(pPopup, nFlags, x, y, pOwner, nToolBarID);
    return KTKTrackPlainContextMenu(pPopup, nFlags, x, y, pOwner);
}

BOOL KTKTrackPlainContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner)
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
