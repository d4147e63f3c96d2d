// Captions of controls on bars: one line, beside an icon, or in two lines
// under a large icon; measured without the draw flag, drawn with it.

#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"

namespace {

// StripMnemonics changes its argument, so it works on a copy and the caller keeps the caption with
// its mnemonic for drawing.
CString WithoutMnemonics(const CString& strCaption)
{
    CString str = strCaption;
    CKTKPaintManager::StripMnemonics(str);
    return str;
}

// Extent of a text line; an empty line is as high as a space.
CSize TextExtent(CDC* pDC, const CString& strText)
{
    // An empty line also gets the width of a space, so callers that must leave no room for it test
    // for emptiness themselves, as DrawCaptionTwoLines does when drawing.
    return pDC->GetTextExtent(strText.IsEmpty() ? CString(L" ") : strText);
}

} // namespace

// GetEnabled returns more than yes or no: a split button with the value 5 is nonzero and still
// drawn as disabled. GetControlTextColor applies the same rule, so text, arrow and image agree.
BOOL CKTKPaintManager::IsControlDrawnEnabled(CKTKControl* pControl)
{
    const BOOL bEnabled = pControl->GetEnabled();
    return bEnabled && !(pControl->GetType() == ktkControlSplitButtonPopup && bEnabled == 5);
}

// A setting of zero or more in the manager overrides the bars; a negative one leaves the choice to
// the control's bar. A control without a bar shows its cues.
BOOL CKTKPaintManager::IsKeyboardCuesShown(CKTKControl* pControl) const
{
    if (m_bShowKeyboardCues >= 0)
        return m_bShowKeyboardCues;
    CKTKCommandBar* pBar = pControl->GetParent();
    return pBar ? pBar->IsKeyboardCuesVisible() : TRUE;
}

// Draws one line in both forms the callers need. It selects no font and sets no lasting colour:
// both must be in the DC already, and vertical text needs a font that runs downwards.
void CKTKPaintManager::DrawControlTextLine(CDC* pDC, CKTKControl* pControl, const CString& strCaption,
                                           const CString& strCaptionNoMnemonics, CRect rc, BOOL bVertical,
                                           BOOL bCentered)
{
    const BOOL bCues = IsKeyboardCuesShown(pControl);
    // Without cues the stripped caption is drawn with DT_NOPREFIX, so an ampersand left in it
    // appears as a character instead of underlining the next one.
    const UINT nFormat = DT_VCENTER | DT_SINGLELINE | (bCues ? 0 : DT_NOPREFIX) | (bCentered ? DT_CENTER : 0);
    const BOOL bGlass = pControl->NeedsCompositedDrawing();
    auto drawLine = [&](CRect rcLine) {
        // Vertical callers pass a rectangle of zero width that only marks the start point, so
        // clipping has to be off or nothing would show. Centring is ignored here; those callers
        // move the start point instead.
        if (bVertical)
            pDC->DrawText(strCaptionNoMnemonics, rcLine, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        else
            DrawCompositedText(pDC, bCues ? strCaption : strCaptionNoMnemonics, rcLine, nFormat, bGlass);
    };
    // The highlight copy goes one pixel down and right and must come first, so that the text
    // itself, in the colour restored after it, covers it.
    if (!IsControlDrawnEnabled(pControl) && m_bEmbossedDisabledText) {
        const COLORREF clrText = pDC->SetTextColor(GetColor(COLOR_3DHIGHLIGHT));
        drawLine(rc + CPoint(1, 1));
        pDC->SetTextColor(clrText);
    }
    drawLine(rc);
}

// Returns the size on screen, width and height already exchanged for vertical text. The drawing
// works on its own copy of the rectangle, so the caller's is not moved.
CSize CKTKPaintManager::DrawSingleLineCaption(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw,
                                              BOOL bVertical, BOOL bCentered, BOOL bArrow)
{
    const CString strCaption = pControl->GetCaption();
    const CString strText = WithoutMnemonics(strCaption);
    const CSize szText = TextExtent(pDC, strText);
    if (bDraw) {
        // The arrow's centre sits 5 pixels past the text, while the size returned keeps 8 or 10
        // for it. A text of 40 with an arrow centred in a width of 60 starts at (60 - 45) / 2 = 7
        // and has its arrow at 52.
        const int nLength = szText.cx + (bArrow ? 5 : 0);
        const BOOL bEnabled = IsControlDrawnEnabled(pControl);
        if (!bVertical) {
            if (bCentered)
                rc.left += (rc.Width() - nLength) / 2;
            // Centring has already been done by moving the left edge, with the arrow counted in,
            // so the line itself is drawn from the left.
            DrawControlTextLine(pDC, pControl, strCaption, strText, rc, FALSE, FALSE);
            if (bArrow)
                DrawExpandArrow(pDC, pControl, rc.left + nLength, rc.CenterPoint().y, pControl->GetSelected(),
                                pControl->GetPopuped(), bEnabled, FALSE);
        } else {
            // Text running downwards hangs to the left of its start point.
            const int nStart = rc.left + (rc.Width() + szText.cy) / 2;
            // The start column centres the text across the bar: in a width of 22 with a text
            // height of 14 it is (22 + 14) / 2 = 18, and the text covers 4 to 18.
            if (bCentered)
                rc.top += (rc.Height() - nLength) / 2;
            DrawControlTextLine(pDC, pControl, strCaption, strText, CRect(nStart, rc.top, nStart, rc.bottom), TRUE,
                                FALSE);
            if (bArrow)
                DrawExpandArrow(pDC, pControl, rc.CenterPoint().x, rc.top + nLength - 1, pControl->GetSelected(),
                                pControl->GetPopuped(), bEnabled, TRUE);
        }
    }
    CSize sz = szText;
    if (bArrow)
        sz.cx += m_bOffsetPopupLabelText ? 8 : 10;
    return bVertical ? CSize(sz.cy, sz.cx) : sz;
}

// Adds the room for icon and margins around a single-line caption. Beside an image the caption
// starts after the icon; without one it is centred. The image itself is the caller's to draw.
CSize CKTKPaintManager::DrawButtonCaption(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw, BOOL bArrow,
                                          int nIconCell, int nButtonHeight, BOOL bImage)
{
    const BOOL bVertical = GetControlTextOrientation(pControl) == ktkBarTextVertical;
    if (!bVertical) {
        // The flag moves the text one pixel to the right, and the width returned below grows by
        // the same pixel.
        if (bImage)
            rc.left += nIconCell - (m_bOffsetPopupLabelText ? 0 : 1);
        const CSize sz = DrawSingleLineCaption(pDC, pControl, rc, bDraw, FALSE, !bImage, bArrow);
        // Three pixels above and below the text, but never less than the button. A text of 40 x 13
        // in a button 23 wide and 22 high gives 66 x 22 with an image, or 67 with the offset flag,
        // and 48 x 22 without an image.
        const int cy = std::max<int>(nButtonHeight, sz.cy + 6);
        if (!bImage)
            return CSize(sz.cx + 8, cy);
        return CSize(sz.cx + 3 + nIconCell + (m_bOffsetPopupLabelText ? 1 : 0), cy);
    }
    // For vertical text the icon lies above, so the button's height is what the caption skips. The
    // size from the line is already turned: 13 x 40 with the same button gives 23 x 65.
    if (bImage)
        rc.top += nButtonHeight;
    const CSize sz = DrawSingleLineCaption(pDC, pControl, rc, bDraw, TRUE, !bImage, bArrow);
    const int cx = std::max<int>(nIconCell, sz.cx + 6);
    return CSize(cx, bImage ? sz.cy + 3 + nButtonHeight : sz.cy + 8);
}

// The length is that of the longer line, and the size across the lines is a fixed 24. The arrow
// belongs to the second line and stands alone there when the caption was not split.
CSize CKTKPaintManager::DrawCaptionTwoLines(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bDraw,
                                            BOOL bVertical, BOOL bArrow)
{
    CString strFirst;
    CString strSecond;
    SplitCaptionInTwoLines(pControl->GetCaption(), strFirst, strSecond);
    const CString strFirstText = WithoutMnemonics(strFirst);
    const CString strSecondText = WithoutMnemonics(strSecond);
    const int cxFirst = TextExtent(pDC, strFirstText).cx;
    const int cxSecond = TextExtent(pDC, strSecondText).cx + (bArrow ? 8 : 0);
    const int nLength = std::max<int>(cxFirst, cxSecond);
    if (!bDraw)
        return bVertical ? CSize(24, nLength) : CSize(nLength, 24);

    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const int cxSecondLine = TextExtent(pDC, strSecondText).cx;
    const int nSecondLength = strSecondText.IsEmpty() ? 0 : cxSecondLine + (bArrow ? 9 : 0);
    if (!bVertical) {
        const int yMiddle = rc.top + rc.Height() / 2;
        DrawControlTextLine(pDC, pControl, strFirst, strFirstText, CRect(rc.left, rc.top, rc.right, yMiddle), FALSE,
                            TRUE);
        // The second line is centred together with its arrow. In a width of 60 a text of 30 has
        // the length 39, starts at 10 and ends at 40, and the arrow stands at 10 + 39 - 4 = 45.
        const int xSecond = rc.left + (rc.Width() - nSecondLength) / 2;
        if (!strSecondText.IsEmpty())
            DrawControlTextLine(pDC, pControl, strSecond, strSecondText,
                                CRect(xSecond, yMiddle, rc.right, rc.bottom), FALSE, FALSE);
        if (bArrow) {
            const int xArrow = strSecondText.IsEmpty() ? rc.CenterPoint().x : xSecond + nSecondLength - 4;
            DrawExpandArrow(pDC, pControl, xArrow, (yMiddle + rc.bottom) / 2, pControl->GetSelected(),
                            pControl->GetPopuped(), bEnabled, FALSE);
        }
        return CSize(nLength, 24);
    }
    // Text running downwards: the first line on the right, the second to
    // its left, each hanging left of its start column.
    const int nHeight = TextExtent(pDC, strFirstText).cy;
    const int xMiddle = rc.left + rc.Width() / 2;
    // Each line is centred in its own half. For a width of 24 and a text height of 10 the middle
    // is 12, the first line hangs from 23 and covers 13 to 23, and the second hangs from 11 and
    // covers 1 to 11.
    const int xFirst = xMiddle + (rc.right - xMiddle + nHeight) / 2;
    DrawControlTextLine(pDC, pControl, strFirst, strFirstText,
                        CRect(xFirst, rc.top + (rc.Height() - cxFirst) / 2, xFirst, rc.bottom), TRUE, FALSE);
    const int xSecond = rc.left + (xMiddle - rc.left + nHeight) / 2;
    const int ySecond = rc.top + (rc.Height() - nSecondLength) / 2;
    if (!strSecondText.IsEmpty())
        DrawControlTextLine(pDC, pControl, strSecond, strSecondText, CRect(xSecond, ySecond, xSecond, rc.bottom),
                            TRUE, FALSE);
    if (bArrow) {
        // Same placing as in the horizontal case, along the other axis.
        const int yArrow = strSecondText.IsEmpty() ? rc.CenterPoint().y : ySecond + nSecondLength - 4;
        DrawExpandArrow(pDC, pControl, (rc.left + xMiddle) / 2, yArrow, pControl->GetSelected(),
                        pControl->GetPopuped(), bEnabled, TRUE);
    }
    return CSize(24, nLength);
}
