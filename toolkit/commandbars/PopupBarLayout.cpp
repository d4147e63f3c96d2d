// The popup bar's layout: the menu (or tool-bar) layout between its
// borders and grippers, the collapsed rarely used commands behind the
// expand button, expanding them, and laying an open popup out again.

#include "toolkit/commandbars/PopupBar.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/KeyboardTipsKeeper.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/foundation/ToolTipContext.h"

// Lays out a popup bar and manages its collapsed commands. CalcDynamicLayout marks rarely used
// controls through CollapseRarelyUsed, measures the rest, and reserves strips in the borders for
// the tear-off gripper, expand button and resize gripper. Clicking the button, pressing Down or
// the parent control leads to ExpandHiddenControls, which sets the expanded state and calls
// RepositionBar to compute direction, size and rectangle, in that order, and then move the window.
// Steps that notify the site may release the popup, so callers hold a reference and stop when
// theirs is the last.
CKTKPopupBar::CControlExpandButton::CControlExpandButton()
{
    m_nId = kExpandButtonId;
    m_controlType = ktkControlButton;
    m_dwFlags = 0x5A;
}

void CKTKPopupBar::CControlExpandButton::OnExecute()
{
    if (auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(GetParent()))
        pPopupBar->ExpandHiddenControls();
}

// Measuring and drawing share one paint manager call; the FALSE here asks for the size alone,
// while Draw passes TRUE.
CSize CKTKPopupBar::CControlExpandButton::GetSize(CDC* pDC)
{
    CKTKPaintManager* pPaintManager = GetPaintManager();
    return pPaintManager ? pPaintManager->DrawSpecialControl(pDC, ktkSpecialPopupExpand, this, GetParent(), FALSE, 0)
                         : CSize(0, 0);
}

void CKTKPopupBar::CControlExpandButton::Draw(CDC* pDC)
{
    if (CKTKPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawSpecialControl(pDC, ktkSpecialPopupExpand, this, GetParent(), TRUE, 0);
}

// Looks the button up by its id, so a popup gets at most one from here. Without bCreate the result
// can be null.
CKTKControl* CKTKPopupBar::GetExpandButton(BOOL bCreate)
{
    CKTKControl* pExpand = m_pControls->FindControl(kExpandButtonId);
    if (!pExpand && bCreate)
        pExpand = m_pControls->AddControl(new CControlExpandButton);
    return pExpand;
}

// An nLength of 0 is the full pass that also decides which controls are collapsed.
// ComputePopupRect calls again with the height of the work area to break a tall popup into
// columns, and that pass keeps the decisions already made.
CSize CKTKPopupBar::CalcDynamicLayout(int nLength, DWORD)
{
    const CLayoutScope layoutScope(this);
    // While this is set, RepositionBar and ResizeToContent return at once, so a control that asks
    // for a new layout during this one does not start it again from inside.
    m_bInLayout = TRUE;
    // Before the window exists the text is measured with the screen DC instead.
    CClientDC dc(m_hWnd ? this : nullptr);
    CKTKPaintManager* pPaintManager = GetPaintManager();
    CFont* pOldFont = dc.SelectObject(pPaintManager->GetCommandBarFont(this));
    CRect rcBorders = GetBorders();
    int nTearOffHeight = 0;
    if (m_bTearOffPopup) {
        nTearOffHeight = pPaintManager->DrawTearOffGripper(&dc, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
        // The gripper's height is added to the top border, which pushes the items down; its
        // rectangle is later cut from that same border.
        rcBorders.top += nTearOffHeight;
    }

    CSize sz;
    if (m_barType == ktkBarTypeNormal) {
        UpdateShortcutTexts();
        DWORD dwLayoutMode = LM_HORZ | LM_COMMIT | ktkLayoutFloating;
        sz = m_pControls->CalcDynamicSize(&dc, m_nMRUWidth, dwLayoutMode, rcBorders);
        m_rcTearOffGripper = CRect(rcBorders.left, rcBorders.top - nTearOffHeight, sz.cx - rcBorders.right,
                                   rcBorders.top);
        m_rcResizeGripper.SetRectEmpty();
    } else {
        CKTKControlGallery* pGallery = GetResizeGallery();
        m_nResizeKind = pGallery ? pGallery->IsResizable() & ktkResizeBoth : ktkResizeNone;
        int nGripperHeight = 0;
        if (m_nResizeKind != ktkResizeNone) {
            nGripperHeight = m_nResizeKind == ktkResizeHeight ? kHeightGripperHeight : kCornerGripperHeight;
            rcBorders.bottom += nGripperHeight;
        }
        if (nLength == 0) {
            for (int i = 0; i < m_pControls->GetCount(); i++)
                m_pControls->GetAt(i)->OnCalcDynamicSize(0);
            // Must run before the expand button is looked up, because it sets m_bHiddenControls,
            // which decides whether a button is created and given room.
            CollapseRarelyUsed();
            UpdateShortcutTexts();
        }
        CKTKControl* pExpand = GetExpandButton(m_bHiddenControls);
        int nExpandHeight = 0;
        if (pExpand) {
            if (m_bHiddenControls) {
                nExpandHeight = pPaintManager->DrawSpecialControl(&dc, ktkSpecialPopupExpand, pExpand, this, FALSE, 0).cy;
                rcBorders.bottom += nExpandHeight;
            }
            // Hidden while the items are measured, so that the button is not placed among them;
            // its height is already in the bottom border. It is shown again below only if
            // something is collapsed.
            pExpand->SetHideFlags(pExpand->GetHideFlags() | ktkHideApplication);
        }
        sz = m_pControls->CalcPopupSize(&dc, nLength, m_nMRUWidth, rcBorders);
        if (m_bHiddenControls) {
            // The strips are stacked inside the enlarged bottom border. With a plain border of 2,
            // a gripper of 10 and a button of 16, the border is 28: in a popup 200 high the button
            // takes 172 to 188, the gripper 188 to 198, and the last 2 pixels stay border.
            pExpand->SetHideFlags(0);
            pExpand->SetRect(CRect(rcBorders.left, sz.cy - rcBorders.bottom, sz.cx - rcBorders.right,
                                   sz.cy - rcBorders.bottom + nExpandHeight));
        }
        m_rcTearOffGripper = CRect(rcBorders.left, rcBorders.top - nTearOffHeight, sz.cx - rcBorders.right,
                                   rcBorders.top);
        // Under the expand button, when there is one.
        const int nGripperTop = sz.cy - rcBorders.bottom + (m_bHiddenControls ? nExpandHeight : 0);
        m_rcResizeGripper = CRect(rcBorders.left, nGripperTop, sz.cx - rcBorders.right, nGripperTop + nGripperHeight);
    }
    dc.SelectObject(pOldFont);
    SetClientSize(sz);
    m_bInLayout = FALSE;
    return sz;
}

// Works in two passes, since nothing may be hidden until it is known that something would remain.
// If three of five visible commands are rarely used, those three are hidden; if all five are, none
// is, and the popup does not open with just an expand button.
void CKTKPopupBar::CollapseRarelyUsed()
{
    if (!m_pCommandBars)
        return;
    const int nCount = m_pControls->GetCount();
    if (m_pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus) {
        for (int i = 0; i < nCount; i++)
            m_pControls->GetAt(i)->SetRarelyUsed(FALSE);
        // With full menus there is nothing to expand, so ExpandHiddenControls returns straight
        // away.
        m_bExpanded = TRUE;
        return;
    }
    m_bHiddenControls = FALSE;
    BOOL bSomethingShown = FALSE;
    for (int i = 0; i < nCount; i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        const BOOL bVisible = pControl->IsVisible(ktkHidePopup | ktkHideRarelyUsed);
        if (m_pCommandBars->IsHiddenCommand(pControl->GetID())) {
            pControl->SetRarelyUsed(bVisible);
        } else {
            pControl->SetRarelyUsed(FALSE);
            // The expand button does not count as a shown item, or it would let every real command
            // be hidden.
            if (bVisible && pControl->GetID() != kExpandButtonId)
                bSomethingShown = TRUE;
        }
    }
    for (int i = 0; i < nCount; i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        // The old flag is dropped first, so a control hidden by an earlier layout reappears once
        // the popup is expanded. The other hide flags are kept.
        DWORD dwHideFlags = pControl->GetHideFlags() & ~static_cast<DWORD>(ktkHideRarelyUsed);
        if (pControl->IsRarelyUsed() && !m_bExpanded && bSomethingShown) {
            dwHideFlags |= ktkHideRarelyUsed;
            m_bHiddenControls = TRUE;
        }
        pControl->SetHideFlags(dwHideFlags);
    }
}

// The result tells whether the popup is still there, not whether it expanded: TRUE also comes back
// when there was nothing to do. After FALSE the caller must not touch the popup.
BOOL CKTKPopupBar::ExpandHiddenControls()
{
    if (m_bExpanded || !m_bHiddenControls)
        return TRUE;
    if (m_pToolTipContext)
        m_pToolTipContext->DeactivateToolTip();
    // Makes RepositionBar go on even when the rectangle is unchanged, and lets it animate and play
    // the sound.
    m_bExpanding = TRUE;
    // Set before RepositionBar, whose layout reads it in CollapseRarelyUsed; otherwise the same
    // controls would be hidden again.
    m_bExpanded = TRUE;
    // Closing the sub-popup and clearing the selection tell the site, which
    // may let this popup go: one gone is laid out no more.
    const CKTKHeldReference holdBar(this);
    SetPopupedControl(-1, FALSE);
    if (holdBar.IsLast())
        return FALSE;
    SetSelected(-1, 0);
    if (holdBar.IsLast())
        return FALSE;
    RepositionBar();
    if (holdBar.IsLast())
        return FALSE;
    GetMouseManager()->SetForceExpanded(TRUE);
    return TRUE;
}

// Does nothing unless the popup has a window and is being tracked.
void CKTKPopupBar::RepositionBar()
{
    if (m_bInLayout || !m_hWnd || !m_nTrackingMode)
        return;
    UpdateShortcutTexts();
    // Refreshes the flags, exclude rectangle and anchor point that ComputePopupRect reads, as the
    // parent control may have moved since the popup opened.
    ComputePopupDirection();
    // Tips stand for the controls of the old layout, which may rebuild its
    // run-time items or move them: then they come back for the new one.
    const CKTKKeyboardTipsKeeper keyboardTips(this);
    const CSize sz = CalcDynamicLayout(0, 0);
    const CRect rc = ComputePopupRect(m_ptPopup.x, m_ptPopup.y, sz.cx, sz.cy);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Same place and size: a repaint is enough, and the window and its shadows are left alone.
    if (!m_bExpanding && rc == rcWindow) {
        Redraw(nullptr, TRUE);
        return;
    }
    // Shadows belong to the old rectangle, so they go before the window moves and are added once
    // it stands in its new place.
    RemovePopupShadows();
    const int nKind = m_bExpanding ? ChooseAnimationKind() : ktkAnimationNone;
    if (nKind >= ktkAnimationUnfold && nKind <= ktkAnimationFade) {
        AnimateExpandingBar(rc, rcWindow);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        GetPaintManager()->SetCommandBarRegion(this);
    }
    if (m_bExpanding)
        KTKGetSoundPlayer()->PlaySoundEvent(ktkSoundMenuPopup);
    AddPopupShadows();
    if (auto* pControlPopup = dynamic_cast<CKTKControlPopup*>(m_pControlPopup))
        pControlPopup->UpdateShadow();
    Redraw(nullptr, TRUE);
    m_bExpanding = FALSE;
}

// FALSE may also mean that the popup is gone, not just that the selection stayed the same.
BOOL CKTKPopupBar::SetSelected(int nIndex, int nMode)
{
    // The site told of the selection may let the popup go.
    const CKTKHeldReference holdBar(this);
    const BOOL bChanged = CKTKCommandBar::SetSelected(nIndex, nMode);
    if (holdBar.IsLast())
        return FALSE;
    CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
    if (m_hWnd) {
        // Resting on the expand button starts the hover timer when the option asks for it. Any
        // other selection stops the timer, so passing over the button does not expand the popup.
        if (pSelected && pSelected->GetID() == kExpandButtonId && nMode == 0 && m_pCommandBars &&
            m_pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
            SetTimer(kExpandHoverTimer, kExpandHoverDelay);
        else
            KillTimer(kExpandHoverTimer);
    }
    if (m_bScrolling && pSelected && (pSelected->GetHideFlags() & ktkHidePopup))
        ScrollToControl(m_nSelected);
    return bChanged;
}

// TRUE needs a popup with no open sub-popup, dropped from a horizontal tool bar, and focus outside
// the popup's child windows, since an edit field there needs the arrows for its caret.
BOOL CKTKPopupBar::PassesArrowToParentBar(UINT nChar) const
{
    if ((nChar != VK_LEFT && nChar != VK_RIGHT) || m_nPopuped != -1 || IsPopupToolBar() || IsCustomizeMode() ||
        m_nKeyLock > 0)
        return FALSE;
    const CKTKCommandBar* pParent = GetParentBar();
    if (!pParent || !pParent->IsToolBarKind() || pParent->IsVerticalPosition())
        return FALSE;
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus && m_hWnd && ::IsChild(m_hWnd, hWndFocus))
        return FALSE;
    // Forward (Right, or Left right-to-left) opens the selected item's own
    // popup when it has one.
    const BOOL bForward = (nChar == VK_RIGHT) != IsLayoutRTL();
    const CKTKControl* pSelected = m_pControls->GetAt(m_nSelected);
    const BOOL bOpensPopup =
        pSelected && pSelected->IsKindOf(RUNTIME_CLASS(CKTKControlPopup)) && pSelected->GetEnabled();
    // The backward arrow passes whatever is selected. Left to right, Right on a plain item passes
    // too, but on an enabled sub-menu it stays here and opens that.
    return !bForward || !bOpensPopup;
}

int CKTKPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    // As in every menu: the bar the popup drops from moves on to its
    // neighbouring popup.
    if (PassesArrowToParentBar(nChar))
        return 0;
    // Down expands with Ctrl, or when no later item follows: from item 4 the next index wraps to
    // 0, and 0 <= 4. A popup that survives still hands the key to the base class below.
    if (nChar == VK_DOWN && m_bHiddenControls) {
        const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        // A popup the site let go as it expanded has spent the key.
        if ((bCtrl || m_pControls->GetNext(m_nSelected, 1) <= m_nSelected) && !ExpandHiddenControls())
            return 1;
    }
    return CKTKCommandBar::OnHookKeyDown(nChar, lParam);
}

// Applies only to a plain popup control whose popup is open.
void CKTKControlPopup::ExpandPopupBar()
{
    if (GetType() != ktkControlPopup || !m_bPopuped)
        return;
    if (auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(GetCommandBar()))
        pPopupBar->ExpandHiddenControls();
}
