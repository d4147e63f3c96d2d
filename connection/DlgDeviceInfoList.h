#pragma once
// CDlgDeviceInfoList: the modal "Device information" dialog of the About box.
// When it opens it refreshes the card inventory, asks every system, input and
// output board for its function code, ID, versions, date and states, and
// lists them under the tabs "system card", "input card" and "output card".
// Boards whose initialisation status is not 1 are drawn red and listed again
// bit by bit under "error card", with the slots the inventory reports faulty.
// Nothing is read again while the dialog is open.

#include <vector>

#include "connection/MyListCtrl.h"
#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/String.h"
#include "resources/deviceinfo_ids.h"

struct _BSAECARDINFO;

// One faulty board or slot of the "error card" list.
struct BoardFaultRow {
    CString slotText;
    // "system card", the board number, or empty for a slot in error.
    CString boardText;
    CString idText;
    // The board's initialisation status (-1 when it could not be read).
    int status = 0;
};

class CDlgDeviceInfoList : public CDialogEx {
public:
    enum { IDD = IDD_DEVICE_INFO };
    // Lists 3 and 4 are made but never filled or shown by any tab.
    enum ListIndex { kSystemList = 0, kInputList = 1, kOutputList = 2, kFaultList = 5, kListCount = 6 };

    explicit CDlgDeviceInfoList(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Shows the list of the tab (list 5 for the fourth tab) and hides the others.
    void ShowListForTab(MyListCtrl* first, int count, int tab);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void CreateLists();
    void AddColumns();
    void FillSystemCardList();
    void FillInputCardList();
    void FillOutputCardList();
    // One row per card of a board list; a row whose status is not 1 also
    // becomes a fault row.
    void FillCardRow(MyListCtrl& list, int row, const _BSAECARDINFO& card, int boardClass);
    void CollectErrorCards();
    void FillFaultList();
    void FitColumns();

    CTabCtrl m_tab;
    MyListCtrl m_lists[kListCount];
    std::vector<BoardFaultRow> m_faultRows;
};
