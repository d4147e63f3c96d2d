// The popup bar's life: creating it, opening its window at its place,
// tracking and closing it, its window messages, copies and shadows.

#include "toolkit/commandbars/PopupBar.h"

#include "framework/FrameWnd.h"
#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/foundation/ToolTipContext.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {

constexpr wchar_t kPopupBarClass[] = L"KTKPopupBar";
constexpr wchar_t kPopupBarClassNoSaveBits[] = L"KTKPopupBarNoSaveBits";
// WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN and the bit that keeps the
// owner's caption active while the popup is shown.
constexpr DWORD kPopupBarStyle = 0x86000100;

} // namespace

BEGIN_MESSAGE_MAP(CKTKPopupBar, CKTKCommandBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_NCCREATE, &CKTKPopupBar::OnNcCreateSyncActive)
    ON_MESSAGE(WM_FLOATSTATUS, &CKTKPopupBar::OnFloatStatus)
END_MESSAGE_MAP()

CKTKPopupBar::CKTKPopupBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKCommandBar(ktkBarTypePopup, pCommandBars)
{
    // AddPopupShadows checks this position and gives no shadow to a bar placed anywhere else.
    m_barPosition = ktkBarPopup;
}

CKTKPopupBar::~CKTKPopupBar()
{
    // Covers a bar deleted with its window still open. Once this destructor has finished, base
    // class code can no longer reach this class's DestroyWindow, which otherwise removes the
    // shadows.
    if (m_hWnd)
        RemovePopupShadows();
}

// The runtime class builds the object with the default constructor, that is without a collection,
// so the collection is set afterwards.
CKTKPopupBar* CKTKPopupBar::CreatePopupBar(CKTKCommandBarsCollection* pCommandBars)
{
    auto* pPopupBar = static_cast<CKTKPopupBar*>(RUNTIME_CLASS(CKTKPopupBar)->CreateObject());
    pPopupBar->m_pCommandBars = pCommandBars;
    return pPopupBar;
}

// Null for a popup opened at a point, and again after closing, when SetTrackingMode clears the
// opening control.
CKTKCommandBar* CKTKPopupBar::GetParentBar() const
{
    return m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
}

BOOL CKTKPopupBar::IsBarVisible() const
{
    return m_hWnd && IsWindowVisible();
}

CRect CKTKPopupBar::GetBorders()
{
    // The borders that can be set apply to the tool-bar type; a menu keeps those of the base
    // class.
    return m_barType == ktkBarTypeNormal ? m_rcBorders : CKTKCommandBar::GetBorders();
}

BOOL CKTKPopupBar::CreateBarWindow()
{
    // Calling this again is harmless: an existing window is kept, with the class and direction it
    // was made with.
    if (m_hWnd)
        return TRUE;
    // A class style is fixed when the class is made: without saved bits
    // the popup takes a class of its own.
    CKTKCommandBarsCollection* pCommandBars = GetCommandBars();
    const BOOL bSaveBits = !pCommandBars || pCommandBars->GetCommandBarsOptions()->bPopupSaveBits;
    LPCTSTR lpszClass = bSaveBits ? kPopupBarClass : kPopupBarClassNoSaveBits;
    KTKRegisterWindowClass(nullptr, lpszClass, bSaveBits ? CS_DBLCLKS | CS_SAVEBITS : CS_DBLCLKS);
    CWnd* pSite = GetSite();
    // Without a collection, images always drawn mirrored mark a
    // right-to-left application as well as a mirrored site does.
    const BOOL bRTL = pCommandBars ? pCommandBars->IsLayoutRTL()
                                   : GetImageManager()->m_nDrawReverse == 1 ||
                                         (pSite && pSite->GetSafeHwnd() && (pSite->GetExStyle() & WS_EX_LAYOUTRTL));
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | (bRTL ? WS_EX_LAYOUTRTL : 0);
    // Created at zero size and not shown. OpenPopup works out the layout, and PlaceWindow then
    // gives the window its size and shows it.
    return CreateEx(dwExStyle, lpszClass, m_strTitle, kPopupBarStyle, 0, 0, 0, 0, pSite ? pSite->GetSafeHwnd() : nullptr,
                    nullptr);
}

BOOL CKTKPopupBar::OpenPopupAt(int x, int y, LPCRECT lpExclude)
{
    m_ptPopup = CPoint(x, y);
    // No rectangle: nothing to avoid (not the one of an earlier opening).
    m_rcExclude = lpExclude ? CRect(*lpExclude) : CRect(0, 0, 0, 0);
    // A null control means no parent bar, so OpenPopup skips its check for a live one.
    return OpenPopup(nullptr, FALSE);
}

// Creates the window, lets the owner react, lays out and places the popup, then starts tracking
// and ends with animation, sound and shadows. Owner code can run between these steps, so the
// window is checked again before the work goes on. Each FALSE after the delay has begun goes
// through endDelay first.
BOOL CKTKPopupBar::OpenPopup(CKTKControl* pControlPopup, BOOL bSelectFirst)
{
    m_pControlPopup = pControlPopup;
    if (!CreateBarWindow())
        return FALSE;
    // A tip shown for the opening control would cover the popup.
    if (m_pToolTipContext)
        m_pToolTipContext->DeactivateToolTip();
    BeginDelayRedraw();
    // Balances the delayed redraws on every way out.
    auto endDelay = [this]() {
        EndDelayRedraw();
        // With an outer delay still counting, the redraw is left pending for whoever ends that
        // one.
        if (m_nDelayRedraw == 0 && (m_dwLayoutFlags & ktkBarRedrawPending))
            Redraw(nullptr, TRUE);
    };
    CWnd* pOwner = GetOwnerSite();
    // Sent before the layout is calculated, so controls the owner adds or removes in its handler
    // are already counted in the popup's size.
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_KTK_POPUPOPENED, 0, reinterpret_cast<LPARAM>(this));

    m_bTearOffSelected = FALSE;
    m_bHiddenControls = FALSE;
    // While customizing, every command must be reachable, so the popup opens expanded.
    m_bExpanded = IsCustomizeMode() ? TRUE : GetMouseManager()->IsForceExpanded();
    // Needed before PlaceWindow, which reads the anchor point that this step takes from the
    // opening control.
    ComputePopupDirection();
    PlaceWindow(CalcDynamicLayout(0, 0));

    if (!m_hWnd) {
        endDelay();
        return FALSE;
    }
    // A popup opened from a control needs that control's bar to have a window. If the bar has lost
    // it, the new window is destroyed again before tracking starts.
    if (m_pControlPopup) {
        CKTKCommandBar* pParentBar = m_pControlPopup->GetParent();
        if (!pParentBar || !pParentBar->GetSafeHwnd()) {
            endDelay();
            DestroyWindow();
            return FALSE;
        }
    }
    // Selecting the first item also marks the opening as one by keyboard, hence the same value
    // twice.
    SetTrackingMode(TRUE, bSelectFirst, bSelectFirst);
    // The layout was made just above, so the flag stays down while command states are updated; it
    // is raised again once the popup is open.
    m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarLayoutPending);
    UpdateControlsCmdUI();
    // Tracking or a command-state handler may have closed it again.
    if (!m_hWnd) {
        endDelay();
        return FALSE;
    }
    PlayShowAnimation();
    KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuPopup);
    AddPopupShadows();
    endDelay();
    m_dwLayoutFlags |= ktkBarLayoutPending;
    return TRUE;
}

void CKTKPopupBar::PlaceWindow(CSize sz)
{
    const CRect rc = ComputePopupRect(m_ptPopup.x, m_ptPopup.y, sz.cx, sz.cy);
    UINT nFlags = SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE;
    // The first showing puts the popup on top. Later calls just move or resize it, so it keeps its
    // place among other open windows.
    if (IsWindowVisible())
        nFlags |= SWP_NOZORDER;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
}

// A nonzero mode starts tracking, zero closes the popup. The base class decides first, and if it
// refuses, nothing here changes. Closing goes in a fixed order: timers, window, parent bar, site,
// and last the link to the opening control.
BOOL CKTKPopupBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Closing popups and telling the site that this one closed run site
    // code, which may let this bar go: it is deleted once it is closed.
    const CKTKHeldReference holdThis(this);
    if (!CKTKCommandBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard))
        return FALSE;
    if (nMode) {
        ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hWnd, OBJID_MENU, CHILDID_SELF);
    } else {
        ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, m_hWnd, OBJID_MENU, CHILDID_SELF);
        KillTimer(kExpandHoverTimer);
        // The scroll and tear-off timers end with the window destroyed below; clearing their ids
        // keeps the next opening from taking them for running ones.
        m_scrollDown.nTimer = m_scrollUp.nTimer = 0;
        m_nTearOffTimer = 0;
        if (m_hWnd)
            DestroyWindow();
        // GetParentBar goes through m_pControlPopup, so that pointer must stay set until the
        // parent bar and the site have been told.
        if (CKTKCommandBar* pParentBar = GetParentBar())
            pParentBar->SetPopupedControl(-1, FALSE);
        CWnd* pSite = GetSite();
        if (pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_KTK_POPUPCLOSED, 0, reinterpret_cast<LPARAM>(this));
        ::Sleep(1);
        m_pControlPopup = nullptr;
    }
    CWnd* pSite = GetSite();
    // Repaints what is pending in the site at once, such as the area the closed popup had covered.
    if (pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    return TRUE;
}

// Takes the shadows away and moves the child windows to the site before the base class destroys
// the window, since Windows destroys children along with their parent.
BOOL CKTKPopupBar::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    RemovePopupShadows();
    CWnd* pSite = GetSite();
    HWND hWndSite = pSite ? pSite->GetSafeHwnd() : nullptr;
    // Windows placed on the bar's controls outlive the popup window.
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild;) {
        // Fetched before the child is moved: afterwards its next sibling would be one of the
        // site's windows, and the loop would wander off into those.
        HWND hWndNext = ::GetWindow(hWndChild, GW_HWNDNEXT);
        ::ShowWindow(hWndChild, SW_HIDE);
        ::SetParent(hWndChild, hWndSite);
        hWndChild = hWndNext;
    }
    return CKTKCommandBar::DestroyWindow();
}

void CKTKPopupBar::ResetState()
{
    // Comes before the new layout, so that RepositionBar doesn't work with a selection or
    // sub-popup that is being given up.
    ForgetSelectionAndPopup();
    RepositionBar();
}

void CKTKPopupBar::AddPopupShadows()
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    // Both the bar's own setting and that of the paint manager must allow shadows, and customizing
    // turns them off.
    if (!m_hWnd || m_barPosition != ktkBarPopup || !m_bShowShadow || !pPaintManager ||
        !pPaintManager->m_bShowShadow || IsCustomizeMode())
        return;
    CKTKShadowManager* pShadowManager = pPaintManager->GetShadowManager();
    // Clears earlier shadows first, so a repeated call replaces them instead of stacking a second
    // set.
    pShadowManager->RemoveShadow(this);
    pShadowManager->AddShadows(this, m_rcExclude, GetRootParent()->IsRecursePopup() ? 1 : 0);
}

void CKTKPopupBar::RemovePopupShadows()
{
    if (CKTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->GetShadowManager()->RemoveShadow(this);
}

// Hidden default controls are passed over. If item 0 is a hidden default and item 2 a visible one
// with id 57, the answer is 2 as an index or 57 as an id.
int CKTKPopupBar::FindDefaultItem(BOOL bIndex) const
{
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsVisible() && pControl->IsItemDefault())
            return bIndex ? i : pControl->GetID();
    }
    return -1;
}

void CKTKPopupBar::Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CKTKCommandBar::Copy(pCommandBar, bRecursive);
    // The base copy may bring along the source's expand button. It belongs to the collapsed state
    // of that popup, and this one creates its own through GetExpandButton when needed.
    if (CKTKControl* pExpand = m_pControls->FindControl(kExpandButtonId))
        m_pControls->Remove(pExpand);
    auto* pSource = dynamic_cast<CKTKPopupBar*>(pCommandBar);
    // A source that is no popup bar has none of the settings below; this popup then keeps its own.
    if (!pSource)
        return;
    m_bTearOffPopup = pSource->m_bTearOffPopup;
    m_strTearOffCaption = pSource->m_strTearOffCaption;
    m_nTearOffId = pSource->m_nTearOffId;
    m_nTearOffWidth = pSource->m_nTearOffWidth;
    m_bShowShadow = pSource->m_bShowShadow;
    m_rcBorders = pSource->m_rcBorders;
    m_bContextMenu = pSource->m_bContextMenu;
}

CKTKPopupBar* CKTKPopupBar::Clone(BOOL bRecursive)
{
    // Uses the object's actual class, so cloning a CKTKPopupToolBar gives a CKTKPopupToolBar and
    // the cast to the base type still holds.
    auto* pClone = static_cast<CKTKPopupBar*>(GetRuntimeClass()->CreateObject());
    // A class that cannot be made has no clone: the copy goes without it.
    if (!pClone)
        return nullptr;
    // Set before Copy, so that the collection is already in place while controls are being copied.
    pClone->m_pCommandBars = m_pCommandBars;
    pClone->Copy(this, bRecursive);
    return pClone;
}

int CKTKPopupBar::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The click still arrives as a mouse message, but the application's active window stays
    // active.
    return MA_NOACTIVATE;
}

BOOL CKTKPopupBar::OnNcActivate(BOOL bActive)
{
    // Activation skips the default handling; deactivation goes through it.
    if (bActive)
        return FALSE;
    return static_cast<BOOL>(Default());
}

LRESULT CKTKPopupBar::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // Answers TRUE when the message asks about synchronized activation and this window carries the
    // style for it; any other status request gets FALSE.
    return (wParam & FS_SYNCACTIVE) && (GetStyle() & kSyncActiveStyle) ? TRUE : FALSE;
}

void CKTKPopupBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The order matters: once a gripper drag has run, the test ends there and the bar's rectangles
    // are not read. A press on a strip that starts no drag is swallowed and never reaches the
    // controls.
    if (TrackGripperAt(point) || m_rcTearOffGripper.PtInRect(point) || m_rcResizeGripper.PtInRect(point))
        return;
    CKTKCommandBar::OnLButtonDown(nFlags, point);
}

BOOL CKTKPopupBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!HitTestResizeGripper(point))
        return CKTKCommandBar::OnSetCursor(pWnd, nHitTest, message);
    // A height-only grip shows the vertical arrow. In a mirrored window the corner grip lies at
    // the lower left of the screen image, so the diagonal arrow is turned the other way.
    LPCWSTR lpszCursor = m_nResizeKind == ktkResizeHeight     ? IDC_SIZENS
                         : (GetExStyle() & WS_EX_LAYOUTRTL) ? IDC_SIZENESW
                                                              : IDC_SIZENWSE;
    ::SetCursor(::LoadCursorW(nullptr, lpszCursor));
    return TRUE;
}

void CKTKPopupBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the key lock is held, pointer moves are ignored and can't take the selection away from
    // the keyboard.
    if (m_nKeyLock > 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Selecting the opening control and closing a sub-popup tell the site,
    // which may let this popup go.
    const CKTKHeldReference holdBar(this);
    CKTKCommandBar* pParentBar = GetParentBar();
    // Keeps the opening control selected in the parent bar while the pointer is inside the popup.
    if (pParentBar && m_pControlPopup && rcClient.PtInRect(point))
        pParentBar->SetSelected(m_pControlPopup->GetIndex(), 0);
    // When the hold above is the last reference, everyone else has let the bar go; returning here
    // avoids work on a popup that ends with this call.
    if (holdBar.IsLast())
        return;
    OnScrollMouseMove(point);
    if (holdBar.IsLast())
        return;
    OnTearOffMouseMove(point);
    CKTKCommandBar::OnMouseMove(nFlags, point);
}

void CKTKPopupBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kScrollDownTimer:
        // Each tick brings in one more item at the bottom and lays out from there. With 20
        // controls, a tick at 19 moves the end to 20, and a tick that finds 20 stops the timer.
        if (m_nLastVisibleEnd >= m_pControls->GetCount()) {
            KillTimer(kScrollDownTimer);
            m_scrollDown.nTimer = 0;
        } else {
            m_nLastVisibleEnd++;
            LayoutScrolledItems(nullptr, TRUE, TRUE);
        }
        break;
    case kScrollUpTimer:
        // The opposite direction: the first visible index drops by one per tick, with the layout
        // running from the top, until a tick finds it at 0.
        if (m_nFirstVisible <= 0) {
            KillTimer(kScrollUpTimer);
            m_scrollUp.nTimer = 0;
        } else {
            m_nFirstVisible--;
            LayoutScrolledItems(nullptr, FALSE, TRUE);
        }
        break;
    case kTearOffTimer:
        OnTearOffTimer();
        break;
    case kExpandHoverTimer: {
        // Stopped before anything else, so the hover fires once. Running the expand button may
        // close the popup, so the timer can't be left until after it.
        KillTimer(kExpandHoverTimer);
        CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
        // The selection may have moved on since the timer was started; the commands are expanded
        // just when the expand button is still the selected one.
        if (pSelected && pSelected->GetID() == kExpandButtonId)
            pSelected->OnExecute();
        break;
    }
    default:
        CKTKCommandBar::OnTimer(nIDEvent);
    }
}

CKTKPopupToolBar::CKTKPopupToolBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKPopupBar(pCommandBars)
{
    // Changing the type is what sets this class apart: it picks the layout in button rows and
    // makes GetBorders use the borders that can be set. The popup position from the base
    // constructor stays, so shadows work as for a menu.
    m_barType = ktkBarTypeNormal;
}

// Follows CreatePopupBar but names its own runtime class, as the base version would always build a
// plain CKTKPopupBar.
CKTKPopupToolBar* CKTKPopupToolBar::CreatePopupToolBar(CKTKCommandBarsCollection* pCommandBars)
{
    auto* pPopupBar = static_cast<CKTKPopupToolBar*>(RUNTIME_CLASS(CKTKPopupToolBar)->CreateObject());
    pPopupBar->m_pCommandBars = pCommandBars;
    return pPopupBar;
}
