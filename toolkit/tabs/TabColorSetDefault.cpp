/*
 * Maps the tab painter's colours to Windows system colours and frames navigate buttons as thin 3D
 * edges. RefreshMetrics lets the base set fill its values first and then replaces some of them, so
 * the base call has to stay on top. FillNavigateButton reads the system colours itself at paint
 * time and uses none of the stored members.
 */
#include "toolkit/tabs/TabColorSetDefault.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"

void CKTKTabPaintManager::CColorSetDefault::RefreshMetrics()
{
    CKTKTabPaintManagerColorSet::RefreshMetrics();

    m_grcSelectedButtonFace.SetDefaultColors(KTK_TAB_CHECKERBOARD, KTK_TAB_CHECKERBOARD);
    m_grcSelectedButtonBorder.SetDefaultColors(SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNHIGHLIGHT));

    m_csSelectedSheet.clrOuterLeft.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_csSelectedSheet.clrSpare.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_csSelectedSheet.clrOuterRight.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_csSelectedSheet.clrInnerLight.SetStandardValue(SysColor(COLOR_WINDOW));
    m_csSelectedSheet.clrInnerShadow.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_csSelectedSheet.clrSpare2.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    // Copied once the selected sheet is complete, so both sheets share their outer edges; the
    // three inner colours are then replaced.
    m_csNormalSheet = m_csSelectedSheet;
    m_csNormalSheet.clrInnerLight.SetStandardValue(static_cast<COLORREF>(-1));
    m_csNormalSheet.clrInnerShadow.SetStandardValue(static_cast<COLORREF>(-1));
    m_csNormalSheet.clrSpare2.SetStandardValue(static_cast<COLORREF>(-1));

    // Without a paint manager the Excel faces are skipped and the base set's remain.
    if (m_pPaintManager && m_pPaintManager->GetAppearance() == kAppearanceExcel) {
        m_clrSelectedFace.SetStandardValue(SysColor(COLOR_BTNFACE));
        m_clrNormalFace.SetStandardValue(SysColor(COLOR_WINDOW));
        m_clrFrameBorder.SetStandardValue(SysColor(COLOR_BTNTEXT));
    }
}

void CKTKTabPaintManager::CColorSetDefault::FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton,
                                                               CRect& rc)
{
    COLORREF clrShadow = SysColor(COLOR_BTNSHADOW);
    COLORREF clrHighlight = SysColor(COLOR_BTNHIGHLIGHT);
    if (pButton->IsEnabled()) {
        if (pButton->IsPressed()) {
            pDC->Draw3dRect(rc, clrShadow, clrHighlight);
            // rc is the caller's own rectangle: after the frame is drawn it moves by one pixel, so
            // (0, 0, 16, 16) becomes (1, 1, 17, 17).
            rc.OffsetRect(1, 1);
        } else if (pButton->IsHighlighted()) {
            pDC->Draw3dRect(rc, clrHighlight, clrShadow);
        }
    }
    pDC->SetTextColor(SysColor(COLOR_BTNTEXT));
}
