#pragma once
// OLE containers as far as the program needs them: a document holding
// client items, and which of them is active in place in a view. Embedded
// servers are not run here; an item is made active by its container.

#include <windows.h>

#include "framework/CollectionsList.h"
#include "framework/DocTemplate.h"

class COleDocument;
class CView;

class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)

public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    // Joins the container's items when one is given.
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    // Leaves its container.
    ~COleClientItem() override;

    COleDocument* GetDocument() const { return m_pDocument; }
    UINT GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    // The view the item is active in place in, else null.
    CView* GetActiveView() const { return IsInPlaceActive() ? m_pView : nullptr; }

    // The item is shown in place in the view (with its own user interface)
    // until Deactivate.
    void ActivateInPlace(CView* pView);
    void Deactivate();

private:
    friend class COleDocument;
    COleDocument* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    UINT m_nItemState = loadedState;
};

// An item holding a whole document (a document object).
class COleDocObjectItem : public COleClientItem {
    DECLARE_DYNAMIC(COleDocObjectItem)

public:
    using COleClientItem::COleClientItem;
};

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)

public:
    // Deletes the items it still holds.
    ~COleDocument() override;

    void AddItem(COleClientItem* pItem);
    void RemoveItem(COleClientItem* pItem);
    // The item active in place in the window (a view of the document),
    // else null.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) const;

private:
    CList<COleClientItem*, COleClientItem*> m_items;
};
