/*
 * Runs the output tree's context menu and prepares the rename dialog from the selected item, whose
 * item data is the port number. Both functions do nothing without a selection.
 */
#include "wall/OutputTreeMenu.h"

#include "resources/fusion_ids.h"
#include "wall/RenamePortDlg.h"

void TrackOutputTreeMenu(CWnd& owner, const CTreeCtrl& tree, const std::function<UINT(CMenu&, POINT)>& track)
{
    if (!tree.GetSelectedItem())
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_FUSION_OUTPUT_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    // SendMessage returns only after the owner has handled the command.
    if (const UINT command = track(*popup, cursor))
        owner.SendMessage(WM_COMMAND, command);
}

HTREEITEM PrepareOutputRename(CRenameOutputDlg& dialog, const CTreeCtrl& tree)
{
    const HTREEITEM item = tree.GetSelectedItem();
    if (!item)
        return nullptr;
    dialog.m_currentName = tree.GetItemText(item);
    dialog.m_portId = static_cast<int>(tree.GetItemData(item));
    return item;
}
