/*
 * Answers hit tests with -1 and drops left clicks without calling the base.
 */
#include "connection/MyListCtrl.h"

BEGIN_MESSAGE_MAP(MyListCtrl, CKTKListCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int MyListCtrl::HitTestCell(CPoint, int* piPosition) const
{
    if (piPosition)
        *piPosition = -1;
    return -1;
}

void MyListCtrl::OnLButtonDown(UINT, CPoint)
{
}
