// The modal loop of a press on a windowless scroll bar: arrows and page
// areas scroll at once and repeat while the pointer stays on them; the
// thumb follows the pointer while it stays within the drag area and snaps
// back to where it started when the pointer leaves it.

#include <algorithm>

#include "toolkit/commandbars/CaptureMessagePump.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/ScrollBase.h"

namespace {

// Held in cmdSB until the press is matched to a part; no SB_ code is negative.
constexpr int kPartUnknown = -1;
// The tracked part of a thumb drag.
constexpr int kPartThumb = SB_THUMBPOSITION;
// WM_MOUSEFIRST to the last mouse message the loop takes (WM_MOUSEHWHEEL).
constexpr UINT kLastMouseMessage = 0x20D;

BOOL IsMouseMessage(UINT nMessage)
{
    return nMessage >= WM_MOUSEFIRST && nMessage <= kLastMouseMessage;
}

} // namespace

// Finds the pressed part, handles the press itself, then stays in a nested message loop until the
// capture goes. The caller's record is updated during the drag, so it must outlive the call. Host
// code runs inside, through DoScroll, RedrawScrollBar and dispatched messages.
void CKTKScrollBase::PerformTrackInit(HWND hWnd, POINT point, SCROLLBAR_POSINFO* pSBInfo, BOOL bDirect)
{
    // Without a window nothing can hold the capture: no press would end.
    if (!::IsWindow(hWnd))
        return;
    SCROLLBAR_POSINFO& spi = *pSBInfo;
    m_pSBTrack = std::make_unique<SCROLLBAR_TRACKINFO>();
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    pTrack->cmdSB = kPartUnknown;
    pTrack->hWndTrack = hWnd;
    pTrack->pSBInfo = pSBInfo;

    const int a = Along(spi, point);
    BOOL bThumb = FALSE;
    if (a < spi.pxUpArrow) {
        spi.ht = htFirstArrow;
        pTrack->cmdSB = SB_LINEUP;
        pTrack->rcTrack = BarRect(spi, spi.pxTop, spi.pxUpArrow);
    } else if (a >= spi.pxDownArrow) {
        spi.ht = htSecondArrow;
        pTrack->cmdSB = SB_LINEDOWN;
        pTrack->rcTrack = BarRect(spi, spi.pxDownArrow, spi.pxBottom);
    } else if (a < spi.pxThumbTop) {
        spi.ht = htPageBefore;
        pTrack->cmdSB = SB_PAGEUP;
        pTrack->rcTrack = BarRect(spi, spi.pxUpArrow, spi.pxThumbTop);
        bThumb = bDirect;
    } else if (a < spi.pxThumbBottom) {
        spi.ht = htThumb;
        bThumb = TRUE;
    } else {
        spi.ht = htPageAfter;
        pTrack->cmdSB = SB_PAGEDOWN;
        pTrack->rcTrack = BarRect(spi, spi.pxThumbBottom, spi.pxDownArrow);
        bThumb = bDirect;
    }

    if (bThumb) {
        // A thumb filling the whole track has nowhere to go.
        if (spi.cpxThumb >= spi.pxDownArrow - spi.pxUpArrow) {
            // Dropping the record keeps GetScrollBarTrackInfo null, since no loop will run; the
            // capture has not been taken yet.
            m_pSBTrack.reset();
            return;
        }
        spi.ht = htThumb;
        pTrack->cmdSB = kPartThumb;
        CKTKMarkupScrollBar::CalcTrackDragRect(pTrack);
        spi.pxStart = spi.pxThumbTop;
        pTrack->pxOld = spi.pxThumbTop;
        pTrack->posOld = spi.pos;
        pTrack->posNew = spi.pos;
        // Added to the pointer, this gives the thumb's top. A thumb at 50 pressed at 56 gets -6,
        // so moving to 70 puts its top at 64. A direct press with a 20-pixel thumb gets -10, which
        // centres it.
        pTrack->dpxThumb = bDirect ? -spi.cpxThumb / 2 : spi.pxStart - a;
        pTrack->bTrackThumb = TRUE;
        ::SetCapture(hWnd);
        // The host hears the current position once before any movement, because MoveThumb reports
        // only changed positions.
        DoScroll(SB_THUMBTRACK, spi.pos);
    }

    ::SetCapture(hWnd);
    // The press is fed through the same handlers as later messages. On a button it causes the
    // first scroll, since the record starts with fHitOld clear; in a direct drag it moves the
    // thumb under the pointer at once.
    if (pTrack->bTrackThumb) {
        OnTrackThumbMessage(WM_LBUTTONDOWN, point);
        RedrawScrollBar();
    } else {
        OnTrackButtonMessage(WM_LBUTTONDOWN, point);
    }

    // The flag is on this stack frame so that it can still be read after the host is destroyed.
    // Members may be touched below only while it is clear.
    BOOL bHostGone = FALSE;
    m_pbHostGone = &bHostGone;
    CKTKMouseManager* pMouseManager = KTKGetMouseManager();
    pMouseManager->LockMouseMove();
    CKTKCaptureMessagePump pump(hWnd);
    RunTrackingLoop(pump);
    pMouseManager->UnlockMouseMove();

    ::KillTimer(hWnd, kRepeatTimerId);
    // A loop ended by a quit must not leave the mouse held.
    if (::IsWindow(hWnd) && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    // The record is dropped before the redraw, so that the bar is no longer reported as tracked
    // when it is painted.
    if (!bHostGone) {
        m_pSBTrack.reset();
        if (::IsWindow(hWnd)) {
            spi.ht = HitTestScrollBar(GetClientCursor(hWnd));
            RedrawScrollBar();
        }
    }
    if (pump.IsQuit()) {
        // The quit belongs to the loop that runs the program.
        pump.RepostQuit();
    } else if (!bHostGone) {
        WaitForAnimation(hWnd, &bHostGone);
    }
    // The pointer must not outlast this frame, or the destructor would later write to dead stack
    // memory.
    if (!bHostGone)
        m_pbHostGone = nullptr;
}

void CKTKScrollBase::RunTrackingLoop(CKTKCaptureMessagePump& pump)
{
    const HWND hWnd = m_pSBTrack->hWndTrack;
    // The window and the flag's address are copied out of the members, because the handler may be
    // called after the host is gone.
    const BOOL* pbHostGone = m_pbHostGone;
    pump.Run([this, hWnd, pbHostGone](const MSG& msg) {
        if (*pbHostGone)
            return ktkCaptureEnd;
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kRepeatTimerId) {
            OnRepeatTimer();
            return ktkCaptureHandled;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kAnimationTimerId) {
            OnAnimate();
            return ktkCaptureHandled;
        }
        if (!IsMouseMessage(msg.message))
            return ktkCaptureDispatch;
        // The casts to short keep coordinates negative when the pointer is left of or above the
        // origin. Wheel messages already carry screen coordinates; the others are relative to
        // their own window, so they go through the screen to reach this one's.
        POINT point{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (msg.message != WM_MOUSEWHEEL && msg.message != WM_MOUSEHWHEEL)
            ::ClientToScreen(msg.hwnd, &point);
        ::ScreenToClient(hWnd, &point);
        if (m_pSBTrack->bTrackThumb)
            OnTrackThumbMessage(msg.message, point);
        else
            OnTrackButtonMessage(msg.message, point);
        return ktkCaptureHandled;
    });
}

void CKTKScrollBase::WaitForAnimation(HWND hWnd, const BOOL* pbHostGone)
{
    // The flag is tested before m_bAnimation, which must not be read once the host is destroyed.
    while (::IsWindow(hWnd) && !*pbHostGone && m_bAnimation) {
        MSG msg;
        // GetMessage returns 0 for WM_QUIT and removes it, so it is posted again with its exit
        // code for the outer loop.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kAnimationTimerId) {
            OnAnimate();
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

POINT CKTKScrollBase::GetClientCursor(HWND hWnd)
{
    POINT point{};
    m_pfnGetCursorPos(&point);
    ::ScreenToClient(hWnd, &point);
    return point;
}

void CKTKScrollBase::StartRepeatTimer(UINT nPeriod)
{
    // Setting a timer with the same window and id replaces the running one; this is how the long
    // first delay gives way to the short repeat.
    m_nTimerElapse = nPeriod;
    m_pSBTrack->hTimerSB = ::SetTimer(m_pSBTrack->hWndTrack, kRepeatTimerId, nPeriod, nullptr);
}

// Updates whether the pointer is on the pressed part and scrolls when it enters. Message 0, sent
// by OnRepeatTimer, only refreshes that state.
void CKTKScrollBase::OnTrackButtonMessage(UINT nMessage, POINT point)
{
    if (nMessage != 0 && !IsMouseMessage(nMessage))
        return;
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    const SCROLLBAR_POSINFO& spi = *pTrack->pSBInfo;
    // A page area ends where the thumb has moved to.
    if (pTrack->cmdSB == SB_PAGEUP)
        (spi.fVert ? pTrack->rcTrack.bottom : pTrack->rcTrack.right) = spi.pxThumbTop;
    else if (pTrack->cmdSB == SB_PAGEDOWN)
        (spi.fVert ? pTrack->rcTrack.top : pTrack->rcTrack.left) = spi.pxThumbBottom;

    const BOOL bInside = ::PtInRect(&pTrack->rcTrack, point);
    const BOOL bChanged = bInside != pTrack->fHitOld;
    if (bChanged) {
        pTrack->fHitOld = bInside;
        RedrawScrollBar();
    }

    UINT nPeriod = 0;
    switch (nMessage) {
    case WM_MOUSEMOVE:
        // With a double-click time of 500 ms, coming back onto the part repeats after 50 ms, while
        // the press below waits 400 ms.
        nPeriod = m_pfnGetDoubleClickTime() / 10;
        break;
    case WM_LBUTTONDOWN:
        nPeriod = m_pfnGetDoubleClickTime() * 4 / 5;
        break;
    case WM_LBUTTONUP:
        EndTracking();
        return;
    default:
        return;
    }
    // Moves within the part do nothing here, so the scrolling speed depends on the timer and not
    // on mouse movement.
    if (bInside && bChanged) {
        StartRepeatTimer(nPeriod);
        DoScroll(pTrack->cmdSB, 0);
    }
}

void CKTKScrollBase::OnRepeatTimer()
{
    if (m_pSBTrack->bTrackThumb)
        return;
    // The hit is tested afresh because a page scroll can bring the thumb under a pointer that
    // never moved. The part then no longer contains the pointer, and scrolling pauses.
    OnTrackButtonMessage(0, GetClientCursor(m_pSBTrack->hWndTrack));
    if (!m_pSBTrack->fHitOld)
        return;
    StartRepeatTimer(m_pfnGetDoubleClickTime() / 10);
    DoScroll(m_pSBTrack->cmdSB, 0);
}

void CKTKScrollBase::OnTrackThumbMessage(UINT nMessage, POINT point)
{
    if (!IsMouseMessage(nMessage))
        return;
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    const SCROLLBAR_POSINFO& spi = *pTrack->pSBInfo;
    // The starting place is the default, so leaving the drag area snaps the thumb back. A
    // fixed-length thumb ignores the area and keeps following.
    int px = spi.pxStart;
    if (::PtInRect(&pTrack->rcTrack, point) || HasFixedThumb())
        px = std::clamp(Along(spi, point) + pTrack->dpxThumb, spi.pxMin, spi.pxMin + spi.cpx);
    MoveThumb(px);
    // GetKeyState is negative while the button is down. Testing it also ends a drag whose release
    // message never arrived here.
    if (nMessage == WM_LBUTTONUP || ::GetKeyState(VK_LBUTTON) >= 0)
        EndTracking();
}

void CKTKScrollBase::MoveThumb(int px)
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    SCROLLBAR_POSINFO& spi = *pTrack->pSBInfo;
    if (px == pTrack->pxOld)
        return;
    pTrack->posNew = KTKScrollPosFromThumb(spi, px);
    // Several pixels can stand for one position, so the host is told only when the position
    // changes, though the thumb moves each time.
    if (pTrack->posNew != pTrack->posOld) {
        DoScroll(SB_THUMBTRACK, pTrack->posNew);
        pTrack->posOld = pTrack->posNew;
    }
    // Written after DoScroll, because a host that lays the bar out again there moves the thumb to
    // its position's exact pixel; this puts it back under the pointer.
    spi.pxThumbTop = px;
    spi.pxThumbBottom = px + spi.cpxThumb;
    pTrack->pxOld = px;
    RedrawScrollBar();
}

// Gives up the capture, which lets the loop finish, then reports the end. A drag first sends its
// last tracked position as final; both kinds close with SB_ENDSCROLL.
void CKTKScrollBase::EndTracking()
{
    SCROLLBAR_TRACKINFO* pTrack = m_pSBTrack.get();
    ::ReleaseCapture();
    if (pTrack->bTrackThumb) {
        DoScroll(SB_THUMBPOSITION, pTrack->posOld);
        RedrawScrollBar();
    } else {
        ::KillTimer(pTrack->hWndTrack, kRepeatTimerId);
        pTrack->hTimerSB = 0;
    }
    DoScroll(SB_ENDSCROLL, 0);
}
