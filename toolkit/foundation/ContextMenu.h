#pragma once
// Context menus of toolkit controls.

#include <windows.h>

class CMenu;
class CWnd;

// Shows the popup menu at the screen point; its commands reach the owner
// as WM_COMMAND. nFlags are TrackPopupMenu flags (button, TPM_NONOTIFY).
// nToolBarID names the tool-bar resource whose icons a command-bar popup
// would show beside the commands; the plain menu shows none.
BOOL KTKTrackContextMenu(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID = 0);
