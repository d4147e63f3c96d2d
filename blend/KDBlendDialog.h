#pragma once
// CKDBlendDialog: the blend band page. For one output channel at a time the
// operator sets which sides carry a blend band and how wide each is, the
// ramp parameters per side, the pure-white and dark-field thresholds, the
// blending mode and the blend on/off switch. Settings go to the output
// board; the widths, thresholds, mode and switch reach the channel's
// device-state record and stay shown only once the board took them.

#include <functional>

#include "blend/BlendBand.h"
#include "controls/MyEdit.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;
struct ChannelState;

class CKDBlendDialog : public CDialog {
public:
    explicit CKDBlendDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Makes the channel (0-based) current and reloads it.
    void SetChannel(int channel);
    // The first present output channel becomes current; unchanged without one.
    void SelectFirstChannel();
    void RefreshChannel();
    void ReloadChannel();

    int GetChannel() const { return m_channel; }
    int GetSide() const { return m_side; }
    int GetParamSet() const { return m_paramSet; }
    // The curve of the current side as button 1503 read it last.
    const BlendCurve& GetLastCurve() const { return m_curve; }

    // Runs after band widths reached the processor, with the channel, so the
    // black-level data that depends on them can follow.
    std::function<void(int channel)> m_onBandWidthsSent;

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnBandCheck(UINT id);
    afx_msg void OnBandWidthSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSideRadio(UINT id);
    afx_msg void OnSetBandWidths();
    afx_msg void OnTestBlend();
    afx_msg void OnDefaultValues();
    afx_msg void OnNonPureWhiteSet();
    afx_msg void OnPureWhiteSet();
    afx_msg void OnDarkFieldSet();
    afx_msg void OnSetPureWhiteThreshold();
    afx_msg void OnSetDarkFieldThreshold();
    afx_msg void OnEnableBlend();
    afx_msg void OnBandMode();
    afx_msg void OnBlockMode();
    afx_msg void OnChannelRadio(UINT id);
    afx_msg void OnAdvanced();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSliderReleased(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    ChannelState& Record() const;
    int Board() const { return m_channel + 1; }

    void LoadBandWidths();
    void ShowBandControls();
    void UpdateBlendingMode();
    void ReadBlendingMode();
    // "SBDM" with the mode the operator picked. A mode the processor did not
    // take is told, and the radios show the mode it keeps.
    void WriteBlendingMode(int mode);
    void ShowBlendingMode(int mode);
    void LoadBlendValues();
    void UpdateSliders();
    // Values cut to one decimal and range-checked; the first one out of range
    // takes the focus.
    bool ValidateBlendValues();
    void ShowSideControls(int side, bool present);
    void ShowShapeControls(bool show);
    // False when the typed character would put the width edit out of range.
    bool AcceptWidthCharacter(HWND edit, wchar_t character);
    // The four-value send of one command to this channel's board.
    int SendToBoard(const char* code, std::initializer_list<int> values);

    int m_widths[kBlendSideCount] = {};
    double m_gain = 0.0;
    double m_gamma = 0.0;
    double m_p = 0.0;
    int m_channel = 0;
    // A reload asked for before the window was made; it runs when it is.
    bool m_reloadWhenMade = false;
    int m_side = kBlendLeft;
    int m_paramSet = kBlendNonPureWhite;
    int m_pureWhiteThreshold = 0;
    int m_enable = 0;
    // The blending mode the processor last reported or took.
    int m_blendingMode = kBlendingBand;
    CSpinButtonCtrl m_spins[kBlendSideCount];
    CButton m_bandChecks[kBlendSideCount];
    CEdit m_widthEdits[kBlendSideCount];
    CButton m_sideRadios[kBlendSideCount];
    CMyEdit m_gainEdit;
    CMyEdit m_pEdit;
    CMyEdit m_gammaEdit;
    CSliderCtrl m_gainSlider;
    CSliderCtrl m_pSlider;
    CSliderCtrl m_gammaSlider;
    BlendCurve m_curve{};
};
