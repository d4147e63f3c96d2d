#pragma once
// CKDColorCorrectDialog: the colour correction page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDColorCorrectDialog : public CDialog {
public:
    CKDColorCorrectDialog()
        : CDialog(IDD_COLOR_CORRECT)
    {
    }

    void SetChannel(int) {}
    void SelectFirstChannel() {}
    void RefreshChannel() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
