// The OLE verbs of a menu: a popup made afresh at every layout from the
// item selected in the active view.

#include "toolkit/commandbars/ControlOleItems.h"

#include <utility>

#include "framework/Archive.h"
#include "framework/DocOle.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ListControlItems.h"

IMPLEMENT_SERIAL(CKTKControlOleItems, CKTKControlButton, VERSIONABLE_SCHEMA | 38)

namespace {

// The item selected in the active view of the site's active frame, unless
// it is a static picture, which has no verbs.
COleClientItem* SelectedItem(CWnd* pSite)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pSite);
    CFrameWnd* pActiveFrame = pFrame ? pFrame->GetActiveFrame() : nullptr;
    CView* pView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr;
    auto* pDocument = pView ? dynamic_cast<COleDocument*>(pView->GetDocument()) : nullptr;
    COleClientItem* pItem = pDocument ? pDocument->GetPrimarySelectedItem(pView) : nullptr;
    return pItem && pItem->GetType() != COleClientItem::typeStatic ? pItem : nullptr;
}

} // namespace

void CKTKControlOleItems::OnCalcDynamicSize(DWORD)
{
    CKTKControls* pControls = m_pControls;
    if (!pControls)
        return;
    // Its one popup only, right after it.
    auto isItem = [bFirst = true](CKTKControl* pItem) mutable {
        return std::exchange(bFirst, false) && pItem->GetParameter() == kPopupParameter;
    };
    if (!KTKRemoveListItems(this, isItem))
        return;
    CKTKCommandBarsCollection* pCommandBars = GetCollection();
    if (pCommandBars && pCommandBars->IsCustomizeMode()) {
        SetHideFlags(0);
        return;
    }
    COleClientItem* pItem = pCommandBars ? SelectedItem(pCommandBars->GetSite()) : nullptr;
    if (!pItem)
        return;
    SetHideFlags(m_dwHideFlags | ktkHideApplication);

    CMenu menu;
    menu.CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kVerbFirst, kMenuCaption);
    AfxOleSetEditMenu(pItem, &menu, 0, kVerbFirst, kVerbLast);
    HMENU hVerbs = ::GetSubMenu(menu, 0);
    if (::GetMenuItemCount(menu) != 1 || !hVerbs)
        return;
    auto* pPopup = static_cast<CKTKControlPopup*>(
        pControls->AddByType(ktkControlPopup, 0, kPopupParameter, m_nIndex + 1, TRUE));
    pPopup->GetCommandBar()->LoadMenu(hVerbs);
    WCHAR szText[1025] = {};
    ::GetMenuStringW(menu, 0, szText, 1024, MF_BYPOSITION);
    pPopup->SetCaption(szText);
}

BOOL CKTKControlOleItems::IsCustomizeDragOverAvail(CKTKCommandBar* pBar, CPoint, int& nDropEffect)
{
    return KTKListDragOverAvail(pBar, nDropEffect);
}
