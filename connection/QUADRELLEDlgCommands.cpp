// The correction window's connection and wall commands and its version box.

#include "connection/AboutDlg.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/T610MainDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "resources/mainwin_ids.h"
#include "timingpages/ScreenTimingSetDlg.h"
#include "timingpages/TimingSetDialog.h"
#include "wall/OutputReMapManager.h"
#include "wall/SplitWindowDlg.h"

namespace {
constexpr int kWallB = 2;
} // namespace

void CQUADRELLEDlg::Disconnect()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // The warp-generation thread may be inside an exchange on the transport.
    app->m_deviceLink.CloseTransport(app->m_connectKind);
    if (m_connectDlg.GetSafeHwnd())
        m_connectDlg.ShowConnected(false);
}

void CQUADRELLEDlg::OnSelectWall1()
{
    SelectWall(1);
}

void CQUADRELLEDlg::OnSelectWall2()
{
    SelectWall(kWallB);
}

void CQUADRELLEDlg::SelectWall(int wall)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    ShowChosenWall(wall);
    m_featureTabs.Page<CTimingSetDialog>(kPageTimingSet)->SelectInput(wall);
    if (wall == kWallB && m_featureTabs.IsPageMade(kPageSplitWindow))
        m_featureTabs.PageWindow(kPageSplitWindow)->PostMessage(WM_PAINT, 0, 0);
    // The scene buttons belong to a wall with scenes: hidden for one
    // without, shown again for one whose scenes are active (the test a
    // channel's row applies, so that the two never disagree).
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    const bool hasScenes = app->m_deviceState.wallScenes[wall - 1] > 0;
    if (!hasScenes || walls->IsSceneActive(wall)) {
        GetDlgItem(IDC_SCENE_SETTING)->ShowWindow(hasScenes ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_SCENE_POLLING)->ShowWindow(hasScenes ? SW_SHOW : SW_HIDE);
    }
    auto* timingPage = m_featureTabs.Page<CScreenTimingSetDlg>(kPageScreenTimingSet);
    if (walls->IsWallEnabled(wall))
        timingPage->SelectWall(wall);
    timingPage->ShowCustomResolutionButton(walls->IsCustomResolutionSupported(wall) != 0);
    timingPage->HideOutputRemapButton(COutputReMapManager::GetManager(wall)->IsSupported() ? 1 : 0);
}

void CQUADRELLEDlg::ShowChosenWall(int wall)
{
    // The buttons are the current wall's one record (GetCurrentScreen reads
    // them): the chosen one stays pressed, also when clicked again, and
    // the wall pages draw the wall they name.
    m_btnScreen1.SetCheck(wall == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_btnScreen2.SetCheck(wall == kWallB ? BST_CHECKED : BST_UNCHECKED);
    if (CQUADRELLEApp* app = GetQuadrelleApp(); app->m_pMainDlg)
        app->m_pMainDlg->GetSplitWindowDlg()->ShowSubScreen(wall - 1);
    m_featureTabs.Page<CSplitWindowDlg>(kPageSplitWindow)->ShowSubScreen(wall - 1);
}

int CQUADRELLEDlg::GetCurrentScreen() const
{
    return m_btnScreen1.GetCheck() == BST_CHECKED ? 1 : kWallB;
}

void CQUADRELLEDlg::SelectScreen(int screen)
{
    SelectWall(screen == kWallB ? kWallB : 1);
}

void CQUADRELLEDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}
