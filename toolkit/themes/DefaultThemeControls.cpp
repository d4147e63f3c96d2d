// The classic look: icons by state, menu items, split buttons and the
// frames of edit and combo boxes.

#include "toolkit/themes/DefaultTheme.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

enum IconOption { kUseFadedIcons = 0, kUseDisabledIcons = 1, kIconsWithShadow = 2, kBuildDisabledIcon = 3 };

} // namespace

void CKTKDefaultTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected,
                                 BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL)
{
    if (!pImage)
        return;
    const BOOL* pOptions = GetIconOptions();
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
            pImage->DrawMono(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetNormalIcon(), sz,
                             GetColor(COLOR_BTNHIGHLIGHT));
            pImage->DrawMono(pDC, pt, pImage->GetNormalIcon(), sz, GetColor(COLOR_BTNSHADOW));
        } else {
            if (pOptions[kBuildDisabledIcon])
                pImage->CreateDisabledIcon();
            pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz);
        }
        return;
    }
    if (bChecked == 2 && !bPressed) {
        if (pImage->IsAlpha())
            pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz);
        else
            pImage->DrawMono(pDC, pt, pImage->GetCheckedIcon(), sz, GetColor(COLOR_BTNSHADOW));
        return;
    }
    if (bPopuped) {
        pImage->Draw(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetNormalIcon(), sz);
        return;
    }
    if (bChecked) {
        pImage->Draw(pDC, pt, pImage->GetCheckedIcon(), sz);
        return;
    }
    if (bSelected) {
        if (bPressed)
            pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetPressedIcon(), sz);
        else
            drawHot();
        return;
    }
    if (!bPressed)
        pImage->Draw(pDC, pt, pOptions[kUseFadedIcons] ? pImage->GetFadedIcon() : pImage->GetNormalIcon(), sz);
    else if (bPressed == 1)
        drawHot();
    else if (bPressed == 2 || bPressed == 3)
        pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetPressedIcon(), sz);
}

CSize CKTKDefaultTheme::DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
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
    CRect rcHighlight = rc;

    KTKControlDrawState box;
    box.bSelected = bSelected;
    box.bEnabled = bEnabled;
    box.bChecked = nChecked;
    box.barType = ktkBarTypePopup;
    box.barPosition = ktkBarPopup;
    const KTKControlDrawState text = box;
    // Colour indexes: a literal black would read as index 0.
    const int nText = !bEnabled ? COLOR_GRAYTEXT : bSelected && !nChecked ? COLOR_HIGHLIGHTTEXT : m_nMenuTextColor;

    if (nChecked) {
        DrawRectangle(pDC, rcBox, box);
        rcHighlight.left = rcBox.right + 1;
    }
    CKTKImageManagerIcon* pImage = pControl->GetStyle() != ktkButtonCaption ? pControl->GetImage(szBox.cx) : nullptr;
    if (pImage) {
        KTKControlDrawState raised = box;
        raised.barType = ktkBarTypeNormal;
        DrawRectangle(pDC, rcBox, raised);
        const CSize szIcon = GetControlIconSize(pControl);
        const CPoint pt(rcBox.CenterPoint().x - szIcon.cx / 2, rcBox.CenterPoint().y - szIcon.cy / 2);
        DrawControlImage(pDC, pControl, pt, szIcon, pImage, bEnabled, FALSE);
        rcHighlight.left = rcBox.right + 1;
    } else if (nChecked) {
        const CPoint ptCentre = rcBox.CenterPoint();
        const CRect rcMark(ptCentre.x - 10, ptCentre.y - 10, ptCentre.x + 10, ptCentre.y + 10);
        const int nColor = bEnabled ? m_nMenuTextColor : COLOR_GRAYTEXT;
        if (type == ktkControlRadioButton)
            DrawCheckDot(pDC, rcMark, bEnabled, nColor);
        else
            DrawCheckMark(pDC, rcMark, bEnabled, nColor);
    }
    if (bSelected)
        DrawRectangle(pDC, rcHighlight, text);

    if (type == ktkControlPopup || type == ktkControlButtonPopup || type == ktkControlSplitButtonPopup) {
        const int cy = rc.CenterPoint().y;
        FillTriangle(pDC, CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 8, cy), CPoint(rc.right - 11, cy + 3),
                     nText);
        if (type == ktkControlSplitButtonPopup)
            VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, bSelected ? COLOR_BTNSHADOW : nText);
    }
    return CKTKPaintManager::DrawControlInPopup(pDC, pControl, bDraw);
}

void CKTKDefaultTheme::DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const BOOL bHot = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    CRect rcArrow = rc;
    CRect rcButton = rc;
    const BOOL bBelow = pControl->GetStyle() == ktkButtonIconAndCaptionBelow;
    if (bBelow) {
        rcButton.bottom = rcArrow.top = rc.bottom - GetTextBelowIconHeight();
    } else {
        rcButton.right = rcArrow.left = rc.right - 12;
    }
    KTKControlDrawState state;
    state.bSelected = bHot || bPopuped;
    state.bPressed = pControl->GetPressed();
    state.bEnabled = bEnabled;
    state.bChecked = pControl->GetChecked();
    state.barType = ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    DrawRectangle(pDC, rcButton, state);
    if ((bHot || state.bPressed || bPopuped) && bEnabled) {
        KTKControlDrawState arrow = state;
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
    if (!bDraw)
        return rc.Size();
    pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
    const int nColumn = std::min(rc.Height(), rc.Width());
    KTKControlDrawState box;
    box.bSelected = bSelected;
    box.barPosition = ktkBarPopup;
    CKTKImageManagerIcon* pImage = pControl->GetImage(16);
    if (pImage) {
        const CRect rcBox(rc.left, rc.top, rc.left + nColumn, rc.bottom);
        DrawRectangle(pDC, rcBox, box);
        const CPoint pt(rcBox.CenterPoint().x - 8, rcBox.CenterPoint().y - 8);
        DrawImage(pDC, pt, CSize(16, 16), pImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
    }
    CRect rcText(rc.left + nColumn, rc.top, rc.right, rc.bottom);
    if (bSelected)
        pDC->FillSolidRect(rcText, GetColor(COLOR_HIGHLIGHT));
    const int nText = bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetColor(nText));
    rcText.left += 4;
    pDC->DrawText(pControl->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
    const KTKControlType type = pControl->GetType();
    if (type == ktkControlPopup || type == ktkControlButtonPopup || type == ktkControlSplitButtonPopup) {
        const int cy = rc.CenterPoint().y;
        FillTriangle(pDC, CPoint(rc.right - 10, cy - 3), CPoint(rc.right - 7, cy), CPoint(rc.right - 10, cy + 3),
                     nText);
        if (type == ktkControlSplitButtonPopup)
            VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, nText);
    }
    return rc.Size();
}

void CKTKDefaultTheme::DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    if (bEnabled) {
        if (bSelected)
            DrawSunkenEdge(pDC, rc);
        rc.DeflateRect(1, 1);
        Draw3dRectIndexed(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
        return;
    }
    rc.DeflateRect(1, 1);
    const int nColor = bSelected == 2 || bSelected == 3 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    Draw3dRectIndexed(pDC, rc, nColor, nColor);
}

void CKTKDefaultTheme::DrawComboBoxButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bDropped)
{
    rc.DeflateRect(1, 2, 2, 2);
    CRect rcGlyph = rc;
    if (bEnabled) {
        FillRectAndBorder(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
        if (bDropped) {
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, COLOR_BTNFACE);
            DrawSunkenEdge(pDC, rc);
            rcGlyph.OffsetRect(1, 1);
        } else if (bSelected) {
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, COLOR_BTNFACE);
            DrawRaisedEdge(pDC, rc);
        } else {
            Draw3dRectIndexed(pDC, rc, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
        }
    }
    DrawDropDownGlyph(pDC, rcGlyph, bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}
