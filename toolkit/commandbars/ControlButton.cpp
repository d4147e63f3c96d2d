// Buttons and popup controls: a click presses a tool-bar button or opens a
// popup, a release runs a menu item, split buttons run their command from
// the button part and open from the arrow, popups open by keyboard and
// hover, a double click runs the popup's default item, and copies share or
// duplicate the popup bar.

#include "toolkit/commandbars/ControlButton.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ShadowManager.h"

namespace {

// Split-button enabled values: the arrow part (the popup) disabled, and
// the button part disabled.
constexpr int kPopupDisabled = 4;
// Both values are nonzero, so a plain test of GetEnabled() passes for them; code that cares about
// one part has to compare the value.
constexpr int kButtonDisabled = 5;
// Split-button selected values: the pointer is over the button part, or
// over the arrow.
constexpr int kButtonPartHot = 4;
// OnMouseMove stores these in m_nSelected. They are nonzero, so the control still counts as
// selected.
constexpr int kArrowPartHot = 5;

// Decides whether a popup opens as by the keyboard. 1 and the two pointer values 4 and 5 give
// FALSE.
BOOL IsKeyboardSelection(int nSelected)
{
    return nSelected == 2 || nSelected == 3;
}

} // namespace

void CKTKControlButton::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        // The site may delete the bar, and this control with it, as the open
        // popup closes.
        const CKTKHeldReference holdThis(this);
        if (CKTKCommandBar* pBar = m_pParent) {
            const CKTKHeldReference holdBar(pBar);
            // Closes whatever popup is open on the bar before the drag starts.
            pBar->SetPopupedControl(-1);
            if (holdBar.IsLast())
                return;
            pBar->ClearSelection();
        }
        CustomizeStartDrag(point);
        return;
    }
    // No button release follows a keyboard click, so the command runs right here.
    if (bKeyboard) {
        OnExecute();
        return;
    }
    // On a popup bar a press does nothing and OnLButtonUp runs the item, unless the control has an
    // interval for running while pressed.
    if (m_pParent && (m_pParent->GetType() != ktkBarTypePopup || m_nExecuteOnPressInterval > 0))
        ClickToolBarButton();
}

void CKTKControlButton::OnLButtonUp(CPoint)
{
    if (!GetEnabled() || !m_pParent)
        return;
    // On other bars the press has already been dealt with by ClickToolBarButton, so running here
    // would run the command twice.
    if (m_pParent->GetType() == ktkBarTypePopup || m_pParent->GetPosition() == ktkBarPopup)
        OnExecute();
}

CKTKControlPopup::CKTKControlPopup()
{
    m_controlType = ktkControlPopup;
}

CKTKControlPopup::~CKTKControlPopup()
{
    // The control owns one reference to its popup bar.
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
}

CKTKControlPopup* CKTKControlPopup::CreateControlPopup(KTKControlType controlType)
{
    auto* pControl = new CKTKControlPopup;
    pControl->SetType(controlType);
    return pControl;
}

CKTKCommandBar* CKTKControlPopup::GetCommandBar() const
{
    return m_pPopupBar;
}

// Takes over a reference from the caller and adds none. The old bar is released first, so the
// caller needs a reference of its own to hand over even when both are the same bar.
void CKTKControlPopup::SetCommandBar(CKTKPopupBar* pPopupBar)
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
    m_pPopupBar = pPopupBar;
}

BOOL CKTKControlPopup::IsInButtonPart(CPoint point) const
{
    // The paint manager takes a non-const control; the cast lets const callers ask.
    return GetPaintManager()->GetSplitButtonCommandRect(const_cast<CKTKControlPopup*>(this)).PtInRect(point);
}

void CKTKControlPopup::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled() || !m_pParent)
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        OnCustomizeClick(point);
        return;
    }
    // A second click on an open popup closes it by ending the tracking. On a bar that is itself a
    // popup the click goes on below instead.
    if (m_bPopuped && m_pParent->GetPosition() != ktkBarPopup) {
        m_pParent->SetTrackingMode(FALSE, TRUE, FALSE);
        return;
    }
    const int nEnabled = GetEnabled();
    if (m_controlType == ktkControlSplitButtonPopup) {
        // From the keyboard there is no point to tell the parts apart: the command runs, or the
        // popup opens if the button part is disabled.
        if (bKeyboard) {
            // Opened as every click opens it (below).
            if (nEnabled == kButtonDisabled)
                m_pParent->SetPopupedControl(m_nIndex, FALSE);
            else
                OnExecute();
            return;
        }
        // On a popup bar the press just stops the hover timer, so the popup doesn't open under the
        // pointer before the release runs the command. On other bars the press is limited to the
        // button part's rectangle, and a disabled button part swallows it.
        if (IsInButtonPart(point)) {
            if (m_pParent->GetType() == ktkBarTypePopup)
                m_pParent->KillTimer(CKTKCommandBar::kHoverTimer);
            else if (nEnabled != kButtonDisabled)
                ClickToolBarButton(GetPaintManager()->GetSplitButtonCommandRect(this));
            return;
        }
        // What is left is the arrow, which is dead while the popup part is disabled.
        if (nEnabled == kPopupDisabled)
            return;
    }
    // Opened as by the mouse, whatever clicked it: a keyboard opening
    // selects the popup's first item, which only the bar's own keys do.
    m_pParent->SetPopupedControl(m_nIndex, FALSE);
}

BOOL CKTKControlPopup::OnSetPopup(BOOL bPopup)
{
    return SetPopupAndRedraw(bPopup, FALSE);
}

BOOL CKTKControlPopup::SetPopupAndRedraw(BOOL bPopup, BOOL bAnimate)
{
    if (!m_pPopupBar || !m_pParent || !m_pParent->GetSafeHwnd())
        return FALSE;
    if (m_controlType == ktkControlSplitButtonPopup && GetEnabled() == kPopupDisabled)
        return FALSE;
    // Set before the redraw, so that the control is painted in its new state.
    m_bPopuped = bPopup;
    if (!bPopup) {
        m_pPopupBar->SetTrackingMode(FALSE);
        RedrawParent(bAnimate);
        return TRUE;
    }
    RedrawParent(bAnimate);
    // Brings the site and the bar up to date on the screen before the popup opens over them.
    if (CWnd* pSite = m_pParent->GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    m_pParent->UpdateWindow();
    // A popup bar that is already tracking is not opened again. If opening fails the flag is taken
    // back, so the control doesn't pass for open.
    if (!m_pPopupBar->GetTrackingMode() && !m_pPopupBar->OpenPopup(this, IsKeyboardSelection(m_nSelected))) {
        m_bPopuped = FALSE;
        return FALSE;
    }
    UpdateShadow();
    return TRUE;
}

BOOL CKTKControlPopup::OnSetSelected(int nSelected)
{
    // The site told of the selection may take this control off its bar.
    const CKTKHeldReference holdThis(this);
    if (!CKTKControlButton::OnSetSelected(nSelected) || holdThis.IsLast())
        return FALSE;
    // The selection itself has succeeded; there is just no popup to open or close.
    if (!m_pPopupBar || !m_pParent)
        return TRUE;
    const BOOL bEnabled = GetEnabled();
    // A selection by mouse arrives as 1. The cursor position refines it to the button part or the
    // arrow at once, without waiting for the next mouse move.
    if (nSelected == 1 && bEnabled && m_controlType == ktkControlSplitButtonPopup && m_pParent->GetSafeHwnd()) {
        CPoint point;
        ::GetCursorPos(&point);
        m_pParent->ScreenToClient(&point);
        if (m_rcControl.PtInRect(point))
            OnMouseMove(point);
    }
    const BOOL bPopupBarParent = m_pParent->GetType() == ktkBarTypePopup;
    // Plain popups, and all popup controls on a popup-type bar, follow the selection; other kinds
    // on other bars open here just for a keyboard selection.
    const BOOL bOpensOnSelection = m_controlType == ktkControlPopup || bPopupBarParent;
    const BOOL bTrackingPopups = m_pParent->GetTrackingMode() == 2;
    if (bOpensOnSelection) {
        // With popups being tracked, moving along a bar opens each popup as it is reached: a
        // selection of 1 opens it as by mouse, 2 as by keyboard. Bars placed as popups are left
        // out, since there OnMouseHover does the opening.
        if (bEnabled && nSelected && bTrackingPopups && m_pParent->GetPosition() != ktkBarPopup)
            m_pParent->SetPopupedControl(m_nIndex, IsKeyboardSelection(nSelected));
        else if (!nSelected && m_bPopuped && m_pParent->GetPosition() != ktkBarPopup)
            m_pParent->SetPopupedControl(-1);
    } else if (bEnabled && IsKeyboardSelection(nSelected) && bTrackingPopups) {
        // A button with a popup opens when reached by keys, but not when the pointer merely passes
        // over it.
        m_pParent->SetPopupedControl(m_nIndex, TRUE);
    }
    return TRUE;
}

void CKTKControlPopup::OnMouseHover()
{
    if (!m_pParent)
        return;
    // Hovering opens a popup just where popups are already being tracked or the bar is a popup
    // itself; elsewhere it takes a click.
    if (GetEnabled() && m_pPopupBar &&
        (m_pParent->GetTrackingMode() == 2 || m_pParent->GetPosition() == ktkBarPopup)) {
        m_pParent->SetPopupedControl(m_nIndex, FALSE);
        return;
    }
    // The site may delete the bar, and this control with it, as its popup
    // closes.
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdBar(pBar);
    // Read before the next call closes the popup. Tracking ends only if there was one to close.
    const BOOL bClosed = pBar->GetPopuped() != -1;
    pBar->SetPopupedControl(-1);
    if (bClosed && !holdBar.IsLast() && pBar->GetTrackingMode() == 2 && pBar->GetPosition() != ktkBarPopup)
        pBar->SetTrackingMode(FALSE, FALSE);
}

void CKTKControlPopup::OnMouseMove(CPoint point)
{
    // An unselected control is skipped, because storing a part below would make it selected.
    if (m_controlType != ktkControlSplitButtonPopup || !m_pPopupBar || !GetEnabled() || !m_nSelected)
        return;
    const int nPart = IsInButtonPart(point) ? kButtonPartHot : kArrowPartHot;
    // Redraws just when the pointer crosses between the parts, not on every move.
    if (nPart != m_nSelected) {
        m_nSelected = nPart;
        RedrawParent(FALSE);
    }
}

void CKTKControlPopup::OnLButtonUp(CPoint point)
{
    // Without a popup bar it behaves as a plain button.
    if (!m_pPopupBar) {
        CKTKControlButton::OnLButtonUp(point);
        return;
    }
    if (!GetEnabled() || !m_pParent || m_controlType != ktkControlSplitButtonPopup ||
        m_pParent->GetType() != ktkBarTypePopup || GetEnabled() == kButtonDisabled)
        return;
    // Releases over the arrow don't run the command. With a right edge of 200 and an arrow width
    // of 20, x = 179 runs it and x = 180 does not.
    if (point.x + GetPaintManager()->m_nSplitButtonPopupWidth < m_rcControl.right)
        OnExecute();
}

BOOL CKTKControlPopup::OnLButtonDblClk(CPoint point)
{
    if (!m_pPopupBar || (m_controlType != ktkControlPopup && m_controlType != ktkControlButtonPopup))
        return CKTKControlButton::OnLButtonDblClk(point);
    if (!m_bPopuped && m_pParent && m_pParent->GetSafeHwnd()) {
        // The site told as the popup opens may take this control off its
        // bar or delete the bar: the click is spent then.
        CKTKCommandBar* pBar = m_pParent;
        const CKTKHeldReference holdThis(this);
        // Windows sends the second press of a double click as a double-click message, not as
        // WM_LBUTTONDOWN, so the press that opens the popup is sent by hand.
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        if (holdThis.IsLast() || m_pParent != pBar)
            return TRUE;
    }
    CKTKPopupBar* pPopupBar = m_pPopupBar;
    // The press may have failed to open the popup, or the popup bar may be gone by now.
    if (!m_bPopuped || !pPopupBar)
        return FALSE;
    if (CKTKControl* pDefault = pPopupBar->GetControls()->GetAt(pPopupBar->FindDefaultItem(TRUE))) {
        pDefault->OnExecute();
        return TRUE;
    }
    // With no default item to run, a double click shows the hidden items instead.
    if (pPopupBar->HasHiddenControls() && !pPopupBar->IsExpanded()) {
        pPopupBar->ExpandHiddenControls();
        return TRUE;
    }
    return FALSE;
}

void CKTKControlPopup::ExecuteKeyboardTip()
{
    // Opens as by the keyboard, unlike OnClick, which always opens as by the mouse.
    if (m_pPopupBar && m_pParent)
        m_pParent->SetPopupedControl(m_nIndex, TRUE);
    else
        OnExecute();
}

void CKTKControlPopup::UpdateShadow()
{
    if (!m_pPopupBar || !m_pParent || m_pParent->GetPosition() == ktkBarPopup)
        return;
    if (m_controlType != ktkControlPopup && m_controlType != ktkControlButtonPopup &&
        m_controlType != ktkControlSplitButtonPopup)
        return;
    CKTKPaintManager* pPaintManager = GetPaintManager();
    // The popup bar, the control and the paint manager can each turn the shadow off.
    if (!m_pPopupBar->GetShowShadow() || !m_bShadow || !pPaintManager->m_bShowShadow ||
        m_pParent->IsCustomizeMode() || !m_pParent->GetSafeHwnd())
        return;
    CRect rc = m_rcControl;
    // The shadow manager is given screen coordinates, so the control's rectangle is converted in a
    // copy.
    m_pParent->ClientToScreen(&rc);
    pPaintManager->GetShadowManager()->AddShadowsForRect(rc.left, rc.top, rc.right, rc.bottom, m_pPopupBar);
}

void CKTKControlPopup::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    GetPaintManager()->AdjustExcludeRect(rc, this, bVertical);
}

void CKTKControlPopup::Copy(CKTKControl* pControl, BOOL bRecursive)
{
    CKTKControlButton::Copy(pControl, bRecursive);
    if (pControl == this || !pControl->IsKindOf(RUNTIME_CLASS(CKTKControlPopup)))
        return;
    // A recursive copy gets its own clone of the popup bar; otherwise both controls share one bar
    // and a reference is added for this control. If the source has no popup bar, this control
    // loses its own.
    CKTKPopupBar* pBar = static_cast<CKTKControlPopup*>(pControl)->m_pPopupBar;
    if (pBar && bRecursive)
        pBar = pBar->Clone(TRUE);
    else if (pBar)
        pBar->InternalAddRef();
    SetCommandBar(pBar);
}

BOOL CKTKControlPopup::Compare(const CKTKControl* pOther) const
{
    if (!CKTKControlButton::Compare(pOther))
        return FALSE;
    if (!pOther->IsKindOf(RUNTIME_CLASS(CKTKControlPopup)))
        return FALSE;
    const auto* pPopup = static_cast<const CKTKControlPopup*>(pOther);
    // The popup bars are compared by their controls alone. If either side has no popup bar, the
    // base comparison decides and the controls can still be equal.
    if (m_pPopupBar && pPopup->m_pPopupBar)
        return m_pPopupBar->GetControls()->IsEqual(pPopup->m_pPopupBar->GetControls());
    return TRUE;
}
