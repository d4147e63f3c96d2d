/*
 * Runs the dialog in which the operator sets the blend bands of a projector wall, and turns the
 * entries into band widths and screen origins on OK. The member variables hold the state: an edit
 * handler pulls the controls into them with UpdateData(TRUE), lets the MPBlend functions work out
 * the dependent numbers, and pushes everything back through ShowValues. m_showingValues is set
 * during such a push so that the edit handlers ignore changes the dialog made itself. OnConfirm
 * checks totals and bands before it writes any result.
 */
#include "blend/MPBlendSetDlg.h"

#include <algorithm>
#include <iterator>

#include "blend/BlendBand.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/mpblend_ids.h"

namespace {

// Devices of this type (top byte of the device id) offer the edge bands.
constexpr uint32_t kEdgeBandDeviceType = 131;

constexpr UINT kBandEditIds[kMPBlendBands] = {IDC_MPB_BAND1, 1136, 1137, 1138, 1139, IDC_MPB_BAND6, IDC_MPB_BAND7};
constexpr UINT kBandLabelIds[kMPBlendBands] = {IDC_MPB_BAND1_LABEL, 1168, 1169, 1170, 1171, 1172,
                                               IDC_MPB_BAND7_LABEL};

// Pictures of one row and of one column of 2 to 7 screens.
constexpr UINT kRowPictures[] = {IDB_MPB_1X2, IDB_MPB_1X3, IDB_MPB_1X4, IDB_MPB_1X5, IDB_MPB_1X6, IDB_MPB_1X7};
// Indexed by the screen count less 2, so the order must follow the count.
constexpr UINT kColumnPictures[] = {IDB_MPB_2X1, IDB_MPB_3X1, IDB_MPB_4X1, IDB_MPB_5X1, IDB_MPB_6X1, IDB_MPB_7X1};

// How a layout shows: its picture, which "Fixed" box and which total edits.
struct LayoutControls {
    UINT picture = 0;
    bool fixedWidthBox = false;
    bool fixedHeightBox = false;
    // A total can be typed only where the wall has bands along that axis; a row's height and a
    // column's width are locked.
    bool widthEditable = true;
    bool heightEditable = true;
};

// A row or column needs at least two screens here: two take picture 0 and seven take picture 5,
// while a single screen would index at -1.
LayoutControls ControlsOf(const MPBlendLayout& layout)
{
    const int count = layout.Count();
    switch (layout.shape) {
    case MPBlendShape::Row:
        return {kRowPictures[count - 2], true, false, true, false};
    case MPBlendShape::Column:
        return {kColumnPictures[count - 2], false, true, false, true};
    case MPBlendShape::Grid2x2:
        return {IDB_MPB_2X2, false, false, true, true};
    case MPBlendShape::Grid2x3:
        return {IDB_MPB_2X3, true, false, true, true};
    case MPBlendShape::Grid3x2:
        return {IDB_MPB_3X2, false, true, true, true};
    case MPBlendShape::None:
        break;
    }
    return {};
}

// The position in kBandEditIds is the 0-based band number; -1 makes OnBandChanged ignore the
// message.
int BandOfEdit(UINT id)
{
    const auto found = std::find(std::begin(kBandEditIds), std::end(kBandEditIds), id);
    return found == std::end(kBandEditIds) ? -1 : static_cast<int>(found - std::begin(kBandEditIds));
}

CString LimitMessage(UINT textId, int limit)
{
    CString text;
    text.LoadString(textId);
    CString message;
    message.Format(L"%s%d", static_cast<LPCTSTR>(text), limit);
    return message;
}

} // namespace

// The Fixed boxes and the top and bottom edge controls have no handler. Their state reaches the
// members with the next UpdateData(TRUE), at the latest in OnConfirm.
BEGIN_MESSAGE_MAP(CMPBlendSetDlg, CDialog)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MPB_BAND1, IDC_MPB_BAND6, &CMPBlendSetDlg::OnBandChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MPB_BAND7, IDC_MPB_BAND7, &CMPBlendSetDlg::OnBandChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MPB_TOTAL_WIDTH, IDC_MPB_TOTAL_HEIGHT, &CMPBlendSetDlg::OnTotalChanged)
    ON_BN_CLICKED(IDC_MPB_EDGE_LEFT, &CMPBlendSetDlg::OnLeftEdge)
    ON_BN_CLICKED(IDC_MPB_EDGE_RIGHT, &CMPBlendSetDlg::OnRightEdge)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MPB_EDGE_WIDTH_LEFT, IDC_MPB_EDGE_WIDTH_LEFT, &CMPBlendSetDlg::OnEdgeWidthChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MPB_EDGE_WIDTH_RIGHT, IDC_MPB_EDGE_WIDTH_RIGHT,
                     &CMPBlendSetDlg::OnEdgeWidthChanged)
    ON_BN_CLICKED(IDC_MPB_OK, &CMPBlendSetDlg::OnConfirm)
END_MESSAGE_MAP()

CMPBlendSetDlg::CMPBlendSetDlg(const __st_timing__* pTiming, const int32_t (*bandWidths)[4], CWnd* pParent)
    : CDialog(IDD_MP_BLEND_SET, pParent),
      m_pTiming(pTiming)
{
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        std::copy(bandWidths[screen], bandWidths[screen] + kBlendSideCount, m_bandWidths[screen]);
    // The m_pTiming pointer is kept because ValidateTotals reads its limits on OK, so the timing
    // record has to outlive the dialog.
    m_layoutByte = pTiming->m_split_type;
    m_screenWidth = pTiming->m_One_Hactive;
    m_screenHeight = pTiming->m_One_Vactive;
    m_layout = MakeMPBlendLayout(m_layoutByte, m_screenWidth, m_screenHeight);
    m_rows = m_layout.rows;
    m_columns = m_layout.columns;
    m_count = m_layout.Count();
    // Kept apart from m_bandWidths as the width the edge boxes restore when they are ticked again.
    m_passedLeftEdge = m_bandWidths[0][kBlendLeft];
}

void CMPBlendSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MPB_PICTURE, m_picture);
    DDX_Text(pDX, IDC_MPB_TOTAL_WIDTH, m_totalWidth);
    DDX_Text(pDX, IDC_MPB_TOTAL_HEIGHT, m_totalHeight);
    DDX_Check(pDX, IDC_MPB_FIXED_WIDTH, m_fixedWidth);
    DDX_Check(pDX, IDC_MPB_FIXED_HEIGHT, m_fixedHeight);
    DDX_Check(pDX, IDC_MPB_EDGE_TOP, m_edgeTop);
    DDX_Check(pDX, IDC_MPB_EDGE_LEFT, m_edgeLeft);
    DDX_Check(pDX, IDC_MPB_EDGE_RIGHT, m_edgeRight);
    DDX_Check(pDX, IDC_MPB_EDGE_BOTTOM, m_edgeBottom);
    DDX_Text(pDX, IDC_MPB_EDGE_WIDTH_LEFT, m_edgeWidthLeft);
    DDX_Text(pDX, IDC_MPB_EDGE_WIDTH_RIGHT, m_edgeWidthRight);
    DDX_Text(pDX, IDC_MPB_EDGE_WIDTH_TOP, m_edgeWidthTop);
    DDX_Text(pDX, IDC_MPB_EDGE_WIDTH_BOTTOM, m_edgeWidthBottom);
    for (int band = 0; band < kMPBlendBands; ++band)
        DDX_Text(pDX, kBandEditIds[band], m_bands[band]);
}

BOOL CMPBlendSetDlg::OnInitDialog()
{
    // The first exchange fills the edits; that is no typing either.
    m_showingValues = true;
    CDialog::OnInitDialog();
    // Sizes outside 1 to 16384 are refused before any band is computed. m_showingValues stays true
    // on this path, so the edit handlers do nothing while the dialog closes.
    if (!MPBlendScreenSizeIsPlausible(m_layout)) {
        CString text;
        text.Format(CString(MAKEINTRESOURCE(IDS_MPB_SCREEN_SIZE_REFUSED)), m_screenWidth, m_screenHeight);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    LoadBands();
    ShowLayout();
    // LoadBands changed the members after the first exchange, so the controls need a second one
    // before typing counts.
    UpdateData(FALSE);
    m_showingValues = false;
    return TRUE;
}

void CMPBlendSetDlg::ShowValues()
{
    // Setting an edit's text sends EN_CHANGE at once, inside UpdateData. Without the flag a
    // handler would read back controls that are only half updated.
    m_showingValues = true;
    UpdateData(FALSE);
    m_showingValues = false;
}

MPBlendBands CMPBlendSetDlg::Bands() const
{
    MPBlendBands bands{};
    std::copy(std::begin(m_bands), std::end(m_bands), bands.begin());
    return bands;
}

void CMPBlendSetDlg::SetBands(const MPBlendBands& bands)
{
    std::copy(bands.begin(), bands.end(), std::begin(m_bands));
}

MPBlendEdges CMPBlendSetDlg::Edges() const
{
    MPBlendEdges edges;
    // An unticked side counts as 0 even if its edit still holds a number, so ValidateBands does
    // not reject a side that is off.
    edges.left = m_edgeLeft ? m_edgeWidthLeft : 0;
    edges.top = m_edgeTop ? m_edgeWidthTop : 0;
    edges.right = m_edgeRight ? m_edgeWidthRight : 0;
    edges.bottom = m_edgeBottom ? m_edgeWidthBottom : 0;
    return edges;
}

bool CMPBlendSetDlg::IsDeviceWithEdges() const
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    return app && (app->m_deviceState.deviceId >> 24) == kEdgeBandDeviceType;
}

void CMPBlendSetDlg::LoadBands()
{
    SetBands(MPBlendBandsFromWidths(m_layout, m_bandWidths));
    const MPBlendTotals totals = MPBlendTotalsFromBands(m_layout, Bands());
    m_totalWidth = totals.width;
    m_totalHeight = totals.height;
    if (!IsDeviceWithEdges())
        return;
    // Both sides start from the left width of screen 0; the right width passed in is not used.
    m_edgeWidthLeft = m_edgeWidthRight = m_passedLeftEdge;
    m_edgeLeft = m_edgeRight = m_passedLeftEdge > 0;
    for (UINT id : {IDC_MPB_EDGE_GROUP, IDC_MPB_EDGE_LEFT, IDC_MPB_EDGE_RIGHT, IDC_MPB_EDGE_WIDTH_LEFT,
                    IDC_MPB_EDGE_WIDTH_RIGHT})
        GetDlgItem(id)->ShowWindow(SW_SHOW);
    // A band passed in can be edited at once.
    GetDlgItem(IDC_MPB_EDGE_WIDTH_LEFT)->EnableWindow(m_edgeLeft);
    GetDlgItem(IDC_MPB_EDGE_WIDTH_RIGHT)->EnableWindow(m_edgeRight);
}

void CMPBlendSetDlg::ShowLayout()
{
    m_bandCount = m_count > 1 ? MPBlendBandCount(m_layout) : 0;
    for (int band = 0; band < kMPBlendBands; ++band) {
        const int show = band < m_bandCount ? SW_SHOW : SW_HIDE;
        GetDlgItem(kBandLabelIds[band])->ShowWindow(show);
        GetDlgItem(kBandEditIds[band])->ShowWindow(show);
    }
    // A single screen or an unsupported layout stops here, which also keeps ControlsOf from being
    // asked for a picture that has no entry.
    if (m_bandCount == 0)
        return;
    const LayoutControls controls = ControlsOf(m_layout);
    GetDlgItem(IDC_MPB_FIXED_WIDTH)->ShowWindow(controls.fixedWidthBox ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MPB_FIXED_HEIGHT)->ShowWindow(controls.fixedHeightBox ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MPB_TOTAL_WIDTH)->EnableWindow(controls.widthEditable);
    GetDlgItem(IDC_MPB_TOTAL_HEIGHT)->EnableWindow(controls.heightEditable);
    m_pictureBitmap.DeleteObject();
    if (m_pictureBitmap.LoadBitmap(controls.picture))
        m_picture.SetBitmap(m_pictureBitmap);
    CRect area;
    m_picture.GetWindowRect(&area);
    // GetWindowRect answers in screen coordinates, while InvalidateRect expects client ones.
    ScreenToClient(&area);
    InvalidateRect(&area);
}

void CMPBlendSetDlg::OnBandChanged(UINT id)
{
    const int band = BandOfEdit(id);
    // The flag is tested first so that no half-filled control is read. When the exchange fails,
    // nothing is recalculated.
    if (m_showingValues || band < 0 || !UpdateData(TRUE))
        return;
    MPBlendBands bands = Bands();
    MPBlendTotals totals{m_totalWidth, m_totalHeight};
    // A true result means the width was rebuilt from the bands alone, so a ticked left edge has to
    // come off again: two screens of 1920 with a band of 100 and an edge of 50 give 3740 - 50 =
    // 3690.
    if (MPBlendApplyBandEdit(m_layout, band, m_fixedWidth, m_fixedHeight, bands, totals) && m_edgeLeft)
        totals.width -= m_edgeWidthLeft;
    SetBands(bands);
    m_totalWidth = totals.width;
    m_totalHeight = totals.height;
    ShowValues();
}

void CMPBlendSetDlg::OnTotalChanged(UINT id)
{
    if (m_showingValues || !UpdateData(TRUE))
        return;
    const MPBlendAxis axis = id == IDC_MPB_TOTAL_WIDTH ? MPBlendAxis::Width : MPBlendAxis::Height;
    MPBlendBands bands = Bands();
    MPBlendTotals totals{m_totalWidth, m_totalHeight};
    MPBlendApplyTotalEdit(m_layout, axis, bands, totals);
    SetBands(bands);
    m_totalWidth = totals.width;
    m_totalHeight = totals.height;
    ShowValues();
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(id));
    const int length = edit->GetWindowTextLength();
    // Rewriting the text puts the caret at the start; moving it to the end lets the next typed
    // digit follow the last.
    edit->SetSel(length, length);
}

void CMPBlendSetDlg::ApplyEdgeState(bool checked)
{
    // Callers run UpdateData(TRUE) first, since ShowValues below writes every control and would
    // otherwise discard text not yet taken over.
    m_edgeLeft = m_edgeRight = checked;
    // Ticking restores the width passed in, not one typed since: with 40 passed in and 60 typed,
    // unticking gives 0 and ticking again gives 40.
    m_edgeWidthLeft = m_edgeWidthRight = checked ? m_passedLeftEdge : 0;
    GetDlgItem(IDC_MPB_EDGE_WIDTH_LEFT)->EnableWindow(checked);
    GetDlgItem(IDC_MPB_EDGE_WIDTH_RIGHT)->EnableWindow(checked);
    m_totalWidth = MPBlendWidthWithEdge(m_layout, Bands(), m_edgeWidthLeft);
    ShowValues();
}

// Both boxes act as one switch: the bands on the two outer sides always match.
void CMPBlendSetDlg::OnLeftEdge()
{
    if (UpdateData(TRUE))
        ApplyEdgeState(m_edgeLeft != FALSE);
}

void CMPBlendSetDlg::OnRightEdge()
{
    if (UpdateData(TRUE))
        ApplyEdgeState(m_edgeRight != FALSE);
}

void CMPBlendSetDlg::OnEdgeWidthChanged(UINT id)
{
    if (m_showingValues || !UpdateData(TRUE))
        return;
    // The field just typed in sets the other, so the left width serves for the total below
    // whichever side was edited.
    if (id == IDC_MPB_EDGE_WIDTH_LEFT)
        m_edgeWidthRight = m_edgeWidthLeft;
    else
        m_edgeWidthLeft = m_edgeWidthRight;
    m_totalWidth = MPBlendWidthWithEdge(m_layout, Bands(), m_edgeWidthLeft);
    ShowValues();
}

// Works on the members as the last exchange left them. A total equal to the picture size in the
// timing record passes. Width comes first, and only the first excess is reported, with its edit
// selected for retyping.
bool CMPBlendSetDlg::ValidateTotals()
{
    const struct {
        int total;
        int limit;
        UINT textId;
        UINT editId;
    } checks[] = {{m_totalWidth, m_pTiming->m_Hactive, IDS_MPB_TOTAL_WIDTH_LIMIT, IDC_MPB_TOTAL_WIDTH},
                  {m_totalHeight, m_pTiming->m_Vactive, IDS_MPB_TOTAL_HEIGHT_LIMIT, IDC_MPB_TOTAL_HEIGHT}};
    for (const auto& check : checks) {
        if (check.total <= check.limit)
            continue;
        AfxMessageBox(LimitMessage(check.textId, check.limit), MB_OK);
        CEdit* edit = static_cast<CEdit*>(GetDlgItem(check.editId));
        edit->SetSel(0, -1);
        edit->SetFocus();
        return false;
    }
    return true;
}

bool CMPBlendSetDlg::ValidateBands()
{
    const MPBlendBadBand bad = MPBlendFindBadBand(m_layout, Bands(), Edges());
    if (bad.kind == MPBlendBadBand::None)
        return true;
    const UINT editId = bad.kind == MPBlendBadBand::Middle     ? kBandEditIds[bad.band]
                        : bad.kind == MPBlendBadBand::LeftEdge ? IDC_MPB_EDGE_WIDTH_LEFT
                                                                : IDC_MPB_EDGE_WIDTH_RIGHT;
    // The limit shown is itself refused: with 1920 the widest accepted band is 1919.
    AfxMessageBox(LimitMessage(IDS_MPB_BAND_RANGE, bad.limit), MB_OK);
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(editId));
    edit->SetSel(0, -1);
    edit->SetFocus();
    return false;
}

void CMPBlendSetDlg::ComputeOrigins()
{
    MPBlendComputeOrigins(m_layout, Bands(), m_origins);
}

void CMPBlendSetDlg::OnConfirm()
{
    // The order matters: UpdateData brings in the edge controls that have no handler before
    // ValidateBands and the results use them. Any failure leaves the dialog open and m_bandWidths
    // unchanged.
    if (!ValidateTotals() || !UpdateData(TRUE) || !ValidateBands())
        return;
    // Widths and origins come from the same checked bands, and both must be filled before
    // EndDialog reports IDOK.
    MPBlendWidthsFromBands(m_layout, Bands(), Edges(), m_bandWidths);
    ComputeOrigins();
    EndDialog(IDOK);
}
