#pragma once
// CDevRunningState: the running state page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CDevRunningState : public CDialog {
public:
    CDevRunningState()
        : CDialog(IDD_RUNNING_STATE)
    {
    }

    CQUADRELLEDlg* m_pOwner = nullptr;
};
