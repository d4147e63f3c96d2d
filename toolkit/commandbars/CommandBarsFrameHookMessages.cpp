// The frame hook's message filter: client area, hit-testing, activation,
// painting and the caption buttons' mouse handling.

#include <algorithm>

#include "framework/CmdUI.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/foundation/DwmApiWrapper.h"

#include <shellapi.h>

namespace {

// Opens the system menu at the point in lParam.
constexpr UINT kPopupSystemMenu = 0x313;

UINT_PTR SystemTaskBarState()
{
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    return ::SHAppBarMessage(ABM_GETSTATE, &data);
}

// Null means the system is asked; KTKSetTaskBarStateQuery puts another query in its place.
PFNKTKTASKBARSTATE g_pfnTaskBarState = nullptr;

BOOL IsTaskBarAutoHiding()
{
    return ((g_pfnTaskBarState ? g_pfnTaskBarState : SystemTaskBarState)() & ABS_AUTOHIDE) != 0;
}

LRESULT DefaultResult()
{
    return KTKGetHookManager()->Default();
}

LRESULT DefaultResult(WPARAM wParam, LPARAM lParam)
{
    return KTKGetHookManager()->Default(wParam, lParam);
}

CPoint MessagePoint(LPARAM lParam)
{
    // The casts to short keep the sign: on a monitor left of the primary one, a low word of 0xFFF6
    // must give x = -10, not 65526.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

// Replaces the query behind IsTaskBarAutoHiding and hands back the previous one, so that a caller
// can restore it. Null goes back to the system's own query.
PFNKTKTASKBARSTATE KTKSetTaskBarStateQuery(PFNKTKTASKBARSTATE pfnQuery)
{
    PFNKTKTASKBARSTATE pfnPrevious = g_pfnTaskBarState;
    g_pfnTaskBarState = pfnQuery;
    return pfnPrevious;
}

// TRUE ends the message here with lResult as its answer, FALSE leaves it to further processing.
// Cases that need the system's work done first call DefaultResult themselves and then return TRUE,
// so that it does not run a second time.
int CKTKCommandBarsFrameHook::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam,
                                            LRESULT& lResult)
{
    if (!m_bEnabled || hWnd != m_hWndFrame)
        return FALSE;

    // The hook's own passing style changes leave no trace.
    if (m_nStyleChangeGuard > 0 && !m_bDwmEnabled) {
        switch (nMessage) {
        case WM_WINDOWPOSCHANGING:
            // Without this flag the position change asks for no new frame calculation.
            reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_FRAMECHANGED;
            return TRUE;
        case WM_WINDOWPOSCHANGED:
        case WM_STYLECHANGING:
        case WM_STYLECHANGED:
        case WM_NCPAINT:
            return TRUE;
        default:
            break;
        }
    }

    // Both values are read once, before the switch: a case that changes the mode or the style goes
    // on with the old ones.
    const BOOL bDrawn = !m_bDwmEnabled;
    const DWORD dwStyle = ::GetWindowLongW(hWnd, GWL_STYLE);

    // The two query messages have no compile-time numbers, so they are compared here and not as
    // case labels. This one answers with the hook's address, which OnWinEvent uses to get from a
    // window to its hook.
    if (nMessage == GetFrameHookMessage()) {
        lResult = reinterpret_cast<LRESULT>(this);
        return TRUE;
    }
    if (nMessage == m_nMsgQuerySkinState) {
        lResult = 1;
        return TRUE;
    }

    switch (nMessage) {
    case WM_WINDOWPOSCHANGING: {
        // The system paints the resized frame once before the new region
        // is in place: that paint is not drawn.
        const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(pPos->flags & SWP_NOSIZE) && CSize(pPos->cx, pPos->cy) != m_szFrameRegion && !(dwStyle & WS_CHILD))
            m_nSkipNCPaint = 1;
        // The skip count is set to 1 and not raised, so several size changes before the next paint
        // still suppress only one paint.
        return FALSE;
    }
    case WM_SIZE:
    case WM_STYLECHANGED: {
        const CRect rc = GetFrameWindowRect();
        // A style change goes through even at an unchanged size, and the third argument tells
        // SetFrameRegion about it. A WM_SIZE that leaves the size as it was does no work.
        if (rc.Size() != m_szFrameRegion || nMessage == WM_STYLECHANGED) {
            SetFrameRegion(rc.Width(), rc.Height(), nMessage == WM_STYLECHANGED);
            UpdateFrameCaptionButtons();
            RedrawFrame();
        }
        // A window minimised from the maximised state loses the maximise bit here, because the
        // other methods read WS_MAXIMIZE to choose the frame's layout.
        if (nMessage == WM_SIZE && wParam == SIZE_MINIMIZED && (dwStyle & WS_MAXIMIZE))
            ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(dwStyle & ~WS_MAXIMIZE));
        return FALSE;
    }
    case WM_SETTEXT:
        // The default processing has to store the new text before anything is redrawn or laid out
        // from it.
        lResult = DefaultResult();
        if (IsStandardCaption())
            RedrawFrame();
        else if (m_pRibbonBar)
            RecalcFrameLayout();
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        // A frame change that arrives while the region is being updated must not start another
        // update.
        if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED) && !m_bInUpdateRegion)
            UpdateFrameRegion();
        return FALSE;
    case WM_NCCALCSIZE:
        // The style changes made under the guard are temporary, so the drawn frame's client area
        // is not worked out for them.
        if (m_nStyleChangeGuard > 0)
            return FALSE;
        OnNcCalcSize(lParam, lResult);
        return TRUE;
    case WM_NCHITTEST:
        // With composition on, a standard caption is the system's, and so is its hit-testing.
        if (!bDrawn && IsStandardCaption())
            return FALSE;
        lResult = OnNcHitTest(lParam);
        return TRUE;
    case WM_NCACTIVATE:
        if (!bDrawn)
            return FALSE;
        OnNcActivate(wParam, lParam, lResult);
        // For a hidden window OnNcActivate only records the state and sets no result, so the
        // message must go on to the default processing: FALSE is returned then.
        return ::IsWindowVisible(hWnd);
    case WM_NCMOUSEMOVE:
        if (bDrawn && IsStandardCaption())
            SetHotButton(HitTestCaptionButton(ScreenToFrame(MessagePoint(lParam)), TRUE));
        return FALSE;
    case WM_NCLBUTTONDOWN:
        if (bDrawn && IsStandardCaption()) {
            if (CControlCaptionButton* pButton = HitTestCaptionButton(ScreenToFrame(MessagePoint(lParam)), TRUE)) {
                // This runs its own message loop until the button is released, and the hook may be
                // deleted by the time it returns. No member may be touched after it.
                TrackCaptionButton(pButton);
                return TRUE;
            }
        }
        return FALSE;
    case WM_NCRBUTTONUP:
        if (bDrawn && IsStandardCaption() && wParam == HTCAPTION) {
            // The hot state is dropped before the menu opens. lParam still holds the screen point
            // that the menu message expects.
            SetHotButton(nullptr);
            ::SendMessageW(hWnd, kPopupSystemMenu, reinterpret_cast<WPARAM>(hWnd), lParam);
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        // OnWinEvent starts this timer. It is killed after one refresh, otherwise it would fire
        // again every 100 ms.
        if (wParam == ktkFrameTimerRefreshStyle) {
            RefreshFrameStyle();
            ::KillTimer(hWnd, ktkFrameTimerRefreshStyle);
            return TRUE;
        }
        if (wParam == ktkFrameTimerHotButton && bDrawn) {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            // Once the cursor has left the window no WM_NCMOUSEMOVE reports it, so its position is
            // polled. While some window of the thread holds the capture, as during
            // TrackCaptionButton, the hot button stays.
            if (!::GetCapture() && !HitTestCaptionButton(ScreenToFrame(ptCursor), TRUE))
                SetHotButton(nullptr);
            return TRUE;
        }
        return FALSE;
    case WM_DWMCOMPOSITIONCHANGED: {
        const BOOL bComposition = IsCompositionWanted();
        if (bComposition != m_bDwmEnabled) {
            // The new mode is stored before the calls below, since they send messages back through
            // this filter. The WM_NCCALCSIZE caused by SWP_FRAMECHANGED must already find the new
            // mode, or the client area would be computed for the old frame.
            m_bDwmEnabled = bComposition;
            ::SetWindowRgn(hWnd, nullptr, TRUE);
            if (!bComposition)
                RefreshFrameStyle();
            ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return FALSE;
    }
    case WM_GETMINMAXINFO:
        if (!bDrawn)
            return FALSE;
        // The default processing comes first, so that OnGetMinMaxInfo raises the final minimum
        // sizes and is not overwritten.
        lResult = DefaultResult();
        OnGetMinMaxInfo(lParam);
        return TRUE;
    case WM_NCPAINT:
        if (!bDrawn)
            return FALSE;
        // One pending skip is used up per paint message. A maximised MDI child is not drawn
        // either, but the message still counts as handled, so the system paints no frame of its
        // own.
        if (m_nSkipNCPaint > 0)
            m_nSkipNCPaint--;
        else if (!((dwStyle & WS_MAXIMIZE) && (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD))) {
            UpdateFrameCaptionButtons();
            DrawFrameOnWindow();
        }
        return TRUE;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off: 0xF022
        // & 0xFFF0 gives 0xF020, which is SC_MINIMIZE.
        if (bDrawn && (wParam & 0xFFF0) == SC_MINIMIZE && (dwStyle & WS_CHILD)) {
            lResult = DefaultResult();
            RedrawFrame();
            return TRUE;
        }
        return FALSE;
    case WM_PRINT:
        // The system's frame would cover the drawn one: the default
        // processing runs once, then the frame is drawn over it.
        if (!bDrawn)
            return FALSE;
        // Any process can send WM_PRINT; without a DC there is nothing to
        // draw into.
        if (!wParam) {
            lResult = 0;
            return TRUE;
        }
        lResult = DefaultResult();
        if (lParam & PRF_NONCLIENT) {
            if (CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager()) {
                CDC dc;
                // The DC belongs to the sender. Without the Detach below, the destructor of dc
                // would delete it.
                dc.Attach(reinterpret_cast<HDC>(wParam));
                pFramePaintManager->DrawFrame(&dc, this);
                dc.Detach();
            }
        }
        return TRUE;
    case WM_IDLEUPDATECMDUI:
        // A layout put off earlier is made up for at idle time.
        if (m_bDelayRecalcFrame)
            RecalcFrameLayout();
        return FALSE;
    default:
        return FALSE;
    }
}

// Turns the window rectangle into the client rectangle in place. With composition the system's
// result is taken and corrected; otherwise the frame is cut off by hand from the border, caption
// and status bar sizes.
void CKTKCommandBarsFrameHook::OnNcCalcSize(LPARAM lParam, LRESULT& lResult)
{
    // The first rectangle of both forms is the window's, replaced by the
    // client area.
    auto* prc = reinterpret_cast<RECT*>(lParam);
    // A copy is needed because the default processing below overwrites the rectangle, while the
    // ribbon case still needs the window's top.
    const CRect rcWindow = *prc;
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    lResult = 0;
    if (m_bDwmEnabled) {
        lResult = DefaultResult();
        // Here the ribbon takes the caption's place, so the client area reaches up to the window's
        // top edge.
        if (m_pRibbonBar && !IsStandardCaption())
            prc->top = rcWindow.top;
    } else {
        CRect rcClient = rcWindow;
        rcClient.DeflateRect(m_nFrameBorder, m_nFrameBorder);
        // The caption height already includes the top border, which is therefore taken off again.
        // With a border of 4 and a caption of 30, a window top of 0 first becomes 4 and then 4 +
        // 30 - 4 = 30.
        if (IsStandardCaption())
            rcClient.top += GetCaptionHeight() - m_nFrameBorder;
        // Under a status bar the bottom border is three pixels thinner, but at least one: a border
        // of 8 leaves 5, a border of 4 leaves 1, and a border of 2 also leaves 1.
        if (GetStatusBarHeight() && !(dwStyle & WS_MAXIMIZE))
            rcClient.bottom = rcWindow.bottom - std::max(1L, rcWindow.bottom - rcClient.bottom - 3);
        *prc = rcClient;
    }
    // An auto-hiding task bar must still be reachable at the bottom edge.
    if ((dwStyle & WS_MAXIMIZE) && !(dwStyle & WS_CHILD) && IsTaskBarAutoHiding())
        prc->bottom--;
}

LRESULT CKTKCommandBarsFrameHook::OnNcHitTest(LPARAM lParam)
{
    const CPoint pt = ScreenToFrame(MessagePoint(lParam));
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    // The system's answer is the starting point, and the cases below only replace it where the
    // drawn frame differs.
    LRESULT lHit = DefaultResult();

    if (!IsStandardCaption()) {
        if (m_bDwmEnabled) {
            LRESULT lDwmHit = 0;
            // DWM is asked only about points above the caption height, and its answer counts only
            // if it handled the message.
            if (pt.y < GetCaptionHeight() &&
                CKTKDwmApiWrapper().DwmDefWindowProc(m_hWndFrame, WM_NCHITTEST, 0, lParam, &lDwmHit) == TRUE)
                lHit = lDwmHit;
            return lHit;
        }
        // A plain border cannot be dragged. The last pixel row, y = 299 in a frame 300 high, is
        // reported as the bottom sizing edge if the window can be sized.
        if (lHit == HTBORDER && pt.y == GetFrameWindowRect().Height() - 1 && (dwStyle & WS_THICKFRAME) &&
            !(dwStyle & WS_MINIMIZE) && (::GetWindowLongW(m_hWndFrame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
            lHit = HTBOTTOM;
        return lHit;
    }

    // The system's own buttons are not drawn and must not react.
    if (lHit == HTMINBUTTON || lHit == HTMAXBUTTON || lHit == HTCLOSE || lHit == HTHELP)
        lHit = HTCAPTION;
    // The help id of a drawn button serves as its hit code. The test comes after the mapping to
    // HTCAPTION, so a drawn button wins over whatever the system saw at that point.
    if (CKTKControl* pButton = HitTestCaptionButton(pt, FALSE))
        return pButton->GetHelpId();
    if (lHit == HTNOWHERE && pt.y < GetCaptionHeight()) {
        // With a small icon 16 pixels wide, x from 0 to 22 opens the system menu and x = 23
        // onwards is caption. A window without WS_SYSMENU has caption there too.
        const BOOL bIcon = (dwStyle & WS_SYSMENU) && pt.x < ::GetSystemMetrics(SM_CXSMICON) + 7;
        lHit = bIcon ? HTSYSMENU : HTCAPTION;
    }
    return lHit;
}

void CKTKCommandBarsFrameHook::OnNcActivate(WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    BOOL bActive = wParam != 0;
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWndFrame);
    if (pWnd && (pWnd->m_nFlags & WF_STAYACTIVE))
        bActive = TRUE;
    const BOOL bWindowEnabled = ::IsWindowEnabled(m_hWndFrame);
    // This comes after the stay-active test on purpose: a disabled window is inactive even if it
    // carries that flag.
    if (!bWindowEnabled)
        bActive = FALSE;
    if (!::IsWindowVisible(m_hWndFrame)) {
        m_bActive = bActive;
        return;
    }

    // The system draws its caption state with a thick frame: it goes for
    // the call.
    m_nStyleChangeGuard++;
    // Both style writes send style messages, which OnHookMessage swallows while the guard is up.
    // Without the guard each write would rebuild the region and redraw the frame.
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    if (dwStyle & WS_THICKFRAME)
        ::SetWindowLongW(m_hWndFrame, GWL_STYLE, static_cast<LONG>(dwStyle & ~WS_THICKFRAME));
    // An enabled window hands on the corrected state, a disabled one the original parameters.
    lResult = bWindowEnabled ? DefaultResult(bActive, 0) : DefaultResult(wParam, lParam);
    if (dwStyle & WS_THICKFRAME)
        ::SetWindowLongW(m_hWndFrame, GWL_STYLE, static_cast<LONG>(dwStyle));
    m_nStyleChangeGuard--;

    // Repeated activation messages with the same state cause no redraw.
    if (bActive != m_bActive) {
        m_bActive = bActive;
        UpdateFrameCaptionButtons();
        RedrawFrame();
        RedrawRibbonBar();
    }
}

void CKTKCommandBarsFrameHook::OnGetMinMaxInfo(LPARAM lParam)
{
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    // With a caption of 30, a border of 4, an edge of 2 and an SM_CYSIZE of 22, nCaption is 34 and
    // the least width 3 * 34 + 2 * 2 + 22 = 128. Larger minimums already in the structure are
    // kept.
    const int nCaption = GetCaptionHeight() + m_nFrameBorder;
    pInfo->ptMinTrackSize.x =
        std::max<LONG>(pInfo->ptMinTrackSize.x, 3 * nCaption + 2 * ::GetSystemMetrics(SM_CXEDGE) +
                                                     ::GetSystemMetrics(SM_CYSIZE));
    pInfo->ptMinTrackSize.y = std::max<LONG>(pInfo->ptMinTrackSize.y, nCaption);
}
