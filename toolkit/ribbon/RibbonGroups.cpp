#include "toolkit/ribbon/RibbonGroups.h"

#include <memory>
#include <optional>

#include "framework/Exceptions.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/ribbon/RibbonScopes.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonTab.h"

namespace {

using SectionPtr = KTKRibbonRef<CKTKPropExchange>;

} // namespace

CKTKRibbonGroups::CKTKRibbonGroups(CKTKRibbonTab* pTab)
    : m_pTab(pTab)
{
}

CKTKRibbonGroups::~CKTKRibbonGroups()
{
    RemoveAll();
}

CKTKRibbonGroup* CKTKRibbonGroups::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrGroups[nIndex] : nullptr;
}

CKTKRibbonBar* CKTKRibbonGroups::GetRibbonBar() const
{
    return m_pTab ? m_pTab->GetRibbonBar() : nullptr;
}

void CKTKRibbonGroups::InsertAt(int nIndex, CKTKRibbonGroup* pGroup)
{
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    pGroup->SetOwners(this, GetRibbonBar(), m_pTab ? m_pTab->GetParentBar() : nullptr);
    m_arrGroups.InsertAt(nIndex, pGroup);
    RefreshIndexes();
    pGroup->OnAdded();
}

CKTKRibbonGroup* CKTKRibbonGroups::Add(const CString& strCaption, int nId)
{
    auto* pGroup = new CKTKRibbonGroup;
    pGroup->SetCaption(strCaption);
    pGroup->SetID(nId);
    InsertAt(GetCount(), pGroup);
    return pGroup;
}

void CKTKRibbonGroups::RemoveAll()
{
    // A group's removal may tell the site, which may let the bar go: it
    // stays readable until the last group is out of it. Without groups the
    // bar may be gone already (a tab let go after its ribbon).
    std::optional<CKTKHeldReference> holdBar;
    if (CKTKCommandBar* pParentBar = GetCount() > 0 ? m_arrGroups[0]->GetParentBar() : nullptr)
        holdBar.emplace(pParentBar);
    for (int i = 0; i < GetCount(); ++i) {
        m_arrGroups[i]->OnRemoved();
        m_arrGroups[i]->InternalRelease();
    }
    m_arrGroups.RemoveAll();
    RefreshIndexes();
}

void CKTKRibbonGroups::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arrGroups[i]->SetIndex(i);
}

void CKTKRibbonGroups::Copy(const CKTKRibbonGroups* pSource)
{
    // Copied onto itself, the list would empty itself first.
    if (pSource == this)
        return;
    RemoveAll();
    for (int i = 0; i < pSource->GetCount(); ++i) {
        CKTKRibbonGroup* pSourceGroup = pSource->GetAt(i);
        // A group of a class that cannot be made is left out.
        auto* pGroup = static_cast<CKTKRibbonGroup*>(pSourceGroup->GetRuntimeClass()->CreateObject());
        if (!pGroup)
            continue;
        InsertAt(GetCount(), pGroup);
        pGroup->Copy(pSourceGroup);
        // Copy took the source's collection.
        pGroup->SetOwners(this, pGroup->GetRibbonBar(), pGroup->GetParentBar());
    }
}

CKTKRibbonGroup* CKTKRibbonGroups::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrGroups[i]->IsVisible() && m_arrGroups[i]->GetRect().PtInRect(point))
            return m_arrGroups[i];
    return nullptr;
}

CKTKRibbonGroup* CKTKRibbonGroups::FindGroup(int nId) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrGroups[i]->GetID() == nId)
            return m_arrGroups[i];
    return nullptr;
}

void CKTKRibbonGroups::DoPropExchange(CKTKPropExchange* pPX)
{
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Group"));
    if (!pPX->m_bLoading) {
        POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(GetCount()), FALSE);
        for (int i = 0; i < GetCount() && pos; ++i) {
            SectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = m_arrGroups[i];
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKRibbonGroup));
            m_arrGroups[i]->DoPropExchange(pSection.get());
        }
        return;
    }

    RemoveAll();
    POSITION pos = pEnumerator->GetPosition(0, FALSE);
    // A stored group has a class of its own or its popup button's type.
    DWORD nLeft = KTKStoredListLength(pPX, L"Group", pEnumerator->GetCount(),
                                      {{nullptr, L"Class", TRUE}, {L"ControlGroupPopup", L"Type", FALSE}});
    while (pos && nLeft-- > 0) {
        SectionPtr pSection(pEnumerator->GetNext(pos));
        if (!pSection)
            break;
        pSection->m_pOwner = this;
        CObject* pObject = nullptr;
        if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKRibbonGroup)) || !pObject)
            AfxThrowArchiveException(CArchiveException::badClass);
        // In the list before it loads: a group whose loading fails stays
        // with what it loaded, and leaves the bar with the others.
        auto* pGroup = static_cast<CKTKRibbonGroup*>(pObject);
        m_arrGroups.Add(pGroup);
        RefreshIndexes();
        pGroup->DoPropExchange(pSection.get());
    }
}
