/*
 * Runs one dialog that adds, deletes or updates a resolution record, the operation being chosen by
 * the text on its confirm button. The controls are filled from the row selected in the owner's
 * list, and edits of width, height or refresh recompute blanking, totals and pixel clock through
 * change handlers. Filling fires those handlers too, so its order matters. Confirming reads the
 * controls back into a record, passes it to the resolution database and, on success, has the owner
 * reload its list. Without an owner there is no selected row, no duplicate check and no reload.
 */
#include "timingdialogs/ResInfoDlg.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"
#include "resources/resinfo_ids.h"

namespace {

constexpr int kSpinMax = 10000;
constexpr int kPorchWidth = 48;
constexpr int kSyncWidth = 32;
// Includes the 48 and 32 above, which leaves 80 pixels after the sync.
constexpr int kHorizontalBlank = 160;
constexpr int kPorchHeight = 3;
constexpr int kSyncHeight = 6;
// Includes the 3 and 6 above, which leaves 29 lines after the sync.
constexpr int kVerticalBlank = 38;

constexpr UINT kSpinIds[CResInfoDlg::kSpinCount] = {
    IDC_RES_H_PIX_SPIN,  IDC_RES_V_PIX_SPIN, IDC_RES_HZ_SPIN,     IDC_RES_H_ACTIVE_SPIN,
    IDC_RES_V_ACTIVE_SPIN, IDC_RES_H_FRONT_SPIN, IDC_RES_V_FRONT_SPIN, IDC_RES_H_SYNC_SPIN,
    IDC_RES_V_SYNC_SPIN, IDC_RES_H_TOTAL_SPIN, IDC_RES_V_TOTAL_SPIN, IDC_RES_CLOCK_HZ_SPIN};

// Each text control and the field it shows, in filling order.
struct FieldControl {
    int id;
    CString stResInfo::*field;
};
// Width, height and refresh must stay ahead of the rest: setting them fires change handlers that
// write default active sizes, porches, syncs and totals, which the later entries then overwrite
// with the record's own values.
constexpr FieldControl kFieldControls[] = {
    {IDC_RES_H_PIX, &stResInfo::h_pix},
    {IDC_RES_V_PIX, &stResInfo::v_pix},
    {IDC_RES_HZ, &stResInfo::update_hz},
    {IDC_RES_H_ACTIVE, &stResInfo::h_active_pix},
    {IDC_RES_V_ACTIVE, &stResInfo::v_active_pix},
    {IDC_RES_H_FRONT, &stResInfo::h_front_pix},
    {IDC_RES_V_FRONT, &stResInfo::v_front_pix},
    {IDC_RES_H_SYNC, &stResInfo::h_sysc_width_pix},
    {IDC_RES_V_SYNC, &stResInfo::v_sysc_width_pix},
    {IDC_RES_H_TOTAL, &stResInfo::h_total},
    {IDC_RES_V_TOTAL, &stResInfo::v_total},
};

constexpr int kValueControls[] = {IDC_RES_H_PIX,    IDC_RES_V_PIX,    IDC_RES_HZ,      IDC_RES_H_ACTIVE,
                                  IDC_RES_V_ACTIVE, IDC_RES_H_FRONT,  IDC_RES_V_FRONT, IDC_RES_H_SYNC,
                                  IDC_RES_V_SYNC,   IDC_RES_H_TOTAL,  IDC_RES_V_TOTAL, IDC_RES_H_POL,
                                  IDC_RES_V_POL,    IDC_RES_CLOCK_HZ};
// Adding leaves width, height and refresh open, from which the sizes, blanking and clock are
// derived. Updating is the reverse: the mode is fixed, while porches, syncs, totals and polarities
// can be changed.
constexpr int kDisabledOnAdd[] = {IDC_RES_H_ACTIVE, IDC_RES_V_ACTIVE, IDC_RES_H_FRONT, IDC_RES_V_FRONT,
                                  IDC_RES_H_SYNC,   IDC_RES_V_SYNC,   IDC_RES_H_TOTAL, IDC_RES_V_TOTAL,
                                  IDC_RES_H_POL,    IDC_RES_V_POL,    IDC_RES_CLOCK_HZ};
constexpr int kDisabledOnUpdate[] = {IDC_RES_H_PIX,    IDC_RES_V_PIX,    IDC_RES_HZ,
                                     IDC_RES_H_ACTIVE, IDC_RES_V_ACTIVE, IDC_RES_CLOCK_HZ};

// Wide enough for a typed size plus its blanking.
CString Number(int64_t value)
{
    CString text;
    text.Format(L"%lld", static_cast<long long>(value));
    return text;
}

} // namespace

// Gives the clock in units of 10 kHz, rounded by the added half: 2080 x 1118 at 60 Hz is 139526400
// pixels a second, 13952.64 units, so 13953. A zero factor gives 0, which ShowPixelClock takes as
// nothing to show.
int64_t PixelClockUnits(int64_t hTotal, int64_t vTotal, int64_t refresh)
{
    if (hTotal == 0 || vTotal == 0 || refresh == 0)
        return 0;
    // The edits take any number: in double the product of typed totals
    // cannot overflow, and the clock stops where the processor's 32-bit
    // clock field does.
    const double units = static_cast<double>(hTotal) * static_cast<double>(vTotal) * static_cast<double>(refresh) *
                             0.0001 +
                         0.5;
    return static_cast<int64_t>(std::clamp(units, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// Turns 10 kHz units into MHz with four decimals: 13953 becomes "139.5300".
CString PixelClockText(int64_t units)
{
    CString text;
    text.Format(L"%3.4f", static_cast<double>(units) * 0.01);
    return text;
}

// The spin entry covers every id from the horizontal to the vertical total spin, so the two ids
// must stay in that order, and a control numbered between them would reach OnTotalSpin as well.
BEGIN_MESSAGE_MAP(CResInfoDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CResInfoDlg::OnConfirmButton)
    ON_EN_CHANGE(IDC_RES_H_PIX, &CResInfoDlg::OnWidthChange)
    ON_EN_CHANGE(IDC_RES_V_PIX, &CResInfoDlg::OnHeightChange)
    ON_EN_CHANGE(IDC_RES_HZ, &CResInfoDlg::OnRefreshChange)
    ON_EN_CHANGE(IDC_RES_H_TOTAL, &CResInfoDlg::OnTotalChange)
    ON_EN_CHANGE(IDC_RES_V_TOTAL, &CResInfoDlg::OnTotalChange)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_RES_H_TOTAL_SPIN, IDC_RES_V_TOTAL_SPIN, &CResInfoDlg::OnTotalSpin)
END_MESSAGE_MAP()

CResInfoDlg::CResInfoDlg(CWnd* pParent)
    : CDialog(IDD_RES_INFO, pParent)
{
}

void CResInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kSpinCount; ++k)
        DDX_Control(pDX, kSpinIds[k], m_spins[k]);
}

BOOL CResInfoDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_spins, so it must come before their
    // ranges are set.
    CDialog::OnInitDialog();
    for (int k = 0; k < kSpinCount; ++k)
        if (kSpinIds[k] != IDC_RES_CLOCK_HZ_SPIN)
            m_spins[k].SetRange32(0, kSpinMax);
    for (int id : {IDC_RES_H_POL, IDC_RES_V_POL}) {
        CComboBox* list = static_cast<CComboBox*>(GetDlgItem(id));
        list->AddString(L"N (\xFE63)");
        list->AddString(L"P (\xFE62)");
    }
    SetDlgItemText(IDOK, m_operation);
    // In MHz, the limit OnTotalSpin compares with. Other table modes keep the value the member
    // already has.
    if (m_tableMode == 0 || m_tableMode == 1)
        m_maxPixelClock = 300;
    FillFromOwner();
    return TRUE;
}

BOOL CResInfoDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

// The operation is recognised by comparing the button text with the loaded resource strings, so
// the opener must pass exactly those. Any other text, an empty one included, means Update.
CResInfoDlg::Operation CResInfoDlg::GetOperation() const
{
    if (m_operation == CString(MAKEINTRESOURCE(IDS_RES_ADD)))
        return Operation::Add;
    if (m_operation == CString(MAKEINTRESOURCE(IDS_RES_DELETE)))
        return Operation::Delete;
    return Operation::Update;
}

AddedResolutions CResInfoDlg::Table() const
{
    return m_tableMode == 1 ? AddedResolutions::Output : AddedResolutions::Input;
}

// Null without an owner or when the selection lies outside the list. The pointer leads into the
// owner's list, so it must not be used after ReloadResolutionList.
const stResInfo* CResInfoDlg::SelectedRecord() const
{
    if (!m_pOwner)
        return nullptr;
    const std::vector<stResInfo>& list = m_pOwner->GetResolutionList();
    const int position = m_pOwner->GetSelectedResolution();
    return position >= 0 && position < static_cast<int>(list.size()) ? &list[position] : nullptr;
}

void CResInfoDlg::FillFromOwner()
{
    if (const stResInfo* record = SelectedRecord()) {
        const stResInfo shown = *record;
        for (const FieldControl& control : kFieldControls)
            SetDlgItemText(control.id, shown.*control.field);
        static_cast<CComboBox*>(GetDlgItem(IDC_RES_H_POL))->SetCurSel(shown.h_pol == L"0" ? 0 : 1);
        static_cast<CComboBox*>(GetDlgItem(IDC_RES_V_POL))->SetCurSel(shown.v_pol == L"0" ? 0 : 1);
        SetDlgItemText(IDC_RES_CLOCK_HZ, shown.update_hz);
        // Set last, because each total written above makes ShowPixelClock replace this text with a
        // computed clock.
        SetDlgItemText(IDC_RES_PIXEL_CLOCK, shown.pix_clock);
    }
    switch (GetOperation()) {
    case Operation::Add:
        for (int id : kDisabledOnAdd)
            GetDlgItem(id)->EnableWindow(FALSE);
        break;
    case Operation::Delete:
        for (int id : kValueControls)
            GetDlgItem(id)->EnableWindow(FALSE);
        break;
    case Operation::Update:
        for (int id : kDisabledOnUpdate)
            GetDlgItem(id)->EnableWindow(FALSE);
        break;
    }
}

// Empty or non-numeric text reads as 0, and characters after the leading digits are ignored. Text
// too large for a long gives the largest long, which is why callers widen to 64 bits before adding
// blanking.
int CResInfoDlg::ReadInt(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10));
}

void CResInfoDlg::ShowPixelClock()
{
    const int64_t units =
        PixelClockUnits(ReadInt(IDC_RES_H_TOTAL), ReadInt(IDC_RES_V_TOTAL), ReadInt(IDC_RES_CLOCK_HZ));
    // While a total or the refresh is empty or zero, the last clock stays on display.
    if (units != 0)
        SetDlgItemText(IDC_RES_PIXEL_CLOCK, PixelClockText(units));
}

// Puts back the default horizontal blanking at each change of width, discarding porch, sync and
// total values set before: 1920 gives a total of 2080.
void CResInfoDlg::OnWidthChange()
{
    CString width;
    GetDlgItemText(IDC_RES_H_PIX, width);
    SetDlgItemText(IDC_RES_H_ACTIVE, width);
    SetDlgItemText(IDC_RES_H_FRONT, Number(kPorchWidth));
    SetDlgItemText(IDC_RES_H_SYNC, Number(kSyncWidth));
    SetDlgItemText(IDC_RES_H_TOTAL, Number(static_cast<int64_t>(ReadInt(IDC_RES_H_PIX)) + kHorizontalBlank));
    ShowPixelClock();
}

// The vertical counterpart of OnWidthChange: 1080 gives a total of 1118.
void CResInfoDlg::OnHeightChange()
{
    CString height;
    GetDlgItemText(IDC_RES_V_PIX, height);
    SetDlgItemText(IDC_RES_V_ACTIVE, height);
    SetDlgItemText(IDC_RES_V_FRONT, Number(kPorchHeight));
    SetDlgItemText(IDC_RES_V_SYNC, Number(kSyncHeight));
    SetDlgItemText(IDC_RES_V_TOTAL, Number(static_cast<int64_t>(ReadInt(IDC_RES_V_PIX)) + kVerticalBlank));
    ShowPixelClock();
}

void CResInfoDlg::OnRefreshChange()
{
    CString refresh;
    GetDlgItemText(IDC_RES_HZ, refresh);
    SetDlgItemText(IDC_RES_CLOCK_HZ, refresh);
    // Besides recomputing the clock, this resets the horizontal blanking; the vertical values
    // stay.
    OnWidthChange();
}

void CResInfoDlg::OnTotalChange()
{
    ShowPixelClock();
}

// The notification arrives before the spin moves, so the clock is computed for the total as it
// would be after the step. Only a step of exactly +1 is tested.
void CResInfoDlg::OnTotalSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMUPDOWN* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    if (change->iDelta != 1)
        return;
    int64_t hTotal = ReadInt(IDC_RES_H_TOTAL);
    int64_t vTotal = ReadInt(IDC_RES_V_TOTAL);
    (id == IDC_RES_H_TOTAL_SPIN ? hTotal : vTotal) += 1;
    const int64_t units = PixelClockUnits(hTotal, vTotal, ReadInt(IDC_RES_CLOCK_HZ));
    // A delta of 0 cancels the step. With a limit of 300, going from 1250 to 1251 lines at 4000
    // pixels and 60 Hz would give 30024 units, or 300.24 MHz, and is held back.
    if (static_cast<double>(units) * 0.01 > m_maxPixelClock)
        change->iDelta = 0;
}

stResInfo CResInfoDlg::ReadControls() const
{
    stResInfo record;
    for (const FieldControl& control : kFieldControls)
        GetDlgItemText(control.id, record.*control.field);
    const auto polarity = [this](int id) {
        // Index 1 is the positive entry; index 0 and no selection both give "0".
        return static_cast<const CComboBox*>(GetDlgItem(id))->GetCurSel() == 1 ? CString(L"1") : CString(L"0");
    };
    record.h_pol = polarity(IDC_RES_H_POL);
    record.v_pol = polarity(IDC_RES_V_POL);
    GetDlgItemText(IDC_RES_PIXEL_CLOCK, record.pix_clock);
    return record;
}

// Compares width, height and refresh as text, so "060" and "60" count as different. Blanking and
// polarity play no part.
bool CResInfoDlg::IsDuplicate(const stResInfo& record) const
{
    if (!m_pOwner)
        return false;
    for (const stResInfo& listed : m_pOwner->GetResolutionList())
        if (listed.h_pix == record.h_pix && listed.v_pix == record.v_pix && listed.update_hz == record.update_hz)
            return true;
    return false;
}

// Built-in rows come first in the owner's list, so a position below their count is one of them. No
// owner, or a negative selection, counts as built-in too.
bool CResInfoDlg::IsBuiltIn() const
{
    return !m_pOwner || m_pOwner->GetSelectedResolution() < m_pOwner->GetBuiltInResolutionCount();
}

void CResInfoDlg::ShowText(UINT id)
{
    AfxMessageBox(CString(MAKEINTRESOURCE(id)), MB_OK);
}

// A statement that succeeds but changes no row is reported as an error as well. The result tells
// OnConfirmButton whether to close, so after a failure the dialog stays open with its input.
bool CResInfoDlg::ReportChange(const DatabaseResult& result, UINT successText)
{
    if (!result.ok || result.changes == 0) {
        AfxMessageBox(result.ok ? CString(MAKEINTRESOURCE(IDS_RES_NO_ROW_CHANGED)) : result.error,
                      MB_OK | MB_ICONERROR);
        return false;
    }
    AfxMessageBox(CString(MAKEINTRESOURCE(successText)), MB_ICONINFORMATION);
    if (m_pOwner)
        m_pOwner->ReloadResolutionList();
    return true;
}

bool CResInfoDlg::InsertRecord()
{
    const stResInfo entered = ReadControls();
    // m_record is filled before the duplicate check, so it holds the entered values even when
    // nothing is inserted. The clock is left out of the copy.
    for (size_t k = 3; k < std::size(kResInfoColumns); ++k)
        if (kResInfoColumns[k].field != &stResInfo::pix_clock)
            m_record.*kResInfoColumns[k].field = entered.*kResInfoColumns[k].field;
    if (IsDuplicate(entered)) {
        ShowText(IDS_RES_DUPLICATE);
        // Counts as done: the dialog closes with IDOK although no row was added.
        return true;
    }
    return ReportChange(CResolutionDatabase::GetDefault().InsertResolution(Table(), entered), IDS_RES_ADDED);
}

// The value controls are disabled for this operation, so what is read back is what FillFromOwner
// put there.
bool CResInfoDlg::DeleteRecord()
{
    return ReportChange(CResolutionDatabase::GetDefault().DeleteResolution(Table(), ReadControls()),
                        IDS_RES_DELETED);
}

bool CResInfoDlg::UpdateRecord()
{
    stResInfo updated = ReadControls();
    CResolutionDatabase& database = CResolutionDatabase::GetDefault();
    const stResInfo* current = SelectedRecord();
    // A built-in row's copy keeps the clock the dialog shows, which follows
    // every change of a total; an added row changed in place takes the
    // clock of its totals.
    if (IsBuiltIn() || !current)
        return ReportChange(database.InsertResolution(Table(), updated), IDS_RES_UPDATED);
    // Computed afresh rather than taken from the display, so a zero total is stored as "0.0000"
    // and not as the last clock shown.
    updated.pix_clock = PixelClockText(
        PixelClockUnits(ReadInt(IDC_RES_H_TOTAL), ReadInt(IDC_RES_V_TOTAL), ReadInt(IDC_RES_CLOCK_HZ)));
    return ReportChange(database.UpdateResolution(Table(), *current, updated), IDS_RES_UPDATED);
}

void CResInfoDlg::OnConfirmButton()
{
    bool done = false;
    switch (GetOperation()) {
    case Operation::Add:
        done = InsertRecord();
        break;
    case Operation::Delete:
        done = DeleteRecord();
        break;
    case Operation::Update:
        done = UpdateRecord();
        break;
    }
    if (done)
        EndDialog(IDOK);
}
