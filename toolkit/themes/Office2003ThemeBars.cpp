// The gradient look's drawing: button states, bar backgrounds, grippers,
// separators, the expand buttons, the tear-off strip and the status and
// message bars.

#include "toolkit/themes/Office2003Theme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/MessageBarWnd.h"
#include "toolkit/foundation/DrawHelpers.h"

namespace {

// The bottom (right on vertical bars) of the first row of visible
// controls: the layout's first row, else the controls up to the first
// that starts a row. The client edge when the bar has no controls.
int FirstRowEnd(CKTKCommandBar* pBar, CRect rcClient, BOOL bVertical)
{
    const std::vector<CRect> rows = CKTKPaintManager::GetBarRows(pBar);
    if (!rows.empty())
        return bVertical ? rows.front().right : rows.front().bottom;
    // The value -1 marks that no visible control has been found yet, so the row-start test below
    // lets the first visible control through even when it starts a row itself.
    int nEnd = -1;
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; pControls && i < pControls->GetCount(); ++i) {
        CKTKControl* pControl = pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        if (nEnd != -1 && CKTKPaintManager::IsRowStart(pControl))
            break;
        const CRect rc = pControl->GetRect();
        // The tallest control (widest on a vertical bar) sets the edge, because controls in one
        // row need not be the same size.
        nEnd = std::max<int>(nEnd, bVertical ? rc.right : rc.bottom);
    }
    // With no visible control this yields the last client pixel. FillDockedToolBar adds 1 and caps
    // the result at its body, so the whole body gets the gradient: for a client bottom of 26 this
    // returns 25, and min(26, 25) puts the split at the body's bottom.
    return nEnd == -1 ? (bVertical ? rcClient.right - 1 : rcClient.bottom - 1) : nEnd;
}

void ExcludePixel(CDC* pDC, int x, int y)
{
    // The right and bottom edges of a clip rectangle are exclusive, so adding 1 to each removes
    // exactly one pixel.
    pDC->ExcludeClipRect(x, y, x + 1, y + 1);
}

} // namespace

// The gradient's colours run across rc, while lpClip is handed on separately. This lets
// FillDockBackground span a rectangle much larger than the bar it paints.
void CKTKOffice2003Theme::FillGradient(CDC* pDC, CRect rc, const CKTKPaintManagerColorGradient& grc,
                                       BOOL bHorizontal, LPCRECT lpClip)
{
    KTKGetDrawHelpers()->GradientFill(pDC, rc, grc, bHorizontal, lpClip);
}

void CKTKOffice2003Theme::GradientFillWithBorder(CDC* pDC, CRect rc, const CKTKPaintManagerColorGradient& grc,
                                                 int nBorder, BOOL bHorizontal)
{
    // The gradient covers all of rc, edges included, so the border has to be drawn after it.
    FillGradient(pDC, rc, grc, bHorizontal);
    Draw3dRectIndexed(pDC, rc, nBorder, nBorder);
}

// Picks at most one gradient and border from the state, testing the strongest state first. The
// order of the tests decides the look when several flags are set together.
void CKTKOffice2003Theme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    // An open popup wins over every other flag, and this test comes before the palette check, so
    // the open-button gradient is used even when no palette is applied.
    if (state.bPopuped) {
        GradientFillWithBorder(pDC, rc, m_grcOpenButton, 43, FALSE);
        return;
    }
    // The flat look takes over for popup bars, for positions after ktkBarFloating in the enum, and
    // when no palette is applied. The comparison depends on the order of the enum values.
    if (!m_bPaletteApplied || state.barType == ktkBarTypePopup || state.barPosition > ktkBarFloating) {
        CKTKOfficeTheme::DrawRectangle(pDC, rc, state);
        return;
    }
    // Bars docked left or right run the gradient across their width, matching the direction
    // FillDockedToolBar uses for their background.
    const BOOL bHorizontal = state.barPosition == ktkBarLeft || state.barPosition == ktkBarRight;
    const CKTKPaintManagerColorGradient* pFill = nullptr;
    int nBorder = -1;
    if (state.bEnabled) {
        const BOOL bHeld = state.bPressed == 2 || state.bPressed == 3;
        // A check value of 2 differs from other checked values only while the button is neither
        // selected nor pressed: it gets the flat fill 51 instead of the checked gradient.
        if (state.bChecked == 2 && !state.bPressed) {
            if (!state.bSelected) {
                FillRectAndBorder(pDC, rc, 50, 51);
                return;
            }
            pFill = &m_grcPressed, nBorder = 50;
        } else if (state.bChecked && !state.bPressed) {
            if (state.bSelected)
                pFill = &m_grcPressed, nBorder = 50;
            else
                pFill = &m_grcChecked, nBorder = 37;
        } else if (bHeld || (state.bSelected && state.bPressed)) {
            // A press value of 2 or 3 is enough by itself to look pressed. A value of 1 also needs
            // the selection: bPressed 1 with bSelected 1 lands here, but with bSelected 0 it falls
            // to the hot gradient below.
            pFill = &m_grcPressed, nBorder = 50;
        } else if (state.bSelected || state.bPressed) {
            pFill = &m_grcHot, nBorder = 32;
        }
    } else if (state.bSelected == 2 || state.bSelected == 3) {
        // A disabled control shows a selection for the values 2 and 3 alone. With bSelected 1 it
        // falls through to the checked test, or to no drawing at all.
        pFill = state.bChecked ? &m_grcPressed : &m_grcHot, nBorder = 50;
    } else if (state.bChecked) {
        pFill = &m_grcChecked, nBorder = 58;
    }
    // A null pFill means an idle control: nothing is painted and the bar background stays visible.
    if (pFill)
        GradientFillWithBorder(pDC, rc, *pFill, nBorder, bHorizontal);
}

// Paints the dock gradient into rcClient. With bOverParent the colours are laid out over the
// parent's window rectangle, so bars side by side in one parent show consecutive parts of a single
// gradient instead of each starting anew.
void CKTKOffice2003Theme::FillDockBackground(CDC* pDC, CWnd* pWnd, CRect rcClient, BOOL bOverParent)
{
    CRect rc = rcClient;
    CWnd* pParent = bOverParent && pWnd->GetSafeHwnd() ? pWnd->GetParent() : nullptr;
    if (pParent && pParent->GetSafeHwnd()) {
        pParent->GetWindowRect(rc);
        // In the bar's own coordinates the parent usually starts at a negative offset: for a
        // parent 1000 wide and a bar 200 from its left edge, rc runs from -200 to 800.
        pWnd->ScreenToClient(rc);
    }
    // The gradient spans at least half the full-screen client width, so a narrow window shows just
    // its first part. With a width of 1920, a 300 pixel bar is painted from a gradient 960 wide.
    rc.right = std::max(rc.right, rc.left + ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    // The wide rectangle sets the colours; rcClient is passed as the clip because that is the area
    // this call is meant to cover.
    FillGradient(pDC, rc, m_grcDockBar, TRUE, rcClient);
}

// Paints in layers: first the dock background over the whole client area, then the bar's body on
// top with its leading edge and corner pixels clipped out, so the dock background shows there and
// the bar looks rounded.
void CKTKOffice2003Theme::FillDockedToolBar(CDC* pDC, CKTKCommandBar* pBar, CRect rc)
{
    const BOOL bVertical = pBar->IsVerticalPosition();
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    CWnd* pParent = pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
    // This is the same style mask that FillDockBar tests on the dock bar. Using the same flat dark
    // colour here keeps a vertical bar's uncovered edges in step with the surface around it.
    if (bVertical && pParent && (pParent->GetStyle() & 0x4100))
        pDC->FillSolidRect(rc, m_grcDockBar.clrDark);
    else
        FillDockBackground(pDC, pBar, rc, TRUE);

    // The exclusions below change the clip region of the DC. Saving here and restoring at the end
    // keeps them from cutting into whatever is drawn later, such as the gripper and controls.
    const int nSaved = pDC->SaveDC();
    const int nRowEnd = FirstRowEnd(pBar, rc, bVertical);
    CRect rcBody;
    if (!bVertical) {
        pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 3, rc.bottom);
        // The body stops one pixel short at the top and bottom. The bottom row is left for the
        // shadow line drawn below.
        rcBody = CRect(rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1);
    } else {
        pDC->ExcludeClipRect(rc.left, rc.top, rc.right, rc.top + 3);
        rcBody = CRect(rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom);
    }
    ExcludePixel(pDC, rcBody.left, rcBody.top);
    ExcludePixel(pDC, rcBody.right - 1, rcBody.top);
    ExcludePixel(pDC, rcBody.left, rcBody.bottom - 1);
    ExcludePixel(pDC, rcBody.right - 1, rcBody.bottom - 1);
    if (!bVertical) {
        // The first row gets the gradient and any further rows the flat end colour. For a client
        // height of 52 and a first row ending at 25, the gradient covers 1 to 26 and the flat fill
        // 26 to 51. With a single row the flat rectangle can be empty.
        const int nSplit = std::min(nRowEnd + 1, static_cast<int>(rcBody.bottom));
        FillGradient(pDC, CRect(rcBody.left, rcBody.top, rcBody.right, nSplit), m_grcToolBar, FALSE);
        pDC->FillSolidRect(CRect(rcBody.left, nSplit, rcBody.right, rcBody.bottom), m_grcToolBar.clrDark);
        // The end works out to rc.right - 2, so the shadow stops short of both rounded corners.
        HorizontalLine(pDC, rc.left + 5, rc.bottom - 1, rc.left + 5 + rc.Width() - 7, m_clrToolBarShadow);
    } else {
        // The vertical case is the same layout turned on its side: the split is an x position,
        // capped at the body's right edge.
        const int nSplit = std::min(nRowEnd + 1, static_cast<int>(rcBody.right));
        FillGradient(pDC, CRect(rcBody.left, rcBody.top, nSplit, rcBody.bottom), m_grcToolBar, TRUE);
        pDC->FillSolidRect(CRect(nSplit, rcBody.top, rcBody.right, rcBody.bottom), m_grcToolBar.clrDark);
        VerticalLine(pDC, rc.right - 1, rc.top + 5, rc.top + 5 + rc.Height() - 7, m_clrToolBarShadow);
    }
    pDC->RestoreDC(nSaved);
}

// Draws a two pixel frame and gives each control row its own gradient, unlike a docked bar, where
// the first row alone has one. If GetBarRows returns nothing, the bar keeps the flat colour 30.
void CKTKOffice2003Theme::FillDockableFloatingBar(CDC* pDC, CKTKCommandBar* pBar, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(30));
    Draw3dRectIndexed(pDC, rc, 61, 61);
    Draw3dRectIndexed(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61, 61);
    // The font is selected just to measure the caption height. The old one goes back at once,
    // since a GDI font must not be deleted while it is still selected into a DC.
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    // The caption takes at least 15 pixels plus the 2 of the frame: a text height of 13 gives 17,
    // a height of 20 gives 22.
    const int nCaptionBottom = std::max(15, static_cast<int>(pDC->GetTextExtent(CString(L" ")).cy)) + 2;
    pDC->SelectObject(pOldFont);
    const std::vector<CRect> rows = GetBarRows(pBar);
    for (const CRect& rcRow : rows) {
        // Each row is widened to the inside of the frame and trimmed so that it covers neither the
        // caption nor the bottom frame.
        const CRect rcFill(rc.left + 2, std::max<int>(rcRow.top, nCaptionBottom), rc.right - 2,
                           std::min<int>(rcRow.bottom, rc.bottom - 2));
        // A row lying entirely under the caption comes out inverted or empty after the trimming
        // and is skipped.
        if (rcFill.top < rcFill.bottom)
            FillGradient(pDC, rcFill, m_grcToolBar, FALSE);
    }
    const COLORREF clr = GetColor(61);
    // These four pixels sit just inside the two pixel frame and round its inner corners. The fixed
    // 2 works because rc is a client rectangle, whose origin is 0, 0.
    pDC->SetPixel(2, 2, clr);
    pDC->SetPixel(rc.right - 3, 2, clr);
    pDC->SetPixel(2, rc.bottom - 3, clr);
    pDC->SetPixel(rc.right - 3, rc.bottom - 3, clr);
}

// Chooses the background by position and kind. The flat-bar test must stay ahead of the docked and
// floating tests: a flat bar in those positions gets the plain dock gradient and no toolbar body.
void CKTKOffice2003Theme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    const KTKBarPosition position = pBar->GetPosition();
    if (position == ktkBarPopup) {
        FillRectAndBorder(pDC, rc, 43, 41);
        // This must follow the border, because it paints over the stretch of it that touches the
        // button which opened the popup.
        FillPopupSeam(pDC, pBar, 41);
    } else if (IsFlatBar(pBar)) {
        // Docked bars line their gradient up with the parent. A floating bar has no dock bar
        // around it, so its gradient starts at its own edge.
        FillDockBackground(pDC, pBar, rc, position <= ktkBarRight);
        if (position == ktkBarFloating) {
            Draw3dRectIndexed(pDC, rc, 61, 61);
            Draw3dRectIndexed(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61, 61);
            const COLORREF clr = GetColor(61);
            pDC->SetPixel(2, 2, clr);
            pDC->SetPixel(rc.right - 3, 2, clr);
            pDC->SetPixel(2, rc.bottom - 3, clr);
            pDC->SetPixel(rc.right - 3, rc.bottom - 3, clr);
        }
    } else if (position <= ktkBarRight) {
        FillDockedToolBar(pDC, pBar, rc);
    } else if (position == ktkBarFloating && IsDockableFloatingBar(pBar)) {
        FillDockableFloatingBar(pDC, pBar, rc);
    } else {
        CKTKOfficeTheme::FillCommandBarEntry(pDC, pBar);
    }
}

void CKTKOffice2003Theme::FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    FillGradient(pDC, CRect(x, y, x + cx, y + cy), bExpanded ? m_grcExpandedIconColumn : m_grcIconColumn, TRUE);
}

// With bDraw FALSE this returns the space to reserve; with TRUE it paints and returns an empty
// size for docked bars. Callers therefore cannot take the docked size from the drawing call.
CSize CKTKOffice2003Theme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    // Each dot is a 2 by 2 highlight shifted one pixel right and down, with the dark square drawn
    // over it afterwards. Swapping the order would let the highlight cover a corner of the dark
    // square.
    const auto dot = [&](int x, int y) {
        if (!m_bNoGripperHighlight)
            pDC->FillSolidRect(x + 1, y + 1, 2, 2, GetColor(COLOR_WINDOW));
        pDC->FillSolidRect(x, y, 2, 2, GetColor(38));
    };
    switch (pBar->GetPosition()) {
    case ktkBarTop:
    case ktkBarBottom:
        if (!bDraw)
            return CSize(6, 0);
        // Dots repeat every 4 pixels and stop 7 short of the bar's height. For a height of 26 they
        // start at y 5, 9, 13 and 17.
        if (rc.Height() - 7 > 5)
            for (int y = 8; y - 3 < rc.Height() - 7; y += 4)
                dot(6, y - 3);
        return CSize(0, 0);
    case ktkBarLeft:
    case ktkBarRight:
        if (!bDraw)
            return CSize(0, 9);
        if (rc.Width() - 7 > 5)
            for (int x = 8; x - 3 < rc.Width() - 7; x += 4)
                dot(x - 3, 6);
        return CSize(0, 0);
    default:
        return CKTKOfficeTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
}

CSize CKTKOffice2003Theme::DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    // The height follows the text but is at least 25: a text height of 13 gives 25, one of 20
    // gives 26.
    const CSize size(8, std::max(25, m_nTextHeight + 6));
    if (bDraw) {
        CRect rc;
        pBar->GetClientRect(rc);
        rc.DeflateRect(3, 3);
        rc.bottom = rc.top + size.cy;
        // The kind is checked before the cast, so IsActive is called on a real dialog bar and any
        // other bar counts as inactive.
        const BOOL bActive = pBar->IsDialogBar() && static_cast<CKTKDialogBar*>(pBar)->IsActive();
        if (!bActive)
            FillGradient(pDC, rc, m_grcToolBar, FALSE);
        else if (m_bPaletteApplied)
            FillGradient(pDC, rc, m_grcChecked, FALSE);
        else
            pDC->FillSolidRect(rc, GetColor(36));
        // With a strip 25 high starting at y 3, the dots fall at y 7, 11, 15 and 19.
        for (int y = rc.top + 4; y < rc.bottom - 5; y += 4) {
            pDC->FillSolidRect(CRect(6, y + 1, 8, y + 3), GetColor(COLOR_WINDOW));
            pDC->FillSolidRect(CRect(5, y, 7, y + 2), GetColor(38));
        }
    }
    return size;
}

// Covers docked bars and floating toolbars; popups and the remaining positions go to the flat
// look. The lines are placed in the gap before the control, outside its own rectangle.
CSize CKTKOffice2003Theme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl,
                                                   BOOL bDraw)
{
    const KTKBarPosition position = pBar->GetPosition();
    const BOOL bFloatingToolBar = position == ktkBarFloating && pBar->GetType() != ktkBarTypePopup;
    if (position > ktkBarRight && !bFloatingToolBar)
        return CKTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    // A floating toolbar reserves width but no height, while docked bars use the base class's
    // size.
    if (!bDraw)
        return bFloatingToolBar ? CSize(6, 0) : CKTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);

    const CRect rcRow = GetControlRow(pBar, pControl);
    const CRect rc = pControl->GetRect();
    // A control that starts a row has its separator between the rows instead of beside the
    // control.
    const BOOL bWrap = IsRowStart(pControl);
    const int n = m_nSeparatorInset;
    const BOOL bHighlight = !m_bNoSeparatorHighlight;
    if (pBar->IsVerticalPosition()) {
        if (bWrap) {
            VerticalLine(pDC, rcRow.right + 2, rcRow.top + n, rcRow.bottom, 39);
            if (bHighlight)
                VerticalLine(pDC, rcRow.right + 3, rcRow.top + n, rcRow.bottom, COLOR_BTNHIGHLIGHT);
        } else {
            HorizontalLine(pDC, rcRow.left + n, rc.top - 4, rcRow.right - n, 39);
            if (bHighlight)
                HorizontalLine(pDC, rcRow.left + n + 1, rc.top - 3, rcRow.right - n + 1, COLOR_BTNHIGHLIGHT);
        }
    } else if (bWrap && !bFloatingToolBar) {
        // The line runs in the gap above the new row. A floating toolbar skips this branch and
        // draws a vertical line even at a row start.
        HorizontalLine(pDC, rcRow.left + n, rcRow.top - 4, rcRow.right - n, 39);
        if (bHighlight)
            HorizontalLine(pDC, rcRow.left + n, rcRow.top - 3, rcRow.right - n, COLOR_BTNHIGHLIGHT);
    } else {
        // For a control starting at x 40 the dark line is at 36 and its highlight at 37, both
        // shortened by the inset at top and bottom.
        VerticalLine(pDC, rc.left - 4, rcRow.top + n, rcRow.bottom - n, 39);
        if (bHighlight)
            VerticalLine(pDC, rc.left - 3, rcRow.top + n, rcRow.bottom - n, COLOR_BTNHIGHLIGHT);
    }
    return CSize(0, 0);
}

// Handles the two expand buttons and leaves other kinds to the base class. For the toolbar button,
// dwData changes meaning with bDraw: a packed position when laying out, a hidden-controls flag
// when drawing.
CSize CKTKOffice2003Theme::DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl,
                                              CKTKCommandBar* pBar, BOOL bDraw, DWORD_PTR dwData)
{
    if (nKind == ktkSpecialPopupExpand) {
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            const CRect rc = pControl->GetRect();
            const int cx = rc.CenterPoint().x;
            const int y = rc.top;
            m_ilRoundGlyph.Draw(pDC, 0, CPoint(cx - 7, y + 1), ILD_NORMAL);
            // Two chevrons, 4 pixels apart, each stroked twice with a one pixel drop to make it
            // thicker.
            for (int dy : {0, 4}) {
                DrawLine(pDC, cx - 2, y + 5 + dy, cx, y + 7 + dy, RGB(0, 0, 0));
                DrawLine(pDC, cx, y + 7 + dy, cx + 3, y + 4 + dy, RGB(0, 0, 0));
                DrawLine(pDC, cx - 2, y + 6 + dy, cx, y + 8 + dy, RGB(0, 0, 0));
                DrawLine(pDC, cx, y + 8 + dy, cx + 3, y + 5 + dy, RGB(0, 0, 0));
            }
        }
        return CSize(0, 18);
    }
    if (nKind != ktkSpecialToolBarExpand)
        return CKTKOfficeTheme::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, dwData);

    const KTKBarPosition position = pBar->GetPosition();
    const BOOL bVertical = position == ktkBarLeft || position == ktkBarRight || position == ktkBarPopup;
    if (!bDraw) {
        // The low word holds the right edge and the high word the bottom edge for the button. On a
        // horizontal bar with 300 and 26 it becomes (288, 1, 300, 26), a 12 pixel strip at the far
        // end.
        const int x = LOWORD(dwData);
        const int y = HIWORD(dwData);
        pControl->SetRect(bVertical ? CRect(0, y - 12, x, y) : CRect(x - 12, 1, x, y));
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetRect();
    const int nSaved = pDC->SaveDC();
    // The corners are clipped out so the bar shows through and the button looks rounded. The clip
    // is undone before the glyph is drawn.
    KTKGetDrawHelpers()->ExcludeCorners(pDC, rc);
    const BOOL bOpen = pControl->GetPopuped();
    const BOOL bSelected = pControl->GetSelected() != 0;
    // An open button takes precedence over a selected one, both in this fill and in the glyph
    // colour below.
    if (bOpen || bSelected) {
        if (m_bPaletteApplied)
            FillGradient(pDC, rc, bOpen ? m_grcPressed : m_grcHot, FALSE);
        else
            pDC->FillSolidRect(rc, GetColor(bOpen ? 36 : 31));
    } else {
        FillGradient(pDC, rc, m_grcExpandButton, bVertical);
    }
    pDC->RestoreDC(nSaved);

    // The highlight copy, shifted by one pixel, goes first so that the coloured glyph on top of it
    // looks engraved.
    DrawExpandButtonGlyph(pDC, rc + CPoint(1, 1), bVertical, dwData != 0, COLOR_BTNHIGHLIGHT);
    DrawExpandButtonGlyph(pDC, rc, bVertical, dwData != 0, bOpen ? 46 : bSelected ? 45 : 46);
    return CSize(0, 0);
}

// Draws a dash and a small triangle measured from the far end, plus two chevrons near the start
// when controls are hidden. The vertical branch is the same figure with x and y swapped.
void CKTKOffice2003Theme::DrawExpandButtonGlyph(CDC* pDC, CRect rc, BOOL bVertical, BOOL bHiddenControls, int nColor)
{
    const int l = rc.left;
    const int t = rc.top;
    if (!bVertical) {
        const int cx = rc.CenterPoint().x;
        const int b = rc.bottom;
        HorizontalLine(pDC, cx - 2, b - 10, cx + 3, nColor);
        FillTriangle(pDC, CPoint(cx - 2, b - 7), CPoint(cx + 2, b - 7), CPoint(cx, b - 5), nColor);
        // Each pair of strokes meets at x + 1, so the chevrons point right, towards the end of the
        // bar. On a vertical bar they point down.
        if (bHiddenControls)
            for (int x : {l + 3, l + 7}) {
                DrawLine(pDC, x, t + 5, x + 1, t + 6, nColor);
                DrawLine(pDC, x + 1, t + 6, x, t + 7, nColor);
            }
    } else {
        const int cy = rc.CenterPoint().y;
        const int r = rc.right;
        VerticalLine(pDC, r - 10, cy - 2, cy + 3, nColor);
        FillTriangle(pDC, CPoint(r - 5, cy), CPoint(r - 7, cy - 2), CPoint(r - 7, cy + 2), nColor);
        if (bHiddenControls)
            for (int y : {t + 3, t + 7}) {
                DrawLine(pDC, l + 5, y, l + 6, y + 1, nColor);
                DrawLine(pDC, l + 6, y + 1, l + 7, y, nColor);
            }
    }
}

void CKTKOffice2003Theme::FillDockBar(CDC* pDC, CKTKDockBar* pDockBar)
{
    CRect rc;
    pDockBar->GetClientRect(&rc);
    // Black is what glass shows through: only where the frame's glass
    // reaches over the top dock bar.
    CKTKCommandBarsCollection* pCommandBars = pDockBar->GetCommandBars();
    // The glass test comes first because black has to win over both the flat and the gradient
    // fill.
    if (pDockBar->GetPosition() == ktkBarTop && pCommandBars && pCommandBars->IsTopDockBarOnGlass())
        pDC->FillSolidRect(rc, RGB(0, 0, 0));
    else if (pDockBar->GetSafeHwnd() && (pDockBar->GetStyle() & 0x4100))
        pDC->FillSolidRect(rc, m_grcDockBar.clrDark);
    else
        FillDockBackground(pDC, pDockBar, rc, FALSE);
}

void CKTKOffice2003Theme::FillMessageBar(CDC* pDC, CKTKMessageBarWnd* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    FillDockBackground(pDC, pBar, rc, FALSE);
    CRect rcContent = pBar->GetContentRect();
    pDC->Draw3dRect(rcContent, m_clrToolBarShadow, m_clrToolBarShadow);
    // Shrinking by one pixel keeps the fill from covering the frame just drawn.
    rcContent.DeflateRect(1, 1);
    pDC->FillSolidRect(rcContent, GetColor(COLOR_INFOBK));
}

void CKTKOffice2003Theme::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane* pPane, BOOL bLastPane)
{
    // The flag is tested before the theme pointer is used. The themed path calls CKTKPaintManager
    // directly, passing over the flat pane border of CKTKOfficeTheme.
    if (m_bThemedStatusBar && m_themeStatusBar->GetThemeHandle())
        CKTKPaintManager::DrawStatusBarPaneEntry(pDC, rc, pPane, bLastPane);
    else
        pDC->Draw3dRect(rc, m_clrStatusPaneBorder, m_clrStatusPaneBorder);
}

void CKTKOffice2003Theme::DrawStatusBarGripper(CDC* pDC, CRect rc)
{
    if (m_bThemedStatusBar && m_themeStatusBar->GetThemeHandle()) {
        CKTKPaintManager::DrawStatusBarGripper(pDC, rc);
        return;
    }
    const int w = rc.right;
    const int h = rc.bottom;
    // Three diagonal ridges step 5 pixels away from the bottom right corner. For off 0, dark
    // strokes start at w - 4, w - 3 and w - 2 and the highlight at w - 1; the next ridge ends at w
    // - 6, leaving one pixel between them.
    for (int off = 0; off <= 10; off += 5) {
        for (int i = 0; i < 3; ++i)
            DrawLine(pDC, w - off - 4 + i, h - 1, w, h - off - 5 + i, 16);
        DrawLine(pDC, w - off - 1, h - 1, w, h - off - 2, COLOR_BTNHIGHLIGHT);
    }
}

CSize CKTKOffice2003Theme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    if (bDraw) {
        CRect rcStrip(1, 1, rc.right + 1, rc.Height() + 1);
        pDC->FillSolidRect(rcStrip, GetColor(41));
        rcStrip.DeflateRect(1, 1);
        const int cx = rcStrip.CenterPoint().x;
        const int nHalfWidth = rcStrip.Width() / 2;
        // The row of dots reaches 32 pixels to each side of the centre, or stops 10 short of the
        // edges on a narrow strip. For rc.right 100 the half width is 49, giving 32; for 60 it is
        // 29, giving 19.
        const int nHalf = nHalfWidth < 43 ? nHalfWidth - 10 : 32;
        if (bSelected)
            FillRectAndBorder(pDC, rcStrip, 32, 31);
        else
            pDC->FillSolidRect(rcStrip, m_clrTearOff);
        // If the strip is so narrow that nHalf drops to 1 or less, the start already lies past the
        // end and no dots are drawn.
        for (int x = cx - nHalf + 3; x <= cx + nHalf; x += 4) {
            pDC->FillSolidRect(CRect(x - 2, 5, x, 7), GetColor(COLOR_BTNHIGHLIGHT));
            pDC->FillSolidRect(CRect(x - 3, 4, x - 1, 6), GetColor(38));
        }
    }
    return CSize(0, 9);
}

// The result holds four margins, not a rectangle. The left margin of 4 is one more than the 3
// pixels FillDockedToolBar leaves unpainted at the leading edge.
CRect CKTKOffice2003Theme::GetCommandBarBorders(CKTKCommandBar* pBar)
{
    const KTKBarPosition position = pBar->GetPosition();
    if (position == ktkBarTop || position == ktkBarBottom)
        return CRect(4, 2, 2, 2);
    return CKTKOfficeTheme::GetCommandBarBorders(pBar);
}

// Draws a one pixel border with softened corners. The background must be painted first, because
// the corner pixels are mixed with what the DC already holds.
void CKTKOffice2003Theme::DrawRoundedBorder(CDC* pDC, CRect rc, COLORREF clr)
{
    const int l = rc.left;
    const int t = rc.top;
    const int r = rc.right - 1;
    const int b = rc.bottom - 1;
    // The straight edges stop 3 pixels from each corner, leaving that space to the blended pixels.
    pDC->FillSolidRect(l + 3, t, rc.Width() - 6, 1, clr);
    pDC->FillSolidRect(l + 3, b, rc.Width() - 6, 1, clr);
    pDC->FillSolidRect(l, t + 3, 1, rc.Height() - 6, clr);
    pDC->FillSolidRect(r, t + 3, 1, rc.Height() - 6, clr);
    const auto blend = [&](int x, int y, int nAlpha) {
        const COLORREF clrOld = pDC->GetPixel(x, y);
        // Weighted average in integers: 255 gives the border colour unchanged, and 60 over a white
        // background with a black border gives 195.
        const auto channel = [&](BYTE a, BYTE b) { return static_cast<BYTE>((a * nAlpha + b * (255 - nAlpha)) / 255); };
        pDC->SetPixel(x, y, RGB(channel(GetRValue(clr), GetRValue(clrOld)), channel(GetGValue(clr), GetGValue(clrOld)),
                                channel(GetBValue(clr), GetBValue(clrOld))));
    };
    // Per corner: its position and the directions pointing into the
    // rectangle.
    const int corners[4][4] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
    for (const auto& c : corners) {
        const int x = c[0];
        const int y = c[1];
        const int dx = c[2];
        const int dy = c[3];
        // The pixel diagonally inside the corner is solid and its neighbours on the edges fade at
        // 60 and 120 towards the corner. The corner pixel itself is left untouched.
        blend(x + dx, y + dy, 255);
        blend(x + dx, y, 60);
        blend(x, y + dy, 60);
        blend(x + 2 * dx, y, 120);
        blend(x, y + 2 * dy, 120);
    }
}
