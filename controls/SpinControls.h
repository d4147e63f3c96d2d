#pragma once
// Up-down controls without a buddy whose proposed change the page applies
// to an edit itself. They get a wide reversed range with the position in
// the middle: the up and right arrows then propose -1 and the down and left
// arrows +1, and no end of the range is ever reached, the same on every
// platform.

#include <windows.h>

void PrepareFreeSpin(HWND spin);
