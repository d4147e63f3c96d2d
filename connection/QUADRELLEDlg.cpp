/*
 * Builds the correction window and joins it to the rest of the program. OnInitDialog binds the
 * controls, creates the connection dialog and the feature pages, points the pages back at this
 * window and seeds the device state, so that the tabs can be built before a device is read. That
 * order matters: pages must exist before they get an owner, and the feature lists before the tabs
 * are rebuilt. The later methods mostly pass requests on, to the connection dialog or to the split
 * window of the main dialog, and reach the shared state through GetQuadrelleApp.
 */
#include "connection/QUADRELLEDlg.h"

#include "blend/KDBlackLevelDialog.h"
#include "blend/KDBlendDialog.h"
#include "blend/KDColorCorrectDialog.h"
#include "blend/PassivationDlg.h"
#include "connection/ResetDeviceDlg.h"
#include "connection/T610MainDlg.h"
#include "connection/WindowMessages.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "resources/mainwin_ids.h"
#include "timingpages/TimingSetDialog.h"
#include "wall/SplitWindowDlg.h"

namespace {

// Before a device is read every output offers every feature.
constexpr size_t kSeededFeatureCount = 100;
// "Correction thread" (the correction thread works).
constexpr UINT kStringThreadRunning = 18204;
// The id of a control inside the timing page, so it must be looked up in that page and not in this
// window.
constexpr UINT kTimingPageWallControl = 1236;

} // namespace

// The channel radios arrive as one id range, and their handler works out the row from the id. Both
// correction mode boxes share one handler.
BEGIN_MESSAGE_MAP(CQUADRELLEDlg, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(IDC_CHANNEL_RADIO_FIRST, IDC_CHANNEL_RADIO_LAST, &CQUADRELLEDlg::OnChannelRadio)
    ON_BN_CLICKED(IDC_LOAD_CHANNEL_FILES, &CQUADRELLEDlg::OnLoadChannelFiles)
    ON_BN_CLICKED(IDC_SCREEN1, &CQUADRELLEDlg::OnSelectWall1)
    ON_BN_CLICKED(IDC_SCREEN2, &CQUADRELLEDlg::OnSelectWall2)
    ON_BN_CLICKED(IDC_CURE_ALL, &CQUADRELLEDlg::OnCureAll)
    ON_BN_CLICKED(IDC_CURE_CURRENT, &CQUADRELLEDlg::OnCureCurrentChannel)
    ON_BN_CLICKED(IDC_CORRECTION_THREAD, &CQUADRELLEDlg::OnToggleCorrectionThread)
    ON_BN_CLICKED(IDC_GEOMETRY_MODE, &CQUADRELLEDlg::OnCorrectionModeChange)
    ON_BN_CLICKED(IDC_MULTI_POINT_MODE, &CQUADRELLEDlg::OnCorrectionModeChange)
    ON_BN_CLICKED(IDC_COMPUTE_CLOCK, &CQUADRELLEDlg::OnComputeClock)
    ON_BN_CLICKED(IDC_SCENE_SETTING, &CQUADRELLEDlg::OnSceneSetting)
    ON_BN_CLICKED(IDC_SCENE_POLLING, &CQUADRELLEDlg::OnScenePolling)
    ON_BN_CLICKED(IDC_DOWNLOAD_WARP, &CQUADRELLEDlg::OnDownloadWarpTable)
    ON_BN_CLICKED(IDC_DOWNLOAD_RGB, &CQUADRELLEDlg::OnDownloadColourTable)
    ON_NOTIFY(NM_CLICK, IDC_OUTPUT_TREE, &CQUADRELLEDlg::OnTreeClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_OUTPUT_TREE, &CQUADRELLEDlg::OnTreeCustomDraw)
    ON_NOTIFY(TVN_SELCHANGING, IDC_OUTPUT_TREE, &CQUADRELLEDlg::OnTreeSelChange)
    ON_NOTIFY(TVN_SELCHANGED, IDC_OUTPUT_TREE, &CQUADRELLEDlg::OnTreeSelChanged)
    ON_MESSAGE(WM_DEVICE_STATE_MISMATCH, &CQUADRELLEDlg::OnDeviceStateMismatch)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQUADRELLEDlg::CQUADRELLEDlg(CWnd* pParent)
    : CDialog(IDD_QUADRELLE_DIALOG, pParent)
    , m_boardReader(*GetQuadrelleApp(), this)
    , m_channelReader(*GetQuadrelleApp())
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

// The connection dialog is a member whose window is made in OnInitDialog. Its window is destroyed
// here, while every member still exists; the handle is null when the window was never made.
CQUADRELLEDlg::~CQUADRELLEDlg()
{
    if (m_connectDlg.GetSafeHwnd())
        m_connectDlg.DestroyWindow();
}

void CQUADRELLEDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FEATURE_TAB, m_featureTabs);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_CURE_ALL, m_btnCureAll);
    DDX_Control(pDX, IDC_SCREEN1, m_btnScreen1);
    DDX_Control(pDX, IDC_SCREEN2, m_btnScreen2);
    DDX_Control(pDX, IDC_OUTPUT_TREE, m_outputTree);
}

BOOL CQUADRELLEDlg::OnInitDialog()
{
    // Must come first: the base class runs DoDataExchange, which binds m_featureTabs, the wall
    // buttons and the other control members used below.
    CDialog::OnInitDialog();
    // The radio ids are contiguous, so radio k has the id IDC_CHANNEL_RADIO_FIRST + k.
    // OnChannelRadio relies on this when it subtracts the first id to get the row.
    for (int k = 0; k < kChannelRadioCount; ++k) {
        m_channelRadioButtons[k].SubclassDlgItem(IDC_CHANNEL_RADIO_FIRST + k, this);
        m_channelRadios[k] = &m_channelRadioButtons[k];
    }
    // Row 0 is also the starting value of m_selectedRow, so the mark and the stored row agree.
    CheckDlgButton(IDC_CHANNEL_RADIO_FIRST, BST_CHECKED);
    // The same icon is set twice, as the large one (TRUE) and as the small one (FALSE).
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetWindowText(L"QLTV-" + GetProgramVersionText());
    ReadSerialSettings();
    DetectGraphicsAdapters();
    // Made once and modeless, with this window as parent. ShowConnectionDialog and Reconnect only
    // show it, so they need this step to have run.
    m_connectDlg.Create(IDD_CONNECT_CONFIG, this);

    // The pages must exist before AttachPagesToOwner, which uses each page pointer without a test.
    m_featureTabs.CreatePages();
    AttachPagesToOwner();
    CQUADRELLEApp* app = GetQuadrelleApp();
    app->ResetGridTables();
    m_featureTabs.StoreViewSizes();
    AllocateGridTables();
    m_featureTabs.RefreshKeyPointValues();
    // Runs before RebuildTabs is handed the device state, so the first tabs are built from filled
    // feature lists.
    SeedFeatureLists();
    m_featureTabs.RebuildTabs(app->m_deviceState, m_selectedRow);
    // Selecting a tab by code sends no selection notification, so the page has to be shown by a
    // call of its own.
    m_featureTabs.SetCurSel(0);
    m_featureTabs.ShowPage(0);
    SetInitialChecks();
    return TRUE;
}

// Each Page call names a class and an index, and the two must belong together: a changed page
// order or page class has to be followed here.
void CQUADRELLEDlg::AttachPagesToOwner()
{
    m_featureTabs.Page<CTimingSetDialog>(kPageTimingSet)->m_pOwner = this;
    m_featureTabs.Page<CKD4PointDialog>(kPage4Point)->m_pOwner = this;
    m_featureTabs.Page<CKDCurveDialog>(kPageCurve)->m_pOwner = this;
    m_featureTabs.Page<CKDDensityDialog>(kPageDensity)->m_pOwner = this;
    // This page takes its owner through SetHost; this window implements IMultiPointPageHost for
    // it.
    m_featureTabs.Page<CKDComplexCurveDialog>(kPageComplexCurve)->SetHost(this);
    m_featureTabs.Page<CKDBlendDialog>(kPageBlend)->m_pOwner = this;
    // Kept in a local because the callback below captures it. The callback holds plain pointers to
    // this page and this window, so both must outlive it.
    auto* blackLevel = m_featureTabs.Page<CKDBlackLevelDialog>(kPageBlackLevel);
    blackLevel->m_pOwner = this;
    // New band widths give the channel new black-level zones.
    m_featureTabs.Page<CKDBlendDialog>(kPageBlend)->m_onBandWidthsSent = [this, blackLevel](int channel) {
        // The read comes first, so that SetChannel finds the new zones in the device state.
        m_channelReader.ReadBlackLevelData(channel);
        blackLevel->SetChannel(channel);
    };
    m_featureTabs.Page<CKDColorCorrectDialog>(kPageColorCorrect)->m_pOwner = this;
    m_featureTabs.Page<CPassivationDlg>(kPagePassivation)->m_pOwner = this;
    m_featureTabs.Page<CResetDeviceDlg>(kPageResetDevice)->m_pOwner = this;
}

// Appends to the lists and does not clear them, so a second call would make them longer.
void CQUADRELLEDlg::SeedFeatureLists()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    for (int j = 0; j < kChannelTableSize; ++j) {
        // Builds a list of kSeededFeatureCount entries, each 1, the value that SelectChannel tests
        // a feature for.
        app->m_deviceState.outputFeatures.emplace_back(kSeededFeatureCount, 1);
        // The flags alternate by channel: 0, 1, 0, 1 and so on.
        app->m_channelFlags.push_back(j % 2);
    }
}

// Setting a check by code sends no click, so none of the click handlers runs here.
void CQUADRELLEDlg::SetInitialChecks()
{
    CheckDlgButton(IDC_CORRECTION_THREAD, BST_CHECKED);
    SetDlgItemText(IDC_CORRECTION_THREAD, CString(MAKEINTRESOURCE(kStringThreadRunning)));
    CheckDlgButton(IDC_GEOMETRY_MODE, BST_CHECKED);
    m_btnScreen1.SetCheck(BST_CHECKED);
}

// The message comes on hiding as well as on showing, and either disables the multi-point box.
// UpdateCorrectionControls enables it again when the selected channel's record supports that mode.
void CQUADRELLEDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (CWnd* multiPoint = GetDlgItem(IDC_MULTI_POINT_MODE))
        multiPoint->EnableWindow(FALSE);
}

void CQUADRELLEDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before the tab control is bound; there is nothing to lay out then.
    if (!m_featureTabs.GetSafeHwnd())
        return;
    m_featureTabs.LayoutPages();
    // The multi-point view takes the room the window now has.
    if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED)
        if (CWnd* multiPoint = m_featureTabs.PageWindow(kPageComplexCurve); multiPoint && multiPoint->GetSafeHwnd())
            multiPoint->PostMessage(CKDComplexCurveDialog::kRelayoutMessage, 0, 0);
}

void CQUADRELLEDlg::ShowConnectionDialog()
{
    m_connectDlg.ShowWindow(SW_SHOW);
    // A dialog already open comes to the front.
    m_connectDlg.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Shows the dialog even when the link is already open, and otherwise calls the button's handler
// directly.
void CQUADRELLEDlg::Reconnect()
{
    ShowConnectionDialog();
    // The dialog's button toggles: a reconnection that finds the link open
    // again (another answer connected it) leaves it so.
    if (!GetQuadrelleApp()->m_deviceLink.IsConnectionOpen())
        m_connectDlg.OnConnect();
}

void CQUADRELLEDlg::LoadWallLayout()
{
    // Without a main dialog no layout is loaded, but the wall buttons are still set to wall A
    // below.
    if (auto* mainDlg = GetQuadrelleApp()->m_pMainDlg)
        mainDlg->GetSplitWindowDlg()->LoadWallLayout();
    // The layout starts on wall A, and so do the wall buttons.
    ShowChosenWall(1);
}

void CQUADRELLEDlg::LoadOutputTable()
{
    if (auto* mainDlg = GetQuadrelleApp()->m_pMainDlg)
        mainDlg->GetSplitWindowDlg()->LoadOutputTable();
}

void CQUADRELLEDlg::HideWallControls()
{
    m_btnScreen1.ShowWindow(SW_HIDE);
    // The control is a child of the timing page, and a page without it is passed over.
    if (CWnd* wallControl = m_featureTabs.PageWindow(kPageTimingSet)->GetDlgItem(kTimingPageWallControl))
        wallControl->ShowWindow(SW_HIDE);
}
