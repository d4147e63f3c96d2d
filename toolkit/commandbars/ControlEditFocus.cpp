// The edit control holding the bar's keyboard focus: entering and leaving
// it, its keys while focused, clicks and the hot part under the mouse.

#include "toolkit/commandbars/ControlEdit.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlEditCtrl.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"

namespace {

BOOL IsEditKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

} // namespace

BOOL CKTKControlEdit::IsFocusable() const
{
    return m_pEdit && m_pEdit->GetSafeHwnd();
}

void CKTKControlEdit::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    m_bFocused = bFocused;
    // The site may take the edit off its bar, or delete the bar, while told:
    // an edit gone leaves nothing to redraw.
    const CKTKHeldReference holdThis(this);
    const BOOL bHasWindow = m_pEdit && m_pEdit->GetSafeHwnd();
    if (bFocused) {
        // The pointer is locked while the edit is focused; a focus lost while
        // the bar is told below unlocks it again.
        KTKGetMouseManager()->LockMouseMove();
        // Tracking first, so that the caret the bar hides is the one of
        // the window the focus came from.
        if (CKTKCommandBar* pBar = m_pParent) {
            // The site told of the tracking or the selection may delete the
            // bar, or take the edit off it: the edit takes no focus then.
            const CKTKHeldReference holdBar(pBar);
            const auto barWent = [&] { return holdBar.IsLast() || holdThis.IsLast() || m_pParent != pBar; };
            // A bar already tracking keeps its mode.
            if (!pBar->GetTrackingMode())
                pBar->SetTrackingMode(1, FALSE, TRUE);
            if (!barWent())
                pBar->SetSelected(m_nIndex, 2);
            if (barWent()) {
                if (m_bFocused) {
                    m_bFocused = FALSE;
                    KTKGetMouseManager()->UnlockMouseMove();
                }
                return;
            }
        }
        if (bHasWindow && ::GetFocus() != m_pEdit->m_hWnd)
            m_pEdit->SetFocus();
        NotifySite(EN_SETFOCUS);
    } else {
        if (bHasWindow && ::GetFocus() == m_pEdit->m_hWnd) {
            HWND hWndReturn = m_pParent ? m_pParent->GetFocusReturnWnd() : nullptr;
            if (!hWndReturn && m_pParent && m_pParent->GetSite())
                hWndReturn = m_pParent->GetSite()->GetSafeHwnd();
            ::SetFocus(hWndReturn);
        }
        KTKGetMouseManager()->UnlockMouseMove();
        NotifySite(EN_KILLFOCUS);
    }
    if (!holdThis.IsLast())
        RedrawParent(FALSE);
}

void CKTKControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    if (IsHintShown())
        SetEditWindowText(CString());
    m_strTextOnFocus = GetEditText();
    // The site may delete the bar, or take the edit off it, as an open
    // popup closes or while told of the focus.
    const CKTKHeldReference holdThis(this);
    if (CKTKCommandBar* pBar = m_pParent) {
        if (!pBar->GetFocusReturnWnd()) {
            CWnd* pReturn = pOldWnd ? pOldWnd : pBar->GetSite();
            pBar->SetFocusReturnWnd(pReturn ? pReturn->GetSafeHwnd() : nullptr);
        }
        const CKTKHeldReference holdBar(pBar);
        pBar->SetPopupedControl(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return;
    }
    SetFocused(TRUE);
    if (holdThis.IsLast())
        return;
    if (m_pAutoComplete)
        m_pAutoComplete->SetupHooks(TRUE);
}

void CKTKControlEdit::OnEditKillFocus()
{
    const CString strHint = GetEditHint();
    if (!strHint.IsEmpty() && GetEditText().IsEmpty())
        SetEditWindowText(strHint);
    // The site may take the edit off its bar, or delete the bar, while told.
    const CKTKHeldReference holdThis(this);
    SetFocused(FALSE);
    if (holdThis.IsLast())
        return;
    if (m_pAutoComplete)
        m_pAutoComplete->SetupHooks(FALSE);
}

void CKTKControlEdit::ExecuteKeyboardTip()
{
    if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
        pCommandBars->HideKeyboardTips();
    SetFocused(TRUE);
}

int CKTKControlEdit::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused || !m_pEdit || !m_pEdit->GetSafeHwnd())
        return 0;
    if (m_pEdit->IsComposing())
        return 2;
    switch (nChar) {
    case VK_RETURN:
    case VK_TAB:
        return 0;
    case VK_ESCAPE: {
        // Leaving may end the bar's part in the key: decide first.
        const BOOL bPopup = m_pParent && m_pParent->GetType() == ktkBarTypePopup;
        SetEditText(m_strTextOnFocus);
        SetFocused(FALSE);
        return bPopup ? 1 : 0;
    }
    default:
        break;
    }
    if (IsEditKeyDown(VK_MENU) && !IsEditKeyDown(VK_CONTROL)) {
        CKTKCommandBarsCollection* pCommandBars = GetCollection();
        if (pCommandBars && pCommandBars->TranslateMnemonic(nChar))
            return 1;
    }
    if ((nChar == VK_UP || nChar == VK_DOWN) && m_bShowSpinButtons && GetEnabled() && !m_bReadOnly) {
        OnSpin(1, nChar == VK_UP ? 1 : -1);
        if (::GetFocus() == m_pEdit->m_hWnd) {
            m_pEdit->SetSel(0, -1);
            m_pEdit->SendMessage(EM_SCROLLCARET);
        }
        return 1;
    }
    if (m_pAutoComplete && m_pAutoComplete->OnHookKeyDown(nChar, lParam))
        return 1;
    return m_pEdit->ForwardEditingKey(nChar, lParam) ? 1 : 2;
}

int CKTKControlEdit::HitTestPart(CPoint point) const
{
    const CRect rcSpin = GetSpinButtonsRect();
    if (rcSpin.PtInRect(point))
        return point.y < rcSpin.top + rcSpin.Height() / 2 ? ktkEditPartSpinUp : ktkEditPartSpinDown;
    if (GetBuddyButtonRect().PtInRect(point))
        return ktkEditPartBuddy;
    return ktkEditPartBox;
}

void CKTKControlEdit::OnClick(BOOL bKeyboard, CPoint point)
{
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        CustomizeStartDrag(point);
        return;
    }
    const BOOL bHasWindow = m_pEdit && m_pEdit->GetSafeHwnd();
    if (bKeyboard) {
        if (bHasWindow && ::GetFocus() == m_pEdit->m_hWnd)
            OnExecute();
        else if (bHasWindow)
            m_pEdit->SetFocus();
        return;
    }
    const int nPart = HitTestPart(point);
    if ((nPart == ktkEditPartSpinUp || nPart == ktkEditPartSpinDown) && GetEnabled() && !m_bReadOnly) {
        TrackSpinButtons(point);
        return;
    }
    if (nPart == ktkEditPartBuddy && GetEnabled()) {
        TrackBuddyButton();
        return;
    }
    if (bHasWindow)
        m_pEdit->SetFocus();
}

void CKTKControlEdit::OnMouseMove(CPoint point)
{
    if (!GetEnabled() || m_nSelected == 0)
        return;
    int nPart = HitTestPart(point);
    if (nPart == ktkEditPartBox) {
        if (m_nSelected != ktkEditPartSpinUp && m_nSelected != ktkEditPartSpinDown && m_nSelected != ktkEditPartBuddy)
            return;
        nPart = ktkEditPartBox;
    }
    if (nPart == m_nSelected)
        return;
    m_nSelected = nPart;
    RedrawParent(FALSE);
}

void CKTKControlEdit::OnMouseHover()
{
    if (!KTKGetMouseManager()->IsMouseLocked())
        CKTKControl::OnMouseHover();
}

BOOL CKTKControlEdit::OnSetSelected(int nSelected)
{
    const CKTKHeldReference holdThis(this);
    if (!CKTKControl::OnSetSelected(nSelected))
        return FALSE;
    if (nSelected == 0)
        SetFocused(FALSE);
    if (holdThis.IsLast())
        return FALSE;
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->UpdateCharFormat();
    return TRUE;
}
