#pragma once
// Context menus of toolkit controls shown as popup bars of the current
// look, with the icons of a tool-bar resource beside the commands.

#include <windows.h>

class CMenu;
class CWnd;

// The plain menu when no look is at hand; commands reach the owner as
// WM_COMMAND.
BOOL KTKTrackContextPopupBar(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID);
