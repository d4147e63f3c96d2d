#pragma once
// CT610MainDlg: the program's top-level window, run modally by start-up. A
// row of four tabs; each shows one full-size page (wall layout, fusion
// layout, correction window, board reset) and, except the fusion tab, a
// strip of launcher buttons inside the tab row. It starts the
// warp-generation thread and, at its first showing, the automatic connect.

#include "blend/BlendSetDlg.h"
#include "connection/MenuStrips.h"
#include "framework/CommonCtrls.h"
#include "toolkit/commandbars/DialogBase.h"
#include "toolkit/foundation/ResizeDialog.h"

class CQUADRELLEDlg;
class CSplitWindowDlg;
class CResetDeviceDlg;

class CT610MainDlg : public CKTKDialogBase<CKTKResizeDialog>, private IFusionLayoutHost {
public:
    explicit CT610MainDlg(CWnd* pParent = nullptr);

    CSplitWindowDlg* GetSplitWindowDlg() const { return m_pSplitWindowDlg; }
    CBlendSetDlg* GetBlendSetDlg() const { return m_pBlendSetDlg; }
    CResetDeviceDlg* GetResetDeviceDlg() const { return m_pResetDeviceDlg; }
    COutputSetMenuDlg* GetOutputSetMenuDlg() { return &m_outputSetMenu; }
    CQUADRELLEDlg* GetCorrectionDlg() const { return m_pCorrectionDlg; }

    // Places the three strips under the tab row.
    void LayoutMenuStrips();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Closing ends the program within moments, whatever it is doing: open
    // questions are dismissed and no exchange waits for the processor.
    void OnOK() override;
    void OnCancel() override;
    // Enter and Escape typed in the window never close it: only the close
    // box and the program's own exit paths do.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // What the fusion layout page's apply asks of the windows around it.
    CSplitWindowDlg* GetWallPage() override { return m_pSplitWindowDlg; }
    void ReselectChannel() override;
    void Reconnect() override;

    void InsertTabs();
    void CreateMenuStrips();
    void CreatePages();
    // Moves every page onto the placeholder frame 1788.
    void PlacePages();
    void StartCorrectionThread();
    void ShowTab(int index);
    // A selection the keyboard moves leaves the tab clicked last marked as
    // pressed, and the tab control takes the next click on another tab for
    // the release of that press, leaving the selection where it is: only the
    // selected tab keeps the mark.
    void ReleaseUnselectedTabs();
    void StopPendingWork();

    CTabCtrl m_tab;
    CMFCMainFuncMenuDlg m_mainFuncMenu;
    COutputSetMenuDlg m_outputSetMenu;
    COtherMenuDlg m_otherMenu;
    // Under the fusion tab, which has no buttons, so that the tab row's body
    // shows the strips' background, not a blank band.
    CDialog m_fusionMenu;
    CQUADRELLEDlg* m_pCorrectionDlg = nullptr;
    CSplitWindowDlg* m_pSplitWindowDlg = nullptr;
    CBlendSetDlg* m_pBlendSetDlg = nullptr;
    CResetDeviceDlg* m_pResetDeviceDlg = nullptr;
};

// Body of the one-shot start-up thread: asks the correction window's
// connection dialog (message 2025) to connect with the saved settings.
DWORD WINAPI AutoConnectThreadProc(LPVOID pCorrectionDlg);

class CQUADRELLEApp;
// Start-up's modal run: constructs the window without a parent, records it
// as the application's main dialog, runs it and destroys it.
void RunOuterMainWindow(CQUADRELLEApp& app);
