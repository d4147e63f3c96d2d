#pragma once
// The system's menu-animation settings (SPI_GETMENUANIMATION,
// SPI_GETMENUFADE), read through one replaceable reader so that tests can
// answer for the system without changing the session's settings, which
// every other process of the session shares.

#include <windows.h>

// Stores the setting's value and returns TRUE, or FALSE when it cannot be
// read.
using KTKMenuAnimationSettingReader = BOOL (*)(UINT nAction, BOOL* pbValue);

BOOL KTKReadMenuAnimationSetting(UINT nAction, BOOL* pbValue);

// Installs a reader (null: the system's) and returns the one replaced.
KTKMenuAnimationSettingReader KTKSetMenuAnimationSettingReader(KTKMenuAnimationSettingReader pfnReader);
