#pragma once
// CSourcePropertyDlg: how one input board takes in an analogue source:
// brightness and contrast, the sampling window, the sampling phase and the
// colour-space conversion. Every exchange addresses the board as "%dX".
// Enter does not close it.

#include "controls/MySliderCtrl.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

class CSourcePropertyDlg : public CDialog {
    DECLARE_DYNAMIC(CSourcePropertyDlg)

public:
    CSourcePropertyDlg(int board, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The processor's code of each colour-space entry, in list order.
    static constexpr int kColourSpaceCodes[] = {255, 240, 2, 3, 18, 19, 0};
    // The list entry of a colour-space code: its entry in the table, else
    // the entry of that number; -1 when there is none.
    static int ColourSpaceEntry(int code);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void SetupSliders();
    void RecentreSamplingSliders();
    void RefreshOnShow();
    // The colour-space code at opening, the answer the phase detect reads as
    // the phase as well; 0 without an answer.
    int ReadRics();

    afx_msg void OnBnClickedRestoreBrightnessContrast();
    afx_msg void OnBnClickedDetectBrightnessContrast();
    afx_msg void OnBnClickedApplyBrightnessContrast();
    afx_msg void OnBnClickedRestoreSampling();
    afx_msg void OnBnClickedAutoSampling();
    afx_msg void OnBnClickedDetectSampling();
    afx_msg void OnBnClickedApplySampling();
    afx_msg void OnBnClickedSetColourSpace();
    afx_msg void OnBnClickedDetectPhase();
    afx_msg void OnBnClickedApplyPhase();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);

    DECLARE_MESSAGE_MAP()

    CMySliderCtrl m_brightnessSlider;
    CMySliderCtrl m_contrastSlider;
    CMySliderCtrl m_phaseSlider;
    CMySliderCtrl m_frequencySlider;
    CMySliderCtrl m_leftSlider;
    CMySliderCtrl m_topSlider;
    CMySliderCtrl m_widthSlider;
    CMySliderCtrl m_heightSlider;
    CMySliderCtrl m_redSlider;
    CMySliderCtrl m_greenSlider;
    CMySliderCtrl m_blueSlider;
    CComboBox m_colourSpaceList;
    int m_brightness = 50;
    int m_contrast = 50;
    int m_phase = 16;
    int m_frequency = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_red = 100;
    int m_green = 100;
    int m_blue = 100;
    int m_leftCentre = 50;
    int m_topCentre = 50;
    int m_widthCentre = 50;
    int m_heightCentre = 50;
    int m_board;

private:
    struct SamplingSlider {
        CMySliderCtrl CSourcePropertyDlg::*slider;
        int CSourcePropertyDlg::*value;
        int CSourcePropertyDlg::*centre;
    };
    static const SamplingSlider kSamplingSliders[4];

    // Brightness and contrast read from the processor, each limited to
    // 0..100, into members, sliders and edits.
    void TakeBrightnessContrast(int brightness, int contrast);
    // Sampling values read from the processor, unlimited; the sliders are
    // recentred on them.
    void TakeSampling(int left, int top, int width, int height);
    // The sampling slider that was moved, with its value and centre.
    const SamplingSlider* FindSamplingSlider(HWND slider) const;
    void ShowText(UINT id);
    // A failed read or write, said unless the link told it (a lost link or
    // none); ShowError likewise.
    void ShowFailure(UINT id);
    // A box saying that a setting was taken.
    void ShowDone(UINT id);
    void ShowError(UINT text, UINT caption);
};
