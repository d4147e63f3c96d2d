#pragma once
// CResSetDlg: picks one resolution of the resolution tables and writes it as
// the input timing ("WINT") to the ticked ports. It records the inputs'
// current timings in the added input table and opens the record editor to
// add, remove and change resolutions. It closes only through its close box
// or Escape.

#include <map>
#include <vector>

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "timingdialogs/PortItems.h"
#include "timingdialogs/ResInfoDlg.h"

class CResSetDlg : public CDialog, public IResolutionListOwner {
public:
    explicit CResSetDlg(CWnd* pParent = nullptr);

    // 1 the output tables and the output port map, any other value the input
    // tables and the signal sources. Set before the dialog runs.
    int m_tableMode = 0;
    // Input id -> signal source; output port number -> output port.
    std::map<int, SourcePortItem> m_inputPorts;
    std::map<int, OutputPortItem> m_outputPorts;

    const std::vector<stResInfo>& GetResolutionList() const override { return m_resolutions; }
    // The trackbar position; -1 while the list is empty.
    int GetSelectedResolution() const override;
    int GetBuiltInResolutionCount() const override { return m_builtInCount; }
    void ReloadResolutionList() override { LoadResolutionList(); }

    // Reads the list of the table mode from the database and fits the
    // trackbar to it.
    void LoadResolutionList();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Runs the record editor modally.
    virtual INT_PTR RunEditor(CResInfoDlg& editor) { return editor.DoModal(); }

    afx_msg void OnSetUp();
    afx_msg void OnSelectAll();
    afx_msg void OnCancelAll();
    afx_msg void OnReverseAll();
    afx_msg void OnAddResolution();
    afx_msg void OnRemoveResolution();
    afx_msg void OnAdvancedTiming();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPortListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnTrackbarTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    bool IsOutputMode() const { return m_tableMode == 1; }
    void FillPortList();
    // The current input timing of the row's input (its item data is the
    // input id); null for output ports and inputs without a timing.
    const __st_timing__* RowInputTiming(int row) const;
    // Records every row's current input timing that no listed record matches.
    void RecordInputTimings();
    // Remove button and selection text from the trackbar position.
    void UpdateSelection();
    void SelectResolution(int position);
    CString SelectionText(int position) const;
    INT_PTR RunEditorFor(UINT operation);
    // Reads the ticked inputs' timings from the processor again.
    void ReadTickedInputTimings();

    CListCtrl m_portList;
    CSliderCtrl m_trackbar;
    std::vector<stResInfo> m_resolutions;
    int m_builtInCount = 0;
};
