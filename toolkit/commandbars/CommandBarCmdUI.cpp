// Command UI of a bar's controls: the idle pass that asks the owner site's
// update handlers, and the pending redraw and layout it then carries out.

#include "toolkit/commandbars/CommandBar.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/HeldReference.h"

namespace {

// The code under which a bar's own routing may update a control first.
constexpr UINT kUpdateControlCode = 0xBD11FFFF;

// Hidden by the application, by the popup and as rarely used: still
// updated, so they are right when they show again.
constexpr DWORD kUpdatedHidden = ktkHideApplication | ktkHidePopup | ktkHideRarelyUsed;

} // namespace

void CKTKCommandBar::CCommandBarCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    // A control bound to an action keeps following the action's checked state.
    if (m_pControl->GetAction()) {
        m_pControl->SetEnabled(bOn ? -1 : 0);
        return;
    }
    m_pControl->SetEnabled(bOn);
    if (!bOn && !m_bCheckChanged)
        m_pControl->SetChecked(0);
}

void CKTKCommandBar::CCommandBarCmdUI::SetCheck(int nCheck)
{
    m_bCheckChanged = TRUE;
    m_pControl->SetChecked(nCheck);
}

void CKTKCommandBar::CCommandBarCmdUI::SetText(LPCTSTR lpszText)
{
    m_pControl->SetCaption(lpszText);
}

CKTKCommandBar* CKTKCommandBar::GetRootParent() const
{
    const CKTKCommandBar* pRoot = this;
    while (CKTKCommandBar* pParent = pRoot->GetParentBar())
        pRoot = pParent;
    return const_cast<CKTKCommandBar*>(pRoot);
}

LRESULT CKTKCommandBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!m_hWnd || !IsWindowVisible())
        return 0;
    UpdateDocTemplateControls();
    UpdateControlsCmdUI();
    if (m_dwLayoutFlags & ktkBarRedrawPending)
        Redraw(nullptr, TRUE);
    if (m_dwLayoutFlags & ktkBarLayoutPending) {
        // The layout may take list items off, telling the site when one was
        // selected: the site may let the bar go meanwhile.
        const CKTKHeldReference holdBar(this);
        RepositionBar();
        if (holdBar.IsLast())
            return 0;
        m_dwLayoutFlags &= ~static_cast<DWORD>(ktkBarLayoutPending);
    }
    return 0;
}

void CKTKCommandBar::UpdateDocTemplateControls()
{
    if (!m_pCommandBars)
        return;
    const UINT nTemplate = m_pCommandBars->GetActiveDocTemplate();
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        BOOL bListed = FALSE;
        const CKTKControl::CDocTemplateMap& assigned = pControl->GetDocTemplatesAssigned();
        const CKTKControl::CDocTemplateMap& excluded = pControl->GetDocTemplatesExcluded();
        const BOOL bHide = (!assigned.IsEmpty() && !assigned.Lookup(nTemplate, bListed)) ||
                           (!excluded.IsEmpty() && excluded.Lookup(nTemplate, bListed));
        const DWORD dwHide = pControl->GetHideFlags();
        const DWORD dwNewHide =
            bHide ? dwHide | ktkHideDocTemplate : dwHide & ~static_cast<DWORD>(ktkHideDocTemplate);
        if (dwNewHide != dwHide) {
            pControl->SetHideFlags(dwNewHide);
            DelayLayout();
        }
    }
}

void CKTKCommandBar::UpdateControlsCmdUI()
{
    if (!m_hWnd)
        return;
    CWnd* pOwner = GetOwnerSite();
    if (!pOwner || GetRootParent()->m_bNoNotify)
        return;
    const BOOL bCustomize = m_pCommandBars && m_pCommandBars->IsCustomizeMode();
    const BOOL bDisableIfNoHandler =
        m_pCommandBars ? m_pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler : TRUE;

    CCommandBarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_pControls->GetCount());
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible(kUpdatedHidden) || (pControl->GetFlags() & ktkFlagManualUpdate))
            continue;
        state.m_pControl = pControl;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = static_cast<UINT>(pControl->GetID());
        state.m_bCheckChanged = FALSE;
        if (OnCmdMsg(state.m_nID, static_cast<int>(kUpdateControlCode), &state, nullptr))
            continue;
        if (OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        if (!bCustomize)
            state.DoUpdate(pOwner, bDisableIfNoHandler);
        else if (pControl->GetOwnEnabled() != -1)
            pControl->SetEnabled(TRUE);
    }
    // Windows placed on the bar (edit and combo boxes) update like dialog
    // items of the owner.
    UpdateDialogControls(pOwner, bDisableIfNoHandler);
}
