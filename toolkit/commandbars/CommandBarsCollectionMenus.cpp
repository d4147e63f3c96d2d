// The menus the collection offers for its bars: the bars context menu of a
// right click on a tool bar or dock bar, and what a tool bar's expand
// popup shows besides its own controls.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include "framework/ToolBar.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlPrompt.h"
#include "toolkit/commandbars/ControlToolbars.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

// The caption of the expand popup's entry that lists the bars.
constexpr UINT kExpandBarsCaption = 9122;

// One entry standing for the bars the user may show or hide.
void AddBarsList(CKTKPopupBar* pPopup)
{
    pPopup->GetControls()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
}

// Some bar would be listed.
BOOL HasListedBars(CKTKCommandBarsCollection* pCommandBars)
{
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CKTKCommandBar* pBar = pCommandBars->GetAt(i);
        if (pBar->IsKindOf(RUNTIME_CLASS(CKTKToolBar)) && static_cast<CKTKToolBar*>(pBar)->IsContextMenuPresent() &&
            static_cast<CKTKToolBar*>(pBar)->IsCloseable())
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CKTKCommandBarsCollection::ToggleBarVisible(int nIndex)
{
    CKTKCommandBar* pBar = GetAt(nIndex);
    if (!pBar)
        return;
    pBar->SetVisible(!pBar->IsBarVisible());
    m_pOptions->bDirty = TRUE;
}

void CKTKCommandBarsCollection::ShowBarsContextMenu(CKTKToolBar*, CPoint ptScreen)
{
    if (!HasListedBars(this))
        return;
    CKTKPopupBar* pPopup = CKTKPopupBar::CreatePopupBar(this);
    AddBarsList(pPopup);
    TrackPopupBar(pPopup, 0, ptScreen.x, ptScreen.y);
    pPopup->InternalRelease();
}

void CKTKCommandBarsCollection::FillExpandPopupBar(CKTKToolBar* pToolBar, CKTKPopupBar* pPopup)
{
    CKTKToolBar::CControlButtonExpand::FillExpandPopup(pToolBar, pPopup);
}

void CKTKCommandBarsCollection::FillExpandBarsControl(CKTKToolBar* pToolBar, CKTKControlPopup* pControl)
{
    KTKPromptParts parts;
    if (KTKSplitPrompt(KTKGetResourceManager()->LoadString(kExpandBarsCaption), parts))
        pControl->SetCaption(parts.strCaption);
    else
        pControl->SetCaption(pToolBar->GetTitle());
    auto* pPopup = static_cast<CKTKPopupBar*>(pControl->GetCommandBar());
    if (!pPopup) {
        pPopup = CKTKPopupBar::CreatePopupBar(this);
        pControl->SetCommandBar(pPopup);
    }
    pPopup->GetControls()->RemoveAll();
    AddBarsList(pPopup);
}
