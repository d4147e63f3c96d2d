// The flat look: control states, bar backgrounds, grippers, separators and
// the tear-off strip.

#include "toolkit/themes/OfficeTheme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ShadowManager.h"

IMPLEMENT_DYNAMIC(CKTKOfficeTheme, CCmdTarget)

CKTKOfficeTheme::CKTKOfficeTheme()
{
    // Turns on the four icon options held by the base class.
    for (int i = 0; i < 4; ++i)
        GetIconOptions()[i] = TRUE;
    m_bFlatMenuBar = TRUE;
    // DrawCommandBarSeparator adds this padding to the icon column width, so changing it also
    // moves the start of the lines between menu items.
    m_nPopupBarTextPadding = 8;
    m_bEmbossedDisabledText = FALSE;
    // Popup shadows, cut where a popup meets the button that opened it.
    m_pShadowManager->SetFlags(3);
}

// Works out a border and a fill index from the state, where -1 stands for none.
// GetRectangleTextColorIndex tests the same flags, so the two must be changed together to keep the
// text readable on its fill.
void CKTKOfficeTheme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    int nBorder = -1;
    int nFill = -1;
    const BOOL bHeld = state.bPressed == 2 || state.bPressed == 3;
    const BOOL bKeyboard = state.bSelected == 2 || state.bSelected == 3;
    if (state.bEnabled) {
        // An open popup outranks checked, pressed and selected. Fill 30 is also the colour
        // FillCommandBarEntry gives the popup seam, so the button and its popup look joined.
        if (state.bPopuped) {
            nBorder = 43, nFill = 30;
        } else if (state.bChecked && !state.bPressed) {
            if (state.bSelected)
                nBorder = 50, nFill = 33;
            else
                nBorder = 37, nFill = state.bChecked == 2 ? 51 : 36;
        } else if (bHeld || (state.bSelected && state.bPressed)) {
            // A selected button with bPressed 1 gets here, as does any button with 2 or 3. With
            // bPressed 1 and no selection it takes the lighter state below.
            nBorder = 50, nFill = 33;
        } else if (state.bSelected || state.bPressed) {
            nBorder = 32, nFill = 31;
        }
    } else if (bKeyboard) {
        nBorder = 32;
        // On a popup the fill is 41, the popup's own background, so just the border stands out.
        nFill = state.barPosition == ktkBarPopup ? 41 : state.bChecked ? 33 : 31;
    } else if (state.bChecked) {
        nBorder = 58;
        nFill = state.barPosition == ktkBarPopup ? -1 : 36;
    }
    // An idle control leaves both at -1 and the background is not touched.
    if (nBorder != -1 || nFill != -1)
        FillRectAndBorder(pDC, rc, nBorder, nFill);
}

// Returns an index instead of a colour, which GetRectangleTextColor then resolves. Popup bars are
// settled first and ignore the pressed and checked flags.
int CKTKOfficeTheme::GetRectangleTextColorIndex(const KTKControlDrawState& state) const
{
    if (state.barType == ktkBarTypePopup)
        return !state.bEnabled ? 35 : state.bSelected ? 45 : 44;
    if (!state.bEnabled)
        return 60;
    if (state.bPopuped)
        return 46;
    if (state.bChecked && !state.bSelected && !state.bPressed)
        return 45;
    if (state.bPressed == 2 || state.bPressed == 3)
        return 47;
    // These are the remaining cases that DrawRectangle fills with 33, so the text takes the same
    // index as for a held button.
    if (state.bSelected && (state.bPressed || state.bChecked))
        return 47;
    if (state.bSelected || state.bPressed)
        return 45;
    return state.barPosition == ktkBarPopup ? 44 : 46;
}

COLORREF CKTKOfficeTheme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    return GetColor(GetRectangleTextColorIndex(state));
}

void CKTKOfficeTheme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    // Sets one pixel at each corner, nInset pixels in from the edges. Called with an inset of 1
    // after a one pixel border, it rounds the inner corners of the filled area.
    const auto corners = [&](const CRect& rcIn, int nInset, int nColor) {
        const COLORREF clr = GetColor(nColor);
        pDC->SetPixel(rcIn.left + nInset, rcIn.top + nInset, clr);
        pDC->SetPixel(rcIn.right - 1 - nInset, rcIn.top + nInset, clr);
        pDC->SetPixel(rcIn.left + nInset, rcIn.bottom - 1 - nInset, clr);
        pDC->SetPixel(rcIn.right - 1 - nInset, rcIn.bottom - 1 - nInset, clr);
    };
    switch (pBar->GetPosition()) {
    case ktkBarFloating: {
        Draw3dRectIndexed(pDC, rc, 61, 61);
        // The second border goes inside the first, making a frame two pixels thick, and the fill
        // is chosen to suit a torn-off menu, a flat bar or a toolbar.
        rc.DeflateRect(1, 1);
        const int nFill = pBar->GetType() == ktkBarTypePopup ? 41 : IsFlatBar(pBar) ? COLOR_BTNFACE : 30;
        FillRectAndBorder(pDC, rc, 61, nFill);
        corners(rc, 1, 61);
        break;
    }
    case ktkBarPopup:
        FillRectAndBorder(pDC, rc, 43, 41);
        // Drawn after the border, since it erases the part next to the opening button.
        FillPopupSeam(pDC, pBar, 30);
        break;
    default:
        if (IsFlatBar(pBar)) {
            pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
        } else {
            FillRectAndBorder(pDC, rc, COLOR_BTNFACE, 30);
            corners(rc, 1, COLOR_BTNFACE);
        }
        break;
    }
}

// Paints over the popup's border where it overlaps the control that opened it. It does nothing for
// submenus, whose parent is itself a popup, or when either window does not exist.
void CKTKOfficeTheme::FillPopupSeam(CDC* pDC, CKTKCommandBar* pBar, int nColor)
{
    if (!pBar->IsKindOf(RUNTIME_CLASS(CKTKPopupBar)) || !pBar->GetSafeHwnd())
        return;
    CKTKControl* pControl = static_cast<CKTKPopupBar*>(pBar)->GetControlPopup();
    CKTKCommandBar* pParent = pControl ? pControl->GetParent() : nullptr;
    if (!pParent || pParent->GetType() == ktkBarTypePopup || !pParent->GetSafeHwnd())
        return;
    CRect rcControl = pControl->GetRect();
    // The control and the popup live in different windows, so both rectangles are compared in
    // screen coordinates and the overlap is converted back to the popup's client area.
    pParent->ClientToScreen(rcControl);
    CRect rcWindow;
    pBar->GetWindowRect(rcWindow);
    CRect rcSeam;
    if (!rcSeam.IntersectRect(rcWindow, rcControl))
        return;
    pBar->ScreenToClient(rcSeam);
    // Trimming the ends keeps the border's side pixels, while a side of 1 is left alone so the
    // seam does not vanish. An overlap of 24 by 1 becomes 22 by 1.
    if (rcSeam.Width() > 1)
        rcSeam.DeflateRect(1, 0);
    if (rcSeam.Height() > 1)
        rcSeam.DeflateRect(0, 1);
    pDC->FillSolidRect(rcSeam, GetColor(nColor));
}

void CKTKOfficeTheme::FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    pDC->FillSolidRect(x, y, cx, cy, GetColor(bExpanded ? 42 : 30));
}

// Returns the gripper's size whether or not it draws. For popup menus the drawing call also paints
// the icon column, although the size returned there is empty.
CSize CKTKOfficeTheme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    CRect rc;
    pBar->GetClientRect(rc);
    if (bDraw && pBar->GetType() == ktkBarTypePopup && pBar->GetPosition() == ktkBarPopup) {
        const CRect rcBorders = GetCommandBarBorders(pBar);
        // The column starts one pixel left of the border margin and runs between the top and
        // bottom margins.
        FillPopupIconColumn(pDC, rcBorders.left - 1, rcBorders.top, GetPopupIconColumnWidth(pBar),
                            rc.Height() - rcBorders.top - rcBorders.bottom, FALSE);
    }
    switch (pBar->GetPosition()) {
    case ktkBarTop:
    case ktkBarBottom:
        // Short lines on every second row: for a height of 26 they run from y 5 to 19.
        if (bDraw && rc.Height() - 5 > 5)
            for (int y = 5; y < rc.Height() - 5; y += 2)
                HorizontalLine(pDC, 3, y, 6, 38);
        return CSize(6, 0);
    case ktkBarLeft:
    case ktkBarRight:
        if (bDraw && rc.Width() - 5 > 5)
            for (int x = 5; x < rc.Width() - 5; x += 2)
                VerticalLine(pDC, x, 3, 6, 38);
        return CSize(0, 8);
    case ktkBarFloating: {
        const CSize size = CKTKPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
        // A torn-off menu keeps its icon column under the caption.
        if (bDraw && pBar->GetType() == ktkBarTypePopup) {
            const CRect rcBorders = GetCommandBarBorders(pBar);
            // The column begins one pixel below the area the base class reported for the caption.
            const int nTop = rcBorders.top + size.cy + 1;
            FillPopupIconColumn(pDC, rcBorders.left - 1, nTop, GetPopupIconColumnWidth(pBar),
                                rc.Height() - nTop - rcBorders.bottom, FALSE);
        }
        return size;
    }
    default:
        return CSize(0, 0);
    }
}

CSize CKTKOfficeTheme::DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    CRect rc;
    pBar->GetClientRect(rc);
    if (bDraw)
        for (int y = 6; y < rc.Height() - 2; y += 2)
            HorizontalLine(pDC, 3, y, 6, 38);
    // The height is at least 22: a text height of 13 gives 22, one of 20 gives 24.
    return CSize(6, std::max(22, m_nTextHeight + 4));
}

// Measures 3 by 3 on popups and 6 by 6 elsewhere; when drawing it returns an empty size. A control
// that starts a row gets a line between rows, or between columns on a popup.
CSize CKTKOfficeTheme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw)
{
    const BOOL bPopup = pBar->GetType() == ktkBarTypePopup;
    if (!bDraw)
        return bPopup ? CSize(3, 3) : CSize(6, 6);
    const CRect rcRow = GetControlRow(pBar, pControl);
    const CRect rc = pControl->GetRect();
    const BOOL bWrap = IsRowStart(pControl);
    if (bPopup) {
        if (bWrap)
            VerticalLine(pDC, rc.left - 2, rcRow.top - 1, rcRow.bottom + 1, 39);
        else
            HorizontalLine(pDC, GetPopupIconColumnWidth(pBar) + m_nPopupBarTextPadding + rc.left - 1, rc.top - 2,
                           rc.right + 1, 39);
    } else if (pBar->IsVerticalPosition()) {
        if (bWrap)
            VerticalLine(pDC, rcRow.right + 2, rcRow.top + 4, rcRow.bottom, 39);
        else
            HorizontalLine(pDC, rcRow.left, rc.top - 4, rcRow.right, 39);
    } else {
        if (bWrap)
            HorizontalLine(pDC, rcRow.left, rcRow.top - 4, rcRow.right, 39);
        else
            VerticalLine(pDC, rc.left - 4, rcRow.top, rcRow.bottom, 39);
    }
    return CSize(0, 0);
}

// Changes rc in place. Without a control or a parent bar it stays as passed in, and combo boxes
// outside popup bars also keep their full rectangle.
void CKTKOfficeTheme::AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical)
{
    CKTKCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (!pBar)
        return;
    // Large buttons in popup position are trimmed at top and bottom even when bVertical is set.
    const BOOL bLargePopup = (pBar->GetFlags() & ktkBarFlagLargeButtons) && pBar->GetPosition() == ktkBarPopup;
    if (pBar->GetType() == ktkBarTypePopup)
        rc.InflateRect(1, 0);
    else if (pControl->GetType() == ktkControlComboBox)
        return;
    else if (!bVertical || bLargePopup)
        rc.DeflateRect(0, 1);
    else
        rc.DeflateRect(1, 0);
}

void CKTKOfficeTheme::DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CKTKStatusPane*, BOOL)
{
    Draw3dRectIndexed(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
}

void CKTKOfficeTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CKTKStatusPane*)
{
    // The line lies 2 pixels left of rc, outside the pane itself.
    VerticalLine(pDC, rc.left - 2, rc.top, rc.bottom, 39);
}

CSize CKTKOfficeTheme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    if (bDraw) {
        CRect rcStrip(1, 1, rc.right + 1, rc.Height() + 1);
        pDC->FillSolidRect(rcStrip, GetColor(41));
        rcStrip.DeflateRect(1, 1);
        const int cx = rcStrip.CenterPoint().x;
        const int nHalfWidth = rcStrip.Width() / 2;
        // The grip is 32 pixels wide at most. For rc.right 100 the half width is 49 and the grip
        // spans 35 to 67; for 40 it is 19, leaving 9 on each side of the centre.
        const int nHalf = nHalfWidth < 27 ? nHalfWidth - 10 : 16;
        const CRect rcGrip(cx - nHalf, rcStrip.top, cx + nHalf, rcStrip.bottom);
        if (bSelected) {
            FillRectAndBorder(pDC, rcGrip, 32, 31);
            // Two lines, kept one pixel inside the border at each end; the unselected grip has no
            // border and fits three lines across its full width.
            for (int y : {4, 6})
                HorizontalLine(pDC, rcGrip.left + 1, y, rcGrip.right - 1, 45);
        } else {
            pDC->FillSolidRect(rcGrip, GetColor(30));
            for (int y : {3, 5, 7})
                HorizontalLine(pDC, rcGrip.left, y, rcGrip.right, 38);
        }
    }
    return CSize(0, 9);
}

int CKTKOfficeTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    // The background goes first because the dots are drawn over it.
    pDC->FillSolidRect(rc, GetColor(30));
    return DrawResizeGripDots(pDC, rc, nKind);
}

void CKTKOfficeTheme::FillControlLabel(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(56));
}
