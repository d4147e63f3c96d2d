#pragma once
// CContrastSetDlg: the processor's dynamic contrast for one board: on or
// off, the brightness threshold, the boost multiplier (x1 to x4) and the
// pixel per-mille. The opener sets the board index and the four values it
// read; every change goes to the processor at once, with no OK step. Enter
// and Escape never close it.

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

class CContrastSetDlg : public CDialog {
public:
    static constexpr int kMaxThreshold = 255;
    static constexpr int kMaxMultiplier = 3;
    static constexpr int kMaxPerMille = 1000;

    explicit CContrastSetDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Commands go to output board m_boardIndex + 1; 0 sends nothing.
    int m_boardIndex = 0;
    int m_threshold = 0;
    int m_perMille = 0;
    int m_multiplier = 0;
    int m_enabled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnEnableClicked();
    afx_msg void OnThresholdChange();
    afx_msg void OnThresholdSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPerMilleChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()

private:
    // Every value held to its range; a negative one becomes 0.
    void ClampValues();
    // One value to the board; the result word, 0 when nothing is sent.
    int Send(const char* code, int value);
    // Sends `value`; the board's value once taken. A failure puts the
    // board's value back into `value` and the controls, and is told once:
    // string 233 with `captionId` for a refusal, the link's own words for a
    // lost or missing connection.
    void SendSetting(const char* code, int& value, int& boardValue, UINT captionId);
    // The members into the edits, the check and both sliders.
    void ShowValues();
    void SendThreshold();
    void SendPerMille();

    // What the board holds: the values opened with, then each one it took.
    int m_boardThreshold = 0;
    int m_boardMultiplier = 0;
    int m_boardPerMille = 0;

    CEdit m_thresholdEdit;
    CSpinButtonCtrl m_thresholdSpin;
    CSliderCtrl m_multiplierSlider;
    CSliderCtrl m_perMilleSlider;
    CEdit m_perMilleEdit;
    CButton m_enableCheck;
};
