#pragma once
// CNewGridDlg: the operator names a new geometry grid set and gives its rows,
// columns, input and output resolution. The caller builds the grid from the
// results after OK.

#include <utility>
#include <vector>

#include "framework/Dialog.h"
#include "framework/StdControls.h"

class CNewGridDlg : public CDialog {
public:
    // `gridFolder`: where the proposed "gridNN.txt" must be free.
    explicit CNewGridDlg(const CString& gridFolder, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Proposes the output channel's resolution (0-based channel, from the
    // device state) as input and output size; nothing for a channel without
    // one.
    void ProposeChannelResolution(int channel);

    // A plain file name ending in ".txt", never a path.
    CString m_name;
    int m_columns = 17;
    int m_rows = 17;
    int m_listIndex = 0;
    int m_comboIndex = 0;
    // Preset before opening: both above 0 replace the desktop's mode in the
    // input box.
    int m_inputWidth = 0;
    int m_inputHeight = 0;
    // Preset before opening: both above 0 select "Custom" with them.
    int m_outputWidth = 0;
    int m_outputHeight = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnCustomSizeChange();
    afx_msg void OnCustomSizeFocus();
    afx_msg void OnDefaultRadio();
    afx_msg void OnOutputListChange();
    afx_msg void OnNameChange();

    DECLARE_MESSAGE_MAP()

private:
    // Display modes of every display device, 640 x 480 and up, each once.
    void CollectResolutions();
    void ShowError(const wchar_t* text);

    CListBox m_resolutionList;
    std::vector<std::pair<int, int>> m_resolutions;
    CString m_gridFolder;
};

// "W x H" as "WxH" (either case of x): both parts above 0, or false.
bool ParseResolution(const CString& text, int& width, int& height);
