#pragma once
// CImageTestDlg: the test-grid page. Shows a grid of a chosen size and
// colour over a chosen background on the selected output ("SETO"), or takes
// it away again. Nothing is read back and nothing is reported.

#include "controls/ColorComboBox.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

class CImageTestDlg : public CDialog {
public:
    explicit CImageTestDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The board of the channel (channel + 1); nothing is sent.
    void SetChannel(int channel);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnCloseGrid();

    DECLARE_MESSAGE_MAP()

private:
    void OnSetUp();
    // "SETO" with `count` of: on, lines, columns, grid colour, background.
    void SendTestGrid(bool on, unsigned count);

    CColorComboBox m_gridColours;
    CComboBox m_lineCounts;
    CComboBox m_columnCounts;
    // 0 until a channel is selected: the buttons then send nothing.
    int m_board = 0;
    CColorComboBox m_backgroundColours;
};
