// The scroll-bar engine of the skin objects: layout from the scroll state,
// hit testing, redrawing, and the modal tracking of a held mouse button that
// sends WM_HSCROLL / WM_VSCROLL as the system's scroll bar does.

#include "toolkit/skin/SkinObjectFrame.h"

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <algorithm>

namespace {

// Marks a drag in the tracking record's code field. The drag itself sends SB_THUMBTRACK and
// SB_THUMBPOSITION, not this value.
constexpr int kThumbDrag = 4;

// Along the bar: y of a vertical bar, x of a horizontal one.
int Along(const KTK_SKINSCROLLBAR_POSINFO* pInfo, int x, int y)
{
    return pInfo->bVertical ? y : x;
}

// A rectangle from its along and across extents.
RECT BarRect(BOOL bVertical, int nAlongStart, int nAlongEnd, int nAcrossStart, int nAcrossEnd)
{
    return bVertical ? RECT{nAcrossStart, nAlongStart, nAcrossEnd, nAlongEnd}
                     : RECT{nAlongStart, nAcrossStart, nAlongEnd, nAcrossEnd};
}

} // namespace

// A scroll-bar control is measured in client coordinates, and a window's own bars in window
// coordinates from the window's top left corner. Drawing, hit testing and tracking depend on the
// same split.
void CKTKSkinObjectFrame::GetScrollBarRect(LPRECT lpRect, int nBar)
{
    if (nBar == SB_CTL) {
        ::GetClientRect(m_hWnd, lpRect);
        return;
    }
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    int cxVScroll = pMetrics ? pMetrics->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
    int cyHScroll = pMetrics ? pMetrics->m_cyHScroll : ::GetSystemMetrics(SM_CYHSCROLL);
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    // For a window at (100, 50) whose client area begins at screen (108, 80), the client rectangle
    // now starts at (8, 30).
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    if (nBar == SB_VERT) {
        lpRect->top = rcClient.top;
        lpRect->bottom = rcClient.bottom;
        lpRect->left = (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) ? rcClient.left - cxVScroll
                                                                                         : rcClient.right;
        lpRect->right = lpRect->left + cxVScroll;
    } else {
        lpRect->left = rcClient.left;
        lpRect->right = rcClient.right;
        lpRect->top = rcClient.bottom;
        lpRect->bottom = lpRect->top + cyHScroll;
    }
}

// Lays the bar out along its own axis, so one set of sums serves both directions. Take a vertical
// bar from 0 to 200 with 17-pixel arrows, range 0 to 99, page 10 and position 45: the thumb is 17
// long, its travel is 149, and it lies from 92 to 109. The bVertical field must be set beforehand.
void CKTKSkinObjectFrame::CalcScrollBarInfo(const RECT* prc, KTK_SKINSCROLLBAR_POSINFO* pInfo,
                                            const SCROLLINFO* pScrollInfo)
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    int nArrow = pInfo->bVertical ? (pMetrics ? pMetrics->m_cyVScroll : ::GetSystemMetrics(SM_CYVSCROLL))
                                  : (pMetrics ? pMetrics->m_cxHScroll : ::GetSystemMetrics(SM_CXHSCROLL));
    pInfo->rcBar = *prc;
    pInfo->pxTop = pInfo->bVertical ? prc->top : prc->left;
    pInfo->pxBottom = pInfo->bVertical ? prc->bottom : prc->right;
    pInfo->pxLeft = pInfo->bVertical ? prc->left : prc->top;
    pInfo->pxRight = pInfo->bVertical ? prc->right : prc->bottom;
    pInfo->nMin = pScrollInfo->nMin;
    pInfo->nMax = pScrollInfo->nMax;
    pInfo->nPage = static_cast<int>(pScrollInfo->nPage);
    pInfo->nPos = pScrollInfo->nPos;
    pInfo->pxThumb = nArrow;

    // A bar shorter than two arrows splits its length between them: 20 pixels give two arrows of
    // 10 and no track.
    int arrow = std::min(nArrow, (pInfo->pxBottom - pInfo->pxTop) / 2);
    pInfo->pxDownArrow = pInfo->pxBottom - arrow;
    pInfo->pxUpArrow = pInfo->pxTop + arrow;

    int nRange = pInfo->nMax - pInfo->nMin + 1;
    // Without a page size the thumb keeps the arrow's length. A proportional thumb is held to at
    // least 16 pixels, or half an arrow if that is more, so it can still be grabbed.
    if (pInfo->nPage && nRange)
        pInfo->pxThumb = std::max(::MulDiv(pInfo->pxDownArrow - pInfo->pxUpArrow, pInfo->nPage, nRange),
                                  std::max(16, nArrow / 2));

    pInfo->pxTrackStart = pInfo->pxTop + arrow;
    pInfo->pxTrackRange = std::max(0, (pInfo->pxBottom - arrow) - pInfo->pxTrackStart - pInfo->pxThumb);

    // The number of steps the position can take. When it is 0 there is nothing to divide by, and
    // the thumb is placed one pixel before the track.
    int d = nRange - std::max(pInfo->nPage, 1);
    int nStart = d == 0 ? pInfo->pxTrackStart - 1
                        : ::MulDiv(pInfo->nPos - pInfo->nMin, pInfo->pxTrackRange, d) + pInfo->pxTrackStart;
    pInfo->pxThumbTop = nStart;
    pInfo->pxThumbBottom = nStart + pInfo->pxThumb;
}

// Refreshes the layout from the window's current scroll state. The bar number and direction must
// already be in the record, as they are only read here.
void CKTKSkinObjectFrame::SetupScrollBarInfo(KTK_SKINSCROLLBAR_POSINFO* pInfo)
{
    RECT rc;
    GetScrollBarRect(&rc, pInfo->nBar);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ::GetScrollInfo(m_hWnd, pInfo->nBar, &si);
    CalcScrollBarInfo(&rc, pInfo, &si);
}

// The point must be in the coordinates of rcBar. The comparisons go along the bar from its start,
// so each one relies on the earlier ones having failed; a start edge belongs to its part and an
// end edge to the next.
int CKTKSkinObjectFrame::HitTestScrollBar(const KTK_SKINSCROLLBAR_POSINFO* pInfo, int x, int y) const
{
    POINT pt{x, y};
    if (!pInfo->bVisible || !::PtInRect(&pInfo->rcBar, pt))
        return ktkScrollHitNone;
    int p = Along(pInfo, x, y);
    if (p < pInfo->pxUpArrow)
        return ktkScrollHitFirstArrow;
    if (p >= pInfo->pxDownArrow)
        return ktkScrollHitSecondArrow;
    if (p < pInfo->pxThumbTop)
        return ktkScrollHitPageBefore;
    if (p < pInfo->pxThumbBottom)
        return ktkScrollHitThumb;
    return ktkScrollHitPageAfter;
}

void CKTKSkinObjectFrame::DrawScrollBar(CDC* pDC, KTK_SKINSCROLLBAR_POSINFO* pInfo)
{
    if (CKTKSkinManagerSchema* pSchema = GetSchema())
        pSchema->DrawScrollBar(pDC, this, pInfo);
}

void CKTKSkinObjectFrame::RedrawScrollBar(int nBarIndex)
{
    if (nBarIndex == 0 || nBarIndex == 1)
        RedrawScrollBar(&m_spi[nBarIndex]);
}

void CKTKSkinObjectFrame::RedrawScrollBar(KTK_SKINSCROLLBAR_POSINFO* pInfo)
{
    // A window not on screen shows no bar; it is drawn, re-read, when the
    // window's frame is painted.
    if (!pInfo->bVisible || !::IsWindowVisible(m_hWnd))
        return;
    // The DC has to match the coordinates GetScrollBarRect uses: client for a control, whole
    // window for a frame bar.
    HDC hDC = pInfo->nBar == SB_CTL ? ::GetDC(m_hWnd) : ::GetWindowDC(m_hWnd);
    RECT rc;
    GetScrollBarRect(&rc, pInfo->nBar);
    {
        // The inner block ends the buffer's life before the DC it was built on is released.
        CKTKBufferDCEx dcBuffer(hDC, rc);
        // During a drag the layout is kept, because MoveThumb has set the thumb by hand. Reading
        // it again would put the thumb back at the window's stored position if the owner does not
        // follow the drag.
        if (!m_pSBTrack || !m_pSBTrack->bDragging)
            SetupScrollBarInfo(pInfo);
        DrawScrollBar(&dcBuffer, pInfo);
    }
    ::ReleaseDC(m_hWnd, hDC);
}

// A null receiver drops the message, which is the state EndScrollTracking leaves behind. The
// position travels in 16 bits, as in the system's message.
void CKTKSkinObjectFrame::SendScrollMessage(HWND hWndCtl, HWND hWndNotify, int nCode, int nPos, BOOL bVertical)
{
    if (hWndNotify)
        ::SendMessageW(hWndNotify, bVertical ? WM_VSCROLL : WM_HSCROLL,
                       MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)),
                       reinterpret_cast<LPARAM>(hWndCtl));
}

// Inverse of the thumb placement in CalcScrollBarInfo. In the example there, a thumb at 92 is 75
// pixels into a travel of 149, and 90 * 75 / 149 gives position 45 again. The far end gives the
// last full page, 99 - 10 + 1 = 90.
int CKTKSkinObjectFrame::PosFromThumb(const KTK_SKINSCROLLBAR_POSINFO* pInfo, int px) const
{
    if (px < pInfo->pxTrackStart)
        return pInfo->nMin;
    if (px < pInfo->pxTrackStart + pInfo->pxTrackRange)
        return pInfo->nMin
            + ::MulDiv(pInfo->nMax - pInfo->nMin - (pInfo->nPage ? pInfo->nPage - 1 : 0), px - pInfo->pxTrackStart,
                       pInfo->pxTrackRange);
    return pInfo->nPage ? pInfo->nMax - pInfo->nPage + 1 : pInfo->nMax;
}

// --- Tracking -----------------------------------------------------------------------------

CPoint CKTKSkinObjectFrame::ScreenToTrackPoint(CPoint point) const
{
    if (m_pSBTrack->bWindowCoords) {
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        point.Offset(-rcWindow.left, -rcWindow.top);
    } else {
        ::ScreenToClient(m_hWnd, &point);
    }
    return point;
}

// Runs its own message loop from the press until the button is released or the capture is lost, so
// it returns only when the scrolling is over. The record in m_pSBTrack exists for that time and is
// freed here. The point and the layout must be in the same coordinates.
void CKTKSkinObjectFrame::TrackScrollBar(int x, int y, KTK_SKINSCROLLBAR_POSINFO* pInfo, BOOL bShift)
{
    int p = Along(pInfo, x, y);
    auto pTrack = new KTK_SKINSCROLLBAR_TRACKINFO{};
    pTrack->bVertical = pInfo->bVertical;
    if (pInfo->nBar == SB_CTL) {
        pTrack->hWndCtl = m_hWnd;
        pTrack->hWndNotify = ::GetParent(m_hWnd);
    } else {
        pTrack->hWndNotify = m_hWnd;
        pTrack->bWindowCoords = TRUE;
    }
    pTrack->nCode = -1;
    pTrack->nBar = pInfo->nBar;
    pTrack->pPosInfo = pInfo;
    m_pSBTrack = pTrack;

    BOOL bThumb = FALSE;
    int nAlongStart = 0;
    int nAlongEnd = 0;
    if (p < pInfo->pxUpArrow) {
        pInfo->nHotPart = ktkScrollHitFirstArrow;
        pTrack->nCode = SB_LINEUP;
        nAlongStart = pInfo->pxTop;
        nAlongEnd = pInfo->pxUpArrow;
    } else if (p >= pInfo->pxDownArrow) {
        pInfo->nHotPart = ktkScrollHitSecondArrow;
        pTrack->nCode = SB_LINEDOWN;
        nAlongStart = pInfo->pxDownArrow;
        nAlongEnd = pInfo->pxBottom;
    } else if (p < pInfo->pxThumbTop) {
        pInfo->nHotPart = ktkScrollHitPageBefore;
        pTrack->nCode = SB_PAGEUP;
        nAlongStart = pInfo->pxUpArrow;
        nAlongEnd = pInfo->pxThumbTop;
        // With Shift, a press in a page area becomes a thumb drag to that point.
        bThumb = bShift;
    } else if (p < pInfo->pxThumbBottom) {
        pInfo->nHotPart = ktkScrollHitThumb;
        bThumb = TRUE;
    } else {
        pInfo->nHotPart = ktkScrollHitPageAfter;
        pTrack->nCode = SB_PAGEDOWN;
        nAlongStart = pInfo->pxThumbBottom;
        nAlongEnd = pInfo->pxDownArrow;
        bThumb = bShift;
    }
    pTrack->rcPart = BarRect(pInfo->bVertical, nAlongStart, nAlongEnd, pInfo->pxLeft, pInfo->pxRight);

    if (bThumb) {
        // A thumb that fills the track cannot move, so the record is dropped before the capture is
        // taken.
        if (pInfo->pxThumb >= pInfo->pxDownArrow - pInfo->pxUpArrow) {
            delete pTrack;
            m_pSBTrack = nullptr;
            pInfo->nHotPart = ktkScrollHitNone;
            return;
        }
        pInfo->nHotPart = ktkScrollHitThumb;
        pTrack->nCode = kThumbDrag;
        int nThickness = pInfo->pxRight - pInfo->pxLeft;
        int nThumbMetric = ::GetSystemMetrics(pInfo->bVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
        // The mouse may stray this far before the thumb springs back: on a bar 17 pixels thick,
        // 136 pixels to either side.
        pTrack->rcPart = BarRect(pInfo->bVertical, pInfo->pxTop - 2 * nThumbMetric,
                                 pInfo->pxBottom + 2 * nThumbMetric, pInfo->pxLeft - 8 * nThickness,
                                 pInfo->pxRight + 8 * nThickness);
        pInfo->pxThumbStart = pTrack->pxThumbPos = pInfo->pxThumbTop;
        pTrack->nPos = pTrack->nTrackPos = pInfo->nPos;
        // Shift centres the thumb on the mouse.
        pTrack->nThumbOffset = bShift ? -pInfo->pxThumb / 2 : pInfo->pxThumbStart - p;
        pTrack->bDragging = TRUE;
        ::SetCapture(m_hWnd);
        SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, SB_THUMBTRACK, pTrack->nPos, pTrack->bVertical);
    }

    ::SetCapture(m_hWnd);
    // The press is handled as the first tracking step, so a short click scrolls once without
    // waiting for the timer.
    if (pTrack->bDragging)
        TrackThumb(WM_LBUTTONDOWN, x, y);
    else
        TrackArrowOrPage(WM_LBUTTONDOWN, x, y);

    while (::GetCapture() == m_hWnd && m_pSBTrack->hWndNotify) {
        MSG msg;
        // WM_QUIT is posted again so that the outer message loop sees it too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_TIMER && msg.wParam == KTK_SKIN_TIMER_SCROLLREPEAT && msg.hwnd == m_hWnd) {
            OnScrollTimer();
        } else if (msg.message >= WM_MOUSEFIRST && msg.message <= 0x20D) {
            // The casts keep the sign, since coordinates are negative to the left of or above the
            // window.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            // Wheel messages already carry screen coordinates; the other mouse messages are
            // relative to their window.
            if (msg.message != WM_MOUSEWHEEL && msg.message != WM_MOUSEHWHEEL)
                ::ClientToScreen(msg.hwnd, &point);
            point = ScreenToTrackPoint(point);
            if (m_pSBTrack->bDragging)
                TrackThumb(msg.message, point.x, point.y);
            else
                TrackArrowOrPage(msg.message, point.x, point.y);
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    // If the capture was lost, EndScrollTracking has not run and the repeat timer may still be
    // alive.
    if (m_pSBTrack->nTimerId)
        ::KillTimer(m_hWnd, KTK_SKIN_TIMER_SCROLLREPEAT);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    pInfo->nHotPart = ktkScrollHitNone;
    // The record must be gone before the redraw, which then reads the true scroll state and draws
    // the bar as untracked.
    delete m_pSBTrack;
    m_pSBTrack = nullptr;
    RedrawScrollBar(pInfo);
}

// Handles a held arrow or page area. A message of 0 comes from the timer and only updates whether
// the mouse is inside.
void CKTKSkinObjectFrame::TrackArrowOrPage(UINT nMessage, int x, int y)
{
    if (nMessage && (nMessage < WM_MOUSEFIRST || nMessage > 0x20D))
        return;
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = m_pSBTrack;
    KTK_SKINSCROLLBAR_POSINFO* pInfo = pTrack->pPosInfo;
    // Each page step moves the thumb, so the page area is cut back to its new edge. Once the thumb
    // reaches the mouse, the point is outside and the repeat stops there.
    if (pTrack->nCode == SB_PAGEUP)
        (pInfo->bVertical ? pTrack->rcPart.bottom : pTrack->rcPart.right) = pInfo->pxThumbTop;
    else if (pTrack->nCode == SB_PAGEDOWN)
        (pInfo->bVertical ? pTrack->rcPart.top : pTrack->rcPart.left) = pInfo->pxThumbBottom;

    POINT pt{x, y};
    BOOL bInside = ::PtInRect(&pTrack->rcPart, pt);
    BOOL bCameInside = bInside && !pTrack->bInside;
    if (bInside != pTrack->bInside) {
        pTrack->bInside = bInside;
        RedrawScrollBar(pInfo);
    }

    UINT nDelay = 0;
    switch (nMessage) {
    case WM_MOUSEMOVE:
        // With a double-click time of 500 ms, coming back into the part repeats after 50 ms, while
        // the first press waits 400 ms.
        nDelay = ::GetDoubleClickTime() / 10;
        break;
    case WM_LBUTTONDOWN:
        pTrack->nTimerId = 0;
        nDelay = ::GetDoubleClickTime() * 4 / 5;
        break;
    case WM_LBUTTONUP:
        EndScrollTracking();
        return;
    default:
        return;
    }
    // Only entering the part scrolls at once; further moves inside it leave the repeating to the
    // timer.
    if (bCameInside) {
        pTrack->nTimerId = ::SetTimer(m_hWnd, KTK_SKIN_TIMER_SCROLLREPEAT, nDelay, nullptr);
        SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, pTrack->nCode, 0, pTrack->bVertical);
    }
}

void CKTKSkinObjectFrame::OnScrollTimer()
{
    CPoint point;
    ::GetCursorPos(&point);
    point = ScreenToTrackPoint(point);
    TrackArrowOrPage(0, point.x, point.y);
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = m_pSBTrack;
    if (pTrack && pTrack->hWndNotify && pTrack->bInside) {
        // Setting the same timer again replaces the long first delay with the short repeat
        // interval.
        pTrack->nTimerId = ::SetTimer(m_hWnd, KTK_SKIN_TIMER_SCROLLREPEAT, ::GetDoubleClickTime() / 10, nullptr);
        SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, pTrack->nCode, 0, pTrack->bVertical);
    }
}

void CKTKSkinObjectFrame::TrackThumb(UINT nMessage, int x, int y)
{
    if (nMessage < WM_MOUSEFIRST || nMessage > 0x20D)
        return;
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = m_pSBTrack;
    KTK_SKINSCROLLBAR_POSINFO* pInfo = pTrack->pPosInfo;
    POINT pt{x, y};
    // The fallback is the thumb's position at the press, used when the mouse is too far from the
    // bar.
    int px = pInfo->pxThumbStart;
    if (::PtInRect(&pTrack->rcPart, pt))
        px = std::clamp(Along(pInfo, x, y) + pTrack->nThumbOffset, pInfo->pxTrackStart,
                        pInfo->pxTrackStart + pInfo->pxTrackRange);
    MoveThumb(px);
    pTrack->bInside = TRUE;
    // The key state also ends the drag when the button is up but no button-up message arrived
    // here. The thumb has been moved by then, so the final point counts.
    if (nMessage == WM_LBUTTONUP || ::GetKeyState(VK_LBUTTON) >= 0)
        EndScrollTracking();
}

void CKTKSkinObjectFrame::MoveThumb(int px)
{
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = m_pSBTrack;
    KTK_SKINSCROLLBAR_POSINFO* pInfo = pTrack->pPosInfo;
    if (px == pTrack->pxThumbPos)
        return;
    px = std::min(px, pInfo->pxTrackStart + pInfo->pxTrackRange);
    pTrack->nTrackPos = PosFromThumb(pInfo, px);
    // Several pixels can map to one position, so the owner hears only of real changes while the
    // thumb still follows each pixel.
    if (pTrack->nTrackPos != pTrack->nPos) {
        SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, SB_THUMBTRACK, pTrack->nTrackPos, pTrack->bVertical);
        pTrack->nPos = pTrack->nTrackPos;
    }
    pInfo->pxThumbTop = px;
    pInfo->pxThumbBottom = px + pInfo->pxThumb;
    pTrack->pxThumbPos = px;
    RedrawScrollBar(pInfo);
}

// Sends the closing messages in order: the final position after a drag, then SB_ENDSCROLL. The
// record is not freed here, because the callers and the loop still use it.
void CKTKSkinObjectFrame::EndScrollTracking()
{
    KTK_SKINSCROLLBAR_TRACKINFO* pTrack = m_pSBTrack;
    ::ReleaseCapture();
    if (pTrack->bDragging) {
        SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, SB_THUMBPOSITION, pTrack->nPos, pTrack->bVertical);
        RedrawScrollBar(pTrack->pPosInfo);
    } else if (pTrack->nTimerId) {
        ::KillTimer(m_hWnd, KTK_SKIN_TIMER_SCROLLREPEAT);
        pTrack->nTimerId = 0;
    }
    SendScrollMessage(pTrack->hWndCtl, pTrack->hWndNotify, SB_ENDSCROLL, 0, pTrack->bVertical);
    // Ends the loop in TrackScrollBar, and must follow the last message, which needs the receiver.
    pTrack->hWndNotify = nullptr;
}
