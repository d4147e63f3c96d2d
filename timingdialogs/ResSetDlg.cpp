/*
 * Shows the ports in a checklist and the resolution table behind a trackbar, and sends the chosen
 * record to the ticked ports. The trackbar position is the index into m_resolutions, and the key
 * kept in a row's item data is what the commands and map lookups use, not the row number. Loading
 * the list refits the trackbar, so a load is followed by a new selection. The record editor works
 * through the owner interface and may reload m_resolutions while it runs; positions taken before
 * it opens are therefore settled again afterwards.
 */
#include "timingdialogs/ResSetDlg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>

#include "core/DeviceBoardReader.h"
#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/resinfo_ids.h"
#include "resources/timingdialogs_ids.h"

namespace {

constexpr int kColumnWidth = 150;
// Port type code of the "HDMI2K" inputs, which take smaller timings.
constexpr int kNarrowPortType = 6;
// The trackbar tooltip's text holds at most this many characters.
constexpr size_t kTipLength = 79;

struct SetUpLimits {
    double pixelClock; // MHz
    int width;
    int height;
};
// Limits are inclusive: 2048 x 1200 at 165 MHz still passes here, while 2560 x 1440 fails on width
// whatever its clock.
constexpr SetUpLimits kNarrowPortLimits{165.0, 2048, 1200};
constexpr SetUpLimits kPortLimits{600.0, 8192, 4095};

double ClockMegahertz(const stResInfo& record)
{
    return std::wcstod(static_cast<LPCTSTR>(record.pix_clock), nullptr);
}

// The three tests are joined, so a small picture with a clock above the limit is refused as well.
bool WithinLimits(const stResInfo& record, const SetUpLimits& limits)
{
    return ClockMegahertz(record) <= limits.pixelClock && TextToInt(record.h_pix) <= limits.width &&
           TextToInt(record.v_pix) <= limits.height;
}

// The clock in whole units of 10 kHz, cut toward zero: 148.5050 MHz gives
// 14850. The table holds clocks to 0.0001 MHz, so the clock is first taken
// to that step, where a double is exact enough: cut at once, 128.1400 (a
// hair below in a double) would give 12813. A hand-edited clock beyond the
// processor's field is held to its range.
int ClockUnits(const stResInfo& record)
{
    constexpr double kStepsPerMegahertz = 10000.0;
    constexpr long long kStepsPerUnit = 100;
    // The clamp comes before the rounding because llround has no defined result for a value beyond
    // long long. The bounds are a hundred times the int range, so the division below lands inside
    // int: 148.5050 MHz is 1485050 steps and gives 14850, and a huge clock ends at INT32_MAX.
    const double steps = std::clamp(ClockMegahertz(record) * kStepsPerMegahertz,
                                    static_cast<double>(INT32_MIN) * kStepsPerUnit,
                                    static_cast<double>(INT32_MAX) * kStepsPerUnit);
    return static_cast<int>(std::llround(steps) / kStepsPerUnit);
}

// The twelve "WINT" values of a record.
std::array<int, 12> TimingValues(const stResInfo& record)
{
    // The values travel without names, so their position carries the meaning: refresh, five
    // horizontal values, five vertical values in the same order, then the clock. Reordering a line
    // here changes what is sent.
    return {TextToInt(record.update_hz),
            TextToInt(record.h_total),
            TextToInt(record.h_pix),
            TextToInt(record.h_front_pix),
            TextToInt(record.h_sysc_width_pix),
            TextToInt(record.h_pol),
            TextToInt(record.v_total),
            TextToInt(record.v_pix),
            TextToInt(record.v_front_pix),
            TextToInt(record.v_sysc_width_pix),
            TextToInt(record.v_pol),
            ClockUnits(record)};
}

// A zero or negative width, height or refresh counts as no timing, which keeps such inputs out of
// the added table and out of the click selection.
bool HasTiming(const __st_timing__& timing)
{
    return timing.m_Hactive > 0 && timing.m_Vactive > 0 && timing.m_Hz > 0;
}

} // namespace

// IDOK leads to OnSetUp, which does not end the dialog, so the operator can send one timing after
// another. The tooltip entry spans the whole id range, and its handler sorts out the sender by
// window.
BEGIN_MESSAGE_MAP(CResSetDlg, CDialog)
    ON_BN_CLICKED(IDOK, &CResSetDlg::OnSetUp)
    ON_BN_CLICKED(IDC_RESSET_SELECT_ALL, &CResSetDlg::OnSelectAll)
    ON_BN_CLICKED(IDC_RESSET_CANCEL_ALL, &CResSetDlg::OnCancelAll)
    ON_BN_CLICKED(IDC_RESSET_REVERSE_ALL, &CResSetDlg::OnReverseAll)
    ON_BN_CLICKED(IDC_RESSET_ADD, &CResSetDlg::OnAddResolution)
    ON_BN_CLICKED(IDC_RESSET_REMOVE, &CResSetDlg::OnRemoveResolution)
    ON_BN_CLICKED(IDC_RESSET_ADVANCED, &CResSetDlg::OnAdvancedTiming)
    ON_WM_HSCROLL()
    ON_NOTIFY(NM_CLICK, IDC_RESSET_PORT_LIST, &CResSetDlg::OnPortListClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CResSetDlg::OnTrackbarTipText)
END_MESSAGE_MAP()

CResSetDlg::CResSetDlg(CWnd* pParent)
    : CDialog(IDD_RES_SET, pParent)
{
}

void CResSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESSET_PORT_LIST, m_portList);
    DDX_Control(pDX, IDC_RESSET_TRACKBAR, m_trackbar);
}

BOOL CResSetDlg::OnInitDialog()
{
    // The base call comes first: it runs DoDataExchange, which attaches the list and the trackbar
    // that the following lines use.
    CDialog::OnInitDialog();
    m_portList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_portList.InsertColumn(0, CString(MAKEINTRESOURCE(IDS_RESSET_CHANNEL)), LVCFMT_RIGHT, kColumnWidth);
    m_portList.InsertColumn(1, CString(MAKEINTRESOURCE(IDS_RESSET_NAME)), LVCFMT_LEFT, kColumnWidth);
    m_portList.InsertColumn(2, CString(MAKEINTRESOURCE(IDS_RESSET_RESOLUTION)), LVCFMT_RIGHT, kColumnWidth);
    FillPortList();
    LoadResolutionList();
    // Needs both the rows and the loaded list, since it compares the one with the other. It writes
    // to the database and leaves m_resolutions as it is, hence the second load below, which brings
    // the new records into the list and the trackbar range.
    RecordInputTimings();
    m_trackbar.SetPageSize(1);
    LoadResolutionList();
    UpdateSelection();
    return TRUE;
}

void CResSetDlg::FillPortList()
{
    m_portList.DeleteAllItems();
    const auto addRow = [this](int key, const CString& name, const CString& resolution) {
        CString number;
        number.Format(L"%d", key);
        const int row = m_portList.InsertItem(m_portList.GetItemCount(), number);
        // Later handlers take the port or input id from here; column 0 is just its text. The maps
        // are ordered, so the rows stand in ascending key order.
        m_portList.SetItemData(row, static_cast<DWORD_PTR>(key));
        m_portList.SetItemText(row, 1, name);
        m_portList.SetItemText(row, 2, resolution);
    };
    if (IsOutputMode()) {
        for (const auto& [port, item] : m_outputPorts)
            addRow(port, item.portName, item.resolutionLabel);
    } else {
        for (const auto& [input, item] : m_inputPorts)
            addRow(input, item.sourceLabel, item.resolutionText);
    }
}

void CResSetDlg::LoadResolutionList()
{
    m_resolutions = CResolutionDatabase::GetDefault().LoadResolutionList(
        IsOutputMode() ? ResolutionList::OutputByText : ResolutionList::Input, &m_builtInCount);
    // The load is public and can run before the trackbar has a window; the records are then kept
    // and the range is left for a later load.
    if (!m_trackbar.GetSafeHwnd())
        return;
    // Positions are indexes, so 40 records give 0 to 39. An empty list gives 0 to 0, not a
    // negative end, and GetSelectedResolution reports -1 for it.
    m_trackbar.SetRange(0, std::max(0, static_cast<int>(m_resolutions.size()) - 1), TRUE);
    m_trackbar.SetTic(1);
    m_trackbar.SetTicFreq(1);
}

int CResSetDlg::GetSelectedResolution() const
{
    if (m_resolutions.empty() || !m_trackbar.GetSafeHwnd())
        return -1;
    return std::clamp(m_trackbar.GetPos(), 0, static_cast<int>(m_resolutions.size()) - 1);
}

const __st_timing__* CResSetDlg::RowInputTiming(int row) const
{
    if (IsOutputMode() || row < 0 || row >= m_portList.GetItemCount())
        return nullptr;
    // Input ids start at 1 and the channel array at 0, so id 1 reads element 0. The pointer handed
    // out refers to the application's device state and is not a copy.
    const int input = static_cast<int>(m_portList.GetItemData(row));
    if (input < 1 || input > kChannelRecordCount)
        return nullptr;
    const __st_timing__& timing = GetQuadrelleApp()->m_deviceState.inputChannels[input - 1].inputTiming;
    return HasTiming(timing) ? &timing : nullptr;
}

void CResSetDlg::RecordInputTimings()
{
    // A working copy that grows with the inserts: when inputs 2 and 5 carry the same new timing,
    // the second finds the record added for the first and is skipped.
    std::vector<stResInfo> known = m_resolutions;
    for (int row = 0; row < m_portList.GetItemCount(); ++row) {
        const __st_timing__* timing = RowInputTiming(row);
        if (!timing)
            continue;
        const auto matches = [timing](const stResInfo& record) { return record.MatchesTiming(*timing); };
        if (std::any_of(known.begin(), known.end(), matches))
            continue;
        stResInfo record;
        InsertInputResolution(record.FromTiming(*timing));
        known.push_back(record);
    }
}

CString CResSetDlg::SelectionText(int position) const
{
    // The position must be a valid index; callers rule out -1 before they ask.
    const stResInfo& record = m_resolutions[position];
    return record.h_pix + L" x " + record.v_pix + L"@" + record.update_hz + L"HZ";
}

void CResSetDlg::UpdateSelection()
{
    const int position = GetSelectedResolution();
    // Built-in records come first, so with 30 of them position 29 disables the button and position
    // 30 enables it.
    GetDlgItem(IDC_RESSET_REMOVE)->EnableWindow(position >= 0 && position >= m_builtInCount);
    if (position >= 0)
        SetDlgItemText(IDC_RESSET_SELECTION, SelectionText(position));
}

void CResSetDlg::SelectResolution(int position)
{
    if (m_resolutions.empty())
        return;
    // Setting the position by code sends no scroll message, so the text and the button are brought
    // up to date by the call below. The clamp lets callers pass a position that has fallen off
    // either end.
    m_trackbar.SetPos(std::clamp(position, 0, static_cast<int>(m_resolutions.size()) - 1));
    UpdateSelection();
}

void CResSetDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is read from the trackbar itself, since nPos carries one just for some of the
    // scroll codes.
    UpdateSelection();
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CResSetDlg::OnPortListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // A click beside the rows reports item -1, which yields no timing and leaves the selection
    // alone.
    const __st_timing__* timing = RowInputTiming(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    if (!timing)
        return;
    const auto found = std::find_if(m_resolutions.begin(), m_resolutions.end(),
                                    [timing](const stResInfo& record) { return record.MatchesTiming(*timing); });
    if (found != m_resolutions.end())
        SelectResolution(static_cast<int>(found - m_resolutions.begin()));
}

BOOL CResSetDlg::OnTrackbarTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    const HWND tip = reinterpret_cast<HWND>(m_trackbar.SendMessage(TBM_GETTOOLTIPS));
    const int position = GetSelectedResolution();
    // Requests from other tooltips arrive here too; FALSE leaves them to their own handling.
    if (!tip || pNMHDR->hwndFrom != tip || position < 0)
        return FALSE;
    const CString text = SelectionText(position);
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    const size_t length = std::min<size_t>(text.GetLength(), kTipLength);
    // szText has room for 80 characters, so the cut at 79 keeps a place for the terminator.
    std::wmemcpy(info->szText, text.GetString(), length);
    info->szText[length] = L'\0';
    info->lpszText = info->szText;
    SetDlgItemText(IDC_RESSET_SELECTION, text);
    *pResult = 0;
    return TRUE;
}

void CResSetDlg::OnSelectAll()
{
    for (int row = 0; row < m_portList.GetItemCount(); ++row)
        m_portList.SetCheck(row, TRUE);
}

void CResSetDlg::OnCancelAll()
{
    for (int row = 0; row < m_portList.GetItemCount(); ++row)
        m_portList.SetCheck(row, FALSE);
}

void CResSetDlg::OnReverseAll()
{
    for (int row = 0; row < m_portList.GetItemCount(); ++row)
        m_portList.SetCheck(row, !m_portList.GetCheck(row));
}

void CResSetDlg::OnSetUp()
{
    std::vector<int> ticked;
    bool narrowPort = false;
    for (int row = 0; row < m_portList.GetItemCount(); ++row) {
        if (!m_portList.GetCheck(row))
            continue;
        ticked.push_back(row);
        const auto port = m_inputPorts.find(static_cast<int>(m_portList.GetItemData(row)));
        // One narrow port among the ticked rows puts the tighter limits on the whole batch. In
        // output mode the ids are output ports, so a match in the input map does not count.
        narrowPort = narrowPort || (!IsOutputMode() && port != m_inputPorts.end() &&
                                    port->second.typeCode == kNarrowPortType);
    }
    if (ticked.empty()) {
        AfxMessageBox(IDS_RESSET_NO_PORT, MB_OK);
        return;
    }
    const int position = GetSelectedResolution();
    // The check stands before the first send, so a refused record reaches none of the ticked
    // ports.
    if (position < 0 || !WithinLimits(m_resolutions[position], narrowPort ? kNarrowPortLimits : kPortLimits)) {
        AfxMessageBox(IDS_RESSET_OUT_OF_RANGE, MB_OK);
        return;
    }
    const stResInfo& record = m_resolutions[position];
    CQUADRELLEApp* app = GetQuadrelleApp();
    bool failed = false;
    for (int row : ticked) {
        // Built anew for each row, so nothing the call may do to the array carries over to the
        // next port.
        std::array<int, 12> values = TimingValues(record);
        const int result = app->SendDeviceCommand("WINT", values, static_cast<unsigned>(values.size()),
                                                  static_cast<int>(m_portList.GetItemData(row)), 1, 0);
        if (IsCommandFailure(result)) {
            // A lost or missing link is told by the link, once: the other
            // rows cannot be sent and nothing more is said.
            if (app->m_deviceLink.TellLinkFailure())
                return;
            app->ShowCommandError(L"ErrorMsg");
            // Other failures do not stop the loop: the remaining ports are still sent, and the
            // closing message reports the failure once.
            failed = true;
            continue;
        }
        CString resolution;
        // Reached after a successful send, so a row that failed keeps showing its former
        // resolution.
        resolution.Format(L"%dx%d@%dHz", TextToInt(record.h_pix), TextToInt(record.v_pix),
                          TextToInt(record.update_hz));
        m_portList.SetItemText(row, 2, resolution);
    }
    AfxMessageBox(failed ? IDS_RESSET_SETUP_FAILED : IDS_RESSET_SETUP_OK, MB_OK);
}

INT_PTR CResSetDlg::RunEditorFor(UINT operation)
{
    CResInfoDlg editor(this);
    // The editor picks its operation by comparing this caption text, so it must come from the same
    // string resource.
    editor.m_operation = CString(MAKEINTRESOURCE(operation));
    editor.m_tableMode = m_tableMode;
    editor.SetResolutionOwner(this);
    return RunEditor(editor);
}

void CResSetDlg::OnAddResolution()
{
    const int position = GetSelectedResolution();
    // A copy, because the editor's reload replaces the contents of m_resolutions.
    const std::vector<stResInfo> before = m_resolutions;
    if (RunEditorFor(IDS_RES_ADD) != IDOK)
        return;
    // The new record is the one the list holds once more than before; the
    // list is sorted, so it need not sit next to the old position.
    for (size_t k = 0; k < m_resolutions.size(); ++k) {
        const stResInfo& record = m_resolutions[k];
        // Counting also finds a record equal to an existing one: held once before and twice now, 2
        // > 1 selects the first of the two.
        if (std::count(m_resolutions.begin(), m_resolutions.end(), record) >
            std::count(before.begin(), before.end(), record)) {
            SelectResolution(static_cast<int>(k));
            return;
        }
    }
    SelectResolution(position);
}

void CResSetDlg::OnRemoveResolution()
{
    const int position = GetSelectedResolution();
    const size_t before = m_resolutions.size();
    if (RunEditorFor(IDS_RES_DELETE) != IDOK)
        return;
    // Removing position 12 selects 11; removing position 0 asks for -1, which SelectResolution
    // raises to 0.
    SelectResolution(m_resolutions.size() < before ? position - 1 : position);
    // The button had the focus; disabled, it would leave the dialog with
    // none, deaf to every key (Escape too): the trackbar that chooses the
    // resolution takes it.
    if (!GetDlgItem(IDC_RESSET_REMOVE)->IsWindowEnabled())
        GotoDlgCtrl(&m_trackbar);
}

void CResSetDlg::OnAdvancedTiming()
{
    const int position = GetSelectedResolution();
    if (RunEditorFor(IDS_RES_REVISE) != IDOK)
        return;
    ReadTickedInputTimings();
    SelectResolution(position);
}

void CResSetDlg::ReadTickedInputTimings()
{
    // Output rows hold output port numbers, which would be mistaken for input ids below.
    if (IsOutputMode())
        return;
    CDeviceBoardReader reader(*GetQuadrelleApp());
    for (int row = 0; row < m_portList.GetItemCount(); ++row) {
        const int input = static_cast<int>(m_portList.GetItemData(row));
        // The id is checked against the table size first, since the reader takes a zero-based
        // index.
        if (m_portList.GetCheck(row) && input >= 1 && input <= kPresenceTableSize)
            reader.ReadInputTiming(input - 1);
    }
}
