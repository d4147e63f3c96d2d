// The message handlers of the skinned frame: client area, painting, hit
// testing, hot tracking, caption buttons, activation, region and keys.

#include "toolkit/skin/SkinObjectFrame.h"

#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinWindowStyles.h"

#include <algorithm>

namespace {

// Bits whose change reshapes the frame, in either style: caption and thick
// frame (WS_CAPTION, WS_THICKFRAME), tool-window caption and right-to-left
// layout (WS_EX_TOOLWINDOW, WS_EX_LAYOUTRTL).
constexpr DWORD kFrameShapeStyles = 0xC40080;

} // namespace

// Presses and double clicks share one handler, so a quick second click on a caption button counts
// as another press. Handlers call Default to run the processing behind the skin, before, after or
// instead of their own work.
BEGIN_MESSAGE_MAP(CKTKSkinObjectFrame, CKTKSkinObject)
    ON_MESSAGE(WM_NCPAINT, &CKTKSkinObjectFrame::OnNcPaintMessage)
    ON_MESSAGE(WM_NCCALCSIZE, &CKTKSkinObjectFrame::OnNcCalcSizeMessage)
    ON_MESSAGE(WM_NCMOUSEMOVE, &CKTKSkinObjectFrame::OnNcMouseMoveMessage)
    ON_MESSAGE(WM_NCHITTEST, &CKTKSkinObjectFrame::OnNcHitTestMessage)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CKTKSkinObjectFrame::OnNcLButtonDownMessage)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CKTKSkinObjectFrame::OnNcLButtonDownMessage)
    ON_MESSAGE(WM_NCRBUTTONUP, &CKTKSkinObjectFrame::OnNcRButtonUpMessage)
    ON_MESSAGE(WM_NCMOUSELEAVE, &CKTKSkinObjectFrame::OnNcMouseLeaveMessage)
    ON_MESSAGE(WM_NCACTIVATE, &CKTKSkinObjectFrame::OnNcActivateMessage)
    ON_MESSAGE(WM_SETTEXT, &CKTKSkinObjectFrame::OnSetTextMessage)
    ON_MESSAGE(WM_STYLECHANGED, &CKTKSkinObjectFrame::OnStyleChangedMessage)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectFrame::OnCreateMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, &CKTKSkinObjectFrame::OnWindowPosChangingMessage)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, &CKTKSkinObjectFrame::OnWindowPosChangedMessage)
    ON_MESSAGE(WM_PRINT, &CKTKSkinObjectFrame::OnPrintMessage)
    ON_MESSAGE(WM_GETMINMAXINFO, &CKTKSkinObjectFrame::OnGetMinMaxInfoMessage)
    ON_MESSAGE(WM_SYSCOMMAND, &CKTKSkinObjectFrame::OnSysCommandMessage)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectFrame::OnEraseBkgndMessage)
    ON_MESSAGE(WM_SYSKEYDOWN, &CKTKSkinObjectFrame::OnSysKeyDownMessage)
    ON_MESSAGE(WM_SYSKEYUP, &CKTKSkinObjectFrame::OnSysKeyUpMessage)
    ON_MESSAGE(WM_SETICON, &CKTKSkinObjectFrame::OnSetIconMessage)
END_MESSAGE_MAP()

// --- Client area and painting ------------------------------------------------------------

LRESULT CKTKSkinObjectFrame::OnNcCalcSizeMessage(WPARAM, LPARAM lParam)
{
    if (IsFlatScrollBar()) {
        // Clearing both flags keeps DrawFrame and HitTestFrame away from bars that the flat scroll
        // bar library handles.
        m_spi[SB_HORZ].bVisible = m_spi[SB_VERT].bVisible = FALSE;
        return Default();
    }
    CKTKSkinManagerSchema* pSchema = GetSchema();
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    if (!pSchema || !pMetrics)
        return Default();
    // The borders are kept in m_rcBorders because the size limits and the MDI placement use them
    // later.
    pSchema->GetFrameBorders(&m_rcBorders, this);
    // lParam points to a RECT or to NCCALCSIZE_PARAMS, depending on wParam. The latter begins with
    // the proposed window rectangle, so one cast serves both.
    auto pRect = reinterpret_cast<LPRECT>(lParam);
    pRect->left += m_rcBorders.left;
    pRect->top += m_rcBorders.top;
    pRect->right -= m_rcBorders.right;
    pRect->bottom -= m_rcBorders.bottom;

    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    DWORD dwExStyle = KTKWindowExStyle(m_hWnd);
    m_spi[SB_HORZ].bVisible = (dwStyle & WS_HSCROLL) != 0;
    m_spi[SB_VERT].bVisible = (dwStyle & WS_VSCROLL) != 0;
    // The bars take their space inside the borders, using the skin's metrics and not the system's.
    // In a right-to-left window the vertical bar is on the left.
    if (m_spi[SB_VERT].bVisible) {
        if (dwExStyle & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL))
            pRect->left += pMetrics->m_cxVScroll;
        else
            pRect->right -= pMetrics->m_cxVScroll;
    }
    if (m_spi[SB_HORZ].bVisible)
        pRect->bottom -= pMetrics->m_cyHScroll;
    // A window smaller than its frame would get a negative client area. With a height of 10 and
    // borders of 30 and 4, top becomes 30 and bottom 6, so bottom is raised to 30.
    pRect->bottom = std::max(pRect->bottom, pRect->top);
    pRect->right = std::max(pRect->right, pRect->left);
    return 0;
}

LRESULT CKTKSkinObjectFrame::OnNcPaintMessage(WPARAM, LPARAM)
{
    if (IsFlatScrollBar())
        return Default();
    // The buttons must match the current styles before DrawFrame hands the frame to the schema.
    UpdateButtons();
    CWindowDC dc(this);
    DrawFrame(&dc);
    return 0;
}

LRESULT CKTKSkinObjectFrame::OnPrintMessage(WPARAM wParam, LPARAM lParam)
{
    // Any process can send WM_PRINT; without a DC there is nothing to draw
    // into.
    if (!wParam)
        return 0;
    // Any flags other than exactly PRF_NONCLIENT go to the default processing, with the nesting
    // count raised so that DrawFrame does nothing if it is reached from there.
    if (lParam != PRF_NONCLIENT) {
        m_nNcNesting++;
        LRESULT lResult = Default();
        m_nNcNesting--;
        return lResult;
    }
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    // A style may have gone since the last WM_NCCALCSIZE, so a stale bar is hidden here. A bar is
    // not turned on here, because its space has not been set aside.
    if (!(dwStyle & WS_HSCROLL))
        m_spi[SB_HORZ].bVisible = FALSE;
    if (!(dwStyle & WS_VSCROLL))
        m_spi[SB_VERT].bVisible = FALSE;
    auto hDC = reinterpret_cast<HDC>(wParam);
    // The caller's DC may lack the window's mirroring, and the frame would then be drawn left to
    // right.
    if ((KTKWindowExStyle(m_hWnd) & WS_EX_LAYOUTRTL) && !(::GetLayout(hDC) & LAYOUT_RTL))
        ::SetLayout(hDC, LAYOUT_RTL);
    UpdateButtons();
    CDC* pDC = CDC::FromHandle(hDC);
    DrawFrame(pDC);
    return 0;
}

LRESULT CKTKSkinObjectFrame::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    auto nValue = static_cast<ULONG_PTR>(::GetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND));
    // A class background from 1 to 30 is a system colour index plus one. A real brush, or none,
    // keeps the default erase.
    if (!pMetrics || nValue < 1 || nValue > 30)
        return Default();
    ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(pMetrics->m_brTheme[nValue - 1]));
    // The class brush is replaced only while the default erase runs. It belongs to the whole
    // window class, so it is put back at once. A class using COLOR_BTNFACE + 1 = 16 is erased with
    // m_brTheme[15].
    LRESULT lResult = Default();
    ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(nValue));
    return lResult;
}

// --- Hit testing and hot tracking ------------------------------------------------------------

CKTKSkinObjectFrame::CCaptionButton* CKTKSkinObjectFrame::ButtonHitTest(CPoint point) const
{
    // A maximised top-level window reaches the screen edges, so its buttons answer a little beyond
    // their drawn area and the pointer can be pushed into the corner.
    BOOL bMaximisedTop = (KTKWindowStyle(m_hWnd) & (WS_MAXIMIZE | WS_CHILD)) == WS_MAXIMIZE;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        CCaptionButton* pButton = m_arrButtons[i];
        // A copy is widened, so the drawn rectangle keeps its size. A button with top 4 answers
        // from 2 on, and only the first, close, also gains 2 on the right.
        CRect rc = pButton->m_rcButton;
        if (bMaximisedTop) {
            rc.top -= 2;
            if (i == 0)
                rc.right += 2;
        }
        // A disabled button is passed over like empty caption, so it never becomes hot or pressed.
        if (rc.PtInRect(point) && pButton->m_bEnabled)
            return pButton;
    }
    return nullptr;
}

int CKTKSkinObjectFrame::HitTestFrame(CPoint point)
{
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    // Bar and button rectangles are kept relative to the window's top left corner, while the point
    // arrives in screen coordinates.
    point.Offset(-rcWindow.left, -rcWindow.top);
    DWORD dwStyle = KTKWindowStyle(m_hWnd);
    const KTK_SKINSCROLLBAR_POSINFO& horz = m_spi[SB_HORZ];
    const KTK_SKINSCROLLBAR_POSINFO& vert = m_spi[SB_VERT];
    // Both the style and the flag are needed: the style may have changed before the frame was
    // measured again, and flat bars clear the flag but keep the style.
    if ((dwStyle & WS_VSCROLL) && vert.bVisible && ::PtInRect(&vert.rcBar, point))
        return HTVSCROLL;
    if ((dwStyle & WS_HSCROLL) && horz.bVisible && ::PtInRect(&horz.rcBar, point))
        return HTHSCROLL;
    if (horz.bVisible && vert.bVisible && HasSizeGrip()) {
        CRect rcCorner(horz.rcBar.right, vert.rcBar.bottom, vert.rcBar.right, horz.rcBar.bottom);
        // The corner acts as a resize handle, on the left in a right-to-left window. Only a corner
        // that has a grip is considered.
        if (rcCorner.PtInRect(point))
            return (KTKWindowExStyle(m_hWnd) & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    if (CCaptionButton* pButton = ButtonHitTest(point))
        return pButton->m_nHitCode;
    // Zero means that no skinned part was hit, and lets the caller use the default answer.
    return 0;
}

LRESULT CKTKSkinObjectFrame::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    LRESULT lDefault = Default();
    if (int nHit = HitTestFrame(SkinMessagePoint(lParam)))
        return nHit;
    // The default answer knows the system's layout and not the skin's. A button it finds where the
    // skin has none counts as caption, so the window can still be dragged there.
    switch (lDefault) {
    case HTMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
        return HTCAPTION;
    case HTHSCROLL:
    case HTVSCROLL:
        // Skinned bars were already tested in HitTestFrame, so a bar reported only by the system
        // lies where the skin shows none.
        return IsFlatScrollBar() ? lDefault : HTCLIENT;
    default:
        return lDefault;
    }
}

BOOL CKTKSkinObjectFrame::HandleNcMouseMove(CPoint point)
{
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    CPoint ptWindow(point.x - rcWindow.left, point.y - rcWindow.top);
    // The point -1, -1 is the signal that the pointer has left, and clears the hot button and the
    // hot bar parts.
    CCaptionButton* pHot = point.x == -1 && point.y == -1 ? nullptr : ButtonHitTest(ptWindow);
    if (pHot != m_pHotButton) {
        if (!pHot)
            ::KillTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK);
        m_pHotButton = pHot;
        RedrawFrame();
        // The timer checks the pointer every 50 milliseconds, since a pointer that moves off
        // quickly may send this window no further mouse message.
        if (pHot) {
            ::SetTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK, 50, &FrameTimerProc);
            return TRUE;
        }
    }
    // While a scroll bar is being tracked its hot parts are left alone and the move counts as
    // handled.
    if (m_pSBTrack)
        return TRUE;
    BOOL bHot = m_pHotButton != nullptr;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        KTK_SKINSCROLLBAR_POSINFO& info = m_spi[nBar];
        int nPart = point.x == -1 && point.y == -1 ? 0 : HitTestScrollBar(&info, ptWindow.x, ptWindow.y);
        if (nPart != info.nHotPart && info.bVisible) {
            // The timer is stopped only when neither a button nor an earlier bar is hot, because
            // they all share it.
            if (!nPart && !bHot)
                ::KillTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK);
            info.nHotPart = nPart;
            RedrawScrollBar(&info);
        }
        // Setting a timer with the same number replaces the running one, so repeated moves do not
        // add timers.
        if (nPart) {
            ::SetTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK, 50, &FrameTimerProc);
            bHot = TRUE;
        }
    }
    return bHot;
}

LRESULT CKTKSkinObjectFrame::OnNcMouseMoveMessage(WPARAM, LPARAM lParam)
{
    if (HandleNcMouseMove(SkinMessagePoint(lParam)))
        return 0;
    return Default();
}

LRESULT CKTKSkinObjectFrame::OnNcMouseLeaveMessage(WPARAM, LPARAM)
{
    if (HandleNcMouseMove(CPoint(-1, -1)))
        return 0;
    return Default();
}

void CKTKSkinObjectFrame::OnTimerEvent(UINT_PTR nIDEvent)
{
    // The refresh is meant to happen once, so its timer is removed after the first tick.
    if (nIDEvent == KTK_SKIN_TIMER_REFRESHFRAME) {
        RefreshFrameStyle();
        ::KillTimer(m_hWnd, KTK_SKIN_TIMER_REFRESHFRAME);
        return;
    }
    // While this thread holds the mouse capture a press or drag is in progress, and the hot state
    // belongs to it.
    if (nIDEvent != KTK_SKIN_TIMER_HOTTRACK || ::GetCapture())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    // The window is asked through its normal hit test, so program code that overrides the answer
    // is respected.
    LRESULT lHit = ::SendMessageW(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    // Over the client area, a resize corner, nothing or outside the window, no button or bar part
    // can be hot, so tracking ends.
    if (lHit == 0 || lHit == HTCLIENT || lHit == HTBOTTOMLEFT || lHit == HTBOTTOMRIGHT || !rcWindow.PtInRect(point)) {
        HandleNcMouseMove(CPoint(-1, -1));
        ::KillTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK);
    }
}

void CALLBACK CKTKSkinObjectFrame::FrameTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    // Held: the messages the event sends may destroy the window.
    const CKTKSkinObjectHold frame = pManager ? pManager->HoldSkinObject(hWnd) : CKTKSkinObjectHold();
    // A window whose skin object is gone has nobody left to stop the timer, so it is stopped here.
    if (auto pFrame = frame.As<CKTKSkinObjectFrame>())
        pFrame->OnTimerEvent(nIDEvent);
    else
        ::KillTimer(hWnd, nIDEvent);
}

// --- Mouse presses ----------------------------------------------------------------------------

void CKTKSkinObjectFrame::TrackCaptionButton()
{
    // Held for the loop: a message it dispatches may destroy the window,
    // which detaches this object; the press then ends with nothing more.
    InternalAddRef();
    const CKTKSkinObjectHold self(this);
    // Detaching may change m_hWnd, so the check after each dispatch uses this copy.
    const HWND hWnd = m_hWnd;
    CCaptionButton* pTracked = m_pHotButton;
    ::SetCapture(m_hWnd);
    m_pPressedButton = pTracked;
    RedrawFrame();
    BOOL bClicked = FALSE;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    // Losing the capture, for instance when another window takes it, ends the loop as a cancelled
    // press, because bClicked is still FALSE.
    while (::GetCapture() == m_hWnd) {
        MSG msg;
        // GetMessage gives zero for WM_QUIT and removes it. It is posted again so that the
        // program's main loop also sees it and ends.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            // The release counts only with the pointer on the button; moving off it first cancels
            // the click.
            bClicked = m_pPressedButton == pTracked;
            break;
        }
        // A leave message would clear m_pHotButton through HandleNcMouseMove and lose the held
        // button's look.
        if (msg.message == WM_NCMOUSELEAVE)
            continue;
        if (msg.message == WM_MOUSEMOVE) {
            // With the capture set the point is relative to the client area. It goes to screen
            // coordinates first and then to the window's corner, as ButtonHitTest expects.
            CPoint point = SkinMessagePoint(msg.lParam);
            ::ClientToScreen(m_hWnd, &point);
            point.Offset(-rcWindow.left, -rcWindow.top);
            // Only the press follows the pointer: the held button stays hot
            // and shows so while the pointer is off it.
            CCaptionButton* pPressed = ButtonHitTest(point) == pTracked ? pTracked : nullptr;
            if (pPressed != m_pPressedButton) {
                m_pPressedButton = pPressed;
                RedrawFrame();
            }
            continue;
        }
        // The command and the pressed state are read before the dispatch, because UpdateButtons
        // may delete the button and clear both pointers during it.
        const UINT nCommand = pTracked->m_nCommand;
        const BOOL bPressed = m_pPressedButton == pTracked;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        if (!::IsWindow(hWnd)) {
            m_pPressedButton = m_pHotButton = nullptr;
            return;
        }
        // A style change dispatched here builds the buttons anew: the held
        // one is found again by its command, and the press ends when the
        // window no longer has it.
        pTracked = FindCaptionButton(nCommand);
        if (!pTracked)
            break;
        m_pHotButton = pTracked;
        // A press with the pointer off the button stays unpressed after a rebuild.
        if (bPressed)
            m_pPressedButton = pTracked;
    }
    // The state is cleared before the capture is released and the frame redrawn, so the button
    // shows as normal before the command runs.
    m_pPressedButton = m_pHotButton = nullptr;
    ::ReleaseCapture();
    RedrawFrame();
    // The command is sent last because closing may destroy the window. A button that vanished
    // during the loop leaves pTracked null and sends nothing.
    if (bClicked && pTracked)
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, pTracked->m_nCommand, 0);
}

CKTKSkinObjectFrame::CCaptionButton* CKTKSkinObjectFrame::FindCaptionButton(UINT nCommand) const
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        // SC_RESTORE can stand for either minimise or maximise, so a match by command may be a
        // button with another hit code.
        if (m_arrButtons[i]->m_nCommand == nCommand && m_arrButtons[i]->m_bEnabled)
            return m_arrButtons[i];
    }
    return nullptr;
}

LRESULT CKTKSkinObjectFrame::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    CPoint point = SkinMessagePoint(lParam);
    // The hot button was set by earlier mouse moves, so the press goes to the button shown as hot
    // without a new hit test.
    if (m_pHotButton) {
        TrackCaptionButton();
        return 0;
    }
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    CPoint ptWindow(point.x - rcWindow.left, point.y - rcWindow.top);
    for (KTK_SKINSCROLLBAR_POSINFO& info : m_spi) {
        if (HitTestScrollBar(&info, ptWindow.x, ptWindow.y)) {
            // The Shift state is read at the press and handed on. A negative GetKeyState result
            // means that the key is down.
            TrackScrollBar(ptWindow.x, ptWindow.y, &info, ::GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
    }
    // The system would answer a press on these codes by drawing and tracking its own button over
    // the skin.
    if (wParam == HTMINBUTTON || wParam == HTMAXBUTTON || wParam == HTCLOSE || wParam == HTHELP)
        return 0;
    return Default();
}

LRESULT CKTKSkinObjectFrame::OnNcRButtonUpMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam != HTHSCROLL && wParam != HTVSCROLL)
        return Default();
    // One size calculation passes the skin with the scroll bar styles in place, so the system's
    // own layout has the bars again while the context menu is handled.
    m_nNcNesting++;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::SendMessageW(m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rcWindow));
    m_nNcNesting--;
    ::SendMessageW(m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam);
    // Repeats the calculation without the bar styles, which returns the window to its skinned
    // state after the menu.
    RefreshFrameStyle();
    return 0;
}

// --- Activation, text, style, size ---------------------------------------------------------------

LRESULT CKTKSkinObjectFrame::OnNcActivateMessage(WPARAM wParam, LPARAM lParam)
{
    if (!HasCaption())
        return Default();
    BOOL bActive = wParam != 0;
    if (m_nDialogKind == KTK_SKIN_FRAME_DIALOG) {
        // The dialog's character set decides which form of GetWindowLongPtr is used, so that the
        // pointer returned can be called directly.
        BOOL bUnicode = ::SendMessageW(m_hWnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(m_hWnd), NF_QUERY)
            == NFR_UNICODE;
        auto pfnDlgProc = reinterpret_cast<DLGPROC>(bUnicode ? ::GetWindowLongPtrW(m_hWnd, DWLP_DLGPROC)
                                                             : ::GetWindowLongPtrA(m_hWnd, DWLP_DLGPROC));
        // The default processing is not run on this path, so the program's dialog procedure is
        // told directly. A procedure that belongs to the system is left out.
        if (pfnDlgProc && !KTKSkinIsSystemProc(reinterpret_cast<const void*>(pfnDlgProc)))
            pfnDlgProc(m_hWnd, WM_NCACTIVATE, wParam, lParam);
    }
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd);
    // The framework sets WF_STAYACTIVE on a frame that should look active while another of its
    // windows has the activation.
    if (!bActive && pWnd && (pWnd->m_nFlags & WF_STAYACTIVE))
        bActive = TRUE;
    // This test comes after the previous one and wins: a disabled window, such as the owner of a
    // modal dialog, is drawn inactive.
    if (!::IsWindowEnabled(m_hWnd))
        bActive = FALSE;
    // The active MDI child draws its caption in the frame's state.
    if (HWND hWndClient = GetMDIClientWindow()) {
        auto hWndChild = reinterpret_cast<HWND>(::SendMessageW(hWndClient, WM_MDIGETACTIVE, 0, 0));
        if (hWndChild && hWndChild != m_hWnd) {
            ::SendMessageW(hWndChild, WM_NCACTIVATE, bActive, 0);
            ::SendMessageW(hWndChild, WM_NCPAINT, 1, 0);
        }
    }
    // Set before RedrawFrame, which draws the caption in this state. The TRUE returned lets the
    // activation change go ahead.
    m_bActive = bActive;
    RedrawFrame();
    return TRUE;
}

LRESULT CKTKSkinObjectFrame::OnSetTextMessage(WPARAM wParam, LPARAM lParam)
{
    if (!HasCaption() || !(m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME))
        return Default();
    // The default handling may paint the system's caption along with storing the text, so the
    // skinned frame is drawn over it afterwards.
    LRESULT lResult = DefWindowProc(WM_SETTEXT, wParam, lParam);
    RedrawFrame();
    // A maximised MDI child's title shows in the top-level frame's caption.
    constexpr DWORD kMaximisedChild = WS_CHILD | WS_MAXIMIZE;
    if ((KTKWindowExStyle(m_hWnd) & WS_EX_MDICHILD) && (KTKWindowStyle(m_hWnd) & kMaximisedChild) == kMaximisedChild)
        ::SendMessageW(GetTopLevelWindow(), WM_NCPAINT, 1, 0);
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnSetIconMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    RedrawFrame();
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnStyleChangedMessage(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    // The borders depend on the styles, so they are measured again before the region is built from
    // the new shape.
    if (CKTKSkinManagerSchema* pSchema = GetSchema())
        pSchema->GetFrameBorders(&m_rcBorders, this);
    auto pStyles = reinterpret_cast<const STYLESTRUCT*>(lParam);
    // XOR leaves the bits that changed. Adding WS_THICKFRAME leaves 0x40000, which lies in the
    // mask; toggling WS_VISIBLE leaves 0x10000000, which does not.
    if ((pStyles->styleOld ^ pStyles->styleNew) & kFrameShapeStyles) {
        // The shape changes at the same size here, so without this reset UpdateRegion would keep
        // the old region.
        m_szLast = CSize(0, 0);
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        UpdateRegion(rcWindow.Width(), rcWindow.Height());
    }
    // The paint is posted, not sent, so it comes after the code that is changing the style has
    // finished.
    if (HasCaption())
        ::PostMessageW(m_hWnd, WM_NCPAINT, 1, 0);
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnCreateMessage(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    // A result of -1 means that creation was refused and the window is about to be destroyed, so
    // it is not adjusted.
    if (lResult == -1)
        return lResult;
    AdjustFrameToSkin();
    return 0;
}

LRESULT CKTKSkinObjectFrame::OnWindowPosChangingMessage(WPARAM, LPARAM lParam)
{
    auto pPos = reinterpret_cast<WINDOWPOS*>(lParam);
    // A maximised MDI child is no wider than the client with the skinned
    // border just outside it.
    if (!(pPos->flags & SWP_NOSIZE) && IsSkinSizedMDIChild() && (KTKWindowStyle(m_hWnd) & WS_MAXIMIZE)) {
        const CRect rcClient = GetMDIClientArea();
        const int cxLimit = rcClient.Width() + m_rcBorders.left + m_rcBorders.right;
        // With a client 800 wide and side borders of 4 the limit is 808. A proposed 816 becomes
        // 808 at x = -4, so the client areas line up and the borders fall outside.
        if (pPos->cx > cxLimit) {
            pPos->cx = cxLimit;
            pPos->cy = rcClient.Height() + m_rcBorders.top + m_rcBorders.bottom;
            pPos->x = -m_rcBorders.left;
            pPos->y = -m_rcBorders.top;
            // The caller may have asked for a size change only, and the new position would then be
            // ignored.
            pPos->flags &= ~SWP_NOMOVE;
        }
    }
    LRESULT lResult = Default();
    // Read after Default, which may have changed the size. The region is then ready before the
    // window takes that size; a right-to-left window waits for WM_WINDOWPOSCHANGED.
    if (!(pPos->flags & SWP_NOSIZE) && !(KTKWindowExStyle(m_hWnd) & WS_EX_LAYOUTRTL))
        UpdateRegion(pPos->cx, pPos->cy);
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnWindowPosChangedMessage(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    auto pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // Usually the region was already built for this size and the call returns quickly. It matters
    // when the size went through no earlier update.
    if (!(pPos->flags & SWP_NOSIZE))
        UpdateRegion(pPos->cx, pPos->cy);
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnGetMinMaxInfoMessage(WPARAM, LPARAM lParam)
{
    LRESULT lResult = Default();
    auto pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    AdjustMDIChildMinMaxInfo(pInfo);
    if (!(m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME) || !HasCaption())
        return lResult;
    // Leaves room for one square of the top border's height per button, plus the edges and one
    // caption button's height. A top border of 30, three buttons, edges of 2 and a size of 22 give
    // 90 + 4 + 22 = 116.
    LONG cxMin = m_rcBorders.top * static_cast<LONG>(m_arrButtons.GetSize()) + 2 * ::GetSystemMetrics(SM_CXEDGE)
        + ::GetSystemMetrics(SM_CYSIZE);
    // The limits are only raised, so a larger minimum set by the program stays.
    pInfo->ptMinTrackSize.x = std::max(pInfo->ptMinTrackSize.x, cxMin);
    pInfo->ptMinTrackSize.y = std::max(pInfo->ptMinTrackSize.y, m_rcBorders.top + m_rcBorders.bottom);
    return lResult;
}

// A maximised MDI child's skinned caption lies above the client, as a
// maximised window's lies above the screen.
void CKTKSkinObjectFrame::AdjustMDIChildMinMaxInfo(MINMAXINFO* pInfo) const
{
    if (!IsSkinSizedMDIChild())
        return;
    // The size is changed first because it needs the old position. With position -8, height 616
    // and a top border of 30, the height becomes 638 and the position -30, so the bottom edge
    // stays at 608.
    pInfo->ptMaxSize.y += m_rcBorders.top + pInfo->ptMaxPosition.y;
    pInfo->ptMaxPosition.y = -m_rcBorders.top;
}

// --- System commands and keys ---------------------------------------------------------------------

BOOL CKTKSkinObjectFrame::HandleSysCommand(UINT nID, LPARAM lParam)
{
    if (!(m_pManager->GetApplyOptions() & SKIN_APPLY_MENUS))
        return FALSE;
    // The system uses the low four bits of the command itself, so they are cleared before
    // comparing.
    nID &= 0xFFF0;
    if (nID == SC_MOUSEMENU)
        return TRUE;
    if (nID != SC_KEYMENU)
        return FALSE;
    // A top-level window stops here with the command marked as handled and no menu opened. A
    // derived frame with a menu can override this.
    if (!(KTKWindowStyle(m_hWnd) & WS_CHILD))
        return TRUE;
    HWND hWnd = m_hWnd;
    // Climbs to the nearest window that has a system menu or is not a child, whose menu the key
    // should open.
    while ((KTKWindowStyle(hWnd) & WS_CHILD) && !(KTKWindowStyle(hWnd) & WS_SYSMENU) && ::GetParent(hWnd))
        hWnd = ::GetParent(hWnd);
    if (::GetMenu(hWnd) || (KTKWindowStyle(hWnd) & WS_SYSMENU)) {
        // The hold keeps the other frame's object alive while its handler runs, since a menu
        // command may destroy the window.
        const CKTKSkinObjectHold frame = m_pManager->HoldSkinObject(hWnd);
        auto pFrame = frame.As<CKTKSkinObjectFrame>();
        // The walk can end at this window itself, and calling its handler again would recurse
        // without end.
        if (pFrame && pFrame != this)
            pFrame->HandleSysCommand(nID, lParam);
    }
    return TRUE;
}

LRESULT CKTKSkinObjectFrame::OnSysCommandMessage(WPARAM wParam, LPARAM lParam)
{
    if (HandleSysCommand(static_cast<UINT>(wParam), lParam))
        return 0;
    UINT nCommand = static_cast<UINT>(wParam) & 0xFFF0;
    BOOL bApplyFrame = (m_pManager->GetApplyOptions() & SKIN_APPLY_FRAME) != 0;
    if (nCommand == SC_MOVE && bApplyFrame && (KTKWindowStyle(m_hWnd) & WS_MINIMIZE)) {
        // The default paint runs first and the skin draws over it, so the minimised window shows
        // the skinned frame when the move starts.
        DefaultProcWithDescriptor(WM_NCPAINT, 1, 0);
        RedrawFrame();
    }
    // Must be read before Default, after which the window is already maximised.
    const BOOL bMaximisingChild = nCommand == SC_MAXIMIZE && IsSkinSizedMDIChild() && !::IsZoomed(m_hWnd);
    LRESULT lResult = Default();
    // The command ran program code that may have destroyed the window, so the handle is checked
    // before it is used again.
    if (nCommand == SC_MINIMIZE && bApplyFrame && ::IsWindow(m_hWnd))
        RedrawFrame();
    if (bMaximisingChild && ::IsWindow(m_hWnd)) {
        // Places the maximised child so that its client area exactly fills the MDI client. A
        // client of 800 by 600 with borders of 4, 30, 4 and 4 gives a window at -4, -30 of 808 by
        // 634.
        const CRect rcClient = GetMDIClientArea();
        ::MoveWindow(m_hWnd, -m_rcBorders.left, -m_rcBorders.top,
                     rcClient.Width() + m_rcBorders.left + m_rcBorders.right,
                     rcClient.Height() + m_rcBorders.top + m_rcBorders.bottom, TRUE);
    }
    return lResult;
}

LRESULT CKTKSkinObjectFrame::OnSysKeyDownMessage(WPARAM wParam, LPARAM lParam)
{
    // Bit 30 of lParam is set when the key was already down, so auto-repeat cannot arm the flag
    // again after a click has cleared it.
    if (wParam == VK_MENU && !(lParam & 0x40000000) && ::GetMenu(GetTopLevelWindow())) {
        s_bPendingAlt = TRUE;
        return 0;
    }
    return Default();
}

LRESULT CKTKSkinObjectFrame::OnSysKeyUpMessage(WPARAM wParam, LPARAM)
{
    if (wParam == VK_MENU && s_bPendingAlt) {
        // Cleared before the menu opens, because the menu runs its own message loop and may see
        // further key messages. The flag is shared by all frames, so the release may reach another
        // window than the press did.
        s_bPendingAlt = FALSE;
        ::SendMessageW(GetTopLevelWindow(), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    return Default();
}
