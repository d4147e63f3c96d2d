#include "toolkit/tabs/TabManagerItem.h"

#include "toolkit/tabs/TabManager.h"

IMPLEMENT_DYNCREATE(CKTKTabManagerItem, CCmdTarget)

CKTKTabManagerItem::CKTKTabManagerItem() = default;

CKTKTabManagerItem::~CKTKTabManagerItem() = default;

void CKTKTabManagerItem::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    if (m_pManager)
        m_pManager->Reposition();
}

void CKTKTabManagerItem::OnRemoved()
{
    m_arrNavigateButtons.RemoveAll();
}

CString CKTKTabManagerItem::GetCaption() const
{
    return m_pManager ? m_pManager->GetItemCaption(this) : m_strCaption;
}

COLORREF CKTKTabManagerItem::GetColor() const
{
    return m_pManager ? m_pManager->GetItemColor(this) : m_clrItem;
}

void CKTKTabManagerItem::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
}

BOOL CKTKTabManagerItem::IsSelected() const
{
    return m_pManager && m_pManager->GetSelectedItem() == this;
}

BOOL CKTKTabManagerItem::IsHighlighted() const
{
    return m_pManager && m_pManager->GetHighlightedItem() == this;
}

BOOL CKTKTabManagerItem::IsPressed() const
{
    return m_pManager && m_pManager->GetPressedItem() == this;
}

void CKTKTabManagerItem::Remove()
{
    if (m_pManager)
        m_pManager->DeleteItem(m_nIndex);
}

void CKTKTabManagerItem::Select()
{
    if (m_pManager)
        m_pManager->OnItemClick(this);
}

void CKTKTabManagerItem::SetRect(const CRect& rc)
{
    m_rcItem = rc;
    for (int i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        m_arrNavigateButtons[i]->SetRect(CRect());
}
