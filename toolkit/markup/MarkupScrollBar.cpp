#include "toolkit/markup/MarkupScrollBar.h"

void CKTKMarkupScrollBar::CalcTrackDragRect(SCROLLBAR_TRACKINFO* pSBTrack)
{
    if (!pSBTrack || !pSBTrack->pSBInfo)
        return;
    const SCROLLBAR_POSINFO* pInfo = pSBTrack->pSBInfo;
    const int nAcross = (pInfo->pxRight - pInfo->pxLeft) * 8;
    const int nAlong = ::GetSystemMetrics(pInfo->fVert ? SM_CYVTHUMB : SM_CXHTHUMB) * 2;
    const int nLeft = pInfo->pxLeft - nAcross;
    const int nRight = pInfo->pxRight + nAcross;
    const int nTop = pInfo->pxTop - nAlong;
    const int nBottom = pInfo->pxBottom + nAlong;
    if (pInfo->fVert)
        ::SetRect(&pSBTrack->rcTrack, nLeft, nTop, nRight, nBottom);
    else
        ::SetRect(&pSBTrack->rcTrack, nTop, nLeft, nBottom, nRight);
}
