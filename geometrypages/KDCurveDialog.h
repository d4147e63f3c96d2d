#pragma once
// CKDCurveDialog: the curved-surface geometry page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDCurveDialog : public CDialog {
public:
    CKDCurveDialog()
        : CDialog(IDD_CURVE)
    {
    }

    void SetChannel(int) {}
    void RebuildAllChannels() {}
    void ResetGrid() {}
    void ShowKeyPointValues(BOOL) {}
    void OnLoadLast() {}

    CQUADRELLEDlg* m_pOwner = nullptr;
};
