/*
 * Draws the selected tab as a filled box in a light and a dark line colour, and the others as
 * contents parted by single lines. FillClient paints the header band and, depending on the frame
 * mode, the page. Its edges use the same colour pair as the selected tab, so change both methods
 * together to keep them matched.
 */
#include "toolkit/tabs/TabAppearanceSetVisualStudio.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

CKTKTabPaintManager::CAppearanceSetVisualStudio::CAppearanceSetVisualStudio()
{
    m_rcHeaderMargin.SetRect(4, 2, 4, 0);
}

CRect CKTKTabPaintManager::CAppearanceSetVisualStudio::FillClient(CKTKTabManager* pManager, CDC* pDC,
                                                                  CRect rcControl)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    pColorSet->FillHeader(pDC, rcHeader, pManager);
    CRect rcClient = GetClientRect(rcControl, pManager);
    COLORREF clrLight = pColorSet->m_clrButtonHighlight;
    COLORREF clrDark = pColorSet->m_clrSelectedText;
    if (m_pPaintManager->m_nClientFrame == 0) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        Rect3D(pDC, rcClient, clrLight, clrDark);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        EdgeLine(pDC, rcClient, pManager->GetPosition(), clrLight, clrDark);
    }
    return rcHeader;
}

void CKTKTabPaintManager::CAppearanceSetVisualStudio::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    TabPosition position = pItem->GetTabManager()->GetPosition();
    CRect rc = pItem->GetRect();
    if (pItem->IsSelected()) {
        pColorSet->FillTabFace(pDC, rc, pItem);
        CRect rcFrame = rc;
        // The frame's client-side line falls one pixel past the item: for a tab 20 high it is on
        // row 20, while the face ends at row 19.
        KTKInflateRectOriented(rcFrame, 0, 0, 0, 1, position);
        Rect3D(pDC, rcFrame, pColorSet->m_clrButtonHighlight, pColorSet->m_clrSelectedText);
    } else if (KTKIsVerticalTabPosition(position)) {
        HorizontalLine(pDC, rc.left + 2, rc.bottom - 1, rc.Width() - 4, pColorSet->m_clrFrameBorder);
    } else {
        // No face is filled, so the header shows through. The divider is the item's last column,
        // cut by 2 at both ends: a height of 20 gives a line of 16.
        VerticalLine(pDC, rc.right - 1, rc.top + 2, rc.Height() - 4, pColorSet->m_clrFrameBorder);
    }
    m_pPaintManager->DrawSingleButton(pDC, pItem, rc);
}
