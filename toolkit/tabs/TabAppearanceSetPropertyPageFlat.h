#pragma once
// Flat tabs with smoothed corners: the flat property page, which frames
// every item, and Visual Studio 2010's, which frames only the selected and
// the hot item.

#include "toolkit/tabs/TabAppearanceSetFlat.h"

class CKTKTabPaintManager::CAppearanceSetPropertyPageFlat : public CKTKTabPaintManager::CAppearanceSetFlat {
public:
    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetDefaultColor() const override { return 1; }

    BOOL m_bSmoothCorners = TRUE;
    BOOL m_bRoundedTabs = FALSE;
    BOOL m_bFrameEveryItem = TRUE;

protected:
    // The hot tab border for a hot item that is not selected, when set,
    // else the frame border.
    COLORREF GetFrameColor(const CKTKTabManagerItem* pItem) const;
    // Blends the pixels of the rectangle's two corners on the strip's
    // outer side towards the outer and border colours.
    void SmoothCorners(CDC* pDC, const CRect& rc, COLORREF clrOuter, COLORREF clrBorder, TabPosition position);
};

class CKTKTabPaintManager::CAppearanceSetVisualStudio2010 : public CKTKTabPaintManager::CAppearanceSetPropertyPageFlat {
public:
    CAppearanceSetVisualStudio2010() { m_bFrameEveryItem = FALSE; }

    void DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem) override;
    int GetDefaultColor() const override { return 256; }
};
