#pragma once
// CKDBlackLevelDialog: the black level page. For the current output channel
// it shows the black-level curve of one zone (the zones follow from the
// channel's blend bands) as nine segments, and lets the operator drag a
// segment's level and the points between segments; the test level, the
// light-leakage band widths, the black-level switch and a reset complete
// it. Every change goes to the output's board at once. The segment points
// and the zone offsets live in the channel's device-state record, which the
// page keeps in step with what it sent.

#include <array>
#include <cstdint>
#include <vector>

#include "blend/BlackLevelCurve.h"
#include "controls/MouseDrag.h"
#include "core/DeviceState.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/StdControls.h"
#include "resources/mainwin_ids.h"

class CQUADRELLEDlg;

class CKDBlackLevelDialog : public CDialog {
public:
    static constexpr int kTestLevelLimit = 80;
    static constexpr int kLeakWidthLimit = 256;

    explicit CKDBlackLevelDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The channel (0-based) becomes current and is shown anew.
    void SetChannel(int channel);
    void SelectFirstChannel();
    // After device initialisation: the first present channel with its zones
    // and leak widths.
    void LoadFirstChannel();
    void RefreshChannel();

    // The edits of the selected segment, point and test level.
    void StepSegmentLevel(int delta);
    void DragSegmentLevel(int startLevel);
    void MoveSegmentPoint(int value);
    void SelectSegmentAt(int level);
    void SendTestLevel();
    void SendLeakWidths();

    int GetChannel() const { return m_channel; }
    int GetZone() const { return m_zone; }
    int GetSelectedSegment() const { return m_selectedSegment; }
    int GetSelectedPoint() const { return m_selectedPoint; }
    bool IsPointMode() const { return m_pointMode != 0; }
    int GetTestLevel() const { return m_testLevel; }
    uint16_t GetZoneMask(int channel) const { return m_zoneMasks[channel]; }
    const BlackLevelChartLayout& Layout() const { return m_layout; }
    // The title drawn over the chart of the current zone.
    const CString& ChartTitle() const { return m_zoneTitles[m_zone]; }
    BlackLevelPoints Points() const;
    ZoneOffsets Offsets() const;

    CQUADRELLEDlg* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnZoneButton(UINT id);
    afx_msg void OnChannelRadio(UINT id);
    afx_msg void OnReset();
    afx_msg void OnTestCurrentOutput();
    afx_msg void OnTestAllOutputs();
    afx_msg void OnTestLevelSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLeakSide(UINT id);
    afx_msg void OnLeakSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEnableAllOutputs();
    afx_msg void OnEnableCurrentOutput();

    DECLARE_MESSAGE_MAP()

private:
    ChannelState& Record() const;
    int SendToBoard(int board, const char* code, std::vector<int> values) const;
    int SendToChannel(const char* code, std::vector<int> values) const;
    bool IsPresent(int channel) const;

    void UpdateZoneMask(int channel);
    void UpdateLeakBandControls(int channel);
    void UpdateEnableCheck(int channel);
    void ShowZoneButtons();
    void EnableLeakRow(int side, bool enable);
    void ClearZoneLevels();
    void ResetSegmentPoints();
    void SetZoneOffset(int32_t offset);
    void SendZoneLevels();
    void SendSegmentPoints();
    // The segment becomes the selected one and, unless check box 1568 holds
    // it, the test level follows it.
    void SelectSegment(int segment);
    void SelectNextSegment(int step);
    void RepaintChart();
    // The release or the lost capture ends the level drag and the point drag.
    void EndDrags();
    void EnableTestLevelControls(bool enable);
    bool AcceptLeakCharacter(HWND edit, wchar_t character);
    void OpenMultiPointPage();

    std::array<uint16_t, kChannelTableSize> m_zoneMasks;
    BlackLevelChartLayout m_layout{RECT{}};
    int m_selectedPoint = -1;
    CFont m_labelFont;
    CFont m_titleFont;
    // The charts' titles in the program's language, taken when the page is made.
    std::array<CString, kBlackLevelZoneCount> m_zoneTitles;
    // Pressed at every button press in the page; the level drag and the
    // point drag run while it drags.
    CMouseDrag m_drag;
    int m_levelDrag = 0;
    int m_selectedSegment = 1;
    int m_zone = kNonBlendZone;
    int m_pointDrag = 0;
    int m_pointMode = 0;
    int m_activity = 0;
    int m_channel = 0;
    // A refresh asked for before the window was made; it runs when it is.
    bool m_refreshWhenMade = false;
    int m_leakSide = 0;
    int m_testCurrent = 0;
    int m_testLevel = 12;
    int m_testFixed = 0;
    int m_testAll = 0;
    int32_t m_leakWidths[4][2] = {};

    CSpinButtonCtrl m_testSpin;
    CSpinButtonCtrl m_leakSpins[8];
};
