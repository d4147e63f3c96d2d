#pragma once
// MyListCtrl: the report lists of the device information dialog. They only
// show values: no point is a cell, and a left click neither selects a row
// nor takes the focus (the keyboard still moves the selection).

#include "toolkit/foundation/ListCtrl.h"

class MyListCtrl : public CKTKListCtrl {
public:
    int HitTestCell(CPoint point, int* piPosition) const override;

protected:
    // Swallows the click; the list control never sees it.
    afx_msg virtual void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
