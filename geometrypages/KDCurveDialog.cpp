/*
 * Shows the key points of a channel's curve grid in pairs of edits and carries typed, spun and
 * arrow-key changes to the view, which moves the points. Those changes run inside ApplyPlaneEdit,
 * and HasPlane guards the work on the plane. The text last put into each edit is kept in
 * m_shownTexts, which is how a focus change tells a typed value from one merely shown. A channel
 * change sets m_channel first and then calls ApplyChannel, because the values and the label are
 * looked up through it.
 */
#include "geometrypages/KDCurveDialog.h"

#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/GeometryPage.h"
#include "geometrypages/KDCurvePointView.h"
#include "geometrypages/PageKeys.h"
#include "geometrypages/PageValues.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {


// The edits of each key point, x then y.
constexpr int kKeyPointEditIds[kCurveKeyPointCount][2] = {
    {IDC_CURVE_X0, IDC_CURVE_Y0}, {IDC_CURVE_X1, IDC_CURVE_Y1}, {IDC_CURVE_X2, IDC_CURVE_Y2},
    {IDC_CURVE_X3, IDC_CURVE_Y3}, {IDC_CURVE_X4, IDC_CURVE_Y4}, {IDC_CURVE_X5, IDC_CURVE_Y5},
    {IDC_CURVE_X6, IDC_CURVE_Y6}, {IDC_CURVE_X7, IDC_CURVE_Y7}, {IDC_CURVE_X8, IDC_CURVE_Y8}};

// The spin buttons of each key point, x then y: x spins count against their
// proposed change, y spins with it.
constexpr int kKeyPointSpinIds[kCurveKeyPointCount][2] = {
    {IDC_CURVE_SPIN_X0, IDC_CURVE_SPIN_Y0}, {IDC_CURVE_SPIN_X1, IDC_CURVE_SPIN_Y1},
    {IDC_CURVE_SPIN_X2, IDC_CURVE_SPIN_Y2}, {IDC_CURVE_SPIN_X3, IDC_CURVE_SPIN_Y3},
    {IDC_CURVE_SPIN_X4, IDC_CURVE_SPIN_Y4}, {IDC_CURVE_SPIN_X5, IDC_CURVE_SPIN_Y5},
    {IDC_CURVE_SPIN_X6, IDC_CURVE_SPIN_Y6}, {IDC_CURVE_SPIN_X7, IDC_CURVE_SPIN_Y7},
    {IDC_CURVE_SPIN_X8, IDC_CURVE_SPIN_Y8}};

} // namespace

// The ranges go by the numeric values of the resource ids, so renumbering the controls changes
// which of them reach the handlers.
BEGIN_MESSAGE_MAP(CKDCurveDialog, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_CURVE_X2, IDC_CURVE_Y4, &CKDCurveDialog::OnKeyPointEditKillFocus)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_CURVE_SPIN_X2, IDC_CURVE_SPIN_Y5, &CKDCurveDialog::OnKeyPointSpin)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_CURVE_SPIN_X4, IDC_CURVE_SPIN_Y4, &CKDCurveDialog::OnKeyPointSpin)
    ON_BN_CLICKED(IDC_CURVE_RESET, &CKDCurveDialog::OnReset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CURVE_CHANNEL_FIRST, IDC_CURVE_CHANNEL_LAST, &CKDCurveDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_CURVE_LOAD_LAST, &CKDCurveDialog::OnLoadLast)
END_MESSAGE_MAP()

CKDCurveDialog::CKDCurveDialog(CWnd* pParent)
    : CDialog(IDD_CURVE, pParent)
{
}

void CKDCurveDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The second index is 0 for x and 1 for y; the handlers below choose the setter by it.
    for (int k = 0; k < kCurveKeyPointCount; ++k)
        for (int axis = 0; axis < 2; ++axis)
            DDX_Control(pDX, kKeyPointEditIds[k][axis], m_keyPointEdits[k][axis]);
}

BOOL CKDCurveDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Made after the base class call, when the dialog's controls exist. The other methods test
    // m_pView, as they can run without a view.
    m_pView = static_cast<CKDCurvePointView*>(
        CreateGeometryPageView(*this, IDC_CURVE_VIEW, RUNTIME_CLASS(CKDCurvePointView)));
    for (const auto& spins : kKeyPointSpinIds)
        for (int id : spins)
            PrepareFreeSpin(GetDlgItem(id)->GetSafeHwnd());
    return TRUE;
}

// The plane must cover the application's grid size in both directions, and that size must be one
// the curve page accepts. Key point indexes are worked out from the grid size, so without this
// test they could fall outside the plane.
bool CKDCurveDialog::HasPlane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    const CSize grid = app.GetGridSize();
    const CDoublePointArray* plane = app.GridPlane(app.m_curveGrids, m_channel);
    return plane && plane->xDim >= grid.cx && plane->yDim >= grid.cy && IsCurveGridSize(grid.cx, grid.cy);
}

// Does nothing when update is false, and may be called before the window exists.
void CKDCurveDialog::ShowKeyPointValues(bool update)
{
    if (!update || !HasPlane() || !GetSafeHwnd())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    const CDoublePointArray& plane = *app.GridPlane(app.m_curveGrids, m_channel);
    const CSize grid = app.GetGridSize();
    for (int k = 0; k < kCurveKeyPointCount; ++k) {
        const GridIndex key = CurveKeyPoint(k, grid.cx, grid.cy);
        const DoublePoint& point = plane.GetPoint(key.column, key.row);
        const double values[2] = {point.x, point.y};
        for (int axis = 0; axis < 2; ++axis) {
            // The remembered text is exactly the one put into the edit. Typing is judged by
            // comparing texts, so digits dropped for display do not count as a change.
            m_shownTexts[k][axis] = OneDecimal(values[axis]);
            m_keyPointEdits[k][axis].SetWindowText(m_shownTexts[k][axis]);
        }
    }
}

// Puts every point of the plane back to its regular place and selects key point 0 under the same
// lock. Painting is left to the caller; only the edits are renewed here.
void CKDCurveDialog::ResetGrid()
{
    if (!HasPlane())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        CorrectionLock lock(app);
        CDoublePointArray& plane = *app.GridPlane(app.m_curveGrids, m_channel);
        for (int i = 0; i < plane.xDim; ++i)
            for (int j = 0; j < plane.yDim; ++j)
                plane.GetPoint(i, j) = app.GridPointToPixel(i, j);
        if (m_pView)
            m_pView->SetSelection(0, app.GridPointToPixel(0, 0));
    }
    ShowKeyPointValues(true);
}

void CKDCurveDialog::ApplyChannel()
{
    MakeGeometryChannelCurrent(m_channel);
    ShowKeyPointValues(true);
    if (m_pView)
        m_pView->SetLabel(OutputResolutionLabel(m_channel, false));
}

// A channel outside the table is ignored and the current one stays. Without a window the channel
// is still made current, but nothing is painted.
void CKDCurveDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    ApplyChannel();
    if (!GetSafeHwnd())
        return;
    Invalidate();
    if (m_pView)
        m_pView->Refresh();
}

void CKDCurveDialog::OnChannelRadio(UINT)
{
    UpdateData(TRUE);
    ApplyChannel();
    if (m_pView)
        m_pView->Refresh();
}

// Rebuilds the grid of each channel whose output is present and ends on the first of them. With
// outputs 1 and 3 present, both are rebuilt in turn and the page returns to 1; with none,
// m_channel stays as it was.
void CKDCurveDialog::RebuildAllChannels()
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    int first = -1;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (app.m_deviceState.outputPresent[channel] == 0)
            continue;
        if (first < 0)
            first = channel;
        // The page really switches to the channel, because HasPlane and ShowKeyPointValues work on
        // m_channel.
        m_channel = channel;
        ShowKeyPointValues(true);
        if (!HasPlane() || !m_pView)
            continue;
        app.GridPlane(app.m_curveGrids, channel)->DumpToDebugOutput();
        {
            CorrectionLock lock(app);
            // Only the rebuild needs the lock; the repaint follows after it is released.
            m_pView->Auto_Adjust_Grid_All();
        }
        app.GridPlane(app.m_curveGrids, channel)->DumpToDebugOutput();
        m_pView->Refresh();
        Invalidate();
    }
    if (first >= 0) {
        m_channel = first;
        if (m_pView)
            m_pView->SetLabel(OutputResolutionLabel(m_channel, false));
    }
    UpdateData(FALSE);
    OnChannelRadio(0);
}

void CKDCurveDialog::OnKeyPointEditKillFocus(UINT)
{
    // A hidden page also loses focus, and that must not move a point.
    if (!IsWindowVisible() || !HasPlane() || !m_pView)
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    // The control id is not used: the edits are compared in table order until one holds a new
    // value. A held edit gets its old text back and the search goes on, while a refused one ends
    // it.
    for (int k = 0; k < kCurveKeyPointCount; ++k)
        for (int axis = 0; axis < 2; ++axis) {
            CString typed;
            m_keyPointEdits[k][axis].GetWindowText(typed);
            const TypedEdit edit = ReadTypedEdit(typed, m_shownTexts[k][axis]);
            if (edit.change == TypedChange::Held)
                m_keyPointEdits[k][axis].SetWindowText(m_shownTexts[k][axis]);
            if (edit.change == TypedChange::Unchanged || edit.change == TypedChange::Held)
                continue;
            if (edit.change == TypedChange::Refused) {
                // The key points stay and the edits show them again.
                ShowKeyPointValues(true);
                return;
            }
            // Only the first changed edit is applied per focus change.
            ApplyPlaneEdit(app.m_curveGrids, m_channel, kCurvePointFileSuffix, [&] {
                // Updated together with the move, so the next focus change does not take the same
                // text for a new value.
                m_shownTexts[k][axis] = OneDecimal(edit.value);
                if (axis == 0)
                    m_pView->SetKeyPointX(k, edit.value);
                else
                    m_pView->SetKeyPointY(k, edit.value);
                m_pView->SelectKeyPoint(k);
                m_pView->Refresh();
                return true;
            });
            return;
        }
}

void CKDCurveDialog::OnKeyPointSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!HasPlane() || !m_pView)
        return;
    // Looks the spin button up in the table to find its key point and axis; an id that is not
    // there changes nothing.
    for (int k = 0; k < kCurveKeyPointCount; ++k)
        for (int axis = 0; axis < 2; ++axis) {
            if (kKeyPointSpinIds[k][axis] != static_cast<int>(id))
                continue;
            CQUADRELLEApp& app = *GetQuadrelleApp();
            // For UDN_DELTAPOS the header is the first part of an NMUPDOWN, which makes the cast
            // valid.
            const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
            CMyEdit& edit = m_keyPointEdits[k][axis];
            CString text;
            // The step starts from the text in the edit, so a number typed but not yet applied
            // counts.
            edit.GetWindowText(text);
            const std::optional<double> shown = TextToDouble(text);
            // Text that is not a number is replaced by the plane's values, and the spin has no
            // other effect.
            if (!shown) {
                ShowKeyPointValues(true);
                return;
            }
            // With 100.0 shown, a step of 0.5 and a proposed change of 1, a y spin gives 100.5 and
            // an x spin 99.5, before HeldTypedPosition is applied.
            const double value =
                HeldTypedPosition(kSpinAxisSign[axis] * change->iDelta * app.m_editSettings.step + *shown);
            edit.SetWindowText(OneDecimal(value));
            ApplyPlaneEdit(app.m_curveGrids, m_channel, kCurvePointFileSuffix, [&] {
                if (axis == 0)
                    m_pView->SetKeyPointX(k, value);
                else
                    m_pView->SetKeyPointY(k, value);
                m_pView->SelectKeyPoint(k);
                m_pView->Refresh();
                // Read back from the plane, so the edits show where the points are after the move
                // and not just the value asked for.
                ShowKeyPointValues(true);
                return true;
            });
            return;
        }
}

// The refresh is part of the callback because ResetGrid itself does not repaint the view.
void CKDCurveDialog::OnReset()
{
    ResetGeometryPage(*this, [this] {
        ResetGrid();
        if (m_pView)
            m_pView->Refresh();
    });
}

void CKDCurveDialog::OnLoadLast()
{
    // The load runs while the arguments are built, so its lock is already released when the result
    // is told.
    TellPointFileLoads(GetSafeHwnd(), {{LoadLastPoints(), PointFileName(m_channel, kCurvePointFileSuffix)}});
}

PointFileLoad CKDCurveDialog::LoadLastPoints()
{
    // The file is read before the lock is taken, so nobody waits for the disk.
    const SavedPoints saved = ReadSavedPoints(PointFileName(m_channel, kCurvePointFileSuffix));
    PointFileLoad load = PointFileLoad::Missing;
    {
        CQUADRELLEApp& app = *GetQuadrelleApp();
        CorrectionLock lock(app);
        // HasPlane is asked under the lock that also covers the store; without a usable plane a
        // null pointer is passed on.
        load = StoreSavedPoints(saved, HasPlane() ? app.GridPlane(app.m_curveGrids, m_channel) : nullptr);
    }
    // The edits show the loaded points, as the view does.
    ShowKeyPointValues(true);
    if (m_pView)
        m_pView->Invalidate();
    return load;
}

BOOL CKDCurveDialog::PreTranslateMessage(MSG* pMsg)
{
    // A key taken here returns TRUE and goes no further, so it does not also reach the focused
    // edit. The callback hands on the result of MoveSelectedByKey, where the other edits return
    // true.
    if (TranslateGeometryPageKey(*this, *pMsg, [this](UINT key) {
            if (m_pView)
                ApplyPlaneEdit(GetQuadrelleApp()->m_curveGrids, m_channel, kCurvePointFileSuffix,
                               [&] { return MoveSelectedByKey(*m_pView, key); });
        }))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
