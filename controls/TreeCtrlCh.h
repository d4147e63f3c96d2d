#pragma once
// A tree control that shows a tool tip per item, chosen by the item's data,
// and owns the data objects of the items below the root level.
//
// Item data: a root item's data is a plain value (never deleted); the data
// of any other item is 0 or a heap CObject that the tree deletes when its
// window is destroyed.

#include <map>

#include "framework/TreeCtrl.h"

class CTreeCtrlCh : public CTreeCtrl {
public:
    CTreeCtrlCh() = default;

    // The tip of every item whose data equals key (replaces an earlier one).
    void SetItemTip(DWORD_PTR key, CString text);

    // The item label under the point (or 20 pixels right of it).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void DeleteItemDataObjects();
    void DeleteChildItemData(HTREEITEM hItem);

    std::map<DWORD_PTR, CString> m_tips;
};
