// The zoom slider: round minus and plus buttons at the ends of a two-pixel
// channel with tick marks, and a thumb pointing down at the channel.

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ScrollBarPaintManager.h"
#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"

namespace {

constexpr int kButtonSize = 16;
constexpr int kThumbLength = 11;
// Ticks keep this far from the channel's ends.
constexpr int kTickInset = 6;
// A tick: a shadow column broken after 4 pixels, a light column beside it.
constexpr int kTickHeight = 8;
// The thumb's outline: 8 wide, its point 13 below its top.
constexpr int kThumbWidth = 8;
constexpr int kThumbHeight = 13;

COLORREF SystemColor(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

} // namespace

void CKTKSliderPaintManager::RefreshMetrics()
{
    CKTKScrollBarPaintManager::RefreshMetrics();
    m_cxHScroll = kButtonSize;
    m_cyHScroll = kButtonSize;
    m_cThumb = kThumbLength;
}

void CKTKSliderPaintManager::DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar)
{
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    if (spi.fVert || spi.pxRight - spi.pxLeft < 1)
        return;
    const Parts parts = GetParts(pScrollBar);
    const CRect rc(spi.rc);

    const int yChannel = (rc.top + rc.bottom - 2) / 2;
    const CRect rcChannel(spi.pxUpArrow, yChannel, spi.pxDownArrow, yChannel + 2);
    pDC->FillSolidRect(rcChannel.left, yChannel, rcChannel.Width(), 1, SystemColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(rcChannel.left, yChannel + 1, rcChannel.Width(), 1, SystemColor(COLOR_BTNHIGHLIGHT));
    DrawTicks(pDC, pScrollBar, rcChannel);

    DrawButton(pDC, CRect(rc.left, rc.top, spi.pxUpArrow, rc.bottom), parts.nHot == CKTKScrollBase::htFirstArrow,
               parts.nPressed == CKTKScrollBase::htFirstArrow, FALSE);
    DrawButton(pDC, CRect(spi.pxDownArrow, rc.top, rc.right, rc.bottom), parts.nHot == CKTKScrollBase::htSecondArrow,
               parts.nPressed == CKTKScrollBase::htSecondArrow, TRUE);
    if (parts.bActive)
        DrawThumb(pDC, parts, rc);
}

void CKTKSliderPaintManager::DrawTicks(CDC* pDC, CKTKScrollBase* pScrollBar, CRect rcChannel)
{
    const COLORREF clrShadow = SystemColor(COLOR_BTNSHADOW);
    const COLORREF clrLight = SystemColor(COLOR_BTNHIGHLIGHT);
    const int y = (rcChannel.top + rcChannel.bottom - kTickHeight) / 2;
    const auto drawMark = [&](int xShadow) {
        pDC->FillSolidRect(xShadow, y, 1, 4, clrShadow);
        pDC->FillSolidRect(xShadow, y + 5, 1, 2, clrShadow);
        pDC->FillSolidRect(xShadow + 1, y + 1, 1, 7, clrLight);
    };

    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    const KTKScrollTickMarks* pTicks = pScrollBar->GetTickMarks();
    if (!pTicks || spi.posMin >= spi.posMax) {
        // One mark in the middle.
        drawMark((rcChannel.left + rcChannel.right - 2) / 2);
        return;
    }
    rcChannel.DeflateRect(kTickInset, 0);
    const int nWidth = rcChannel.Width();
    for (const double value : pTicks->values) {
        // The range in 64 bits: it may be wider than an int.
        const double x = (value - spi.posMin) * nWidth / static_cast<double>(0LL + spi.posMax - spi.posMin);
        if (x >= 0 && x <= nWidth)
            drawMark(rcChannel.left + static_cast<int>(x) - 1);
    }
}

void CKTKSliderPaintManager::DrawButton(CDC* pDC, CRect rc, BOOL bHot, BOOL bPressed, BOOL bPlus)
{
    // The circles take the owner's table entries of these system colours.
    const int nFill = bHot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE;
    m_pPaintManager->FillSmoothCircle(pDC, rc, COLOR_BTNSHADOW, nFill);
    if (!bPressed) {
        CRect rcInner = rc;
        rcInner.DeflateRect(1, 1);
        m_pPaintManager->FillSmoothCircle(pDC, rcInner, COLOR_BTNHIGHLIGHT, nFill);
    }
    const CPoint ptCentre = rc.CenterPoint();
    pDC->FillSolidRect(ptCentre.x - 4, ptCentre.y - 1, 8, 2, RGB(0, 0, 0));
    if (bPlus)
        pDC->FillSolidRect(ptCentre.x - 1, ptCentre.y - 4, 2, 8, RGB(0, 0, 0));
}

void CKTKSliderPaintManager::DrawThumb(CDC* pDC, const Parts& parts, CRect rcBar)
{
    // The edges in 64 bits: they may lie at the ends of the int range.
    const int x0 = static_cast<int>((0LL + parts.rcThumb.left + parts.rcThumb.right - kThumbWidth) / 2);
    const int y0 = (rcBar.top + rcBar.bottom - kThumbHeight) / 2;
    const POINT ptOutline[] = {{x0, y0},          {x0 + 8, y0}, {x0 + 8, y0 + 9},
                               {x0 + 4, y0 + 13}, {x0, y0 + 9}, {x0, y0}};
    {
        CKTKPenDC pen(pDC->GetSafeHdc(), SystemColor(COLOR_BTNSHADOW));
        CKTKBrushDC brush(pDC->GetSafeHdc(),
                          SystemColor(parts.nHot == CKTKScrollBase::htThumb ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
        pDC->Polygon(ptOutline, 6);
    }
    if (parts.nPressed == CKTKScrollBase::htThumb)
        return;
    const POINT ptInner[] = {{x0 + 1, y0 + 1}, {x0 + 7, y0 + 1},  {x0 + 7, y0 + 9},
                             {x0 + 4, y0 + 12}, {x0 + 1, y0 + 9}, {x0 + 1, y0 + 1}};
    CKTKPenDC pen(pDC->GetSafeHdc(), SystemColor(COLOR_BTNHIGHLIGHT));
    pDC->Polyline(ptInner, 6);
}
