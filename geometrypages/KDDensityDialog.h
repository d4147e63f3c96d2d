#pragma once
// CKDDensityDialog: the density correction page. The operator moves the five
// key columns and five key rows of the current channel's density plane, in
// the picture (CKDDensityPointView) or in ten edits with spin buttons; the
// lines between them follow evenly and the warp-generation thread uploads
// the result. The page sends no device command itself.
//
// Key lines follow the grid: column k (0 to 4) is grid column k * (C / 4),
// read on the middle row; row k is grid row k * (R / 4), read on the middle
// column. A grid that is not 4m + 1 points wide and high has no key lines:
// the page then shows and changes nothing.

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "framework/String.h"
#include "geometry/DensitySpacing.h"
#include "geometrypages/PointFile.h"
#include "resources/mainwin_ids.h"

class CKDDensityPointView;
class CQUADRELLEDlg;

class CKDDensityDialog : public CDialog {
public:
    explicit CKDDensityDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // With `update` and a plane: the key columns' x and the key rows' y
    // "%.1f" into the edits.
    void ShowKeyLineValues(bool update);
    // Every point of the plane back to its regular position.
    void ResetGrid();
    void SetChannel(int channel);
    // Every present channel's plane rebuilt from its key lines; the first
    // present channel becomes current.
    void RebuildAllChannels();
    // The channel's point file into its plane; a load that changes nothing
    // is told.
    void OnLoadLast();
    // The same, untold.
    PointFileLoad LoadLastPoints();

    int GetChannel() const { return m_channel; }
    CKDDensityPointView* GetView() const { return m_pView; }

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnKeyLineEditKillFocus(UINT id);
    afx_msg void OnKeyLineSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReset();
    afx_msg void OnChannelRadio(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    // Selected and warp channel and the label.
    void ApplyChannel();
    bool HasPlane() const;
    // Selects the handle of key column (axis 0) or key row (axis 1) k with
    // `value` as its new x or y, stores it and re-spaces; under lock A.
    void MoveKeyLine(int k, int axis, double value);

    CKDDensityPointView* m_pView = nullptr;
    int m_channel = 0;
    // The key columns' edits, then the key rows'.
    CEdit m_keyLineEdits[2][kDensityKeyLineCount];
    // What each edit was last given to show.
    CString m_shownTexts[2][kDensityKeyLineCount];
};
