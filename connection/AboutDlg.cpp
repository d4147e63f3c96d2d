/*
 * Handles the buttons of the about box: one opens the folder of the command log, one the update
 * log, and one a device list. The files and folders are handed to the Windows shell, which picks
 * the program to show them.
 */
#include "connection/AboutDlg.h"

#include <shellapi.h>

#include "connection/DlgDeviceInfoList.h"
#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "framework/File.h"
#include "framework/MessageBox.h"
#include "resources/mainwin_ids.h"

namespace {

// "The update log %s was not found, or no program opens it."
constexpr UINT kStringNoUpdateLog = 18203;

} // namespace

// IDOK is routed to the log folder handler, which does not end the dialog, so that button leaves
// the box open.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CAboutDlg::OnOpenLogFolder)
    ON_BN_CLICKED(IDC_ABOUT_UPDATE_LOG, &CAboutDlg::OnUpdateLog)
    ON_BN_CLICKED(IDC_ABOUT_DEVICE_INFO, &CAboutDlg::OnDeviceInfo)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg()
    : CDialog(IDD_ABOUTBOX)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDC_ABOUT_HIDDEN)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CAboutDlg::OnOpenLogFolder()
{
    CString folder = AfxGetFullPath(GetQuadrelleApp()->m_commandLogPath);
    if (folder.IsEmpty())
        return;
    // Cuts the file name off: "C:\Logs\cmd.log" becomes "C:\Logs".
    folder = folder.Left(folder.ReverseFind(L'\\'));
    ::ShellExecuteW(nullptr, nullptr, folder, nullptr, nullptr, SW_SHOWNORMAL);
}

void CAboutDlg::OnUpdateLog()
{
    // The name is appended directly, so the folder has to end with a backslash.
    const CString path = GetProgramFolder() + L"updatelog.txt";
    // Without the file the click would do nothing at all: say why.
    if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES &&
        reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL)) > 32)
        return;
    CString format;
    format.LoadString(kStringNoUpdateLog);
    CString message;
    message.Format(format, path.GetString());
    AfxMessageBox(message, MB_ICONINFORMATION);
}

void CAboutDlg::OnDeviceInfo()
{
    CDlgDeviceInfoList dialog;
    dialog.DoModal();
}
