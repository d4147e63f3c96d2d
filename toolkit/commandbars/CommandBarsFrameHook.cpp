/*
 * Switches a self-drawn frame on and off for a site window and keeps its border, region, caption
 * buttons and hot button in step with that window. EnableFrame is the way in: it stores the
 * collection, ribbon and window, hooks the window and then has the border and region computed.
 * SetFrameRegion sets the border width that the caption height and button layout build on, so it
 * has to run before the buttons are laid out. With composition the glass margin is extended;
 * otherwise the frame paint manager draws on the window DC and the window region gives the shape.
 */
#include "toolkit/commandbars/CommandBarsFrameHook.h"

#include <algorithm>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DwmApiWrapper.h"
#include "toolkit/foundation/NotifyConnection.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

// Frame changed, nothing else: the system asks for the client area again.
constexpr UINT kFrameChangedFlags = SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr DWORD kResourceImagesReloaded = 10575;

// The command becomes the control's ID, which the layout switches on; the hit-test code becomes
// its help ID.
struct CaptionButtonRow {
    int nCommand;
    int nHitTest;
};

// Right to left along the caption.
constexpr CaptionButtonRow kCaptionButtons[] = {
    {SC_CLOSE, HTCLOSE},
    {SC_MAXIMIZE, HTMAXBUTTON},
    {SC_RESTORE, HTMAXBUTTON},
    {SC_MINIMIZE, HTMINBUTTON},
};

} // namespace

// Registered once per process; the system gives the same number for the same string to other
// callers, so they can ask a window for its hook.
UINT CKTKCommandBarsFrameHook::GetFrameHookMessage()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"WM_GETFRAMEHOOK");
    return nMessage;
}

CKTKCommandBarsFrameHook::CControlCaptionButton::CControlCaptionButton(CKTKCommandBarsFrameHook* pFrameHook,
                                                                       int nCommand, int nHitTest)
    : m_pFrameHook(pFrameHook)
{
    SetID(nCommand);
    SetHelpId(nHitTest);
}

// The hot state lives in the hook as a single pointer, so two buttons cannot be hot at once.
int CKTKCommandBarsFrameHook::CControlCaptionButton::GetSelected() const
{
    return m_pFrameHook->GetHotButton() == this;
}

// Needs the hot state as well: a held button looks released while the mouse is off it.
int CKTKCommandBarsFrameHook::CControlCaptionButton::GetPressed() const
{
    return GetSelected() && m_pFrameHook->IsCaptionButtonPressed();
}

CKTKCommandBarsFrameHook::CKTKCommandBarsFrameHook()
    : m_pCaptionButtons(new CKTKControls)
    , m_nMsgUpdateSkinState(::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_UPDATESTATE"))
    , m_nMsgQuerySkinState(::RegisterWindowMessageW(L"WM_SKINFRAMEWORK_QUERYSTATE"))
    , m_pSink(new CKTKNotifySink)
{
    GetFrameHookMessage();
    // The order of the table becomes the order of layout, since UpdateFrameCaptionButtons walks
    // the controls by index from the right edge.
    for (const CaptionButtonRow& row : kCaptionButtons)
        m_pCaptionButtons->AddControl(new CControlCaptionButton(this, row.nCommand, row.nHitTest));
    m_pSink->Advise(KTKGetResourceImages()->GetConnection(), kResourceImagesReloaded,
                    new CKTKNotifySinkClassDelegate<CKTKCommandBarsFrameHook>(
                        this, &CKTKCommandBarsFrameHook::OnResourceImagesChanged));
}

CKTKCommandBarsFrameHook::~CKTKCommandBarsFrameHook()
{
    if (m_pbDeleted)
        *m_pbDeleted = TRUE;
    // Cleared before the controls it points into are released.
    m_pHotButton = nullptr;
    m_pCaptionButtons->RemoveAll();
    m_pCaptionButtons->InternalRelease();
    m_pCaptionButtons = nullptr;
    // Still needs the window handle and the glass flag, which EnableFrame uses to undo the frame
    // and then clears.
    if (m_bEnabled)
        EnableFrame(nullptr);
    m_pSink->UnadviseAndDelete();
}

// Null while the frame is off, since EnableFrame then drops the collection. A frame paint manager
// that is not null implies that this one is not null either.
CKTKPaintManager* CKTKCommandBarsFrameHook::GetPaintManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetPaintManager() : nullptr;
}

CKTKFramePaintManager* CKTKCommandBarsFrameHook::GetFramePaintManager() const
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetFramePaintManager() : nullptr;
}

// Child windows are ruled out whatever the desktop does; their frame is drawn by the paint
// manager.
BOOL CKTKCommandBarsFrameHook::IsCompositionWanted() const
{
    return m_hWndFrame && !(::GetWindowLongW(m_hWndFrame, GWL_STYLE) & WS_CHILD) &&
           CKTKDwmApiWrapper().IsCompositionEnabled();
}

// Stores the new state first and then applies it to the window. A collection without a site window
// or frame look counts as null, so passing one switches a running frame off.
void CKTKCommandBarsFrameHook::EnableFrame(CKTKCommandBarsCollection* pCommandBars)
{
    HWND hWndSite = nullptr;
    if (pCommandBars && pCommandBars->GetSite())
        hWndSite = pCommandBars->GetSite()->GetSafeHwnd();
    // Without a window or a look that draws frames there is nothing to draw.
    if (pCommandBars && (!hWndSite || !pCommandBars->GetPaintManager()->GetFramePaintManager()))
        pCommandBars = nullptr;
    // Compares only on and off: moving to another collection takes a call with null first.
    if (m_bEnabled == (pCommandBars != nullptr))
        return;

    m_pCommandBars = pCommandBars;
    CKTKCommandBar* pMenuBar = pCommandBars ? pCommandBars->GetMenuBar() : nullptr;
    m_pRibbonBar = pMenuBar && pMenuBar->IsRibbonType() ? pMenuBar : nullptr;
    // When switching off, the old handle is kept so that the cleanup below can still reach the
    // window.
    if (pCommandBars)
        m_hWndFrame = hWndSite;
    m_bActive = TRUE;
    m_szFrameRegion = CSize(0, 0);
    m_pHotButton = nullptr;
    m_bDelayRecalcFrame = FALSE;
    m_bButtonPressed = FALSE;
    m_bEnabled = pCommandBars != nullptr;

    if (!m_bEnabled) {
        // Unhooked before the messages below are sent; the destructor has already released the
        // caption buttons when it comes through here.
        KTKGetHookManager()->RemoveHookFromAll(this);
        // The window may be gone by now; then only the fields are reset.
        if (::IsWindow(m_hWndFrame)) {
            if (m_bDwmEnabled)
                CKTKDwmApiWrapper().DwmExtendFrameIntoClientArea(m_hWndFrame, 0, 0, 0, 0);
            // The skin asks again whether it may draw the window.
            ::SendMessageW(m_hWndFrame, m_nMsgUpdateSkinState, 0, 0);
            ::SetWindowRgn(m_hWndFrame, nullptr, TRUE);
            ::SetWindowPos(m_hWndFrame, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
        }
        m_hWndFrame = nullptr;
        m_bDwmEnabled = FALSE;
        UpdateWinEventHook();
        return;
    }

    // Hooked first, so that the frame messages caused by the calls below already pass through the
    // hook.
    KTKGetHookManager()->AddHook(m_hWndFrame, this);
    ::SendMessageW(m_hWndFrame, m_nMsgUpdateSkinState, 0, 0);
    m_bDwmEnabled = IsCompositionWanted();
    if (m_bDwmEnabled)
        ::SetWindowRgn(m_hWndFrame, nullptr, TRUE);
    else
        RefreshFrameStyle();
    // Sets the border width before the frame change below makes the system ask for the client
    // area.
    UpdateFrameRegion();
    ::SetWindowPos(m_hWndFrame, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
    UpdateWinEventHook();
}

// Posting the message makes sure an idle update comes even when no other input does. Without a
// window only the flag is set.
void CKTKCommandBarsFrameHook::DelayRecalcFrame()
{
    m_bDelayRecalcFrame = TRUE;
    if (m_hWndFrame)
        ::PostMessageW(m_hWndFrame, WM_IDLEUPDATECMDUI, 0, 0);
}

void CKTKCommandBarsFrameHook::RecalcFrameLayout()
{
    m_bDelayRecalcFrame = FALSE;
    // A zero size differs from the real one, so the next SetFrameRegion computes the region again
    // even unforced.
    m_szFrameRegion = CSize(0, 0);
    if (!m_hWndFrame)
        return;
    ::SetWindowPos(m_hWndFrame, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
    // Only a window this program wraps permanently as a CFrameWnd can lay itself out by call;
    // others get a WM_SIZE with their present client size, which has the same effect on a window
    // that lays out on that message.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hWndFrame))) {
        pFrame->RecalcLayout();
    } else {
        CRect rc;
        ::GetClientRect(m_hWndFrame, &rc);
        ::SendMessageW(m_hWndFrame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    }
    RedrawRibbonBar();
}

// On glass the desktop composition draws the frame, so there is nothing to paint here.
void CKTKCommandBarsFrameHook::RedrawFrame()
{
    if (!m_bDwmEnabled)
        DrawFrameOnWindow();
}

void CKTKCommandBarsFrameHook::DrawFrameOnWindow()
{
    CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager();
    if (!pFramePaintManager || !m_hWndFrame)
        return;
    HDC hDC = ::GetWindowDC(m_hWndFrame);
    if (!hDC)
        return;
    CDC dc;
    dc.Attach(hDC);
    pFramePaintManager->DrawFrame(&dc, this);
    // Detached so that the CDC destructor does not delete the DC; a window DC has to go back
    // through ReleaseDC.
    dc.Detach();
    ::ReleaseDC(m_hWndFrame, hDC);
}

void CKTKCommandBarsFrameHook::RedrawRibbonBar()
{
    if (!m_pRibbonBar)
        return;
    m_pRibbonBar->Redraw();
    // Paints at once instead of waiting for the next WM_PAINT.
    if (m_pRibbonBar->GetSafeHwnd())
        m_pRibbonBar->UpdateWindow();
}

// FALSE also guarantees that m_pRibbonBar is set; GetCaptionHeight uses it without a test on that
// ground.
BOOL CKTKCommandBarsFrameHook::IsStandardCaption() const
{
    if (!m_pRibbonBar || !m_pRibbonBar->IsBarVisible() || !m_pRibbonBar->IsCaptionAreaVisible() ||
        m_pRibbonBar->GetPosition() != ktkBarTop)
        return TRUE;
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    return (dwStyle & WS_MINIMIZE) && (dwStyle & WS_CHILD);
}

// A caption of 22 with a border of 8 gives 30. Without a frame look the border alone is left.
int CKTKCommandBarsFrameHook::GetCaptionHeight() const
{
    int nCaption = 0;
    if (!IsStandardCaption())
        nCaption = m_pRibbonBar->GetCaptionHeight();
    else if (CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager())
        nCaption = pFramePaintManager->GetFrameCaptionHeight();
    return nCaption + m_nFrameBorder;
}

// On FALSE the height is not written, so callers must test the result before using it.
BOOL CKTKCommandBarsFrameHook::GetStatusBarHeight(int* pnHeight) const
{
    CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager();
    if (!pFramePaintManager || !pFramePaintManager->m_bFrameStatusBar)
        return FALSE;
    HWND hWndStatusBar = ::GetDlgItem(m_hWndFrame, AFX_IDW_STATUS_BAR);
    if (!hWndStatusBar || !::IsWindowVisible(hWndStatusBar) || !GetPaintManager()->m_bThemedStatusBar)
        return FALSE;
    if (pnHeight) {
        CRect rc;
        ::GetWindowRect(hWndStatusBar, &rc);
        *pnHeight = rc.Height();
    }
    return TRUE;
}

CRect CKTKCommandBarsFrameHook::GetFrameWindowRect() const
{
    CRect rc;
    ::GetWindowRect(m_hWndFrame, &rc);
    return rc;
}

// The origin is the window's corner, not the client area's: for a window at (100, 50) the screen
// point (130, 60) becomes (30, 10).
CPoint CKTKCommandBarsFrameHook::ScreenToFrame(CPoint pt) const
{
    const CRect rc = GetFrameWindowRect();
    return CPoint(pt.x - rc.left, pt.y - rc.top);
}

void CKTKCommandBarsFrameHook::UpdateFrameCaptionButtons()
{
    if (!m_hWndFrame)
        return;
    CRect rcWindow = GetFrameWindowRect();
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    const DWORD dwExStyle = ::GetWindowLongW(m_hWndFrame, GWL_EXSTYLE);
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    const BOOL bSysMenu = (dwStyle & WS_SYSMENU) != 0;
    // Either box is enough to show both buttons; the one whose style bit is missing is shown
    // disabled.
    const BOOL bMinMax = !bToolWindow && bSysMenu && (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const BOOL bMinimized = (dwStyle & WS_MINIMIZE) != 0;
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    BOOL bCloseEnabled = TRUE;
    if (bSysMenu && !bToolWindow) {
        if (HMENU hSysMenu = ::GetSystemMenu(m_hWndFrame, FALSE)) {
            const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
            // -1 means the menu has no close item; the button then stays enabled.
            if (nState != static_cast<UINT>(-1) && (nState & (MF_GRAYED | MF_DISABLED)))
                bCloseEnabled = FALSE;
        }
    }

    const int nTop = rcWindow.top + m_nFrameBorder;
    // With a border of 4 and a caption height of 30 the side is 30 - 3 - 4 = 23. In a window 800
    // wide, close then spans 773 to 796 and the next button ends at 773. The lower limit of 0
    // covers a caption no higher than its border.
    const int nSide = std::max<LONG>(0, rcWindow.top + GetCaptionHeight() - 3 - nTop);
    int nRight = rcWindow.right - 4;
    for (int i = 0; i < m_pCaptionButtons->GetCount(); i++) {
        CKTKControl* pButton = m_pCaptionButtons->GetAt(i);
        BOOL bVisible = FALSE;
        BOOL bEnabled = FALSE;
        switch (pButton->GetID()) {
        case SC_CLOSE:
            bVisible = bSysMenu;
            bEnabled = bCloseEnabled;
            break;
        case SC_MAXIMIZE:
            bVisible = bMinMax && !bMaximized;
            bEnabled = (dwStyle & WS_MAXIMIZEBOX) != 0;
            break;
        case SC_RESTORE:
            // On a minimised frame the minimise button is hidden and restore takes over its
            // hit-test code and, below, its style bit.
            pButton->SetHelpId(bMinimized ? HTMINBUTTON : HTMAXBUTTON);
            bVisible = bMinMax && (bMinimized || bMaximized);
            bEnabled = (dwStyle & (bMinimized ? WS_MINIMIZEBOX : WS_MAXIMIZEBOX)) != 0;
            break;
        default:
            bVisible = bMinMax && !bMinimized;
            bEnabled = (dwStyle & WS_MINIMIZEBOX) != 0;
            break;
        }
        const DWORD dwHide = pButton->GetHideFlags();
        // Touches just the one flag, so a button hidden for another reason stays hidden.
        pButton->SetHideFlags(bVisible ? dwHide & ~static_cast<DWORD>(ktkHideApplication) : dwHide | ktkHideApplication);
        pButton->SetEnabled(bEnabled);
        // A hidden button takes no room and keeps its old rectangle, which is why
        // HitTestCaptionButton tests visibility first.
        if (bVisible) {
            pButton->SetRect(CRect(nRight - nSide, nTop, nRight, nTop + nSide));
            nRight -= nSide;
        }
    }
}

CKTKCommandBarsFrameHook::CControlCaptionButton* CKTKCommandBarsFrameHook::HitTestCaptionButton(
    CPoint ptWindow, BOOL bEnabledOnly) const
{
    for (int i = 0; i < m_pCaptionButtons->GetCount(); i++) {
        CKTKControl* pButton = m_pCaptionButtons->GetAt(i);
        if (pButton->IsVisible() && (!bEnabledOnly || pButton->GetEnabled()) && pButton->GetRect().PtInRect(ptWindow))
            return static_cast<CControlCaptionButton*>(pButton);
    }
    return nullptr;
}

void CKTKCommandBarsFrameHook::SetHotButton(CControlCaptionButton* pButton)
{
    if (pButton == m_pHotButton)
        return;
    // Stored before the redraw, because the buttons read it back through GetSelected while being
    // drawn.
    m_pHotButton = pButton;
    RedrawFrame();
    if (pButton)
        ::SetTimer(m_hWndFrame, ktkFrameTimerHotButton, 50, nullptr);
    else
        ::KillTimer(m_hWndFrame, ktkFrameTimerHotButton);
}

void CKTKCommandBarsFrameHook::UpdateFrameRegion()
{
    const CRect rc = GetFrameWindowRect();
    // Forced, because a changed style can alter the border or region while the size stays the
    // same.
    SetFrameRegion(rc.Width(), rc.Height(), TRUE);
}

void CKTKCommandBarsFrameHook::SetFrameRegion(int cx, int cy, BOOL bForce)
{
    // Setting the region sends position messages to the window, which could lead back here; the
    // flag ends that recursion.
    if (m_bInUpdateRegion || !m_hWndFrame)
        return;
    m_bInUpdateRegion = TRUE;
    if (CSize(cx, cy) != m_szFrameRegion || bForce) {
        const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
        const DWORD dwExStyle = ::GetWindowLongW(m_hWndFrame, GWL_EXSTYLE);
        // Grown from an empty rectangle, the left edge is minus the border width: -8 gives a
        // border of 8.
        CRect rcBorder(0, 0, 0, 0);
        ::AdjustWindowRectEx(&rcBorder, dwStyle, FALSE, dwExStyle);
        m_nFrameBorder = -rcBorder.left;

        if (m_bDwmEnabled) {
            if (!(dwStyle & WS_MAXIMIZE))
                m_nFrameBorder = 4;
            const BOOL bRibbonCaption = m_pRibbonBar && !IsStandardCaption();
            int nTop = 0;
            if (bRibbonCaption) {
                // The caption height already includes the border set above. With a caption of 30,
                // tabs of 24 on glass and a top dock bar of 26, the margin is 30 + 25 + 26 = 81.
                nTop = GetCaptionHeight();
                CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager();
                if (pFramePaintManager && pFramePaintManager->m_bRibbonBarOnGlass)
                    nTop += m_pRibbonBar->GetTabsHeight() + 1;
            }
            if (m_bGlassOverTopDockBar && m_pCommandBars) {
                if (CKTKDockBar* pDockBar = m_pCommandBars->GetDockBar(ktkBarTop)) {
                    CRect rcDockBar;
                    pDockBar->GetWindowRect(&rcDockBar);
                    nTop += rcDockBar.Height();
                }
            }
            CKTKDwmApiWrapper().DwmExtendFrameIntoClientArea(m_hWndFrame, 0, 0, nTop, 0);
        } else {
            // A null region removes the present one, as for a maximised MDI child. SetWindowRgn
            // hands a region over to the system, so it is not deleted here, and GetFrameRegion
            // must return one that nobody else keeps.
            HRGN hRgn = nullptr;
            if (dwStyle & WS_MAXIMIZE) {
                if (!(dwExStyle & WS_EX_MDICHILD)) {
                    // A maximised window reaches past the screen by its border, which the region
                    // cuts off: border 8 and size 1936 x 1056 leave 8, 8 to 1928, 1048. A client
                    // edge adds 2 to the border that are not cut.
                    const int nInset = (dwExStyle & WS_EX_CLIENTEDGE) ? m_nFrameBorder - 2 : m_nFrameBorder;
                    hRgn = ::CreateRectRgn(nInset, nInset, cx - nInset, cy - nInset);
                }
            } else if (CKTKFramePaintManager* pFramePaintManager = GetFramePaintManager()) {
                hRgn = pFramePaintManager->GetFrameRegion(this, cx, cy);
            }
            ::SetWindowRgn(m_hWndFrame, hRgn, TRUE);
        }
        m_szFrameRegion = CSize(cx, cy);
    }
    m_bInUpdateRegion = FALSE;
}

// Does nothing on glass or when none of the bits is set. The window gets its full style back
// before it is redrawn.
void CKTKCommandBarsFrameHook::RefreshFrameStyle()
{
    if (m_bDwmEnabled || !m_hWndFrame)
        return;
    constexpr DWORD kSystemCaptionBits = WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL;
    const DWORD dwStyle = ::GetWindowLongW(m_hWndFrame, GWL_STYLE);
    if (!(dwStyle & kSystemCaptionBits))
        return;
    // Stays raised over both style writes and the size request between them; as a counter it also
    // balances when calls nest.
    m_nStyleChangeGuard++;
    ::SetWindowLongW(m_hWndFrame, GWL_STYLE, static_cast<LONG>(dwStyle & ~kSystemCaptionBits));
    CRect rc = GetFrameWindowRect();
    // WM_NCCALCSIZE takes a child's rectangle in its parent's client coordinates. The rectangle it
    // returns is not used; the message is sent for its effect.
    if (dwStyle & WS_CHILD)
        ::MapWindowPoints(nullptr, ::GetParent(m_hWndFrame), reinterpret_cast<POINT*>(&rc), 2);
    ::SendMessageW(m_hWndFrame, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    ::SetWindowLongW(m_hWndFrame, GWL_STYLE, static_cast<LONG>(dwStyle));
    m_nStyleChangeGuard--;
    RedrawFrame();
}

void CKTKCommandBarsFrameHook::OnResourceImagesChanged(DWORD dwNotifyCode, WPARAM, LPARAM)
{
    if (dwNotifyCode != kResourceImagesReloaded || !m_hWndFrame || !m_bEnabled || m_bDwmEnabled)
        return;
    // The metrics are refreshed before the frame is drawn from them. An enabled frame has a
    // collection, so the paint manager needs no test.
    GetPaintManager()->RefreshMetrics();
    RedrawFrame();
}
