#pragma once
// CScenePoll: the scene polling dialog (template 215). The operator ticks
// scenes of the chosen screen and edits their run times; while polling, a
// one-second timer recalls each ticked scene in turn for its run time, cycle
// after cycle, until the operator stops or closes the dialog.

#include <memory>

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "timing/SceneTable.h"
#include "wall/ScenePollSchedule.h"

class CScenePoll : public CDialog {
    DECLARE_DYNAMIC(CScenePoll)

public:
    explicit CScenePoll(CWnd* pParent = nullptr);
    ~CScenePoll() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Closing ends polling with the window; nothing is sent.
    void OnCancel() override;

    afx_msg void OnBnClickedSelectAll();
    afx_msg void OnBnClickedSelectNone();
    afx_msg void OnBnClickedInvertSelection();
    afx_msg void OnBnClickedRevise();
    afx_msg void OnBnClickedStartPolling();
    afx_msg void OnNMClickSceneList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    // The one-second tick; tests run without it and send the ticks.
    virtual void StartTicks();
    virtual void StopTicks();

    DECLARE_MESSAGE_MAP()

private:
    void LoadList();
    void BuildSchedule();
    void StopPolling();
    // The list and the selection and time controls, off while polling.
    void EnableEditing(BOOL enable);
    // Hours, minutes and seconds as typed, each checked before any row
    // changes; a refused field is reset and explained.
    bool ReadInterval(int& hours, int& minutes, int& seconds);
    // Stores the run time on the listed screen's row of the scene number.
    void UpdateRunTime(const CString& sceneId, const CString& runTime);

    CSpinButtonCtrl m_spinHours;
    int m_hours = 0;
    int m_seconds = 5;
    CScenePollSchedule m_schedule;
    CSpinButtonCtrl m_spinMinutes;
    CSpinButtonCtrl m_spinSeconds;
    int m_minutes = 0;
    CListCtrl m_sceneList;
    std::unique_ptr<CSceneTable> m_table;
    // The screen whose rows the list shows.
    int m_listedScreen = 1;
    bool m_polling = false;
};
