#pragma once
// OLE containers as far as the program needs them: a document holding
// client items, and which of them is active in place in a view. Embedded
// servers are not run here; an item is made active by its container.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/CollectionsList.h"
#include "framework/DocTemplate.h"

class CMenu;
class COleDocument;
class CView;
class CWnd;

class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)

public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };
    // What the item holds: a link, an embedded object, or a static picture,
    // which has no verbs.
    enum ItemType { typeUnknown = 0, typeLink = 1, typeEmbedded = 2, typeStatic = 3 };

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

    // The object's kind, the name of its type ("Bitmap Image") and the
    // verbs its server offers, the primary one first. Servers are not run
    // here, so whoever makes the item tells it these.
    UINT GetType() const { return m_nItemType; }
    void SetType(UINT nItemType) { m_nItemType = nItemType; }
    const CString& GetUserTypeName() const { return m_strUserTypeName; }
    void SetUserTypeName(const CString& strName) { m_strUserTypeName = strName; }
    const CStringArray& GetVerbs() const { return m_verbs; }
    void AddVerb(const CString& strVerb) { m_verbs.Add(strVerb); }

private:
    friend class COleDocument;
    COleDocument* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    UINT m_nItemState = loadedState;
    UINT m_nItemType = typeEmbedded;
    CString m_strUserTypeName;
    CStringArray m_verbs;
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
    // The one item the view has selected (CView::IsSelected); null when it
    // has none or several.
    COleClientItem* GetPrimarySelectedItem(CView* pView) const;

private:
    CList<COleClientItem*, COleClientItem*> m_items;
};

// Replaces the menu entry at position nMenuItem with the item's verbs: one
// verb gives the entry "<verb> <type> &Object" (command nIDVerbMin); more
// verbs, or a convert command (nIDConvert not 0), give a submenu
// "<type> &Object" with one command per verb from nIDVerbMin (up to
// nIDVerbMax when not 0) and then "&Convert..."; no item or no verbs give a
// disabled "&Object".
void AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT nMenuItem, UINT nIDVerbMin, UINT nIDVerbMax = 0,
                       UINT nIDConvert = 0);
