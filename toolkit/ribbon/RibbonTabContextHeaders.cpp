/*
 * Builds headers that link themselves to their first tab, finds the one under a point, and deletes
 * those the list owns.
 */
#include "toolkit/ribbon/RibbonTabContextHeaders.h"

#include "toolkit/ribbon/RibbonTab.h"

CKTKRibbonTabContextHeader::CKTKRibbonTabContextHeader(CKTKRibbonTab* pFirstTab)
    : m_pFirstTab(pFirstTab)
    , m_pLastTab(pFirstTab)
    , m_strCaption(pFirstTab->GetContextCaption())
    , m_nColor(pFirstTab->GetContextColor())
{
    pFirstTab->SetContextHeader(this);
}

CKTKRibbonTabContextHeader* CKTKRibbonTabContextHeaders::HitTest(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, so headers that merely touch never both
    // match.
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrHeaders[i]->m_rcHeader.PtInRect(point))
            return m_arrHeaders[i];
    return nullptr;
}

void CKTKRibbonTabContextHeaders::RemoveAll()
{
    for (int i = 0; i < GetCount(); ++i)
        delete m_arrHeaders[i];
    m_arrHeaders.RemoveAll();
}
