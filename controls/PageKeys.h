#pragma once
// Enter and Escape on the pages of the outer main window. The pages are
// controls of that window, so their own dialog handling passes the two keys
// on to it: Enter and Escape as its OK and Cancel, which end the program,
// and Enter on a focused push button as a click of that window's control of
// the same number. Each page takes the keys first and acts on them itself.

#include <windows.h>

enum class PageKey { Other, Enter, Escape };

// Enter or Escape pressed (WM_KEYDOWN) on a control that does not take the
// key itself (an open drop-down list does); Other for any other message.
// Enter on a push button (an owner-drawn one too) presses that button here,
// as a dialog does, and is Enter: the key is then done with.
PageKey PageKeyOf(const MSG& msg);
