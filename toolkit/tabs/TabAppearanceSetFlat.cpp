/*
 * Paints the header and client backgrounds and then frames each tab over them in a single border
 * colour. The client frame setting chooses between a full frame, one edge line and no client
 * painting at all. The header rectangle goes back to the caller.
 */
#include "toolkit/tabs/TabAppearanceSetFlat.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

CKTKTabPaintManager::CAppearanceSetFlat::CAppearanceSetFlat()
{
    m_rcHeaderMargin.SetRect(2, 2, 4, 0);
}

CRect CKTKTabPaintManager::CAppearanceSetFlat::FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    pColorSet->FillHeader(pDC, rcHeader, pManager);
    CRect rcClient = GetClientRect(rcControl, pManager);
    COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    if (m_pPaintManager->m_nClientFrame == 0) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        Rect3D(pDC, rcClient, clrFrame, clrFrame);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        EdgeLine(pDC, rcClient, pManager->GetPosition(), clrFrame, clrFrame);
    }
    return rcHeader;
}

void CKTKTabPaintManager::CAppearanceSetFlat::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    TabPosition position = pItem->GetTabManager()->GetPosition();
    CRect rc = pItem->GetRect();
    // The extra pixel along the strip lets abutting tabs share one border line: items at 0 to 50
    // and 50 to 100 both draw column 50.
    KTKInflateRectOriented(rc, 0, 0, 1, 0, position);
    if (pItem->IsSelected())
        KTKInflateRectOriented(rc, 0, 0, 0, 1, position);
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    pColorSet->FillTabFace(pDC, rc, pItem);
    Rect3D(pDC, rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
    // The contents get the item's own rectangle, not the enlarged one, so selecting a tab does not
    // shift them.
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
