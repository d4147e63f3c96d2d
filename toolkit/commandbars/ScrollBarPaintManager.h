#pragma once
// The painters of windowless scroll bars (CKTKScrollBase hosts): an
// ordinary scroll bar in the visual style, flat or classic, and the zoom
// slider with its minus and plus buttons, tick marks and pointed thumb.
// A command-bar paint manager owns them and refreshes them with its
// metrics; they also give the arrow sizes the bar's geometry uses.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKPaintManager;
class CKTKScrollBase;
class CKTKWinThemeFunctionTable;
class CKTKWinThemeWrapper;

class CKTKScrollBarPaintManager {
public:
    // A private table of visual-style functions (taken over, never
    // reloaded) stands in for the system's.
    explicit CKTKScrollBarPaintManager(CKTKPaintManager* pPaintManager,
                                       CKTKWinThemeFunctionTable* pThemeTable = nullptr);
    virtual ~CKTKScrollBarPaintManager();
    CKTKScrollBarPaintManager(const CKTKScrollBarPaintManager&) = delete;
    CKTKScrollBarPaintManager& operator=(const CKTKScrollBarPaintManager&) = delete;

    virtual void DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar);
    // Reads the scroll-bar metrics again and opens the visual style's
    // "SCROLLBAR" class.
    virtual void RefreshMetrics();

    // A Marlett arrow centred in the rectangle; none when its shorter side
    // is below 6 pixels.
    void DrawArrowGlyph(CDC* pDC, CRect rc, BOOL bHorizontal, BOOL bFirst, BOOL bEnabled);

    CKTKPaintManager* GetPaintManager() const { return m_pPaintManager; }

    int m_cxHScroll;
    int m_cyHScroll;
    int m_cyVScroll;
    int m_cxVScroll;
    // Thumb length; 0 lets it follow the page.
    int m_cThumb = 0;

protected:
    // What every look draws from: the parts' states and rectangles.
    struct Parts {
        BOOL bActive;
        int nPressed;
        int nHot;
        // Along the axis; all across the full cross extent.
        CRect rcFirstArrow;
        CRect rcSecondArrow;
        CRect rcTrack;
        CRect rcPageBefore;
        CRect rcThumb;
        CRect rcPageAfter;
    };
    static Parts GetParts(CKTKScrollBase* pScrollBar);
    void DrawThemed(CDC* pDC, const Parts& parts, BOOL bVertical);
    void DrawClassic(CDC* pDC, CKTKScrollBase* pScrollBar, const Parts& parts, BOOL bVertical, BOOL bFlat);

    CKTKWinThemeWrapper* m_themeScrollBar;
    CKTKPaintManager* m_pPaintManager;
};

class CKTKSliderPaintManager : public CKTKScrollBarPaintManager {
public:
    using CKTKScrollBarPaintManager::CKTKScrollBarPaintManager;

    // Horizontal bars only.
    void DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar) override;
    // The base's, then 16-pixel buttons and an 11-pixel thumb.
    void RefreshMetrics() override;

private:
    void DrawTicks(CDC* pDC, CKTKScrollBase* pScrollBar, CRect rcChannel);
    void DrawButton(CDC* pDC, CRect rc, BOOL bHot, BOOL bPressed, BOOL bPlus);
    void DrawThumb(CDC* pDC, const Parts& parts, CRect rcBar);
};
