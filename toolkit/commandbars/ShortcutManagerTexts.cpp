// The automatic shortcut texts of a bar's controls.

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ShortcutManager.h"

void CKTKCommandBar::UpdateShortcutTexts()
{
    if (!m_pCommandBars)
        return;
    const CKTKCommandBarsOptions* pOptions = m_pCommandBars->GetCommandBarsOptions();
    if (!pOptions->bAutoUpdateShortcuts)
        return;
    // Only bars whose root parent is a popup count as context menus; for other bars bShow is true
    // whatever the accelerator option says.
    const BOOL bContextMenu = dynamic_cast<const CKTKPopupBar*>(GetRootParent()) != nullptr;
    const BOOL bShow = !bContextMenu || pOptions->bShowContextMenuAccelerators;
    CKTKShortcutManager* pManager = m_pCommandBars->GetShortcutManager();
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CKTKControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        CString strShortcut;
        if (bShow && pControl->GetID() != 0)
            pManager->FindShortcutText(pControl->GetID(), strShortcut);
        // While texts are shown, a control with id 0 keeps the text it has, as there is no command
        // to look up. While they are hidden, each visible control gets the empty string, id 0
        // included.
        if (!bShow || pControl->GetID() != 0)
            pControl->SetShortcutTextAuto(strShortcut);
    }
}
