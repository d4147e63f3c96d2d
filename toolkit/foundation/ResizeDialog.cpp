/*
 * Joins CDialog and CKTKResize: OnInitDialog runs Init, and the size and min/max messages are
 * passed on to Size and ApplyMinMaxInfo.
 */
#include "toolkit/foundation/ResizeDialog.h"

IMPLEMENT_DYNCREATE(CKTKResizeDialog, CDialog)

BEGIN_MESSAGE_MAP(CKTKResizeDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CKTKResizeDialog::CKTKResizeDialog()
    : CKTKResizeDialog(0, nullptr, 0)
{
}

CKTKResizeDialog::CKTKResizeDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT nFlags)
    : CDialog(nIDTemplate, pParentWnd)
    , CKTKResize(this, nFlags)
{
}

CKTKResizeDialog::~CKTKResizeDialog() = default;

BOOL CKTKResizeDialog::OnInitDialog()
{
    // The flag has to be set before Init, which decides there whether to create the grip.
    if (!(GetStyle() & WS_THICKFRAME))
        SetFlag(ktkResizeNoSizeIcon);
    CDialog::OnInitDialog();
    Init();
    return TRUE;
}

void CKTKResizeDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Size();
}

void CKTKResizeDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    ApplyMinMaxInfo(lpMMI);
}
