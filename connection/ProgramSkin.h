#pragma once
// The program's look: the NormalBlue skin in the program's own resources,
// applied with every option to every window made from then on.

#include <windows.h>

// Start-up's skin step (installed with SetSkinLoader). A skin that cannot
// be loaded leaves the system's look.
void LoadProgramSkin(HINSTANCE instance);
