#pragma once
// The tab demo's ribbon: a frame whose command bars hold a ribbon with a
// system button that opens a system menu with pinnable recent files (its
// Backstage View entry opens a backstage view of five pages instead), a
// quick-access bar, three tabs and a contextual one, each with groups of
// buttons with icons. The ribbon is stored in "tabs_demo_ribbon.ini"
// beside the demo when the frame closes and read back from there when it
// opens again. The look is "system" (system colours) or "image" (the tests'
// image set).

#include <windows.h>

// Runs the frame, its ribbon nWidth pixels wide when above 0 and its
// commands bound to actions unless bActions is off, until it is closed;
// the process exit code.
int RunRibbonDemo(const char* pszLook, int nWidth = 0, BOOL bActions = TRUE);
