/*
 * Builds the slanted tabs on top of the flat set, whose header and client painting it keeps. The
 * header margin and the draw rectangle both leave room for slants that reach past an item's own
 * rectangle. Drawing is worked out in along and across coordinates which the outline maps to the
 * tab position, so one set of points serves horizontal and vertical strips.
 */
#include "toolkit/tabs/TabAppearanceSetExcel.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabOutline.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

CKTKTabPaintManager::CAppearanceSetExcel::CAppearanceSetExcel()
{
    m_rcHeaderMargin.SetRect(2, 3, 2, 0);
}

CRect CKTKTabPaintManager::CAppearanceSetExcel::GetHeaderMargin() const
{
    // Works on a copy, so repeated calls do not add up; a text height of 15 adds 7 at either end.
    CRect rcMargin = m_rcHeaderMargin;
    rcMargin.left += m_nTextHeight / 2;
    rcMargin.right += m_nTextHeight / 2;
    return rcMargin;
}

CRect CKTKTabPaintManager::CAppearanceSetExcel::GetButtonDrawRect(const CKTKTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    if (KTKIsVerticalTabPosition(pItem->GetTabManager()->GetPosition())) {
        int c = rc.Width() / 2;
        rc.InflateRect(0, c);
    } else {
        int c = rc.Height() / 2;
        rc.InflateRect(c, 0);
    }
    return rc;
}

void CKTKTabPaintManager::CAppearanceSetExcel::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    const CKTKTabSheetColors& sheet = pItem->IsSelected() ? pColorSet->m_csSelectedSheet : pColorSet->m_csNormalSheet;
    TabPosition position = pItem->GetTabManager()->GetPosition();
    // One pixel off the client side, moved back by a quarter of the height.
    CRect rc = pItem->GetRect();
    KTKDeflateRectOriented(rc, 0, 0, 0, 1, position);
    CKTKTabOutline shortened(rc, position);
    const int m = shortened.Across() / 2;
    // Moving back by half the slant shares the overhang between both ends: an item 60 long and 21
    // high gives m = 10, W = 60 and B = 20, so the foot runs from 5 before the item to 5 past it.
    KTKDeflateRectOriented(rc, -(m / 2), 0, m / 2, 0, position);
    // B, the client-side edge, is the row just past the shortened rectangle.
    CKTKTabOutline o(rc, position);
    const int W = o.Along();
    const int B = o.Across();

    COLORREF clrFace = FillPolygonTab(pDC, pItem, o.Map({{0, B}, {m, B - 2 * m}, {W, B - 2 * m}, {W + m, B}}));
    PolylineColor(pDC, sheet.clrInnerLight, o.Map({{1, B - 1}, {1 + m, 0}}));
    PolylineColor(pDC, sheet.clrInnerLight, o.Map({{m, 1}, {W, 1}}));
    PolylineColor(pDC, sheet.clrInnerShadow, o.Map({{W - 1, 0}, {W - 1 + m, B}}));
    PolylineColor(pDC, sheet.clrOuterLeft, o.Map({{0, B - 1}, {m, 0}, {W, 0}}));
    PolylineColor(pDC, sheet.clrOuterRight, o.Map({{W, 0}, {W + m, B}}));
    // Comes after the outline so the face covers the closing row; a face result of -1 is no colour
    // to paint with.
    if (pItem->IsSelected() && clrFace != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(o.MapRow(0, W + m - 1, B), clrFace);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
