// The combo box holding the bar's focus: focus in and out, keys, the wheel,
// clicks, the drop-down opening and closing, and a chosen item.

#include "toolkit/commandbars/ControlComboBox.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// Shell auto-complete flag: Tab moves through the suggestions.
constexpr DWORD kComboAutoCompleteUseTab = 0x8;

BOOL IsComboKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

BOOL IsComboPagingKey(UINT nChar)
{
    return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
}

} // namespace

void CKTKControlComboBox::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    m_bFocused = bFocused;
    // The site may take the combo box off its bar, or delete the bar, while
    // told: a combo box gone leaves nothing to redraw or give the focus back.
    const CKTKHeldReference holdThis(this);
    const HWND hWndEdit = GetEditHwnd();
    if (bFocused) {
        m_nSavedSel = GetCurSel();
        m_bSelEndOk = FALSE;
        // Where the keyboard goes back to when the bar refuses the focus.
        HWND hWndBefore = ::GetFocus();
        if (hWndBefore == hWndEdit)
            hWndBefore = m_pParent ? m_pParent->GetFocusReturnWnd() : nullptr;
        if (hWndEdit && ::GetFocus() != hWndEdit)
            ::SetFocus(hWndEdit);
        // The pointer is locked while the combo box is focused; a focus lost
        // while the bar is told below unlocks it again.
        KTKGetMouseManager()->LockMouseMove();
        if (CKTKCommandBar* pBar = m_pParent) {
            // The site told of the tracking or the selection may let the bar
            // go, take the combo box off it or refuse the tracking: the
            // combo box takes no focus then and gives the keyboard's back.
            const CKTKHeldReference holdBar(pBar);
            const auto refused = [&] {
                return holdBar.IsLast() || holdThis.IsLast() || m_pParent != pBar || !pBar->GetTrackingMode();
            };
            // A bar already tracking keeps its mode (2 while the drop-down
            // opens).
            if (!pBar->GetTrackingMode())
                pBar->SetTrackingMode(TRUE, FALSE, TRUE);
            if (!refused())
                pBar->SetSelected(m_nIndex, TRUE);
            if (refused()) {
                if (m_bFocused) {
                    m_bFocused = FALSE;
                    KTKGetMouseManager()->UnlockMouseMove();
                }
                const HWND hWndFocus = ::GetFocus();
                if (hWndBefore && ::IsWindow(hWndBefore) && (!hWndFocus || hWndFocus == GetEditHwnd()))
                    ::SetFocus(hWndBefore);
                return;
            }
        }
        NotifySite(CBN_SETFOCUS);
    } else {
        if (!m_bSelEndOk && !GetPopuped() && !GetDropDown()) {
            SetCurSel(m_nSavedSel);
            NotifySite(CBN_SELENDCANCEL);
            if (holdThis.IsLast()) {
                KTKGetMouseManager()->UnlockMouseMove();
                return;
            }
        }
        if (hWndEdit && ::GetFocus() == hWndEdit && m_pParent) {
            HWND hWndReturn = m_pParent->GetFocusReturnWnd();
            if (!hWndReturn || !::IsWindow(hWndReturn)) {
                CWnd* pSite = m_pParent->GetSite();
                hWndReturn = pSite ? pSite->GetSafeHwnd() : nullptr;
            }
            ::SetFocus(hWndReturn);
        }
        KTKGetMouseManager()->UnlockMouseMove();
        NotifySite(CBN_KILLFOCUS);
    }
    if (!holdThis.IsLast())
        RedrawParent(FALSE);
}

void CKTKControlComboBox::ExecuteKeyboardTip()
{
    if (CKTKCommandBarsCollection* pCommandBars = GetCollection())
        pCommandBars->HideKeyboardTips();
    SetFocused(TRUE);
}

int CKTKControlComboBox::OnEscape()
{
    // Leaving may end the bar's part in the key, and the site may take the
    // combo box away meanwhile: decide first.
    const BOOL bPopup = m_pParent && m_pParent->GetType() == ktkBarTypePopup;
    const CKTKHeldReference holdThis(this);
    if (CKTKCommandBar* pPopupBar = GetCommandBar(); pPopupBar && pPopupBar->GetTrackingMode())
        pPopupBar->SetTrackingMode(FALSE);
    if (holdThis.IsLast())
        return bPopup ? 1 : 0;
    SetCurSel(m_nSavedSel);
    SetText(m_strSavedText);
    SetFocused(FALSE);
    return bPopup ? 1 : 0;
}

void CKTKControlComboBox::ToggleDropDown()
{
    if (!m_pParent)
        return;
    if (!GetPopuped()) {
        m_pParent->SetPopupedControl(m_nIndex, TRUE);
        return;
    }
    // Closed by its key, the list leaves the bar tracking the keyboard, as
    // a drop-down closed with Up does: still tracking drop-downs, the bar
    // would open the next one the keyboard selects. The site may delete
    // the bar as the list closes.
    CKTKCommandBar* pBar = m_pParent;
    const CKTKHeldReference holdBar(pBar);
    pBar->SetPopupedControl(-1);
    if (!holdBar.IsLast() && pBar->GetTrackingMode() == 2)
        pBar->SetTrackingMode(1, FALSE, FALSE);
}

int CKTKControlComboBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused)
        return 0;
    // Deleting never completes again.
    m_bIgnoreAutoComplete = nChar == VK_DELETE || nChar == VK_BACK;
    if (IsEditComposing())
        return 2;
    if (nChar == VK_RETURN)
        return 0;
    if (nChar == VK_TAB && !(m_pAutoCompleteWnd && (m_dwShellAutoCompleteFlags & kComboAutoCompleteUseTab)))
        return 0;
    if (nChar == VK_ESCAPE)
        return OnEscape();
    const BOOL bAlt = IsComboKeyDown(VK_MENU);
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (GetEditHwnd() && bAlt && !IsComboKeyDown(VK_CONTROL) && pCommandBars && pCommandBars->TranslateMnemonic(nChar))
        return 1;
    if (((nChar == VK_UP || nChar == VK_DOWN) && bAlt) || (nChar == VK_F4 && !bAlt)) {
        ToggleDropDown();
        return 1;
    }
    if (m_pAutoCompleteWnd && m_pAutoCompleteWnd->OnHookKeyDown(nChar, lParam))
        return 1;
    if ((IsComboPagingKey(nChar) && !bAlt) || !GetEditHwnd()) {
        if (CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar())
            pPopupBar->ProcessHookKeyDown(this, nChar, lParam);
        return 1;
    }
    return m_pEdit && m_pEdit->ForwardEditingKey(nChar, lParam) ? 1 : 2;
}

int CKTKControlComboBox::OnHookMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CKTKControlComboBoxPopupBar* pPopupBar = GetComboBoxPopupBar();
    if (!m_bFocused || GetPopuped() || m_pAutoCompleteWnd || !pPopupBar)
        return FALSE;
    const short nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    pPopupBar->ProcessHookKeyDown(this, nDelta <= 0 ? VK_DOWN : VK_UP, lParam);
    return TRUE;
}

void CKTKControlComboBox::OnClick(BOOL bKeyboard, CPoint point)
{
    if (IsEditComposing() || !m_pParent)
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        // The site may delete the bar, and this control with it, as the open
        // popup closes.
        const CKTKHeldReference holdThis(this);
        CKTKCommandBar* pBar = m_pParent;
        const CKTKHeldReference holdBar(pBar);
        pBar->SetPopupedControl(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return;
        pBar->SetSelected(-1);
        if (holdBar.IsLast() || holdThis.IsLast())
            return;
        CustomizeStartDrag(point);
        return;
    }
    if (bKeyboard) {
        if (!GetEnabled())
            return;
        if (m_bFocused)
            OnExecute();
        else
            SetFocused(TRUE);
        return;
    }
    if (GetPopuped() && m_bFocused) {
        m_pParent->SetPopupedControl(-1);
        return;
    }
    CKTKControlPopup::OnClick(bKeyboard, point);
}

BOOL CKTKControlComboBox::OnSetPopup(BOOL bPopup)
{
    if (bPopup) {
        m_bSelEndOk = FALSE;
        m_nSavedSel = GetCurSel();
    } else {
        if (!m_bSelEndOk && !m_bFocused && !GetDropDown())
            SetCurSel(m_nSavedSel);
        if (!m_bSelEndOk) {
            NotifySite(CBN_SELENDCANCEL);
            // A combo box whose bar the site took away while told still
            // closes its list.
            if (!m_pParent || !m_pParent->GetSafeHwnd()) {
                CloseDropDown();
                return FALSE;
            }
        }
    }
    if (bPopup && m_pAutoCompleteWnd)
        m_pAutoCompleteWnd->HideSuggestWindow();
    if (bPopup) {
        if (const HWND hWndEdit = GetEditHwnd(); hWndEdit && ::GetFocus() != hWndEdit)
            ::SetFocus(hWndEdit);
    }
    return CKTKControlPopup::OnSetPopup(bPopup);
}

void CKTKControlComboBox::CloseDropDown()
{
    if (CKTKCommandBar* pPopupBar = GetCommandBar(); pPopupBar && pPopupBar->GetTrackingMode())
        pPopupBar->SetTrackingMode(FALSE);
}

void CKTKControlComboBox::OnExecute()
{
    const int nSel = GetCurSel();
    // The site may take the combo box off its bar while told: it then runs
    // no command.
    const CKTKHeldReference holdThis(this);
    if (nSel != -1 && (GetPopuped() || (!GetDropDown() && m_bFocused))) {
        NotifySite(CBN_SELENDOK);
        if (holdThis.IsLast())
            return;
    }
    m_bSelEndOk = TRUE;
    m_nSavedSel = nSel;
    CKTKControlPopup::OnExecute();
}

void CKTKControlComboBox::OnMouseMove(CPoint point)
{
    CKTKControlPopup::OnMouseMove(point);
    if (!GetEnabled() || !m_nSelected)
        return;
    CRect rcButton = m_rcControl;
    rcButton.left = rcButton.right - m_nThumbWidth;
    const int nSelected = rcButton.PtInRect(point) ? ktkComboPartButton : 1;
    if (nSelected != m_nSelected) {
        m_nSelected = nSelected;
        RedrawParent(FALSE);
    }
}

BOOL CKTKControlComboBox::OnSetSelected(int nSelected)
{
    // The site may take the combo box off its bar, or delete the bar, while
    // told of the focus or of the drop-down closing.
    const CKTKHeldReference holdThis(this);
    if (!CKTKControlPopup::OnSetSelected(nSelected))
        return FALSE;
    if (!nSelected && m_pParent && m_pParent->GetPosition() != ktkBarPopup) {
        SetFocused(FALSE);
        if (holdThis.IsLast())
            return FALSE;
        if (GetPopuped() && m_pParent) {
            m_pParent->SetPopupedControl(-1);
            if (holdThis.IsLast())
                return FALSE;
        }
    }
    ApplyCharFormat();
    return TRUE;
}
