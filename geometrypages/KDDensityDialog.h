#pragma once
// CKDDensityDialog: the density geometry page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDDensityDialog : public CDialog {
public:
    CKDDensityDialog()
        : CDialog(IDD_DENSITY)
    {
    }

    void SetChannel(int) {}
    void RebuildAllChannels() {}
    void ResetGrid() {}
    void OnLoadLast() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
