#pragma once
// CScreenTimingSetDlg: the wall timing page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CScreenTimingSetDlg : public CDialog {
public:
    CScreenTimingSetDlg()
        : CDialog(IDD_SCREEN_TIMING_SET)
    {
    }

    void SelectWall(int) {}
    void ShowWallMode(int) {}
    void ShowCustomResolutionButton(int) {}
    void HideOutputRemapButton(int) {}
};
