// The classic look: control states, bars, grippers and separators.

#include "toolkit/themes/DefaultTheme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"

IMPLEMENT_DYNAMIC(CKTKDefaultTheme, CCmdTarget)

CKTKDefaultTheme::CKTKDefaultTheme()
{
    // DrawImage reads these options: with both off, an idle icon is drawn from its normal image
    // and a hot one stays in place without a shadow.
    GetIconOptions()[kUseFadedIcons] = FALSE;
    GetIconOptions()[kIconsWithShadow] = FALSE;
}

void CKTKDefaultTheme::RefreshMetrics()
{
    // The base goes first, so that the two caption colours set below are not replaced by it.
    CKTKPaintManager::RefreshMetrics();
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

void CKTKDefaultTheme::DrawDither(CDC* pDC, CRect rc)
{
    // One WORD per row, because CreateBitmap expects each scan line of a monochrome bitmap to be
    // padded to 16 bits.
    static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, kRows);
    HBRUSH hBrush = ::CreatePatternBrush(hPattern);
    // A monochrome pattern brush has no colours of its own: its 0 bits take the DC's text colour
    // and its 1 bits the background colour. Both must therefore be set before PatBlt and restored
    // after it.
    const COLORREF clrOldText = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
    const COLORREF clrOldBack = pDC->SetBkColor(GetColor(COLOR_BTNFACE));
    // The old brush has to be selected back before the pattern brush is deleted, since a GDI
    // object must not be deleted while a DC holds it.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBrush);
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    ::SelectObject(pDC->m_hDC, hOld);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
    ::DeleteObject(hBrush);
    ::DeleteObject(hPattern);
}

// Settles menu items first, then disabled, unchecked and checked buttons; each branch returns, so
// the order of the tests matters. The BOOL members can hold 2 or 3 as well, which counts as true
// but is also tested by value.
void CKTKDefaultTheme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    // The enabled state is not looked at, so a disabled menu item is highlighted too. Without a
    // selection or press nothing is drawn.
    if (state.barType == ktkBarTypePopup && !state.bChecked) {
        if (state.bSelected || state.bPressed)
            pDC->FillSolidRect(rc, GetColor(COLOR_HIGHLIGHT));
        return;
    }
    // Popup items that fail this test but are checked go on to the button rules below.
    if (state.barType == ktkBarTypePopup && m_bThemeFlagA && state.barPosition == ktkBarPopup) {
        // Under a whole-item highlight the checked box keeps its dither.
        DrawDither(pDC, rc);
        DrawSunkenEdge(pDC, rc);
        return;
    }
    if (!state.bEnabled) {
        if (state.bChecked || state.bSelected == 2 || state.bSelected == 3)
            DrawSunkenEdge(pDC, rc);
        return;
    }
    if (!state.bChecked) {
        // Selected alone gives a raised edge, selected with pressed 1 a sunken one. Pressed 1
        // without selection is still raised, while pressed 2 or 3 is sunken by itself.
        if (state.bPopuped || state.bPressed == 2 || state.bPressed == 3 || (state.bSelected && state.bPressed))
            DrawSunkenEdge(pDC, rc);
        else if (state.bSelected || state.bPressed)
            DrawRaisedEdge(pDC, rc);
        return;
    }
    // The dither marks a checked button at rest; a hot or pressed one keeps only the edge. The
    // edge comes last so that the dither does not cover it.
    if (!state.bSelected && !state.bPressed)
        DrawDither(pDC, rc);
    DrawSunkenEdge(pDC, rc);
}

COLORREF CKTKDefaultTheme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    if (!state.bEnabled)
        return GetColor(COLOR_GRAYTEXT);
    // A checked item keeps the menu colour even when selected, because DrawRectangle gives it no
    // solid highlight that would need the light text.
    if (state.barType == ktkBarTypePopup)
        return GetColor(state.bSelected && !state.bChecked ? COLOR_HIGHLIGHTTEXT : m_nMenuTextColor);
    return GetColor(state.barPosition == ktkBarPopup ? m_nMenuTextColor : COLOR_BTNTEXT);
}

void CKTKDefaultTheme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    const KTKBarPosition position = pBar->GetPosition();
    if (position == ktkBarFloating || position == ktkBarPopup) {
        // Two nested frames: the outer one in face and dark shadow, then a raised one a pixel
        // further in.
        Draw3dRectIndexed(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
        DrawRaisedEdge(pDC, rc);
    } else if (!IsFlatBar(pBar)) {
        DrawRaisedEdge(pDC, rc);
    }
}

// The returned size is the same whether or not anything is drawn, so a measuring pass and a
// painting pass agree.
CSize CKTKDefaultTheme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    switch (pBar->GetPosition()) {
    case ktkBarTop:
    case ktkBarBottom:
        if (bDraw)
            DrawRaisedEdge(pDC, CRect(3, 3, 6, rc.bottom - 3));
        return CSize(6, 0);
    case ktkBarLeft:
    case ktkBarRight:
        if (bDraw)
            DrawRaisedEdge(pDC, CRect(3, 3, rc.right - 3, 6));
        return CSize(0, 8);
    case ktkBarFloating:
        return CKTKPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
    default:
        return CSize(0, 0);
    }
}

CSize CKTKDefaultTheme::DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    CRect rc;
    pBar->GetClientRect(rc);
    if (bDraw)
        DrawRaisedEdge(pDC, CRect(3, 3, 6, rc.bottom));
    // Never lower than 22: a text height of 16 gives 20 and so 22, a text height of 20 gives 24.
    return CSize(6, std::max(22, m_nTextHeight + 4));
}

CSize CKTKDefaultTheme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw)
{
    const BOOL bPopup = pBar->GetType() == ktkBarTypePopup;
    // Only the measuring call returns the gap. The drawing call returns an empty size.
    if (!bDraw)
        return bPopup ? CSize(8, 8) : CSize(6, 6);
    const CRect rcRow = GetControlRow(pBar, pControl);
    const CRect rc = pControl->GetRect();
    // A control that starts a row has its separator between the two rows instead of beside its
    // neighbour.
    const BOOL bWrap = IsRowStart(pControl);
    CRect rcLine;
    // The line lies outside the control, in the gap reserved when measuring. For a popup item with
    // top 50 it covers rows 45 to 47, and its two pixels make the dark and light lines of the
    // sunken edge.
    if (bPopup)
        rcLine = bWrap ? CRect(rc.left - 5, rcRow.top + 3, rc.left - 3, rcRow.bottom - 3)
                       : CRect(rc.left + 11, rc.top - 5, rc.right - 11, rc.top - 3);
    else if (pBar->IsVerticalPosition())
        rcLine = bWrap ? CRect(rcRow.right + 2, rcRow.top + 4, rcRow.right + 4, rcRow.bottom)
                       : CRect(rcRow.left, rc.top - 4, rcRow.right, rc.top - 2);
    else
        rcLine = bWrap ? CRect(rcRow.left + 4, rcRow.top - 4, rcRow.right, rcRow.top - 2)
                       : CRect(rc.left - 4, rcRow.top, rc.left - 2, rcRow.bottom);
    DrawSunkenEdge(pDC, rcLine);
    return CSize(0, 0);
}

void CKTKDefaultTheme::AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical)
{
    // A null control or one without a bar leaves the rectangle as it is; so does a combo box.
    CKTKCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (!pBar || pControl->GetType() == ktkControlComboBox)
        return;
    if (pBar->GetType() == ktkBarTypePopup)
        rc.DeflateRect(1, 0);
    else if (bVertical)
        rc.InflateRect(0, 1);
    else
        rc.InflateRect(1, 0);
}

CRect CKTKDefaultTheme::GetCommandBarBorders(CKTKCommandBar* pBar)
{
    if (pBar->GetType() == ktkBarTypePopup)
        return CRect(3, 3, 3, 3);
    return CKTKPaintManager::GetCommandBarBorders(pBar);
}

CSize CKTKDefaultTheme::GetPopupControlSize(CKTKCommandBar* pBar)
{
    const CSize szIcon = pBar->GetIconSize();
    // Leaves 2 pixels around the icon, but is no smaller than the text: a 16 x 16 icon with text
    // height 13 gives 20 x 20.
    return CSize(std::max<int>(m_nTextHeight, szIcon.cx + 4), std::max<int>(m_nTextHeight, szIcon.cy + 4));
}

CSize CKTKDefaultTheme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    // The last row stays unfilled, so an 8-pixel strip shows 7 coloured rows.
    if (bDraw)
        pDC->FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.bottom - 1),
                           GetColor(bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return CSize(0, 8);
}

int CKTKDefaultTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    return DrawResizeGripDots(pDC, rc, nKind);
}

CSize CKTKDefaultTheme::DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl,
                                           CKTKCommandBar* pBar, BOOL bDraw, DWORD_PTR dwData)
{
    // The face must be filled before the base class is called, or it would cover what the base
    // draws there. The customize button also keeps it while its popup is open.
    if (bDraw && pControl && (nKind == ktkSpecialFloatingHide || nKind == ktkSpecialFloatingCustomize)) {
        const BOOL bOpen = nKind == ktkSpecialFloatingCustomize && pControl->GetPopuped();
        if (pControl->GetPressed() || pControl->GetSelected() || bOpen)
            pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_BTNFACE));
    }
    return CKTKPaintManager::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, dwData);
}
