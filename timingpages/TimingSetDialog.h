#pragma once
// CTimingSetDialog: the input timing page of the correction window. The
// operator picks a tiling mode and a named timing for the current output
// channel's input and writes it to the processor; on a multi-projector blend
// input the blend bands and a confirmation of the exact timing come first.
// The page also sets or releases a forced input port of the output and opens
// the dynamic contrast dialog of the current input.

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "timing/TimingRecord.h"

class CContrastSetDlg;
class CInputTimingConfirmDlg;
class CMPBlendSetDlg;
class CQUADRELLEDlg;
struct ChannelState;

class CTimingSetDialog : public CDialog {
public:
    CTimingSetDialog();

    BOOL OnInitDialog() override;

    // After device initialisation: the tiling modes the device offers.
    void FillModeLists();
    // `input` 1 or 2.
    void SelectInput(int input);
    // `channel` counted from 0: its modes, timings and forced input port.
    void SetChannel(int channel);
    // After device initialisation; the input radios stay as they are.
    void UpdateInputRadios();

    // The progress bar's timer, and the message that ends its run.
    static constexpr UINT_PTR kProgressTimer = 82;
    static constexpr UINT kProgressDoneMessage = WM_USER + 1002;

    // The correction window that hosts the page; not owned.
    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSetResolution();
    afx_msg void OnInputRadio();
    afx_msg void OnPortRadio();
    afx_msg void OnDpModeChange();
    afx_msg void OnDviModeChange();
    afx_msg void OnContrast();
    afx_msg void OnForceInputPort();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnProgressDone(WPARAM wParam, LPARAM lParam);
    // The output resolution's button and the DVI timing list act on nothing.
    afx_msg void OnSetOutputResolution();
    afx_msg void OnDviTimingChange();

    DECLARE_MESSAGE_MAP()

    // The modal steps of the page, run here so that tests can answer them.
    virtual INT_PTR RunBlendDialog(CMPBlendSetDlg& dlg);
    virtual INT_PTR RunConfirmDialog(CInputTimingConfirmDlg& dlg);
    virtual INT_PTR RunContrastDialog(CContrastSetDlg& dlg);
    // The graphics driver's custom mode for a timing wider or taller than
    // the processor's inputs take at once: as it stands on the direct path,
    // through the halving entry after the blend and confirmation steps.
    virtual void InstallDriverCustomTiming(const __st_timing__& timing);
    virtual void InstallBlendedDriverTiming(const __st_timing__& timing);

private:
    void ShowTimingText(int width, int height, int refresh);
    // Lists the timings of the current table that a mode names and the
    // limit allows.
    void FillTimingList(CComboBox& modeList, CComboBox& timingList, int limit);
    // Shows the mode and timing of the table entry with the totals and clock
    // of the current input's stored record for `port`; `defaultEntry` is
    // shown when none matches, and receives the entry shown.
    void SelectStoredTiming(int port, CComboBox& modeList, CComboBox& timingList, int* defaultEntry);
    void PublishTimingTable(int kind);
    void FillForcedPortList();
    const ChannelState& Channel() const;
    // The current table's entry named `name`; -1 for none.
    int FindTimingEntry(const CString& name) const;
    bool IsConnected() const;
    void SetDirectTiming(const __st_timing__& tableTiming);
    void SetBlendedTiming(const __st_timing__& tableTiming);

    int m_inputIndex = 0;
    int m_portIndex = 0;
    int m_channel = 0;
    int m_oneHactive = 0;
    int m_oneVactive = 0;
    CString m_statusText;

    CComboBox m_dpMode;
    CComboBox m_dpTiming;
    CComboBox m_dviMode;
    CComboBox m_dviTiming;
    CComboBox m_outputNames;
    CComboBox m_forcedPort;
    CProgressCtrl m_progress;
};
