#pragma once
// What a drawn frame shows of its window: the small and the large icon and
// the application's own title.

#include <windows.h>

#include "framework/String.h"

class CWnd;

// The caption's icon: none without a system menu or on a tool window; the
// window's, else its class's, else (unless the window is a dialog frame
// without a caption) the one it drags with, else the system's.
HICON KTKGetFrameSmallIcon(HWND hWnd);
// The window's large icon, else its class's; none for no window.
HICON KTKGetFrameLargeIcon(HWND hWnd);
// The frame's own title (the application's), empty for a window that is
// no frame window.
CString KTKGetFrameTitle(CWnd* pFrame);
