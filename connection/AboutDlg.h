#pragma once
// CAboutDlg: the version box. Opens the command-log folder and the update
// log.

#include "framework/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;

    // IDOK: the folder of the command log; the box stays open.
    afx_msg void OnOpenLogFolder();
    afx_msg void OnUpdateLog();

    DECLARE_MESSAGE_MAP()
};
