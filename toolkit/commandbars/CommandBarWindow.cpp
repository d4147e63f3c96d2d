// The window side of a bar: painting through its animation object,
// redraws, the hot-tracked selection and the status text of the selected
// control.

#include "toolkit/commandbars/CommandBar.h"

#include <algorithm>
#include <optional>

#include "framework/View.h"
#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CustomizeDropSource.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ToolTipContext.h"

// OnWndMsg handles each message before this map is searched, so tooltip filtering and the Alt
// check there come first. WM_NCHITTEST and WM_NCLBUTTONDOWN are mapped for the site's help mode,
// and outside it both handlers fall through to Default().
BEGIN_MESSAGE_MAP(CKTKCommandBar, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKCommandBar::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_NCHITTEST, &CKTKCommandBar::OnHelpModeNcHitTest)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CKTKCommandBar::OnHelpModeNcLButtonDown)
    ON_MESSAGE(WM_HELPHITTEST, &CKTKCommandBar::OnHelpHitTest)
    ON_MESSAGE(WM_GETOBJECT, &CKTKCommandBar::OnGetObject)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKTKCommandBar::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITIALUPDATE, &CKTKCommandBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CKTKCommandBar::GetClientRect(LPRECT lpRect) const
{
    // A bar without a window answers from m_szClient, so its size can be asked for before the
    // window is created. Both branches give a rectangle that starts at 0,0.
    if (m_hWnd)
        CWnd::GetClientRect(lpRect);
    else
        ::SetRect(lpRect, 0, 0, m_szClient.cx, m_szClient.cy);
}

CRect CKTKCommandBar::GetBorders()
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->GetCommandBarBorders(this) : CRect(0, 0, 0, 0);
}

LRESULT CKTKCommandBar::OnHelpModeNcHitTest(WPARAM, LPARAM lParam)
{
    if (!IsSiteInHelpMode())
        return Default();
    // The position arrives in screen coordinates. The casts to short keep the sign on a monitor
    // left of or above the primary one: a low word of 0xFFF6 must become -10, not 65526.
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ScreenToClient(&point);
    // Popups without a command of their own are opened, not asked about.
    const CKTKControl* pControl = HitTest(point);
    // HTMENU makes the system deliver the press as WM_NCLBUTTONDOWN, which OnHelpModeNcLButtonDown
    // turns back into a client click. Everything else, including a point beside the controls, is
    // HTCLIENT.
    return pControl && pControl->HasDropDownArrow() && pControl->GetID() == 0 ? HTMENU : HTCLIENT;
}

// Completes the HTMENU answer of OnHelpModeNcHitTest: the non-client press is converted to client
// coordinates and handed to OnLButtonDown, so the control reacts as it does to an ordinary click.
LRESULT CKTKCommandBar::OnHelpModeNcLButtonDown(WPARAM, LPARAM lParam)
{
    if (!IsSiteInHelpMode())
        return Default();
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ScreenToClient(&point);
    OnLButtonDown(MK_LBUTTON, point);
    return 0;
}

void CKTKCommandBar::FillCommandBarEntry(CDC* pDC)
{
    if (CKTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->FillCommandBarEntry(pDC, this);
}

// Paints from back to front: background, gripper, separators and controls, then the customization
// feedback on top. The device context belongs to the caller, so the font and background mode are
// put back before the feedback is drawn.
void CKTKCommandBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    if (!pPaintManager)
        return;
    FillCommandBarEntry(pDC);
    if (HasGripper() || m_barPosition == ktkBarFloating)
        pPaintManager->DrawCommandBarGripper(pDC, this, TRUE);

    CFont* pOldFont = pDC->SelectObject(pPaintManager->GetCommandBarFont(this));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Counts visible controls only, so no separator leads the bar. If A is hidden and B and C both
    // begin a group, B gets no line because it is the first one shown, and C gets one.
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        // Separators are drawn ahead of the clip test below, so a control outside the clip box
        // still gets its line.
        if (pControl->GetBeginGroup() && !bFirst)
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        bFirst = FALSE;
        CRect rcCommon;
        const CRect rcControl = pControl->GetRect();
        if (rcCommon.IntersectRect(&rcClipBox, &rcControl))
            pControl->Draw(pDC);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    if (IsCustomizeMode())
        DrawCustomizeFeedback(pDC);
}

// Asks the animation object to repaint lpRect, or the whole bar when it is null. While
// m_nDelayRedraw is above zero only the pending flag is set and the rectangle is forgotten, so the
// redraw that follows the delay has to cover the whole bar.
void CKTKCommandBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    if (m_nDelayRedraw > 0) {
        m_dwLayoutFlags |= ktkBarRedrawPending;
        return;
    }
    // Only a full redraw settles the pending flag; a partial one leaves other areas outdated and
    // so leaves it set.
    if (!lpRect)
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarRedrawPending);
    if (m_hWnd && IsBarVisible())
        m_pAnimation->RedrawRect(lpRect, bAnimate);
}

void CKTKCommandBar::ResetState()
{
    m_dwLayoutFlags |= ktkBarLayoutPending;
    ForgetSelectionAndPopup();
}

void CKTKCommandBar::ForgetSelectionAndPopup()
{
    // Both indices are cleared before any control is told, so code that the controls call back
    // into already finds a bar with nothing selected or open. The loop then goes by each control's
    // own state, not by the indices.
    m_nSelected = -1;
    m_nPopuped = -1;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->GetPopuped() && !pControl->GetSelected())
            continue;
        // The reference keeps the control alive across both calls. The selection is asked for
        // after the popup has closed, because closing may already have changed it.
        pControl->InternalAddRef();
        if (pControl->GetPopuped())
            pControl->OnSetPopup(FALSE);
        if (pControl->GetSelected())
            pControl->OnSetSelected(0);
        pControl->InternalRelease();
    }
}

void CKTKCommandBar::EnableAnimation(BOOL bEnable)
{
    m_pAnimation->SetAnimationEnabled(bEnable);
    Redraw();
}

BOOL CKTKCommandBar::IsAnimationEnabled() const
{
    return m_pAnimation->IsAnimationEnabled();
}

void CKTKCommandBar::SetAnimationType(int nType)
{
    // Type 0 paints without the cache; any other value paints through it.
    m_nAnimationType = nType;
    m_pAnimation->SetPaintThroughCache(nType != 0);
}

// Takes client coordinates and returns the first visible control that contains the point, or null
// between controls. PtInRect leaves out the right and bottom edges, so with neighbours at 0-20 and
// 20-40, x = 20 belongs to the second.
CKTKControl* CKTKCommandBar::HitTest(CPoint point) const
{
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsVisible() && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

CKTKControl* CKTKCommandBar::GetControl(int nIndex) const
{
    return m_pControls->GetAt(nIndex);
}

int CKTKCommandBar::GetControlCount() const
{
    return m_pControls->GetCount();
}

// Moves the selection from the old control to the new one; nMode is 0 for the pointer and above 0
// for the keyboard. TRUE means the change went through. FALSE covers an unchanged index, a bar
// without a window, and a bar or control lost while the controls were being told, so callers that
// go on using the bar must check their own held reference.
BOOL CKTKCommandBar::SetSelected(int nIndex, int nMode)
{
    if (nIndex == m_nSelected)
        return FALSE;
    // Stored only after the test for an unchanged index, so selecting the same control again in
    // another mode does not change m_nKeyboardSelected. It is stored even when the bar has no
    // window.
    m_nKeyboardSelected = nMode;
    if (!m_hWnd)
        return FALSE;

    // The controls tell the bar of their selection and redraw themselves;
    // the site they tell may take them off the bar or delete the bar.
    const CKTKHeldReference holdBar(this);
    if (CKTKControl* pOld = m_pControls->GetAt(m_nSelected)) {
        const CKTKHeldReference holdOld(pOld);
        // A point outside the client area tells the old control that the pointer has left it. That
        // call can take the control off the bar, hence the parent check before it is deselected.
        pOld->OnMouseMove(CPoint(-1, -1));
        if (pOld->GetParent() == this)
            pOld->OnSetSelected(0);
        if (holdBar.IsLast())
            return FALSE;
    }
    // Set between the two notifications: the old control is deselected while the index still names
    // it, and the new one is told when the index already points to it.
    m_nSelected = nIndex;
    CKTKControl* pControl = m_pControls->GetAt(nIndex);
    if (!pControl) {
        // An index that names no control, such as -1, is stored as -1, so m_nSelected never keeps
        // a position that was not found. The hover timer ends too, as there is nothing left to
        // hover over.
        m_nSelected = -1;
        KillTimer(kHoverTimer);
        return TRUE;
    }
    if (nMode != 0)
        EnsureVisible(pControl);
    {
        const CKTKHeldReference holdControl(pControl);
        // The pointer selects with 1 and the keyboard with at least 2: nMode 0 gives 1, 1 and 2
        // give 2, and 3 stays 3.
        pControl->OnSetSelected(nMode == 0 ? 1 : std::max(nMode, 2));
        if (holdBar.IsLast() || holdControl.IsLast() || pControl->GetParent() != this)
            return FALSE;
    }
    // Accessibility child ids start at 1, because 0 means the object itself; the control at index
    // 0 is reported as 1.
    if (m_nTrackingMode)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_MENU, nIndex + 1);
    GetMouseManager()->SetSelected(this);
    // Setting a timer that is already running restarts it, so the delay counts from the last
    // control the pointer reached.
    if (nMode == 0 && m_bHoverOpensPopup)
        SetTimer(kHoverTimer, kHoverDelay);
    return TRUE;
}

void CKTKCommandBar::OnControlSelected(BOOL bSelected, CKTKControl* pControl)
{
    // The site told may change the control, take it off the bar or delete
    // the bar: the control is read after, and only while still on the bar.
    const BOOL bControl = bSelected && pControl;
    // Selection is passed on in a fixed order: site first, then the help id, then the status text.
    // The site's message is sent synchronously, so by the time it returns the control may be gone
    // and its index may have moved; both are looked at afresh below.
    const CKTKHeldReference holdBar(this);
    std::optional<CKTKHeldReference> holdControl;
    if (bControl)
        holdControl.emplace(pControl);
    // The site, not a context menu's owner: the frame with the status bar.
    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_KTK_CONTROLSELECTED, reinterpret_cast<WPARAM>(bSelected ? pControl : nullptr), 0);
    if (holdBar.IsLast())
        return;
    // A control that has left the bar is treated like no control at all: help id 0, index -1 and
    // an empty text.
    const BOOL bOnBar = bControl && !holdControl->IsLast() && pControl->GetParent() == this;
    // F1 asks the collection for the help of the control under the pointer.
    if (CKTKCommandBarsCollection* pCommandBars = GetCommandBars())
        pCommandBars->SetHelpId(bOnBar ? pControl->GetHelpId() : 0);
    const int nIndex = bOnBar ? pControl->GetIndex() : -1;
    if (nIndex == m_nStatusTextControl)
        return;
    // Recorded before the text goes out, since sending it runs site code that may come back here.
    // The index also keeps the same text from being sent again for each repeated notification.
    m_nStatusTextControl = nIndex;
    SetStatusText(bOnBar ? pControl->GetDescription() : CString());
}

// An empty text brings back the frame's idle message. The text is sent rather than posted because
// the pointer is valid only for the duration of the call. A bar without a collection has no option
// to ask and sends its text regardless.
void CKTKCommandBar::SetStatusText(const CString& strText)
{
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    if (m_pCommandBars && !m_pCommandBars->GetCommandBarsOptions()->bShowControlDescriptions)
        return;
    if (strText.IsEmpty())
        pSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    else
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CKTKCommandBar::OnPaint()
{
    CPaintDC dc(this);
    m_pAnimation->OnPaint(&dc, dc.m_ps.rcPaint);
}

// Draws the whole client area straight into the caller's device context, past the animation
// object, so a printed or captured bar shows its present state.
LRESULT CKTKCommandBar::OnPrintClient(WPARAM wParam, LPARAM)
{
    CRect rc;
    GetClientRect(&rc);
    DrawCommandBar(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rc);
    return TRUE;
}

BOOL CKTKCommandBar::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased because DrawCommandBar fills it itself; erasing here as
    // well would flicker.
    return TRUE;
}

void CKTKCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case CKTKCommandBarAnimation::kTimerId:
        m_pAnimation->OnAnimationTimer();
        break;
    case kHoverTimer:
        // While the keys are locked the timer is left running, so the hover is tried again at the
        // next tick. Otherwise it is killed first and fires just once for each selection.
        if (m_nKeyLock > 0)
            break;
        KillTimer(kHoverTimer);
        if (CKTKControl* pControl = m_pControls->GetAt(m_nSelected))
            pControl->OnMouseHover();
        break;
    case kExpandTimer: {
        if (m_nKeyLock > 0)
            break;
        KillTimer(kExpandTimer);
        // The cast gives null when no popup is open or the open one belongs to another kind of
        // control. The popup must also still be the selected control, and the pointer must rest on
        // it, before it is expanded.
        auto* pPopup = dynamic_cast<CKTKControlPopup*>(m_pControls->GetAt(m_nPopuped));
        if (!pPopup || m_nPopuped != m_nSelected)
            break;
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        if (pPopup->GetRect().PtInRect(ptCursor))
            pPopup->ExpandPopupBar();
        break;
    }
    // SetTrackingMode posts this message itself, so there is no timer to kill. By the time it
    // arrives another bar may have been tracked on top; only the last one in the array shows tips,
    // for example index 2 of three.
    case kKeyboardTipsTimer:
        if (m_pCommandBars && !GetKeyboardTipLevel()) {
            CKTKMouseManager::CTrackArray& tracked = GetMouseManager()->GetTrackArray();
            if (tracked.GetSize() > 0 && tracked[tracked.GetSize() - 1] == this)
                m_pCommandBars->ShowKeyboardTips(this, 1);
        }
        break;
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

void CKTKCommandBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CKTKMouseManager* pMouseManager = GetMouseManager();
    // A popup counts as active whatever window is in front; other bars follow the pointer
    // untracked only under an active top-level parent.
    const BOOL bActive = m_barPosition == ktkBarPopup || CKTKMouseManager::IsTopParentActive(m_hWnd);
    if (m_hWnd && m_pCommandBars && m_pCommandBars->IsCustomizeMode()) {
        SetCustomizeCursor(point);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (!m_hWnd || pMouseManager->IsBlockedByTracking(this) || IsTrackingBlocked() || (!m_nTrackingMode && !bActive)) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // With a popup open and hovering not opening others, the selection stays on the control that
    // owns the popup.
    if (m_nPopuped != -1 && !m_bHoverOpensPopup) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The controls may tell the site of the pointer; the site may delete the
    // bar or take the control off it.
    const CKTKHeldReference holdBar(this);
    if (CKTKControl* pControl = HitTest(point)) {
        {
            const CKTKHeldReference holdControl(pControl);
            // The control sees the move before it is selected. Its index is read only afterwards,
            // since the call may have rearranged the bar.
            pControl->OnMouseMove(point);
            if (holdBar.IsLast() || holdControl.IsLast() || pControl->GetParent() != this)
                return;
        }
        SetSelected(pControl->GetIndex(), 0);
        if (holdBar.IsLast())
            return;
        // Asks for the leave notification, without which OnMouseLeave could not clear the
        // selection once the pointer is off the window.
        pMouseManager->TrackMouseLeave(m_hWnd);
    } else if (!m_nTrackingMode || (m_barPosition == ktkBarPopup && m_nPopuped == -1 && !m_nKeyboardSelected)) {
        // Beside the controls, an untracked bar drops its selection, and so does a tracked popup
        // with no popup of its own open and no keyboard selection. A tracked menu bar keeps it, so
        // the keyboard still has a place to move from.
        SetSelected(-1, 0);
        if (holdBar.IsLast())
            return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKTKCommandBar::OnMouseLeave()
{
    // The selection outlives the pointer's leaving while any bar is tracked, a popup is open, the
    // keyboard made the selection or the keys are locked.
    if (!IsTrackingBlocked() && !GetMouseManager()->IsTracking() && m_nPopuped == -1 && m_nKeyboardSelected == 0 &&
        m_nKeyLock <= 0) {
        // The control losing the selection may tell the site, which may
        // delete the bar.
        const CKTKHeldReference holdBar(this);
        SetSelected(-1, 0);
        if (holdBar.IsLast())
            return;
    }
    CWnd::OnMouseLeave();
}

void CKTKCommandBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    {
        // Closing the other popup runs site code, which may delete the bar
        // or take the clicked control off it: neither is clicked then.
        const CKTKHeldReference holdBar(this);
        if (!pControl) {
            ClosePopupBeside(nullptr);
            if (!holdBar.IsLast())
                CWnd::OnLButtonDown(nFlags, point);
            return;
        }
        const CKTKHeldReference holdControl(pControl);
        // Done before the click is delivered, so the control does not act while a neighbour's
        // popup is still open. A press on the owner of the open popup closes nothing here and is
        // left to that control.
        ClosePopupBeside(pControl);
        if (holdBar.IsLast() || holdControl.IsLast() || pControl->GetParent() != this)
            return;
    }
    if (StartQuickCustomize(pControl, point))
        return;
    pControl->OnLButtonDown(point);
}

// Applies only to a bar of normal type shown as a popup. With m_nPopuped at 2, a click on control
// 2 changes nothing, while a click on control 4 or beside the controls closes the popup. Tracking
// goes on, because SetPopupedControl(-1) only closes.
void CKTKCommandBar::ClosePopupBeside(CKTKControl* pControl)
{
    if (m_barPosition != ktkBarPopup || m_barType != ktkBarTypeNormal || m_nPopuped == -1 ||
        (pControl && pControl->GetIndex() == m_nPopuped))
        return;
    if (m_nSelected == m_nPopuped)
        SetSelected(-1, 0);
    SetPopupedControl(-1);
}

void CKTKCommandBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    // In customize mode the release does not reach the control, so no command runs while bars are
    // being edited.
    if (pControl && !IsCustomizeMode())
        pControl->OnLButtonUp(point);
    else
        CWnd::OnLButtonUp(nFlags, point);
}

void CKTKCommandBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    if (!pControl || IsCustomizeMode() || !pControl->OnLButtonDblClk(point))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CKTKCommandBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    // The control has the first say, in customize mode too; only a press it declines goes on to
    // customization or the default.
    if (pControl && pControl->OnRButtonDown(point))
        return;
    if (pControl && IsCustomizeMode()) {
        // Closing popups runs site code, which may delete the bar.
        const CKTKHeldReference holdBar(this);
        SelectForCustomize(pControl);
        if (holdBar.IsLast())
            return;
        // The menu opens only if the selection really took effect, as the collection may hold
        // another control or none after the call.
        if (m_pCommandBars && m_pCommandBars->GetCustomizeSelected() == pControl)
            ShowCustomizeContextMenu(point);
    } else {
        CWnd::OnRButtonDown(nFlags, point);
    }
}

void CKTKCommandBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    CKTKControl* pControl = HitTest(point);
    if (IsCustomizeMode()) {
        CWnd::OnRButtonUp(nFlags, point);
        return;
    }
    if (!pControl) {
        // The root of a popup hears of a click beside the controls too: a
        // ribbon offers the menu of the group under it.
        CKTKCommandBar* pRoot = GetRootParent();
        if (pRoot != this)
            pRoot->OnChildRButtonUp(this, point);
        else
            CWnd::OnRButtonUp(nFlags, point);
        return;
    }
    CWnd* pSite = GetSite();
    // The site is asked first, and an answer of 1 ends the handling. It receives the address of a
    // local point in client coordinates, which is valid only while the message is being sent.
    if (pSite && pSite->GetSafeHwnd() &&
        pSite->SendMessage(WM_KTK_RBUTTONUPCONTROL, reinterpret_cast<WPARAM>(&point),
                           reinterpret_cast<LPARAM>(pControl)) == 1)
        return;
    CKTKCommandBar* pRoot = GetRootParent();
    // The root decides for the whole chain of popups: if it tracks on the right button, releasing
    // that button acts on the control just as the left one does.
    if (pRoot->m_bTrackOnRButton) {
        pControl->OnLButtonUp(point);
        return;
    }
    if (pControl->OnRButtonUp(point))
        return;
    if (pRoot != this)
        pRoot->OnChildRButtonUp(this, point);
}

// Two bases keep control and window ids apart: a control with help id 0x64 gives 0x10064, while a
// point beside the controls on a bar with window id 0x64 gives 0x50064.
LRESULT CKTKCommandBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (CKTKControl* pControl = HitTest(point))
        return pControl->GetHelpId() + 0x10000;
    return ::GetDlgCtrlID(m_hWnd) + 0x50000;
}

int CKTKCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pCommandBars) {
        // The context is taken once and held by a reference of the bar's own, so creating the
        // window again does not add a second one. Bars without a collection use the framework's
        // tooltips instead, except popups.
        if (!m_pToolTipContext) {
            m_pToolTipContext = m_pCommandBars->GetToolTipContext();
            m_pToolTipContext->InternalAddRef();
        }
    } else if (m_barPosition != ktkBarPopup) {
        EnableToolTips(TRUE);
    }
    if (m_pCommandBars && m_barPosition != ktkBarListBox)
        m_pCommandBars->GetDropSource()->Register(this);
    return 0;
}

BOOL CKTKCommandBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_pToolTipContext)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    // A press with Alt held uses the Alt: the default procedure, after
    // which the Alt's release enters no menu, sees it also where a control
    // or an Alt+drag takes the press.
    const BOOL bButtonDown = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    // The high bit of the key state makes the value negative while the key was down at the time of
    // this message.
    if (bButtonDown && ::GetKeyState(VK_MENU) < 0)
        DefWindowProc(message, wParam, lParam);
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CKTKCommandBar::OnDestroy()
{
    if (m_pCommandBars)
        m_pCommandBars->GetDropSource()->Unregister(this);
    // Tracking, tips and animation end while the window handle still works, and the base class
    // comes last. Ending the tracking of a bar that is not tracked does nothing.
    SetTrackingMode(FALSE);
    HideKeyboardTipsForBar();
    m_pAnimation->OnDestroy();
    CWnd::OnDestroy();
}
