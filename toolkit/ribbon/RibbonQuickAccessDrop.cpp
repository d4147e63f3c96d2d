// A control dropped onto the ribbon in customization: into the group of
// the control it lands at, or among the ribbon's free controls, where a
// drop right after the tab strip keeps the control at the tab row's right
// end.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"

void CKTKRibbonBar::OnCustomizeDrop(CKTKControl* pDragged, int& nDropEffect, CPoint ptDrop, CPoint ptDrag)
{
    if (!m_pCommandBars)
        return;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    FindDropIndex(pDragged, ptDrop, rcMarker, nIndex, bAfter);
    CKTKControl* pTarget = m_pControls->GetAt(nIndex);

    if (pTarget && pTarget == pDragged) {
        DropOnItself(pDragged, bAfter && nIndex > 0, ptDrop, ptDrag, nDropEffect);
    } else {
        // Closing popups and the selection runs site code, which may delete
        // the ribbon or change its controls: a ribbon gone takes no drop.
        const CKTKHeldReference holdBar(this);
        m_pCommandBars->ClosePopups();
        if (!holdBar.IsLast())
            ClearSelection();
        if (holdBar.IsLast()) {
            nDropEffect = ktkDropCancel;
            return;
        }
        FindDropIndex(pDragged, ptDrop, rcMarker, nIndex, bAfter);
        pTarget = m_pControls->GetAt(nIndex);
        CKTKRibbonGroup* pGroup = pTarget ? pTarget->GetRibbonGroup() : nullptr;
        BOOL bBeginGroup = FALSE;
        if (pTarget && !bAfter) {
            bBeginGroup = pTarget->GetBeginGroup();
            pTarget->SetBeginGroup(FALSE);
        }
        CKTKControl* pCopy = pGroup ? pGroup->AddCopy(pDragged, pGroup->IndexOf(pTarget) + (bAfter ? 1 : 0))
                                    : m_pControls->AddCopy(pDragged, nIndex + (bAfter ? 1 : 0), FALSE);
        if (pCopy) {
            pCopy->SetBeginGroup(bBeginGroup);
            m_pCommandBars->SetCustomizeSelected(pCopy);
            if (bAfter && pTarget && pTarget == static_cast<CKTKControl*>(m_pControlTab))
                pCopy->SetFlags(pCopy->GetFlags() | ktkFlagRightAlign);
        } else {
            // A control whose class cannot be made has no copy: the control
            // landed on keeps its begin-group, and the drop is no move that
            // would leave the dragged one nowhere.
            if (bBeginGroup)
                pTarget->SetBeginGroup(TRUE);
            nDropEffect = ktkDropCancel;
        }
    }
    RepositionBar();
    m_rcDropMarker.SetRectEmpty();
    Redraw();
}
