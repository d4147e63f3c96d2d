/*
 * Chooses for an item between the base class's full tab drawing and the paint manager's contents
 * alone, within the plain item rectangle.
 */
#include "toolkit/tabs/TabAppearanceSetPropertyPageSelected.h"

#include "toolkit/tabs/TabManager.h"

void CKTKTabPaintManager::CAppearanceSetPropertyPageSelected::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    if (pItem->IsSelected() || pItem->IsHighlighted())
        CAppearanceSetPropertyPage::DrawSingleButton(pDC, pItem);
    else
        m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
