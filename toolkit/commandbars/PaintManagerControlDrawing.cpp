// Controls on tool bars and the menu bar: measured without the draw flag,
// drawn into their rectangle with it; and the dispatch by control kind.

#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/DpiHelper.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// Icons on tool bars grow with the screen's DPI.
CSize ScaledImageSize(CSize sz)
{
    CKTKDpiHelper* pDpi = KTKGetDpiHelper();
    return CSize(pDpi->ScaleX(sz.cx, 96), pDpi->ScaleY(sz.cy, 96));
}

// An automatic style shows an icon on everything but a popup, which is then known by its caption
// alone. Styles not listed get no image.
BOOL UsesImage(KTKButtonStyle buttonStyle, KTKControlType controlType)
{
    switch (buttonStyle) {
    case ktkButtonAutomatic:
        return controlType != ktkControlPopup;
    case ktkButtonIcon:
    case ktkButtonIconAndCaption:
    case ktkButtonIconAndCaptionBelow:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

CSize CKTKPaintManager::DrawControl(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
    // Only the boxes' own classes have the label and thumb widths the box
    // drawing keeps; another control merely marked as a box is a kind the
    // tool-bar drawing does not know, and takes no room.
    switch (pControl->GetType()) {
    case ktkControlEdit:
        if (auto* pEdit = dynamic_cast<CKTKControlEdit*>(pControl))
            return DrawControlEdit(pDC, pEdit, bDraw);
        // A control that is not of the box class goes on to the general drawing below.
        break;
    case ktkControlComboBox:
        if (auto* pComboBox = dynamic_cast<CKTKControlComboBox*>(pControl))
            return DrawControlComboBox(pDC, pComboBox, bDraw);
        break;
    default:
        break;
    }
    // Without a parent bar a control is treated as one on a tool bar.
    CKTKCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == ktkBarTypePopup)
        return DrawControlInPopup(pDC, pControl, bDraw);
    return DrawControlInToolBar(pDC, pControl, bDraw);
}

void CKTKPaintManager::DrawControlImage(CDC* pDC, CKTKControl* pControl, CPoint pt, CSize sz,
                                        CKTKImageManagerIcon* pImage, BOOL bEnabled, BOOL bToolBarImage)
{
    // Plain icons vanish on glass unless drawn through alpha.
    pImage->SetDrawWithAlpha(pControl->NeedsCompositedDrawing());
    DrawImage(pDC, pt, sz, pImage, pControl->GetSelected(), pControl->GetPressed(), bEnabled,
              pControl->GetChecked(), pControl->GetPopuped(), bToolBarImage);
    // The flag stays on the icon object, so it is cleared again for whoever draws that icon next.
    pImage->SetDrawWithAlpha(FALSE);
}

// Measuring and drawing run through the same branches, so a change to one size has to be made to
// both. Check boxes and radio buttons come first, then the background, then large buttons, bars
// with text below icons, and last the layout by kind. A size set on the control is applied at the
// end of each known layout.
CSize CKTKPaintManager::DrawControlInToolBar(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
    CKTKFontDC font(pDC, GetControlFont(pControl));
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = pDC->GetTextColor();

    // When measuring there is no rectangle yet, and positions worked out from the empty one are
    // not used.
    CRect rc = bDraw ? pControl->GetRect() : CRect(0, 0, 0, 0);
    const CSize szIcon = GetControlIconSize(pControl);
    CSize szButton = pControl->GetButtonSize();
    const BOOL bVertical = GetControlTextOrientation(pControl) == ktkBarTextVertical;
    const KTKControlType controlType = pControl->GetType();
    const KTKButtonStyle buttonStyle = pControl->GetStyle();
    // Null when the style wants no icon or the control has none, so the code below tests the
    // pointer and not the style.
    CKTKImageManagerIcon* pImage =
        UsesImage(buttonStyle, controlType) ? pControl->GetImage(szIcon.cx) : nullptr;
    // The scaled size only places and draws the icon. The control's measurements come from the
    // button and icon sizes, not from this one.
    const CSize szImage = ScaledImageSize(FitImageSize(pImage, szIcon.cx, szIcon.cy));
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    CKTKCommandBar* pBar = pControl->GetParent();
    const BOOL bMenuBar = pBar && pBar->GetType() == ktkBarTypeMenuBar;

    // Each return of the method has to go through here, or the DC would keep this control's text
    // colour and background mode.
    auto finish = [&](CSize sz) {
        pDC->SetTextColor(clrText);
        pDC->SetBkMode(nBkMode);
        return sz;
    };

    if (controlType == ktkControlCheckBox || controlType == ktkControlRadioButton) {
        const BOOL bCheckBox = controlType == ktkControlCheckBox;
        auto drawGlyph = [&](CRect rcGlyph, BOOL bDrawGlyph) {
            return bCheckBox ? DrawCheckMarkGlyph(pDC, rcGlyph, bDrawGlyph, pControl->GetSelected(),
                                                  pControl->GetPressed(), pControl->GetChecked(), bEnabled)
                             : DrawRadioMarkGlyph(pDC, rcGlyph, bDrawGlyph, pControl->GetSelected(),
                                                  pControl->GetPressed(), pControl->GetChecked(), bEnabled);
        };
        // An empty rectangle without the draw flag asks only for the glyph's size.
        const CSize szGlyph = drawGlyph(CRect(0, 0, 0, 0), FALSE);
        const CSize szCaption = DrawButtonCaption(pDC, pControl, rc, FALSE, FALSE, 0, 0, FALSE);
        // The 5 pixels are the gap for the glyph. A glyph of 13 x 13 and a caption of 48 x 19 give
        // 66 x 19; when drawing, the caption's rectangle starts 18 further right and is again 48
        // wide.
        const CSize sz = bVertical ? CSize(szCaption.cx, szCaption.cy + szGlyph.cy + 5)
                                   : CSize(szGlyph.cx + szCaption.cx + 5, szCaption.cy);
        if (bDraw) {
            pDC->SetTextColor(GetControlTextColor(pControl));
            if (!bVertical) {
                const int y = rc.top + (rc.Height() - szGlyph.cy) / 2;
                drawGlyph(CRect(CPoint(rc.left + 3, y), szGlyph), TRUE);
                rc.left += szGlyph.cx + 5;
            } else {
                const int x = rc.left + (rc.Width() - szGlyph.cx) / 2;
                drawGlyph(CRect(CPoint(x, rc.top + 3), szGlyph), TRUE);
                rc.top += szGlyph.cy + 5;
            }
            DrawButtonCaption(pDC, pControl, rc, TRUE, FALSE, 0, 0, FALSE);
            // Selected is a number, and 2 and 3 also ask for a focus rectangle. The rectangle was
            // moved past the glyph above, so it frames the caption only.
            if (pControl->GetSelected() == 2 || pControl->GetSelected() == 3) {
                // DrawFocusRect combines its pattern with the pixels below and depends on the DC's
                // colours, so both are set first. The text colour is restored by finish, the
                // background colour right here.
                pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
                const COLORREF clrBack = pDC->SetBkColor(GetColor(COLOR_3DFACE));
                pDC->DrawFocusRect(rc);
                pDC->SetBkColor(clrBack);
            }
        }
        return finish(ApplyControlCustomSize(pControl, sz.cx, sz.cy, bVertical));
    }

    if (bDraw) {
        // A split button of a ribbon group sits in its group's run too.
        if (controlType == ktkControlSplitButtonPopup) {
            // The ribbon is tried directly because this branch bypasses DrawControlEntry, which
            // would otherwise do it.
            if (!DrawRibbonGroupedEntry(pDC, pControl))
                DrawSplitButtonFrame(pDC, pControl, rc);
        } else if (!pControl->IsTransparent()) {
            DrawControlEntry(pDC, pControl);
        }
        // Set after the background, since drawing that may leave another colour in the DC.
        pDC->SetTextColor(GetControlTextColor(pControl));
    }

    if (buttonStyle == ktkButtonIconAndCaptionBelow) {
        const int h = GetMinimumControlHeight();
        const int t = GetTextBelowIconHeight();
        // A square-looking minimum for large buttons, then widened by the caption: a control
        // height of 22 gives max(41, 42) = 42, and 24 gives 45. The height is three edit rows if
        // an edit height is set, otherwise icon, margin and caption strip. Vertical text exchanges
        // the two.
        int cx = std::max<int>(2 * h - 3, 42);
        int cy = m_nEditHeight > 0 ? 3 * m_nEditHeight : szIcon.cy + 7 + t;
        if (bVertical)
            std::swap(cx, cy);
        const BOOL bArrow = pControl->HasDropDownArrow();
        if (!bDraw) {
            // Only the side along the text can grow with the caption; the other is fixed by the
            // strip.
            const CSize szCaption = DrawCaptionTwoLines(pDC, pControl, rc, FALSE, bVertical, bArrow);
            if (bVertical)
                cy = std::max<int>(cy, szCaption.cy + 6);
            else
                cx = std::max<int>(cx, szCaption.cx + 5);
        } else {
            if (pImage) {
                const CPoint pt = bVertical ? CPoint(rc.left + t + 4, rc.CenterPoint().y - szImage.cy / 2)
                                            : CPoint(rc.CenterPoint().x - szImage.cx / 2, rc.top + 3);
                DrawControlImage(pDC, pControl, pt, szImage, pImage, bEnabled, TRUE);
            }
            // The caption strip lies along the bottom, or along the left for vertical text, and
            // the icon is placed clear of it.
            const CRect rcCaption = bVertical ? CRect(rc.left, rc.top, rc.left + t, rc.bottom)
                                              : CRect(rc.left, rc.bottom - 1 - t, rc.right, rc.bottom - 1);
            DrawCaptionTwoLines(pDC, pControl, rcCaption, TRUE, bVertical, bArrow);
        }
        return finish(ApplyControlCustomSize(pControl, cx, cy, bVertical));
    }

    if (pBar && pBar->IsTextBelowIcons() && pImage) {
        // Replaces the font chosen at the top: captions below icons run horizontally even on a
        // vertical bar, which is also why the vertical flag passed on is FALSE.
        font.SetFont(pControl->IsItemDefault() ? &m_fontRegularBold : &m_fontRegular);
        const BOOL bArrow = controlType == ktkControlPopup;
        const CSize szCaption = DrawSingleLineCaption(pDC, pControl, rc, FALSE, FALSE, TRUE, bArrow);
        // A button of 23 x 22 with a caption of 40 x 13 gives a height of 35 and a width of
        // max(23, 50) = 50, or 61 for a split button. The width is then raised to at least the
        // height.
        const int cy = szButton.cy + szCaption.cy;
        int cx = std::max<int>(szButton.cx, szCaption.cx + 10);
        if (controlType == ktkControlSplitButtonPopup)
            cx += 11;
        cx = std::max<int>(cx, cy);
        if (bDraw) {
            // Icon and caption are centred in the command part, not under the drop-down arrow.
            if (controlType == ktkControlSplitButtonPopup)
                rc.right -= m_nSplitButtonDropDownWidth;
            DrawControlImage(pDC, pControl, CPoint(rc.CenterPoint().x - szImage.cx / 2, rc.top + 4), szImage,
                             pImage, bEnabled, TRUE);
            DrawSingleLineCaption(pDC, pControl, CRect(rc.left, rc.top + szButton.cy - 4, rc.right, rc.bottom),
                                  TRUE, FALSE, TRUE, bArrow);
        }
        return finish(ApplyControlCustomSize(pControl, cx, cy, bVertical));
    }

    const BOOL bCaption = pControl->IsCaptionVisible();
    if (bDraw && pImage) {
        CPoint pt = bVertical ? CPoint(rc.CenterPoint().x - szImage.cx / 2, rc.top + 3)
                              : CPoint(rc.left + 3, rc.CenterPoint().y - szImage.cy / 2);
        // A plain button showing only its icon centres it, also when a set size makes the button
        // larger. Other controls keep it at the leading edge, where a caption or arrow follows.
        if (!bCaption && (controlType == ktkControlButton || controlType == ktkControlButtonPopup))
            pt = CPoint(rc.CenterPoint().x - szImage.cx / 2, rc.CenterPoint().y - szImage.cy / 2);
        DrawControlImage(pDC, pControl, pt, szImage, pImage, bEnabled, TRUE);
    }

    CSize sz;
    switch (controlType) {
    case ktkControlButton:
    case ktkControlButtonPopup:
    case ktkControlLabel:
    case ktkControlCheckBox:
    case ktkControlGallery:
    // Custom controls without their window stand as buttons.
    case ktkControlCustom:
        // Without an image the 22 matters only for vertical text, as its least width; the
        // horizontal layout does not look at the icon cell then.
        sz = bCaption ? DrawButtonCaption(pDC, pControl, rc, bDraw, FALSE, pImage ? szButton.cx : 22, szButton.cy,
                                          pImage != nullptr)
                      : szButton;
        break;
    case ktkControlPopup:
        if (!pImage) {
            // The menu bar keeps the arrow's room but shows no arrow.
            sz = DrawSingleLineCaption(pDC, pControl, rc, bDraw, bVertical, TRUE, !bDraw || !bMenuBar) + CSize(6, 6);
        } else if (bCaption) {
            // On the menu bar the arrow is left out of both the size and the drawing.
            sz = DrawButtonCaption(pDC, pControl, rc, bDraw, !bMenuBar, szButton.cx, szButton.cy, TRUE);
        } else {
            if (bDraw)
                DrawExpandArrow(pDC, pControl, rc.right - 7, rc.CenterPoint().y, pControl->GetSelected(),
                                pControl->GetPopuped(), bEnabled, bVertical);
            // Height plus 7 pixels for the arrow, so a button 22 high is 29 wide.
            sz = CSize(szButton.cy + 7, szButton.cy);
        }
        break;
    case ktkControlSplitButtonPopup:
        // The icon cell that a split button without an image is measured with.
        if (!pImage)
            szButton = CSize(22, 22);
        if (!bCaption) {
            // Frame and icon were drawn above, so only the size is left to work out.
            sz = CSize(szButton.cx + m_nSplitButtonDropDownWidth, szButton.cy);
        } else {
            // The caption is laid out in the command part alone, and the drop-down width is added
            // to the size afterwards. Leaving out either step would put the text under the arrow
            // or make the button too narrow.
            rc.right -= m_nSplitButtonDropDownWidth;
            sz = DrawButtonCaption(pDC, pControl, rc, bDraw, FALSE, szButton.cx, szButton.cy, pImage != nullptr);
            sz.cx += m_nSplitButtonDropDownWidth;
        }
        break;
    default:
        // A kind not listed takes no room, and a size set on the control is not applied either.
        return finish(CSize(0, 0));
    }
    return finish(ApplyControlCustomSize(pControl, sz.cx, sz.cy, bVertical));
}
