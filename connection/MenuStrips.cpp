/*
 * Turns clicks on the button strips into calls on the windows that do the work. The shared base
 * class notes the focus outside the strip at a mouse press and gives it back after the button's
 * command. Handlers that need the correction window look it up at the click and skip the call
 * while there is none. Scene loading writes the processor's answers to the local scene table,
 * refresh rereads the device in a fixed order, and the correction-mode radios ask before they
 * drive the correction window's own pair.
 */
#include "connection/MenuStrips.h"

#include <string>
#include <utility>
#include <vector>

#include "blend/BlendSetDlg.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/T610MainDlg.h"
#include "connection/TZQCONNECTCONIFG.h"
#include "core/QUADRELLEApp.h"
#include "core/ScreenWallManager.h"
#include "device/SceneCommandSet.h"
#include "framework/DataExchange.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "resources/mainwin_ids.h"
#include "resources/operations_ids.h"
#include "timing/SceneTable.h"
#include "wall/SplitWindowDlg.h"
#include "wall/TestImageDlg.h"

namespace {

// "Device initialisation failed; the device is disconnected!"
constexpr UINT kStringInitialisationFailed = 19003;

// Icon left of the caption, no separate icon at rest, the usual colours.
void StyleStripButton(CButtonST& button, int icon)
{
    button.SetIcons(icon, CButtonST::kNoIcon);
    button.OffsetColor(CButtonST::kBackgroundIn, 0, TRUE);
    button.SetAlign(0, TRUE);
}

} // namespace

// Null when there is no main window and also when it is of another class, as dynamic_cast gives
// null for both; callers must test the result.
CQUADRELLEDlg* RunningCorrectionWindow()
{
    return dynamic_cast<CQUADRELLEDlg*>(GetQuadrelleApp()->m_pMainWnd);
}

// --- strip ------------------------------------------------------------------------

BOOL CMenuStripDlg::PreTranslateMessage(MSG* pMsg)
{
    const bool inStrip = ::IsChild(m_hWnd, pMsg->hwnd) != FALSE;
    // Each press, the second of a double click too, notes where the focus
    // was; a press that clicked nothing (let go off its button) leaves
    // nothing for a later press by key, which keeps the focus in the strip.
    if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK) && inStrip) {
        const HWND focus = ::GetFocus();
        // A focus already in the strip is noted as null, so that a note left by an earlier press
        // does not survive this one.
        m_focusBeforePress = focus && focus != m_hWnd && !::IsChild(m_hWnd, focus) ? focus : nullptr;
    } else if (pMsg->message == WM_KEYDOWN && inStrip) {
        m_focusBeforePress = nullptr;
    }
    return CDialogEx::PreTranslateMessage(pMsg);
}

BOOL CMenuStripDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Taken out and cleared before the command runs: the command may run a dialog with its own
    // message loop, and nothing handled meanwhile may find this press's note.
    const HWND before = std::exchange(m_focusBeforePress, nullptr);
    const BOOL handled = CDialogEx::OnCommand(wParam, lParam);
    const HWND focus = ::GetFocus();
    // The command may have destroyed the strip, so its window handle is tested before use.
    const bool focusInStrip = ::IsWindow(m_hWnd) && focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    // The control must still be there to take the keys: a command may have
    // hidden its page or closed its window.
    if (HIWORD(wParam) == BN_CLICKED && focusInStrip && before && ::IsWindowVisible(before) &&
        ::IsWindowEnabled(before) && ::GetAncestor(before, GA_ROOT) == ::GetAncestor(m_hWnd, GA_ROOT))
        ::SetFocus(before);
    return handled;
}

// --- launcher --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMFCMainFuncMenuDlg, CMenuStripDlg)
    ON_BN_CLICKED(IDOK, &CMFCMainFuncMenuDlg::OnConnect)
    ON_BN_CLICKED(IDC_STRIP_SCENE_SETTING, &CMFCMainFuncMenuDlg::OnSceneSetting)
    ON_BN_CLICKED(IDC_STRIP_SCENE_POLLING, &CMFCMainFuncMenuDlg::OnScenePolling)
    ON_BN_CLICKED(IDC_STRIP_SCENE_LOADING, &CMFCMainFuncMenuDlg::OnSceneLoading)
    ON_BN_CLICKED(IDC_STRIP_ABOUT, &CMFCMainFuncMenuDlg::OnAbout)
    ON_BN_CLICKED(IDC_STRIP_REFRESH, &CMFCMainFuncMenuDlg::OnRefresh)
    ON_BN_CLICKED(IDC_STRIP_ENTER_SETTINGS, &CMFCMainFuncMenuDlg::OnEnterSettings)
END_MESSAGE_MAP()

CMFCMainFuncMenuDlg::CMFCMainFuncMenuDlg()
    : CMenuStripDlg(IDD_MAIN_FUNC_MENU)
{
}

void CMFCMainFuncMenuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnConnect);
    DDX_Control(pDX, IDC_STRIP_SCENE_SETTING, m_btnSceneSetting);
    DDX_Control(pDX, IDC_STRIP_SCENE_POLLING, m_btnScenePolling);
    DDX_Control(pDX, IDC_STRIP_SCENE_LOADING, m_btnSceneLoading);
    DDX_Control(pDX, IDC_STRIP_ABOUT, m_btnAbout);
    DDX_Control(pDX, IDC_STRIP_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_STRIP_ENTER_SETTINGS, m_btnEnterSettings);
}

BOOL CMFCMainFuncMenuDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange; only then are the button members
    // attached and able to take their icons.
    CDialogEx::OnInitDialog();
    StyleStripButton(m_btnConnect, IDI_STRIP_CONNECT);
    StyleStripButton(m_btnSceneSetting, IDI_STRIP_SCENE_SETTING);
    StyleStripButton(m_btnScenePolling, IDI_STRIP_SCENE_POLLING);
    StyleStripButton(m_btnSceneLoading, IDI_STRIP_SCENE_LOADING);
    StyleStripButton(m_btnAbout, IDI_STRIP_ABOUT);
    StyleStripButton(m_btnRefresh, IDI_STRIP_REFRESH);
    StyleStripButton(m_btnEnterSettings, IDI_STRIP_ENTER_SETTINGS);
    return TRUE;
}

// TRUE marks the key as handled, so the dialog handling that turns Escape into an IDCANCEL command
// never sees it. Only keys aimed at the strip or its controls are stopped.
BOOL CMFCMainFuncMenuDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CMenuStripDlg::PreTranslateMessage(pMsg);
}

// A real click passes the button's own handle in lParam. For the two scene ids a command with
// another handle, or with 0, is answered TRUE and dropped before it reaches the message map; other
// ids are not checked.
BOOL CMFCMainFuncMenuDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == IDC_STRIP_SCENE_SETTING || id == IDC_STRIP_SCENE_POLLING) &&
        reinterpret_cast<HWND>(lParam) != ::GetDlgItem(m_hWnd, id))
        return TRUE;
    return CMenuStripDlg::OnCommand(wParam, lParam);
}

void CMFCMainFuncMenuDlg::OnConnect()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->ShowConnectionDialog();
}

void CMFCMainFuncMenuDlg::OnSceneSetting()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnSceneSetting();
}

void CMFCMainFuncMenuDlg::OnScenePolling()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnScenePolling();
}

// A scene is asked for by its number with an A, but recorded by the number alone: scene 3 is asked
// for as "3A" and saved or deleted as record 3. Numbers run from 1 to the maximum inclusive, so a
// maximum of 0 touches no record.
void CMFCMainFuncMenuDlg::OnSceneLoading()
{
    CSceneCommandSet& scenes = CSceneCommandSet::GetInstance();
    for (int i = 1; i <= scenes.GetMaxSceneNumber(); ++i) {
        const std::string scene = std::to_string(i) + "A";
        switch (scenes.AskScene(scene)) {
        case CSceneCommandSet::SceneAnswer::Present: {
            // The processor keeps names as the scenes dialog wrote them, in code page 936.
            const CString name = Encoding::FromCp936(scenes.ReadSceneName(scene).c_str());
            ::OutputDebugStringW(name + L"\n");
            SaveSceneRecord(name, i);
            break;
        }
        case CSceneCommandSet::SceneAnswer::Absent:
            DeleteSceneRecord(i);
            break;
        case CSceneCommandSet::SceneAnswer::NoAnswer:
            // A lost or refused question says nothing about the scene.
            break;
        }
    }
}

void CMFCMainFuncMenuDlg::OnAbout()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnAbout();
}

// Works in dependent steps: the old state is cleared, boards and then walls are read, and the
// pages are filled last. It ends early without a correction window or a connection, when the
// boards cannot be read, and when there are no walls.
void CMFCMainFuncMenuDlg::OnRefresh()
{
    CQUADRELLEDlg* correction = RunningCorrectionWindow();
    if (!correction)
        return;
    CQUADRELLEApp* app = GetQuadrelleApp();
    // Without a connection nothing can be read again: what was read stays.
    if (!app->m_deviceLink.IsConnectionOpen()) {
        app->m_deviceLink.TellNotConnected();
        return;
    }
    // From here on the old state is gone, so the connection test has to come before this call.
    correction->ResetDeviceState();
    // A failed read comes after the reset, so the old values cannot be kept: the link is closed
    // and no page is refilled.
    if (!correction->ReadDeviceBoards(CString(MAKEINTRESOURCE(kStringInitialisationFailed)))) {
        correction->Disconnect();
        return;
    }
    correction->ReadScreenWalls();
    correction->RefreshChannelTree();
    CScreenWallManager* walls = CScreenWallManager::GetInstance();
    if (walls->GetWallCount() > 0)
        correction->OnSelectWall1();
    correction->OnSelectRow(0);
    // The steps below need at least one wall; row 0 above is selected with or without one.
    if (walls->GetWallCount() <= 0)
        return;
    CSplitWindowDlg* wallPage = app->GetSplitWindowDlg();
    if (wallPage)
        wallPage->RefreshSourceTree();
    // Without the outer main dialog just the fusion part is skipped; the output tree and the wall
    // page are still filled.
    if (CT610MainDlg* mainDlg = app->m_pMainDlg) {
        CBlendSetDlg* fusion = mainDlg->GetBlendSetDlg();
        fusion->RebuildOutputTree();
        fusion->SelectDeviceOutputResolution();
        fusion->LoadDeviceLayout();
        fusion->LoadDeviceBandWidths();
        fusion->SelectDefaultBand();
    }
    correction->FillOutputTree();
    if (wallPage)
        wallPage->LoadWallWindows(walls->GetSceneWindowsAt(0));
}

void CMFCMainFuncMenuDlg::OnEnterSettings()
{
    if (CSplitWindowDlg* wallPage = GetQuadrelleApp()->GetSplitWindowDlg())
        wallPage->OnSetResolution();
}

// --- output strip ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(COutputSetMenuDlg, CMenuStripDlg)
    ON_BN_CLICKED(IDC_STRIP_SOLIDIFY_CURRENT, &COutputSetMenuDlg::OnSolidifyCurrent)
    ON_BN_CLICKED(IDC_STRIP_SOLIDIFY_ALL, &COutputSetMenuDlg::OnSolidifyAll)
    ON_BN_CLICKED(IDC_MULTI_POINT_RADIO, &COutputSetMenuDlg::OnEnableMultiPoint)
    ON_BN_CLICKED(IDC_GEOMETRIC_RADIO, &COutputSetMenuDlg::OnEnableGeometric)
END_MESSAGE_MAP()

COutputSetMenuDlg::COutputSetMenuDlg()
    : CMenuStripDlg(IDD_OUTPUT_SET_MENU)
{
}

// Only the two solidify buttons are attached; the mode radios have no members and are reached by
// their ids.
void COutputSetMenuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STRIP_SOLIDIFY_CURRENT, m_btnSolidifyCurrent);
    DDX_Control(pDX, IDC_STRIP_SOLIDIFY_ALL, m_btnSolidifyAll);
}

BOOL COutputSetMenuDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    StyleStripButton(m_btnSolidifyCurrent, IDI_STRIP_SOLIDIFY_CURRENT);
    StyleStripButton(m_btnSolidifyAll, IDI_STRIP_SOLIDIFY_ALL);
    return TRUE;
}

void COutputSetMenuDlg::OnSolidifyCurrent()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnCureCurrentChannel();
}

void COutputSetMenuDlg::OnSolidifyAll()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnCureAll();
}

// A correction mode of 0 is multi-point, so choosing the mode already active asks nothing. By the
// time the answer is No the radios may show the new choice, so both are set back to geometry.
void COutputSetMenuDlg::OnEnableMultiPoint()
{
    if (GetQuadrelleApp()->m_correctionMode == 0)
        return;
    if (!ConfirmModeSwitch(IDS_MODE_MULTI_POINT)) {
        SetModeRadios(false, true);
        return;
    }
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow()) {
        // Setting a button from code sends no click message, so the change handler is called by
        // hand, after both buttons are set: CheckDlgButton does not clear the other radio of the
        // pair.
        correction->CheckDlgButton(IDC_MULTI_POINT_MODE, BST_CHECKED);
        correction->CheckDlgButton(IDC_GEOMETRY_MODE, BST_UNCHECKED);
        correction->OnCorrectionModeChange();
    }
}

// The mirror of OnEnableMultiPoint: every mode other than 0 counts as geometry here and returns at
// once, and No puts the radios back to multi-point.
void COutputSetMenuDlg::OnEnableGeometric()
{
    if (GetQuadrelleApp()->m_correctionMode != 0)
        return;
    if (!ConfirmModeSwitch(IDS_MODE_GEOMETRY)) {
        SetModeRadios(true, false);
        return;
    }
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow()) {
        correction->CheckDlgButton(IDC_GEOMETRY_MODE, BST_CHECKED);
        correction->CheckDlgButton(IDC_MULTI_POINT_MODE, BST_UNCHECKED);
        correction->OnCorrectionModeChange();
    }
}

// The mode's name goes into the question twice, after the opening words and again between the yes
// and no texts. Any result but IDYES counts as No.
bool COutputSetMenuDlg::ConfirmModeSwitch(UINT modeName)
{
    const CString mode(MAKEINTRESOURCE(modeName));
    const CString question = CString(MAKEINTRESOURCE(IDS_MODE_SWITCH_TO)) + mode +
                             CString(MAKEINTRESOURCE(IDS_MODE_ABANDON)) + CString(MAKEINTRESOURCE(IDS_MODE_YES)) +
                             mode + CString(MAKEINTRESOURCE(IDS_MODE_NO));
    const CString caption(MAKEINTRESOURCE(IDS_MODE_CAPTION));
    return AfxShowMessageBox(m_hWnd, question, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// CheckDlgButton changes one button only, so each is set, which also allows neither to be checked.
// It raises no click message, so showing a mode cannot start the question of the click handlers.
void COutputSetMenuDlg::SetModeRadios(bool multiPoint, bool geometric)
{
    CheckDlgButton(IDC_MULTI_POINT_RADIO, multiPoint ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GEOMETRIC_RADIO, geometric ? BST_CHECKED : BST_UNCHECKED);
}

void COutputSetMenuDlg::ShowMultiPointMode()
{
    SetModeRadios(true, false);
}

void COutputSetMenuDlg::ShowGeometryMode()
{
    SetModeRadios(false, true);
}

void COutputSetMenuDlg::ShowNoMode()
{
    SetModeRadios(false, false);
}

// --- other strip ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COtherMenuDlg, CMenuStripDlg)
    ON_BN_CLICKED(IDC_STRIP_IMAGE_TEST, &COtherMenuDlg::OnImageTest)
    ON_BN_CLICKED(IDC_STRIP_ABOUT, &COtherMenuDlg::OnAbout)
END_MESSAGE_MAP()

COtherMenuDlg::COtherMenuDlg()
    : CMenuStripDlg(IDD_OTHER_MENU)
{
}

void COtherMenuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STRIP_IMAGE_TEST, m_btnImageTest);
    DDX_Control(pDX, IDC_STRIP_ABOUT, m_btnAbout);
}

BOOL COtherMenuDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    StyleStripButton(m_btnImageTest, IDI_STRIP_IMAGE_TEST);
    StyleStripButton(m_btnAbout, IDI_STRIP_ABOUT);
    return TRUE;
}

void COtherMenuDlg::OnImageTest()
{
    // Owned by the outer main window, which it disables: it stays above it
    // and no second copy can open.
    CTestImageDlg dialog(this);
    dialog.DoModal();
}

void COtherMenuDlg::OnAbout()
{
    if (CQUADRELLEDlg* correction = RunningCorrectionWindow())
        correction->OnAbout();
}

// --- communication settings -------------------------------------------------------

CDConSetDlg::CDConSetDlg(CWnd* pParent)
    : CDialog(IDD_COMM_SETTINGS, pParent)
{
}

// A handler of another class, kept beside the settings dialog it opens. The result of DoModal is
// ignored, as nothing is read back from that dialog.
void CTZQCONNECTCONIFG::OnAdvanced()
{
    CDConSetDlg settings(this);
    settings.DoModal();
}
