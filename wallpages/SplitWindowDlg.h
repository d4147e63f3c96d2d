#pragma once
// CSplitWindowDlg: the wall window layout page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include <vector>

#include "core/ScreenWallRecord.h"
#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CSplitWindowDlg : public CDialog {
public:
    CSplitWindowDlg()
        : CDialog(IDD_SPLIT_WINDOW)
    {
    }

    void LoadWallLayout() {}
    void LoadOutputTable() {}
    void LoadWallWindows(std::vector<SceneWindowEntry>) {}
    void OnSetResolution() {}
    void RefreshSourceTree() {}

    // 0 wall A, 1 wall B.
    int m_currentSubScreen = 0;
};
