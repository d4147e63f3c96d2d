/*
 * Draws an item's button through the colour set's FillStateButton, then lets the paint manager put
 * the contents on top.
 */
#include "toolkit/tabs/TabAppearanceSetStateButtons.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

CKTKTabPaintManager::CAppearanceSetStateButtons::CAppearanceSetStateButtons()
{
    m_rcHeaderMargin.SetRect(2, 2, 4, 2);
    m_nRowSpacing = 0;
}

CRect CKTKTabPaintManager::CAppearanceSetStateButtons::FillClient(CKTKTabManager* pManager, CDC*, CRect rcControl)
{
    // Nothing is painted here; the caller still gets the header rectangle.
    return GetHeaderRect(rcControl, pManager);
}

void CKTKTabPaintManager::CAppearanceSetStateButtons::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    GetColorSet()->FillStateButton(pDC, pItem->GetRect(), pItem);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
