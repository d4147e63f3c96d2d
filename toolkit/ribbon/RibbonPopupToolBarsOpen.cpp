// A collapsed group's popup button opens a new popup with a copy of the
// group each time.

#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonPopupToolBars.h"

BOOL CKTKRibbonGroupControlPopup::OnSetPopup(BOOL bPopup)
{
    // Selected from the keyboard, the button opens as its bar selects it,
    // before the bar opens it: the copy already shown stays the only one.
    if (bPopup && GetPopuped() && GetCommandBar() && GetCommandBar()->GetTrackingMode())
        return TRUE;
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
