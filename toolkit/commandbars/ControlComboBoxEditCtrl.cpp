/*
 * Passes what happens in the edit window on to its combo box: focus, typing, right clicks and the
 * text left at destruction. Those calls can reach the site, which may delete this window or detach
 * the combo box, so the focus and right-click handlers stop on a false TellControl and test m_hWnd
 * or m_pComboBox again before going on. With no combo box set, the handlers fall back to the base
 * class or do nothing.
 */
#include "toolkit/commandbars/ControlComboBoxEditCtrl.h"

#include "framework/WndMessageMap.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"

namespace {

// Asked by the bars of the window that hosts a control; answered 1.
constexpr UINT WM_KTK_QUERYHOSTED = 10824;

} // namespace

IMPLEMENT_DYNAMIC(CKTKControlComboBoxEditCtrl, CKTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CKTKControlComboBoxEditCtrl, CKTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CKTKControlComboBoxEditCtrl::OnEditChange)
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_KTK_AUTOCOMPLETESHOWN, &CKTKControlComboBoxEditCtrl::OnAutoCompleteShown)
    ON_MESSAGE(WM_KTK_QUERYHOSTED, &CKTKControlComboBoxEditCtrl::OnQueryHosted)
END_MESSAGE_MAP()

LRESULT CKTKControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs before the dispatch because a handler may end in this window's deletion, after which
    // m_pComboBox could not be read.
    FilterBarTips(m_pComboBox, message, wParam, lParam);
    return CKTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

void CKTKControlComboBoxEditCtrl::UpdateCharFormat()
{
    if (!m_pComboBox || !m_hWnd)
        return;
    CHARFORMAT2W cf;
    m_pComboBox->GetEditCharFormat(cf);
    ApplyCharFormat(cf);
}

void CKTKControlComboBoxEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // A bar being customized moves its controls; none of them takes the
    // focus.
    if (IsCustomizeMode(m_pComboBox))
        return;
    if (!m_pComboBox) {
        CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
        return;
    }
    const HWND hWndOld = pOldWnd ? pOldWnd->GetSafeHwnd() : nullptr;
    // The combo box goes first: it clears the hint and saves the text for Escape before
    // PostSelectAll is called.
    if (!TellControl([&] { m_pComboBox->OnEditFocused(hWndOld); }) || !m_hWnd)
        return;
    CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
    PostSelectAll();
}

void CKTKControlComboBoxEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CKTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    // Last: the combo box told may delete this window.
    if (m_pComboBox)
        m_pComboBox->OnEditKillFocus();
}

void CKTKControlComboBoxEditCtrl::OnEditChange()
{
    if (!m_pComboBox)
        return;
    // Must precede OnEditChanged, which reads the text again. Changes flagged as programmatic also
    // mark it, but go no further than margins and colours.
    m_pComboBox->MarkEditTextStale();
    if (::GetFocus() == m_hWnd && !m_bProgrammaticChange)
        m_pComboBox->OnEditChanged();
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    UpdateCharFormat();
}

void CKTKControlComboBoxEditCtrl::OnDestroy()
{
    if (m_pComboBox) {
        CString strText;
        // Read while the window still exists, so that a window created later by SetRect can be
        // given the same text.
        GetWindowText(strText);
        m_pComboBox->KeepEditText(strText);
    }
    CKTKCommandBarEditCtrl::OnDestroy();
}

void CKTKControlComboBoxEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CKTKCommandBarEditCtrl::OnMouseMove(nFlags, point);
    CKTKCommandBar* pBar = m_pComboBox ? m_pComboBox->GetParent() : nullptr;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    // Windows sends moves over a child window to the child, so the bar has to be told of them.
    ForwardMouseToBar(pBar, WM_MOUSEMOVE, nFlags, point);
}

void CKTKControlComboBoxEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CKTKCommandBar* pBar = m_pComboBox ? m_pComboBox->GetParent() : nullptr;
    if (!pBar) {
        CKTKCommandBarEditCtrl::OnRButtonDown(nFlags, point);
        return;
    }
    if (IsCustomizeMode(m_pComboBox)) {
        ForwardMouseToBar(pBar, WM_RBUTTONDOWN, nFlags, point);
        return;
    }
    if (!TellControl([&] { m_pComboBox->CloseDropDown(); }) || !m_pComboBox)
        return;
    if (!TellControl([&] { m_pComboBox->SetFocused(TRUE); }) || !m_hWnd || !m_pComboBox)
        return;
    if (!ShowContextMenu(m_pComboBox, point))
        CKTKCommandBarEditCtrl::OnRButtonDown(nFlags, point);
}

LRESULT CKTKControlComboBoxEditCtrl::OnAutoCompleteShown(WPARAM, LPARAM)
{
    if (m_pComboBox)
        m_pComboBox->CloseDropDown();
    return 0;
}
