// Customization state of a collection: quick (Alt+drag) customize mode and
// the object selected for customizing.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"

namespace {

// The command id and code a control answers by redrawing itself.
constexpr UINT kRedrawControlId = 1;
constexpr int kRedrawControlCode = -2;

void RedrawSelected(CCmdTarget* pSelected)
{
    // Sent as a command message, so it works for any kind of selected object, not just controls.
    // Null is normal: either the old or the new selection may be none.
    if (pSelected)
        pSelected->OnCmdMsg(kRedrawControlId, kRedrawControlCode, nullptr, nullptr);
}

} // namespace

CKTKControl* CKTKCommandBarsCollection::GetCustomizeSelected() const
{
    if (!m_pCustomizeSelected || !m_pCustomizeSelected->IsKindOf(RUNTIME_CLASS(CKTKControl)))
        return nullptr;
    return static_cast<CKTKControl*>(m_pCustomizeSelected);
}

void CKTKCommandBarsCollection::SetQuickCustomizeMode(BOOL bQuickCustomizeMode)
{
    m_pOptions->bDirty = TRUE;
    m_bQuickCustomizeMode = bQuickCustomizeMode;
    // Both modes move together, so ending quick mode also ends a customize mode that was switched
    // on by SetCustomizeMode.
    m_bCustomizeMode = bQuickCustomizeMode;
    SetCustomizeSelected(nullptr);
    ShowKeyboardCues(m_bCustomizeMode);
}

void CKTKCommandBarsCollection::SetCustomizeSelected(CCmdTarget* pSelected)
{
    if (pSelected == m_pCustomizeSelected)
        return;
    CCmdTarget* pOld = m_pCustomizeSelected;
    // Switched before the redraws, so that each object already finds the new selection when it
    // draws. The old object's reference is released only after its redraw, as it may be the last
    // one.
    m_pCustomizeSelected = pSelected;
    RedrawSelected(pOld);
    RedrawSelected(pSelected);
    if (pSelected)
        pSelected->InternalAddRef();
    if (pOld)
        pOld->InternalRelease();
    // Told last, when field and references are settled. The message carries no data, so the
    // receiver asks the collection for the selection.
    CWnd* pNotify = m_pCustomizeWnd ? m_pCustomizeWnd : m_pSite;
    if (pNotify && pNotify->GetSafeHwnd())
        pNotify->SendMessage(WM_KTK_CUSTOMIZESELECTED, 0, 0);
}
