#include "toolkit/commandbars/ControlEditCtrl.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/foundation/ToolTipContext.h"

IMPLEMENT_DYNAMIC(CKTKControlEditCtrl, CKTKCommandBarEditCtrl)

BEGIN_MESSAGE_MAP(CKTKControlEditCtrl, CKTKCommandBarEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CKTKControlEditCtrl::OnEditChange)
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CKTKControlEditCtrl::IsCustomizeMode() const
{
    CKTKCommandBarsCollection* pCommandBars = m_pControl ? m_pControl->GetCollection() : nullptr;
    return pCommandBars && pCommandBars->IsCustomizeMode();
}

LRESULT CKTKControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CKTKCommandBar* pBar = m_pControl ? m_pControl->GetParent() : nullptr;
    if (CKTKToolTipContext* pTips = pBar ? pBar->GetToolTipContext() : nullptr)
        pTips->FilterToolTipMessage(pBar, message, wParam, lParam);
    return CKTKCommandBarEditCtrl::WindowProc(message, wParam, lParam);
}

void CKTKControlEditCtrl::UpdateCharFormat()
{
    if (!m_pControl || !m_hWnd)
        return;
    CHARFORMAT2W cf;
    m_pControl->GetCharFormat(cf);
    cf.cbSize = KTKGetRichEditLibrary()->GetCharFormatSize();
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(cf.crBackColor));
}

void CKTKControlEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizeMode() || !m_pControl) {
        CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
        return;
    }
    m_pControl->OnEditSetFocus(pOldWnd);
    CKTKCommandBarEditCtrl::OnSetFocus(pOldWnd);
    SetSel(0, 0);
    SendMessage(EM_SCROLLCARET);
    PostSelectAll();
}

void CKTKControlEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CKTKCommandBarEditCtrl::OnKillFocus(pNewWnd);
    if (m_pControl)
        m_pControl->OnEditKillFocus();
}

void CKTKControlEditCtrl::OnEditChange()
{
    if (!m_pControl)
        return;
    m_pControl->SetTextChanged();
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
    if (IsCustomizeMode() && m_pControl) {
        if (m_pControl->IsCustomizeMovable()) {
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
    if (IsCustomizeMode()) {
        if (CKTKCommandBar* pBar = m_pControl->GetParent()) {
            MapWindowPoints(pBar, &point, 1);
            pBar->SendMessage(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        }
        return;
    }
    m_pControl->SetFocused(TRUE);
    if (!ShowContextMenu(m_pControl, point))
        CKTKCommandBarEditCtrl::OnRButtonDown(nFlags, point);
}
