/*
 * Lets the operator set a wall's rows and columns, choose an output resolution and edit the widths
 * of the zones where neighbouring cells overlap. The widths live in m_bands, zones between rows
 * first and zones between columns after them, and are handed to the splice view whenever they
 * change. The row and column counts are read back from their edit fields, so those fields must be
 * written before code that derives a zone or a direction from them. Loading from the device takes
 * the layout first, with default widths, and then the widths the processor holds.
 */
#include "blend/BlendSetDlg.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "blend/FusionApply.h"
#include "controls/PageKeys.h"
#include "core/QUADRELLEApp.h"
#include "core/Utilities.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "resources/fusion_ids.h"
#include "resources/wall_ids.h"

namespace {

constexpr int kInitialRows = 2;
constexpr int kInitialColumns = 3;
constexpr int kInitialScreenWidth = 1920;
constexpr int kInitialScreenHeight = 1080;
// Serves as the spin's range and also as the ceiling for typed widths.
constexpr int kBandSpinMax = 10000;
constexpr int kTreeImageCount = 3;
constexpr int kTreeImageSize = 32;

// The configuration of the first wall, the one this page works on.
const WallConfiguration& WallA()
{
    return GetQuadrelleApp()->m_deviceState.wallConfig[0];
}

} // namespace

// OK is the apply button. The focus entry covers each id from the columns field to the rows field,
// so the columns id must not be the larger and no unrelated edit should take an id between them.
// Id 0 on the tooltip entry is needed because tooltip requests do not carry a control's id there.
BEGIN_MESSAGE_MAP(CBlendSetDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CBlendSetDlg::OnApply)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FUSION_ROWS_SPIN, &CBlendSetDlg::OnRowsSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FUSION_COLUMNS_SPIN, &CBlendSetDlg::OnColumnsSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FUSION_BAND_WIDTH_SPIN, &CBlendSetDlg::OnBandWidthSpin)
    ON_EN_KILLFOCUS(IDC_FUSION_BAND_WIDTH, &CBlendSetDlg::OnBandWidthKillFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_FUSION_COLUMNS, IDC_FUSION_ROWS, &CBlendSetDlg::OnNumberEditFocus)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_FUSION_ADD_RESOLUTION, &CBlendSetDlg::OnAddResolution)
    ON_BN_CLICKED(IDC_FUSION_DELETE_RESOLUTION, &CBlendSetDlg::OnDeleteResolution)
    ON_BN_CLICKED(IDC_FUSION_REVISE_RESOLUTION, &CBlendSetDlg::OnReviseResolution)
    ON_NOTIFY(NM_RCLICK, IDC_FUSION_OUTPUT_TREE, &CBlendSetDlg::OnTreeRightClick)
    ON_COMMAND(ID_FUSION_RENAME, &CBlendSetDlg::OnRenameOutput)
    ON_COMMAND(ID_FUSION_UNMAP, &CBlendSetDlg::OnUnmapOutput)
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &CBlendSetDlg::OnToolTipText)
END_MESSAGE_MAP()

CBlendSetDlg::CBlendSetDlg()
    : CDialog(IDD_BLEND_SET)
{
    InitSpliceModeResolutions();
}

void CBlendSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FUSION_OUTPUT_TREE, m_outputTree);
    DDX_Control(pDX, IDC_FUSION_RESOLUTION, m_resolutionSlider);
    DDX_Control(pDX, IDC_FUSION_BAND_WIDTH_SPIN, m_bandSpin);
    DDX_Control(pDX, IDC_FUSION_COLUMNS_SPIN, m_columnsSpin);
    DDX_Control(pDX, IDC_FUSION_ROWS_SPIN, m_rowsSpin);
}

BOOL CBlendSetDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches the control members; the tree, slider and
    // spins cannot be used before it.
    CDialog::OnInitDialog();
    // The view must exist before it is registered as drag listener and before the first band
    // widths are shown.
    CreateSpliceView();

    m_outputTree.EnableDrag(true);
    m_outputTree.AddDragEventListener(m_pView);
    m_images.Create(kTreeImageSize, kTreeImageSize, ILC_COLOR24, kTreeImageCount, kTreeImageCount);
    const HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_OUTPUT_PORT));
    // Fills all three image slots with the same icon.
    for (int i = 0; i < kTreeImageCount; ++i)
        m_images.Add(icon);
    m_outputTree.SetImageList(&m_images, TVSIL_NORMAL);

    LoadResolutionList();
    ResetBandWidths(kInitialRows, kInitialColumns);
    SetNumber(IDC_FUSION_ROWS, kInitialRows);
    SetNumber(IDC_FUSION_COLUMNS, kInitialColumns);

    m_bandSpin.SetRange32(0, kBandSpinMax);
    m_bandSpin.SetPos(0);
    // One acceleration entry starting at 0 seconds: the step is kBandStep from the first click and
    // does not grow while the button is held.
    UDACCEL step{0, kBandStep};
    m_bandSpin.SetAccel(1, &step);
    // Either dimension alone may reach the cell limit; StepDimension holds the product of the two
    // under it.
    m_columnsSpin.SetRange32(1, kMaxScreenCells);
    m_rowsSpin.SetRange32(1, kMaxScreenCells);
    m_columnsSpin.SetPos(kInitialColumns);
    m_rowsSpin.SetPos(kInitialRows);

    ShowResolutionLabel(0);
    LoadOutputNames();
    GetDlgItem(IDC_FUSION_DELETE_RESOLUTION)->EnableWindow(FALSE);
    EnableToolTips(TRUE);
    return TRUE;
}

void CBlendSetDlg::CreateSpliceView()
{
    // The view takes the frame's place and id.
    CWnd* frame = GetDlgItem(IDC_FUSION_VIEW);
    CRect area;
    // The placeholder's rectangle has to be taken before it is destroyed, and turned from screen
    // to client coordinates, because the view is created as a child of this dialog.
    frame->GetWindowRect(&area);
    ScreenToClient(&area);
    frame->DestroyWindow();
    m_pView = static_cast<CDemoSpliceView*>(RUNTIME_CLASS(CDemoSpliceView)->CreateObject());
    m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, area, this, IDC_FUSION_VIEW);
    // The host is set before the first layout calls, so the view already knows its page when they
    // run.
    m_pView->SetHost(this);
    m_pView->Rows(kInitialRows, true);
    m_pView->Columns(kInitialColumns, true);
    m_pView->ScreenWidth(kInitialScreenWidth, true);
    m_pView->ScreenHeight(kInitialScreenHeight, true);
    m_pView->Invalidate(FALSE);
}

// Both keys are swallowed here. Otherwise the dialog would turn Enter into OK, which starts an
// apply, and Escape into Cancel, which closes the page.
BOOL CBlendSetDlg::PreTranslateMessage(MSG* pMsg)
{
    switch (PageKeyOf(*pMsg)) {
    case PageKey::Enter:
        // In the band field, Enter takes the typed width.
        if (CWnd* band = GetDlgItem(IDC_FUSION_BAND_WIDTH); band && band->GetSafeHwnd() == pMsg->hwnd)
            TakeTypedBandWidth();
        return TRUE;
    case PageKey::Escape:
        return TRUE;
    case PageKey::Other:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Changes can come from the page or from the view, so either mark counts; SetModified writes both.
bool CBlendSetDlg::IsModified() const
{
    return m_modified || (m_pView && m_pView->IsModified());
}

void CBlendSetDlg::SetModified(bool modified)
{
    m_modified = modified;
    if (m_pView)
        m_pView->SetModified(modified);
}

// Reads as a signed number; an empty or unreadable field gives 0, so callers must allow for 0 rows
// or columns.
int CBlendSetDlg::ReadNumber(int id) const
{
    return static_cast<int>(GetDlgItemInt(id, nullptr, TRUE));
}

void CBlendSetDlg::SetNumber(int id, int value)
{
    SetDlgItemInt(id, static_cast<UINT>(value), TRUE);
}

int CBlendSetDlg::GetRowCount() const
{
    return ReadNumber(IDC_FUSION_ROWS);
}

int CBlendSetDlg::GetColumnCount() const
{
    return ReadNumber(IDC_FUSION_COLUMNS);
}

void CBlendSetDlg::SetBandDirection(bool vertical)
{
    const CString direction(MAKEINTRESOURCE(vertical ? IDS_FUSION_VERTICAL : IDS_FUSION_HORIZONTAL));
    SetDlgItemText(IDC_FUSION_BAND_DIRECTION, direction);
}

// --- layout and bands ---------------------------------------------------------------

void CBlendSetDlg::ResetBandWidths(int rows, int columns)
{
    // Discards the current widths and sizes the list for the new grid.
    m_bands = DefaultBandWidths(rows, columns);
    ShowBandsInView();
}

void CBlendSetDlg::ShowBandsInView()
{
    if (!m_pView)
        return;
    m_pView->SetBandWidths(m_bands);
    m_pView->Invalidate(FALSE);
}

std::vector<ScreenCellRect> CBlendSetDlg::ComputeCellRects(int rows, int columns) const
{
    // With no resolution selected there are no rectangles, and the total size is computed from an
    // empty list.
    const stResInfo* record = SelectedResolution();
    if (!record)
        return {};
    // The leading :: calls the free function; the member of the same name would hide it.
    return ::ComputeCellRects(TextToInt(record->h_pix), TextToInt(record->v_pix), rows, columns, m_bands);
}

CanvasSize CBlendSetDlg::ComputeTotalSize(int rows, int columns) const
{
    return ::ComputeTotalSize(ComputeCellRects(rows, columns));
}

// Rebuilds the page for a new grid. The caller must already have written the row and column
// fields, since choosing the default band reads them. The bands are reset before one is selected,
// and the total comes last because it depends on the new widths.
void CBlendSetDlg::ApplyLayout(int columns, int rows)
{
    m_pView->Rows(rows, true);
    m_pView->Columns(columns, true);
    m_pView->ClearBandMarks();
    m_pView->Invalidate(FALSE);
    ResetBandWidths(rows, columns);
    // A single cell has no zone to show, so the field keeps this 0; otherwise the default band's
    // width replaces it.
    SetNumber(IDC_FUSION_BAND_WIDTH, 0);
    AssignDefaultCellPorts(rows * columns);
    SelectDefaultBand();
    ShowTotalResolution(columns, rows);
    // Only a 1 x 1 grid has no zone to adjust.
    m_bandSpin.EnableWindow(rows * columns != 1);
}

void CBlendSetDlg::SelectDefaultBand()
{
    if (m_bands.empty())
        return;
    m_pView->SelectFirstBand();
    m_pView->Invalidate(FALSE);
    ShowDefaultBand();
}

// With 3 rows and 4 columns, zones 0 and 1 lie between rows, so the first zone between columns is
// 2. Gives -1 when the list is too short to hold the index.
int CBlendSetDlg::DefaultBandIndex() const
{
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    // The only direction's first zone, else the first zone between two
    // columns; columns set before any row have no zones between rows before
    // theirs.
    const int index = rows == 1 || columns == 1 ? 0 : std::max(rows - 1, 0);
    return index < static_cast<int>(m_bands.size()) ? index : -1;
}

void CBlendSetDlg::ShowDefaultBand()
{
    if (m_bands.empty())
        return;
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    if (const int index = DefaultBandIndex(); index >= 0)
        SetNumber(IDC_FUSION_BAND_WIDTH, m_bands[index]);
    // The default band lies between rows only when there is a single column and more than one row.
    SetBandDirection(columns == 1 && rows != 1);
}

void CBlendSetDlg::ShowBandWidth(int bandIndex)
{
    if (bandIndex < 0 || bandIndex >= static_cast<int>(m_bands.size()))
        return;
    SetNumber(IDC_FUSION_BAND_WIDTH, m_bands[bandIndex]);
    // With 3 rows, indexes 0 and 1 are zones between rows and 2 is the first between columns.
    SetBandDirection(bandIndex + 1 < GetRowCount());
}

void CBlendSetDlg::ShowTotalResolution(int columns, int rows)
{
    CString text;
    if (const stResInfo* record = SelectedResolution()) {
        const CanvasSize total = ComputeTotalSize(rows, columns);
        text.Format(L"%d x %d@%sHZ", total.width, total.height, static_cast<LPCTSTR>(record->update_hz));
    }
    // This overrides the computed size: until the wall is initialised, no total is shown.
    if (WallA().values[WallConfiguration::kLeading] == 0)
        text = CString(MAKEINTRESOURCE(IDS_FUSION_NOT_INITIALISED));
    SetDlgItemText(IDC_FUSION_TOTAL, text);
}

// Takes rows and columns from the device record, with default widths for the time being. Neither
// the fields nor the spins mark the page as modified.
void CBlendSetDlg::LoadDeviceLayout()
{
    const int rows = WallA().Rows();
    const int columns = WallA().Columns();
    SetNumber(IDC_FUSION_ROWS, rows);
    SetNumber(IDC_FUSION_COLUMNS, columns);
    m_rowsSpin.SetPos(rows);
    m_columnsSpin.SetPos(columns);
    m_pView->Rows(rows, true);
    m_pView->Columns(columns, true);
    ResetBandWidths(rows, columns);
    m_bandSpin.EnableWindow(rows * columns != 1);
    m_pView->Invalidate(FALSE);
    // A wall with no rows or no columns has no size to show, so the total text is left alone.
    if (rows > 0 && columns > 0)
        ShowTotalResolution(columns, rows);
}

// Replaces the default widths with those worked out from the cell rectangles in the device record,
// then fills in zones that the outputs hold. It uses the device's rows and columns, not the
// fields.
void CBlendSetDlg::LoadDeviceBandWidths()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    CString mismatch;
    const int rows = WallA().Rows();
    const int columns = WallA().Columns();
    m_bands = BandWidthsFromDeviceRects(state.cellRects[0], rows, columns, &mismatch);
    FillZonesHeldByOutputs(m_bands, rows, columns, state.cellOutputs[0], *GetScreenOutputMap(), [&](int output) {
        OutputBandWidths widths{};
        // An output number outside the record table answers with four zero widths instead of
        // reading past the table.
        if (output >= 1 && output <= kChannelRecordCount)
            std::copy_n(state.outputChannels[output - 1].bandWidths, widths.size(), widths.begin());
        return widths;
    });
    ShowBandsInView();
    // The total shown so far was the default bands'.
    if (rows > 0 && columns > 0)
        ShowTotalResolution(columns, rows);
    // Shown last, once the view and the total already reflect the loaded widths.
    if (!mismatch.IsEmpty())
        AfxMessageBox(mismatch, MB_OK);
}

// --- spins ------------------------------------------------------------------------------

bool CBlendSetDlg::StepDimension(NMUPDOWN& change, int other, bool rows)
{
    // From 3 columns, a delta of 1 with 2 rows proposes 4 columns, which makes 8 cells.
    const int proposed = change.iPos + change.iDelta;
    // Only growth is tested against the cell limit, so a step down is not refused for size. The
    // product is taken in 64 bits to avoid overflow.
    if (change.iDelta > 0 && static_cast<long long>(other) * proposed > kMaxScreenCells) {
        // The spin handlers answer 0, which lets the spin carry on with its step, so the refused
        // step is zeroed in the notification itself.
        change.iDelta = 0;
        return false;
    }
    // Only rows wait for a column count: columns may be set first on a
    // wall that has neither yet.
    if ((change.iPos == 1 && change.iDelta < 0) || (rows && other == 0) || proposed <= 0)
        return false;
    // The field is written first because ApplyLayout reads both counts back through it. Note that
    // ApplyLayout takes columns before rows.
    SetNumber(rows ? IDC_FUSION_ROWS : IDC_FUSION_COLUMNS, proposed);
    if (rows)
        ApplyLayout(other, proposed);
    else
        ApplyLayout(proposed, other);
    m_modified = true;
    return true;
}

void CBlendSetDlg::OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepDimension(*reinterpret_cast<NMUPDOWN*>(pNMHDR), GetColumnCount(), true);
    *pResult = 0;
}

void CBlendSetDlg::OnColumnsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepDimension(*reinterpret_cast<NMUPDOWN*>(pNMHDR), GetRowCount(), false);
    *pResult = 0;
}

void CBlendSetDlg::OnBandWidthSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto& change = *reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // The page writes the field itself: the spin, which reads its position
    // from the field, must not write its own sum over the page's width.
    *pResult = 1;
    // The step starts from a width still being typed, once it is taken.
    if (BandFieldHasFocus() && !TakeTypedBandWidth())
        return;
    // Read after any typed width has been taken, so the step applies to the page's current state.
    const int band = m_pView->GetSelectedBandIndex();
    const int rows = GetRowCount();
    const stResInfo* record = SelectedResolution();
    if (band >= 0 && band < static_cast<int>(m_bands.size()) && record) {
        // The width shown may be one the processor reported, anywhere in the
        // 32-bit range: the step is summed in 64 bits.
        const int64_t stepped = static_cast<int64_t>(ReadNumber(IDC_FUSION_BAND_WIDTH)) + change.iDelta;
        if (change.iDelta > 0) {
            // A zone must stay below half the active size across it.
            const bool betweenColumns = band + 1 >= rows;
            // The division drops the fraction: 1920 active pixels across give a limit of 960, so a
            // step to 959 is taken and one to 960 is not.
            const int limit = (betweenColumns ? TextToInt(record->h_active_pix) : TextToInt(record->v_active_pix)) / 2;
            // A step that reaches the limit leaves both the width and the field as they were.
            if (stepped < limit) {
                m_bands[band] = static_cast<int>(stepped);
                SetNumber(IDC_FUSION_BAND_WIDTH, m_bands[band]);
                m_modified = true;
            }
        } else if (change.iDelta < 0) {
            // Steps down are not held to the half-size limit, so a zone that is already too wide
            // can still be narrowed; the result stops at 0.
            m_bands[band] = static_cast<int>(std::clamp<int64_t>(stepped, 0, INT32_MAX));
            SetNumber(IDC_FUSION_BAND_WIDTH, m_bands[band]);
            m_modified = true;
        }
        ShowBandsInView();
    }
    // The zones overlap the cells, so a changed width changes the total size as well.
    ShowTotalResolution(GetColumnCount(), rows);
}

void CBlendSetDlg::OnBandWidthKillFocus()
{
    TakeTypedBandWidth();
}

bool CBlendSetDlg::BandFieldHasFocus() const
{
    const CWnd* field = GetDlgItem(IDC_FUSION_BAND_WIDTH);
    return field && ::GetFocus() == field->GetSafeHwnd();
}

void CBlendSetDlg::TakeBandWidthBeingTyped()
{
    if (BandFieldHasFocus())
        TakeTypedBandWidth();
}

// The largest width the field accepts for this zone, rounded down to a whole step. A typed width
// is later rounded up to a step, and this bound ensures that the rounding cannot carry it past the
// limit.
int CBlendSetDlg::WidestBandWidth(int band) const
{
    // The limit is exclusive, so the extra 1 lets the spin's maximum itself through.
    int limit = kBandSpinMax + 1;
    // A zone stays below half the active size across it, as the spin keeps it.
    if (const stResInfo* record = SelectedResolution()) {
        const bool betweenColumns = band + 1 >= GetRowCount();
        limit = std::min(limit, TextToInt(betweenColumns ? record->h_active_pix : record->v_active_pix) / 2);
    }
    // An active size of 0 or 1 leaves no room for a zone, and the answer is 0.
    return limit > 0 ? (limit - 1) / kBandStep * kBandStep : 0;
}

// Moves the field's text into the zone's width. False means the entry was refused and the old
// width put back; with no zone to edit, or nothing changed, it returns true.
bool CBlendSetDlg::TakeTypedBandWidth()
{
    // The zone picked in the view, else the one the field shows by default.
    int band = m_pView->GetSelectedBandIndex();
    if (band < 0 || band >= static_cast<int>(m_bands.size()))
        band = DefaultBandIndex();
    if (band < 0)
        return true;
    CString text;
    GetDlgItemText(IDC_FUSION_BAND_WIDTH, text);
    // Stays FALSE for an empty field as well as for unreadable text, so the text itself tells the
    // two apart; an empty field leaves the typed value at 0.
    BOOL read = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(IDC_FUSION_BAND_WIDTH, &read, TRUE));
    // The zone's own width, as the processor may have reported it, is no
    // typing: the focus passing through the field changes and says nothing.
    if (read && typed == m_bands[band])
        return true;
    const int widest = WidestBandWidth(band);
    // An empty field is a zone of 0; digits past the integer range do not
    // read, and a sign comes only by a paste.
    if ((!read && !text.IsEmpty()) || typed < 0 || typed > widest) {
        // The old width goes back before the message box opens. The box takes the focus from the
        // field, which calls this method again, and the restored number then ends that call at
        // once without a second message.
        SetNumber(IDC_FUSION_BAND_WIDTH, m_bands[band]);
        CString message;
        message.Format(CString(MAKEINTRESOURCE(IDS_FUSION_BAND_WIDTH_RANGE)), widest);
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        return false;
    }
    // The rounded width is written back, so the field shows what was stored and not what was
    // typed.
    const int width = RoundUpToMultiple(typed, kBandStep);
    SetNumber(IDC_FUSION_BAND_WIDTH, width);
    // Rounding can land on the width the zone already had, which is not a change.
    if (width == m_bands[band])
        return true;
    m_bands[band] = width;
    m_modified = true;
    ShowBandsInView();
    ShowTotalResolution(GetColumnCount(), GetRowCount());
    return true;
}

void CBlendSetDlg::OnNumberEditFocus(UINT id)
{
    // The row and column fields change only through their spins.
    if (CWnd* edit = GetDlgItem(static_cast<int>(id)))
        edit->HideCaret();
}

// --- page state ---------------------------------------------------------------------------

void CBlendSetDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // The buttons are shown again on each call and hidden below only when the board calls for it,
    // so they return once such a board is gone.
    const int buttons[] = {IDC_FUSION_ADD_RESOLUTION, IDC_FUSION_DELETE_RESOLUTION, IDC_FUSION_REVISE_RESOLUTION};
    for (int id : buttons)
        GetDlgItem(id)->ShowWindow(SW_SHOW);
    // A DVI/DP input board drives only the built-in resolutions.
    if (bShow && HasDviDpBoard(GetQuadrelleApp()->m_deviceState.inputPorts)) {
        // Swaps in the built-in list, and the buttons that add, delete or revise entries are
        // hidden with it.
        LoadBuiltInResolutionList();
        for (int id : buttons)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
}

BOOL CBlendSetDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // During an apply, TRUE ends the cursor handling here; otherwise the default handling would
    // put the normal cursor back at the next mouse move.
    if (!m_applying)
        return CDialog::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    return TRUE;
}
