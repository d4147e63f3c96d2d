/*
 * Keeps the ribbon bar's control list, the quick-access list and the groups in step when controls
 * come and go. A control may be in several of these at once, with a counted reference for the
 * membership in each. Adding to the quick-access list also inserts into the bar's list; removal
 * from one place is passed on to the others. These calls can lead back to where they started, so
 * links are cut before the next list is told.
 */
#include "toolkit/ribbon/RibbonControls.h"

#include "toolkit/commandbars/Control.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonTypes.h"

IMPLEMENT_DYNCREATE(CKTKRibbonControls, CKTKControls)
IMPLEMENT_DYNCREATE(CKTKRibbonQuickAccessControls, CKTKControls)

CKTKRibbonBar* CKTKRibbonControls::GetRibbonBar() const
{
    return KTKGetRibbonBar(m_pParent);
}

void CKTKRibbonControls::Copy(CKTKControls* pOther, BOOL bRecursive)
{
    // A list copied onto itself would empty itself first.
    if (pOther == this)
        return;
    // Controls that MustKeepControl names survive this. In the loop below the source list decides
    // what is copied, because the fixed controls to leave out are those of its own ribbon bar.
    RemoveAll();
    for (int i = 0; i < pOther->GetCount(); ++i)
        if (pOther->ShouldSerializeControl(pOther->GetAt(i)))
            AddCopy(pOther->GetAt(i), -1, bRecursive);
}

BOOL CKTKRibbonControls::ShouldSerializeControl(CKTKControl* pControl) const
{
    // Tested before the ribbon bar is looked up, so temporary and grouped controls are left out
    // even when the list has no ribbon bar.
    if (pControl->IsTemporary() || pControl->GetRibbonGroup())
        return FALSE;
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    if (!pRibbonBar)
        return TRUE;
    return pControl != pRibbonBar->GetSystemButton() && !pRibbonBar->IsQuickAccessControl(pControl) &&
           pControl != static_cast<CKTKControl*>(pRibbonBar->GetControlTab()) && !pRibbonBar->IsScrollButton(pControl);
}

void CKTKRibbonControls::OnControlRemoved(CKTKControl* pControl)
{
    // Cleared first: the group's own removal must not come back here.
    pControl->SetControls(nullptr);
    // With the list pointer cleared, CKTKRibbonGroup::Remove skips its call to the list and just
    // drops the group's entry and reference.
    if (CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup())
        pGroup->Remove(pControl);
    if (CKTKRibbonBar* pRibbonBar = GetRibbonBar()) {
        if (pControl == pRibbonBar->GetSystemButton())
            pRibbonBar->ClearSystemButton();
        // The quick-access list in turn calls Remove on this list for the same control.
        if (pRibbonBar->IsQuickAccessControl(pControl))
            pRibbonBar->GetQuickAccessControls()->Remove(pControl);
    }
    CKTKControls::OnControlRemoved(pControl);
}

BOOL CKTKRibbonControls::MustKeepControl(CKTKControl* pControl)
{
    // A group's two buttons are part of the group and not of its contents;
    // CKTKRibbonGroup::OnAdded puts them in the list and OnRemoved takes them out.
    if (CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup()) {
        if (pControl == static_cast<CKTKControl*>(pGroup->GetControlGroupOption()) ||
            pControl == static_cast<CKTKControl*>(pGroup->GetControlGroupPopup()))
            return TRUE;
    }
    CKTKRibbonBar* pRibbonBar = GetRibbonBar();
    if (!pRibbonBar)
        return FALSE;
    return pControl == static_cast<CKTKControl*>(pRibbonBar->GetControlTab()) ||
           pControl == pRibbonBar->GetControlQuickAccess() || pControl == pRibbonBar->GetControlQuickAccessMore() ||
           pRibbonBar->IsScrollButton(pControl);
}

CKTKRibbonQuickAccessControls::CKTKRibbonQuickAccessControls(CKTKRibbonBar* pRibbonBar)
    : m_pRibbonBar(pRibbonBar)
{
    m_pParent = pRibbonBar;
}

void CKTKRibbonQuickAccessControls::Remove(CKTKControl* pControl)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrControls[i] != pControl)
            continue;
        // The entry goes before OnControlRemoved, which passes through the ribbon bar's list and
        // may come back to this method. The reference is released last because the pointer is
        // still used until then.
        m_arrControls.RemoveAt(i);
        OnControlRemoved(pControl);
        pControl->InternalRelease();
        return;
    }
}

void CKTKRibbonQuickAccessControls::OnControlAdded(CKTKControl* pControl)
{
    if (!m_pRibbonBar)
        return;
    // The system button stands ahead of the mirrors: with one present, the control at quick-access
    // index 2 is inserted at 3 in the bar's list.
    const int nOffset = m_pRibbonBar->GetSystemButton() ? 1 : 0;
    // The second reference belongs to the bar's list; the one already held stays with this list
    // and is released in Remove.
    pControl->InternalAddRef();
    m_pRibbonBar->GetControls()->InsertControl(pControl, IndexOf(pControl) + nOffset);
    RefreshIndexes();
}

void CKTKRibbonQuickAccessControls::OnControlRemoved(CKTKControl* pControl)
{
    if (m_pRibbonBar)
        m_pRibbonBar->GetControls()->Remove(pControl);
}

void CKTKRibbonQuickAccessControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arrControls[i]->SetParent(m_pRibbonBar);
}

int CKTKRibbonQuickAccessControls::IndexOf(const CKTKControl* pControl) const
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_arrControls[i] == pControl)
            return i;
    return -1;
}

CKTKControl* CKTKRibbonQuickAccessControls::FindDuplicate(const CKTKControl* pControl) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CKTKControl* pOther = m_arrControls[i];
        // A control squeezed out for lack of room still counts as present, while one hidden for
        // another reason does not.
        if (pOther->GetID() == pControl->GetID() && pOther->GetType() == pControl->GetType() &&
            pOther->GetRuntimeClass() == pControl->GetRuntimeClass() && pOther->IsVisible(ktkRibbonHideNoRoom))
            return pOther;
    }
    return nullptr;
}
