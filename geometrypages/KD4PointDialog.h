#pragma once
// CKD4PointDialog: the 4-point geometry page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKD4PointDialog : public CDialog {
public:
    CKD4PointDialog()
        : CDialog(IDD_4POINT)
    {
    }

    void SetChannel(int) {}
    void LoadFirstChannel() {}
    void ResetGrid() {}
    void ShowCornerValues(BOOL) {}
    void OnLoadLast() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
