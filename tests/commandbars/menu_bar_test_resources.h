#pragma once
// Resources of the menu bar's tests (ids 4460-4499).

// The frame's menu: "&File", "&Window".
#define IDR_MB_FRAME 4460
// A document kind's menu: "&File", "&Draw", "&Window"; its string names the
// kind.
#define IDR_MB_DRAWING 4461
#define ID_MB_NEW 4470
#define ID_MB_LINE 4471
#define ID_MB_CASCADE 4472
