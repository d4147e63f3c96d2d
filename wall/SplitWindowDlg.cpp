// The wall layout page: construction, start-up, what the main windows call,
// the logical grid, sub-screen selection and clearing.

#include "wall/SplitWindowDlg.h"

#include "core/QUADRELLEApp.h"
#include "core/SettingsFileNotice.h"
#include "core/StartupFiles.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/Encoding.h"
#include "framework/Gdi.h"
#include "framework/ModuleState.h"
#include "framework/MessageBox.h"
#include "resources/fusion_ids.h"
#include "resources/wall_ids.h"
#include "resources/wall_sources_ids.h"
#include "wall/LogicalGridSettings.h"
#include "wall/PortSwitchCommands.h"
#include "wall/WallFrames.h"
#include "wall/WallScreenSelector.h"
#include "wall/WallStrings.h"

namespace {

// The brush is created on the first call and the same handle is handed out on each later one.
// OnCtlColor returns it to the system, which still paints with it afterwards, so no caller may
// delete it. Creating one per message would pile up GDI objects.
HBRUSH PageBrush()
{
    static const HBRUSH brush = ::CreateSolidBrush(CSplitWindowDlg::kPageColor);
    return brush;
}

} // namespace

// Each ranged entry passes the command id to one handler, which works out its choice from it:
// ID_DEVICE_SCENE_LOAD_FIRST + 3 reaches OnLoadDeviceScene and becomes scene 3. The ids of a range
// must therefore stay consecutive and in order in the resources, and the + 7 gives eight scenes
// per range.
BEGIN_MESSAGE_MAP(CSplitWindowDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_QUERYDRAGICON()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_WALL_RELAYOUT, &CSplitWindowDlg::OnRelayout)
    ON_MESSAGE(WM_WALL_HEADER_BUTTON, &CSplitWindowDlg::OnHeaderButton)
    ON_BN_CLICKED(IDC_WALL_REVISE, &CSplitWindowDlg::OnReviseLogicalGrid)
    ON_BN_CLICKED(IDC_WALL_CLEAR, &CSplitWindowDlg::OnClearWindows)
    ON_NOTIFY(NM_RCLICK, IDC_WALL_SOURCE_TREE, &CSplitWindowDlg::OnSourceTreeRClick)
    ON_NOTIFY(NM_RCLICK, IDC_WALL_OUTPUT_TREE, &CSplitWindowDlg::OnOutputTreeRClick)
    ON_COMMAND(ID_FUSION_RENAME, &CSplitWindowDlg::OnRenameOutput)
    ON_COMMAND(ID_FUSION_UNMAP, &CSplitWindowDlg::OnUnmapOutput)
    ON_COMMAND(ID_OUTPUT_RESOLUTION, &CSplitWindowDlg::OnOutputResolution)
    ON_COMMAND(ID_SOURCE_REFRESH, &CSplitWindowDlg::OnRefreshSources)
    ON_COMMAND(ID_SOURCE_RENAME, &CSplitWindowDlg::OnRenameSource)
    ON_COMMAND(ID_SOURCE_EDID_UPDATE, &CSplitWindowDlg::OnEdidUpdate)
    ON_COMMAND(ID_SOURCE_SET_RESOLUTION, &CSplitWindowDlg::OnSetResolution)
    ON_COMMAND(ID_SOURCE_VIDEO_PROPERTIES, &CSplitWindowDlg::OnVideoProperties)
    ON_COMMAND_RANGE(ID_SOURCE_MODE_DVI, ID_SOURCE_MODE_CVBS, &CSplitWindowDlg::OnForceMode)
    ON_COMMAND_RANGE(kPortSwitchCommandBase, kPortSwitchCommandLast, &CSplitWindowDlg::OnSwitchInputPort)
    ON_COMMAND_RANGE(ID_WINDOW_TOP, ID_WINDOW_DOWN, &CSplitWindowDlg::OnStackCommand)
    ON_COMMAND(ID_WINDOW_PROPERTIES, &CSplitWindowDlg::OnWindowProperties)
    ON_COMMAND(ID_WINDOW_LOCK, &CSplitWindowDlg::OnToggleLock)
    ON_COMMAND_RANGE(ID_SUBSCREEN_A, ID_SUBSCREEN_B, &CSplitWindowDlg::OnSelectSubScreen)
    ON_COMMAND_RANGE(ID_LOCAL_SCENE_LOAD_FIRST, ID_LOCAL_SCENE_LOAD_FIRST + 7, &CSplitWindowDlg::OnLoadLocalScene)
    ON_COMMAND_RANGE(ID_LOCAL_SCENE_SAVE_FIRST, ID_LOCAL_SCENE_SAVE_FIRST + 7, &CSplitWindowDlg::OnSaveLocalScene)
    ON_COMMAND_RANGE(ID_DEVICE_SCENE_LOAD_FIRST, ID_DEVICE_SCENE_LOAD_FIRST + 7, &CSplitWindowDlg::OnLoadDeviceScene)
    ON_COMMAND_RANGE(ID_DEVICE_SCENE_SAVE_FIRST, ID_DEVICE_SCENE_SAVE_FIRST + 7, &CSplitWindowDlg::OnSaveDeviceScene)
END_MESSAGE_MAP()

CSplitWindowDlg::CSplitWindowDlg()
    : CDialog(IDD_SPLIT_WINDOW)
{
    // Until a device read says otherwise.
    WallSubScreen& a = GetWallSubScreen(0);
    WallSubScreen& b = GetWallSubScreen(1);
    // The sub-screen records may already hold a size when the page is constructed. The defaults go
    // in only while both widths are zero, so they never replace one that was set earlier.
    if (a.wallWidth == 0 && b.wallWidth == 0) {
        a.wallWidth = 2048;
        a.wallHeight = 768;
        a.cellRows = a.cellColumns = 2;
        // These logical counts last only until OnInitDialog, where ReadLogicalGrid replaces them
        // with the stored ones.
        a.logicalColumns = a.logicalRows = 3;
        b.wallWidth = 1920;
        b.wallHeight = 1080;
        b.cellRows = b.cellColumns = 3;
        b.logicalColumns = b.logicalRows = 2;
    }
}

CSplitWindowDlg::~CSplitWindowDlg() = default;

// Attaches the two tree members to their controls. Before that m_sourceTree has no window handle,
// which is why RebuildSourceTree and SelectedInput test for one first.
void CSplitWindowDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WALL_SOURCE_TREE, m_sourceTree);
    DDX_Control(pDX, IDC_WALL_OUTPUT_TREE, m_outputTree);
}

BOOL CSplitWindowDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int s = 0; s < kSubScreenCount; ++s)
        GetWallSubScreen(s).cellMap.fill(0);

    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    const HINSTANCE resources = AfxGetResourceHandle();
    m_sourceImages.Create(32, 32, ILC_COLOR24, 10, 10);
    // The order of these two icons is fixed: RebuildSourceTree picks image 0 for an input with a
    // signal and image 1 for one without.
    m_sourceImages.Add(::LoadIconW(resources, MAKEINTRESOURCEW(IDI_SOURCE_SIGNAL)));
    m_sourceImages.Add(::LoadIconW(resources, MAKEINTRESOURCEW(IDI_SOURCE_NO_SIGNAL)));
    m_sourceTree.SetImageList(&m_sourceImages, TVSIL_NORMAL);
    m_outputImages.Create(32, 32, ILC_COLOR24, 10, 10);
    // The same icon is added three times, so image indexes 0 to 2 look alike in the output tree.
    for (int i = 0; i < 3; ++i)
        m_outputImages.Add(::LoadIconW(resources, MAKEINTRESOURCEW(IDI_OUTPUT_PORT)));
    m_outputTree.SetImageList(&m_outputImages, TVSIL_NORMAL);
    m_sourceTree.EnableDrag(false);
    m_outputTree.EnableDrag(true);
    // The page registers itself as listener for the drags of the output tree, the only one of the
    // two trees with dragging enabled.
    m_outputTree.AddDragEventListener(this);

    ReadLogicalGrid();
    return TRUE;
}

// Takes the stored grid of both sub-screens into their records, while the two edit boxes show the
// texts of the first one only. m_logicalColumns and m_logicalRows repeat the counts of the
// sub-screen now shown.
void CSplitWindowDlg::ReadLogicalGrid()
{
    const LogicalGridTexts texts = ReadLogicalGridTexts();
    SetDlgItemText(IDC_WALL_GRID_COLUMNS, Encoding::FromUtf8(texts.columns1.c_str()));
    SetDlgItemText(IDC_WALL_GRID_ROWS, Encoding::FromUtf8(texts.rows1.c_str()));
    WallSubScreen& a = GetWallSubScreen(0);
    WallSubScreen& b = GetWallSubScreen(1);
    a.logicalColumns = LogicalGridCount(texts.columns1);
    a.logicalRows = LogicalGridCount(texts.rows1);
    b.logicalColumns = LogicalGridCount(texts.columns2);
    b.logicalRows = LogicalGridCount(texts.rows2);
    m_logicalColumns = CurrentSubScreen().logicalColumns;
    m_logicalRows = CurrentSubScreen().logicalRows;
}

// Rebuilds both sub-screens from the wall configuration in the device state, then shows the first
// one. The stored grid texts are read once, before the loop, and each sub-screen takes its own
// pair from them.
void CSplitWindowDlg::LoadWallLayout()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    const LogicalGridTexts stored = ReadLogicalGridTexts();
    for (int s = 0; s < kSubScreenCount; ++s) {
        const WallConfiguration& configuration = state.wallConfig[s];
        WallSubScreen& sub = GetWallSubScreen(s);
        // If either active size is zero the configuration gives no usable size, and the sub-screen
        // keeps the width and height it had.
        if (configuration.values[WallConfiguration::kHActive] != 0 &&
            configuration.values[WallConfiguration::kVActive] != 0) {
            const WallTotalSize total = configuration.TotalSize();
            sub.wallWidth = total.width;
            sub.wallHeight = total.height;
        }
        m_selectedWindow[s] = kNoWindow;
        sub.FreeAllSlots();
        // The records now refer to another wall.
        ++sub.replacements;
        // The cells must be set before the stored wall is compared below, since the comparison
        // text is built from them.
        sub.cellRows = configuration.Rows();
        sub.cellColumns = configuration.Columns();
        // The operator's grid belongs to the wall it was set on: another
        // processor's wall starts from its own cells, and that wall's grid
        // comes back with its processor.
        const std::string wall = ReadLogicalGridWall(s);
        if (!wall.empty()) {
            // For example, a grid stored for a wall of 2 x 2 cells does not match a processor
            // reporting 3 x 3. Both logical counts become 0 and the fallback below sets them to 3
            // x 3. If no wall was stored, this step is skipped and the counts already in the
            // record stand.
            const bool same = wall == WallCellsText(sub.cellRows, sub.cellColumns);
            sub.logicalColumns = same ? LogicalGridCount(s == 0 ? stored.columns1 : stored.columns2) : 0;
            sub.logicalRows = same ? LogicalGridCount(s == 0 ? stored.rows1 : stored.rows2) : 0;
        }
        // Without a logical grid of the operator's, the wall's own cells are
        // its sub-screens.
        if (sub.logicalColumns <= 0 || sub.logicalRows <= 0) {
            // One missing count discards both: 4 columns with 0 rows also ends up as the wall's
            // own cells, never as a mix of the two.
            sub.logicalColumns = sub.cellColumns;
            sub.logicalRows = sub.cellRows;
        }
    }
    // Sub-screen 0 is read directly because ShowSubScreen(0) below selects it but does not update
    // these two members.
    m_logicalColumns = GetWallSubScreen(0).logicalColumns;
    m_logicalRows = GetWallSubScreen(0).logicalRows;
    m_edges = kEdgeNone;
    ShowSubScreen(0);
}

void CSplitWindowDlg::LoadOutputTable()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int s = 0; s < kSubScreenCount; ++s) {
        WallSubScreen& sub = GetWallSubScreen(s);
        // The map is copied, so a later SetCellInput changes the page's record and leaves the
        // device state as it was read.
        std::copy_n(state.cellOutputs[s], kCellMapSize, sub.cellMap.begin());
    }
    RefreshOutputTree();
    Invalidate(FALSE);
}

// A cell outside the map gives 0, the same value OnInitDialog fills the map with, so a caller
// cannot tell the two apart. Only the cell is checked here; the sub-screen index must already be
// valid.
int CSplitWindowDlg::GetCellInput(int subScreen, int cell) const
{
    if (cell < 0 || cell >= kCellMapSize)
        return 0;
    return GetWallSubScreen(subScreen).cellMap[cell];
}

void CSplitWindowDlg::SetCellInput(int subScreen, int cell, int input)
{
    if (cell >= 0 && cell < kCellMapSize)
        GetWallSubScreen(subScreen).cellMap[cell] = input;
}

// Rows come before columns here, whereas SetSubScreenSize takes the width first. An unknown
// sub-screen is ignored. The logical grid is left alone, and the repaint is skipped while the page
// has no window, so the call also works before the page is created.
void CSplitWindowDlg::SetSubScreenGrid(int rows, int columns, int subScreen)
{
    if (subScreen < 0 || subScreen >= kSubScreenCount)
        return;
    WallSubScreen& sub = GetWallSubScreen(subScreen);
    sub.cellRows = rows;
    sub.cellColumns = columns;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CSplitWindowDlg::SetSubScreenSize(int width, int height, int subScreen)
{
    if (subScreen < 0 || subScreen >= kSubScreenCount)
        return;
    WallSubScreen& sub = GetWallSubScreen(subScreen);
    sub.wallWidth = width;
    sub.wallHeight = height;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

RECT CSplitWindowDlg::GetCanvas()
{
    return LayoutCanvas();
}

// The shift between wall coordinates on the canvas and those of the processor. ToWallPixels
// subtracts it before a frame is sent and LoadWallWindows adds it to what comes back: with an
// offset of 50, a left edge at 150 is sent as 100.
POINT CSplitWindowDlg::GetCanvasOffset()
{
    return CurrentSubScreen().CanvasOffset(LayoutCanvas());
}

void CSplitWindowDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    OnRelayout(0, 0);
}

// Also called directly by OnSize, so a resize and a posted relayout take the same path. Neither
// parameter is used.
LRESULT CSplitWindowDlg::OnRelayout(WPARAM, LPARAM)
{
    LayoutCanvas();
    Invalidate(FALSE);
    return 0;
}

HBRUSH CSplitWindowDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    ::SetBkColor(pDC->GetSafeHdc(), kPageColor);
    // The brush has the same colour as the text background set above, so a label shows no box
    // around its text.
    return PageBrush();
}

HCURSOR CSplitWindowDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CSplitWindowDlg::OnReviseLogicalGrid()
{
    CString columns, rows;
    GetDlgItemText(IDC_WALL_GRID_COLUMNS, columns);
    GetDlgItemText(IDC_WALL_GRID_ROWS, rows);
    if (columns.IsEmpty() || rows.IsEmpty()) {
        AfxMessageBox(kStringDataEmpty);
        return;
    }
    const std::string columnsText(Encoding::ToUtf8(columns));
    const std::string rowsText(Encoding::ToUtf8(rows));
    // Nothing has been changed up to here, so an empty box leaves the old grid in force.
    m_logicalColumns = LogicalGridCount(columnsText);
    m_logicalRows = LogicalGridCount(rowsText);
    const int subScreen = SelectorSubScreen();
    WallSubScreen& sub = GetWallSubScreen(subScreen);
    sub.logicalColumns = m_logicalColumns;
    sub.logicalRows = m_logicalRows;
    // The cells of the wall are stored with the texts, and LoadWallLayout compares them to decide
    // whether this grid still applies. If storing fails the operator is told, but the new grid
    // stays in effect on the page.
    if (!WriteLogicalGrid(subScreen, columnsText, rowsText, WallCellsText(sub.cellRows, sub.cellColumns)))
        TellSettingsNotStored(GetSettingsFilePath());
    Invalidate(FALSE);
}

int CSplitWindowDlg::SelectorSubScreen() const
{
    const auto* selector = dynamic_cast<IWallScreenSelector*>(GetQuadrelleApp()->m_pMainWnd);
    // The selector counts screens from 1: screen 1 is sub-screen 0, and any other answer is taken
    // as sub-screen 1. A main window that is no selector leaves the page's own choice.
    return selector ? (selector->GetCurrentScreen() == 1 ? 0 : 1) : m_currentSubScreen;
}

void CSplitWindowDlg::OnSelectSubScreen(UINT command)
{
    const int subScreen = command == ID_SUBSCREEN_B ? 1 : 0;
    // With a selector the choice is handed to the main window, and this handler does not touch the
    // page's own state.
    if (auto* selector = dynamic_cast<IWallScreenSelector*>(GetQuadrelleApp()->m_pMainWnd))
        selector->SelectScreen(subScreen + 1);
    else
        ShowSubScreen(subScreen);
}

void CSplitWindowDlg::ShowSubScreen(int subScreen)
{
    m_currentSubScreen = subScreen == 1 ? 1 : 0;
    // The scene frames (store all, call, save) are built with this address, so it has to change
    // together with the sub-screen. Both are set even when the page has no window yet.
    m_sceneAddress = m_currentSubScreen == 1 ? kSceneAddressB : kSceneAddressA;
    if (!GetSafeHwnd())
        return;
    ShowSelectedPosition();
    Invalidate(FALSE);
}

void CSplitWindowDlg::OnClearWindows()
{
    char frame[64];
    // The letter names the wall the frame is meant for, so only the shown sub-screen is cleared;
    // with the letter A the frame reads <SHUT,255A>.
    std::snprintf(frame, sizeof frame, "<SHUT,255%c>", CurrentLetter());
    const int result = GetQuadrelleApp()->SendRawCommand(frame, nullptr);
    // Only an answer says the processor heard the frame; it refuses SHUT for
    // a wall it lacks, which has no windows to keep. Without one (no
    // connection, a time-out, a failed send) it still shows its windows, so
    // the canvas keeps them too, and the operator is told why.
    // A lost link was told by the reconnect question, which is all.
    if (IsCommandFailure(result) && result != CMD_REFUSED) {
        CDeviceLink& link = GetQuadrelleApp()->m_deviceLink;
        if (link.OperationLostLink())
            return;
        if (result == CMD_NOT_CONNECTED)
            link.TellNotConnected();
        else
            AfxMessageBox(kStringCommunicationTimeout);
        return;
    }
    WallSubScreen& sub = CurrentSubScreen();
    // The selection goes along with the windows, so that it cannot point at one that no longer
    // exists when the position is shown below.
    m_selectedWindow[m_currentSubScreen] = kNoWindow;
    sub.DropWindows();
    ShowSelectedPosition();
    UpdateWindow();
    Invalidate(FALSE);
}
