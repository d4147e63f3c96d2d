#include "toolkit/themes/ProgressResourceTheme.h"

#include <algorithm>

#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/themes/ResourceTheme.h"

namespace {

constexpr COLORREF kProgressKey = CKTKResourceTheme::kImageKeyColor;
// The track's frame, kept around the filling.
constexpr int kTrackBorder = 2;
const CRect kTrackMargins(kTrackBorder, kTrackBorder, kTrackBorder, kTrackBorder);
// The chunk image's right end: the glow drawn after the filling.
constexpr int kGlowWidth = 4;
const CRect kGlowMargins(0, kTrackBorder, 0, kTrackBorder);

} // namespace

CKTKProgressResourceTheme::CKTKProgressResourceTheme(CKTKResourceTheme* pTheme)
    : CKTKProgressPaintManager(pTheme)
    , m_pTheme(pTheme)
{
    m_cyProgress = kProgressHeight;
}

void CKTKProgressResourceTheme::DrawProgress(CDC* pDC, CKTKProgressBase* pProgress)
{
    // Without the set's track, the bar of the system's colours.
    CKTKResourceImage* pTrack = m_pTheme->GetImage(L"PROGRESSTRACK");
    if (!pTrack) {
        CKTKProgressPaintManager::DrawProgress(pDC, pProgress);
        return;
    }
    CRect rc = pProgress->GetProgressRect();
    pTrack->DrawImage(pDC, rc, pTrack->GetSource(0, 1), kTrackMargins, kProgressKey);

    rc.DeflateRect(kTrackBorder, kTrackBorder);
    int nLower = 0;
    int nUpper = 0;
    pProgress->GetRange(nLower, nUpper);
    const int nFilled = CalcFilledWidth(rc.Width(), nLower, nUpper, pProgress->GetPos());

    CKTKResourceImage* pChunk = m_pTheme->GetImage(L"PROGRESSCHUNK");
    if (!pChunk)
        return;
    CRect rcSrc = pChunk->GetSource(0, 1);
    rcSrc.right -= kGlowWidth;
    // A short filling takes the right part of the chunk, next to its glow.
    if (nFilled < rcSrc.Width())
        rcSrc.left = rcSrc.right - nFilled;
    if (nFilled > 0)
        pChunk->DrawImage(pDC, CRect(rc.left, rc.top, rc.left + nFilled, rc.bottom), rcSrc, kTrackMargins, kProgressKey);

    const int xEnd = rc.left + nFilled;
    if (xEnd >= rc.right - 1)
        return;
    const int nGlow = std::min<int>(rc.right - xEnd, kGlowWidth);
    const CRect rcGlowSrc(rcSrc.right, rcSrc.top, rcSrc.right + nGlow, rcSrc.bottom);
    pChunk->DrawImage(pDC, CRect(xEnd, rc.top, xEnd + nGlow, rc.bottom), rcGlowSrc, kGlowMargins, kProgressKey);
}
