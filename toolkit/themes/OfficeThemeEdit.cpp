// The flat look's edit and combo boxes: the box, the drop-down button and
// its glyph, the spin buttons and the buddy button.

#include "toolkit/themes/OfficeTheme.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// Paints edit and combo boxes in the flat look: label, box, text, then the parts at the right.
// Both entry points leave measuring to the base painter and return an empty size after drawing, so
// only the measuring pass gives a usable size. DrawDisabledEditBox serves both when disabled, and
// GetBarDrawState starts the state for button parts, whose flags the caller adds before
// DrawRectangle. Selected and pressed are numbers rather than plain flags: they can name the part
// of the control under the mouse.
BOOL IsOnPopupBar(CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    return pBar && pBar->GetType() == ktkBarTypePopup;
}

// Tells two particular selection values from the rest, so a disabled box can still show the
// keyboard focus.
BOOL IsKeyboardSelected(int nSelected)
{
    return nSelected == 2 || nSelected == 3;
}

} // namespace

KTKControlDrawState CKTKOfficeTheme::GetBarDrawState(CKTKControl* pControl) const
{
    KTKControlDrawState state;
    CKTKCommandBar* pBar = pControl->GetParent();
    state.barType = pBar ? pBar->GetType() : ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    return state;
}

// The fill comes before the frame, which lies inside the same rectangle and would be erased by it.
// The box starts one pixel further right than an enabled one; rcBox is a copy, so the caller's
// rectangle stays put.
void CKTKOfficeTheme::DrawDisabledEditBox(CDC* pDC, CKTKControl* pControl, CRect rcBox)
{
    rcBox.left += 1;
    pDC->FillSolidRect(rcBox, GetControlEditBackColor(pControl));
    const int nBorder = IsKeyboardSelected(pControl->GetSelected()) ? 32 : 40;
    Draw3dRectIndexed(pDC, rcBox, nBorder, nBorder);
}

// Lays the box, then the text, then the glyph, so that no fill covers them. Each branch ends with
// the button shrunk by one pixel on every side, which keeps the glyph in the same place in all
// states.
CSize CKTKOfficeTheme::DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw)
        return CKTKPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    DrawEditLabel(pDC, pComboBox);
    CRect rcBox = pComboBox->GetRect();
    rcBox.left += pComboBox->GetLabelWidth();
    CRect rcButton(rcBox.right - pComboBox->GetThumbWidth(), rcBox.top, rcBox.right, rcBox.bottom);
    const COLORREF clrBack = GetControlEditBackColor(pComboBox);
    const BOOL bEnabled = pComboBox->GetEnabled();
    const BOOL bSelected = pComboBox->GetSelected() != 0;
    const BOOL bDropped = pComboBox->GetPopuped();
    if (bEnabled) {
        pDC->FillSolidRect(CRect(rcBox.left + 1, rcBox.top + 1, rcButton.left, rcBox.bottom - 1), clrBack);
        if (bSelected) {
            pDC->FillSolidRect(rcBox, clrBack);
            Draw3dRectIndexed(pDC, rcBox, 32, 32);
            KTKControlDrawState state = GetBarDrawState(pComboBox);
            state.bSelected = TRUE;
            state.bPressed = bDropped;
            // Drawn at the button's full size, before shrinking, so that its border meets the
            // frame of the box.
            DrawRectangle(pDC, rcButton, state);
            rcButton.DeflateRect(1, 1);
        } else {
            rcButton.DeflateRect(1, 1);
            if (IsOnPopupBar(pComboBox)) {
                Draw3dRectIndexed(pDC, rcBox, 53, 53);
                FillRectAndBorder(pDC, rcButton, COLOR_WINDOW, 53);
            } else {
                // On other bars an idle button gets just an outline in the box's own background
                // colour, so no edge stands out.
                pDC->Draw3dRect(rcButton, clrBack, clrBack);
            }
        }
    } else {
        DrawDisabledEditBox(pDC, pComboBox, rcBox);
        rcButton.DeflateRect(1, 1);
    }
    pComboBox->DrawEditText(pDC, pComboBox->GetTextRect());
    // The order matters: a dropped box is usually selected too, and has to take 47 rather than 45.
    const int nGlyph = !bEnabled ? 40 : bDropped ? 47 : bSelected ? 45 : 46;
    DrawDropDownGlyph(pDC, rcButton, nGlyph);
    return CSize(0, 0);
}

CSize CKTKOfficeTheme::DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw)
{
    if (!bDraw)
        return CKTKPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    DrawEditLabel(pDC, pEdit);
    CRect rcBox = pEdit->GetRect();
    rcBox.left += pEdit->GetLabelWidth();
    const BOOL bEnabled = pEdit->GetEnabled();
    const BOOL bSelected = pEdit->GetSelected() != 0;
    const BOOL bSpin = pEdit->IsSpinButtonsVisible();
    const COLORREF clrBack = GetControlEditBackColor(pEdit);
    if (bEnabled) {
        CRect rcInside(rcBox.left + 1, rcBox.top + 1, rcBox.right - 1, rcBox.bottom - 1);
        // Keeps the background clear of the spin buttons: a box ending at 120 is filled up to 119
        // without them and up to 101 with them.
        if (bSpin)
            rcInside.right -= 18;
        pDC->FillSolidRect(rcInside, clrBack);
        // An idle edit outside a popup bar gets no frame at all.
        if (bSelected)
            Draw3dRectIndexed(pDC, rcBox, 32, 32);
        else if (IsOnPopupBar(pEdit))
            Draw3dRectIndexed(pDC, rcBox, 53, 53);
    } else {
        DrawDisabledEditBox(pDC, pEdit, rcBox);
    }
    DrawEditBoxText(pDC, pEdit, CRect(rcBox.left + 3, rcBox.top + 1, rcBox.right - 3, rcBox.bottom - 1));
    // Spin and buddy buttons come after the text, since their backgrounds are painted by their own
    // methods.
    if (bSpin)
        DrawOfficeSpinButtons(pDC, pEdit);
    if (pEdit->GetBuddyButtonId() > 0)
        DrawBuddyButton(pDC, pEdit);
    return CSize(0, 0);
}

void CKTKOfficeTheme::DrawOfficeSpinButtons(CDC* pDC, CKTKControlEdit* pEdit)
{
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    // The halves share this edge without a gap. For a top of 10 and a height of 21 it is 20, so
    // the upper half has 10 pixels and the lower one 11.
    const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
    const CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle);
    const CRect rcDown(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom);
    const BOOL bEnabled = pEdit->GetEnabled();
    if (bEnabled && pEdit->GetSelected()) {
        // Hot background first, then the pressed half, then the lines; any other order would paint
        // over the pressed colour or the dividers.
        pDC->FillSolidRect(rcSpin, GetColor(31));
        if (pEdit->GetPressed() == ktkEditPartSpinUp)
            pDC->FillSolidRect(rcUp, GetColor(33));
        else if (pEdit->GetPressed() == ktkEditPartSpinDown)
            pDC->FillSolidRect(rcDown, GetColor(33));
        VerticalLine(pDC, rcSpin.left, rcSpin.top, rcSpin.bottom, 32);
        HorizontalLine(pDC, rcSpin.left, yMiddle, rcSpin.right, 32);
    } else if (bEnabled) {
        const COLORREF clrBack = GetControlEditBackColor(pEdit);
        pDC->Draw3dRect(rcSpin, clrBack, clrBack);
    }
    const int nColor = bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    const int cx = rcSpin.CenterPoint().x;
    const int yUp = rcUp.CenterPoint().y;
    const int yDown = rcDown.CenterPoint().y;
    FillTriangle(pDC, CPoint(cx - 2, yUp + 1), CPoint(cx + 2, yUp + 1), CPoint(cx, yUp - 1), nColor);
    FillTriangle(pDC, CPoint(cx - 2, yDown - 1), CPoint(cx + 2, yDown - 1), CPoint(cx, yDown + 1), nColor);
}

// Draws the button's frame even when no icon can be found. It is hot only while the selection
// names this part, so pointing at the text does not light it up.
void CKTKOfficeTheme::DrawBuddyButton(CDC* pDC, CKTKControlEdit* pEdit)
{
    const CRect rcBuddy = pEdit->GetBuddyButtonRect();
    const BOOL bEnabled = pEdit->GetEnabled();
    const BOOL bHot = pEdit->GetSelected() == ktkEditPartBuddy;
    KTKControlDrawState state = GetBarDrawState(pEdit);
    state.bSelected = bHot;
    state.bPressed = pEdit->GetPressed() == ktkEditPartBuddy;
    state.bEnabled = bEnabled;
    DrawRectangle(pDC, rcBuddy, state);
    CKTKImageManager* pImages = pEdit->GetImageManager();
    CKTKImageManagerIcon* pIcon = pImages ? pImages->GetImage(pEdit->GetBuddyButtonId(), 16) : nullptr;
    if (!pIcon)
        return;
    const CSize sz = FitImageSize(pIcon, 16, 16);
    const CPoint pt(rcBuddy.CenterPoint().x - sz.cx / 2, rcBuddy.CenterPoint().y - sz.cy / 2);
    // Disabled is tested before hot, as the selection may still name this part on a disabled
    // control.
    pIcon->Draw(pDC, pt, !bEnabled ? pIcon->GetDisabledIcon() : bHot ? pIcon->GetHotIcon() : pIcon->GetNormalIcon(),
                sz);
}
