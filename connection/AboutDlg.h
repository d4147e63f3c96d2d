#pragma once
// CAboutDlg: the version box. Opens the command-log folder, the update log
// and the device information dialog.

#include "framework/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;

    // IDOK: the folder of the command log; the box stays open.
    afx_msg void OnOpenLogFolder();
    // 1668: opens "updatelog.txt" beside the program.
    afx_msg void OnUpdateLog();
    afx_msg void OnDeviceInfo();

    DECLARE_MESSAGE_MAP()
};
