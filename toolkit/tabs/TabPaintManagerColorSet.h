#pragma once
// CKTKTabPaintManagerColorSet: the exchangeable colours of a tab paint
// manager. RefreshMetrics recomputes every colour; the Fill operations draw
// the coloured parts (header band, client area, item faces, state buttons,
// navigate-button faces). A colour of -1 means its part is not drawn.

#include <windows.h>

#include "framework/Gdi.h"
#include "toolkit/foundation/PaintManagerColor.h"
#include "toolkit/tabs/TabManagerTypes.h"

class CKTKTabManager;
class CKTKTabManagerItem;
class CKTKTabManagerNavigateButton;
class CKTKTabPaintManager;

// The light value of a gradient that fills with the checkerboard pattern.
constexpr COLORREF KTK_TAB_CHECKERBOARD = static_cast<COLORREF>(-2);

// The six line colours of a sheet-shaped item.
struct CKTKTabSheetColors {
    CKTKPaintManagerColor clrOuterLeft;
    CKTKPaintManagerColor clrSpare;
    CKTKPaintManagerColor clrOuterRight;
    CKTKPaintManagerColor clrInnerLight;
    CKTKPaintManagerColor clrInnerShadow;
    CKTKPaintManagerColor clrSpare2;
};

// Colour-manager entries several looks use.
constexpr int kColorPressedFace = 33;
constexpr int kColorCheckedFace = 36;

class CKTKTabPaintManagerColorSet {
public:
    CKTKTabPaintManagerColorSet() = default;
    virtual ~CKTKTabPaintManagerColorSet() = default;

    CKTKTabPaintManagerColorSet(const CKTKTabPaintManagerColorSet&) = delete;
    CKTKTabPaintManagerColorSet& operator=(const CKTKTabPaintManagerColorSet&) = delete;

    // Refreshes the toolkit's colours, then sets the defaults.
    virtual void RefreshMetrics();
    // Disabled, inactive strip, selected, hot, else normal.
    virtual void SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem);
    virtual void FillHeader(CDC* pDC, CRect rc, CKTKTabManager* pManager);
    // In the selected item's colour; returns it.
    virtual COLORREF FillClient(CDC* pDC, CRect rc, CKTKTabManager* pManager);
    virtual void FillStateButton(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem);
    virtual COLORREF FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem);
    virtual void FillHeaderExtra(CDC*, CRect, CKTKTabManager*) {}
    // Draws the button face and sets the glyph's text colour.
    virtual void FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton, CRect& rc) = 0;
    // The item's own colour with coloured tabs, else the selected or
    // normal face.
    virtual COLORREF GetItemColor(const CKTKTabManagerItem* pItem) const;
    virtual BOOL IsAppThemed() const { return FALSE; }

    // A linear gradient from the strip's outer edge to its client edge;
    // a light value of KTK_TAB_CHECKERBOARD fills with the pattern.
    void GradientByPosition(CDC* pDC, CRect rc, COLORREF clrLight, COLORREF clrDark) const;
    void GradientByPosition(CDC* pDC, CRect rc, const CKTKPaintManagerColorGradient& grc) const;

    void SetPaintManager(CKTKTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    CKTKTabPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CKTKPaintManagerColorGradient m_grcHeader;
    CKTKPaintManagerColorGradient m_grcHeaderAlternate; // kept for hosts
    CKTKPaintManagerColor m_clrFrameBorder;
    CKTKPaintManagerColor m_clrControlFace;
    CKTKPaintManagerColor m_clrPaneFace;
    CKTKPaintManagerColor m_clrButtonHighlight;
    CKTKPaintManagerColor m_clrSelectedFace;
    CKTKPaintManagerColor m_clrHotFace;
    CKTKPaintManagerColor m_clrPressedFace;
    CKTKPaintManagerColor m_clrNormalFace;
    CKTKPaintManagerColor m_clrNormalText;
    CKTKPaintManagerColor m_clrInactiveText;
    CKTKPaintManagerColor m_clrSelectedText;
    CKTKPaintManagerColor m_clrHotText;
    CKTKPaintManagerColor m_clrDisabledText;
    CKTKPaintManagerColorGradient m_grcSelectedButtonFace;
    CKTKPaintManagerColorGradient m_grcSelectedButtonBorder;
    CKTKPaintManagerColor m_clr3DHighlight;
    CKTKPaintManagerColor m_clr3DShadow;
    CKTKPaintManagerColor m_clr3DDarkShadow;
    CKTKPaintManagerColor m_clrTabBorder;
    CKTKPaintManagerColor m_clrSelectedTabBorder;
    CKTKPaintManagerColor m_clrTabInnerLight;
    CKTKPaintManagerColor m_clrTabInnerLight2;
    CKTKTabSheetColors m_csSelectedSheet;
    CKTKTabSheetColors m_csNormalSheet;
    CKTKPaintManagerColor m_clrHotTabBorder;

protected:
    // The colour manager's colour of a system index or one of its own entries.
    static COLORREF SysColor(int nIndex);

    TabPosition GetPosition() const;

    CKTKTabPaintManager* m_pPaintManager = nullptr;

private:
    // The 8 x 8 checkerboard of the face and highlight colours, made when
    // the colours are refreshed.
    CBrush m_brushCheckerboard;
};
