/*
 * Supplies the drawing slots of a paint manager with flat colours, fixed sizes and counters, so a
 * test can tell from pixels and numbers which slot ran. The edit and combo box slots let the base
 * draw first and then paint their button parts over its result, an order that keeps the flat
 * colours on top. When they are only measuring, they hand back the base's size and paint nothing.
 */
#include "test_look.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/ImageManagerIcon.h"

TestLook::~TestLook()
{
    // The flag is optional. It belongs to the caller and has to outlive the look.
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

void TestLook::DrawSplitButtonFrame(CDC* pDC, CKTKControl*, CRect rc)
{
    pDC->FillSolidRect(rc, kRectangle);
}

CSize TestLook::DrawListBoxControl(CDC*, CKTKControl*, CRect rc, BOOL, BOOL, CKTKCommandBarsCollection*)
{
    return rc.Size();
}

void TestLook::FillCommandBarEntry(CDC*, CKTKCommandBar*)
{
}

COLORREF TestLook::GetRectangleTextColor(const KTKControlDrawState&)
{
    return kRectangleText;
}

// An idle state leaves the pixels as they were, so tests can expect the background there.
void TestLook::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    if (state.bSelected || state.bPressed || state.bChecked || state.bPopuped)
        pDC->FillSolidRect(rc, kRectangle);
}

CSize TestLook::DrawCommandBarSeparator(CDC*, CKTKCommandBar*, CKTKControl*, BOOL)
{
    return CSize(6, 6);
}

void TestLook::AdjustExcludeRect(CRect&, CKTKControl*, BOOL)
{
}

CSize TestLook::DrawTearOffGripper(CDC*, CRect, BOOL, BOOL)
{
    return CSize(0, 8);
}

int TestLook::DrawResizeGripper(CDC*, CRect, int)
{
    return 0;
}

void TestLook::DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL, BOOL, BOOL, BOOL, BOOL,
                         BOOL)
{
    ++m_nImages;
    // A call without an image still counts in m_nImages and is recorded as drawn without alpha.
    m_bImageDrawnWithAlpha = pImage && pImage->IsDrawWithAlpha();
    pDC->FillSolidRect(pt.x, pt.y, sz.cx, sz.cy, kImage);
}

CSize TestLook::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    // The class name is needed: an unqualified call would come back to this override and never
    // end.
    return CKTKPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
}

CSize TestLook::DrawDialogBarGripper(CDC*, CKTKCommandBar*, BOOL)
{
    return CSize(kDialogCaptionWidth, kDialogCaptionHeight);
}

void TestLook::DrawExpandArrow(CDC* pDC, CKTKControl* pControl, int x, int y, BOOL bSelected, BOOL bPopuped,
                               BOOL bEnabled, BOOL bVertical)
{
    ++m_nArrows;
    CKTKPaintManager::DrawExpandArrow(pDC, pControl, x, y, bSelected, bPopuped, bEnabled, bVertical);
}

CSize TestLook::DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw)
{
    const CSize sz = CKTKPaintManager::DrawControlEdit(pDC, pEdit, bDraw);
    if (!bDraw)
        return sz;
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    // Integer halving gives an odd row to the lower half: a height of 21 splits into 10 and 11.
    const int yMiddle = rcSpin.top + rcSpin.Height() / 2;
    const struct {
        CRect rc;
        int nPart;
    } parts[] = {{CRect(rcSpin.left, rcSpin.top, rcSpin.right, yMiddle), ktkEditPartSpinUp},
                 {CRect(rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom), ktkEditPartSpinDown},
                 {pEdit->GetBuddyButtonRect(), ktkEditPartBuddy}};
    for (const auto& part : parts) {
        // An edit's absent parts have empty rectangles and are passed over.
        if (part.rc.IsRectEmpty())
            continue;
        COLORREF clr = kSpin;
        if (pEdit->GetPressed() == part.nPart)
            clr = kSpinPressed;
        else if (pEdit->GetSelected() == part.nPart)
            clr = kSpinHot;
        pDC->FillSolidRect(part.rc, clr);
    }
    return sz;
}

CSize TestLook::DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw)
{
    const CSize sz = CKTKPaintManager::DrawControlComboBox(pDC, pComboBox, bDraw);
    if (!bDraw)
        return sz;
    CRect rcButton = pComboBox->GetRect();
    // The button is the strip at the right end: with a right edge of 100 and a thumb width of 12
    // it starts at 88.
    rcButton.left = rcButton.right - pComboBox->GetThumbWidth();
    COLORREF clr = kSpin;
    if (pComboBox->GetPopuped())
        clr = kSpinPressed;
    else if (pComboBox->GetSelected() == ktkComboPartButton)
        clr = kSpinHot;
    pDC->FillSolidRect(rcButton, clr);
    return sz;
}
