// One laid-out scroll bar drawn from the skin's SCROLLBAR parts: arrows,
// page areas, thumb and gripper in their normal, hot, pressed, hover and
// disabled cells.

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/skin/SkinFrame.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinScrollBarInfo.h"

namespace {

// The arrow cells of one end of a bar.
struct ArrowCells {
    // Shown when no other condition applies. ArrowState picks among these five in a fixed order of
    // precedence.
    int nNormal;
    int nHot;
    int nPressed;
    int nDisabled;
    int nHover;
};

constexpr ArrowCells kUpArrow = {ABS_UPNORMAL, ABS_UPHOT, ABS_UPPRESSED, ABS_UPDISABLED, ABS_UPHOVER};
constexpr ArrowCells kDownArrow = {ABS_DOWNNORMAL, ABS_DOWNHOT, ABS_DOWNPRESSED, ABS_DOWNDISABLED, ABS_DOWNHOVER};
constexpr ArrowCells kLeftArrow = {ABS_LEFTNORMAL, ABS_LEFTHOT, ABS_LEFTPRESSED, ABS_LEFTDISABLED, ABS_LEFTHOVER};
constexpr ArrowCells kRightArrow = {ABS_RIGHTNORMAL, ABS_RIGHTHOT, ABS_RIGHTPRESSED, ABS_RIGHTDISABLED,
                                    ABS_RIGHTHOVER};

// Arrow images with this many cells have hover cells after the sixteen
// named ones.
constexpr int kArrowCellsWithHover = 20;
constexpr int kMinVerticalGripperThumb = 14;
constexpr int kMinHorizontalGripperThumb = 10;

// What the cell choice depends on, gathered once by DrawScrollBar so that arrows, page areas and
// thumb are judged by the same facts.
struct BarState {
    BOOL bEnabled;
    int nPressed; // hit code, -1 none
    int nHot; // hit code, -1 none
    BOOL bHover;
    // TRUE when the arrow image really has hover cells. Without this check a sixteen-cell image
    // would be asked for cells 17 to 20, which it does not contain.
    BOOL bHoverCells;
};

// The tests run from strongest to weakest: disabled hides everything, pressed beats hot, and hover
// applies to an arrow that is not itself under the mouse while the bar as a whole is active.
int ArrowState(const BarState& bar, const ArrowCells& cells, int nHit)
{
    if (!bar.bEnabled)
        return cells.nDisabled;
    if (bar.nPressed == nHit)
        return cells.nPressed;
    if (bar.nHot == nHit)
        return cells.nHot;
    if (bar.bHover && bar.bHoverCells)
        return cells.nHover;
    return cells.nNormal;
}

// Same precedence as ArrowState, but page areas and thumb have no hover cell, so hovering
// elsewhere on the bar leaves them normal.
int TrackState(const BarState& bar, int nHit)
{
    if (!bar.bEnabled)
        return SCRBS_DISABLED;
    if (bar.nPressed == nHit)
        return SCRBS_PRESSED;
    if (bar.nHot == nHit)
        return SCRBS_HOT;
    return SCRBS_NORMAL;
}

} // namespace

void CKTKSkinManagerSchema::DrawScrollBar(CDC* pDC, IKTKSkinFrame* pFrame, KTK_SKINSCROLLBAR_POSINFO* pSBInfo)
{
    const KTK_SKINSCROLLBAR_TRACKINFO* pTrack = pFrame->GetScrollBarTrackInfo();
    const BOOL bTracksThisBar = pTrack && pTrack->nBar == pSBInfo->nBar;
    BarState bar = {};
    // A held arrow looks pressed only while the mouse is inside it; a dragged thumb stays pressed
    // wherever the mouse goes.
    bar.nPressed = bTracksThisBar && (pTrack->bDragging || pTrack->bInside) ? pSBInfo->nHotPart : -1;
    // While any bar is being tracked, no part is shown as hot, and only the tracked bar counts as
    // hovered. Otherwise the hot part comes from the bar's own record.
    if (pTrack) {
        bar.nHot = -1;
        bar.bHover = bTracksThisBar;
    } else {
        bar.nHot = pSBInfo->nHotPart;
        bar.bHover = bar.nHot > 0;
    }
    if (pSBInfo->pxRight - pSBInfo->pxLeft < 1)
        return;

    ::FillRect(pDC->GetSafeHdc(), &pSBInfo->rcBar, pFrame->GetClientBrush(pDC));

    // With a range of 0 to 99, a page of 99 gives 0 and the bar is enabled; a page of 100 gives
    // -1, as everything is already in view, and it is disabled.
    bar.bEnabled = pSBInfo->nMax - pSBInfo->nPage - pSBInfo->nMin >= 0;
    if (pSBInfo->nBar == SB_CTL
        && (static_cast<DWORD>(::GetWindowLongPtr(pFrame->GetFrameHwnd(), GWL_STYLE)) & WS_DISABLED))
        bar.bEnabled = FALSE;

    CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(L"SCROLLBAR", this);
    if (!pClass)
        return;
    int nThumb = pSBInfo->pxThumbBottom - pSBInfo->pxThumbTop;
    int nSpace = pSBInfo->pxThumbTop - pSBInfo->pxUpArrow;
    // With both lengths zero, the thumb and the page area before it are skipped, and the last call
    // below fills the whole space between the arrows.
    if (!bar.bEnabled || pSBInfo->pxThumbBottom > pSBInfo->pxDownArrow)
        nThumb = nSpace = 0;
    bar.bHoverCells = pClass->GetThemeInt(SBP_ARROWBTN, 0, TMT_IMAGECOUNT, 16) == kArrowCellsWithHover;

    const BOOL bVertical = pSBInfo->bVertical;
    // A rectangle from two positions along the bar, across its full width.
    auto along = [&](int nFrom, int nTo) {
        // The bar's own left and right are measured across it, so on a horizontal bar they become
        // top and bottom.
        return bVertical ? CRect(pSBInfo->pxLeft, nFrom, pSBInfo->pxRight, nTo)
                         : CRect(nFrom, pSBInfo->pxLeft, nTo, pSBInfo->pxRight);
    };
    const CRect rcFirstArrow = along(pSBInfo->pxTop, pSBInfo->pxUpArrow);
    const CRect rcSecondArrow = along(pSBInfo->pxDownArrow, pSBInfo->pxBottom);
    pClass->DrawThemeBackground(
        pDC, SBP_ARROWBTN, ArrowState(bar, bVertical ? kUpArrow : kLeftArrow, ktkScrollHitFirstArrow), &rcFirstArrow);
    pClass->DrawThemeBackground(pDC, SBP_ARROWBTN,
                                ArrowState(bar, bVertical ? kDownArrow : kRightArrow, ktkScrollHitSecondArrow),
                                &rcSecondArrow);
    // On a very short bar the arrows meet and leave no room for a track.
    if (pSBInfo->pxUpArrow >= pSBInfo->pxDownArrow)
        return;

    const int nThumbStart = pSBInfo->pxUpArrow + nSpace;
    const int nThumbEnd = nThumbStart + nThumb;
    if (nSpace > 0) {
        const CRect rcPage = along(pSBInfo->pxUpArrow, nThumbStart);
        pClass->DrawThemeBackground(pDC, bVertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ,
                                    TrackState(bar, ktkScrollHitPageBefore), &rcPage);
    }
    if (nThumb > 0) {
        const CRect rcThumb = along(nThumbStart, nThumbEnd);
        const int nState = TrackState(bar, ktkScrollHitThumb);
        pClass->DrawThemeBackground(pDC, bVertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, nState, &rcThumb);
        // The gripper is drawn over the thumb, so it has to come second, and it is left out on a
        // thumb too short to hold it.
        if (nThumb >= (bVertical ? kMinVerticalGripperThumb : kMinHorizontalGripperThumb))
            pClass->DrawThemeBackground(pDC, bVertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, nState, &rcThumb);
    }
    // At the end of its travel the thumb touches the second arrow, and no page area remains after
    // it.
    if (nThumbEnd >= pSBInfo->pxDownArrow)
        return;
    const CRect rcPage = along(nThumbEnd, pSBInfo->pxDownArrow);
    pClass->DrawThemeBackground(pDC, bVertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ,
                                TrackState(bar, ktkScrollHitPageAfter), &rcPage);
}
