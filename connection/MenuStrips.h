#pragma once
// The button strips under the outer main window's tab row. Temporary: the
// windows from their templates and the operations the correction window
// calls, which do nothing yet; the launcher strips replace them.

#include "framework/Dialog.h"

class CMFCMainFuncMenuDlg : public CDialogEx {
public:
    CMFCMainFuncMenuDlg();
};

class COutputSetMenuDlg : public CDialogEx {
public:
    COutputSetMenuDlg();

    void ShowMultiPointMode() {}
    void ShowGeometryMode() {}
    void ShowNoMode() {}
};

class COtherMenuDlg : public CDialogEx {
public:
    COtherMenuDlg();
};
