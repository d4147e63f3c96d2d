/*
 * Turns an ordinary menu into a temporary popup bar, tracks it at the given point and releases it,
 * or hands the menu to the plain tracker when there is no paint manager.
 */
#include "toolkit/commandbars/ContextMenuPopupBar.h"

#include "framework/Menu.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/ContextMenu.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// Popup-bar tracking flag: no command-UI notifications.
constexpr UINT kTrackNoNotify = 0x80;

} // namespace

BOOL KTKTrackContextPopupBar(CMenu* pPopup, UINT nFlags, int x, int y, CWnd* pOwner, UINT nToolBarID)
{
    // Asking makes the default look when the looks are linked in.
    if (!KTKGetPaintManager())
        return KTKTrackPlainContextMenu(pPopup, nFlags, x, y, pOwner);
    CKTKPopupBar* pPopupBar = CKTKPopupBar::CreatePopupBar(nullptr);
    // A tool-bar id of 0 leaves the popup without an image manager of its own.
    if (nToolBarID > 0) {
        auto* pImageManager = new CKTKImageManager;
        pImageManager->SetIcons(nToolBarID);
        pPopupBar->SetImageManager(pImageManager);
    }
    pPopupBar->GetControls()->LoadMenu(pPopup->GetSafeHmenu());
    const UINT nResult = CKTKCommandBarsCollection::TrackPopupBar(pPopupBar, nFlags | kTrackNoNotify, x, y, pOwner);
    pPopupBar->InternalRelease();
    // Any nonzero result becomes TRUE, so a command id asked for through nFlags does not reach the
    // caller as a number.
    return nResult != 0;
}
