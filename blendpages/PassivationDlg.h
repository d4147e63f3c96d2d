#pragma once
// CPassivationDlg: the image passivation page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CPassivationDlg : public CDialog {
public:
    CPassivationDlg()
        : CDialog(IDD_PASSIVATION)
    {
    }

    void SetChannel(int) {}
    void SelectFirstChannel() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
