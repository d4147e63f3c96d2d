#pragma once
// CKDComplexCurveDialog: the multi-point correction page. The operator edits
// the current channel's multi-point plane point by point in eight modes
// (CKDComplexCurveView spreads each move), types or spins the selected
// point, undoes and redoes up to nine steps per channel, doubles or halves
// the grid, imports the geometry correction, saves and loads .grid files,
// and the grid travels to and from the output board's flash.

#include <map>
#include <memory>
#include <utility>

#include "core/DeviceState.h"
#include "core/MultiPointUndo.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "framework/String.h"
#include "geometrypages/MultiPointPageHost.h"
#include "geometrypages/MultiPointSpread.h"
#include "resources/mainwin_ids.h"

class CDoublePointArray;
class CKDComplexCurveView;

class CKDComplexCurveDialog : public CDialog {
public:
    // Sent by the correction window when it is maximised or restored.
    static constexpr UINT kRelayoutMessage = WM_USER + 111;

    explicit CKDComplexCurveDialog(CWnd* pParent = nullptr);
    ~CKDComplexCurveDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- for the correction window and device initialisation ------------------
    void SetChannel(int channel);
    // The current channel's points back to the regular grid of its own size.
    void ResetGrid();
    // The same over a picture of the given size.
    void ResetGrid(CSize picture);
    void ResetAllChannels();
    // The channel's grid to / from its output board's flash; nonzero on success.
    int WriteGridToDevice(int channel);
    int ReadGridFromDevice(int channel);

    // --- for the view ------------------------------------------------------------
    void ShowPointCoordinates(bool show, CPoint point, double x, double y);
    void PushUndoSnapshot();
    void ClearUndoHistory();
    int GetUndoCount(int channel) const;
    // The channel's automatic file; called without lock A.
    void AutoSaveGrid();
    int GetChannel() const { return m_channel; }
    int GetMode() const { return m_mode; }
    SpreadDirections Directions() const;
    CKDComplexCurveView* GetView() const { return m_pView; }
    // 1 while an arrow-key move waits to be spread; the view clears it.
    int m_keyMove = 0;

    // --- the operations behind the keys and buttons -----------------------------
    void MovePointByKey(UINT key);
    void MoveSelectionByKey(UINT key);
    void Undo();
    void Redo();
    // Density: refused (false) at the limits 65 and 17.
    bool DoubleRows();
    bool DoubleColumns();
    bool HalveRows();
    bool HalveColumns();
    // Doubles or halves towards the wanted size as far as the steps go.
    void ResampleToGridSize(int rows, int columns);
    void ImportGeometry();
    void Restart();
    void SetWizardStep(int step);
    void UpdateDirectionControls();
    void RefreshCaption();
    bool SaveGridFile(const CString& path);
    void LoadGridFile(const CString& path);
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }

    // "%d-Halvorn.grid" and its kind; with a stamp "%Y%m%d%H%M%S" of now.
    static CString MakeGridFileName(int channel);
    static CString MakeStampedGridFileName(int channel);
    // The program's folder followed by the channel's automatic file name.
    static CString AutoGridFilePath(int channel);

    // Replaces the channel's plane by `plane` of a multi-point size under lock
    // A, with the record, the size table and the page following. A plane of
    // another size takes the channel's undo history with it, as its
    // snapshots no longer fit; at the same size Undo still steps back.
    void ReplacePlane(int channel, std::unique_ptr<CDoublePointArray> plane);
    // After a grid file or a new grid replaced every channel's planes: the
    // page takes the current plane's size, and no history or size table
    // entry of the old planes is kept.
    void TakeReplacedPlanes();

    // The window around the page; without one the operations run unseen.
    void SetHost(IMultiPointPageHost* host) { m_pHost = host; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnEditXKillFocus();
    afx_msg void OnEditYKillFocus();
    afx_msg void OnSpinX(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSpinY(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnModeRadio(UINT id);
    afx_msg void OnStepChange();
    afx_msg void OnNextStep();
    afx_msg void OnReturnToHead();
    afx_msg void OnDirectionBox(UINT id);
    afx_msg void OnUndo();
    afx_msg void OnRedo();
    afx_msg void OnRestart();
    afx_msg void OnDoubleRows();
    afx_msg void OnHalveRows();
    afx_msg void OnDoubleColumns();
    afx_msg void OnHalveColumns();
    afx_msg void OnImport();
    afx_msg void OnSaveGrid();
    afx_msg void OnLoadGrid();
    afx_msg void OnLoadLast();
    afx_msg void OnHomogenization();
    afx_msg void OnPrecisionChange();
    afx_msg void OnSaveToDevice();
    afx_msg void OnReadFromDevice();
    afx_msg LRESULT OnRelayout(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CDoublePointArray* Plane() const;
    CString ChannelCaption() const;
    void FillPrecisionBox();
    void ClearDirections();
    void SetMode(int mode);
    // Applies a typed or spun coordinate as a move of the selected point.
    void ApplyEditedPosition(double dx, double dy);
    // One density step on one axis; false when refused.
    bool ChangeDensity(bool rows, bool doubling);
    // Copies a snapshot's first columns x rows points into the plane.
    void RestoreSnapshot(const tagRecord& record);
    void ClearChannelHistory(int channel);
    // The host's status text and progress, when there is a host.
    void BeginHostProgress(const CString& status);
    void BeginHostProgress();
    void StepHostProgress();
    void EndHostProgress();

    IMultiPointPageHost* m_pHost = nullptr;

    CKDComplexCurveView* m_pView = nullptr;
    CToolTipCtrl m_toolTips;
    int m_channel = 0;
    double m_x = 0;
    double m_y = 0;
    int m_up = 0;
    int m_down = 0;
    int m_left = 0;
    int m_right = 0;
    int m_mode = kModeKeystone;
    double m_step = 0.5;
    int m_undoPosition[kChannelTableSize] = {};
    int m_wizardStep = 0;
    // 0 recording, 1 after an undo, 2 after a redo.
    int m_historyState = 0;
    int m_rows = 17;
    int m_columns = 17;
    CComboBox m_precisionBox;
    // Key channel + 1: (columns, rows) of each channel whose size changed.
    std::map<int, std::pair<int, int>> m_sizeTable;
};
