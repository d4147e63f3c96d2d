/*
 * Fills and frames flat tabs, then blends a few pixels at the outer corners to soften them. The
 * first class derives three rectangles from the item and frames it inside a saved DC whose clip
 * leaves out the corners; the smoothing follows once that clip is gone. The second takes a shorter
 * path and keeps its corner clip. Both get the line colour from GetFrameColor and end by passing
 * the plain item rectangle to the paint manager for the contents.
 */
#include "toolkit/tabs/TabAppearanceSetPropertyPageFlat.h"

#include "toolkit/foundation/ColorFunctions.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabOutline.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

constexpr int kCornerEllipse = 6;

void BlendPixel(CDC* pDC, CPoint pt, COLORREF clr, int nAlpha)
{
    // nAlpha is a weight out of 255, so 120 is about 0.47. The result builds on the pixel already
    // in the DC, so the face and frame must be drawn first, and blending twice changes the colour
    // again.
    pDC->SetPixel(pt.x, pt.y, KTKMixColors(clr, pDC->GetPixel(pt.x, pt.y), nAlpha / 255.0));
}

void RoundFrame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    CKTKPenDC pen(pDC->GetSafeHdc(), clr);
    // The null brush keeps RoundRect from filling over the tab face. The old brush goes back
    // because the DC belongs to the caller.
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    pDC->RoundRect(rc.left, rc.top, rc.right, rc.bottom, kCornerEllipse, kCornerEllipse);
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
}

} // namespace

COLORREF CKTKTabPaintManager::CAppearanceSetPropertyPageFlat::GetFrameColor(const CKTKTabManagerItem* pItem) const
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    COLORREF clrHot = pColorSet->m_clrHotTabBorder;
    if (pItem->IsHighlighted() && !pItem->IsSelected() && clrHot != static_cast<COLORREF>(-1))
        return clrHot;
    return pColorSet->m_clrFrameBorder;
}

void CKTKTabPaintManager::CAppearanceSetPropertyPageFlat::SmoothCorners(CDC* pDC, const CRect& rc, COLORREF clrOuter,
                                                                        COLORREF clrBorder, TabPosition position)
{
    if (clrOuter == static_cast<COLORREF>(-1) || clrBorder == static_cast<COLORREF>(-1))
        return;
    CKTKTabOutline o(rc, position);
    const int A = o.Along();
    // The points mirror each other about the middle: with A = 50, along 0 pairs with 49 and 1 with
    // 48. The corner pixel itself, (0, 0), is left alone.
    for (CPoint pt : {CPoint(0, 1), CPoint(1, 0), CPoint(A - 2, 0), CPoint(A - 1, 1)})
        BlendPixel(pDC, o.Map(pt.x, pt.y), clrOuter, 120);
    for (CPoint pt : {CPoint(1, 1), CPoint(A - 2, 1)})
        BlendPixel(pDC, o.Map(pt.x, pt.y), clrBorder, 180);
    for (CPoint pt : {CPoint(2, 1), CPoint(1, 2), CPoint(A - 3, 1), CPoint(A - 2, 2)})
        BlendPixel(pDC, o.Map(pt.x, pt.y), clrBorder, 60);
}

void CKTKTabPaintManager::CAppearanceSetPropertyPageFlat::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    const CKTKTabManager* pManager = pItem->GetTabManager();
    TabPosition position = pManager->GetPosition();
    BOOL bSelected = pItem->IsSelected();
    CRect rc = pItem->GetRect();
    // The amounts are given as for a strip at the top and turned for the others. An item of 10 to
    // 60 by 0 to 20 gives rc 10 to 61 by 0 to 20, rcFrame one row more on the client side, and
    // rcInner 11 to 60 by 1 to 20.
    KTKInflateRectOriented(rc, 0, 0, 1, 0, position);
    CRect rcFrame = rc;
    KTKInflateRectOriented(rcFrame, 0, 0, 0, 1, position);
    CRect rcInner = rc;
    KTKDeflateRectOriented(rcInner, 1, 1, 1, 0, position);

    if (m_bFrameEveryItem || bSelected || pItem->IsHighlighted()) {
        int nSaved = pDC->SaveDC();
        KTKGetDrawHelpers()->ExcludeCorners(pDC, rcFrame);
        COLORREF clr = GetFrameColor(pItem);
        if (m_bRoundedTabs) {
            if (bSelected) {
                pColorSet->FillTabFace(pDC, rcInner, pItem);
                KTKInflateRectOriented(rc, 0, 0, 0, 2, position);
                RoundFrame(pDC, rc, clr);
            } else if (pItem->GetIndex() != pManager->GetItemCount() - 1) {
                // Rounded tabs that are not selected get no face or frame, just a divider cut by 3
                // pixels at both ends, and the last item has none. As rc was widened, the line
                // falls on the first pixel past the item.
                if (KTKIsVerticalTabPosition(position))
                    HorizontalLine(pDC, rc.left + 3, rc.bottom - 1, rc.Width() - 6, clr);
                else
                    VerticalLine(pDC, rc.right - 1, rc.top + 3, rc.Height() - 6, clr);
            }
        } else {
            pColorSet->FillTabFace(pDC, rcInner, pItem);
            if (!m_bSmoothCorners) {
                if (!bSelected && m_pPaintManager->m_nClientFrame != 2) {
                    // The line along the client side.
                    CKTKTabOutline o(rc, position);
                    pDC->FillSolidRect(o.MapRow(0, o.Along() - 1, o.Across() - 1), clr);
                }
                KTKInflateRectOriented(rc, 0, 0, 0, 2, position);
                RoundFrame(pDC, rc, clr);
            } else {
                // The selected tab's client-side line moves one pixel past the item, so its last
                // row keeps the face. Other tabs have the line on that row.
                if (bSelected)
                    KTKInflateRectOriented(rc, 0, 0, 0, 1, position);
                Rect3D(pDC, rc, clr, clr);
            }
        }
        // Restored before SmoothCorners, so that the corner clip does not keep the blending off
        // those pixels.
        pDC->RestoreDC(nSaved);
        if (m_bSmoothCorners)
            SmoothCorners(pDC, rcFrame, pColorSet->m_grcHeader.clrDark, clr, position);
    }
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}

void CKTKTabPaintManager::CAppearanceSetVisualStudio2010::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    TabPosition position = pItem->GetTabManager()->GetPosition();
    BOOL bSelected = pItem->IsSelected();
    CRect rc = pItem->GetRect();
    KTKInflateRectOriented(rc, 0, 0, 0, 1, position);
    // The corners stay out for the rest of the strip's drawing.
    KTKGetDrawHelpers()->ExcludeCorners(pDC, rc);
    if (m_bFrameEveryItem || bSelected || pItem->IsHighlighted()) {
        COLORREF clr = GetFrameColor(pItem);
        pColorSet->FillTabFace(pDC, pItem->GetRect(), pItem);
        // With a hot border colour set, the selected tab has no frame. Its rectangle grows by 1
        // instead, which shifts the blended points: (1, 1) is then the item's own corner pixel and
        // (0, 1) lies outside the item.
        if (!bSelected || pColorSet->m_clrHotTabBorder == static_cast<COLORREF>(-1))
            Rect3D(pDC, rc, clr, clr);
        else
            KTKInflateRectOriented(rc, 1, 1, 1, 0, position);
        if (m_bSmoothCorners)
            SmoothCorners(pDC, rc, pColorSet->m_grcHeader.clrDark, clr, position);
    }
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
