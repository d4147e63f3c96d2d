#pragma once
// CQUADRELLEDlg: the correction window, the page of the outer tab "Output
// settings" and the application's framework main window. It holds the
// feature tab control with the fifteen feature pages, the channel selection
// (twenty radios and the output tree), the curing and channel commands and
// the modeless connection dialog; it runs the device initialisation after
// a connect. The device senders reach it as their connection window, the
// board readers as the pages they report to.

#include <cstdint>
#include <optional>
#include <vector>

#include "connection/MyTabCtrl.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "connection/TableFile.h"
#include "controls/LinkButton.h"
#include "core/BoardReadPages.h"
#include "core/DeviceBoardReader.h"
#include "core/OutputChannelReader.h"
#include "device/ConnectionWindow.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "framework/TreeCtrl.h"
#include "geometrypages/MultiPointPageHost.h"
#include "wall/WallScreenSelector.h"

struct DeviceState;
class CNewGridDlg;

constexpr int kChannelRadioCount = 20;

class CQUADRELLEDlg : public CDialog,
                      public IConnectionWindow,
                      public IBoardReadPages,
                      public IWallScreenSelector,
                      public IMultiPointPageHost {
public:
    explicit CQUADRELLEDlg(CWnd* pParent = nullptr);
    ~CQUADRELLEDlg() override;

    // --- set-up and PC checks --------------------------------------------
    // Serial defaults (115200 8N1, first COM port), then "RS232Port" of
    // HKLM\Software\Kestrova; the key is created when missing.
    void ReadSerialSettings();
    bool GetWindowsVersion(int* major, int* minor);
    void DetectGraphicsAdapters();
    // Pages that keep an owner pointer get this window.
    void AttachPagesToOwner();
    // The channel planes of every channel, and the regular grid.
    void AllocateGridTables();
    // Default timing table, no boards, empty board lists.
    void ResetDeviceState();
    // "GDST"; reports an unhealthy status in message boxes. Always true.
    bool CheckDeviceStatus();

    // --- grid files and the warp-table manager (QUADRELLEDlgGrids.cpp) -----
    // Offered on the window's context menu; closing the program (or else the
    // window) writes the current grid file, when there is one.
    // The program's "Grids" folder, or m_gridFolder when set.
    CString GridFolder() const;
    // The "*.txt" names of the grid folder but "Readme.txt".
    std::vector<CString> ListGridFiles() const;
    // Loads the named grid file; a failure forgets the current grid name.
    bool LoadGrid(const CString& name);
    // The header of the named grid file as lines of text; empty when unreadable.
    CString GridInformation(const CString& name) const;
    // A new grid set from the dialog's results; false when the operator keeps
    // an existing file of that name.
    bool ApplyNewGrid(const CNewGridDlg& results);
    void SaveCurrentGrid();
    // The program closes: the grid is written now, while a failure can still
    // be told, and not again when the window goes.
    void SaveGridBeforeClosing();
    void OnNewGrid();
    void OnWarpTableManager();

    // --- curing and channel commands ----------------------------------------
    void OnCureAll();
    void OnCureCurrentChannel();
    // Stores one output's parameters in the processor; false, after saying
    // so once, when a step or the output's multi-point grid was refused.
    bool CureChannel(int channel);
    int CountPresentOutputsUpTo(int channel) const;
    // Progress bar shared with the geometry pages: range 0..20, step 4.
    void BeginProgress() override;
    void StepProgress() override;
    void EndProgress() override;
    // The status text beside the progress bar.
    void ShowStatusText(const CString& text) override;
    void HideStatusText() override;
    // Closes the transport of the connection kind; connection kind none; the
    // connection dialog's button connects again.
    void Disconnect() override;
    void ShowConnectionDialog() override;
    void Reconnect() override;
    void OnToggleCorrectionThread();
    void OnCorrectionModeChange();
    // Makes wall A (1) or wall B (2) current.
    void OnSelectWall1();
    void OnSelectWall2();
    // 1 while the wall A button has its check mark, else 2.
    int GetCurrentScreen() const override;
    // The wall page's sub-screen menu: as a click on that wall's button.
    void SelectScreen(int screen) override;
    // Writes "Clock.txt" beside the program.
    void OnComputeClock();
    void OnSceneSetting();
    void OnScenePolling();
    void OnAbout();

    // --- channel selection -----------------------------------------------------
    // Selects row k of the present-output list (radios 1750 + k).
    void OnSelectRow(int row);
    // Stores the row and rebuilds the feature tabs, keeping the page shown.
    void SetSelectedRow(int row);
    void ClearChannelRadios();
    // Makes output channel c (0-based) current in every feature page;
    // negative c is ignored.
    void SelectChannel(int channel);
    void ApplyChannelResolution(int channel);
    void UpdateCorrectionControls(int row);
    // The output tree: with screen labels, or "Output%d(channel%d)".
    void FillOutputTree();
    void FillOutputTreeSimple();
    void RefreshChannelTree() { FillOutputTreeSimple(); }
    void OnLoadChannelFiles();

    // --- warp and colour table downloads ----------------------------------------
    void OnDownloadWarpTable();
    void OnDownloadColourTable();
    // The table files at the current channel's scales; nothing for a colour
    // table whose scale the board does not tell.
    TableParseResult ParseWarpTableFile(CString path);
    std::optional<TableParseResult> ParseColourTableFile(CString path);

    // --- device initialisation ----------------------------------------------------
    // After the connection dialog opened a transport: checks the processor
    // and reads it into the device state and the pages.
    void InitializeDevice();
    bool CheckHandshake();
    bool ReadDeviceModel(int* boardId, int* deviceId);
    void ReadInputBoardId();
    void SelectTimingTables();
    void RefreshFeaturePages();
    // Message 2026: the per-output state again, for channels read so far.
    void RereadOutputState();

    // The board, wall and output channel readers, run for this window.
    // A failed board read ends its one box with `consequence`.
    bool ReadDeviceBoards(const CString& consequence = CString());
    bool ReadScreenWalls();
    bool ReadInputCards();
    bool ReadBoardLists();
    bool ReadOutputChannels();
    bool ReadOutputTimings(int channel);
    bool ReadWarpPoints(int channel, int position);
    int GetOutputCardIndex(int output) const;

    // --- what the board readers ask of the pages ----------------------------------
    void LoadWallLayout() override;
    void LoadOutputTable() override;
    void HideWallControls() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Members in the order the rest of the program knows them.
    HICON m_hIcon = nullptr;
    CString m_gridFolder;
    CString m_currentGridFile;
    bool m_gridSavedOnClosing = false;
    CMyTabCtrl m_featureTabs;
    CProgressCtrl m_progress;
    int m_progressRunning = 0;
    CLinkButton m_btnCureAll;
    uint32_t m_rs232Port = 0;
    CTZQCONNECTCONIFG m_connectDlg;
    CButton m_btnScreen1;
    CButton m_btnScreen2;
    CWnd* m_channelRadios[kChannelRadioCount] = {};
    int m_selectedRow = 0;
    CTreeCtrl m_outputTree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    // The feature pages follow the tab row.
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDeviceStateMismatch(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChannelRadio(UINT nID);
    afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The channel (0-based) of row k of the present-output list; -1 when the
    // row has no output.
    int ChannelOfRow(int row) const;
    // Makes the output of the tree's item current, as a click on it does.
    void ChooseTreeItem(HTREEITEM item);
    // A press (click or space bar) of a wall button without an open
    // transport, or of the correction thread's box without a connection,
    // is told and refused; true when refused.
    bool RefusePress(HWND control);
    // A control of this window itself, not the feature tabs or their pages.
    bool IsOwnKeyControl(HWND control) const;
    // A press by key that showed a page (the correction mode, a wall) let
    // the page take the focus: the pressed control keeps it, as the output
    // tree does, so that the next key works it again and no point moves.
    void KeepFocusAfterPress(HWND pressed);
    // The focus to the next (previous) of this window's own shown and
    // enabled tab stops after `from`, round the end; the output tree, whose
    // arrows choose outputs, is no stop, nor any static, bar or page.
    void MoveAmongOwnControls(HWND from, bool backwards);
    void SelectWall(int wall);
    // Exactly that wall's button pressed, the wall pages on that wall.
    void ShowChosenWall(int wall);
    // Every feature counts as supported until a device is read.
    void SeedFeatureLists();
    void SetInitialChecks();
    // Sends a parsed table to the current channel's output board and tells
    // the operator whether it arrived.
    void DownloadTable(const TableParseResult& parsed, unsigned char frameCode, unsigned char dataCode);

    // The radios behind m_channelRadios: objects of this window, so the
    // pointers stay valid for its lifetime.
    CButton m_channelRadioButtons[kChannelRadioCount];
    CDeviceBoardReader m_boardReader;
    COutputChannelReader m_channelReader;
};

// The primary display's vendor and device ids (4 characters each, from its
// PCI identifier) and registry key; false when there is none.
bool GetPrimaryDisplayIds(CString* vendorId, CString* deviceId, CString* registryKey);
// "%d.%d.%d.%d" of the program file's version (of `module`'s file when one
// is given); empty without one.
CString GetProgramVersionText(HMODULE module = nullptr);
// 1-based cell of wall (0 A, 1 B) that shows output n; 0 when none.
int FindCellOfOutput(const DeviceState* state, int output, int wall);
