#pragma once
// CBlendSetDlg: the fusion layout page. The operator lays out wall A as rows
// x columns projectors, picks one projector's output resolution, sets the
// width of every blend zone between neighbours, maps output ports to the
// cells by dragging them from the port tree onto the splice view, and
// applies everything at once: the layout timing, each cell's position on
// the fused canvas and each mapped output's band widths. A successful apply
// ends with a reconnection, which reads the new layout back into the page.

#include <map>
#include <vector>

#include "blend/DemoSpliceView.h"
#include "blend/FusionLayout.h"
#include "controls/DragDropTreeCtrl.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "resources/mainwin_ids.h"
#include "timingdialogs/PortItems.h"
#include "timingdialogs/ResInfoDlg.h"

class CBlendResDlg;
class CMenu;
class CRenameOutputDlg;
class CSplitWindowDlg;

// What the page needs of the windows above it when it applies a layout.
class IFusionLayoutHost {
public:
    // The outer main window's wall layout page; null without one.
    virtual CSplitWindowDlg* GetWallPage() = 0;
    // The correction window selects its current output channel again.
    virtual void ReselectChannel() = 0;
    // Disconnects and connects again with the connection dialog's settings;
    // the device initialisation then reloads this page.
    virtual void Reconnect() = 0;

protected:
    ~IFusionLayoutHost() = default;
};

class CBlendSetDlg : public CDialog, public ISpliceViewHost, public IResolutionListOwner {
public:
    // Rows x columns the spins allow at most.
    static constexpr int kMaxScreenCells = kMaxWallCells;
    // Band width spin step.
    static constexpr int kBandStep = 32;
    // Highest output port the tree lists.
    static constexpr int kHighestTreePort = 7;

    CBlendSetDlg();

    void SetHost(IFusionLayoutHost* host) { m_pHost = host; }

    // --- what the device initialisation calls, in this order ------------------
    void RebuildOutputTree();
    // Selects the resolution the processor runs; a timing that no record
    // has is added to the added resolutions first.
    void SelectDeviceOutputResolution();
    void LoadDeviceLayout();
    void LoadDeviceBandWidths();
    void SelectDefaultBand();
    void ShowTotalResolution(int columns, int rows);

    // --- what the outer main window calls --------------------------------------
    // The page's or the splice view's layout-modified flag.
    bool IsModified() const;
    void SetModified(bool modified);

    // --- ISpliceViewHost ----------------------------------------------------------
    void TakeBandWidthBeingTyped() override;
    void ShowBandWidth(int bandIndex) override;
    CTreeCtrl* GetOutputTree() override { return &m_outputTree; }

    // --- IResolutionListOwner (the resolution editor) -------------------------
    const std::vector<stResInfo>& GetResolutionList() const override { return m_resolutions; }
    int GetSelectedResolution() const override;
    int GetBuiltInResolutionCount() const override { return m_builtInCount; }
    void ReloadResolutionList() override { LoadResolutionList(); }

    // --- page operations -----------------------------------------------------------
    // Built-in rows, then the added rows.
    void LoadResolutionList();
    void LoadBuiltInResolutionList();
    void LoadOutputNames();
    // A new grid: bands at their defaults, cells given the tree's ports in order.
    void ApplyLayout(int columns, int rows);
    void AssignDefaultCellPorts(int cellCount);
    void ResetBandWidths(int rows, int columns);
    // The first zone between columns (or the only direction's first zone)
    // in the band field, without selecting it in the view.
    void ShowDefaultBand();
    void ShowResolutionLabel(int index);
    // The trackbar's record `index` becomes the projector resolution.
    void SelectResolution(int index);
    std::vector<ScreenCellRect> ComputeCellRects(int rows, int columns) const;
    CanvasSize ComputeTotalSize(int rows, int columns) const;
    // A cell of the grid shows an output.
    bool HasAnyMapping() const;
    int GetRowCount() const;
    int GetColumnCount() const;

    const std::vector<int>& GetBandWidths() const { return m_bands; }
    const std::map<int, CString>& GetNameMap() const { return m_names; }
    CDemoSpliceView* GetSpliceView() const { return m_pView; }
    bool IsApplying() const { return m_applying; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Escape and Cancel leave the page as it is; button 1 applies.
    void OnCancel() override {}
    // Enter in the band field takes the width typed there; Enter elsewhere
    // and Escape change nothing on the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Seams for the popup and the modal dialogs the page opens.
    virtual UINT TrackMenu(CMenu& popup, POINT screen);
    virtual INT_PTR RunResolutionEditor(CBlendResDlg& editor);
    virtual INT_PTR RunRenameDialog(CRenameOutputDlg& dialog);

    // Needs the host's wall page and a selected resolution; without them
    // nothing is checked or sent.
    afx_msg void OnApply();
    afx_msg void OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBandWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBandWidthKillFocus();
    afx_msg void OnNumberEditFocus(UINT id);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnAddResolution();
    afx_msg void OnDeleteResolution();
    afx_msg void OnReviseResolution();
    afx_msg void OnTreeRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRenameOutput();
    afx_msg void OnUnmapOutput();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // The record the trackbar selects; null for an empty list.
    const stResInfo* SelectedResolution() const;
    void SetResolutionList(std::vector<stResInfo> list, int builtInCount);
    void UpdateDeleteButton(int index);
    int ReadNumber(int id) const;
    void SetNumber(int id, int value);
    void SetBandDirection(bool vertical);
    // The zone the band field shows when the view has none picked; -1
    // without zones.
    int DefaultBandIndex() const;
    // The width typed into the band field, rounded up to a multiple of the
    // spin's step, becomes the zone's (on Enter, when the field loses the
    // focus, before the spin steps and before the view picks another zone).
    // A width below 0 or past the zone's widest is refused and told, and the
    // field shows the zone's width again: false.
    bool TakeTypedBandWidth();
    // The operator is typing in the band field.
    bool BandFieldHasFocus() const;
    // The widest width the zone may take: a multiple of the spin's step
    // below half the active size across it, and within the spin's range.
    int WidestBandWidth(int band) const;
    // The view draws every band line as wide as the page's list holds it.
    void ShowBandsInView();
    void CreateSpliceView();
    // The spin of one dimension: a step the cell limit allows makes the new grid.
    bool StepDimension(NMUPDOWN& change, int other, bool rows);
    void RunResolutionEditorFor(UINT operation, int newPosition);

    // Apply steps (BlendSetApply.cpp).
    bool CheckSpliceModeForApply(const stResInfo& record);
    bool ValidateBandsForApply(const stResInfo& record);
    // Asks before an apply closes the wall's windows or replaces band widths
    // the processor holds; true when nothing would be lost or the operator
    // agrees.
    bool ConfirmOverwrite(CSplitWindowDlg& wallPage, int rows, int columns);
    bool SendWallConfiguration(const stResInfo& record, int rows, int columns);
    bool SendOutputPositions(CSplitWindowDlg& wallPage, int rows, int columns);
    bool SendBandWidths(int rows, int columns);
    void UpdateWallPage(CSplitWindowDlg& wallPage, int rows, int columns);
    void FinishApply();

    CDragDropTreeCtrl m_outputTree;
    CImageList m_images;
    CSliderCtrl m_resolutionSlider;
    CSpinButtonCtrl m_bandSpin;
    CSpinButtonCtrl m_columnsSpin;
    CSpinButtonCtrl m_rowsSpin;
    CDemoSpliceView* m_pView = nullptr;
    IFusionLayoutHost* m_pHost = nullptr;

    std::map<int, OutputPortItem> m_ports;
    std::map<int, CString> m_names;
    std::vector<int> m_bands;
    std::vector<stResInfo> m_resolutions;
    int m_builtInCount = 0;
    bool m_modified = false;
    bool m_applying = false;
};
