#pragma once
// CScreenTimingSetDlg: the wall background resolution page, a tab page of the
// correction window. It sets the input timing the processor expects for the
// whole tiled picture of one wall: a tiling mode the wall allows, a timing of
// that mode from the built-in tables or the custom timing held in the
// processor. A blended wall first gets its blend layout and a confirmation,
// and also its screen layout ("WP3S", "WP3W"). The correction window picks
// the wall and shows or hides the custom-resolution and routing buttons.

#include <functional>
#include <vector>

#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "framework/String.h"
#include "timing/TimingRecord.h"
#include "timingpages/WallTiming.h"

class CScreenTimingSetDlg : public CDialogEx {
    DECLARE_DYNAMIC(CScreenTimingSetDlg)

public:
    // Shows the timing before a blended wall gets it; false when the operator
    // cancels. The record may be changed (refresh, polarities, clock).
    using TimingConfirmation = std::function<bool(CWnd* parent, __st_timing__* timing)>;

    explicit CScreenTimingSetDlg(CWnd* pParent = nullptr);
    ~CScreenTimingSetDlg() override;


    // Makes wall 1 or 2 current: reads its resolution mode and custom fields
    // and refills the page.
    void SelectWall(int wall);
    // Selects the mode and timing that match wall index k's present input
    // timing (k is the wall id minus 1).
    void ShowWallMode(int wallIndex);
    void ShowCustomResolutionButton(int flag);
    // Shows the routing button for a wall with routing, hides it otherwise.
    void HideOutputRemapButton(int flag);

    // The custom timing of a list of exactly 31 custom-mode fields.
    static __st_timing__ CustomTimingFromFields(const std::vector<CString>& fields);

    int GetWallId() const { return m_wallId; }
    // Table index of each timing list entry in list order, the custom entry
    // not included.
    const std::vector<int>& GetTimingIndices() const { return m_timingIndices; }

    TimingConfirmation m_confirmTiming;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A tab page never ends.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnCbnSelchangeMode();
    afx_msg void OnBnClickedSetResolution();
    afx_msg void OnBnClickedCustomResolution();
    afx_msg void OnBnClickedOutputRemap();

    DECLARE_MESSAGE_MAP()

private:
    void FillModeList();
    void ChooseTimingTable();
    // The first table entry whose totals, porches, syncs and clock equal wall
    // index k's input timing; -1 when none does.
    int FindWallTimingIndex(int wallIndex) const;
    // Selects the first mode entry containing "RxC", lists its timings.
    void SelectModeContaining(const CString& rowsByColumns);
    // The table entry named exactly by the timing list's text, or the custom
    // timing; false when the text names neither (or the custom fields are
    // unusable, which is said).
    bool SelectedRecord(__st_timing__* record);
    void WriteBlendedTiming(const __st_timing__& selected);
    // False after telling the operator of the failure.
    bool SendWallCommand(const char* code, int* values, unsigned count);
    bool HasCustomFields() const { return m_customFields.size() == kCustomModeFieldCount; }

    // Wall 1 until the correction window picks one.
    int m_wallId = 1;
    WallResolutionMode m_mode;
    int m_tableCount = 0;
    const CString* m_tableNames = nullptr;
    const __st_timing__* m_tableRecords = nullptr;
    CComboBox m_modeList;
    CComboBox m_timingList;
    std::vector<CString> m_customFields;
    std::vector<int> m_timingIndices;
};
