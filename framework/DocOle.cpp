/*
 * Keeps a container document and its client items linked, finds the item that is active or
 * selected in a view, and builds the verb entry of a menu. AddItem and RemoveItem change the
 * document's list and the item's back pointer together, and both destructors depend on that
 * pairing. Activation here only records a view and a state in the item, which GetInPlaceActiveItem
 * later compares.
 */
#include "framework/DocOle.h"

#include <algorithm>

#include "framework/Menu.h"
#include "framework/View.h"

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocObjectItem, COleClientItem)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

void COleClientItem::ActivateInPlace(CView* pView)
{
    m_pView = pView;
    m_nItemState = activeUIState;
}

void COleClientItem::Deactivate()
{
    m_pView = nullptr;
    m_nItemState = loadedState;
}

COleDocument::~COleDocument()
{
    // Deleting an item runs its destructor, whose RemoveItem call takes it off this list; without
    // that the loop would meet the same head again.
    while (!m_items.IsEmpty())
        delete m_items.GetHead();
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    if (pItem->m_pDocument == this)
        return;
    // An item is in one container's list at a time, since its destructor leaves only the one
    // m_pDocument names.
    if (pItem->m_pDocument)
        pItem->m_pDocument->RemoveItem(pItem);
    m_items.AddTail(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    if (POSITION pos = m_items.Find(pItem)) {
        m_items.RemoveAt(pos);
        pItem->m_pDocument = nullptr;
    }
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd) const
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        COleClientItem* pItem = m_items.GetNext(pos);
        if (pWnd && pItem->GetActiveView() == pWnd)
            return pItem;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* pView) const
{
    COleClientItem* pSelected = nullptr;
    for (POSITION pos = m_items.GetHeadPosition(); pos && pView;) {
        COleClientItem* pItem = m_items.GetNext(pos);
        if (!pView->IsSelected(pItem))
            continue;
        // A second selected item makes the answer ambiguous, so the search stops with null.
        if (pSelected)
            return nullptr;
        pSelected = pItem;
    }
    return pSelected;
}

void AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT nMenuItem, UINT nIDVerbMin, UINT nIDVerbMax,
                       UINT nIDConvert)
{
    HMENU hMenu = pMenu ? pMenu->m_hMenu : nullptr;
    if (!hMenu)
        return;
    ::DeleteMenu(hMenu, nMenuItem, MF_BYPOSITION);
    int nVerbs = pClient ? static_cast<int>(pClient->GetVerbs().GetSize()) : 0;
    // The command range caps the verbs: ids 100 to 104 leave room for 5, so a sixth verb is
    // dropped. A maximum of 0 means no cap.
    if (nIDVerbMax >= nIDVerbMin && nIDVerbMax != 0)
        nVerbs = std::min(nVerbs, static_cast<int>(nIDVerbMax - nIDVerbMin) + 1);
    if (nVerbs == 0) {
        ::InsertMenuW(hMenu, nMenuItem, MF_BYPOSITION | MF_STRING | MF_GRAYED, nIDVerbMin, L"&Object");
        return;
    }
    // A null pClient gave nVerbs 0 and has already returned, so it can be used from here on.
    const CString& strType = pClient->GetUserTypeName();
    if (nVerbs == 1 && nIDConvert == 0) {
        CString strEntry;
        strEntry.Format(L"%s %s &Object", static_cast<LPCWSTR>(pClient->GetVerbs()[0]), static_cast<LPCWSTR>(strType));
        ::InsertMenuW(hMenu, nMenuItem, MF_BYPOSITION | MF_STRING, nIDVerbMin, strEntry);
        return;
    }
    // Once inserted with MF_POPUP, the submenu belongs to hMenu and is destroyed with it.
    HMENU hVerbs = ::CreatePopupMenu();
    for (int i = 0; i < nVerbs; i++)
        ::AppendMenuW(hVerbs, MF_STRING, nIDVerbMin + static_cast<UINT>(i), pClient->GetVerbs()[i]);
    if (nIDConvert != 0) {
        ::AppendMenuW(hVerbs, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hVerbs, MF_STRING, nIDConvert, L"&Convert...");
    }
    CString strEntry;
    strEntry.Format(L"%s &Object", static_cast<LPCWSTR>(strType));
    ::InsertMenuW(hMenu, nMenuItem, MF_BYPOSITION | MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(hVerbs), strEntry);
}
