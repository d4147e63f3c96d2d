// Customization state of a collection: quick (Alt+drag) customize mode and
// the control selected for customizing.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"

namespace {

// The command id and code a control answers by redrawing itself.
constexpr UINT kRedrawControlId = 1;
constexpr int kRedrawControlCode = -2;

void RedrawControl(CKTKControl* pControl)
{
    if (pControl)
        pControl->OnCmdMsg(kRedrawControlId, kRedrawControlCode, nullptr, nullptr);
}

} // namespace

void CKTKCommandBarsCollection::SetQuickCustomizeMode(BOOL bQuickCustomizeMode)
{
    m_pOptions->bDirty = TRUE;
    m_bQuickCustomizeMode = bQuickCustomizeMode;
    m_bCustomizeMode = bQuickCustomizeMode;
    SetCustomizeSelected(nullptr);
    ShowKeyboardCues(m_bCustomizeMode);
}

void CKTKCommandBarsCollection::SetCustomizeSelected(CKTKControl* pControl)
{
    if (pControl == m_pCustomizeSelected)
        return;
    CKTKControl* pOld = m_pCustomizeSelected;
    m_pCustomizeSelected = pControl;
    RedrawControl(pOld);
    RedrawControl(pControl);
    if (pControl)
        pControl->InternalAddRef();
    if (pOld)
        pOld->InternalRelease();
    CWnd* pNotify = m_pCustomizeWnd ? m_pCustomizeWnd : m_pSite;
    if (pNotify && pNotify->GetSafeHwnd())
        pNotify->SendMessage(WM_KTK_CUSTOMIZESELECTED, 0, 0);
}
