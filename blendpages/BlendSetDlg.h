#pragma once
// CBlendSetDlg: the fusion layout page. Temporary: the window from its template and the entry points
// other windows call, which do nothing yet; the page itself replaces it.

#include "framework/Dialog.h"
#include "resources/mainwin_ids.h"

class CBlendSetDlg : public CDialog {
public:
    CBlendSetDlg()
        : CDialog(IDD_BLEND_SET)
    {
    }

    void SetModified(bool) {}
    bool RebuildOutputTree() { return false; }
    void SelectDeviceOutputResolution() {}
    void LoadDeviceLayout() {}
    void LoadDeviceBandWidths() {}
    void SelectDefaultBand() {}
    void ShowTotalResolution(int, int) {}
    int GetColumnCount() const { return 0; }
    int GetRowCount() const { return 0; }
};
