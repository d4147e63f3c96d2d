// Edit and combo-box controls: the paint manager draws their label and
// icon and measures them; the text box is the control's own window, and
// its text is drawn here only where the control has none.

#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/foundation/DCScopes.h"

// Draws the label and icon of edit and combo-box controls, or measures them. A draw call paints
// and returns an empty size. A measuring call returns the needed size and stores the label width
// in the control, so the size is only meaningful when bDraw is FALSE. Both paths go through
// DrawEditLabel and MeasureEditLabel, which treat a control in a popup bar differently from one
// elsewhere. DrawEditBoxText stands apart from these two and handles the inside of the box.
CSize CKTKPaintManager::DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw)
{
    if (bDraw) {
        DrawEditLabel(pDC, pComboBox);
        // The text of a combo without edit window, on every kind of bar.
        pComboBox->DrawEditText(pDC, pComboBox->GetTextRect());
        return CSize(0, 0);
    }
    int nLabelWidth = 0;
    // TRUE lets MeasureEditLabel cast the control to a combo box and set its drop-down button
    // width, so it may be passed for combo boxes only.
    const CSize sz = MeasureEditLabel(pDC, pComboBox, TRUE, nLabelWidth);
    pComboBox->SetLabelWidth(nLabelWidth);
    return sz;
}

CSize CKTKPaintManager::DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw)
{
    if (bDraw) {
        DrawEditLabel(pDC, pEdit);
        return CSize(0, 0);
    }
    int nLabelWidth = 0;
    const CSize sz = MeasureEditLabel(pDC, pEdit, FALSE, nLabelWidth);
    pEdit->SetLabelWidth(nLabelWidth);
    return sz;
}

// Popup bars share their layout with the other menu items. On other bars, or with no bar at all,
// the icon comes first and the caption follows it in the regular font.
void CKTKPaintManager::DrawEditLabel(CDC* pDC, CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == ktkBarTypePopup) {
        // The size this returns is dropped; the size of these controls comes from
        // MeasureEditLabel.
        DrawControlInPopup(pDC, pControl, TRUE);
        return;
    }
    const CRect rc = pControl->GetRect();
    CRect rcLabel(rc.left + 2, rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pControl->GetEnabled();
    if (pControl->IsIconVisible()) {
        const CSize szIcon = pControl->GetIconSize();
        CKTKImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
        // The fitted size, not the requested one, centres the icon and places the caption. An
        // image 16 pixels wide is drawn at left + 3 and the caption starts at left + 22, which
        // leaves 3 pixels on either side of the image.
        const CSize szImage = FitImageSize(pImage, szIcon.cx, szIcon.cy);
        DrawControlImage(pDC, pControl, CPoint(rc.left + 3, rc.CenterPoint().y - szImage.cy / 2), szImage, pImage,
                         bEnabled, TRUE);
        rcLabel.left = rc.left + szImage.cx + 6;
    }
    if (!pControl->IsCaptionVisible())
        return;
    CKTKFontDC font(pDC, &m_fontRegular);
    KTKControlDrawState state;
    state.bEnabled = bEnabled;
    // A control without a bar takes its text colour as if it were on a normal bar at the top.
    state.barType = pBar ? pBar->GetType() : ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = pDC->SetTextColor(GetRectangleTextColor(state));
    DrawSingleLineCaption(pDC, pControl, rcLabel, TRUE, FALSE, FALSE, FALSE);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(nBkMode);
}

// The rectangle comes by value, so changes made to it here never reach the caller.
void CKTKPaintManager::DrawEditBoxText(CDC* pDC, CKTKControlEdit* pEdit, CRect rcText)
{
    // Drawn before the window test, so the icon appears whether or not the control has an edit
    // window.
    pEdit->DrawEditIcon(pDC, rcText.left, rcText.top, rcText.bottom);
    CKTKControlEditCtrl* pWindow = pEdit->GetEditCtrl();
    if (pWindow && pWindow->GetSafeHwnd())
        return;
    const CString strText = pEdit->GetEditText();
    if (strText.IsEmpty())
        return;
    pEdit->DeflateEditRect(rcText);
    CKTKFontDC font(pDC, GetControlFont(pEdit));
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetColor(pEdit->GetEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(strText, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nBkMode);
}

// Returns the control's size and, through nLabelWidth, the part of it that lies before the text
// box. The caption's width is taken in the icon caption font; the height may also depend on the
// regular font.
CSize CKTKPaintManager::MeasureEditLabel(CDC* pDC, CKTKControl* pControl, BOOL bComboBox, int& nLabelWidth)
{
    CString strCaption = pControl->GetCaption();
    StripMnemonics(strCaption);
    CKTKFontDC font(pDC, m_fontIconCaption);
    const int cxCaption = pDC->GetTextExtent(strCaption).cx;
    // A positive m_nEditHeight fixes the starting height. Otherwise it is the text height plus 7,
    // so 15-pixel text gives 22.
    int cy = m_nEditHeight > 0 ? m_nEditHeight : pDC->GetTextExtent(CString(L" ")).cy + 7;
    if (bComboBox) {
        // The button width uses the height reached here, before a taller caption or icon can raise
        // it. A height of 28 gives 18 + 1 = 19, while 20 gives 14, which is lifted to the minimum
        // of 15.
        cy = std::max<int>(cy, 20);
        // The drop-down button follows the height.
        static_cast<CKTKControlComboBox*>(pControl)->SetThumbWidth(std::max<int>(15, ::MulDiv(cy, 9, 14) + 1));
    }
    // The visible caption is drawn in this font, so without a fixed height the row must be tall
    // enough for it as well.
    font.SetFont(&m_fontRegular);
    const BOOL bCaption = pControl->IsCaptionVisible();
    if (bCaption && m_nEditHeight <= 0)
        cy = std::max<int>(cy, pDC->GetTextExtent(CString(L" ")).cy + 7);
    const int nCaptionWidth = cxCaption + 5;

    CKTKCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == ktkBarTypePopup) {
        const int nColumn = GetPopupIconColumnWidth(pBar);
        // In a popup the caption counts towards the label even when it is not visible. With a
        // column of 24, a padding of 10 and a caption of 60, the label is 24 + 10 + 65 = 99 wide.
        // The returned width adds only the column to the control's own width.
        nLabelWidth = nColumn + m_nPopupBarTextPadding + nCaptionWidth;
        return CSize(nColumn + pControl->GetWidth(), cy);
    }
    const BOOL bIcon = pControl->IsIconVisible();
    const int cxIcon = bIcon ? pControl->GetIconSize().cx + 4 : 0;
    nLabelWidth = cxIcon + (bCaption ? nCaptionWidth : 0);
    if (bIcon) {
        // A visible icon makes the control at least as tall as a button, even over a fixed edit
        // height.
        const int cyButton = pControl->GetButtonSize().cy;
        if (cyButton >= cy)
            cy = cyButton;
    }
    return CSize(pControl->GetWidth(), cy);
}
