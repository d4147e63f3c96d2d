#pragma once
// Captions of the numbered items that list controls put into menus.

#include "framework/String.h"

// The caption of a numbered list item: every "&" doubled; n = 0 gives just
// the text, 1 to 9 "&n text" (the digit is the mnemonic), 10 "1&0 text",
// above 10 "n text".
CString KTKNumberCaption(const CString& strText, int n);
