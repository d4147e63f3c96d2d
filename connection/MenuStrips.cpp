#include "connection/MenuStrips.h"

#include "resources/mainwin_ids.h"

CMFCMainFuncMenuDlg::CMFCMainFuncMenuDlg()
    : CDialogEx(IDD_MAIN_FUNC_MENU)
{
}

COutputSetMenuDlg::COutputSetMenuDlg()
    : CDialogEx(IDD_OUTPUT_SET_MENU)
{
}

COtherMenuDlg::COtherMenuDlg()
    : CDialogEx(IDD_OTHER_MENU)
{
}
