// The correction window's scene buttons: the device scenes dialog and the
// scene polling dialog, each run modally for the screen chosen here.

#include "connection/QUADRELLEDlg.h"
#include "core/QUADRELLEApp.h"
#include "wall/ScenePoll.h"
#include "wall/SceneSaveDlg.h"

void CQUADRELLEDlg::OnSceneSetting()
{
    CSceneSaveDlg dialog;
    dialog.SetWallPage(GetQuadrelleApp()->GetSplitWindowDlg());
    dialog.DoModal();
}

void CQUADRELLEDlg::OnScenePolling()
{
    CScenePoll dialog;
    dialog.DoModal();
}
