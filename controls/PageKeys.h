#pragma once
// Enter and Escape on the pages of the outer main window. The pages are
// controls of that window, so their own dialog handling passes the two keys
// on to it as its OK and Cancel, which end the program; each page takes them
// first and acts on them itself.

#include <windows.h>

enum class PageKey { Other, Enter, Escape };

// Enter or Escape pressed (WM_KEYDOWN) on a control that does not take the
// key itself (an open drop-down list does); Other for any other message.
PageKey PageKeyOf(const MSG& msg);
