/*
 * Runs the multi-point grid page: it moves grid points by typed values, spins and arrow keys,
 * changes the grid's density, imports the other corrections, and exchanges grids with files and
 * the device. A point edit goes through the view's m_position into the channel's plane, is
 * refreshed and requested for upload under the correction lock, and is then saved to the automatic
 * file and pushed as an undo snapshot. The planes belong to the application object and are shared
 * with the warp-generation thread. ReplacePlane deletes the old plane, so a pointer from Plane
 * must be fetched again after it.
 */
#include "geometrypages/KDComplexCurveDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "controls/SpinControls.h"
#include "core/OutputManager.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "framework/DataExchange.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "geometry/CornerMapping.h"
#include "geometry/DeviceGridCoordinate.h"
#include "geometry/GridPointHighlight.h"
#include "geometry/SurfaceFit.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/DeviceGridTransfer.h"
#include "geometrypages/GeometryPage.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/MultiPointData.h"
#include "geometrypages/PageValues.h"
#include "resources/geometry_ids.h"

namespace {

constexpr int kAloneBoardThreshold = 320;
// How long ChangeDensity sleeps with the correction lock held before it swaps the plane.
constexpr DWORD kDensityWaitMs = 1000;
// Step sizes in picture units. OnStepChange uses the list position of the chosen text as the index
// here, so kSteps and kStepTexts must keep the same order and length.
constexpr double kSteps[] = {0.5, 1.0, 2.0, 5.0, 10.0, 20.0};
constexpr const wchar_t* kStepTexts[] = {L"0.5", L"1.0", L"2.0", L"5.0", L"10.0", L"20.0"};

CString GridText(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

// The mode radios in wizard order: four pairs, the first of each pair is
// the mode of that wizard step.
constexpr UINT kWizardRadios[] = {IDC_MP_MODE_KEYSTONE,    IDC_MP_MODE_AREA,        IDC_MP_MODE_IN_ROW,
                                  IDC_MP_MODE_IN_COLUMN,   IDC_MP_MODE_MOVE_ROW,    IDC_MP_MODE_MOVE_COLUMN,
                                  IDC_MP_MODE_SINGLE,      IDC_MP_MODE_SINGLE_UNIFORM};
// Indexed by wizard step, in line with kWizardRadios: step 1 owns radios 2 and 3, checks radio 2
// (in row), and so must give kModeInRow here. A change to one table needs the same change in the
// other.
constexpr int kWizardModes[] = {kModeKeystone, kModeInRow, kModeMoveRow, kModeSinglePoint};

// Per mode: radio, whether the X and Y edits are enabled, and which
// direction boxes show (up, down, left, right).
struct ModeControls {
    int mode;
    UINT radio;
    bool xEnabled;
    bool yEnabled;
    bool up, down, left, right;
};
// kModeSinglePointUniform has no row. OnModeRadio therefore handles its radio by hand, and
// UpdateDirectionControls finds no match for it and leaves the edits and boxes as the previous
// mode set them.
constexpr ModeControls kModeControls[] = {
    {kModeKeystone, IDC_MP_MODE_KEYSTONE, true, true, false, false, false, false},
    {kModeArea, IDC_MP_MODE_AREA, true, true, true, true, true, true},
    {kModeInRow, IDC_MP_MODE_IN_ROW, true, false, false, false, true, true},
    {kModeInColumn, IDC_MP_MODE_IN_COLUMN, false, true, true, true, false, false},
    {kModeMoveRow, IDC_MP_MODE_MOVE_ROW, false, true, true, true, false, false},
    {kModeMoveColumn, IDC_MP_MODE_MOVE_COLUMN, true, false, false, false, true, true},
    {kModeSinglePoint, IDC_MP_MODE_SINGLE, true, true, false, false, false, false},
};

struct ToolTip {
    UINT id;
    const wchar_t* text;
};
constexpr ToolTip kToolTips[] = {{IDC_MP_MODE_SINGLE, L"Press Ctrl+'.'"},
                                 {IDC_MP_MODE_KEYSTONE, L"Press Ctrl+'K'"},
                                 {IDC_MP_MODE_MOVE_ROW, L"Press Ctrl+ '\x2190'"},
                                 {IDC_MP_MODE_IN_ROW, L"Press Ctrl+ '\x2192'"},
                                 {IDC_MP_MODE_MOVE_COLUMN, L"Press Ctrl+'\x2191'"},
                                 {IDC_MP_MODE_IN_COLUMN, L"Press Ctrl+'\x2193'"},
                                 {IDC_MP_MODE_SINGLE_UNIFORM, L"Press Ctrl+'D'"}};

// Controls that follow the view's right edge when the page is laid out again:
// the whole column right of the view, so that the grown view covers none.
constexpr UINT kRightHandControls[] = {
    IDC_MP_COORDINATES_GROUP, IDC_MP_X_LABEL,         IDC_MP_Y_LABEL,         IDC_MP_X,
    IDC_MP_Y,                 IDC_MP_SPIN_X,          IDC_MP_SPIN_Y,          IDC_MP_STEP_LABEL,
    IDC_MP_STEP,              IDC_MP_MODE_GROUP,      IDC_MP_MODE_KEYSTONE,   IDC_MP_MODE_AREA,
    IDC_MP_MODE_IN_ROW,       IDC_MP_MODE_IN_COLUMN,  IDC_MP_MODE_MOVE_ROW,   IDC_MP_MODE_MOVE_COLUMN,
    IDC_MP_MODE_SINGLE,       IDC_MP_NEXT_STEP,       IDC_MP_RETURN_TO_HEAD,  IDC_MP_DIRECTION_GROUP,
    IDC_MP_UP,                IDC_MP_DOWN,            IDC_MP_LEFT,            IDC_MP_RIGHT,
    IDC_MP_STORAGE_GROUP,     IDC_MP_SAVE_DEVICE,     IDC_MP_READ_DEVICE,     IDC_MP_UNDO,
    IDC_MP_REDO,              IDC_MP_RESTART,         IDC_MP_GRID_GROUP,      IDC_MP_ROWS_LABEL,
    IDC_MP_ROWS,              IDC_MP_ROWS_DOUBLE,     IDC_MP_ROWS_HALVE,      IDC_MP_COLUMNS_LABEL,
    IDC_MP_COLUMNS,           IDC_MP_COLUMNS_DOUBLE,  IDC_MP_COLUMNS_HALVE,   IDC_MP_IMPORT,
    IDC_MP_LOAD_GRID,         IDC_MP_SAVE_GRID,       IDC_MP_HOMOGENIZATION,  IDC_MP_PRECISION_GROUP,
    IDC_MP_PRECISION};

bool KeyDown(int key)
{
    // The high bit says whether the key is down at this moment; the low bit is masked off because
    // it does not tell that.
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

// The folder of the files the program keeps beside itself, with its
// trailing separator.
CString ProgramFolder()
{
    return CString(AfxGetProgramFilesFolder().c_str());
}

// An empty stamp gives one fixed name per channel, which the automatic file relies on to be found
// again. With a stamp the name differs from second to second, so manual saves are offered a fresh
// name.
CString GridFileName(int channel, const CString& stamp)
{
    CString name;
    if (channel <= kAloneBoardThreshold)
        name.Format(L"%d-Halvorn%s.grid", channel, static_cast<LPCTSTR>(stamp));
    else
        name.Format(L"\x72EC\x7ACB\x901A\x9053%d-TZQ71X_MultiGrid%s.grid", channel - kAloneBoardThreshold + 1,
                    static_cast<LPCTSTR>(stamp));
    return name;
}

// The current folder, however long its path.
CString CurrentFolder()
{
    CString folder;
    DWORD size = MAX_PATH;
    for (;;) {
        // On success the result is the length without the terminating null, otherwise the size
        // needed with it. A path of 300 characters first returns 301 for the 260 buffer; the
        // second round asks with 301, gets 300 and ends. A failing call returns 0 and yields an
        // empty string.
        const DWORD length = ::GetCurrentDirectoryW(size, folder.GetBuffer(static_cast<int>(size)));
        // A longer result is the size needed; another thread may have moved
        // the current folder in between, so ask again until it fits.
        if (length < size) {
            folder.ReleaseBuffer(static_cast<int>(length));
            return folder;
        }
        folder.ReleaseBuffer(0);
        size = length;
    }
}

} // namespace

// The two range entries depend on the resource numbers: the mode radios must lie without gaps
// between IDC_MP_MODE_KEYSTONE and IDC_MP_MODE_AREA, and the direction boxes between IDC_MP_UP and
// IDC_MP_DOWN. Loops further down walk the same ranges.
BEGIN_MESSAGE_MAP(CKDComplexCurveDialog, CDialog)
    ON_EN_KILLFOCUS(IDC_MP_X, &CKDComplexCurveDialog::OnEditXKillFocus)
    ON_EN_KILLFOCUS(IDC_MP_Y, &CKDComplexCurveDialog::OnEditYKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MP_SPIN_X, &CKDComplexCurveDialog::OnSpinX)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MP_SPIN_Y, &CKDComplexCurveDialog::OnSpinY)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MP_MODE_KEYSTONE, IDC_MP_MODE_AREA, &CKDComplexCurveDialog::OnModeRadio)
    ON_CBN_SELCHANGE(IDC_MP_STEP, &CKDComplexCurveDialog::OnStepChange)
    ON_BN_CLICKED(IDC_MP_NEXT_STEP, &CKDComplexCurveDialog::OnNextStep)
    ON_BN_CLICKED(IDC_MP_RETURN_TO_HEAD, &CKDComplexCurveDialog::OnReturnToHead)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MP_UP, IDC_MP_DOWN, &CKDComplexCurveDialog::OnDirectionBox)
    ON_BN_CLICKED(IDC_MP_UNDO, &CKDComplexCurveDialog::OnUndo)
    ON_BN_CLICKED(IDC_MP_REDO, &CKDComplexCurveDialog::OnRedo)
    ON_BN_CLICKED(IDC_MP_RESTART, &CKDComplexCurveDialog::OnRestart)
    ON_BN_CLICKED(IDC_MP_ROWS_DOUBLE, &CKDComplexCurveDialog::OnDoubleRows)
    ON_BN_CLICKED(IDC_MP_ROWS_HALVE, &CKDComplexCurveDialog::OnHalveRows)
    ON_BN_CLICKED(IDC_MP_COLUMNS_DOUBLE, &CKDComplexCurveDialog::OnDoubleColumns)
    ON_BN_CLICKED(IDC_MP_COLUMNS_HALVE, &CKDComplexCurveDialog::OnHalveColumns)
    ON_BN_CLICKED(IDC_MP_IMPORT, &CKDComplexCurveDialog::OnImport)
    ON_BN_CLICKED(IDC_MP_SAVE_GRID, &CKDComplexCurveDialog::OnSaveGrid)
    ON_BN_CLICKED(IDC_MP_LOAD_GRID, &CKDComplexCurveDialog::OnLoadGrid)
    ON_BN_CLICKED(IDC_MP_LOAD_LAST, &CKDComplexCurveDialog::OnLoadLast)
    ON_BN_CLICKED(IDC_MP_HOMOGENIZATION, &CKDComplexCurveDialog::OnHomogenization)
    ON_CBN_SELCHANGE(IDC_MP_PRECISION, &CKDComplexCurveDialog::OnPrecisionChange)
    ON_BN_CLICKED(IDC_MP_SAVE_DEVICE, &CKDComplexCurveDialog::OnSaveToDevice)
    ON_BN_CLICKED(IDC_MP_READ_DEVICE, &CKDComplexCurveDialog::OnReadFromDevice)
    ON_MESSAGE(CKDComplexCurveDialog::kRelayoutMessage, &CKDComplexCurveDialog::OnRelayout)
END_MESSAGE_MAP()

CKDComplexCurveDialog::CKDComplexCurveDialog(CWnd* pParent)
    : CDialog(IDD_COMPLEX_CURVE, pParent)
{
}

CKDComplexCurveDialog::~CKDComplexCurveDialog() = default;

// UpdateData moves this whole set at once, so reading one edit also reads the direction boxes and
// the other edits. The mode radios and the step list are not part of it; they are handled by
// direct calls and kept in m_mode and m_step.
void CKDComplexCurveDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MP_X, m_x);
    DDX_Text(pDX, IDC_MP_Y, m_y);
    DDX_Check(pDX, IDC_MP_UP, m_up);
    DDX_Check(pDX, IDC_MP_DOWN, m_down);
    DDX_Check(pDX, IDC_MP_LEFT, m_left);
    DDX_Check(pDX, IDC_MP_RIGHT, m_right);
    DDX_Text(pDX, IDC_MP_ROWS, m_rows);
    DDX_Text(pDX, IDC_MP_COLUMNS, m_columns);
    DDX_Control(pDX, IDC_MP_PRECISION, m_precisionBox);
}

BOOL CKDComplexCurveDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The view takes the place of the placeholder control. It must exist before SetWizardStep and
    // later SetChannel calls, although most methods also tolerate a null m_pView.
    m_pView = static_cast<CKDComplexCurveView*>(
        CreateGeometryPageView(*this, IDC_COMPLEX_CURVE_VIEW, RUNTIME_CLASS(CKDComplexCurveView)));
    m_pView->m_selected = GridIndex{0, 0};

    m_toolTips.Create(this);
    for (const ToolTip& tip : kToolTips)
        m_toolTips.AddTool(GetDlgItem(tip.id), tip.text);
    m_toolTips.SetDelayTime(200);
    m_toolTips.SetTipTextColor(RGB(0, 0, 255));
    m_toolTips.SetTipBkColor(RGB(255, 255, 255));
    m_toolTips.Activate(TRUE);

    CComboBox* steps = static_cast<CComboBox*>(GetDlgItem(IDC_MP_STEP));
    for (const wchar_t* text : kStepTexts)
        ::SendMessageW(steps->GetSafeHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendMessageW(steps->GetSafeHwnd(), CB_SETCURSEL, 0, 0);
    // Selecting a list entry by message sends no change notification, so OnStepChange does not run
    // and the step has to be set here to match entry 0.
    m_step = kSteps[0];
    CheckDlgButton(IDC_MP_MODE_KEYSTONE, BST_CHECKED);
    // The page starts in keystone mode, which uses no direction box, so the group and its boxes
    // start hidden.
    for (UINT id = IDC_MP_DIRECTION_GROUP; id <= IDC_MP_DOWN; ++id)
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    PrepareFreeSpin(GetDlgItem(IDC_MP_SPIN_X)->GetSafeHwnd());
    PrepareFreeSpin(GetDlgItem(IDC_MP_SPIN_Y)->GetSafeHwnd());

    // These sizes are a starting value for the edits; SetChannel overwrites them with the size of
    // the channel's own plane.
    const GridParams& params = GetQuadrelleApp()->m_gridParams;
    m_columns = params.multiPointColumns;
    m_rows = params.multiPointRows;
    UpdateData(FALSE);
    SetWizardStep(m_wizardStep);
    return TRUE;
}

// Null when the channel has no plane. The pointer is good until the next ReplacePlane for this
// channel, which deletes the object behind it.
CDoublePointArray* CKDComplexCurveDialog::Plane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    return app.GridPlane(app.m_multiPointGrids, m_channel);
}

// Reads the fields, not the boxes on screen, so it is as fresh as the last UpdateData(TRUE);
// OnDirectionBox does one at each click.
SpreadDirections CKDComplexCurveDialog::Directions() const
{
    return SpreadDirections{m_up != 0, m_down != 0, m_left != 0, m_right != 0};
}

// --- channel, caption and layout ---------------------------------------------------

CString CKDComplexCurveDialog::ChannelCaption() const
{
    // A width or height of 0 means that no output timing is known, and the caption says so in
    // place of showing "0x0". Otherwise it reads like "1920x1080 @ 60Hz" after the label.
    const __st_timing__& timing = GetQuadrelleApp()->m_deviceState.outputChannels[m_channel].outputTiming;
    if (timing.m_Hactive == 0 || timing.m_Vactive == 0)
        return CString(MAKEINTRESOURCE(IDS_NO_OUTPUT_RESOLUTION));
    CString caption;
    const CString label(MAKEINTRESOURCE(IDS_CURRENT_OUTPUT_RESOLUTION));
    caption.Format(L"%s\xFF1A%dx%d @ %dHz", static_cast<LPCTSTR>(label), timing.m_Hactive, timing.m_Vactive,
                   timing.m_Hz);
    return caption;
}

// Rebuilds the list from the modes the output reports, and hides the box with its group when there
// are none. The output manager counts outputs from 1, hence m_channel + 1.
void CKDComplexCurveDialog::FillPrecisionBox()
{
    if (!m_precisionBox.GetSafeHwnd())
        return;
    const HWND box = m_precisionBox.GetSafeHwnd();
    ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
    const std::vector<int> modes = COutputManager::GetInstance()->GetPrecisionModes(m_channel + 1);
    const int show = modes.empty() ? SW_HIDE : SW_SHOW;
    m_precisionBox.ShowWindow(show);
    GetDlgItem(IDC_MP_PRECISION_GROUP)->ShowWindow(show);
    const int current = COutputManager::GetInstance()->GetWarpPrecision(m_channel + 1);
    for (int mode : modes) {
        CString text;
        if (mode == kWarpPrecisionHigh)
            text = CString(MAKEINTRESOURCE(IDS_HIGH_PRECISION));
        else if (mode == kWarpPrecisionStandard)
            text = CString(MAKEINTRESOURCE(IDS_STANDARD_ACCURACY));
        else if (mode == kWarpPrecisionLow)
            text = CString(MAKEINTRESOURCE(IDS_LOW_PRECISION));
        // The message returns the position the text was given. The mode number is attached to that
        // position as item data, so OnPrecisionChange can read the mode back without relying on
        // the order of the entries.
        const LRESULT item = ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
        ::SendMessageW(box, CB_SETITEMDATA, item, mode);
        if (mode == current)
            ::SendMessageW(box, CB_SETCURSEL, item, 0);
    }
}

// Makes a channel current for the page, the application and the warp generation together. A number
// outside the channel table changes nothing. The method also works before the window exists: the
// state is set, and the steps that need the dialog's window are left out.
void CKDComplexCurveDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    if (m_pView)
        m_pView->SetLabel(ChannelCaption());
    FillPrecisionBox();
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        app.m_currentChannel = channel;
        app.m_warpChannel = channel;
        // The record always follows the plane: the plane's own size is the truth.
        if (const CDoublePointArray* plane = Plane()) {
            app.m_gridParams.multiPointColumns = plane->xDim;
            app.m_gridParams.multiPointRows = plane->yDim;
            // The built parameters are set equal to the current ones in the same locked step, here
            // and in ReplacePlane, so that adopting the plane's size leaves no difference between
            // the two records.
            app.m_builtGridParams = app.m_gridParams;
            m_columns = plane->xDim;
            m_rows = plane->yDim;
        }
    }
    // The selected point's position still belongs to the previous channel, so it is read anew
    // before the view is refreshed.
    if (m_pView)
        m_pView->TakeSelectedPosition();
    if (!GetSafeHwnd())
        return;
    UpdateData(FALSE);
    Invalidate();
    if (m_pView)
        m_pView->Refresh();
}

void CKDComplexCurveDialog::RefreshCaption()
{
    // Reads the edits back into the fields first, so a caller that has changed fields must show
    // them beforehand or lose the change. ResetAllChannels does so with its UpdateData(FALSE).
    UpdateData(TRUE);
    if (m_pView)
        m_pView->SetLabel(ChannelCaption());
    Invalidate();
    if (m_pView)
        m_pView->Refresh();
}

// Stretches the view to the owner's new size and shifts the column of controls by the same amount.
// With the owner's right edge at 1200 and a group 220 wide, the view's right edge goes to 1200 -
// 220 - 25 = 955; if it was at 700 before, the controls move by 255. A second call at the same
// size shifts them by 0.
LRESULT CKDComplexCurveDialog::OnRelayout(WPARAM, LPARAM)
{
    CWnd* owner = GetParent();
    CWnd* group = GetDlgItem(IDC_MP_COORDINATES_GROUP);
    CWnd* frameWnd = GetDlgItem(IDC_COMPLEX_CURVE_VIEW);
    if (!owner || !group || !frameWnd)
        return 0;
    CRect tabs;
    owner->GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    CRect groupRect;
    // This rectangle can stay in screen coordinates, since just its width is used; the other two
    // are converted to the dialog's own.
    group->GetWindowRect(&groupRect);
    CRect frame;
    frameWnd->GetWindowRect(&frame);
    ScreenToClient(&frame);
    const CRect placed(frame.left, frame.top, tabs.right - groupRect.Width() - 25, tabs.bottom - 10);
    frameWnd->MoveWindow(&placed);
    if (m_pView)
        m_pView->MoveWindow(&placed);
    {
        // The view's size is part of the shared grid parameters, so it is changed under the lock
        // and must follow every resize of the view done here.
        CorrectionLock lock(*GetQuadrelleApp());
        GetQuadrelleApp()->m_gridParams.multiPointViewWidth = placed.Width();
        GetQuadrelleApp()->m_gridParams.multiPointViewHeight = placed.Height();
    }
    // Measured against the frame rectangle taken before the move, which still holds the old right
    // edge.
    const int shift = placed.right - frame.right;
    for (UINT id : kRightHandControls)
        if (CWnd* control = GetDlgItem(id)) {
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            rect.OffsetRect(shift, 0);
            control->MoveWindow(&rect);
        }
    return 0;
}

// --- grid reset -------------------------------------------------------------------

void CKDComplexCurveDialog::ResetGrid()
{
    // Without a size given, the grid is laid over the input resolution; ResetAllChannels passes
    // the size of each output instead.
    ResetGrid(GetQuadrelleApp()->GetInputResolution());
}

// Spreads the points evenly from 0 to the full width and height. With 17 columns over 1920, column
// 8 gets 8 * 1920 / 16 = 960 and column 16 gets 1920. The plane needs at least two columns and two
// rows for the division. Nothing is repainted or uploaded here; that is left to the caller.
void CKDComplexCurveDialog::ResetGrid(CSize picture)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    CDoublePointArray* plane = Plane();
    if (!plane)
        return;
    // The regular grid of the plane's own size.
    for (int i = 0; i < plane->xDim; ++i)
        for (int j = 0; j < plane->yDim; ++j)
            plane->GetPoint(i, j) = DoublePoint{i * static_cast<double>(picture.cx) / (plane->xDim - 1),
                                                j * static_cast<double>(picture.cy) / (plane->yDim - 1)};
}

void CKDComplexCurveDialog::ResetAllChannels()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    int first = -1;
    for (int channel = 0; channel < kChannelTableSize; ++channel)
        if (state.outputPresent[channel] != 0) {
            // ResetGrid works on the plane of m_channel, so the member is moved along with the
            // loop and set to the first present output afterwards.
            m_channel = channel;
            // Each over its own picture: the outputs need not share the
            // selected output's resolution.
            const __st_timing__& timing = state.outputChannels[channel].outputTiming;
            ResetGrid(timing.m_Hactive > 0 && timing.m_Vactive > 0 ? CSize(timing.m_Hactive, timing.m_Vactive)
                                                                   : GetQuadrelleApp()->GetInputResolution());
            if (first < 0)
                first = channel;
        }
    // Without a present output the channel stays, but its caption follows
    // the device just read rather than the last one.
    if (first >= 0)
        m_channel = first;
    if (m_pView)
        m_pView->SetLabel(ChannelCaption());
    if (!GetSafeHwnd())
        return;
    UpdateData(FALSE);
    RefreshCaption();
}

// Takes ownership of the new plane and hands it to the application's table, deleting the old one.
// The sizes are read first because release empties the pointer. For the current channel the shared
// parameters and the page's edits follow in the same locked step, so no reader holding the lock
// sees a plane with another plane's size.
void CKDComplexCurveDialog::ReplacePlane(int channel, std::unique_ptr<CDoublePointArray> plane)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const int columns = plane->xDim;
    const int rows = plane->yDim;
    bool resized = true;
    {
        CorrectionLock lock(app);
        if (const CDoublePointArray* old = app.m_multiPointGrids[channel])
            resized = old->xDim != columns || old->yDim != rows;
        delete app.m_multiPointGrids[channel];
        app.m_multiPointGrids[channel] = plane.release();
        // This table is keyed by output number, counted from 1, while the plane table is indexed
        // from 0.
        m_sizeTable[channel + 1] = {columns, rows};
        if (channel == m_channel) {
            app.m_gridParams.multiPointColumns = columns;
            app.m_gridParams.multiPointRows = rows;
            app.m_builtGridParams = app.m_gridParams;
            m_columns = columns;
            m_rows = rows;
        }
    }
    // Snapshots are flat lists of points without a size, so after a resize they would be copied
    // back into the wrong rows and columns. A replacement of equal size keeps them usable, and the
    // history stays.
    if (resized)
        ClearChannelHistory(channel);
}

// For planes that were exchanged without ReplacePlane: the remembered sizes and the history of all
// channels are dropped, and SetChannel adopts the size and selected position of the current plane.
void CKDComplexCurveDialog::TakeReplacedPlanes()
{
    m_sizeTable.clear();
    for (int channel = 0; channel < kChannelTableSize; ++channel)
        ClearChannelHistory(channel);
    SetChannel(m_channel);
}

// --- coordinates, spins and keys ----------------------------------------------------

void CKDComplexCurveDialog::ShowPointCoordinates(bool show, CPoint, double x, double y)
{
    if (!show || !GetSafeHwnd())
        return;
    // Cuts to two decimals toward zero: 12.349 is shown as 12.34 and -0.057 as -0.05. The edit can
    // thus differ slightly from the point's real position, which stays in the view's m_position.
    m_x = static_cast<double>(static_cast<long long>(x * 100)) / 100;
    m_y = static_cast<double>(static_cast<long long>(y * 100)) / 100;
    UpdateData(FALSE);
}

// Shared end of typed values and spins. The offset goes into m_dx and m_dy as well as into the
// position, and all of it must be set before the view's Refresh. The snapshot is pushed last, so
// the head of the undo list is the state after the edit.
void CKDComplexCurveDialog::ApplyEditedPosition(double dx, double dy)
{
    if (!Plane() || !m_pView)
        return;
    CKDComplexCurveView& view = *m_pView;
    view.m_dx = dx;
    view.m_dy = dy;
    view.m_position.x += dx;
    view.m_position.y += dy;
    view.StoreSelectedPoint();
    // The typed move spreads as the mode says, as a key's does.
    m_keyMove = 1;
    {
        CQUADRELLEApp& app = *GetQuadrelleApp();
        CorrectionLock lock(app);
        view.Refresh();
        RequestEditUpload(app);
    }
    // Saved after the lock is given back, so that file work does not hold up the warp-generation
    // thread.
    AutoSaveGrid();
    PushUndoSnapshot();
}

void CKDComplexCurveDialog::OnEditXKillFocus()
{
    const double old = m_x;
    UpdateData(TRUE);
    // Leaving the edit as it was shown (a click into the view takes the
    // focus from it) moves nothing, even a point held beyond what may be
    // typed (from a file or the flash).
    if (!m_pView || m_x == old)
        return;
    m_x = HeldTypedPosition(m_x);
    if (m_x == old) {
        // Held back to where the point already lies: nothing moves, and the
        // edit shows the point again.
        UpdateData(FALSE);
        return;
    }
    // The pair is checked, so a new x is judged together with the y shown. A refused value is put
    // back in both the field and the edit, which makes the next loss of focus count as unchanged.
    if (!m_pView->IsPointInRange(m_x, m_y)) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_POINT_OUT_OF_RANGE)));
        m_x = old;
        UpdateData(FALSE);
        return;
    }
    // The offset is taken from the real position, not from the rounded value shown earlier. With
    // the point at 100.004 and 150 typed, it is 49.996, and the point lands at 150.
    ApplyEditedPosition(m_x - m_pView->m_position.x, 0);
}

void CKDComplexCurveDialog::OnEditYKillFocus()
{
    const double old = m_y;
    UpdateData(TRUE);
    // Leaving the edit as it was shown (a click into the view takes the
    // focus from it) moves nothing, even a point held beyond what may be
    // typed (from a file or the flash).
    if (!m_pView || m_y == old)
        return;
    m_y = HeldTypedPosition(m_y);
    if (m_y == old) {
        // Held back to where the point already lies: nothing moves, and the
        // edit shows the point again.
        UpdateData(FALSE);
        return;
    }
    if (!m_pView->IsPointInRange(m_x, m_y)) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_POINT_OUT_OF_RANGE)));
        m_y = old;
        UpdateData(FALSE);
        return;
    }
    ApplyEditedPosition(0, m_y - m_pView->m_position.y);
}

void CKDComplexCurveDialog::OnSpinX(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int delta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // Moving a whole column goes the way of the arrow keys, which also asks CanMoveSelected and
    // records a starting snapshot. The other modes apply the step directly.
    if (m_mode == kModeMoveColumn) {
        MovePointByKey(delta < 0 ? VK_LEFT : VK_RIGHT);
        return;
    }
    if (!m_pView || !Plane())
        return;
    const double moved = delta < 0 ? m_step : -m_step;
    ApplyEditedPosition(moved, 0);
}

void CKDComplexCurveDialog::OnSpinY(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int delta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // The same detour as in OnSpinX, here for moving a whole row.
    if (m_mode == kModeMoveRow) {
        MovePointByKey(delta < 0 ? VK_UP : VK_DOWN);
        return;
    }
    if (!m_pView || !Plane())
        return;
    const double moved = delta < 0 ? m_step : -m_step;
    ApplyEditedPosition(0, moved);
}

// Moves the selected point by one step if the mode permits that direction. Modes that work
// vertically ignore left and right, and those that work horizontally ignore up and down; the
// remaining modes take both. Each refusal after m_keyMove was set puts it back to 0, so a move
// that did not happen leaves no mark.
void CKDComplexCurveDialog::MovePointByKey(UINT key)
{
    if (!m_pView)
        return;
    m_keyMove = 1;
    // Snapshots are pushed after an edit, so the first one needs the untouched grid below it.
    // Without this entry the first key move could not be undone, as Undo wants at least two.
    if (GetUndoCount(m_channel) == 0)
        PushUndoSnapshot();
    double dx = 0;
    double dy = 0;
    const bool vertical = m_mode == kModeInColumn || m_mode == kModeMoveRow;
    const bool horizontal = m_mode == kModeInRow || m_mode == kModeMoveColumn;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (vertical) {
            m_keyMove = 0;
            return;
        }
        dx = key == VK_LEFT ? -m_step : m_step;
        break;
    default:
        if (horizontal) {
            m_keyMove = 0;
            return;
        }
        dy = key == VK_UP ? -m_step : m_step;
        break;
    }
    CKDComplexCurveView& view = *m_pView;
    // CanMoveSelected takes no arguments, so the intended step is left in the view before it is
    // asked. The position itself changes after it agrees.
    view.m_dx = dx;
    view.m_dy = dy;
    if (!view.CanMoveSelected()) {
        m_keyMove = 0;
        return;
    }
    view.m_position.x += dx;
    view.m_position.y += dy;
    {
        CQUADRELLEApp& app = *GetQuadrelleApp();
        // Storing the point, refreshing and raising the request form one locked step, so the
        // warp-generation thread cannot pick up a half-finished move.
        CorrectionLock lock(app);
        view.StoreSelectedPoint();
        view.Refresh();
        RequestEditUpload(app);
    }
    AutoSaveGrid();
    PushUndoSnapshot();
}

// Moves the selection without moving a point. It is held inside the plane: at column 0 the left
// key stays at 0, and at the last row the down key stays there. The position is then taken from
// the plane, so the next move starts from the newly selected point.
void CKDComplexCurveDialog::MoveSelectionByKey(UINT key)
{
    CDoublePointArray* plane = Plane();
    if (!m_pView || !plane)
        return;
    GridIndex& selected = m_pView->m_selected;
    switch (key) {
    case VK_LEFT:
        selected.column = std::max(selected.column - 1, 0);
        break;
    case VK_UP:
        selected.row = std::max(selected.row - 1, 0);
        break;
    case VK_RIGHT:
        selected.column = std::min(selected.column + 1, plane->xDim - 1);
        break;
    default:
        selected.row = std::min(selected.row + 1, plane->yDim - 1);
        break;
    }
    m_pView->m_position = plane->GetPoint(selected.column, selected.row);
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // The lock is tried and given straight back, just to learn whether the device is in use. When
    // it is, the highlight is skipped and the key press does not wait.
    if (app.TryLockDevice()) {
        app.UnlockDevice();
        HighlightGridPoint(m_channel + 1, selected.row, selected.column);
    }
    m_pView->Refresh();
}

BOOL CKDComplexCurveDialog::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control gets the message before any early return below, since it needs the mouse
    // messages to time its tips.
    if (m_toolTips.GetSafeHwnd())
        m_toolTips.RelayEvent(pMsg);
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    switch (key) {
    // Swallowed, because a dialog otherwise takes Escape as Cancel and the page would close.
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN: {
        const HWND focus = ::GetFocus();
        // Moving the focus on is what applies the typed value: the edit loses the focus and its
        // kill-focus handler does the work. Return is swallowed in either case, so it does not
        // trigger a default button.
        if (focus == GetDlgItem(IDC_MP_X)->GetSafeHwnd() || focus == GetDlgItem(IDC_MP_Y)->GetSafeHwnd())
            NextDlgCtrl();
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // With Shift the arrows change the selection, without it they move the point. Both end
        // here, so the dialog does not use the arrows to walk through its controls.
        if (KeyDown(VK_SHIFT)) {
            MoveSelectionByKey(key);
            ClearUndoHistory();
        } else {
            MovePointByKey(key);
        }
        return TRUE;
    default:
        break;
    }
    if (!KeyDown(VK_CONTROL))
        return CDialog::PreTranslateMessage(pMsg);
    int mode = -1;
    if (key == VK_DECIMAL)
        mode = kModeSinglePoint;
    else if (key == 'K')
        mode = kModeKeystone;
    else if (key == 'D')
        mode = kModeSinglePointUniform;
    if (mode >= 0) {
        // The radio is found by adding the mode to the first radio's id, so the mode numbers must
        // equal the offsets of the radios in the resource numbering.
        for (UINT id = IDC_MP_MODE_KEYSTONE; id <= IDC_MP_MODE_AREA; ++id)
            CheckDlgButton(id, id == static_cast<UINT>(IDC_MP_MODE_KEYSTONE + mode) ? BST_CHECKED : BST_UNCHECKED);
        m_mode = mode;
        ClearDirections();
        return TRUE;
    }
    if (key == 'Z') {
        Undo();
        return TRUE;
    }
    if (key == 'Y') {
        Redo();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// --- modes and the wizard --------------------------------------------------------------

void CKDComplexCurveDialog::ClearDirections()
{
    m_up = m_down = m_left = m_right = 0;
    // Writes the cleared boxes to the screen, along with the other exchanged fields; skipped as
    // long as there is no window.
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

// UpdateDirectionControls goes by the radio that is checked, not by m_mode, so the matching radio
// must be checked before this is called. A click does that by itself; OnReturnToHead does it by
// hand.
void CKDComplexCurveDialog::SetMode(int mode)
{
    m_mode = mode;
    ClearDirections();
    UpdateDirectionControls();
}

void CKDComplexCurveDialog::OnModeRadio(UINT id)
{
    int mode = kModeSinglePoint;
    for (const ModeControls& controls : kModeControls)
        if (controls.radio == id)
            mode = controls.mode;
    if (id == IDC_MP_MODE_SINGLE_UNIFORM)
        mode = kModeSinglePointUniform;
    SetMode(mode);
}

void CKDComplexCurveDialog::OnStepChange()
{
    const int index = static_cast<int>(::SendMessageW(GetDlgItem(IDC_MP_STEP)->GetSafeHwnd(), CB_GETCURSEL, 0, 0));
    // Without a selection the index is -1, and the smallest step is used.
    m_step = index >= 0 && index < static_cast<int>(std::size(kSteps)) ? kSteps[index] : kSteps[0];
}

// Looks for the checked mode radio and applies its table row: which direction boxes show and which
// of the X and Y edits, with their spins, are enabled. The group frame shows when at least one box
// does. If no radio of the table is checked, the controls stay as they are.
void CKDComplexCurveDialog::UpdateDirectionControls()
{
    for (const ModeControls& controls : kModeControls) {
        if (IsDlgButtonChecked(controls.radio) != BST_CHECKED)
            continue;
        const std::pair<UINT, bool> boxes[] = {{IDC_MP_UP, controls.up},
                                               {IDC_MP_DOWN, controls.down},
                                               {IDC_MP_LEFT, controls.left},
                                               {IDC_MP_RIGHT, controls.right}};
        bool any = false;
        for (const auto& [id, shown] : boxes) {
            GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
            any = any || shown;
        }
        GetDlgItem(IDC_MP_DIRECTION_GROUP)->ShowWindow(any ? SW_SHOW : SW_HIDE);
        GetDlgItem(IDC_MP_X)->EnableWindow(controls.xEnabled);
        GetDlgItem(IDC_MP_SPIN_X)->EnableWindow(controls.xEnabled);
        GetDlgItem(IDC_MP_Y)->EnableWindow(controls.yEnabled);
        GetDlgItem(IDC_MP_SPIN_Y)->EnableWindow(controls.yEnabled);
        return;
    }
}

// Enables the pair of radios that belongs to the step, disables the others and checks the first of
// the pair. At step 2 these are radios 4 and 5, with 4 checked. Checking by code sends no click,
// so m_mode is set here directly.
void CKDComplexCurveDialog::SetWizardStep(int step)
{
    for (int k = 0; k < static_cast<int>(std::size(kWizardRadios)); ++k) {
        const bool inPair = k / 2 == step;
        GetDlgItem(kWizardRadios[k])->EnableWindow(inPair);
        CheckDlgButton(kWizardRadios[k], inPair && k % 2 == 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    m_mode = kWizardModes[std::clamp(step, 0, 3)];
}

void CKDComplexCurveDialog::OnNextStep()
{
    for (UINT id : {IDC_MP_UP, IDC_MP_DOWN, IDC_MP_LEFT, IDC_MP_RIGHT})
        CheckDlgButton(id, BST_UNCHECKED);
    // Step 3 is the last; pressing the button there sets up the same step again.
    if (m_wizardStep != 3)
        ++m_wizardStep;
    SetWizardStep(m_wizardStep);
    UpdateDirectionControls();
}

void CKDComplexCurveDialog::OnReturnToHead()
{
    for (UINT id : {IDC_MP_UP, IDC_MP_DOWN, IDC_MP_LEFT, IDC_MP_RIGHT})
        CheckDlgButton(id, BST_UNCHECKED);
    // Coming back from a later step also resets the grid through Restart. At step 0 the grid is
    // kept, and the mode alone goes back to keystone.
    if (m_wizardStep != 0) {
        m_wizardStep = 0;
        SetWizardStep(0);
        Restart();
    }
    for (UINT id = IDC_MP_MODE_KEYSTONE; id <= IDC_MP_MODE_AREA; ++id)
        if (id != IDC_MP_MODE_SINGLE_UNIFORM)
            CheckDlgButton(id, id == IDC_MP_MODE_KEYSTONE ? BST_CHECKED : BST_UNCHECKED);
    SetMode(kModeKeystone);
    UpdateDirectionControls();
}

void CKDComplexCurveDialog::OnDirectionBox(UINT)
{
    // Brings the boxes into the fields at once, because Directions reads the fields.
    UpdateData(TRUE);
}

// Puts the current channel's grid back to regular, in keystone mode, and has the correction
// computed and sent anew. The automatic file is overwritten with the regular grid too. No undo
// snapshot is pushed here.
void CKDComplexCurveDialog::Restart()
{
    ResetGrid();
    m_mode = kModeKeystone;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    if (m_pView)
        m_pView->Refresh();
    RaiseCorrectionRequest(app, kRequestRecompute);
    AutoSaveGrid();
    Invalidate();
    RaiseCorrectionRequest(app, kRequestFull);
    app.m_deviceLink.TellNotConnectedAfterHandlers();
    m_x = m_y = 0;
    if (m_pView) {
        // The regular grid has its first point at 0, 0, so the selection can be set to it without
        // reading the plane.
        m_pView->m_position = DoublePoint{0, 0};
        m_pView->m_selected = GridIndex{0, 0};
    }
    UpdateData(FALSE);
}

void CKDComplexCurveDialog::OnRestart()
{
    OnReturnToHead();
    Restart();
}

// --- undo history -------------------------------------------------------------------

int CKDComplexCurveDialog::GetUndoCount(int channel) const
{
    return channel >= 0 && channel < kChannelTableSize ? static_cast<int>(MultiPointUndoLists[channel].GetCount()) : 0;
}

// Adds the present grid at the head of the channel's list. Nothing is recorded while
// m_historyState is 1 or 2, as set by Undo and Redo, until ClearUndoHistory puts it back to 0. The
// oldest entry is dropped before the push, so the list does not grow beyond
// kUndoSnapshotsPerChannel.
void CKDComplexCurveDialog::PushUndoSnapshot()
{
    const CDoublePointArray* plane = Plane();
    if (m_historyState != 0 || !plane)
        return;
    MultiPointUndoList& list = MultiPointUndoLists[m_channel];
    if (list.GetCount() > kUndoSnapshotsPerChannel - 1)
        list.RemoveTail();
    // The list holds the only copy of a snapshot: an empty record goes in
    // and the plane is copied into it there.
    static tagRecord empty;
    tagRecord& snapshot = list.GetAt(list.AddHead(empty));
    // The smaller of the two counts limits the copy, so a plane larger than a record cannot write
    // past its end.
    std::copy_n(plane->Points(), std::min<size_t>(plane->PointCount(), kUndoRecordPoints), snapshot.points);
}

// Copies the points back by their flat index, which is right only for a plane of the size it had
// at the snapshot; ReplacePlane clears the history on a resize for this reason. It pushes no
// snapshot of its own, so stepping through the history does not alter the list.
void CKDComplexCurveDialog::RestoreSnapshot(const tagRecord& record)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        CDoublePointArray* plane = Plane();
        if (!plane)
            return;
        std::copy_n(record.points, std::min<size_t>(plane->PointCount(), kUndoRecordPoints), plane->Points());
        if (m_pView) {
            // The view keeps its own copy of the selected position. It is read again here, or the
            // next move would start from where the point was before the restore.
            const GridIndex s = m_pView->m_selected;
            if (s.column < plane->xDim && s.row < plane->yDim)
                m_pView->m_position = plane->GetPoint(s.column, s.row);
            m_pView->Refresh();
        }
        RequestEditUpload(app);
    }
    AutoSaveGrid();
}

// Position 0 is the newest snapshot, which is the grid as it stands, so undo goes to the next
// older one. With snapshots C, B, A from the newest, the first call restores entry 1 (B), the
// second entry 2 (A), and the third finds no entry 3 and changes nothing.
void CKDComplexCurveDialog::Undo()
{
    const MultiPointUndoList& list = MultiPointUndoLists[m_channel];
    if (list.GetCount() <= 1)
        return;
    const POSITION position = list.FindIndex(m_undoPosition[m_channel] + 1);
    if (!position)
        return;
    m_historyState = 1;
    ++m_undoPosition[m_channel];
    RestoreSnapshot(list.GetAt(position));
}

// Walks back toward the newest entry: from position 2 it restores entry 1. At position 0 there is
// nothing newer.
void CKDComplexCurveDialog::Redo()
{
    const MultiPointUndoList& list = MultiPointUndoLists[m_channel];
    if (list.GetCount() < 2 || m_undoPosition[m_channel] == 0)
        return;
    const POSITION position = list.FindIndex(m_undoPosition[m_channel] - 1);
    if (!position)
        return;
    m_historyState = 2;
    --m_undoPosition[m_channel];
    RestoreSnapshot(list.GetAt(position));
}

// Acts only after an undo or redo; otherwise the snapshots are kept. m_historyState is shared by
// the channels, so the positions of all of them return to 0, while just the current channel's list
// is emptied.
void CKDComplexCurveDialog::ClearUndoHistory()
{
    if (m_historyState != 1 && m_historyState != 2)
        return;
    m_historyState = 0;
    std::fill(std::begin(m_undoPosition), std::end(m_undoPosition), 0);
    MultiPointUndoLists[m_channel].RemoveAll();
}

// Empties the given channel's list in any case, unlike ClearUndoHistory, whose call here ends an
// undo or redo still in progress.
void CKDComplexCurveDialog::ClearChannelHistory(int channel)
{
    ClearUndoHistory();
    MultiPointUndoLists[channel].RemoveAll();
    m_undoPosition[channel] = 0;
}

void CKDComplexCurveDialog::OnUndo()
{
    Undo();
}

void CKDComplexCurveDialog::OnRedo()
{
    Redo();
}

// --- density ------------------------------------------------------------------------

bool CKDComplexCurveDialog::ChangeDensity(bool rows, bool doubling)
{
    // Common path of the four density buttons. It returns false when there is no plane or the size
    // limit is reached, and ResampleToGridSize uses that to stop its loops.
    CDoublePointArray* plane = Plane();
    if (!plane)
        return false;
    // The plane's own size, not the page's, so that no step leaves 17 ... 65.
    const int count = rows ? plane->yDim : plane->xDim;
    if (doubling ? count >= kMultiPointLargest : count <= kMultiPointSmallest)
        return false;
    ::DeleteFileW(ProgramFolder() + L"MultiPointData.dat");
    ClearUndoHistory();
    BeginHostProgress(GridText(IDS_GRID_RESIZING));
    CQUADRELLEApp& app = *GetQuadrelleApp();
    int newCount = count;
    {
        CorrectionLock lock(app);
        // A request still pending was meant for the old grid, so it is withdrawn before the wait.
        app.m_correctionRequest = kRequestIdle;
        // The warp-generation thread must not start on the old grid meanwhile.
        ::Sleep(kDensityWaitMs);
        StepHostProgress();
        std::unique_ptr<CDoublePointArray> resized =
            rows ? (doubling ? ::DoubleRows(*plane) : ::HalveRows(*plane))
                 : (doubling ? ::DoubleColumns(*plane) : ::HalveColumns(*plane));
        newCount = rows ? resized->yDim : resized->xDim;
        // The plane pointer fetched at the top is dead from here on; the code below calls Plane
        // again for the new one.
        ReplacePlane(m_channel, std::move(resized));
    }
    EndHostProgress();
    if (m_pView) {
        int& line = rows ? m_pView->m_selected.row : m_pView->m_selected.column;
        if (line == count - 1)
            line = newCount - 1;
        else
            line = doubling ? line * 2 : static_cast<int>(line * 0.5);
        const CDoublePointArray* replaced = Plane();
        const GridIndex s = m_pView->m_selected;
        if (s.column >= 0 && s.row >= 0 && s.column < replaced->xDim && s.row < replaced->yDim)
            m_pView->m_position = replaced->GetPoint(s.column, s.row);
        m_pView->Invalidate();
    }
    UpdateData(FALSE);
    return true;
}

bool CKDComplexCurveDialog::DoubleRows()
{
    return ChangeDensity(true, true);
}

bool CKDComplexCurveDialog::DoubleColumns()
{
    return ChangeDensity(false, true);
}

bool CKDComplexCurveDialog::HalveRows()
{
    return ChangeDensity(true, false);
}

bool CKDComplexCurveDialog::HalveColumns()
{
    return ChangeDensity(false, false);
}

void CKDComplexCurveDialog::OnDoubleRows()
{
    DoubleRows();
}

void CKDComplexCurveDialog::OnHalveRows()
{
    HalveRows();
}

void CKDComplexCurveDialog::OnDoubleColumns()
{
    DoubleColumns();
}

void CKDComplexCurveDialog::OnHalveColumns()
{
    HalveColumns();
}

// Steps one density level at a time; the loops end because ReplacePlane updates m_rows and
// m_columns at each level, or because the limit makes a call return false. A target between two
// levels is first passed upward and then left again by the halving loop. Each level costs the full
// wait of ChangeDensity.
void CKDComplexCurveDialog::ResampleToGridSize(int rows, int columns)
{
    while (m_rows < rows && DoubleRows()) {
    }
    while (m_rows > rows && HalveRows()) {
    }
    while (m_columns < columns && DoubleColumns()) {
    }
    while (m_columns > columns && HalveColumns()) {
    }
}

// --- import of the geometry correction ---------------------------------------------------

void CKDComplexCurveDialog::ImportGeometry()
{
    // Turns the four-point, curve and density corrections of the channel into one multi-point
    // grid. If a plane is absent or too small, or the grid is not of a multi-point size, it
    // returns before any progress is shown.
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const int c = app.m_gridParams.columns;
    const int r = app.m_gridParams.rows;
    const size_t count = static_cast<size_t>(c) * r;
    CDoublePointArray* fourPoint = app.GridPlane(app.m_fourPointGrids, m_channel);
    CDoublePointArray* curve = app.GridPlane(app.m_curveGrids, m_channel);
    CDoublePointArray* density = app.GridPlane(app.m_densityGrids, m_channel);
    // Only a multi-point size can be taken; the planes must cover the geometry grid.
    if (!IsMultiPointSize(c) || !IsMultiPointSize(r) || !fourPoint || !curve || !density ||
        fourPoint->PointCount() < count || curve->PointCount() < count || density->PointCount() < count)
        return;
    BeginHostProgress(GridText(IDS_GRID_IMPORTING));
    // The points are laid out row by row, so column i of row j is at j * c + i. With 17 columns,
    // column 2 of row 1 is entry 19. The copy into the new plane below uses the same rule.
    std::vector<DoublePoint> regular(count);
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < c; ++i)
            regular[static_cast<size_t>(j) * c + i] = app.GridPointToPixel(i, j);
    std::vector<DoublePoint> mapped(count);
    std::vector<DoublePoint> fitted(count);
    StepHostProgress();
    double residual = 0.0;
    {
        // The three source planes are read under one lock, so the result comes from one state of
        // them.
        CorrectionLock lock(app);
        // First the regular points are mapped through the corners and the curve. A polynomial
        // surface is then fitted from the regular to the mapped points and evaluated at the
        // density plane's points, which gives the new grid.
        MapThroughCorners(r, c, regular.data(), fourPoint->Points(), static_cast<int>(count), curve->Points(),
                          mapped.data());
        StepHostProgress();
        int degree = 0;
        residual = FitPolynomialSurface(kMaxSurfaceDegree, static_cast<int>(count), regular.data(), mapped.data(),
                                        &degree, static_cast<int>(count), density->Points(), fitted.data());
        StepHostProgress();
    }
    // Planes from a hand-edited file can carry points far outside the
    // picture; a grid the flash cannot store, or no fit at all, is not taken.
    const bool stored =
        std::all_of(fitted.begin(), fitted.end(), [](const DoublePoint& point) { return FlashStores(point); });
    // The current grid is left untouched on this path, since the new plane is built further down.
    // The progress display has to be ended before the message box.
    if (std::isnan(residual) || !stored) {
        EndHostProgress();
        AfxMessageBox(GridText(IDS_POINT_OUT_OF_RANGE));
        return;
    }
    auto plane = std::make_unique<CDoublePointArray>(c, r);
    for (int k = 0; k < r; ++k)
        for (int l = 0; l < c; ++l)
            plane->GetPoint(l, k) = fitted[static_cast<size_t>(k) * c + l];
    ReplacePlane(m_channel, std::move(plane));
    if (m_pView) {
        // The old selection may lie outside the imported size, so the first point is selected;
        // that one exists in any grid.
        m_pView->m_selected = GridIndex{0, 0};
        m_pView->m_position = Plane()->GetPoint(0, 0);
        m_pView->Invalidate();
    }
    EndHostProgress();
    UpdateData(FALSE);
}

void CKDComplexCurveDialog::OnImport()
{
    ImportGeometry();
}

// --- files --------------------------------------------------------------------------

CString CKDComplexCurveDialog::MakeGridFileName(int channel)
{
    return GridFileName(channel, CString());
}

CString CKDComplexCurveDialog::MakeStampedGridFileName(int channel)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    CString stamp;
    // Fixed widths from year down to second, so the stamped names sort by time.
    stamp.Format(L"%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    return GridFileName(channel, stamp);
}

CString CKDComplexCurveDialog::AutoGridFilePath(int channel)
{
    // AutoSaveGrid writes this path and OnLoadLast reads it, so both must go through this method.
    return ProgramFolder() + MakeGridFileName(channel);
}

void CKDComplexCurveDialog::AutoSaveGrid()
{
    // Rewritten at every step of a drag: no step waits on the disk.
    CMultiPointData().Write(m_channel, AutoGridFilePath(m_channel), WriteFailure::Told, DiskWait::None);
}

bool CKDComplexCurveDialog::SaveGridFile(const CString& path)
{
    return CMultiPointData().Write(m_channel, path);
}

void CKDComplexCurveDialog::LoadGridFile(const CString& path)
{
    // The reader is given the dialog, as a loaded grid may change the page's plane. The view's
    // selected position is read afterwards, when the plane is settled.
    CMultiPointData().Read(*this, m_channel, path);
    if (m_pView)
        m_pView->TakeSelectedPosition();
}

void CKDComplexCurveDialog::OnSaveGrid()
{
    // Kept in a local variable because the dialog structure stores just the pointer; the text has
    // to live until DoModal returns.
    const CString folder = CurrentFolder();
    CFileDialog dialog(FALSE, nullptr, MakeStampedGridFileName(m_channel), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Grid Files (*.grid)|*.grid|All Files (*.*)|*.*||", this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const bool saved = SaveGridFile(dialog.GetPathName());
    AfxShowMessageBox(GetSafeHwnd(), GridText(saved ? IDS_GRID_SAVED : IDS_GRID_SAVE_FAILED),
                      GridText(IDS_GRID_SAVE_CAPTION), saved ? MB_ICONINFORMATION : MB_ICONERROR);
}

void CKDComplexCurveDialog::OnLoadGrid()
{
    CFileDialog dialog(TRUE, L"grid", MakeGridFileName(m_channel), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Grid files (*.grid)|*.grid|All files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_OPEN_FILE_FAILED)));
        return;
    }
    AfxMessageBox(dialog.GetPathName());
    LoadGridFile(dialog.GetPathName());
}

void CKDComplexCurveDialog::OnLoadLast()
{
    // Reads the current channel's automatic file through the same path as a file chosen by hand.
    LoadGridFile(AutoGridFilePath(m_channel));
}

// --- precision and homogenization ----------------------------------------------------

void CKDComplexCurveDialog::OnPrecisionChange()
{
    const HWND box = m_precisionBox.GetSafeHwnd();
    const LRESULT item = ::SendMessageW(box, CB_GETCURSEL, 0, 0);
    // A negative result means that no entry is selected, and there is no item data to read.
    if (item < 0)
        return;
    const int mode = static_cast<int>(::SendMessageW(box, CB_GETITEMDATA, item, 0));
    COutputManager::GetInstance()->SetWarpPrecision(m_channel + 1, mode, mode);
}

void CKDComplexCurveDialog::OnHomogenization()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // The option is shared with the correction requests, so it is set under the lock. No request
    // is raised here.
    CorrectionLock lock(app);
    app.m_requestOption = IsDlgButtonChecked(IDC_MP_HOMOGENIZATION) == BST_CHECKED ? 1 : 0;
}

// --- device flash -----------------------------------------------------------------------

int CKDComplexCurveDialog::WriteGridToDevice(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return 0;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Held for the whole transfer, so the plane can be neither edited nor replaced while its
    // points are being sent.
    CorrectionLock lock(app);
    const CDoublePointArray* plane = app.GridPlane(app.m_multiPointGrids, channel);
    if (!plane)
        return 0;
    return SendGridToDevice(app, channel + 1, app.m_gridParams, *plane) ? 1 : 0;
}

// Works for any channel, not just the one shown. The new plane is received completely before
// ReplacePlane is called, so a failed read returns 0 and leaves the present grid in place.
int CKDComplexCurveDialog::ReadGridFromDevice(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return 0;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        std::unique_ptr<CDoublePointArray> plane = ReceiveGridFromDevice(app, channel + 1, app.m_gridParams);
        if (!plane)
            return 0;
        ReplacePlane(channel, std::move(plane));
        // The view shows the current channel, so it is updated only if that is the one just read.
        if (channel == m_channel && m_pView) {
            m_pView->TakeSelectedPosition();
            m_pView->Refresh();
        }
    }
    // Quietly: every output's grid is read at connection, and the processor
    // keeps it; the page's next automatic save tells when the file cannot be
    // written.
    CMultiPointData().Write(channel, AutoGridFilePath(channel));
    if (GetSafeHwnd()) {
        UpdateData(FALSE);
        Invalidate();
    }
    return 1;
}

void CKDComplexCurveDialog::OnSaveToDevice()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // A connect kind of -1 means no device: the operator is told and no progress display is begun.
    if (app.m_connectKind == -1) {
        AfxShowMessageBox(GetSafeHwnd(), CString(MAKEINTRESOURCE(IDS_CONNECT_DEVICE_FIRST)),
                          CString(MAKEINTRESOURCE(IDS_SAVE_FAILED)), MB_OK);
        return;
    }
    BeginHostProgress();
    const bool written = WriteGridToDevice(m_channel) != 0;
    // A lost link was told already (the connection dialog); nothing more.
    if (written || !app.m_deviceLink.OperationLostLink())
        AfxMessageBox(CString(MAKEINTRESOURCE(written ? IDS_SAVE_COMPLETED : IDS_SAVE_FAILED)));
    EndHostProgress();
}

void CKDComplexCurveDialog::OnReadFromDevice()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    if (app.m_connectKind == -1) {
        AfxShowMessageBox(GetSafeHwnd(), CString(MAKEINTRESOURCE(IDS_GRID_CONNECT_FIRST)),
                          CString(MAKEINTRESOURCE(IDS_GRID_READ_FAILED)), MB_OK);
        return;
    }
    BeginHostProgress();
    // The shared outcome of the read decides both the message and its text; the progress display
    // is ended after the box on success and on failure alike.
    const bool read = ReadGridFromDevice(m_channel) != 0;
    // A lost link was told already (the connection dialog); nothing more.
    if (read || !app.m_deviceLink.OperationLostLink())
        AfxMessageBox(CString(MAKEINTRESOURCE(read ? IDS_GRID_READ_COMPLETED : IDS_GRID_READ_FAILED)));
    EndHostProgress();
}

// --- the host's status and progress ---------------------------------------------------

void CKDComplexCurveDialog::BeginHostProgress(const CString& status)
{
    // The page can run without a host, so the progress helpers do nothing when m_pHost is null and
    // callers need no check.
    if (!m_pHost)
        return;
    m_pHost->ShowStatusText(status);
    m_pHost->BeginProgress();
}

void CKDComplexCurveDialog::BeginHostProgress()
{
    if (m_pHost)
        m_pHost->BeginProgress();
}

void CKDComplexCurveDialog::StepHostProgress()
{
    if (m_pHost)
        m_pHost->StepProgress();
}

void CKDComplexCurveDialog::EndHostProgress()
{
    if (!m_pHost)
        return;
    // Also called after the BeginHostProgress without a text, so one ending serves both ways of
    // starting. Every path that began the display has to reach it.
    m_pHost->HideStatusText();
    m_pHost->EndProgress();
}
