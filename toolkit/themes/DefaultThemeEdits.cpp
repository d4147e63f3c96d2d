// The classic look of edit and combo boxes on bars: the sunken box, the
// drop-down button, the spin buttons and the buddy button.

#include "toolkit/themes/DefaultTheme.h"

#include <utility>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"

namespace {

// The box of an edit or combo box: the control less its label.
CRect EditBoxRect(CKTKControl* pControl, int nLabelWidth)
{
    CRect rc = pControl->GetRect();
    rc.left += nLabelWidth;
    return rc;
}

} // namespace

// With bDraw off the base paint manager handles the call and its result is passed back; a drawing
// pass returns an empty size. The order of the steps matters: the fill comes first, the text goes
// on it, then the button, and the frame last so that its ring covers the outer pixels of the fill.
CSize CKTKDefaultTheme::DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw)
{
    if (!bDraw)
        return CKTKPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    DrawEditLabel(pDC, pComboBox);
    const CRect rcBox = EditBoxRect(pComboBox, pComboBox->GetLabelWidth());
    const BOOL bEnabled = pComboBox->GetEnabled();
    const int nSelected = pComboBox->GetSelected();
    if (bEnabled) {
        // Only an enabled box gets a fill; a disabled one keeps the bar's background. The inset
        // leaves the outermost pixel to the sunken edge of DrawControlEditFrame.
        CRect rcInside = rcBox;
        rcInside.DeflateRect(1, 1);
        pDC->FillSolidRect(rcInside, GetControlEditBackColor(pComboBox));
    }
    const CRect rcButton(rcBox.right - pComboBox->GetThumbWidth(), rcBox.top, rcBox.right, rcBox.bottom);
    // The text rectangle runs one pixel into rcButton because DrawComboBoxButton insets its left
    // side by one. With the box ending at 120 and a thumb width of 15, rcButton starts at 105, and
    // both the end of the text and the start of the button face fall on 106.
    pComboBox->DrawEditText(pDC, CRect(rcBox.left + 3, rcBox.top + 1, rcButton.left + 1, rcBox.bottom - 1));
    DrawComboBoxButton(pDC, rcButton, bEnabled, nSelected, pComboBox->GetPopuped());
    DrawControlEditFrame(pDC, rcBox, bEnabled, nSelected);
    return CSize(0, 0);
}

CSize CKTKDefaultTheme::DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw)
{
    if (!bDraw)
        return CKTKPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    DrawEditLabel(pDC, pEdit);
    const CRect rcBox = EditBoxRect(pEdit, pEdit->GetLabelWidth());
    const BOOL bEnabled = pEdit->GetEnabled();
    if (bEnabled) {
        CRect rcInside = rcBox;
        rcInside.DeflateRect(1, 1);
        pDC->FillSolidRect(rcInside, GetControlEditBackColor(pEdit));
    }
    DrawControlEditFrame(pDC, rcBox, bEnabled, pEdit->GetSelected());
    DrawEditBoxText(pDC, pEdit, CRect(rcBox.left + 3, rcBox.top + 1, rcBox.right - 3, rcBox.bottom - 1));
    if (pEdit->IsSpinButtonsVisible())
        DrawEditSpinButtons(pDC, pEdit);
    DrawEditBuddyButton(pDC, pEdit);
    return CSize(0, 0);
}

// Draws nothing when the control reports an empty buddy rectangle. The selected and pressed values
// are compared with ktkEditPartBuddy, so hovering over the text or a spin button does not light
// this button.
void CKTKDefaultTheme::DrawEditBuddyButton(CDC* pDC, CKTKControlEdit* pEdit)
{
    const CRect rcBuddy = pEdit->GetBuddyButtonRect();
    if (rcBuddy.IsRectEmpty())
        return;
    // The edit may have no parent bar. The state then describes a normal bar at the top, and the
    // icon comes from the global image manager.
    CKTKCommandBar* pBar = pEdit->GetParent();
    KTKControlDrawState state;
    state.bSelected = pEdit->GetSelected() == ktkEditPartBuddy;
    state.bPressed = pEdit->GetPressed() == ktkEditPartBuddy;
    state.bEnabled = pEdit->GetEnabled();
    state.barType = pBar ? pBar->GetType() : ktkBarTypeNormal;
    state.barPosition = pBar ? pBar->GetPosition() : ktkBarTop;
    DrawRectangle(pDC, rcBuddy, state);
    CKTKImageManager* pImages = pBar ? pBar->GetImageManager() : KTKGetImageManager();
    CKTKImageManagerIcon* pIcon = pImages ? pImages->GetImage(pEdit->GetBuddyButtonId(), 16) : nullptr;
    if (!pIcon)
        return;
    const CSize sz = FitImageSize(pIcon, 16, 16);
    // Centres the fitted icon: 16 pixels in a button spanning 100 to 120 start at 110 - 8 = 102.
    const CPoint pt(rcBuddy.CenterPoint().x - sz.cx / 2, rcBuddy.CenterPoint().y - sz.cy / 2);
    if (!state.bEnabled)
        pIcon->Draw(pDC, pt, pIcon->GetDisabledIcon(), sz);
    else
        pIcon->Draw(pDC, pt, state.bSelected ? pIcon->GetHotIcon() : pIcon->GetNormalIcon(), sz);
}

void CKTKDefaultTheme::DrawControlEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    // An enabled frame is a button-face ring one pixel inside the box, with a sunken edge around
    // it only while selected. A disabled frame is the ring alone.
    if (bEnabled) {
        if (bSelected)
            DrawSunkenEdge(pDC, rc);
        rc.DeflateRect(1, 1);
        Draw3dRectIndexed(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
        return;
    }
    rc.DeflateRect(1, 1);
    // bSelected carries the raw GetSelected value, not just true or false, so callers must not
    // reduce it to TRUE; 2 and 3 choose the darker ring.
    const int nColor = bSelected == 2 || bSelected == 3 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    Draw3dRectIndexed(pDC, rc, nColor, nColor);
}

void CKTKDefaultTheme::DrawComboBoxButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bDropped)
{
    // Takes one pixel off the left and two off each other side, so a button 15 wide has a face 12
    // wide.
    rc.DeflateRect(1, 2, 2, 2);
    CRect rcGlyph = rc;
    if (bEnabled) {
        FillRectAndBorder(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
        // Dropped is tested before selected, so an open list keeps the button sunken while the
        // pointer is on it. The line fills the column the inset left free, and the glyph moves by
        // one pixel to look pushed in.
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
    // Drawn in each state; for a disabled box the glyph is all that appears of the button.
    DrawDropDownGlyph(pDC, rcGlyph, COLOR_BTNTEXT);
}

void CKTKDefaultTheme::DrawEditSpinButtons(CDC* pDC, CKTKControlEdit* pEdit)
{
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    if (rcSpin.IsRectEmpty())
        return;
    // An odd height gives the spare row to the lower half: 17 rows from 10 split at 18, into 8 and
    // 9.
    const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
    CRect rcUp(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle);
    CRect rcDown(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom);
    rcUp.DeflateRect(1, 1);
    rcDown.DeflateRect(1, 1);
    const BOOL bEnabled = pEdit->GetEnabled();
    const int nPressed = pEdit->GetPressed();
    if (bEnabled && pEdit->GetSelected()) {
        const std::pair<CRect, int> halves[] = {{rcUp, ktkEditPartSpinUp}, {rcDown, ktkEditPartSpinDown}};
        for (const auto& [rc, nPart] : halves) {
            pDC->FillSolidRect(rc, GetColor(COLOR_BTNFACE));
            // Swapping the two edge colours turns the raised half into a sunken one, and only for
            // the part being pressed.
            if (nPressed == nPart)
                Draw3dRectIndexed(pDC, rc, COLOR_BTNSHADOW, COLOR_WINDOW);
            else
                Draw3dRectIndexed(pDC, rc, COLOR_WINDOW, COLOR_BTNSHADOW);
        }
    } else if (bEnabled) {
        FillRectAndBorder(pDC, rcUp, COLOR_WINDOW, COLOR_BTNFACE);
        FillRectAndBorder(pDC, rcDown, COLOR_WINDOW, COLOR_BTNFACE);
    }
    const int nColor = bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    // The arrows are centred on the halves after the inset. For an up centre of (50, 14) the base
    // runs from (48, 15) to (52, 15) with the tip at (50, 13); the down arrow mirrors this.
    const CPoint ptUp = rcUp.CenterPoint();
    const CPoint ptDown = rcDown.CenterPoint();
    FillTriangle(pDC, CPoint(ptUp.x - 2, ptUp.y + 1), CPoint(ptUp.x + 2, ptUp.y + 1), CPoint(ptUp.x, ptUp.y - 1),
                 nColor);
    FillTriangle(pDC, CPoint(ptDown.x - 2, ptDown.y - 1), CPoint(ptDown.x + 2, ptDown.y - 1),
                 CPoint(ptDown.x, ptDown.y + 1), nColor);
}
