#pragma once
// CResetDeviceDlg: the board reset page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CResetDeviceDlg : public CDialog {
public:
    CResetDeviceDlg()
        : CDialog(IDD_RESET_DEVICE)
    {
    }

    void RefreshBoards() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
