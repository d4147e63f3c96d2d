/*
 * Edits the current channel's density plane through five key columns and five key rows. A typed
 * text or a spin step becomes a position, which MoveKeyLine hands to the view as the remembered
 * position of the selected grid point; the view then stores it and refreshes. These edits and the
 * key moves run inside ApplyPlaneEdit, which is given the channel and its point file suffix.
 * m_channel chooses the plane for every method here, and the view exists only after OnInitDialog,
 * so methods that can run without it test m_pView.
 */
#include "geometrypages/KDDensityDialog.h"

#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/GeometryPage.h"
#include "geometrypages/KDDensityPointView.h"
#include "geometrypages/PageKeys.h"
#include "geometrypages/PageValues.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

// The axis is the first index of the id tables, the edits, the shown texts and kSpinAxisSign, so
// all of them must keep columns before rows.
constexpr int kColumns = 0;
constexpr int kRows = 1;

constexpr int kKeyLineEditIds[2][kDensityKeyLineCount] = {
    {IDC_DENSITY_COLUMN0, IDC_DENSITY_COLUMN1, IDC_DENSITY_COLUMN2, IDC_DENSITY_COLUMN3, IDC_DENSITY_COLUMN4},
    {IDC_DENSITY_ROW0, IDC_DENSITY_ROW1, IDC_DENSITY_ROW2, IDC_DENSITY_ROW3, IDC_DENSITY_ROW4}};

// Key-column spins count against their proposed change, key-row spins with it.
constexpr int kKeyLineSpinIds[2][kDensityKeyLineCount] = {
    {IDC_DENSITY_SPIN_COLUMN0, IDC_DENSITY_SPIN_COLUMN1, IDC_DENSITY_SPIN_COLUMN2, IDC_DENSITY_SPIN_COLUMN3,
     IDC_DENSITY_SPIN_COLUMN4},
    {IDC_DENSITY_SPIN_ROW0, IDC_DENSITY_SPIN_ROW1, IDC_DENSITY_SPIN_ROW2, IDC_DENSITY_SPIN_ROW3,
     IDC_DENSITY_SPIN_ROW4}};

GridIndex KeyLineHandle(int axis, int k, CSize grid)
{
    // One grid point stands for a whole key line: a column is read and moved by the x of its
    // handle, a row by the y.
    return axis == kColumns ? DensityColumnHandle(k, grid.cx, grid.cy) : DensityRowHandle(k, grid.cx, grid.cy);
}

} // namespace

BEGIN_MESSAGE_MAP(CKDDensityDialog, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DENSITY_COLUMN0, IDC_DENSITY_ROW4, &CKDDensityDialog::OnKeyLineEditKillFocus)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_DENSITY_SPIN_COLUMN2, IDC_DENSITY_SPIN_ROW4, &CKDDensityDialog::OnKeyLineSpin)
    ON_BN_CLICKED(IDC_DENSITY_RESET, &CKDDensityDialog::OnReset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DENSITY_CHANNEL_FIRST, IDC_DENSITY_CHANNEL_LAST,
                     &CKDDensityDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_DENSITY_LOAD_LAST, &CKDDensityDialog::OnLoadLast)
END_MESSAGE_MAP()

CKDDensityDialog::CKDDensityDialog(CWnd* pParent)
    : CDialog(IDD_DENSITY, pParent)
{
}

void CKDDensityDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int axis = 0; axis < 2; ++axis)
        for (int k = 0; k < kDensityKeyLineCount; ++k)
            DDX_Control(pDX, kKeyLineEditIds[axis][k], m_keyLineEdits[axis][k]);
}

BOOL CKDDensityDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pView = static_cast<CKDDensityPointView*>(
        CreateGeometryPageView(*this, IDC_DENSITY_VIEW, RUNTIME_CLASS(CKDDensityPointView)));
    const CSize grid = GetQuadrelleApp()->GetGridSize();
    // Starts at the middle of the grid by whole-number division: 17 by 9 points give column 8, row
    // 4.
    m_pView->SetSelectedPoint(grid.cx / 2, grid.cy / 2);
    for (const auto& spins : kKeyLineSpinIds)
        for (int id : spins)
            PrepareFreeSpin(GetDlgItem(id)->GetSafeHwnd());
    return TRUE;
}

// The gate for the methods that use the plane pointer without a test of their own, such as
// ResetGrid and MoveKeyLine. It also fails when the plane is smaller than the grid or the grid
// size does not suit the key lines.
bool CKDDensityDialog::HasPlane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const CSize grid = app.GetGridSize();
    const CDoublePointArray* plane = app.GridPlane(app.m_densityGrids, m_channel);
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy && IsDensityGridSize(grid.cx, grid.cy);
}

void CKDDensityDialog::ShowKeyLineValues(bool update)
{
    if (!update || !HasPlane() || !GetSafeHwnd())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    const CDoublePointArray& plane = *app.GridPlane(app.m_densityGrids, m_channel);
    const CSize grid = app.GetGridSize();
    for (int axis = 0; axis < 2; ++axis)
        for (int k = 0; k < kDensityKeyLineCount; ++k) {
            const GridIndex handle = KeyLineHandle(axis, k, grid);
            const DoublePoint& point = plane.GetPoint(handle.column, handle.row);
            // The text is kept because the edit shows a rounded value. A position of 12.34 shows
            // as 12.3, and comparing with this text lets the kill-focus handler tell an untouched
            // edit from a typed one.
            m_shownTexts[axis][k] = OneDecimal(axis == kColumns ? point.x : point.y);
            m_keyLineEdits[axis][k].SetWindowText(m_shownTexts[axis][k]);
        }
}

void CKDDensityDialog::ResetGrid()
{
    if (!HasPlane())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    CDoublePointArray* plane = app.GridPlane(app.m_densityGrids, m_channel);
    // Runs over the whole plane, including points beyond the current grid size. Nothing is
    // repainted here; OnReset refreshes the view afterwards.
    for (int i = 0; i < plane->xDim; ++i)
        for (int j = 0; j < plane->yDim; ++j)
            plane->GetPoint(i, j) = app.GridPointToPixel(i, j);
}

void CKDDensityDialog::ApplyChannel()
{
    MakeGeometryChannelCurrent(m_channel);
    if (m_pView)
        m_pView->SetLabel(OutputResolutionLabel(m_channel, false));
    // Without a window the channel still becomes current and the label is set; just the repaint
    // and refresh are left out.
    if (!GetSafeHwnd())
        return;
    Invalidate();
    if (m_pView)
        m_pView->Refresh();
}

void CKDDensityDialog::SetChannel(int channel)
{
    // A number outside the table is ignored and the former channel stays.
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    ApplyChannel();
}

void CKDDensityDialog::OnChannelRadio(UINT)
{
    ApplyChannel();
}

void CKDDensityDialog::RebuildAllChannels()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    int first = -1;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (app.m_deviceState.outputPresent[channel] == 0)
            continue;
        if (first < 0)
            first = channel;
        // The rebuild takes no channel argument, so the page's channel is switched for each output
        // in turn. With channels 1 and 3 present, m_channel ends the loop at 3 and is put back to
        // 1 below.
        m_channel = channel;
        if (!m_pView)
            continue;
        // Covers rebuild and refresh of one channel and is released between channels, so other
        // threads can get in between.
        CorrectionLock lock(app);
        m_pView->RebuildFromKeyLines();
        m_pView->Refresh();
    }
    if (first >= 0) {
        m_channel = first;
        if (m_pView)
            m_pView->SetLabel(OutputResolutionLabel(m_channel, false));
    }
    // The argument is ignored; this applies m_channel. With no output present that is the channel
    // the page had before.
    OnChannelRadio(0);
}

// Needs a plane and a view, which callers check first. The key line moves through its handle, and
// the coordinate that is not edited is taken from the plane.
void CKDDensityDialog::MoveKeyLine(int k, int axis, double value)
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const CDoublePointArray& plane = *app.GridPlane(app.m_densityGrids, m_channel);
    const GridIndex handle = KeyLineHandle(axis, k, app.GetGridSize());
    const DoublePoint& point = plane.GetPoint(handle.column, handle.row);
    m_pView->SetSelectedPoint(handle.column, handle.row);
    // With the handle at (100, 40), a column value of 120 remembers (120, 40) and a row value of
    // 55 remembers (100, 55). Selection and position must both be set before StoreSelectedPoint,
    // which is given neither.
    m_pView->SetRememberedPosition(axis == kColumns ? DoublePoint(value, point.y) : DoublePoint(point.x, value));
    m_pView->StoreSelectedPoint();
    m_pView->Refresh();
}

void CKDDensityDialog::OnKeyLineEditKillFocus(UINT)
{
    // An edit that loses focus while the page is hidden changes nothing.
    if (!IsWindowVisible() || !HasPlane() || !m_pView)
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // Column 0, row 0, column 1, row 1, ...: only the first changed line is applied.
    for (int k = 0; k < kDensityKeyLineCount; ++k)
        for (int axis = 0; axis < 2; ++axis) {
            CString typed;
            m_keyLineEdits[axis][k].GetWindowText(typed);
            const TypedEdit edit = ReadTypedEdit(typed, m_shownTexts[axis][k]);
            // The edit gets its last shown text back and the loop goes on, so a change in a later
            // edit is still applied.
            if (edit.change == TypedChange::Held)
                m_keyLineEdits[axis][k].SetWindowText(m_shownTexts[axis][k]);
            if (edit.change == TypedChange::Unchanged || edit.change == TypedChange::Held)
                continue;
            if (edit.change == TypedChange::Refused) {
                // The key lines stay and the edits show them again.
                ShowKeyLineValues(true);
                return;
            }
            // Returns true without comparing planes: a typed change counts as an edit in any case.
            ApplyPlaneEdit(app.m_densityGrids, m_channel, kDensityPointFileSuffix, [&] {
                MoveKeyLine(k, axis, edit.value);
                return true;
            });
            return;
        }
}

void CKDDensityDialog::OnKeyLineSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!HasPlane() || !m_pView)
        return;
    for (int axis = 0; axis < 2; ++axis)
        for (int k = 0; k < kDensityKeyLineCount; ++k) {
            if (kKeyLineSpinIds[axis][k] != static_cast<int>(id))
                continue;
            CQUADRELLEApp& app = *GetQuadrelleApp();
            const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
            CEdit& edit = m_keyLineEdits[axis][k];
            CString text;
            edit.GetWindowText(text);
            // The step counts from the text in the edit, not from the plane. If the text is not a
            // number, the key line stays and all edits are filled from the plane again.
            const std::optional<double> shown = TextToDouble(text);
            if (!shown) {
                ShowKeyLineValues(true);
                return;
            }
            // With a step of 0.5 and 100.0 shown, an iDelta of 1 gives 100.5 where the axis sign
            // is 1 and 99.5 where it is -1. The result is then held to the range for typed
            // positions.
            const double value =
                HeldTypedPosition(kSpinAxisSign[axis] * change->iDelta * app.m_editSettings.step + *shown);
            edit.SetWindowText(OneDecimal(value));
            ApplyPlaneEdit(app.m_densityGrids, m_channel, kDensityPointFileSuffix, [&] {
                MoveKeyLine(k, axis, value);
                return true;
            });
            return;
        }
}

void CKDDensityDialog::OnReset()
{
    // The work is handed over as a function, so it runs when ResetGeometryPage calls it. The plane
    // is reset before the view refreshes from it.
    ResetGeometryPage(*this, [this] {
        ResetGrid();
        if (m_pView)
            m_pView->Refresh();
    });
}

void CKDDensityDialog::OnLoadLast()
{
    // LoadLastPoints stays silent and returns the outcome; telling the operator happens only here.
    TellPointFileLoads(GetSafeHwnd(), {{LoadLastPoints(), PointFileName(m_channel, kDensityPointFileSuffix)}});
}

PointFileLoad CKDDensityDialog::LoadLastPoints()
{
    // Read before the lock is taken, so a slow disk does not hold up other users of the plane.
    const SavedPoints saved = ReadSavedPoints(PointFileName(m_channel, kDensityPointFileSuffix));
    PointFileLoad load = PointFileLoad::Missing;
    {
        CQUADRELLEApp& app = *GetQuadrelleApp();
        CorrectionLock lock(app);
        // Without a usable plane a null pointer is passed on, and the returned value carries the
        // outcome.
        load = StoreSavedPoints(saved, HasPlane() ? app.GridPlane(app.m_densityGrids, m_channel) : nullptr);
    }
    // The edits show the loaded points, as the view does.
    ShowKeyLineValues(true);
    if (m_pView)
        m_pView->Invalidate();
    return load;
}

BOOL CKDDensityDialog::PreTranslateMessage(MSG* pMsg)
{
    // TRUE marks the key as handled, so it does not also reach the focused edit. Unlike the typed
    // edits, the inner function passes on the result of the move, so ApplyPlaneEdit can tell a key
    // that moved nothing.
    if (TranslateGeometryPageKey(*this, *pMsg, [this](UINT key) {
            if (m_pView)
                ApplyPlaneEdit(GetQuadrelleApp()->m_densityGrids, m_channel, kDensityPointFileSuffix,
                               [&] { return MoveSelectedByKey(*m_pView, key); });
        }))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
