#pragma once
// The character filter of numeric edits: would the edit's text, with the
// typed character in place of the selection (or at the caret), read as a
// number (atoi) from minimum to maximum?

#include <windows.h>

bool IsTypedValueInRange(HWND edit, int minimum, int maximum, wchar_t character);
