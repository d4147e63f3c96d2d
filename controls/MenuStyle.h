#pragma once
// How owner-drawn menus look on this system: the Windows generation, the
// desktop theme, and the colour helper their painting shares.

#include <windows.h>

// Windows generations as the owner-drawn menu knows them.
enum OsGeneration : int {
    kOsWin3 = 0,
    kOsNtOther = 1, // every NT version not listed below, Windows Vista to 11 included
    kOsWin95Other = 2,
    kOsWin98 = 3,
    kOsWinMe = 4,
    kOsNt4 = 5,
    kOsWin2000 = 6,
    kOsWinXp = 7,
};

// The generation for GetVersion's result and the version information.
int OsGenerationFromVersion(DWORD getVersionResult, const OSVERSIONINFOA& version);
// The generation of the running system.
int DetectOsGeneration();
// The running system's generation, worked out once.
int CurrentOsGeneration();

// Whether a theme file name ends, in any letter case, in "Windows Classic.theme".
bool IsClassicThemeFile(LPCWSTR themePath);
// Reads the current desktop theme from the registry each time; false when
// it cannot be read.
bool ReadClassicDesktopTheme();
// The same, read once and kept.
BOOL IsClassicDesktopTheme();

// Menus get three-dimensional edges from Windows 95 on (not on NT 3.x and
// the NT versions after XP).
bool HasThreeDimensionalMenus();
// Windows XP with a visual theme: the only system with the flat menu style.
bool IsThemedXp();
bool UseFlatStyle();

// Each of red, green and blue moved toward 255 by the factor (0 < factor
// <= 1), truncated; any other factor returns the colour unchanged.
COLORREF BlendTowardWhite(COLORREF color, double factor);
