#pragma once
// Removal of mnemonic ampersands from texts.

#include <windows.h>

#include "framework/String.h"

// Deletes each '&' met while walking the text, stepping past the character
// after it: "&&" leaves "&", "&&&x" leaves "&x".
void KTKStripAmpersands(CString& rString);
// Drops every '&' not followed by another '&': "&&" leaves "&", "&&&x"
// leaves "&&x". A null text, or -1 in its place, is left alone.
void KTKStripAmpersandsInPlace(LPTSTR lpszText);
