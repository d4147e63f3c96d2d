// The tool bar's life: construction, copies, visibility, its place among
// the dock bars and its window.

#include "toolkit/commandbars/ToolBar.h"

#include "framework/Archive.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/WindowHelpers.h"

namespace {

constexpr wchar_t kToolBarClass[] = L"MyToolBar";
// WS_POPUP or WS_CHILD, with WS_CLIPSIBLINGS | WS_CLIPCHILDREN and the bit
// that keeps the frame's caption active while the bar is used.
constexpr DWORD kToolBarFloatingStyle = 0x86000100;
constexpr DWORD kToolBarChildStyle = 0x46000100;
constexpr DWORD kToolBarSyncActive = 0x100;

} // namespace

IMPLEMENT_SERIAL(CKTKToolBar, CKTKCommandBar, VERSIONABLE_SCHEMA | 38)

CKTKToolBar::CKTKToolBar(CKTKCommandBarsCollection* pCommandBars)
    : CKTKCommandBar(ktkBarTypeNormal, pCommandBars)
    , m_pDockContext(new CKTKDockContext(this))
{
    m_dwFlags = 0x3F;
    KTKRegisterWindowClass(nullptr, kToolBarClass, CS_DBLCLKS);
}

CKTKToolBar::~CKTKToolBar()
{
    delete m_pDockContext;
}

// The pointer must become null, not just be deleted: CreateBarWindow and OnHookKeyDown test it,
// and the destructor deletes it again. Without a dock context, Tab leaves the bar for the parent's
// next control.
void CKTKToolBar::RemoveDockContext()
{
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

void CKTKToolBar::Copy(CKTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CKTKCommandBar::Copy(pCommandBar, bRecursive);
    // A source of another bar type has none of these flags, so the copy then keeps its own.
    if (auto* pToolBar = dynamic_cast<CKTKToolBar*>(pCommandBar)) {
        m_bBuiltIn = pToolBar->m_bBuiltIn;
        m_bTearOff = pToolBar->m_bTearOff;
        m_bCloseable = pToolBar->m_bCloseable;
    }
}

CKTKCommandBar* CKTKToolBar::Clone(BOOL bRecursive)
{
    // The object is made from the run-time class, so a derived bar that declares its own creatable
    // class is cloned as that class and not as a plain tool bar.
    auto* pClone = static_cast<CKTKToolBar*>(GetRuntimeClass()->CreateObject());
    pClone->Copy(this, bRecursive);
    return pClone;
}

BOOL CKTKToolBar::IsBarVisible() const
{
    return m_bVisible;
}

void CKTKToolBar::RecalcSiteLayout()
{
    if (m_pCommandBars) {
        m_pCommandBars->RecalcFrameLayout(FALSE);
        return;
    }
    // Without a collection the site is sent a WM_SIZE with the client size it already has, which
    // makes it lay out its bars as after a real resize.
    CWnd* pSite = GetSite();
    if (pSite && pSite->m_hWnd) {
        CRect rc;
        pSite->GetClientRect(&rc);
        pSite->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    }
}

void CKTKToolBar::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    // The flag changes before RepositionBar runs, as that returns at once for a bar that isn't
    // visible.
    m_bVisible = bVisible;
    if (!bVisible) {
        SetTrackingMode(FALSE);
        if (m_hWnd)
            ShowWindow(SW_HIDE);
    } else {
        if (m_hWnd)
            ShowWindow(SW_SHOWNA);
        RepositionBar();
    }
    // A docked bar that goes leaves a gap, so the site is laid out again. When the bar is shown,
    // RepositionBar has already seen to it.
    if (!bVisible && IsDocked())
        RecalcSiteLayout();
    if (!m_pCommandBars)
        return;
    if (CWnd* pSite = m_pCommandBars->GetSite(); pSite && pSite->m_hWnd)
        pSite->SendMessage(WM_KTK_TOOLBARVISIBLECHANGED, reinterpret_cast<WPARAM>(this), bVisible);
    m_pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    // This has to stay the last step, because the bar may not outlive the call. Only a torn-off
    // bar is removed on hiding; others can be shown again.
    if (!bVisible && m_bTearOff)
        m_pCommandBars->DeleteCommandBar(this);
}

// Hides or restores the bar on the collection's behalf. Unlike SetVisible it sends the site no
// visibility message and doesn't mark the options dirty, so the change isn't taken for the user's
// own. Repeating the same state does nothing, which keeps m_bSavedVisible from being overwritten
// with FALSE by a second hide.
void CKTKToolBar::ShowHiddenByCollection(BOOL bHide)
{
    if (m_bHiddenByCollection == bHide)
        return;
    m_bHiddenByCollection = bHide;
    if (bHide) {
        m_bSavedVisible = m_bVisible;
        if (m_bVisible) {
            m_bVisible = FALSE;
            if (m_hWnd)
                ShowWindow(SW_HIDE);
        }
        return;
    }
    // Only TRUE is restored: a bar that was hidden before stays so, and one shown by SetVisible in
    // the meantime stays shown.
    if (m_bSavedVisible)
        m_bVisible = TRUE;
    if (m_hWnd && m_bVisible)
        ShowWindow(SW_SHOWNA);
    // The frame's menu follows the active document again.
    if (m_barType == ktkBarTypeMenuBar) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(GetSite()))
            pFrame->OnUpdateFrameMenu(nullptr);
    }
}

BOOL CKTKToolBar::MoveToPosition(KTKBarPosition barPosition)
{
    if (!m_pCommandBars)
        return FALSE;
    // The range test relies on the order of the enumeration: the values from ktkBarTop to
    // ktkBarRight must be the dock positions and nothing else.
    if (barPosition >= ktkBarTop && barPosition <= ktkBarRight)
        return m_pCommandBars->DockCommandBar(this, barPosition);
    if (barPosition == ktkBarFloating)
        return m_pCommandBars->FloatCommandBar(this);
    return FALSE;
}

void CKTKToolBar::RepositionBar()
{
    // m_bInReposition stops the recursion that would follow if the layout or the site's answer to
    // it came back here.
    if (!m_hWnd || !IsBarVisible() || m_bInReposition)
        return;
    // The layout may tell the site, which may let the bar go meanwhile.
    const CKTKHeldReference holdBar(this);
    m_bInReposition = TRUE;
    if (IsFloating()) {
        const CSize sz = CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        // With only this hold left, the bar ends when holdBar goes out of scope, so neither the
        // window nor the flag is touched any more.
        if (holdBar.IsLast())
            return;
        CRect rc;
        GetWindowRect(&rc);
        // The position is read after the layout and passed back unchanged; only the size is new,
        // and neither activation nor stacking changes.
        SetWindowPos(nullptr, rc.left, rc.top, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        RecalcSiteLayout();
        if (holdBar.IsLast())
            return;
    }
    Redraw();
    m_bInReposition = FALSE;
}

CRect CKTKToolBar::GetBorders()
{
    if (IsFloating())
        return CRect(3, 3, 3, 3);
    CRect rc = GetPaintManager()->GetCommandBarBorders(this);
    if (HasGripper()) {
        // Before the bar has a window the gripper is measured on the screen's device context, so
        // borders can be asked for at any time.
        CClientDC dc(m_hWnd ? this : nullptr);
        const CSize szGripper = GetPaintManager()->DrawCommandBarGripper(&dc, this, FALSE);
        rc.left += szGripper.cx;
        rc.top += szGripper.cy;
    }
    return rc;
}

// Creates the window on the first call and afterwards only switches the same window between child
// and popup, so the handle survives docking and floating. FALSE is returned only when creation
// fails.
BOOL CKTKToolBar::CreateBarWindow(CWnd* pParentWnd, BOOL bFloating)
{
    if (!m_hWnd) {
        const DWORD dwExStyle = m_pCommandBars && m_pCommandBars->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
        const CPoint pt = m_pDockContext ? m_pDockContext->GetPreferredFloatPoint() : CPoint(100, 100);
        // The window starts with no size; for a floating bar RepositionBar sets it from the
        // layout.
        if (!CreateEx(dwExStyle, kToolBarClass, m_strTitle, bFloating ? kToolBarFloatingStyle : kToolBarChildStyle, pt.x, pt.y, 0,
                      0, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr))
            return FALSE;
        SetDlgCtrlID(0);
        ShowWindow(SW_SHOWNA);
        return TRUE;
    }
    // Only the style bits change in this branch; the window's parent stays what it was.
    if (!bFloating) {
        ModifyStyle(WS_POPUP, WS_CHILD);
        return TRUE;
    }
    const HWND hWndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // Already floating for this owner: clearing and setting the owner again
    // would only lose the window's place above it.
    if ((GetStyle() & (WS_CHILD | WS_POPUP)) == WS_POPUP && ::GetWindow(m_hWnd, GW_OWNER) == hWndOwner)
        return TRUE;
    ::SetParent(m_hWnd, nullptr);
    // The order matters: Windows wants the style turned from child to popup after the parent is
    // set to null, and GWLP_HWNDPARENT sets the owner only for a window that is no longer a child.
    ModifyStyle(WS_CHILD, WS_POPUP | kToolBarSyncActive);
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pParentWnd ? pParentWnd->m_hWnd : nullptr));
    // A topmost bar is put back at the head of the topmost windows, without moving or activating
    // it and without dragging its owner along.
    if (GetExStyle() & WS_EX_TOPMOST)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

BOOL CKTKToolBar::ShouldSaveControls() const
{
    if (!IsCustomizable())
        return FALSE;
    CKTKOriginalControls* pOriginal = m_pControls->GetOriginalControls();
    // With no original set there is nothing to compare with, so the controls are saved. Otherwise
    // they are saved only if they differ from it.
    return !pOriginal || !m_pControls->IsEqual(pOriginal);
}

CKTKControl* CKTKToolBar::FindOrAddButton(int nId)
{
    if (CKTKControl* pControl = m_pControls->FindControl(nId))
        return pControl;
    // Any id other than kExpandButtonId yields the hide button, so callers may pass only the ids
    // of these two. The new button is marked temporary, and ResetBar leaves temporary controls out
    // when it copies the originals.
    CKTKControl* pControl = nId == kExpandButtonId ? static_cast<CKTKControl*>(new CControlButtonExpand)
                                                   : static_cast<CKTKControl*>(new CControlButtonHide);
    m_pControls->AddControl(pControl);
    pControl->SetTemporary(TRUE);
    return pControl;
}

BOOL CKTKToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    if (!CKTKCommandBar::LoadToolBar(nIDResource, bLoadIcons))
        return FALSE;
    m_nBarID = nIDResource;
    // The original set is taken once the resource's controls are in place. ResetBar restores from
    // it, and ShouldSaveControls compares with it.
    m_pControls->CreateOriginalControls();
    return TRUE;
}

// Works only for a customizable built-in bar that has a resource id, since the id is what the
// controls can be reloaded from. With the prompt, any answer but OK leaves the bar as it is.
void CKTKToolBar::ResetBar(BOOL bShowPrompt)
{
    if (!m_bBuiltIn || m_nBarID == 0 || !IsCustomizable())
        return;
    if (bShowPrompt) {
        CString strText;
        strText.Format(KTKGetResourceManager()->LoadString(kResetPromptId), static_cast<LPCTSTR>(m_strTitle));
        CWnd* pFrame = GetSite() ? GetSite()->GetTopLevelParent() : nullptr;
        if (!pFrame)
            pFrame = GetSite();
        if (AfxShowMessageBox(pFrame ? pFrame->GetSafeHwnd() : nullptr, strText, AfxGetAppName(),
                              MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return;
    }
    // Copies go into the bar and the originals stay untouched, so it can be reset again later.
    if (CKTKOriginalControls* pOriginal = m_pControls->GetOriginalControls()) {
        m_pControls->RemoveAll();
        for (int i = 0; i < pOriginal->GetCount(); i++)
            if (!pOriginal->GetAt(i)->IsTemporary())
                m_pControls->AddCopy(pOriginal->GetAt(i), -1, TRUE);
    } else {
        // Reloading from the resource also creates the original set, so the next reset takes the
        // other branch.
        LoadToolBar(m_nBarID, FALSE);
    }
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_KTK_TOOLBARRESET, 0, reinterpret_cast<LPARAM>(this));
    // The new controls get their command states first, so that RepositionBar lays them out as they
    // will be shown.
    if (m_hWnd)
        OnIdleUpdateCmdUI(TRUE, 0);
    RepositionBar();
}

// Handles Tab only for a bar without a dock context, moving the focus to the parent's next
// control, or the previous one with Shift. Other keys, and a Tab with nowhere to go, are left to
// the base class.
int CKTKToolBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (nChar != VK_TAB || m_pDockContext)
        return CKTKCommandBar::OnHookKeyDown(nChar, lParam);
    CWnd* pParent = GetParent();
    if (!pParent)
        return CKTKCommandBar::OnHookKeyDown(nChar, lParam);
    const BOOL bPrevious = ::GetKeyState(VK_SHIFT) < 0;
    HWND hNext = ::GetNextDlgTabItem(pParent->m_hWnd, m_hWnd, bPrevious);
    // GetNextDlgTabItem can come round to the bar itself when the parent has no other tab stop.
    if (!hNext || hNext == m_hWnd)
        return CKTKCommandBar::OnHookKeyDown(nChar, lParam);
    // Focus first: a bar leaving tracking with the focus would move it on
    // by itself.
    ::SetFocus(hNext);
    SetTrackingMode(FALSE);
    return 1;
}
