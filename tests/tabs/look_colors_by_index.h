// Gives a look a colour of its own for every colour index, so a pixel read
// back names the index that drew it.
#pragma once

#include <windows.h>

#include "toolkit/commandbars/PaintManager.h"

namespace look_colors_by_index {

inline COLORREF IndexColor(int nIndex)
{
    return RGB(100 + nIndex, 3 * nIndex, 250 - nIndex);
}

inline void PaintByIndex(CKTKPaintManager& look)
{
    look.RefreshMetrics();
    int indexes[CKTKPaintManager::kColorCount];
    COLORREF colors[CKTKPaintManager::kColorCount];
    for (int i = 0; i < CKTKPaintManager::kColorCount; ++i) {
        indexes[i] = i;
        colors[i] = IndexColor(i);
    }
    look.SetColors(CKTKPaintManager::kColorCount, indexes, colors);
}

} // namespace look_colors_by_index
