#pragma once
// CSceneSaveDlg: the device scenes dialog (template 214). It stores the
// chosen wall's open windows as a numbered scene in the processor, names,
// deletes and recalls scenes, and keeps the scene table of the local
// database as their mirror: the list shows the table's rows for the chosen
// screen, not an answer of the processor.

#include <memory>
#include <string>
#include <vector>

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "timing/SceneTable.h"

class CSplitWindowDlg;

class CSceneSaveDlg : public CDialog {
    DECLARE_DYNAMIC(CSceneSaveDlg)

public:
    explicit CSceneSaveDlg(CWnd* pParent = nullptr);
    ~CSceneSaveDlg() override;

    // The lowest scene number the list does not show, counting from 1 while
    // the rows run 1, 2, 3, ...; the row count + 1 when they all do.
    int FindFreeSceneId() const;

    // The wall layout page that shows a recalled scene's windows; without
    // one a recall only refreshes the wall's record.
    void SetWallPage(CSplitWindowDlg* page) { m_wallPage = page; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnBnClickedSave();
    afx_msg void OnBnClickedDelete();
    afx_msg void OnBnClickedCall();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnNMClickSceneList(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // The rows of the chosen screen; row 0 ends up selected.
    void LoadList();
    // The first selected row into the scene number and name edits; both
    // emptied when no row is selected.
    void FillEditsFromSelection();
    // The scene number as the list shows it, when listed.
    int FindListedRow(const CString& sceneId) const;
    // SAVE then WSCN; false, after saying so, when the processor refused or
    // did not answer one of them (WSCN is not sent after a failed SAVE).
    bool StoreSceneInDevice(const std::string& saveFrame, const std::string& nameFrame);
    // DELE of one scene; false, after saying so, when the processor refused.
    bool DeleteSceneInDevice(int sceneId, char wall);
    // The numbers of the selected rows, or the scene number member when no
    // row is selected.
    std::vector<int> ScenesToDelete() const;

    CListCtrl m_sceneList;
    CSpinButtonCtrl m_spin;
    int m_sceneId = 1;
    std::unique_ptr<CSceneTable> m_table;
    CSplitWindowDlg* m_wallPage = nullptr;
};
