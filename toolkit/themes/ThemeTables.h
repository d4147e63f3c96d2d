#pragma once
// The rows the looks write their colour tables in.

#include <windows.h>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/PaintManagerColor.h"

// A gradient's two colours and the share of its light colour.
struct ThemeGradient {
    COLORREF clrLight;
    COLORREF clrDark;
    float fFactor;
};

// One colour-table entry of a look.
struct ThemeColorEntry {
    int nIndex;
    COLORREF clr;
};

inline void SetThemeGradient(CKTKPaintManagerColorGradient& grc, const ThemeGradient& g)
{
    grc.SetDefaultColors(g.clrLight, g.clrDark, g.fFactor);
}

// A control drawn in a popup menu (not in a popup tool bar).
inline BOOL IsMenuPopup(const KTKControlDrawState& state)
{
    return state.barType == ktkBarTypePopup && state.barPosition == ktkBarPopup;
}
