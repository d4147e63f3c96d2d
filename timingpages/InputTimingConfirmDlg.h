#pragma once
// CInputTimingConfirmDlg: the last look at a timing before a page writes it
// to the processor, laid out like the system's custom-resolution editor.
// Sizes, porches, syncs and totals are only shown; the operator may change
// the refresh (whole and in steps of 0.001 Hz) and the sync polarities, and
// the pixel clock follows. OK writes refresh, polarities and clock into the
// caller's record; Cancel leaves it alone.

#include "controls/MyEdit.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "timing/TimingRecord.h"

class CInputTimingConfirmDlg : public CDialog {
public:
    static constexpr int kMinRefresh = 20;
    static constexpr int kMaxRefresh = 120;

    // The record stays the caller's and must outlive the dialog.
    explicit CInputTimingConfirmDlg(__st_timing__* pTiming, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnRefreshChange();
    afx_msg void OnRefreshSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFineRefreshSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHPolarityChange();
    afx_msg void OnVPolarityChange();
    afx_msg void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()

private:
    // The precise refresh becomes the whole refresh; the window and the
    // clock follow it.
    void Recalculate();
    void ShowPreciseRefresh();
    // The clock from the totals and the precise refresh, shown "%3.3f".
    void UpdatePixelClock();
    // Writes the members into the controls; the refresh edit's change
    // handler answers the operator's typing only.
    void ShowValues();

    __st_timing__* m_pTiming;
    int m_hPixels = 0;
    int m_vLines = 0;
    int m_refresh = 0;
    int m_hActive = 0;
    int m_hFrontPorch = 0;
    int m_hSyncWidth = 0;
    int m_hTotal = 0;
    int m_vActive = 0;
    int m_vFrontPorch = 0;
    int m_vSyncWidth = 0;
    int m_vTotal = 0;
    int m_hPolarity = 0;
    int m_vPolarity = 0;
    double m_preciseRefresh = 0.0; // Hz
    double m_pixelClock = 0.0;     // MHz
    bool m_showingValues = false;

    CComboBox m_scanType;
    CComboBox m_hPolarityList;
    CComboBox m_vPolarityList;
    CMyEdit m_preciseRefreshEdit;
    CSpinButtonCtrl m_refreshSpin;
    CSpinButtonCtrl m_preciseSpin;
};
