#pragma once
// Context menus of toolkit controls.

#include <windows.h>

class CMenu;
class CWnd;

// Shows the popup menu at the screen point; its commands reach the owner
// as WM_COMMAND. nFlags are TrackPopupMenu flags (button, TPM_NONOTIFY).
// nToolBarID names the tool-bar resource whose icons a command-bar popup
// shows beside the commands. With the command bars linked in, they show it
// as a popup bar; otherwise it is a plain menu.
BOOL KTKTrackContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID = 0);
// The plain menu, without icons.
BOOL KTKTrackPlainContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner);

// The command bars hand in their popup-bar menu at start-up (the
// foundation cannot reach them); null returns to the plain menu.
using PFNKTKTRACKCONTEXTMENU = BOOL (*)(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID);
void KTKSetContextMenuTracker(PFNKTKTRACKCONTEXTMENU pfnTrack);
