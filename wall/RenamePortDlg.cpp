/*
 * Both port renaming dialogs run on one pair of helpers, so the input and output variants behave
 * alike.
 */
#include "wall/RenamePortDlg.h"

#include "resources/wall_ids.h"

namespace {

// What both dialogs do: the name into the edit at start, back out at OK.
void ShowName(CDialog& dialog, const CString& name)
{
    dialog.SetDlgItemText(IDC_RENAME_NAME, name);
}

// Both OnOK handlers end the dialog through this instead of CDialog::OnOK. An empty or unchanged
// name is handed back like any other.
void TakeName(CDialog& dialog, CString& name)
{
    dialog.GetDlgItemText(IDC_RENAME_NAME, name);
    dialog.EndDialog(IDOK);
}

} // namespace

CRenameInputDlg::CRenameInputDlg(CWnd* pParent)
    : CDialog(IDD_RENAME_PORT, pParent)
{
}

BOOL CRenameInputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowName(*this, m_currentName);
    return TRUE;
}

void CRenameInputDlg::OnOK()
{
    TakeName(*this, m_newName);
}

CRenameOutputDlg::CRenameOutputDlg(CWnd* pParent)
    : CDialog(IDD_RENAME_PORT, pParent)
{
}

BOOL CRenameOutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowName(*this, m_currentName);
    return TRUE;
}

void CRenameOutputDlg::OnOK()
{
    TakeName(*this, m_newName);
}
