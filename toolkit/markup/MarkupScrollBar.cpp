/*
 * Lays out a windowless scroll bar, hit-tests it and turns mouse presses into scroll commands for
 * the viewer that is its logical parent. SetScrollInfo stores the values, and the next arrange
 * turns them into the geometry record that hit tests and tracking read. A press enters Track,
 * which fills a tracking record and runs a nested message loop while the bar holds the mouse
 * capture. In that loop, arrows and page areas repeat through TrackPart and RepeatStep, and a
 * thumb drag goes through TrackThumb and MoveThumb. The free functions do the arithmetic between
 * positions and pixels.
 */
#include "toolkit/markup/MarkupScrollBar.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

// Has to differ from the real commands; 0 would not do, since that is SB_LINEUP.
constexpr int kCommandNone = -1;
// The tracking loop handles mouse messages up to this one itself instead of dispatching them.
constexpr UINT kLastMouseMessage = 0x20D;

UINT SystemDoubleClickTime()
{
    return ::GetDoubleClickTime();
}

} // namespace

UINT (*CKTKMarkupScrollBar::m_pfnGetDoubleClickTime)() = &SystemDoubleClickTime;

void CKTKMarkupScrollBar::CalcTrackDragRect(SCROLLBAR_TRACKINFO* pSBTrack)
{
    if (!pSBTrack || !pSBTrack->pSBInfo)
        return;
    const SCROLLBAR_POSINFO* pInfo = pSBTrack->pSBInfo;
    // For a vertical bar 17 wide and a system thumb of 17, the area reaches 136 to either side and
    // 34 past each end.
    const int nAcross = (pInfo->pxRight - pInfo->pxLeft) * 8;
    const int nAlong = ::GetSystemMetrics(pInfo->fVert ? SM_CYVTHUMB : SM_CXHTHUMB) * 2;
    const int nLeft = pInfo->pxLeft - nAcross;
    const int nRight = pInfo->pxRight + nAcross;
    const int nTop = pInfo->pxTop - nAlong;
    const int nBottom = pInfo->pxBottom + nAlong;
    // The sums above are in across and along terms; for a horizontal bar, along is x, so the pairs
    // change places.
    if (pInfo->fVert)
        ::SetRect(&pSBTrack->rcTrack, nLeft, nTop, nRight, nBottom);
    else
        ::SetRect(&pSBTrack->rcTrack, nTop, nLeft, nBottom, nRight);
}

CKTKMarkupScrollBar::CKTKMarkupScrollBar() = default;

CKTKMarkupScrollBar::~CKTKMarkupScrollBar() = default;

SIZE CKTKMarkupScrollBar::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                          int /*nAvailableHeight*/)
{
    // Only the thickness is asked for; the length comes from the arranged size.
    if (m_bVertical)
        return {::GetSystemMetrics(SM_CXVSCROLL), 0};
    return {0, ::GetSystemMetrics(SM_CYHSCROLL)};
}

SIZE CKTKMarkupScrollBar::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    // Laid out from the origin, so the geometry is in the element's own coordinates, which the hit
    // test and tracking points use as well.
    CalcLayout({0, 0, nFinalWidth, nFinalHeight});
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupScrollBar::SetScrollInfo(const SCROLLINFO& info)
{
    if (info.nMax == m_scrollInfo.nMax && int(info.nPage) == int(m_scrollInfo.nPage) &&
        info.nPos == m_scrollInfo.nPos)
        return;
    m_scrollInfo = info;
    // The geometry record keeps the old values until the next arrange runs CalcLayout.
    m_bArrangeDirty = TRUE;
}

// Takes the thumb length out of the track first, then places the thumb in the travel that is left.
// With a bar of 200, a metric of 17, positions 0 to 99 and a page of 10, the track is 166, the
// thumb 17 and the travel 149. Position 45 puts the thumb at 17 + 75 = 92, and the last position,
// 90, at 166, so that it ends at the second arrow, 183.
void CKTKMarkupScrollBar::CalcLayout(const RECT& rcBar)
{
    SCROLLBAR_POSINFO& spi = m_spi;
    spi.fVert = m_bVertical;
    spi.rc = rcBar;
    // Top and bottom run along the bar and left and right across it, whichever way it lies, so the
    // rest of the geometry needs no second version.
    spi.pxTop = m_bVertical ? rcBar.top : rcBar.left;
    spi.pxBottom = m_bVertical ? rcBar.bottom : rcBar.right;
    spi.pxLeft = m_bVertical ? rcBar.left : rcBar.top;
    spi.pxRight = m_bVertical ? rcBar.right : rcBar.bottom;
    const int nMetric = ::GetSystemMetrics(m_bVertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    spi.posMin = m_scrollInfo.nMin;
    spi.posMax = m_scrollInfo.nMax;
    spi.page = int(m_scrollInfo.nPage);
    spi.pos = m_scrollInfo.nPos;

    const int nLength = spi.pxBottom - spi.pxTop;
    // A bar too short for two full arrows is shared between them: a length of 20 gives two of 10
    // and no track.
    const int nArrow = std::min(nLength / 2, nMetric);
    spi.pxUpArrow = spi.pxTop + nArrow;
    spi.pxDownArrow = spi.pxBottom - nArrow;
    // In 64 bits: a range from near the lowest int to near the highest.
    const long long nRange = 0LL + spi.posMax - spi.posMin + 1;
    // Without a page size there is no proportion to show, so the thumb keeps the system metric.
    spi.cpxThumb = nMetric;
    if (spi.page && nRange)
        spi.cpxThumb =
            std::max(KTKScrollThumbLength(nLength - 2 * nArrow, spi.page, nRange), std::max(nMetric / 2, 16));
    spi.pxMin = spi.pxTop + nArrow;
    spi.cpx = nLength - 2 * nArrow - spi.cpxThumb;
    spi.pxThumbTop = spi.pxMin;
    const int nPageOrOne = std::max(spi.page, 1);
    // When the page covers the whole range the divisor below would be 0; the thumb then stays at
    // the start of the track.
    if (nRange != nPageOrOne) {
        spi.pxThumbTop = KTKClampToInt(
            spi.pxMin + KTKScrollMulDiv(0LL + spi.pos - spi.posMin, spi.cpx, nRange - nPageOrOne));
    }
    // A position past the last page of a huge range puts the start at an
    // end of the int range: the end stops there too.
    spi.pxThumbBottom = KTKClampToInt(0LL + spi.pxThumbTop + spi.cpxThumb);
}

BOOL CKTKMarkupScrollBar::IsScrollable() const
{
    // True while the range is larger than the page: 0 to 99 scrolls with a page of 99 but not with
    // one of 100. The sum is in 64 bits because the difference of two ints may not fit an int.
    return 0LL + m_spi.posMax - m_spi.page - m_spi.posMin >= 0;
}

int CKTKMarkupScrollBar::HitTest(POINT pt) const
{
    if (!IsScrollable() || !::PtInRect(&m_spi.rc, pt))
        return partNone;
    const int v = Along(pt);
    if (v < m_spi.pxUpArrow)
        return partFirstArrow;
    // Tested before the thumb, so where the minimum thumb length runs past a short track the arrow
    // still gets the press. Track picks its part in the same order.
    if (v >= m_spi.pxDownArrow)
        return partSecondArrow;
    if (v < m_spi.pxThumbTop)
        return partPageBefore;
    if (v < m_spi.pxThumbBottom)
        return partThumb;
    return partPageAfter;
}

RECT CKTKMarkupScrollBar::BarRect(int nAlongStart, int nAlongEnd) const
{
    if (m_spi.fVert)
        return {m_spi.pxLeft, nAlongStart, m_spi.pxRight, nAlongEnd};
    return {nAlongStart, m_spi.pxLeft, nAlongEnd, m_spi.pxRight};
}

void CKTKMarkupScrollBar::OnMouseMove(CKTKMarkupMouseEventArgs* pArgs)
{
    const int nHot = HitTest(pArgs->GetPosition(this));
    // Mouse moves come in often; only a change of part is worth a repaint.
    if (nHot != m_spi.ht) {
        m_spi.ht = nHot;
        InvalidateVisual();
    }
    pArgs->m_bHandled = TRUE;
}

void CKTKMarkupScrollBar::OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs)
{
    if (m_spi.ht != partNone) {
        m_spi.ht = partNone;
        InvalidateVisual();
    }
    CKTKMarkupControl::OnMouseLeave(pArgs);
}

// The release that ends tracking is taken by the loop in Track, so nothing is left to do here.
void CKTKMarkupScrollBar::OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* /*pArgs*/)
{
}

void CKTKMarkupScrollBar::OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs)
{
    // The press counts as handled even when the bar has nothing to scroll.
    pArgs->m_bHandled = TRUE;
    // This call does not return until tracking is over, since Track runs its own message loop.
    if (IsScrollable())
        Track(pArgs->GetPosition(this), ::GetKeyState(VK_SHIFT) < 0);
}

void CKTKMarkupScrollBar::Notify(int nCommand, int nPosition)
{
    // A bar whose logical parent is not a scroll viewer sends its commands nowhere.
    if (m_pLogicalParent && m_pLogicalParent->IsKindOf(CKTKMarkupScrollViewer::type))
        static_cast<CKTKMarkupScrollViewer*>(m_pLogicalParent)->Scroll(m_bVertical, nCommand, nPosition);
}

POINT CKTKMarkupScrollBar::ClientToElement(POINT pt) const
{
    CKTKMarkupMouseEventArgs args;
    // Borrows the coordinate conversion of mouse events by filling in one of their argument
    // objects.
    args.m_x = pt.x;
    args.m_y = pt.y;
    return args.GetPosition(const_cast<CKTKMarkupScrollBar*>(this));
}

POINT CKTKMarkupScrollBar::GetCursorPoint() const
{
    POINT pt{};
    ::GetCursorPos(&pt);
    if (m_pSBTrack)
        ::ScreenToClient(m_pSBTrack->hWndTrack, &pt);
    return ClientToElement(pt);
}

void CKTKMarkupScrollBar::Track(POINT pt, BOOL bShift)
{
    if (!m_pMarkupContext)
        return;
    // Held while the loop runs: a handler may drop the tree.
    CKTKMarkupPtr<CKTKMarkupScrollBar> self(this);
    AddRef();
    // The record starts zeroed. With fHitOld false, the opening press counts as entering the part,
    // which is what makes TrackPart send the first command at once.
    m_pSBTrack = std::make_unique<SCROLLBAR_TRACKINFO>();
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    pTrack->cmdSB = kCommandNone;
    pTrack->hWndTrack = m_pMarkupContext->GetOwnerWindow();
    // Points at the live geometry, not a copy, so a layout made during tracking shows through.
    pTrack->pSBInfo = &m_spi;

    const int v = Along(pt);
    BOOL bThumb = FALSE;
    if (v < m_spi.pxUpArrow) {
        m_spi.ht = partFirstArrow;
        pTrack->cmdSB = SB_LINEUP;
        pTrack->rcTrack = BarRect(m_spi.pxTop, m_spi.pxUpArrow);
    } else if (v >= m_spi.pxDownArrow) {
        m_spi.ht = partSecondArrow;
        pTrack->cmdSB = SB_LINEDOWN;
        pTrack->rcTrack = BarRect(m_spi.pxDownArrow, m_spi.pxBottom);
    } else if (v < m_spi.pxThumbTop) {
        m_spi.ht = partPageBefore;
        pTrack->cmdSB = SB_PAGEUP;
        pTrack->rcTrack = BarRect(m_spi.pxUpArrow, m_spi.pxThumbTop);
        // With Shift held, a press on the track drags the thumb to the pointer instead of paging.
        bThumb = bShift;
    } else if (v < m_spi.pxThumbBottom) {
        m_spi.ht = partThumb;
        bThumb = TRUE;
    } else {
        m_spi.ht = partPageAfter;
        pTrack->cmdSB = SB_PAGEDOWN;
        pTrack->rcTrack = BarRect(m_spi.pxThumbBottom, m_spi.pxDownArrow);
        bThumb = bShift;
    }

    if (bThumb) {
        // A thumb that fills the track cannot move, so tracking ends before the mouse is captured.
        // Past this test the travel cpx is above 0, which the clamp in TrackThumb needs.
        if (m_spi.cpxThumb >= m_spi.pxDownArrow - m_spi.pxUpArrow) {
            m_spi.ht = partNone;
            m_pSBTrack.reset();
            return;
        }
        m_spi.ht = partThumb;
        pTrack->cmdSB = SB_THUMBPOSITION;
        CalcTrackDragRect(pTrack);
        // pxStart remembers where the thumb was, for the snap back in TrackThumb. The offset
        // dpxThumb keeps the grabbed spot under the pointer: pressing at 100 on a thumb that
        // starts at 92 gives -8, so the first step leaves it at 92.
        m_spi.pxStart = pTrack->pxOld = m_spi.pxThumbTop;
        pTrack->posOld = pTrack->posNew = m_spi.pos;
        // Shift centres the thumb on the pointer.
        pTrack->dpxThumb = bShift ? -m_spi.cpxThumb / 2 : m_spi.pxStart - v;
        pTrack->bTrackThumb = TRUE;
        m_pMarkupContext->SetCapture(this);
        Notify(SB_THUMBTRACK, pTrack->posOld);
    }

    m_pMarkupContext->SetCapture(this);
    // The press itself goes through the same path as later messages, so an arrow or page area acts
    // at once and not only after the first delay.
    if (pTrack->bTrackThumb)
        TrackThumb(WM_LBUTTONDOWN, pt);
    else
        TrackPart(WM_LBUTTONDOWN, pt);

    // The capture is the loop's running condition: EndTracking releases it to stop the loop, and
    // another element taking it stops the loop too.
    while (m_pMarkupContext && m_pMarkupContext->GetCapturedElement() == this) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit stays in the queue for the loop that runs the program.
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        // A message dispatched below may have destroyed the owner window.
        if (!::IsWindow(pTrack->hWndTrack))
            break;
        if (msg.message == WM_TIMER && msg.wParam == kRepeatTimerId) {
            RepeatStep();
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= kLastMouseMessage) {
            // The casts to short keep the sign: while captured, the pointer can be left of or
            // above the window. Wheel messages already carry screen coordinates, so only the
            // others are converted before all go to the tracking window's client area.
            POINT ptMessage{short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam))};
            if (msg.message != WM_MOUSEWHEEL && msg.message != WM_MOUSEHWHEEL)
                ::ClientToScreen(msg.hwnd, &ptMessage);
            ::ScreenToClient(pTrack->hWndTrack, &ptMessage);
            const POINT ptElement = ClientToElement(ptMessage);
            if (pTrack->bTrackThumb)
                TrackThumb(msg.message, ptElement);
            else
                TrackPart(msg.message, ptElement);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    // EndTracking clears the timer on a normal release; this is for a loop that ended some other
    // way.
    if (pTrack->hTimerSB)
        ::KillTimer(pTrack->hWndTrack, kRepeatTimerId);
    // A loop ended by a quit or a lost window must not leave the mouse held.
    if (m_pMarkupContext && m_pMarkupContext->GetCapturedElement() == this)
        m_pMarkupContext->ReleaseCapture(this);
    // Copied out because the reset frees the record that holds it.
    const HWND hWndTrack = pTrack->hWndTrack;
    m_pSBTrack.reset();
    if (::IsWindow(hWndTrack)) {
        m_spi.ht = HitTest(GetCursorPoint());
        InvalidateVisual();
    }
}

// Follows a held arrow or page area. RepeatStep passes message 0 to update the area and the inside
// flag without sending a command or touching the timer.
void CKTKMarkupScrollBar::TrackPart(UINT nMessage, POINT pt)
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    // The page area follows the thumb.
    if (pTrack->cmdSB == SB_PAGEUP)
        (m_spi.fVert ? pTrack->rcTrack.bottom : pTrack->rcTrack.right) = m_spi.pxThumbTop;
    else if (pTrack->cmdSB == SB_PAGEDOWN)
        (m_spi.fVert ? pTrack->rcTrack.top : pTrack->rcTrack.left) = m_spi.pxThumbBottom;

    const BOOL bInside = ::PtInRect(&pTrack->rcTrack, pt);
    const BOOL bCameInside = bInside && !pTrack->fHitOld;
    // The inside flag changes how the part is drawn, so crossing its edge needs a repaint.
    if (bInside != pTrack->fHitOld) {
        pTrack->fHitOld = bInside;
        InvalidateVisual();
    }

    UINT nDelay = 0;
    switch (nMessage) {
    case WM_MOUSEMOVE:
        // With a double-click time of 500 ms, the first repeat after the press waits 400 ms, while
        // coming back into the part waits only 50.
        nDelay = m_pfnGetDoubleClickTime() / 10;
        break;
    case WM_LBUTTONDOWN:
        pTrack->hTimerSB = 0;
        nDelay = m_pfnGetDoubleClickTime() * 4 / 5;
        break;
    case WM_LBUTTONUP:
        EndTracking();
        return;
    default:
        return;
    }
    // Only entering the part sends a command here; moves within it leave the stepping to the
    // timer.
    if (bCameInside) {
        pTrack->hTimerSB = ::SetTimer(pTrack->hWndTrack, kRepeatTimerId, nDelay, nullptr);
        Notify(pTrack->cmdSB, 0);
    }
}

void CKTKMarkupScrollBar::RepeatStep()
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    if (!pTrack || pTrack->bTrackThumb)
        return;
    // The cursor is read afresh because no mouse message arrives while it rests. When paging has
    // brought the thumb under it, the page area no longer contains it and the steps stop.
    TrackPart(0, GetCursorPoint());
    if (pTrack->fHitOld) {
        // Setting a timer with the same window and id replaces the running one, which shortens the
        // first long delay to the repeat rate.
        pTrack->hTimerSB = ::SetTimer(pTrack->hWndTrack, kRepeatTimerId, m_pfnGetDoubleClickTime() / 10, nullptr);
        Notify(pTrack->cmdSB, 0);
    }
}

// Outside the drag area the thumb returns to where the drag began, and it catches up with the
// pointer once that comes back. Inside, it is held between both ends of its travel.
void CKTKMarkupScrollBar::TrackThumb(UINT nMessage, POINT pt)
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    int px = m_spi.pxStart;
    if (::PtInRect(&pTrack->rcTrack, pt))
        px = std::clamp(Along(pt) + pTrack->dpxThumb, m_spi.pxMin, m_spi.pxMin + m_spi.cpx);
    MoveThumb(px);
    pTrack->fHitOld = TRUE;
    // The button state is checked as well, so a drag also ends when the release message itself did
    // not reach this loop.
    if (nMessage == WM_LBUTTONUP || ::GetKeyState(VK_LBUTTON) >= 0)
        EndTracking();
}

// The inverse of the thumb placement in CalcLayout. With a track start of 17, a travel of 149,
// positions 0 to 99 and a page of 10, pixel 92 gives 90 * 75 / 149, rounded to 45. The middle
// branch is entered only with a positive cpx, so it does not divide by 0.
int KTKScrollPosFromThumb(const SCROLLBAR_POSINFO& spi, int px)
{
    if (px < spi.pxMin)
        return spi.posMin;
    if (px < spi.pxMin + spi.cpx) {
        const long long nSpan = 0LL + spi.posMax - spi.posMin - std::max(spi.page - 1, 0);
        return KTKClampToInt(spi.posMin + KTKScrollMulDiv(nSpan, px - spi.pxMin, spi.cpx));
    }
    // At the end of the travel the last full page is given exactly, free of rounding: 99 - 10 + 1
    // = 90.
    return spi.page ? KTKClampToInt(0LL + spi.posMax - spi.page + 1) : spi.posMax;
}

long long KTKScrollMulDiv(long long n, long long nNumerator, long long nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The sign moves to the numerator so that the rounding only has to look at the product: -7 * 1
    // / 2 becomes (-7 - 1) / 2 = -4, just as 7 gives 4.
    if (nDenominator < 0) {
        n = -n;
        nDenominator = -nDenominator;
    }
    const long long nProduct = n * nNumerator;
    const long long nHalf = nDenominator / 2;
    return (nProduct < 0 ? nProduct - nHalf : nProduct + nHalf) / nDenominator;
}

int KTKScrollThumbLength(int nTrack, int nPage, long long nRange)
{
    // A page of 1000 over a range of 100 on a track of 166 would come to 1660 and is cut to 166.
    return KTKClampToInt(std::min<long long>(KTKScrollMulDiv(nTrack, nPage, nRange), nTrack));
}

void CKTKMarkupScrollBar::MoveThumb(int px)
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    if (px == pTrack->pxOld)
        return;
    px = std::min(px, m_spi.pxMin + m_spi.cpx);
    pTrack->posNew = KTKScrollPosFromThumb(m_spi, px);
    // Several pixels can stand for one position when the range is short; the viewer hears only of
    // real changes.
    if (pTrack->posNew != pTrack->posOld) {
        Notify(SB_THUMBTRACK, pTrack->posNew);
        pTrack->posOld = pTrack->posNew;
    }
    // The thumb stays at the dragged pixel rather than jumping to the one its rounded position
    // would give.
    m_spi.pxThumbTop = px;
    m_spi.pxThumbBottom = px + m_spi.cpxThumb;
    pTrack->pxOld = px;
    InvalidateVisual();
}

// Releasing the capture makes the loop in Track stop at its next check; the record itself lives on
// until Track frees it. A drag first reports its final position, and SB_ENDSCROLL closes both
// kinds of tracking.
void CKTKMarkupScrollBar::EndTracking()
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    pTrack->cmdSB = kCommandNone;
    if (m_pMarkupContext)
        m_pMarkupContext->ReleaseCapture(this);
    if (pTrack->bTrackThumb) {
        Notify(SB_THUMBPOSITION, pTrack->posOld);
        InvalidateVisual();
    } else if (pTrack->hTimerSB) {
        ::KillTimer(pTrack->hWndTrack, kRepeatTimerId);
        // Cleared so that Track does not stop the timer a second time.
        pTrack->hTimerSB = 0;
    }
    Notify(SB_ENDSCROLL, 0);
}
