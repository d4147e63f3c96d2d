/*
 * Lays out and draws stacked bars, with the client area between the selected bar and those after
 * it. RepositionTabControl stores the bar rectangles, while GetClientRect works out the gap from
 * the row height and the selection without reading them, so the two calculations must change
 * together. Both count from a rectangle with the control margin taken off. DrawTabControl relies
 * on the stored rectangles, so the layout has to come before the drawing.
 */
#include "toolkit/tabs/TabAppearanceSetVisio.h"

#include <algorithm>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

// The grip's lines: short, one pixel high, every other row.
constexpr int kGripInset = 7;
constexpr int kGripLength = 3;
// The colour-manager entry the grip is drawn in.
constexpr int kGripColor = 38;

} // namespace

void CKTKTabPaintManager::CAppearanceSetVisio::RepositionTabControl(CKTKTabManager* pManager, CDC*, CRect rcClient)
{
    KTKDeflateRectOriented(rcClient, m_pPaintManager->m_rcControlMargin, pManager->GetPosition());
    int nCount = pManager->GetItemCount();
    if (nCount == 0)
        return;
    int h = GetRowHeight(pManager);
    // With a frame the bars start one pixel in, clear of its left line.
    int x = rcClient.left + (m_pPaintManager->m_nClientFrame != 2 ? 1 : 0);
    int y = rcClient.top + 1;
    int nSelected = pManager->GetCurSel();
    for (int i = 0; i < nCount; ++i) {
        pManager->GetItem(i)->SetRect(CRect(x, y, rcClient.right, y + h));
        y += h;
        // The remaining bars move to the bottom, but leave a row's height after the selected one
        // while there is room. With a height of 300, rows of 20 and the second of five selected, y
        // goes from 41 to 300 - 60 = 240. In a short control they start no lower than bottom - 1.
        // Without a selection, -1 matches no index and the bars simply stack from the top.
        if (i == nSelected) {
            int nAfter = nCount - 1 - i;
            y = std::min(std::max(static_cast<int>(rcClient.bottom) - nAfter * h, y + h), static_cast<int>(rcClient.bottom) - 1);
        }
    }
}

CRect CKTKTabPaintManager::CAppearanceSetVisio::GetClientRect(CRect rc, const CKTKTabManager* pManager) const
{
    int s = pManager->GetCurSel();
    if (s < 0)
        return rc;
    int n = pManager->GetItemCount();
    int h = GetRowHeight(pManager);
    BOOL bFrame = m_pPaintManager->m_nClientFrame != 2;
    // The same sums as in the layout: the second of five selected, in a height of 300 with rows of
    // 20, gives 41 to 240.
    int nTop = static_cast<int>(rc.top) + (s + 1) * h + 1;
    int nBottom = std::max(static_cast<int>(rc.bottom) - (n - s - 1) * h, nTop + h);
    // No bar follows the last one, so the client area itself must leave the bottom frame line
    // free.
    if (s == n - 1 && bFrame)
        nBottom -= 1;
    rc.top = nTop;
    rc.bottom = nBottom;
    if (bFrame) {
        rc.left += 1;
        rc.right -= 1;
    }
    return rc;
}

void CKTKTabPaintManager::CAppearanceSetVisio::AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient)
{
    TabPosition position = pManager->GetPosition();
    KTKDeflateRectOriented(rcClient, m_pPaintManager->m_rcControlMargin, position);
    rcClient = GetClientRect(rcClient, pManager);
    KTKDeflateRectOriented(rcClient, GetClientMargin(), position);
}

void CKTKTabPaintManager::CAppearanceSetVisio::DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    pDC->FillSolidRect(rcControl, pColorSet->m_clrControlFace);
    KTKDeflateRectOriented(rcControl, m_pPaintManager->m_rcControlMargin, pManager->GetPosition());
    int nSaved = pDC->SaveDC();
    ::IntersectClipRect(pDC->GetSafeHdc(), rcControl.left, rcControl.top, rcControl.right, rcControl.bottom);
    COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    if (m_pPaintManager->m_nClientFrame != 2)
        Rect3D(pDC, rcControl, clrFrame, clrFrame);
    else if (pManager->GetItemCount() > 0)
        HorizontalLine(pDC, rcControl.left, rcControl.top, rcControl.Width(), clrFrame);
    pDC->SetBkMode(TRANSPARENT);
    // Last to first, so that where bars overlap in a short control the earlier one ends up on top.
    for (int i = pManager->GetItemCount() - 1; i >= 0; --i) {
        CKTKTabManagerItem* pItem = pManager->GetItem(i);
        CRect rcItem = pItem->GetRect();
        if (!rcItem.IsRectEmpty() && CRect().IntersectRect(rcItem, rcControl))
            DrawSingleButton(pDC, pItem);
    }
    pDC->RestoreDC(nSaved);
}

void CKTKTabPaintManager::CAppearanceSetVisio::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rc = pItem->GetRect();
    pColorSet->FillTabFace(pDC, rc, pItem);
    Rect3D(pDC, rc, pColorSet->m_clrButtonHighlight, pColorSet->m_clrFrameBorder);
    COLORREF clrGrip = KTKGetColorManager()->GetColor(kGripColor);
    // In a bar 20 high the lines fall on rows 4 to 16, seven in all. The contents then get only
    // the width before the grip.
    for (int y = rc.top + 4; y < rc.bottom - 3; y += 2)
        HorizontalLine(pDC, rc.right - kGripInset, y, kGripLength, clrGrip);
    rc.right -= kGripInset;
    CKTKTabManager* pManager = pItem->GetTabManager();
    if (!m_pPaintManager->IsVerticalText(pManager)) {
        m_pPaintManager->DrawSingleButton(pDC, pItem, rc);
        return;
    }
    // The bars lie across at every position: so do their captions.
    const BOOL bBold = m_pPaintManager->m_bBoldSelected && pItem == pManager->GetSelectedItem() && pManager->IsActive();
    // This branch goes past the paint manager's DrawSingleButton, so font and text colour are set
    // here. The font object must live until the contents are drawn.
    CFont* pFont = m_pPaintManager->GetFont(bBold, FALSE);
    CKTKFontDC font(pDC, pFont->GetSafeHandle() ? pFont : nullptr);
    pColorSet->SetTextColor(pDC, pItem);
    m_pPaintManager->DrawHorizontalContents(pDC, pManager, pItem, rc);
}
