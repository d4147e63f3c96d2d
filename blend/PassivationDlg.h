#pragma once
// CPassivationDlg: the image passivation page. It shows the passivation
// value (0 to 29) of the current output channel, as its device-state record
// holds it, and writes a value the operator sets with the slider, the edit
// or the up-down at once ("WFLI"). The controls are enabled only while the
// channel's value is known; a result shows for one second in a coloured
// status text.

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CPassivationDlg : public CDialog {
public:
    static constexpr int kMaxValue = 29;
    static constexpr COLORREF kFailureColour = RGB(255, 0, 0);
    static constexpr COLORREF kSuccessColour = RGB(0, 0, 255);

    explicit CPassivationDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    void SetChannel(int channel);
    void SelectFirstChannel();

    int GetChannel() const { return m_channel; }
    COLORREF GetStatusColour() const { return m_statusColour; }

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnValueSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnValueEdited();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    // The channel's stored value when it is a valid one, else -1.
    int StoredValue() const;
    void EnableValueControls(bool enable);
    // The slider and the edit show `value`.
    void ShowValue(int value);
    // Writes the shown value; a refused or failed write is told and the
    // controls show the processor's value again.
    void SendPassivation();
    void ShowStatus(const CString& text, COLORREF colour);

    int m_channel = 0;
    // The channel was set before the window was made; it shows when it is.
    bool m_showWhenMade = false;
    int m_value = 0;
    int m_sliderPosition = 0;
    COLORREF m_statusColour = 0;

    CSliderCtrl m_slider;
    CSpinButtonCtrl m_spin;
    CEdit m_edit;
};
