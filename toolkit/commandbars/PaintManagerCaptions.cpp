// Caption layout helpers and text colours shared by the control drawing.

#include "toolkit/commandbars/PaintManager.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"

// Lets a size set on the control replace the measured one; zero or less keeps the measurement.
// Width means the direction of the text, so on a vertical control it replaces the height: 22 x 70
// with a width of 100 becomes 22 x 100.
CSize CKTKPaintManager::ApplyControlCustomSize(CKTKControl* pControl, int cx, int cy, BOOL bVertical)
{
    const int nWidth = pControl->GetWidth();
    const int nHeight = pControl->GetHeight();
    if (nWidth > 0)
        (bVertical ? cy : cx) = nWidth;
    if (nHeight > 0)
        (bVertical ? cx : cy) = nHeight;
    return CSize(cx, cy);
}

// Breaks at the blank nearest the middle and drops that blank. With wrapping off, or no blank
// found, the whole caption stays in the first line and the second is empty.
void CKTKPaintManager::SplitCaptionInTwoLines(const CString& strCaption, CString& strFirst, CString& strSecond) const
{
    strFirst = strCaption;
    strSecond.Empty();
    if (!m_bWrapCaptionBelowText)
        return;
    const int nLength = strCaption.GetLength();
    const int nMiddle = nLength / 2;
    // Searches outwards, left before right. "Page Setup" has 10 characters and the middle 5:
    // positions 5 and 6 are no blanks, then 4 is, which gives "Page" and "Setup". Captions of
    // fewer than four characters never enter the loop.
    for (int k = 0; k < nMiddle - 1; ++k) {
        for (int nPos : {nMiddle - k, nMiddle + k + 1}) {
            if (nPos >= 0 && nPos < nLength && strCaption[nPos] == L' ') {
                strFirst = strCaption.Left(nPos);
                strSecond = strCaption.Mid(nPos + 1);
                return;
            }
        }
    }
}

COLORREF CKTKPaintManager::GetControlTextColor(CKTKControl* pControl)
{
    BOOL bEnabled = pControl->GetEnabled();
    if (pControl->GetType() == ktkControlSplitButtonPopup) {
        const int nEnabled = pControl->GetEnabled();
        // The value 4 greys the text only where the caption stands below the icon; 5 greys it in
        // every style.
        if (nEnabled == 5 || (nEnabled == 4 && pControl->GetStyle() == ktkButtonIconAndCaptionBelow))
            bEnabled = FALSE;
    }
    CKTKCommandBar* pBar = pControl->GetParent();
    KTKControlDrawState state;
    state.bEnabled = bEnabled;
    state.barType = pBar ? pBar->GetType() : ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    const bool bGlyphControl =
        pControl->GetType() == ktkControlCheckBox || pControl->GetType() == ktkControlRadioButton;
    // On a bar other than a popup these boxes get no background behind their caption, so hot or
    // pressed colours would not suit it. Only the enabled state is passed on; the glyph shows the
    // rest.
    if (!bGlyphControl || state.barType == ktkBarTypePopup) {
        state.bSelected = pControl->GetSelected();
        state.bPressed = pControl->GetPressed();
        state.bChecked = pControl->GetChecked();
        state.bPopuped = pControl->GetPopuped();
    }
    return GetRectangleTextColor(state);
}

// The part of a split button that runs the command, left after cutting off the drop-down part.
// With the caption below the icon, that part is the caption strip: at the bottom, or at the left
// for vertical text.
CRect CKTKPaintManager::GetSplitButtonCommandRect(CKTKControl* pControl)
{
    CRect rc = pControl->GetRect();
    CKTKCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == ktkBarTypePopup) {
        rc.right -= m_nSplitButtonPopupWidth;
    } else if (pControl->GetStyle() == ktkButtonIconAndCaptionBelow) {
        if (GetControlTextOrientation(pControl) == ktkBarTextVertical)
            rc.left += GetTextBelowIconHeight();
        else
            rc.bottom -= GetTextBelowIconHeight();
    } else {
        rc.right -= m_nSplitButtonDropDownWidth + 1;
    }
    return rc;
}

int CKTKPaintManager::DrawTextWithState(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bDraw,
                                        BOOL bSelected, BOOL bEnabled)
{
    // Measured without centring: centred, the answer would be the text's
    // bottom below the rectangle's top, which grows with the rectangle.
    if (!bDraw) {
        CRect rcText = rc;
        // DrawText returns the height, which is all this gives back; the measured width stays in
        // the local copy. The caller's nFormat plays no part.
        return pDC->DrawText(strText, rcText, DT_CALCRECT | DT_SINGLELINE);
    }
    nFormat |= DT_VCENTER | DT_SINGLELINE;
    // The highlight copy lies under the text and is left out on a selected item.
    if (!bEnabled && !bSelected && m_bEmbossedDisabledText) {
        const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_3DHIGHLIGHT));
        CRect rcEmbossed = rc;
        rcEmbossed.OffsetRect(1, 1);
        pDC->DrawText(strText, rcEmbossed, nFormat);
        pDC->SetTextColor(clrOld);
    }
    return pDC->DrawText(strText, rc, nFormat);
}
