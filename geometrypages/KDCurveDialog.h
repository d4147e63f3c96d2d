#pragma once
// CKDCurveDialog: the curved-surface correction page. The operator bends the
// current channel's curve plane through nine key points (corners, edge
// middles, centre), in the picture (CKDCurvePointView) or in eighteen edits
// with spin buttons; the warp-generation thread uploads the result. The
// page sends no device command itself and keeps no copy of the key points:
// the plane is the only store.

#include "controls/MyEdit.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/String.h"
#include "geometry/CurveBend.h"
#include "geometrypages/PointFile.h"
#include "resources/mainwin_ids.h"

class CKDCurvePointView;
class CQUADRELLEDlg;

class CKDCurveDialog : public CDialog {
public:
    explicit CKDCurveDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // With `update` and a plane: x and y of the key points "%.1f" into the edits.
    void ShowKeyPointValues(bool update);
    // Every point of the plane back to its regular position; key point 0 selected.
    void ResetGrid();
    void SetChannel(int channel);
    // Every present channel's plane bent through all its key points; the
    // first present channel becomes current.
    void RebuildAllChannels();
    // The channel's point file into its plane; a load that changes nothing
    // is told.
    void OnLoadLast();
    // The same, untold.
    PointFileLoad LoadLastPoints();

    int GetChannel() const { return m_channel; }
    CKDCurvePointView* GetView() const { return m_pView; }

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnKeyPointEditKillFocus(UINT id);
    afx_msg void OnKeyPointSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReset();
    afx_msg void OnChannelRadio(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    // Selected and warp channel, the key points in the edits and the label.
    void ApplyChannel();
    bool HasPlane() const;

    CKDCurvePointView* m_pView = nullptr;
    int m_channel = 0;
    // x and y edit of each key point.
    CMyEdit m_keyPointEdits[kCurveKeyPointCount][2];
    // What each edit was last given to show.
    CString m_shownTexts[kCurveKeyPointCount][2];
};
