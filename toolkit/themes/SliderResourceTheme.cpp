/*
 * Draws a horizontal slider from the pictures of the resource theme's image set. RefreshMetrics
 * takes the button size from the picture, which the scroll layout then uses, and DrawScrollBar
 * paints track, ticks, buttons and thumb in that order, so that the thumb covers the ticks. A
 * missing track picture hands the whole slider to the base class, while any other missing picture
 * leaves out just its own part.
 */
#include "toolkit/themes/SliderResourceTheme.h"

#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/themes/ResourceTheme.h"

namespace {

// Buttons and thumb: normal, hot, pressed.
constexpr int kStateSlices = 3;
constexpr int kThumbLength = 11;
// Ticks keep this far from the track's ends.
constexpr int kTickInset = 6;

// With an odd size the centre pixel is exact: centre 50 and width 11 give 45 to 56, right edge
// excluded.
CRect CentredAt(CPoint ptCentre, CSize sz)
{
    return CRect(CPoint(ptCentre.x - sz.cx / 2, ptCentre.y - sz.cy / 2), sz);
}

} // namespace

CKTKSliderResourceTheme::CKTKSliderResourceTheme(CKTKResourceTheme* pTheme)
    : CKTKSliderPaintManager(pTheme)
    , m_pTheme(pTheme)
{
}

void CKTKSliderResourceTheme::RefreshMetrics()
{
    // The base values come first, so they remain for the button size when the set has no SLIDERUP
    // picture.
    CKTKSliderPaintManager::RefreshMetrics();
    if (CKTKResourceImage* pUp = m_pTheme->GetImage(L"SLIDERUP")) {
        const CRect rcSlice = pUp->GetSource(0, kStateSlices);
        m_cxHScroll = rcSlice.Width();
        m_cyHScroll = rcSlice.Height();
    }
    m_cThumb = kThumbLength;
}

void CKTKSliderResourceTheme::DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar)
{
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    // This comes before the fallback, so such a bar is not drawn in the system's colours either.
    if (spi.fVert || spi.pxRight - spi.pxLeft < 1)
        return;
    // Without the set's track, the slider of the system's colours.
    CKTKResourceImage* pTrack = m_pTheme->GetImage(L"SLIDERTRACK");
    if (!pTrack) {
        CKTKSliderPaintManager::DrawScrollBar(pDC, pScrollBar);
        return;
    }
    const Parts parts = GetParts(pScrollBar);
    const CRect rc(spi.rc);

    const CRect rcTrackSrc = pTrack->GetSource(0, 1);
    // The track keeps its picture's height and only stretches in width: a 5-pixel picture in a bar
    // 20 high starts 7 pixels down.
    const int yTrack = rc.top + (rc.Height() - rcTrackSrc.Height()) / 2;
    const CRect rcTrack(spi.pxUpArrow, yTrack, spi.pxDownArrow, yTrack + rcTrackSrc.Height());
    pTrack->DrawImage(pDC, rcTrack, rcTrackSrc);
    DrawTicks(pDC, pScrollBar, rcTrack);

    const struct {
        LPCTSTR lpszImage;
        int nCode;
        CRect rc;
    } buttons[] = {
        {L"SLIDERUP", CKTKScrollBase::htFirstArrow, CRect(rc.left, rc.top, spi.pxUpArrow, rc.bottom)},
        {L"SLIDERDOWN", CKTKScrollBase::htSecondArrow, CRect(spi.pxDownArrow, rc.top, rc.right, rc.bottom)},
    };
    for (const auto& button : buttons) {
        CKTKResourceImage* pImage = m_pTheme->GetImage(button.lpszImage);
        if (!pImage)
            continue;
        // Pressed wins over hot when both name the same button.
        const int nSlice = parts.nPressed == button.nCode ? 2 : parts.nHot == button.nCode ? 1 : 0;
        pImage->DrawImage(pDC, button.rc, pImage->GetSource(nSlice, kStateSlices));
    }

    CKTKResourceImage* pThumb = parts.bActive ? m_pTheme->GetImage(L"SLIDERTHUMB") : nullptr;
    if (!pThumb || parts.rcThumb.IsRectEmpty())
        return;
    const BOOL bPagePressed =
        parts.nPressed == CKTKScrollBase::htPageBefore || parts.nPressed == CKTKScrollBase::htPageAfter;
    // A range test, so it depends on the numeric order of the hit codes from htPageBefore to
    // htThumb.
    const BOOL bHot = parts.nHot >= CKTKScrollBase::htPageBefore && parts.nHot <= CKTKScrollBase::htThumb;
    // Pressing the page area beside the thumb shows the thumb as hot, not as pressed.
    const int nSlice = parts.nPressed == CKTKScrollBase::htThumb ? 2 : bPagePressed || bHot ? 1 : 0;
    const CRect rcSrc = pThumb->GetSource(nSlice, kStateSlices);
    // The edges in 64 bits: they may lie at the ends of the int range.
    const CPoint ptCentre(static_cast<int>((0LL + parts.rcThumb.left + parts.rcThumb.right) / 2), rc.CenterPoint().y);
    pThumb->DrawImage(pDC, CentredAt(ptCentre, rcSrc.Size()), rcSrc);
}

// The track is passed by value, so the inset below does not reach the caller's rectangle.
void CKTKSliderResourceTheme::DrawTicks(CDC* pDC, CKTKScrollBase* pScrollBar, CRect rcTrack)
{
    CKTKResourceImage* pTick = m_pTheme->GetImage(L"SLIDERTICK");
    if (!pTick)
        return;
    const CRect rcSrc = pTick->GetSource(0, 1);
    const auto drawAt = [&](int x) {
        const CRect rcDest = CentredAt(CPoint(x, rcTrack.CenterPoint().y), rcSrc.Size());
        pTick->DrawImage(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0), CKTKResourceTheme::kImageKeyColor);
    };
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    const KTKScrollTickMarks* pTicks = pScrollBar->GetTickMarks();
    // An empty range also has to stop here because the scaling below divides by posMax - posMin.
    if (!pTicks || spi.posMin >= spi.posMax) {
        drawAt(rcTrack.CenterPoint().x);
        return;
    }
    // A track from 20 to 120 becomes 26 to 114, 88 wide; in a range of 0 to 200 the value 50 then
    // gives 50 * 88 / 200 = 22 and a tick at 48.
    rcTrack.DeflateRect(kTickInset, 0);
    const int nWidth = rcTrack.Width();
    for (const double value : pTicks->values) {
        // The range in 64 bits: it may be wider than an int.
        const double x = (value - spi.posMin) * nWidth / static_cast<double>(0LL + spi.posMax - spi.posMin);
        // Marks outside the range are dropped while still doubles, before a cast that could
        // overflow; both ends count as inside. A track narrower than 12 pixels has a negative
        // width here and gets no ticks.
        if (x >= 0 && x <= nWidth)
            drawAt(rcTrack.left + static_cast<int>(x));
    }
}
