#pragma once
// CKD4PointDialog: the four-point correction page. The operator moves the
// four corners of the current channel's 4-point plane in the picture
// (CKD4PointView) or in eight edits with spin buttons; every other point
// follows the corners, and the warp-generation thread uploads the result.
// The page sends no device command itself.

#include "controls/MyEdit.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/String.h"
#include "geometrypages/PointFile.h"
#include "resources/mainwin_ids.h"

class CKD4PointView;
class CQUADRELLEDlg;

class CKD4PointDialog : public CDialog {
public:
    static constexpr int kCornerCount = 4;

    explicit CKD4PointDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // With `update` and a plane: the corners "%.1f" into the edits.
    void ShowCornerValues(bool update);
    // Every point of the plane back to its regular position.
    void ResetGrid();
    void SetChannel(int channel);
    // The first present output channel becomes current (without one the
    // current channel stays); either way the label and the selected and warp
    // channels follow it.
    void LoadFirstChannel();
    // The channel's point file into its plane; a load that changes nothing
    // is told.
    void OnLoadLast();
    // The same, untold.
    PointFileLoad LoadLastPoints();

    int GetChannel() const { return m_channel; }
    CKD4PointView* GetView() const { return m_pView; }

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnCornerEditKillFocus(UINT id);
    afx_msg void OnCornerSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReset();
    afx_msg void OnChannelRadio(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    // Selected and warp channel, label, repaint.
    void ApplyChannel();
    bool HasPlane() const;

    CKD4PointView* m_pView = nullptr;
    int m_channel = 0;
    // x and y edit of each corner.
    CMyEdit m_cornerEdits[kCornerCount][2];
    // What each edit was last given to show.
    CString m_shownTexts[kCornerCount][2];
};
