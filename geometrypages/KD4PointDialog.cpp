/*
 * Moves the four corners of an output's correction grid by typed values, spin buttons and arrow
 * keys, and resets or reloads that grid. The points live in the application's m_fourPointGrids;
 * the edits only show them, and m_shownTexts keeps the texts last shown so that typed changes can
 * be told from untouched ones. Typing, spins and keys each run as a callback of ApplyPlaneEdit and
 * change the plane through m_pView, while reset and load write the plane directly under a
 * CorrectionLock.
 */
#include "geometrypages/KD4PointDialog.h"

#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "geometrypages/CorrectionRequest.h"
#include "geometrypages/GeometryPage.h"
#include "geometrypages/KD4PointView.h"
#include "geometrypages/PageKeys.h"
#include "geometrypages/PageValues.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {


// The edits of each corner, x then y.
constexpr int kCornerEditIds[CKD4PointDialog::kCornerCount][2] = {
    {IDC_4POINT_X0, IDC_4POINT_Y0}, {IDC_4POINT_X1, IDC_4POINT_Y1},
    {IDC_4POINT_X2, IDC_4POINT_Y2}, {IDC_4POINT_X3, IDC_4POINT_Y3}};

// Each spin button, the corner and axis it changes and its sign: x spins
// count against their proposed change, y spins with it.
struct CornerSpin {
    UINT id;
    int corner;
    int axis;
    int sign;
};
constexpr CornerSpin kCornerSpins[] = {
    {IDC_4POINT_SPIN_X0, 0, 0, -1}, {IDC_4POINT_SPIN_X1, 1, 0, -1}, {IDC_4POINT_SPIN_X2, 2, 0, -1},
    {IDC_4POINT_SPIN_X3, 3, 0, -1}, {IDC_4POINT_SPIN_Y0, 0, 1, 1},  {IDC_4POINT_SPIN_Y1, 1, 1, 1},
    {IDC_4POINT_SPIN_Y2, 2, 1, 1},  {IDC_4POINT_SPIN_Y3, 3, 1, 1}};

} // namespace

// Each range covers all ids between its two ends, so corner 0, whose ids are mapped apart, needs
// entries of its own beside those of corners 1 to 3.
BEGIN_MESSAGE_MAP(CKD4PointDialog, CDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_4POINT_X1, IDC_4POINT_Y3, &CKD4PointDialog::OnCornerEditKillFocus)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_4POINT_X0, IDC_4POINT_Y0, &CKD4PointDialog::OnCornerEditKillFocus)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_4POINT_SPIN_X1, IDC_4POINT_SPIN_Y3, &CKD4PointDialog::OnCornerSpin)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_4POINT_SPIN_X0, IDC_4POINT_SPIN_Y0, &CKD4PointDialog::OnCornerSpin)
    ON_BN_CLICKED(IDC_4POINT_RESET, &CKD4PointDialog::OnReset)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_4POINT_CHANNEL_FIRST, IDC_4POINT_CHANNEL_LAST, &CKD4PointDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_4POINT_LOAD_LAST, &CKD4PointDialog::OnLoadLast)
END_MESSAGE_MAP()

CKD4PointDialog::CKD4PointDialog(CWnd* pParent)
    : CDialog(IDD_4POINT, pParent)
{
}

void CKD4PointDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int corner = 0; corner < kCornerCount; ++corner)
        for (int axis = 0; axis < 2; ++axis)
            DDX_Control(pDX, kCornerEditIds[corner][axis], m_cornerEdits[corner][axis]);
}

BOOL CKD4PointDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Created after the base call; handlers that may run without a view test m_pView first.
    m_pView = static_cast<CKD4PointView*>(
        CreateGeometryPageView(*this, IDC_4POINT_VIEW, RUNTIME_CLASS(CKD4PointView)));
    m_pView->SetSelectedPoint(0, 0);
    for (const CornerSpin& spin : kCornerSpins)
        PrepareFreeSpin(GetDlgItem(spin.id)->GetSafeHwnd());
    return TRUE;
}

// Tells whether the channel has a plane at all; the methods below ask this before they dereference
// GridPlane's result.
bool CKD4PointDialog::HasPlane() const
{
    CQUADRELLEApp& app = *GetQuadrelleApp();
    return app.GridPlane(app.m_fourPointGrids, m_channel) != nullptr;
}

// Copies the corner points into the edits. Does nothing without a plane or before the window
// exists, so callers need not check.
void CKD4PointDialog::ShowCornerValues(bool update)
{
    if (!update || !HasPlane() || !GetSafeHwnd())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    CorrectionLock lock(app);
    const CDoublePointArray& plane = *app.GridPlane(app.m_fourPointGrids, m_channel);
    const CSize grid = app.GetGridSize();
    // A plane smaller than the grid has no point at the far corners, and an empty grid would give
    // the index -1.
    if (plane.xDim < grid.cx || plane.yDim < grid.cy || grid.cx < 1 || grid.cy < 1)
        return;
    for (int corner = 0; corner < kCornerCount; ++corner) {
        // The corners run row by row: bit 0 picks the right column and bit 1 the bottom row. In a
        // grid of 17 by 17, corner 1 is point (16, 0) and corner 2 is point (0, 16).
        const DoublePoint& point = plane.GetPoint(corner % 2 ? grid.cx - 1 : 0, corner / 2 ? grid.cy - 1 : 0);
        const double values[2] = {point.x, point.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Keeps the very text the edit gets, since OnCornerEditKillFocus compares what it
            // finds there with this one.
            m_shownTexts[corner][axis] = OneDecimal(values[axis]);
            m_cornerEdits[corner][axis].SetWindowText(m_shownTexts[corner][axis]);
        }
    }
    UpdateData(FALSE);
}

void CKD4PointDialog::ResetGrid()
{
    if (!HasPlane())
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    {
        // The block ends the lock before ShowCornerValues takes its own. All points go back to
        // their regular places, not just the corners.
        CorrectionLock lock(app);
        CDoublePointArray& plane = *app.GridPlane(app.m_fourPointGrids, m_channel);
        for (int i = 0; i < plane.xDim; ++i)
            for (int j = 0; j < plane.yDim; ++j)
                plane.GetPoint(i, j) = app.GridPointToPixel(i, j);
    }
    ShowCornerValues(true);
}

void CKD4PointDialog::ApplyChannel()
{
    // The channel becomes current and the view gets its label even while the dialog has no window;
    // only the repainting needs one.
    MakeGeometryChannelCurrent(m_channel);
    if (m_pView)
        m_pView->SetLabel(OutputResolutionLabel(m_channel, true));
    if (!GetSafeHwnd())
        return;
    Invalidate();
    if (m_pView)
        m_pView->Refresh();
}

void CKD4PointDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    ApplyChannel();
}

void CKD4PointDialog::LoadFirstChannel()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    // Takes the lowest channel whose output is present.
    for (int channel = 0; channel < kChannelTableSize; ++channel)
        if (state.outputPresent[channel] != 0) {
            m_channel = channel;
            break;
        }
    // Without a present output the channel stays, but its label follows the
    // device just read rather than the last one.
    UpdateData(FALSE);
    ApplyChannel();
}

void CKD4PointDialog::OnChannelRadio(UINT)
{
    UpdateData(TRUE);
    ApplyChannel();
}

// Checks all eight edits, whichever lost the focus, and applies those whose text differs from what
// was shown. The work is skipped while the page is hidden.
void CKD4PointDialog::OnCornerEditKillFocus(UINT)
{
    if (!IsWindowVisible() || !HasPlane() || !m_pView)
        return;
    ApplyPlaneEdit(GetQuadrelleApp()->m_fourPointGrids, m_channel, kFourPointFileSuffix, [this] {
        bool changed = false;
        bool refused = false;
        for (int corner = 0; corner < kCornerCount; ++corner)
            for (int axis = 0; axis < 2; ++axis) {
                CString typed;
                m_cornerEdits[corner][axis].GetWindowText(typed);
                const TypedEdit edit = ReadTypedEdit(typed, m_shownTexts[corner][axis]);
                refused = refused || edit.change == TypedChange::Refused;
                // A held text changes no corner; the edit gets back the text it showed before.
                if (edit.change == TypedChange::Held)
                    m_cornerEdits[corner][axis].SetWindowText(m_shownTexts[corner][axis]);
                if (edit.change != TypedChange::Changed)
                    continue;
                if (axis == 0)
                    m_pView->SetCornerX(corner, edit.value);
                else
                    m_pView->SetCornerY(corner, edit.value);
                changed = true;
            }
        if (changed) {
            // One refresh after the loop covers all corners that changed.
            m_pView->Refresh();
        } else if (refused) {
            // A refused value leaves its corner; the edit shows it again.
            ShowCornerValues(true);
        }
        // Tells ApplyPlaneEdit whether the plane was touched.
        return changed;
    });
}

void CKD4PointDialog::OnCornerSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const CornerSpin* spin = nullptr;
    for (const CornerSpin& candidate : kCornerSpins)
        if (candidate.id == id)
            spin = &candidate;
    if (!spin || !HasPlane() || !m_pView)
        return;
    CQUADRELLEApp& app = *GetQuadrelleApp();
    ApplyPlaneEdit(app.m_fourPointGrids, m_channel, kFourPointFileSuffix, [&] {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
        CMyEdit& edit = m_cornerEdits[spin->corner][spin->axis];
        CString text;
        edit.GetWindowText(text);
        const std::optional<double> shown = TextToDouble(text);
        // Without a number in the edit there is nothing to count from, so the edits are filled
        // from the plane again and no change is reported.
        if (!shown) {
            ShowCornerValues(true);
            return false;
        }
        // With a step of 0.5 and a proposed change of 1, an x of 100.0 becomes 99.5 and a y of
        // 100.0 becomes 100.5. A larger proposed change moves the corner by as many steps.
        const double value = HeldTypedPosition(spin->sign * change->iDelta * app.m_editSettings.step + *shown);
        edit.SetWindowText(OneDecimal(value));
        // The corner takes the unrounded value; only the edit's text is cut to one decimal, and
        // the next click starts from that text.
        if (spin->axis == 0)
            m_pView->SetCornerX(spin->corner, value);
        else
            m_pView->SetCornerY(spin->corner, value);
        m_pView->Refresh();
        return true;
    });
}

// The page's part of a reset is handed over as a callback: first the plane and the edits, then the
// view that draws them.
void CKD4PointDialog::OnReset()
{
    ResetGeometryPage(*this, [this] {
        ResetGrid();
        if (m_pView)
            m_pView->Refresh();
    });
}

void CKD4PointDialog::OnLoadLast()
{
    TellPointFileLoads(GetSafeHwnd(), {{LoadLastPoints(), PointFileName(m_channel, kFourPointFileSuffix)}});
}

PointFileLoad CKD4PointDialog::LoadLastPoints()
{
    // The file is read before the lock is taken, so the lock covers only the storing.
    const SavedPoints saved = ReadSavedPoints(PointFileName(m_channel, kFourPointFileSuffix));
    PointFileLoad load = PointFileLoad::Missing;
    {
        CQUADRELLEApp& app = *GetQuadrelleApp();
        CorrectionLock lock(app);
        // A channel without a plane passes null, and the outcome is returned for OnLoadLast to
        // tell.
        load = StoreSavedPoints(saved, HasPlane() ? app.GridPlane(app.m_fourPointGrids, m_channel) : nullptr);
    }
    // The edits show the loaded points, as the view does.
    ShowCornerValues(true);
    if (m_pView)
        m_pView->Invalidate();
    return load;
}

BOOL CKD4PointDialog::PreTranslateMessage(MSG* pMsg)
{
    // A key the page has used ends here with TRUE, so the dialog does not handle it a second time;
    // other messages go on to the base class.
    if (TranslateGeometryPageKey(*this, *pMsg, [this](UINT key) {
            if (m_pView)
                ApplyPlaneEdit(GetQuadrelleApp()->m_fourPointGrids, m_channel, kFourPointFileSuffix,
                               [&] { return MoveSelectedByKey(*m_pView, key); });
        }))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
