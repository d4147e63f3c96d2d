#pragma once
// CKDBlackLevelDialog: the black level page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDBlackLevelDialog : public CDialog {
public:
    CKDBlackLevelDialog()
        : CDialog(IDD_BLACK_LEVEL)
    {
    }

    void SetChannel(int) {}
    void SelectFirstChannel() {}
    void LoadFirstChannel() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
