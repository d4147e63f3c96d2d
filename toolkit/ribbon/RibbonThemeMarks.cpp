// The ribbon look's check and radio boxes, menu check marks and dots, the
// menu's icon column and its labels.

#include "toolkit/ribbon/RibbonTheme.h"

namespace {

// Check and radio boxes: disabled, pressed, hot and normal slices for each
// check state.
constexpr int kCheckBoxSlices = 12;
constexpr int kRadioSlices = 8;
constexpr int kCheckStates = 4;
const CSize kGlyphSize(13, 13);

// The menu's check picture: mark, disabled mark, dot, disabled dot.
constexpr LPCTSTR kMenuMark = L"MENUCHECKEDITEMMARK";
constexpr int kMenuMarkSlices = 4;
constexpr int kMenuDotSlice = 2;

constexpr COLORREF kIconColumnLight = RGB(245, 245, 245);
constexpr COLORREF kLabelLine = RGB(197, 197, 197);

// Gives the place inside a group of four slices: 0 normal, 1 hot, 2 pressed, 3 disabled. Disabled
// wins over everything, and a press counts only while the pointer selects the item, so pressed
// without selected draws as normal.
int GetGlyphState(BOOL bSelected, BOOL bPressed, BOOL bEnabled)
{
    if (!bEnabled)
        return 3;
    if (bSelected && bPressed)
        return 2;
    return bSelected ? 1 : 0;
}

} // namespace

CSize CKTKRibbonTheme::DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                          int nChecked, BOOL bEnabled)
{
    if (bDraw) {
        // Each check state owns four slices: unchecked from 0, checked from 4, the third state
        // from 8. A hot box with nChecked 2 gives 1 + 8 = 9 of 12; a value other than 1 or 2 draws
        // as unchecked.
        const int nSlice =
            GetGlyphState(bSelected, bPressed, bEnabled) + (nChecked == 1 ? kCheckStates : nChecked == 2 ? 2 * kCheckStates : 0);
        DrawSlice(pDC, L"TOOLBARBUTTONCHECKBOX", rc, nSlice, kCheckBoxSlices, CRect(0, 0, 0, 0));
    }
    // The size comes back whether or not anything was drawn, so a call with bDraw FALSE only
    // measures.
    return kGlyphSize;
}

CSize CKTKRibbonTheme::DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                          int nChecked, BOOL bEnabled)
{
    if (bDraw) {
        // Any nonzero nChecked counts as checked here; a disabled checked radio gives 3 + 4 = 7,
        // the last slice.
        const int nSlice = GetGlyphState(bSelected, bPressed, bEnabled) + (nChecked ? kCheckStates : 0);
        DrawSlice(pDC, L"TOOLBARBUTTONRADIOBUTTON", rc, nSlice, kRadioSlices, CRect(0, 0, 0, 0));
    }
    return kGlyphSize;
}

void CKTKRibbonTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr)
{
    // The colour matters only to the base class, which draws the mark when the picture could not
    // be drawn.
    if (!DrawSliceCentred(pDC, kMenuMark, rc, bEnabled ? 0 : 1, kMenuMarkSlices))
        CKTKResourceTheme::DrawCheckMark(pDC, rc, bEnabled, clr);
}

void CKTKRibbonTheme::DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, COLORREF clr)
{
    if (!DrawSliceCentred(pDC, kMenuMark, rc, kMenuDotSlice + (bEnabled ? 0 : 1), kMenuMarkSlices))
        CKTKResourceTheme::DrawCheckDot(pDC, rc, bEnabled, clr);
}

void CKTKRibbonTheme::FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    const CKTKPaintManagerColorGradient& grc = bExpanded ? m_grcExpandedIconColumn : m_grcIconColumn;
    const CRect rc(x + 1, y, x + cx, y + cy);
    // Both ends of the gradient must be set; otherwise only the two edge lines are painted.
    const BOOL bColors = static_cast<COLORREF>(grc.clrLight) != kNoColor && static_cast<COLORREF>(grc.clrDark) != kNoColor;
    if (bColors && !rc.IsRectEmpty())
        FillGradient(pDC, rc, grc, TRUE);
    // Drawn after the gradient because it covers its last pixel column. With x = 0 and cx = 24 the
    // gradient fills 1 to 23, this line is at 23 and the light line at 24, just past the column.
    FillSolid(pDC, CRect(x + cx - 1, y, x + cx, y + cy), m_clrIconColumnShadow);
    pDC->FillSolidRect(CRect(x + cx, y, x + cx + 1, y + cy), kIconColumnLight);
}

void CKTKRibbonTheme::FillControlLabel(CDC* pDC, CRect rc)
{
    FillSolid(pDC, rc, GetColor(56));
    pDC->FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), kLabelLine);
}
