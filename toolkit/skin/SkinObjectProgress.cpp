/*
 * Turns a progress control's own state into a skinned picture and runs the marquee animation in
 * the control's place. Painting and printing both end in OnDraw, which lays down the background
 * and bar, then hands over to DrawMarquee or DrawPosition by window style. A plain bar keeps its
 * range and position in the control, and DrawPosition asks for them at each paint. A marquee bar
 * lives on m_nMarqueeOffset instead: PBM_SETMARQUEE resets it and sets the timer, and each tick or
 * PBM_STEPIT advances it through StepMarquee and invalidates the window.
 */
#include "toolkit/skin/SkinObjectProgress.h"

#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectProgress, CKTKSkinObjectFrame)

namespace {

// PROGRESS parts, all drawn with state 0.
constexpr int kPartBar = 1;
constexpr int kPartBarVert = 2;
constexpr int kPartChunk = 3;
constexpr int kPartChunkVert = 4;

constexpr int kMarqueeChunks = 5;
// Width in pixels of the single block drawn when the skin asks for a solid marquee, that is, a
// chunk size of 1 with no space.
constexpr int kMarqueeBlock = 40;
constexpr int kSolidMarqueeStep = 8;
// Gap between chunks when the skin class names none. DrawMarquee and StepMarquee must use the same
// fallback, or the steps no longer match the drawn chunks.
constexpr int kDefaultSpace = 2;
// Periods up to this many milliseconds move the block two steps a tick.
constexpr int kFastMarqueePeriod = 50;

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectProgress, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectProgress::OnEraseBkgndMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectProgress::OnPaintMessage)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectProgress::OnCreateMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectProgress::OnPrintClientMessage)
    ON_MESSAGE(PBM_SETMARQUEE, &CKTKSkinObjectProgress::OnSetMarqueeMessage)
    ON_MESSAGE(PBM_STEPIT, &CKTKSkinObjectProgress::OnStepItMessage)
    ON_MESSAGE(PBM_SETPOS, &CKTKSkinObjectProgress::OnSetPosMessage)
    ON_MESSAGE(WM_TIMER, &CKTKSkinObjectProgress::OnTimerMessage)
END_MESSAGE_MAP()

CKTKSkinObjectProgress::CKTKSkinObjectProgress()
{
    m_strSkinClassName = L"PROGRESS";
}

BOOL CKTKSkinObjectProgress::IsVertical() const
{
    return (KTKWindowStyle(m_hWnd) & PBS_VERTICAL) != 0;
}

BOOL CKTKSkinObjectProgress::IsMarquee() const
{
    return (KTKWindowStyle(m_hWnd) & PBS_MARQUEE) != 0;
}

// The client rectangle less the bar part's sizing margins.
CRect CKTKSkinObjectProgress::GetFillRect(const CRect& rcClient)
{
    // Without a skin class the margins count as zero and the whole client rectangle comes back.
    CRect rc(rcClient);
    if (CKTKSkinManagerClass* pClass = GetSkinClass()) {
        CRect rcMargins = pClass->GetThemeMargins(IsVertical() ? kPartBarVert : kPartBar, 0, TMT_SIZINGMARGINS);
        rc.left += rcMargins.left;
        rc.top += rcMargins.top;
        rc.right -= rcMargins.right;
        rc.bottom -= rcMargins.bottom;
    }
    return rc;
}

void CKTKSkinObjectProgress::SetStaticEdge(BOOL bEdge)
{
    // The comparison yields exactly 0 or 1, so bEdge must be TRUE or FALSE and not just any
    // nonzero value. An unchanged edge returns early and spares the frame recalculation, which
    // SWP_FRAMECHANGED forces because a new edge style alters the non-client size.
    const BOOL bHasEdge = (KTKWindowExStyle(m_hWnd) & WS_EX_STATICEDGE) != 0;
    if (bHasEdge == bEdge)
        return;
    ModifyStyleEx(bEdge ? 0 : WS_EX_STATICEDGE, bEdge ? WS_EX_STATICEDGE : 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKTKSkinObjectProgress::OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded)
{
    CKTKSkinObjectFrame::OnSkinSwitched(bWasLoaded, bIsLoaded);
    // Themed bars have no edge of their own.
    BOOL bThemed = bIsLoaded;
    // With the skin unloaded, an active Windows theme still counts as themed, so the edge returns
    // only when neither of them draws the bar.
    if (!bThemed) {
        CKTKWinThemeWrapper wrapper;
        bThemed = wrapper.IsThemeActive();
    }
    SetStaticEdge(!bThemed);
}

void CKTKSkinObjectProgress::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Everything is drawn to the buffer over the full client area, which is why WM_ERASEBKGND can
    // be answered without erasing.
    CKTKBufferDC dc(pDC->m_hDC, rcClient);
    dc.FillSolidRect(&rcClient, GetColor(COLOR_BTNFACE));
    CKTKSkinManagerClass* pClass = GetSkinClass();
    if (!pClass)
        return;
    const BOOL bVertical = IsVertical();
    pClass->DrawThemeBackground(&dc, bVertical ? kPartBarVert : kPartBar, 0, &rcClient);
    const CRect rcInner = GetFillRect(rcClient);
    const int nChunkPart = bVertical ? kPartChunkVert : kPartChunk;
    if (IsMarquee())
        DrawMarquee(&dc, rcClient, rcInner, nChunkPart);
    else
        DrawPosition(&dc, rcClient, rcInner, nChunkPart);
}

void CKTKSkinObjectProgress::DrawMarquee(CDC* pDC, const CRect& rcClient, const CRect& rcInner, int nChunkPart)
{
    // OnDraw comes here only after it has found a skin class, so the pointer is used unchecked;
    // any new caller has to make the same test first.
    CKTKSkinManagerClass* pClass = GetSkinClass();
    const int nChunk = pClass->GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, rcInner.Height() * 2 / 3);
    const int nSpace = pClass->GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, kDefaultSpace);
    int x = rcClient.left + m_nMarqueeOffset;
    if (nChunk != 1 || nSpace != 0) {
        // Chunks that reach the right end are cut there and the rest go on from the left. With a
        // client width of 100, chunk 12, space 2 and offset 70, they start at 70, 84, 98 (cut to 2
        // pixels), 0 and 14.
        for (int i = 0; i < kMarqueeChunks; i++) {
            if (x >= rcClient.right)
                x = rcClient.left;
            const int nEnd = std::min<int>(rcClient.right, x + nChunk);
            CRect rc(x, rcInner.top, nEnd, rcInner.bottom);
            pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rc);
            x = nEnd + nSpace;
        }
        return;
    }
    // The solid block wraps as two pieces. With a client width of 100 and x at 80, the 40-pixel
    // block overruns by 20, so 0 to 20 is drawn here and 80 to 100 below.
    if (x + kMarqueeBlock > rcClient.right) {
        CRect rcOverflow(rcClient.left, rcInner.top, rcClient.left + x + kMarqueeBlock - rcClient.right, rcInner.bottom);
        pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rcOverflow);
    }
    CRect rc(x, rcInner.top, std::min<int>(rcClient.right, x + kMarqueeBlock), rcInner.bottom);
    pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rc);
}

void CKTKSkinObjectProgress::DrawPosition(CDC* pDC, const CRect& rcClient, const CRect& rcInner, int nChunkPart)
{
    CKTKSkinManagerClass* pClass = GetSkinClass();
    const BOOL bVertical = IsVertical();
    // PBM_GETRANGE writes both limits into the structure, so its return value is not needed.
    PBRANGE range = {};
    ::SendMessageW(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const int nPos = static_cast<int>(::SendMessageW(m_hWnd, PBM_GETPOS, 0, 0));
    // An empty range has no fill.
    if (range.iHigh == range.iLow)
        return;
    const int nExtent = bVertical ? rcInner.Height() : rcInner.Width();
    // MulDiv keeps a 64-bit intermediate product, so large ranges do not overflow it. An extent of
    // 200 with range 0 to 100 and position 30 gives 60 filled pixels; a position below the low
    // limit gives a negative result and no fill.
    const int nFilled = ::MulDiv(nExtent, nPos - range.iLow, range.iHigh - range.iLow);
    if (nFilled <= 0)
        return;
    // The fallback chunk length follows the bar's thickness: a horizontal bar 18 pixels high gets
    // chunks of 12.
    const int nDefaultChunk = bVertical ? rcClient.Width() * 2 / 3 : rcClient.Height() * 2 / 3;
    int nChunk = pClass->GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, nDefaultChunk);
    const int nSpace = pClass->GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, kDefaultSpace);
    // A chunk of 0 or 1 with a space counts as 1. Chunks that do not move
    // on (a space that takes back the whole chunk or more) fill solid.
    const long long nPitch = 0LL + std::max(nChunk, 1) + nSpace;
    if ((nChunk <= 1 && nSpace == 0) || nPitch <= 0) {
        CRect rc(rcInner);
        if (bVertical)
            rc.top = rcInner.bottom - nFilled;
        else
            rc.right = rcInner.left + nFilled;
        pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rc);
        return;
    }
    nChunk = std::max(nChunk, 1);
    // Rounds up, so a partly reached chunk is drawn whole. With chunk 8 and space 2 the pitch is
    // 10: 60 filled pixels give 6 chunks, 61 give 7. The test above has ruled out a pitch of zero
    // or less, which this division relies on.
    const int nCount = static_cast<int>((nFilled + nPitch - 1) / nPitch);
    if (bVertical) {
        // Vertical bars fill from the bottom up. A chunk that would reach the top of the client
        // area is trimmed to stop one pixel short of it.
        int nBottom = rcInner.bottom;
        for (int i = 0; i < nCount && rcClient.top < nBottom; i++) {
            CRect rc(rcInner.left, nBottom - nChunk, rcInner.right, nBottom);
            if (rc.top <= rcClient.top)
                rc.top = rcClient.top + 1;
            pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rc);
            nBottom = rc.top - nSpace;
        }
        return;
    }
    int nLeft = rcInner.left;
    for (int i = 0; i < nCount && nLeft < rcClient.right; i++) {
        CRect rc(nLeft, rcInner.top, nLeft + nChunk, rcInner.bottom);
        // The last chunk is trimmed so that one pixel stays free at the right end of the client
        // area.
        if (rc.right >= rcClient.right)
            rc.right = rcClient.right - 1;
        pClass->DrawThemeBackground(pDC, nChunkPart, 0, &rc);
        nLeft = rc.right + nSpace;
    }
}

void CKTKSkinObjectProgress::StepMarquee(int nSteps)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const CRect rcInner = GetFillRect(rcClient);
    // These sizes and fallbacks have to agree with those in DrawMarquee. One step is then a chunk
    // plus its space, so each chunk lands where its neighbour was: with 12 and 2 the offset moves
    // by 14. The solid block moves by 8.
    int nChunk = rcInner.Height() * 2 / 3;
    int nSpace = kDefaultSpace;
    if (CKTKSkinManagerClass* pClass = GetSkinClass()) {
        nChunk = pClass->GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, nChunk);
        nSpace = pClass->GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, nSpace);
    }
    const int nStep = nSpace + ((nChunk != 1 || nSpace != 0) ? nChunk : kSolidMarqueeStep);
    m_nMarqueeOffset += nSteps * nStep;
    // Subtracts the inner width rather than resetting to zero, which keeps the overshoot: with an
    // inner rectangle from 3 to 197, an offset of 200 becomes 6.
    if (m_nMarqueeOffset > rcInner.right)
        m_nMarqueeOffset += rcInner.left - rcInner.right;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// --- Messages ---------------------------------------------------------------------------

LRESULT CKTKSkinObjectProgress::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CKTKSkinObjectProgress::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectProgress::OnCreateMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnCreateMessage(wParam, lParam);
    // A result of -1 means the window was not created, so its style is left alone.
    if (lResult != -1 && IsSkinEnabled())
        SetStaticEdge(FALSE);
    return lResult;
}

LRESULT CKTKSkinObjectProgress::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_CLIENT))
        return Default();
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

LRESULT CKTKSkinObjectProgress::OnSetMarqueeMessage(WPARAM wParam, LPARAM lParam)
{
    // The block starts again from the left on every PBM_SETMARQUEE. For marquee bars the message
    // is not passed on to the control, so only this object's timer moves the block.
    m_nMarqueeOffset = 0;
    m_nMarqueePeriod = 0;
    if (!IsMarquee())
        return Default();
    ::KillTimer(m_hWnd, KTK_SKIN_TIMER_MARQUEE);
    const int nPeriod = static_cast<int>(lParam);
    // The old timer is already gone here, so a zero wParam or a period that is not positive leaves
    // the block standing still.
    if (wParam && nPeriod > 0) {
        m_nMarqueePeriod = nPeriod;
        ::SetTimer(m_hWnd, KTK_SKIN_TIMER_MARQUEE, static_cast<UINT>(nPeriod), nullptr);
    }
    return 1;
}

LRESULT CKTKSkinObjectProgress::OnStepItMessage(WPARAM, LPARAM)
{
    if (!IsMarquee())
        return Default();
    StepMarquee(1);
    return 1;
}

LRESULT CKTKSkinObjectProgress::OnSetPosMessage(WPARAM, LPARAM)
{
    // The control has to store the new position first, because DrawPosition reads it back with
    // PBM_GETPOS at the next paint.
    LRESULT lResult = Default();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return lResult;
}

LRESULT CKTKSkinObjectProgress::OnTimerMessage(WPARAM wParam, LPARAM)
{
    if (wParam != KTK_SKIN_TIMER_MARQUEE || !IsMarquee())
        return Default();
    // A period of 30 milliseconds moves two steps a tick, one of 100 a single step. Other timers,
    // and ticks after the marquee style was removed, go to the control.
    StepMarquee(m_nMarqueePeriod <= kFastMarqueePeriod ? 2 : 1);
    return 0;
}
