// A popup control while its bars are customized: clicked, it opens its
// popup and is dragged; dragged over, it opens its popup for the drop;
// it never lands in its own popup or below it.

#include "toolkit/commandbars/ControlButton.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PopupBar.h"

void CKTKControlPopup::OnCustomizeClick(CPoint point)
{
    // Selecting, closing or opening the popup runs site code, which may
    // delete the bar or take this control off it: nothing is dragged then.
    const CKTKHeldReference holdThis(this);
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdBar(pBar);
    GetCollection()->SetCustomizeSelected(this);
    if (holdBar.IsLast() || holdThis.IsLast() || m_pParent != pBar)
        return;
    if (m_bPopuped && pBar->GetPosition() != ktkBarPopup) {
        pBar->SetTrackingMode(FALSE, TRUE, FALSE);
    } else if (m_pPopupBar && m_pPopupBar->IsCustomizable()) {
        if (!pBar->SetPopupedControl(m_nIndex, FALSE))
            return;
    }
    if (holdBar.IsLast() || holdThis.IsLast() || m_pParent != pBar)
        return;
    CustomizeStartDrag(point);
}

BOOL CKTKControlPopup::IsAncestorPopup(CKTKControlPopup* pOther)
{
    if (!m_pPopupBar || !pOther || !pOther->m_pPopupBar)
        return FALSE;
    if (m_pPopupBar == pOther->m_pPopupBar)
        return TRUE;
    CKTKControls* pItems = m_pPopupBar->GetControls();
    for (int i = 0; i < pItems->GetCount(); i++) {
        auto* pItem = dynamic_cast<CKTKControlPopup*>(pItems->GetAt(i));
        if (pItem && (pOther->IsAncestorPopup(pItem) || pItem->IsAncestorPopup(pOther)))
            return TRUE;
    }
    return FALSE;
}

void CKTKControlPopup::ResetParentSelection(CKTKControl* pDragged, CPoint, int&)
{
    if (!m_pPopupBar || !m_pPopupBar->IsCustomizable() || !m_pParent)
        return;
    auto* pDraggedPopup = dynamic_cast<CKTKControlPopup*>(pDragged);
    if (pDraggedPopup && pDraggedPopup->IsAncestorPopup(this)) {
        // The site may delete the bar, or take this control off it, as the
        // open popup closes.
        const CKTKHeldReference holdThis(this);
        CKTKCommandBar* pBar = m_pParent;
        const CKTKHeldReference holdBar(pBar);
        pBar->SetPopupedControl(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return;
        pBar->ClearSelection();
    } else {
        m_pParent->SetPopupedControl(m_nIndex, FALSE);
    }
}

BOOL CKTKControlPopup::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int&)
{
    for (CKTKCommandBar* p = pBar; p; p = p->GetParentBar())
        if (p == m_pPopupBar)
            return FALSE;
    return TRUE;
}
