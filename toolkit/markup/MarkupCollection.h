#pragma once
// CKTKMarkupCollection: a typed list of markup objects (children, inlines,
// setters, triggers, stops, definitions). It holds one reference on each
// item; every item derives from the element type, and by default becomes
// a logical child of the collection.

#include "toolkit/markup/MarkupObject.h"

#include <vector>

class CKTKMarkupCollection : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupCollection)

public:
    CKTKMarkupCollection() = default;
    ~CKTKMarkupCollection() override;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Throws the framework's invalid-argument exception outside the list.
    CKTKMarkupObject* GetItem(int nIndex) const;
    CKTKMarkupType* GetElementType() const { return m_pElementType; }

    void Add(CKTKMarkupObject* pItem) { Insert(GetCount(), pItem); }
    // Takes the item's reference; an index outside the list appends. An item
    // not of the element type is refused and its reference stays the caller's.
    void Insert(int nIndex, CKTKMarkupObject* pItem);
    // Nothing at or past the end; a negative index throws.
    void RemoveAt(int nIndex);
    void RemoveAll();

    int GetLogicalChildrenCount() const override { return GetCount(); }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override { return GetItem(nIndex); }
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pItem) override;
    BOOL HasContentObject() const override { return GetCount() > 0; }

    virtual void OnItemAdded(CKTKMarkupObject* pItem, int nIndex);
    virtual void OnChanged();

protected:
    std::vector<CKTKMarkupObject*> m_items;
    CKTKMarkupType* m_pElementType = CKTKMarkupObject::type;
    BOOL m_bLogicalParent = TRUE;
};
