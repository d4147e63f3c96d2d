/*
 * Adds the ribbon's own layers to the generic tab painting. The context backgrounds go down first
 * for the whole strip, then the ribbon's picture of a tab goes under what the base painter draws
 * for that button. These layers appear only when a dynamic cast shows that the manager or item
 * belongs to a ribbon; anything else gets the base drawing alone. Tab picture and caption colour
 * both take their state from GetTabState with the backstage counted, so the two agree.
 */
#include "toolkit/ribbon/RibbonPaintManagerSets.h"

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/tabs/TabManager.h"

namespace {

CKTKRibbonBar* RibbonBarOf(CKTKTabManager* pManager)
{
    auto* pControlTab = dynamic_cast<CKTKRibbonControlTab*>(pManager);
    return pControlTab ? pControlTab->GetRibbonBar() : nullptr;
}

} // namespace

CKTKRibbonPaintManager::CRibbonAppearanceSet::CRibbonAppearanceSet(CKTKRibbonPaintManager* pRibbonPaintManager)
    : m_pRibbonPaintManager(pRibbonPaintManager)
{
    m_rcHeaderMargin.SetRect(0, 1, 0, 0);
}

int CKTKRibbonPaintManager::CRibbonAppearanceSet::GetRowHeight(const CKTKTabManager*) const
{
    return m_pRibbonPaintManager->GetTabsHeight() + 1;
}

void CKTKRibbonPaintManager::CRibbonAppearanceSet::DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    if (CKTKRibbonBar* pRibbonBar = RibbonBarOf(pManager))
        m_pRibbonPaintManager->DrawContextTabBackgrounds(pDC, pRibbonBar, rcControl);
    m_pPaintManager->DrawTabControlEx(pManager, pDC, rcControl);
}

void CKTKRibbonPaintManager::CRibbonAppearanceSet::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    if (auto* pTab = dynamic_cast<CKTKRibbonTab*>(pItem))
        m_pRibbonPaintManager->DrawRibbonTab(pDC, pTab);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect(), TRUE);
}

void CKTKRibbonPaintManager::CRibbonAppearanceSet::DrawText(CDC* pDC, CKTKTabManager* pManager,
                                                            const CString& strText, LPRECT lpRect, UINT nFormat)
{
    // Measuring has to write its result into the caller's rectangle, so it goes straight to GDI;
    // the drawing path below works on a copy of it.
    if (nFormat & DT_CALCRECT) {
        pDC->DrawText(strText, strText.GetLength(), lpRect, nFormat);
        return;
    }
    CKTKRibbonBar* pRibbonBar = RibbonBarOf(pManager);
    CKTKPaintManager::DrawCompositedText(pDC, strText, CRect(lpRect), nFormat,
                                         pRibbonBar && KTKIsCompositedRect(pRibbonBar, CRect(lpRect)));
}

void CKTKRibbonPaintManager::CRibbonColorSet::SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem)
{
    auto* pTab = dynamic_cast<CKTKRibbonTab*>(const_cast<CKTKTabManagerItem*>(pItem));
    const CTabState state = pTab ? CKTKRibbonPaintManager::GetTabState(pTab, TRUE) : CTabState();
    // The order decides: disabled wins over selected, and selected over hot, so a selected tab
    // under the mouse keeps the selected colour.
    const COLORREF clr = !pItem->IsEnabled() ? m_clrDisabledText
                         : state.bSelected   ? m_clrSelectedText
                         : state.bHot        ? m_clrHotText
                                             : m_clrNormalText;
    pDC->SetTextColor(clr);
}
