#pragma once
// CKDComplexCurveDialog: the multi-point geometry page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDComplexCurveDialog : public CDialog {
public:
    CKDComplexCurveDialog()
        : CDialog(IDD_COMPLEX_CURVE)
    {
    }

    void SetChannel(int) {}
    void ResetAllChannels() {}
    void ResetGrid() {}
    int ReadGridFromDevice(int) { return 0; }
    int WriteGridToDevice(int) { return 0; }

    CQUADRELLEDlg* m_pOwner = nullptr;
};
