#pragma once
// The output trees of the wall layout page and the blend page share one
// right-click menu (rename, unmap) and the start of renaming an output.

#include <functional>

#include "framework/Menu.h"
#include "framework/TreeCtrl.h"
#include "framework/Wnd.h"

class CRenameOutputDlg;

// Shows the menu at the cursor while an output is selected and sends the
// chosen command to the owner. `track` shows it and answers the command, 0
// for none (pages answer it themselves in tests).
void TrackOutputTreeMenu(CWnd& owner, const CTreeCtrl& tree, const std::function<UINT(CMenu&, POINT)>& track);

// Fills the rename dialog with the selected output's name and port; answers
// that output's item, or null when none is selected.
HTREEITEM PrepareOutputRename(CRenameOutputDlg& dialog, const CTreeCtrl& tree);
