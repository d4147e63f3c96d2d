#pragma once
// CImageTestDlg: the test-grid page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CImageTestDlg : public CDialog {
public:
    CImageTestDlg()
        : CDialog(IDD_IMAGE_TEST)
    {
    }

    void SetChannel(int) {}
};
