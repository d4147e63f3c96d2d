// The classic look: icons by state, menu items, split buttons and the
// frames of edit and combo boxes.

#include "toolkit/themes/DefaultTheme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ImageManagerIcon.h"

// The first matching state decides: disabled, checked 2, popup open, checked, selected, then the
// rest. Reordering the tests would change which icon a control in several states shows.
void CKTKDefaultTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected,
                                 BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL)
{
    if (!pImage)
        return;
    const BOOL* pOptions = GetIconOptions();
    // The shadow goes one pixel down and right and the icon one pixel up and left, so the icon
    // seems lifted by 2. With an alpha shadow icon there is no lift.
    const auto drawHot = [&]() {
        if (pOptions[kIconsWithShadow] && !pImage->GetShadowIcon().IsAlpha()) {
            pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetShadowIcon(), sz);
            pImage->Draw(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz);
        } else {
            pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz);
        }
    };
    if (!bEnabled) {
        if (!pOptions[kUseDisabledIcons] && !pImage->IsAlpha()) {
            // Embossing: the light copy is drawn first, one pixel down and right, then the dark
            // copy over it. Both come from the normal icon, so no disabled icon is needed.
            pImage->DrawMono(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetNormalIcon(), sz,
                             GetColor(COLOR_BTNHIGHLIGHT));
            pImage->DrawMono(pDC, pt, pImage->GetNormalIcon(), sz, GetColor(COLOR_BTNSHADOW));
        } else {
            // Builds the icon only when there is none yet, using the background colours of that
            // moment.
            if (pOptions[kBuildDisabledIcon] && !pImage->HasDisabledIcon())
                pImage->CreateDisabledIcon(m_clrBackground.clrLight, m_clrBackground.clrDark);
            pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz);
        }
        return;
    }
    // The value 2 is greyed here while not pressed. A pressed one goes on and is treated as an
    // ordinary checked icon.
    if (bChecked == 2 && !bPressed) {
        if (pImage->IsAlpha())
            pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz);
        else
            pImage->DrawMono(pDC, pt, pImage->GetCheckedIcon(), sz, GetColor(COLOR_BTNSHADOW));
        return;
    }
    // While its popup is open the icon neither shifts nor turns hot, even if it is also selected
    // or pressed.
    if (bPopuped) {
        pImage->Draw(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetNormalIcon(), sz);
        return;
    }
    if (bChecked) {
        pImage->Draw(pDC, pt, pImage->GetCheckedIcon(), sz);
        return;
    }
    if (bSelected) {
        // The shift by one pixel makes the icon sink together with the sunken edge that
        // DrawRectangle gives the same state.
        if (bPressed)
            pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetPressedIcon(), sz);
        else
            drawHot();
        return;
    }
    // Not selected from here on: pressed 1 looks hot, 2 and 3 look pushed in.
    if (!bPressed)
        pImage->Draw(pDC, pt, pOptions[kUseFadedIcons] ? pImage->GetFadedIcon() : pImage->GetNormalIcon(), sz);
    else if (bPressed == 1)
        drawHot();
    else if (bPressed == 2 || bPressed == 3)
        pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetPressedIcon(), sz);
}

// Paints what lies behind and beside the text, from back to front: rarely-used background, check
// box, icon, mark, highlight and arrow. The base class is called last, so whatever it draws lies
// on top.
CSize CKTKDefaultTheme::DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
    // Measuring is left to the base class alone.
    if (!bDraw)
        return CKTKPaintManager::DrawControlInPopup(pDC, pControl, bDraw);
    CKTKCommandBar* pBar = pControl->GetParent();
    const CRect rc = pControl->GetRect();
    const CSize szBox = GetPopupControlSize(pBar);
    const CRect rcBox(rc.left, rc.top, rc.left + szBox.cx, rc.bottom);
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const int nChecked = pControl->GetChecked();
    const KTKControlType type = pControl->GetType();
    const BOOL bWholeItem = m_bThemeFlagA;
    // For a bar that is not a CKTKPopupBar the cast gives null, and the item has a single box
    // shared by check and icon.
    auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(pBar);
    const BOOL bCheckColumn = pPopupBar && pPopupBar->GetDoubleGripper();
    // With a check column of its own the icon sits in the second box.
    const CRect rcIcon = bCheckColumn ? CRect(rcBox.right, rc.top, rcBox.right + szBox.cx, rc.bottom) : rcBox;
    // Starts as the whole item; its left edge then moves past each box that is drawn. With boxes
    // 20 wide from x = 0, a check moves it to 21 and an icon in a second box to 41.
    CRect rcHighlight = rc;

    KTKControlDrawState item;
    item.bSelected = bSelected;
    item.bEnabled = bEnabled;
    item.barType = ktkBarTypePopup;
    item.barPosition = ktkBarPopup;
    // Two states are needed: this one for the check box and the text colour, the unchecked one for
    // the highlight, since DrawRectangle fills no solid highlight for a checked state.
    KTKControlDrawState checked = item;
    checked.bChecked = nChecked;
    const COLORREF clrText = GetRectangleTextColor(checked);
    const int nMark = bEnabled ? m_nMenuTextColor : COLOR_GRAYTEXT;

    if (pControl->IsRarelyUsed()) {
        pDC->FillSolidRect(rc, GetColor(COLOR_3DLIGHT));
        FillPopupIconColumn(pDC, rc.left, rc.top, GetPopupIconColumnWidth(pBar) + 1, rc.Height(), TRUE);
    }
    // A whole-item highlight has to come before the boxes, which are drawn on top of it. The
    // partial highlight waits until its left and right edges are known.
    if (bWholeItem && bSelected)
        DrawRectangle(pDC, rc, item);
    if (nChecked) {
        DrawRectangle(pDC, rcBox, checked);
        rcHighlight.left = rcBox.right + 1;
    }
    // A caption-only control gets no icon even if it has one.
    CKTKImageManagerIcon* pImage = pControl->GetStyle() != ktkButtonCaption ? pControl->GetImage(szBox.cx) : nullptr;
    if (pImage) {
        if (!bWholeItem) {
            KTKControlDrawState raised = item;
            // With a check column the check belongs to the first box, so the icon's box must not
            // look checked too.
            raised.bChecked = bCheckColumn ? 0 : nChecked;
            // The normal bar type makes DrawRectangle use button edges for the icon's box instead
            // of the menu highlight.
            raised.barType = ktkBarTypeNormal;
            DrawRectangle(pDC, rcIcon, raised);
        }
        const CSize szIcon = GetControlIconSize(pControl);
        // Centres the icon: one 16 wide in a box from 0 to 20 starts at 10 - 8 = 2.
        const CPoint pt(rcIcon.CenterPoint().x - szIcon.cx / 2, rcIcon.CenterPoint().y - szIcon.cy / 2);
        DrawControlImage(pDC, pControl, pt, szIcon, pImage, bEnabled, FALSE);
        rcHighlight.left = rcIcon.right + 1;
    }
    // With one shared box the icon takes the place of the mark, and the box drawn around it shows
    // the check.
    if (nChecked && (!pImage || bCheckColumn)) {
        const CPoint ptCentre = rcBox.CenterPoint();
        const CRect rcMark(ptCentre.x - 10, ptCentre.y - 10, ptCentre.x + 10, ptCentre.y + 10);
        if (type == ktkControlRadioButton)
            DrawCheckDot(pDC, rcMark, bEnabled, nMark);
        else
            DrawCheckMark(pDC, rcMark, bEnabled, nMark);
    }
    // An open split item shows its arrow part pressed beside the highlight.
    const BOOL bOpenSplit =
        type == ktkControlSplitButtonPopup && pControl->GetPopuped() && bSelected && bEnabled;
    // Gives up the last 20 pixels, which the sunken arrow part fills below.
    if (bOpenSplit)
        rcHighlight.right = rc.right - 20;
    if (!bWholeItem && bSelected)
        DrawRectangle(pDC, rcHighlight, item);

    if (type == ktkControlPopup || type == ktkControlButtonPopup || type == ktkControlSplitButtonPopup) {
        COLORREF clrArrow = clrText;
        if (type == ktkControlSplitButtonPopup) {
            if (bOpenSplit) {
                DrawSunkenEdge(pDC, CRect(rc.right - 20, rc.top, rc.right, rc.bottom));
                // The arrow part has no highlight behind it now, so the arrow takes the menu
                // colour instead of the text colour for a selected item.
                clrArrow = GetColor(m_nMenuTextColor);
            } else {
                const COLORREF clrLine = bSelected ? GetColor(COLOR_BTNSHADOW)
                                         : bEnabled ? GetColor(m_nMenuTextColor)
                                                    : clrText;
                VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, clrLine);
            }
        }
        const int cy = rc.CenterPoint().y;
        // Points right, 3 pixels wide and 6 high: with rc.right at 200 and cy at 10 its tip is at
        // (192, 10) and its base at x = 189.
        FillTriangle(pDC, CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 8, cy), CPoint(rc.right - 11, cy + 3),
                     clrArrow);
    }
    return CKTKPaintManager::DrawControlInPopup(pDC, pControl, bDraw);
}

// Cuts the button into an icon part and an arrow part that share one edge, and frames each by its
// own state.
void CKTKDefaultTheme::DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const BOOL bHot = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    CRect rcArrow = rc;
    CRect rcButton = rc;
    const BOOL bBelow = pControl->GetStyle() == ktkButtonIconAndCaptionBelow;
    // With the caption below the icon, the caption's strip serves as the arrow part. For vertical
    // text that strip lies on the right and the icon part on the left, so the cut is measured from
    // the left edge.
    if (bBelow && GetControlTextOrientation(pControl) == ktkBarTextVertical) {
        rcButton.left = rcArrow.right = rc.left + GetTextBelowIconHeight();
    } else if (bBelow) {
        rcButton.bottom = rcArrow.top = rc.bottom - GetTextBelowIconHeight();
    } else {
        // Otherwise the arrow part is a strip 12 pixels wide at the right, and the arrow drawn at
        // the end sits 7 pixels from the edge.
        rcButton.right = rcArrow.left = rc.right - 12;
    }
    KTKControlDrawState state;
    // An open popup counts as selected, so the icon part keeps its frame while the pointer is
    // elsewhere.
    state.bSelected = bHot || bPopuped;
    state.bPressed = pControl->GetPressed();
    state.bEnabled = bEnabled;
    state.bChecked = pControl->GetChecked();
    state.barType = ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    DrawRectangle(pDC, rcButton, state);
    if ((bHot || state.bPressed || bPopuped) && bEnabled) {
        KTKControlDrawState arrow = state;
        // The press and check belong to the icon part. The arrow part stays raised while hot and
        // is sunken only when its popup is open.
        arrow.bPressed = FALSE;
        arrow.bChecked = FALSE;
        arrow.bPopuped = bPopuped;
        arrow.bSelected = bHot;
        DrawRectangle(pDC, rcArrow, arrow);
    }
    if (!bBelow)
        DrawExpandArrow(pDC, pControl, rc.right - 7, rc.CenterPoint().y, bHot, bPopuped, bEnabled, FALSE);
}

CSize CKTKDefaultTheme::DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                           CKTKCommandBarsCollection*)
{
    // The row size is the caller's; measuring adds nothing to it.
    if (!bDraw)
        return rc.Size();
    // Filled before the null test, so a row without a control still comes out blank and not with
    // old pixels.
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    if (!pControl)
        return rc.Size();
    // Makes the icon column square as long as the row is wider than high: 22 pixels in a row of
    // 200 x 22.
    const int nColumn = std::min(rc.Height(), rc.Width());
    const KTKControlType type = pControl->GetType();
    const KTKButtonStyle style = pControl->GetStyle();
    // Icons by the control's style: a popup with the automatic style
    // shows its caption only.
    const BOOL bIconStyle = style == ktkButtonIcon || style == ktkButtonIconAndCaption ||
                            (style == ktkButtonAutomatic && type != ktkControlPopup);
    CKTKImageManagerIcon* pImage = bIconStyle ? pControl->GetImage(16) : nullptr;
    if (pImage) {
        KTKControlDrawState box;
        box.bSelected = bSelected;
        box.barPosition = ktkBarPopup;
        const CRect rcBox(rc.left, rc.top, rc.left + nColumn, rc.bottom);
        DrawRectangle(pDC, rcBox, box);
        // Half of the fixed 16-pixel icon size is taken off the centre.
        const CPoint pt(rcBox.CenterPoint().x - 8, rcBox.CenterPoint().y - 8);
        DrawImage(pDC, pt, CSize(16, 16), pImage, bSelected, FALSE, pControl->GetEnabled(), FALSE, FALSE, FALSE);
    }
    // Starts after the icon column even when there is no icon, so that the captions of the rows
    // line up.
    CRect rcText(rc.left + nColumn, rc.top, rc.right, rc.bottom);
    if (bSelected)
        pDC->FillSolidRect(rcText, GetColor(COLOR_HIGHLIGHT));
    const int nText = bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
    rcText.left += 4;
    const BOOL bPopupKind = type == ktkControlPopup || type == ktkControlButtonPopup || type == ktkControlSplitButtonPopup;
    if (bPopupKind) {
        const int cy = rc.CenterPoint().y;
        FillTriangle(pDC, CPoint(rc.right - 10, cy - 3), CPoint(rc.right - 7, cy), CPoint(rc.right - 10, cy + 3),
                     nText);
        // The caption ends before the arrow, or before the dividing line of a split button.
        rcText.right = rc.right - 12;
        if (type == ktkControlSplitButtonPopup) {
            VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, nText);
            rcText.right = rc.right - 20;
        }
    }
    CString strCaption = pControl->GetCaption();
    if (type == ktkControlComboBox || type == ktkControlEdit) {
        // A small box after the caption, to the right edge.
        CString strPlain = strCaption;
        // Only the copy loses its mnemonic marks, so the measured width does not count them.
        StripMnemonics(strPlain);
        // The box starts 8 pixels after the caption but leaves at least 30 to the row's right
        // edge, unless the text area itself starts later. With text at 26 and rc.right at 200, a
        // caption 60 wide gives 94; one 150 wide would give 184 and is held at 170.
        const int xBox = std::min<int>(rcText.left + pDC->GetTextExtent(strPlain).cx + 8, rc.right - 30);
        const CRect rcBox(std::max<int>(xBox, rcText.left), rc.top + 2, rc.right - 2, rc.bottom - 2);
        FillRectAndBorder(pDC, rcBox, bSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE, COLOR_WINDOW);
        if (type == ktkControlComboBox) {
            CRect rcButton(rcBox.right - 15, rcBox.top, rcBox.right, rcBox.bottom);
            if (bSelected) {
                FillRectAndBorder(pDC, rcButton, COLOR_HIGHLIGHT, COLOR_BTNFACE);
            } else {
                // Unselected, the button shrinks by 2 on each side, leaving the box's window
                // colour around it.
                rcButton.DeflateRect(2, 2);
                pDC->FillSolidRect(rcButton, GetColor(COLOR_BTNFACE));
            }
            DrawDropDownGlyph(pDC, rcButton, COLOR_BTNTEXT);
        }
        // The caption stops where the box begins, so a long one ends in an ellipsis and does not
        // run into the box.
        rcText.right = rcBox.left;
    }
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetColor(nText));
    pDC->DrawText(strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
    return rc.Size();
}
