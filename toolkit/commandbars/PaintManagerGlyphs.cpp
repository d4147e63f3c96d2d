// Glyphs every look inherits: check and radio boxes, check marks and dots,
// the smooth circle, drop-down and expand arrows, status-bar parts.

#include "toolkit/commandbars/PaintManager.h"

#include <cmath>

#include <vssym32.h>

#include "toolkit/commandbars/Control.h"

namespace {

// Draws the small marks and arrows and the status-bar parts. Check and radio boxes share one
// routine that uses the visual theme when one is open and classic frame controls otherwise; the
// status-bar gripper makes the same choice. The overloads taking a colour index resolve it with
// GetColor and pass it on to those taking a COLORREF. Dots are small smooth circles, and arrows
// are filled triangles. The circle reads pixels back from the DC, so the background has to be
// painted before it.
CSize DrawButtonGlyph(CKTKWinThemeWrapper* pTheme, CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                      int nChecked, BOOL bEnabled, int nPart, UINT nFrameStyle)
{
    if (!bDraw)
        return CSize(13, 13);
    if (pTheme->GetThemeHandle()) {
        // Pressed counts only together with selected here, so a box held down with the mouse moved
        // off it shows as normal. Disabled wins over both.
        const int nBase = !bEnabled ? 3 : bSelected && bPressed ? 2 : bSelected ? 1 : 0;
        // Theme states come in groups of four: 1 to 4 unchecked, 5 to 8 checked, 9 to 12
        // indeterminate. A disabled checked box is 3 + 4 + 1 = 8, a hot indeterminate one 1 + 0 +
        // 9 = 10.
        const int nState = nBase + 4 * (nChecked == 1) + (nChecked == 2 ? 9 : 1);
        pTheme->DrawThemeBackground(pDC->m_hDC, nPart, nState, rc, nullptr);
        return CSize(13, 13);
    }
    UINT nState = nFrameStyle;
    if (nChecked)
        nState |= DFCS_CHECKED;
    if (bPressed)
        nState |= DFCS_PUSHED;
    // An indeterminate box shows as an inactive checked one.
    if (!bEnabled || nChecked == 2)
        nState |= DFCS_INACTIVE;
    pDC->DrawFrameControl(rc, DFC_BUTTON, nState);
    return CSize(13, 13);
}

// t runs from 0 for the edge colour to 1 for the partner. The channels are mixed as signed ints
// because the partner may be the darker one; fractions are cut off, so 0 to 255 at 0.5 gives 127.
COLORREF BlendChannelwise(COLORREF clrEdge, COLORREF clrPartner, double t)
{
    auto channel = [t](int e, int p) { return static_cast<int>(e + (p - e) * t); };
    return RGB(channel(GetRValue(clrEdge), GetRValue(clrPartner)), channel(GetGValue(clrEdge), GetGValue(clrPartner)),
               channel(GetBValue(clrEdge), GetBValue(clrPartner)));
}

} // namespace

CSize CKTKPaintManager::DrawCheckMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                           int nChecked, BOOL bEnabled)
{
    return DrawButtonGlyph(m_themeButton, pDC, rc, bDraw, bSelected, bPressed, nChecked, bEnabled, BP_CHECKBOX,
                           DFCS_BUTTONCHECK);
}

CSize CKTKPaintManager::DrawRadioMarkGlyph(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected, BOOL bPressed,
                                           int nChecked, BOOL bEnabled)
{
    return DrawButtonGlyph(m_themeButton, pDC, rc, bDraw, bSelected, bPressed, nChecked, bEnabled, BP_RADIOBUTTON,
                           DFCS_BUTTONRADIO);
}

void CKTKPaintManager::DrawCheckMark(CDC* pDC, CRect rc, BOOL bEnabled, int nIndex)
{
    DrawCheckMark(pDC, rc, bEnabled, GetColor(nIndex));
}

// The enabled flag is ignored, so a disabled look has to come from the colour passed in.
void CKTKPaintManager::DrawCheckMark(CDC* pDC, CRect rc, BOOL, COLORREF clr)
{
    const int xc = rc.left + rc.Width() / 2;
    const int yc = rc.top + rc.Height() / 2;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    // A right-to-left DC mirrors the shape on output.
    const BOOL bRtl = pDC->GetLayout() != 0;
    // Each pass draws the mark twice, one pixel apart, and the second pass starts one pixel lower.
    // The stroke is therefore 2 pixels tall normally and 3 when thick.
    const int nPasses = m_bThickCheckMark ? 2 : 1;
    for (int dy = 0; dy < nPasses; ++dy) {
        // Centred on (10, 10), the first line runs (6, 9), (8, 11), (13, 6): a short arm down and
        // a long one up.
        const POINT ltr[2][3] = {{{xc - 4, yc - 1 + dy}, {xc - 2, yc + 1 + dy}, {xc + 3, yc - 4 + dy}},
                                 {{xc - 4, yc + dy}, {xc - 2, yc + 2 + dy}, {xc + 3, yc - 3 + dy}}};
        // The long arm is on the left here, so after mirroring it ends up on the right, as a check
        // mark should look.
        const POINT rtl[2][3] = {{{xc - 4, yc - 3 + dy}, {xc, yc + 1 + dy}, {xc + 3, yc - 2 + dy}},
                                 {{xc - 4, yc - 2 + dy}, {xc, yc + 2 + dy}, {xc + 3, yc - 1 + dy}}};
        for (const auto& line : bRtl ? rtl : ltr)
            pDC->Polyline(line, 3);
    }
    pDC->SelectObject(pOld);
}

void CKTKPaintManager::DrawCheckDot(CDC* pDC, CRect rc, BOOL bEnabled, int nIndex)
{
    DrawCheckDot(pDC, rc, bEnabled, GetColor(nIndex));
}

// Passes a 6 by 6 square with one colour for edge and fill, so only the outer rim is blended with
// the background. The enabled flag is ignored here too.
void CKTKPaintManager::DrawCheckDot(CDC* pDC, CRect rc, BOOL, COLORREF clr)
{
    const int xc = rc.left + rc.Width() / 2;
    const int yc = rc.top + rc.Height() / 2;
    FillSmoothCircle(pDC, CRect(xc - 3, yc - 3, xc + 3, yc + 3), clr, clr);
}

void CKTKPaintManager::FillSmoothCircle(CDC* pDC, CRect rc, int nEdgeIndex, int nFillIndex)
{
    FillSmoothCircle(pDC, rc, GetColor(nEdgeIndex), GetColor(nFillIndex));
}

// Blends pixels within one pixel of the radius and fills those further inside. Anything further
// outside stays untouched.
void CKTKPaintManager::FillSmoothCircle(CDC* pDC, CRect rc, COLORREF clrEdge, COLORREF clrFill)
{
    // Only squares are drawn; for any other rectangle nothing happens.
    if (rc.Width() != rc.Height())
        return;
    // Right and bottom are exclusive, so the centre may fall between pixels: left 10 and right 16
    // give 12.5, with a radius of 2.5 - 0.25 = 2.25.
    const double cx = (rc.left + rc.right - 1) / 2.0;
    const double cy = (rc.top + rc.bottom - 1) / 2.0;
    const double r = (rc.Width() - 1) / 2.0 - 0.25;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            double t = d - r;
            if (std::fabs(t) <= 1) {
                // Just inside the radius the edge blends into the fill, just outside into what the
                // DC already shows. In the 6-pixel circle a pixel 2.5 across and 0.5 up from the
                // centre has d = 2.55 and t = 0.3, so it takes about 70% edge and 30% background.
                COLORREF clrPartner = clrFill;
                if (t < 0)
                    t = -t;
                else
                    clrPartner = pDC->GetPixel(x, y);
                pDC->SetPixel(x, y, BlendChannelwise(clrEdge, clrPartner, t));
            } else if (d < r - 1) {
                pDC->SetPixel(x, y, clrFill);
            }
        }
    }
}

void CKTKPaintManager::DrawDropDownGlyph(CDC* pDC, CRect rc, int nIndex)
{
    DrawDropDownGlyph(pDC, rc, GetColor(nIndex));
}

void CKTKPaintManager::DrawDropDownGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    const int nHalf = rc.Width() / 2;
    // Half the triangle's base and also its height. It never drops below 2: a width of 10 gives 2,
    // a width of 20 gives 10 - 4 = 6.
    const int s = nHalf < 6 ? 2 : nHalf - 4;
    const int xc = rc.left + nHalf;
    const int y = rc.top + rc.Height() / 2 - s / 2;
    FillTriangle(pDC, CPoint(xc - s, y), CPoint(xc + s, y), CPoint(xc, y + s), clr);
}

// Vertical arrows point left with their tip at (x, y); the others point down with their tip one
// pixel below it. The colour follows the state flags, and the control itself isn't used.
void CKTKPaintManager::DrawExpandArrow(CDC* pDC, CKTKControl*, int x, int y, BOOL bSelected, BOOL bPopuped,
                                       BOOL bEnabled, BOOL bVertical)
{
    KTKControlDrawState state;
    state.bSelected = bSelected;
    state.bEnabled = bEnabled;
    state.bPopuped = bPopuped;
    const COLORREF clr = GetRectangleTextColor(state);
    if (bVertical)
        FillTriangle(pDC, CPoint(x + 2, y - 2), CPoint(x + 2, y + 2), CPoint(x, y), clr);
    else
        FillTriangle(pDC, CPoint(x - 2, y - 1), CPoint(x + 2, y - 1), CPoint(x, y + 1), clr);
}

void CKTKPaintManager::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane*)
{
    // The separator lies in the two pixels left of the pane, outside its rectangle. The dark and
    // light columns side by side look like a groove.
    Draw3dRectIndexed(pDC, CRect(rc.left - 2, rc.top, rc.left, rc.bottom), COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
}

void CKTKPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rc)
{
    if (m_themeStatusBar->GetThemeHandle()) {
        CRect rcGripper(rc.right - 18, rc.top, rc.right, rc.bottom);
        m_themeStatusBar->DrawThemeBackground(pDC->m_hDC, SP_GRIPPER, 0, rcGripper, nullptr);
        return;
    }
    // Three diagonal ridges in the rectangle's bottom-right corner.
    const int w = rc.right;
    const int h = rc.bottom;
    CPen penShadow;
    penShadow.CreatePen(PS_SOLID, 1, GetColor(COLOR_3DSHADOW));
    CPen penLight;
    penLight.CreatePen(PS_SOLID, 1, GetColor(COLOR_3DHIGHLIGHT));
    CPen* pOld = pDC->SelectObject(&penShadow);
    // Each ridge is two shadow lines and one light line, all at 45 degrees. The next ridge starts
    // 4 pixels further left, which leaves one pixel free between them.
    for (int off = 0; off <= 8; off += 4) {
        pDC->SelectObject(&penShadow);
        DrawLineSegment(pDC, w - off - 3, h - 2, w - 1, h - off - 4);
        DrawLineSegment(pDC, w - off - 4, h - 2, w - 1, h - off - 5);
        pDC->SelectObject(&penLight);
        DrawLineSegment(pDC, w - off - 5, h - 2, w - 1, h - off - 6);
    }
    // The local pens must be out of the DC before they are destroyed.
    pDC->SelectObject(pOld);
}

// Kind 2 draws a centred row of five dots and returns the x of the last one. Other kinds draw
// three dots in the bottom-right corner and return 0.
int CKTKPaintManager::DrawResizeGripDots(CDC* pDC, CRect rc, int nKind)
{
    const auto dot = [&](int x, int y) {
        // The lighter square goes first, one pixel down and right, so the dot drawn over it leaves
        // only a light rim.
        pDC->FillSolidRect(x + 1, y + 1, 2, 2, GetColor(COLOR_WINDOW));
        pDC->FillSolidRect(x, y, 2, 2, GetColor(38));
    };
    if (nKind == 2) {
        const int cx = rc.CenterPoint().x;
        for (int x = cx - 8; x <= cx + 8; x += 4)
            dot(x, rc.top + 3);
        return cx + 8;
    }
    dot(rc.right - 4, rc.bottom - 4);
    dot(rc.right - 8, rc.bottom - 4);
    dot(rc.right - 4, rc.bottom - 8);
    return 0;
}
