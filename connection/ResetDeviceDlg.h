#pragma once
// CResetDeviceDlg: the board reset page. The operator ticks output boards in
// the list, the input boards and the system board, and "reset" sends each
// chosen board "RSTF": output boards first, then input boards, then the
// system board, each followed by a pause the processor needs to restart it.

#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CResetDeviceDlg : public CDialog {
public:
    // Status colours: entry 0 the system board, entry n input board n.
    static constexpr int kStatusColourCount = 23;

    CResetDeviceDlg();

    // The input boxes and the output rows of the boards the last device
    // read found.
    void RefreshBoards();
    void OnReset();
    void ResetSelectedBoards();
    void ResetInputBoard(int n);
    void ResetSystemBoard();
    void OnResetAllBoards();
    void OnResetAllInputs();
    void OnResetAllOutputs();

    CQUADRELLEDlg* m_pOwner = nullptr;
    COLORREF m_statusColours[kStatusColourCount] = {};
    CListCtrl m_boardList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and Escape change nothing on this page.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);

    DECLARE_MESSAGE_MAP()

private:
    bool IsTicked(int id) const;
    void Tick(int id, bool ticked);
    // Sets one status line's text and shows it.
    void ShowStatus(int index, const CString& text);
};
