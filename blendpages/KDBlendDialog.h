#pragma once
// CKDBlendDialog: the blend band page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDBlendDialog : public CDialog {
public:
    CKDBlendDialog()
        : CDialog(IDD_BLEND)
    {
    }

    void SetChannel(int) {}
    void SelectFirstChannel() {}
    void RefreshChannel() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
