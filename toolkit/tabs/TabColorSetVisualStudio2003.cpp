/*
 * Gives the header the tool-bar face and frames navigate buttons in text and face colours, except
 * in the Excel and state-button looks. IsDefaultLook makes that choice for both refreshing and
 * painting, from the paint manager's current appearance. An appearance change therefore reaches
 * the buttons at the next paint, but the header only at the next RefreshMetrics.
 */
#include "toolkit/tabs/TabColorSetVisualStudio2003.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"

namespace {

// Colour-manager entries: the light tool-bar face and the tool-bar text.
constexpr int kToolbarFace = 48;
constexpr int kToolbarText = 49;

} // namespace

// Without a paint manager the appearance is taken as 0.
BOOL CKTKTabPaintManager::CColorSetVisualStudio2003::IsDefaultLook() const
{
    int nAppearance = m_pPaintManager ? m_pPaintManager->GetAppearance() : 0;
    return nAppearance == kAppearanceExcel || nAppearance == kAppearanceStateButtons;
}

void CKTKTabPaintManager::CColorSetVisualStudio2003::RefreshMetrics()
{
    // The base colours underneath, not the default set's: only the navigate
    // buttons of the Excel and state-button looks are the default set's.
    CKTKTabPaintManagerColorSet::RefreshMetrics();
    if (!IsDefaultLook())
        m_grcHeader.SetDefaultColors(SysColor(kToolbarFace));
    if (m_pPaintManager && m_pPaintManager->GetAppearance() == kAppearanceVisualStudio) {
        m_clrNormalText.SetStandardValue(SysColor(kToolbarText));
        m_clrInactiveText.SetStandardValue(SysColor(kToolbarText));
    }
    // Must follow the header assignment: outside low-colour displays the alternate header becomes
    // a solid fill of the header's dark colour.
    if (KTKIsLowColorDC(nullptr))
        m_grcHeaderAlternate.SetDefaultColors(SysColor(COLOR_BTNFACE));
    else
        m_grcHeaderAlternate.SetDefaultColors(m_grcHeader.clrDark);
}

void CKTKTabPaintManager::CColorSetVisualStudio2003::FillNavigateButton(CDC* pDC,
                                                                        CKTKTabManagerNavigateButton* pButton,
                                                                        CRect& rc)
{
    if (IsDefaultLook()) {
        CColorSetDefault::FillNavigateButton(pDC, pButton, rc);
        return;
    }
    COLORREF clrText = SysColor(COLOR_BTNTEXT);
    COLORREF clrFace = SysColor(COLOR_BTNFACE);
    if (pButton->IsEnabled()) {
        if (pButton->IsPressed()) {
            pDC->Draw3dRect(rc, clrText, clrFace);
            // Shifts the caller's rectangle after the frame is drawn, as the default set does for
            // a pressed button.
            rc.OffsetRect(1, 1);
        } else if (pButton->IsHighlighted()) {
            pDC->Draw3dRect(rc, clrFace, clrText);
        }
    }
    // Applies to disabled buttons too, which get the same text colour and no frame.
    pDC->SetTextColor(SysColor(kToolbarText));
}
