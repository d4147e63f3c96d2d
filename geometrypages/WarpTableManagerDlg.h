#pragma once
// CWarpTableManagerDlg: stores the warp data in use as one of the
// processor's three stored tables, or switches every output to one of them,
// for geometry or multi-point correction, on every present output at once.

#include "framework/Dialog.h"

class CWarpTableManagerDlg : public CDialog {
public:
    explicit CWarpTableManagerDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnActionRadio();
    afx_msg void OnGeometryTable(UINT id);
    afx_msg void OnMultiPointTable(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    enum Action { kStore = 0, kSwitch = 1 };

    // The common part of the table radios: `first` is the group's first radio.
    void OnTableRadio(UINT id, int first, int kind, int& lastTable);
    // "SWPT" or "CWPT" with (table, kind) to each present output, in channel
    // order, until the first failure; true when none failed.
    bool SendToOutputs(const char* code, int table, int kind);
    void ShowResult(UINT textId);

    int m_action = kStore;
    int m_lastGeometryTable = 255;
    int m_lastMultiPointTable = 255;
};
