/*
 * Holds one tab's state and turns to the owning strip for whatever depends on it, such as the
 * mapped caption and colour or whether the tab is selected. Without an owner the getters fall back
 * to stored values or FALSE, and the actions do nothing. The caption's markup tree is built when
 * the caption is set, rebuilt when it is to be laid out in another font, and released with the
 * item.
 */
#include "toolkit/tabs/TabManagerItem.h"

#include "toolkit/tabs/TabManager.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupFunctions.h"

IMPLEMENT_DYNCREATE(CKTKTabManagerItem, CCmdTarget)

CKTKTabManagerItem::CKTKTabManagerItem() = default;

CKTKTabManagerItem::~CKTKTabManagerItem()
{
    KTKReleaseMarkupElement(&m_pMarkupElement);
}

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
    UpdateMarkupElement();
}

CKTKMarkupUIElement* CKTKTabManagerItem::GetMarkupElement(const LOGFONTW& logFont)
{
    // The stored font means something only once a tree has been laid out, so a fresh tree skips
    // the comparison and is not parsed twice.
    if (m_bMarkupLaidOut && !CKTKMarkupContext::IsSameFont(m_markupFont, logFont))
        UpdateMarkupElement();
    m_markupFont = logFont;
    m_bMarkupLaidOut = m_pMarkupElement != nullptr;
    return m_pMarkupElement;
}

void CKTKTabManagerItem::UpdateMarkupElement()
{
    KTKReleaseMarkupElement(&m_pMarkupElement);
    // The flag must fall with the old tree, or the new one would be compared with a font it was
    // never laid out in.
    m_bMarkupLaidOut = FALSE;
    CKTKMarkupContext* pContext = m_pManager ? m_pManager->GetMarkupContext() : nullptr;
    if (pContext && !m_strCaption.IsEmpty())
        m_pMarkupElement = KTKParseMarkupText(pContext, static_cast<LPCWSTR>(m_strCaption));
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
    // The strip's reference may be the last one, so no member may be touched after this call.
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
