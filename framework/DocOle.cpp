#include "framework/DocOle.h"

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
    while (!m_items.IsEmpty())
        delete m_items.GetHead();
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    if (pItem->m_pDocument == this)
        return;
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
