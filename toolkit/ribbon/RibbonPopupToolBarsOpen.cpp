// A collapsed group's popup button opens a new popup with a copy of the
// group each time.

#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"

BOOL CKTKRibbonGroupControlPopup::OnSetPopup(BOOL bPopup)
{
    if (bPopup && m_pParent) {
        CKTKPopupBar* pPopupBar = nullptr;
        if (m_pShownGroup && m_pShownGroup->GetRibbonBar())
            pPopupBar = new CKTKRibbonGroupPopupToolBar(m_pShownGroup);
        else
            pPopupBar = CKTKPopupToolBar::CreatePopupToolBar(m_pParent->GetCommandBars());
        pPopupBar->SetCustomizable(FALSE);
        SetCommandBar(pPopupBar);
    }
    // The ribbon fades the button into its new state.
    return SetPopupAndRedraw(bPopup, TRUE);
}
