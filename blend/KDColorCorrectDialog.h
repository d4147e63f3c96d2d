#pragma once
// CKDColorCorrectDialog: the colour correction page. The colour-difference
// chart fills it and does all the editing; the page passes the current
// output channel and that channel's curves as the processor reported them
// to the chart, and forwards Up and Down to the chart's selected handle. Its
// template also carries hidden controls for the chart's test and blend-band
// modes.

#include <cstdint>
#include <vector>

#include "core/DeviceState.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "resources/mainwin_ids.h"

class CColorChartView;
class CQUADRELLEDlg;

class CKDColorCorrectDialog : public CDialog {
public:
    explicit CKDColorCorrectDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Page and chart work on the channel (0-based) from now on.
    void SetChannel(int channel);
    // The first present output becomes the page's channel; the chart's
    // stays.
    void SelectFirstChannel();
    // After device initialisation: every channel takes the curves read anew
    // when it next becomes current; the chart shows the page's channel.
    void RefreshChannel();
    void SetChannelCurve(const int32_t* values, int colour, int channel);

    int GetChannel() const { return m_channel; }
    CColorChartView* GetChart() const { return m_pChart; }

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnChannelRadio(UINT id);
    afx_msg void OnTestEnvironment();
    afx_msg void OnTestType(UINT id);
    afx_msg void OnBlendBandMode(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    // The chart takes the channel's curves from its device-state record
    // (identity when they were never read), once per connection.
    void TakeChannelCurves(int channel);
    void ShowChannelInChart();

    CColorChartView* m_pChart = nullptr;
    CButton m_channelButtons[kChannelTableSize];
    int m_channel = 0;
    std::vector<uint8_t> m_curvesTaken;
};
