// The saved layout of a ribbon group: its values, its stored controls by
// class, and its two buttons.

#include <memory>

#include "framework/Exceptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/ribbon/RibbonScopes.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"

namespace {

using SectionPtr = KTKRibbonRef<CKTKPropExchange>;
using ControlPtr = KTKRibbonRef<CKTKControl>;

} // namespace

void CKTKRibbonGroup::DoPropExchange(CKTKPropExchange* pPX)
{
    // A group stored without an id loads as 0, not as the -1 a new group starts with.
    PX_Int(pPX, L"Id", m_nId, 0);
    PX_Int(pPX, L"IconId", m_nIconId, 0);
    PX_Bool(pPX, L"ShowOptionButton", m_bShowOptionButton, FALSE);
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_Bool(pPX, L"ControlsGrouping", m_bControlsGrouping, FALSE);
    PX_Bool(pPX, L"ControlsCentering", m_bControlsCentering, FALSE);
    PX_Bool(pPX, L"Visible", m_bVisible, TRUE);

    if (pPX->m_bLoading) {
        // The collection being loaded hands itself over; the buttons join
        // its ribbon before the loaded controls go in front of them.
        auto* pGroups = static_cast<CKTKRibbonGroups*>(pPX->m_pOwner);
        // The ribbon is passed as parent bar too, because a loaded group's controls go straight
        // into the ribbon's list. ExchangeControls relies on this and on the option button already
        // having its index there.
        CKTKRibbonBar* pRibbonBar = pGroups->GetRibbonBar();
        SetOwners(pGroups, pRibbonBar, pRibbonBar);
        OnAdded();
        // Controls the group already had go first, so loading replaces them instead of adding to
        // them.
        RemoveAll();
    }
    {
        SectionPtr pSection(pPX->GetSection(L"Controls"));
        ExchangeControls(pSection.get());
    }
    // Both buttons exist already, so their values are exchanged in place and no class is looked up
    // for them.
    SectionPtr pOption(pPX->GetSection(L"ControlGroupOption"));
    m_pControlGroupOption->DoPropExchange(pOption.get());
    SectionPtr pPopup(pPX->GetSection(L"ControlGroupPopup"));
    m_pControlGroupPopup->DoPropExchange(pPopup.get());
}

void CKTKRibbonGroup::ExchangeControls(CKTKPropExchange* pPX)
{
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Control"));
    if (!pPX->m_bLoading) {
        // The enumerator is told the count up front, so this test must match the one in the loop
        // below: of five controls with one temporary, four are announced and four written.
        int nCount = 0;
        for (int i = 0; i < GetCount(); ++i)
            if (!m_arrControls[i]->IsTemporary())
                nCount++;
        POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(nCount), FALSE);
        for (int i = 0; i < GetCount() && pos; ++i) {
            CKTKControl* pControl = m_arrControls[i];
            if (pControl->IsTemporary())
                continue;
            SectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = pControl;
            // Stores the control's class, from which loading creates the object before reading its
            // values.
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKControl));
            pControl->DoPropExchange(pSection.get());
        }
        return;
    }

    POSITION pos = pEnumerator->GetPosition(0, FALSE);
    // Every stored control has its class.
    DWORD nLeft = KTKStoredListLength(pPX, L"Control", pEnumerator->GetCount(), {{nullptr, L"Class", TRUE}});
    // Ends at whichever comes first, the last position or the computed list length.
    while (pos && nLeft-- > 0) {
        SectionPtr pSection(pEnumerator->GetNext(pos));
        if (!pSection)
            break;
        CObject* pObject = nullptr;
        if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKControl)) || !pObject)
            AfxThrowArchiveException(CArchiveException::badClass);
        // Holds the new object's first reference, so an exception while its values load still
        // frees it.
        ControlPtr pControl(static_cast<CKTKControl*>(pObject));
        pControl->DoPropExchange(pSection.get());
        pControl->SetRibbonGroup(this);
        // Two references are needed: this one for the group's array, the first one handed to the
        // bar's list by release().
        pControl->InternalAddRef();
        m_arrControls.Add(pControl.get());
        // Each insertion pushes the option button one place on, which keeps the stored order: with
        // the button at 7, the first control takes 7 and the next 8.
        m_pRibbonBar->GetControls()->InsertControl(pControl.release(), m_pControlGroupOption->GetIndex());
    }
}
