#pragma once
// CKTKResizeDialog: a dialog whose controls follow its size through anchors
// (CKTKResize), with a size grip when it has a sizing border, and which
// cannot be made smaller than its size at initialisation. Derived dialogs
// call OnInitDialog first and add their anchors afterwards.

#include "framework/Dialog.h"
#include "toolkit/foundation/Resize.h"

class CKTKResizeDialog : public CDialog, public CKTKResize {
    DECLARE_DYNCREATE(CKTKResizeDialog)

public:
    CKTKResizeDialog();
    CKTKResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, UINT nFlags = 0);
    ~CKTKResizeDialog() override;

protected:
    // Without WS_THICKFRAME there is no size grip.
    BOOL OnInitDialog() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()
};
