#pragma once
// CKTKControlWorkspaceActions: stands in a menu for the tabbed workspace's
// commands (new horizontal or vertical group, move to the next or previous
// group). Each time its popup lays out, it hides itself and puts one item
// after itself for each command the frame's tab client allows now; unlike
// the other lists it does so in customize mode too.

#include "toolkit/commandbars/ControlButton.h"

class CKTKMDITabClient;

class CKTKControlWorkspaceActions : public CKTKControlButton {
    DECLARE_SERIAL(CKTKControlWorkspaceActions)

public:
    void OnCalcDynamicSize(DWORD dwMode) override;

    // The commands of the tabbed workspace.
    enum : int {
        kPreviousGroup = 9155,
        kNextGroup = 9156,
        kNewHorizontalGroup = 9157,
        kNewVerticalGroup = 9158,
    };

protected:
    // Puts a button for the command after nIndex when the tab client allows
    // it; FALSE when it does not.
    BOOL AddCommand(CKTKMDITabClient* pTabClient, int nID, int& nIndex);
};
