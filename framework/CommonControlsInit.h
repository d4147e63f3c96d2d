#pragma once
// Registers common-control window classes before a control is created from
// code (dialog templates get theirs from the dialog layer or the start-up).

#include <windows.h>

// Registers the classes of the ICC_* flags not registered yet.
void AfxInitCommonControlClasses(DWORD iccFlags);
