/*
 * Passes the edit window's messages on to the control in m_pControl, beside or instead of the base
 * class's handling. Focus, typing and Enter lead into the control, while a mouse press in
 * customize mode becomes a drag or goes to the bar. Calls into the control can run site code that
 * removes this window, so the focus and right-click handlers test m_hWnd after TellControl, and
 * the focus-loss handler makes its call last.
 */
#include "toolkit/commandbars/ControlEditCtrl.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlEdit.h"

IMPLEMENT_DYNAMIC(CKTKControlEditCtrl, CKTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CKTKControlEditCtrl, CKTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CKTKControlEditCtrl::OnEditChange)
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

LRESULT CKTKControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    FilterBarTips(m_pControl, message, wParam, lParam);
    return CKTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

void CKTKControlEditCtrl::UpdateCharFormat()
{
    if (!m_pControl || !m_hWnd)
        return;
    CHARFORMAT2W cf;
    m_pControl->GetCharFormat(cf);
    ApplyCharFormat(cf);
}

void CKTKControlEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizeMode(m_pControl) || !m_pControl) {
        CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
        return;
    }
    // The control goes first: it clears a shown hint and keeps the text that Escape restores, so
    // the selection posted below covers the real text.
    if (!TellControl([&] { m_pControl->OnEditSetFocus(pOldWnd); }) || !m_hWnd)
        return;
    CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
    PostSelectAll();
}

void CKTKControlEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CKTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    // Last: the control told may delete this window.
    if (m_pControl)
        m_pControl->OnEditKillFocus();
}

void CKTKControlEditCtrl::OnEditChange()
{
    if (!m_pControl)
        return;
    m_pControl->SetTextChanged();
    // Text set under m_bProgrammaticChange, or while another window has the focus, is marked as
    // changed but not reported through OnEditChanged.
    if (::GetFocus() == m_hWnd && !m_bProgrammaticChange)
        m_pControl->OnEditChanged();
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    UpdateCharFormat();
}

void CKTKControlEditCtrl::OnDestroy()
{
    if (m_pControl)
        m_pControl->RefreshText();
    CKTKCommandBarEditCtrl::OnDestroy();
}

void CKTKControlEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && m_pControl && ::GetFocus() == m_hWnd) {
        m_pControl->OnExecute();
        return;
    }
    CKTKCommandBarEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKTKControlEditCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode(m_pControl) && m_pControl) {
        if (m_pControl->IsCustomizeMovable()) {
            // CustomizeStartDrag gets the point in the bar's client coordinates: with the edit at
            // (40, 3) in the bar, a press at (5, 6) becomes (45, 9).
            MapWindowPoints(m_pControl->GetParent(), &point, 1);
            m_pControl->CustomizeStartDrag(point);
        }
        return;
    }
    CKTKCommandBarEditCtrl::OnLButtonDown(nFlags, point);
}

void CKTKControlEditCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!m_pControl) {
        CKTKCommandBarEditCtrl::OnRButtonDown(nFlags, point);
        return;
    }
    if (IsCustomizeMode(m_pControl)) {
        if (CKTKCommandBar* pBar = m_pControl->GetParent())
            ForwardMouseToBar(pBar, WM_RBUTTONDOWN, nFlags, point);
        return;
    }
    // m_pControl is tested again because the control may be detached while the bar and the site
    // hear of the focus.
    if (!TellControl([&] { m_pControl->SetFocused(TRUE); }) || !m_hWnd || !m_pControl)
        return;
    if (!ShowContextMenu(m_pControl, point))
        CKTKCommandBarEditCtrl::OnRButtonDown(nFlags, point);
}

void CKTKControlEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CKTKCommandBarEditCtrl::OnMouseMove(nFlags, point);
    CKTKCommandBar* pBar = m_pControl ? m_pControl->GetParent() : nullptr;
    if (pBar && pBar->GetSafeHwnd())
        ForwardMouseToBar(pBar, WM_MOUSEMOVE, nFlags, point);
}
