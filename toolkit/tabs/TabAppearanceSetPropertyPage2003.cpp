/*
 * Paints slanted tabs from points given along the strip (up to A) and across it (up to H), which
 * CKTKTabOutline maps to the strip's position. The slants run outside the item's own rectangle, so
 * the header margin, the draw rectangle and the outline points must agree on the overhang.
 * DrawSingleButton fills the tab, adds lines in the colours of GetTabColors and hands the plain
 * item rectangle to the paint manager for the contents. The second class keeps FillClient and
 * GetTabColors and replaces the geometry.
 */
#include "toolkit/tabs/TabAppearanceSetPropertyPage2003.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabOutline.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The item rectangle widened at both ends by half its extent across.
CRect SlantedBothEnds(CRect rc, TabPosition position)
{
    if (KTKIsVerticalTabPosition(position)) {
        int c = rc.Width() / 2;
        rc.top -= c;
        rc.bottom += c;
    } else {
        // An item from 50 to 150 along and 20 across becomes 40 to 160, enough for sides that lean
        // one pixel for every two across.
        int c = rc.Height() / 2;
        rc.left -= c;
        rc.right += c;
    }
    return rc;
}

} // namespace

CKTKTabPaintManager::CAppearanceSetPropertyPage2003::CAppearanceSetPropertyPage2003()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage2003::GetHeaderMargin() const
{
    CRect rcMargin = m_rcHeaderMargin;
    rcMargin.left += m_nTextHeight;
    return rcMargin;
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage2003::GetButtonDrawRect(const CKTKTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    // The slant reaches back by nearly the extent across: the first border point in
    // DrawSingleButton is 4 - H, or -16 for H = 20.
    if (KTKIsVerticalTabPosition(pItem->GetTabManager()->GetPosition()))
        return CRect(rc.left, rc.top - rc.Width(), rc.right, rc.bottom + 2);
    return CRect(rc.left - rc.Height(), rc.top, rc.right + 2, rc.bottom);
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage2003::FillClient(CKTKTabManager* pManager, CDC* pDC,
                                                                      CRect rcControl)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    pColorSet->FillHeader(pDC, rcHeader, pManager);
    CRect rcClient = GetClientRect(rcControl, pManager);
    COLORREF clrBorder = pColorSet->m_clrSelectedTabBorder;
    // Mode 0 gets a full rectangle and mode 1 a single edge line; for other values the page is
    // left unpainted. The fill comes first, as it would cover the lines.
    if (m_pPaintManager->m_nClientFrame == 0) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        Rect3D(pDC, rcClient, clrBorder, clrBorder);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        EdgeLine(pDC, rcClient, pManager->GetPosition(), clrBorder, clrBorder);
    }
    return rcHeader;
}

CKTKTabPaintManager::CAppearanceSetPropertyPage2003::TabColors
CKTKTabPaintManager::CAppearanceSetPropertyPage2003::GetTabColors(const CKTKTabManagerItem* pItem,
                                                                  BOOL bHotOption) const
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    if (pItem->IsSelected())
        return {pColorSet->m_clrSelectedTabBorder, kWhite, kWhite};
    if (bHotOption && pItem->IsHighlighted()) {
        COLORREF clr = pColorSet->m_grcSelectedButtonBorder.clrDark;
        return {clr, clr, clr};
    }
    return {pColorSet->m_clrTabBorder, pColorSet->m_clrTabInnerLight, pColorSet->m_clrTabInnerLight2};
}

void CKTKTabPaintManager::CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabOutline o(pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const int A = o.Along();
    const int H = o.Across();
    TabColors colors = GetTabColors(pItem, m_bHighlightHotTab);

    // With H = 20 the sloping side of the face runs from (4, 2) to (-12, 18), 16 each way, so it
    // leans at 45 degrees. The border keeps that slope two pixels further out.
    COLORREF clrFace = FillPolygonTab(pDC, pItem, o.Map({{A - 1, H - 1}, {A - 1, 2}, {4, 2}, {8 - H, H - 2}}));
    PolylineColor(pDC, colors.clrBorder,
                  o.Map({{A, H - 2}, {A, 2}, {A - 2, 0}, {7, 0}, {2, 2}, {6 - H, H - 2}, {4 - H, H - 2}}, TRUE));
    PolylineColor(pDC, colors.clrLight, o.Map({{A - 1, H - 2}, {A - 1, 2}, {A - 3, 0}}));
    PolylineColor(pDC, colors.clrLight2, o.Map({{A - 3, 1}, {6, 1}, {1, 4}, {6 - H, H - 1}}));
    // The row on the client side takes the face colour, so the selected tab opens towards the
    // page. A face of -1 skips this.
    if (pItem->IsSelected() && clrFace != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(o.MapRow(5 - H, A - 2, H - 1), clrFace);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}

CKTKTabPaintManager::CAppearanceSetVisualStudio2005::CAppearanceSetVisualStudio2005()
{
    m_bLeftToRight = TRUE;
}

CRect CKTKTabPaintManager::CAppearanceSetVisualStudio2005::GetHeaderMargin() const
{
    // These sides lean half as far, so half the text height will do. The base method is not called
    // because it would add the whole height.
    CRect rcMargin = m_rcHeaderMargin;
    rcMargin.left += m_nTextHeight / 2;
    return rcMargin;
}

CRect CKTKTabPaintManager::CAppearanceSetVisualStudio2005::GetButtonDrawRect(const CKTKTabManagerItem* pItem) const
{
    return SlantedBothEnds(pItem->GetRect(), pItem->GetTabManager()->GetPosition());
}

void CKTKTabPaintManager::CAppearanceSetVisualStudio2005::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabOutline o(pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const int A = o.Along();
    const int H = o.Across();
    const int k = H / 2;
    // Hot tabs take the ordinary colours here, whatever m_bHighlightHotTab says.
    TabColors colors = GetTabColors(pItem, FALSE);

    // For A = 100 and H = 20 the points are (106, 19), (99, 5), (95, 1), (92, 0), (8, 0), (5, 1),
    // (2, 4) and (-6, 20), within the 10 pixels that GetButtonDrawRect adds at both ends.
    std::vector<CPoint> outline = o.MapSteps(
        {A + k - 4, H - 1}, {{3 - k, 6 - 2 * k}, {-4, -4}, {-3, -1}, {16 - A, 0}, {-3, 1}, {-3, 3}, {2 - k, 2 * k - 4}});
    FillPolygonTab(pDC, pItem, outline);
    PolylineColor(pDC, colors.clrBorder, outline);
    PolylineColor(pDC, colors.clrLight, o.MapSteps({A + k - 5, H - 1}, {{3 - k, 6 - 2 * k}, {-3, -3}, {-3, -1}}));
    // H - 2 * k is the outline's top row, 0 for an even H and 1 for an odd one; this line starts
    // one row inside it.
    PolylineColor(pDC, colors.clrLight2,
                  o.MapSteps({A - 7, H - 2 * k + 1}, {{16 - A - 1, 0}, {-3, 1}, {-2, 2}, {2 - k, 2 * k - 4}}));
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
