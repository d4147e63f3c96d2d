/*
 * Keeps an ordered list of owned pointers and admits only objects of the element type. Add and
 * SetContentObject both end in Insert; a wrong type is ignored silently by Insert but reported as
 * a builder error by SetContentObject. Changes end in OnChanged, which like OnItemAdded is an
 * empty hook for derived classes.
 */
#include "toolkit/markup/MarkupCollection.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupType.h"

#include "framework/Exceptions.h"

CKTKMarkupCollection::~CKTKMarkupCollection()
{
    // In a destructor the OnChanged call inside resolves to this class's empty version, not to an
    // override.
    RemoveAll();
}

CKTKMarkupObject* CKTKMarkupCollection::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_items[nIndex];
}

void CKTKMarkupCollection::Insert(int nIndex, CKTKMarkupObject* pItem)
{
    if (!pItem || !pItem->IsKindOf(m_pElementType))
        return;
    if (m_bLogicalParent)
        pItem->SetLogicalParent(this);
    // With three items, -1 and 7 both become 3, and OnItemAdded gets that corrected index.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_items.insert(m_items.begin() + nIndex, pItem);
    OnItemAdded(pItem, nIndex);
    OnChanged();
}

void CKTKMarkupCollection::RemoveAt(int nIndex)
{
    if (nIndex >= GetCount())
        return;
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    CKTKMarkupObject* pItem = m_items[nIndex];
    m_items.erase(m_items.begin() + nIndex);
    if (m_bLogicalParent)
        pItem->SetLogicalParent(nullptr);
    // Released last, since this may destroy the item.
    pItem->Release();
    OnChanged();
}

void CKTKMarkupCollection::RemoveAll()
{
    for (CKTKMarkupObject* pItem : m_items) {
        if (m_bLogicalParent)
            pItem->SetLogicalParent(nullptr);
        pItem->Release();
    }
    m_items.clear();
    OnChanged();
}

void CKTKMarkupCollection::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pItem)
{
    if (pItem && !pItem->IsKindOf(m_pElementType)) {
        pBuilder->ThrowBuilderException(L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type '%ls'",
                                        pItem->GetType()->GetClassName(), GetType()->GetClassName(),
                                        m_pElementType->GetClassName());
    }
    Add(pItem);
}

void CKTKMarkupCollection::OnItemAdded(CKTKMarkupObject* /*pItem*/, int /*nIndex*/)
{
}

void CKTKMarkupCollection::OnChanged()
{
}
