/*
 * Runs the page that sets the input timing of a processor channel. SetChannel publishes a built-in
 * timing table in the shared device state; the timing lists, the stored-timing search and the set
 * button work on whatever table is published there, so it has to be in place before they run. A
 * mode choice narrows the timing list by name and capability. The set button turns the chosen name
 * back into a table record and sends it, either directly or after the blend and confirmation
 * dialogs. The settings kept per input and port change only after the processor has accepted the
 * timing.
 */
#include "timingpages/TimingSetDialog.h"

#include <algorithm>
#include <array>
#include <vector>

#include "blend/ContrastSetDlg.h"
#include "blend/MPBlendSetDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"
#include "resources/timingpages_ids.h"
#include "resources/timingset_ids.h"
#include "timing/TimingTable.h"
#include "timingpages/InputTimingConfirmDlg.h"
#include "timingpages/InputTimingSettings.h"
#include "timingpages/InputTimingValues.h"
#include "timingpages/TimingModeFilter.h"

namespace {

// Device id word: model family in the top byte, screen count in the second,
// timing capability in the low nibble.
constexpr int kFamilySideBySide = 131;
constexpr int kFamilyHorizontal = 135;

// The channel's "GRSM" values.
enum ResolutionMode { kTableKind, kMaxScreens, kOrientation, kCapability, kBlendKind };
constexpr int kMultiProjectorBlend = 1;

// Kinds 0 to 4 index kStaticTableKinds, while these two are loaded on demand by
// PublishTimingTable.
enum TimingTableKind { k4K30Table = 10, k4K60Table = 11 };
constexpr BuiltInTimingList kStaticTableKinds[] = {
    BuiltInTimingList::Names19, BuiltInTimingList::Names126, BuiltInTimingList::Names80,
    BuiltInTimingList::Names115, BuiltInTimingList::Names17,
};

// Wider or taller than this, a timing also becomes a custom mode of the
// PC's graphics driver.
constexpr int kLargestPlainSize = 4095;
// Outputs of one input start at output 3 x input + 1.
constexpr int kOutputsPerInput = 3;
// Forced ports are named by one letter each.
constexpr int kMaxForcedPorts = 26;

// The progress bar runs 0..100; its timer takes it no further than 99.
constexpr int kProgressLastStep = 99;
constexpr int kProgressFull = 100;

// The flag passed with a command tells which kind of board its number means: "WINT" and "WBDW" go
// out with the output flag, "WP3S" and the contrast reads with the input flag.
constexpr unsigned char kOutputBoard = 0;
constexpr unsigned char kInputBoard = 1;

// Each id must name a control the page has, since the pointer is used at once.
void ShowControls(CWnd& page, std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        page.GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The value count comes from the array type, so the two cannot disagree. The array is taken by
// value because the command may write its reply into the buffer; a caller can therefore send one
// constant array twice, as SetBlendedTiming does with its layout. Callers that need the reply,
// such as OnContrast, call SendDeviceCommand themselves.
template <size_t N>
int Send(const char* code, std::array<int, N> values, int board, unsigned char inputFlag)
{
    return GetQuadrelleApp()->SendDeviceCommand(code, values, static_cast<unsigned>(N), board, inputFlag, 0);
}

// The lists are static because the device state keeps raw pointers into them after
// PublishTimingTable returns. A kind other than k4K30Table gets the 4K60 list, so callers check
// the kind first.
TimingList& FourKList(int kind)
{
    static TimingList list4K30;
    static TimingList list4K60;
    return kind == k4K30Table ? list4K30 : list4K60;
}

void AddNames(CComboBox& list, const std::vector<CString>& names)
{
    for (const CString& name : names)
        list.AddString(name);
}

} // namespace

// The two radios of a group share one handler, which learns the clicked one from the exchanged
// index after UpdateData(TRUE).
BEGIN_MESSAGE_MAP(CTimingSetDialog, CDialog)
    ON_BN_CLICKED(IDC_TIMING_SET, &CTimingSetDialog::OnSetResolution)
    ON_BN_CLICKED(IDC_TIMING_INPUT1, &CTimingSetDialog::OnInputRadio)
    ON_BN_CLICKED(IDC_TIMING_INPUT2, &CTimingSetDialog::OnInputRadio)
    ON_BN_CLICKED(IDC_TIMING_PORT_DP, &CTimingSetDialog::OnPortRadio)
    ON_BN_CLICKED(IDC_TIMING_PORT_DVI, &CTimingSetDialog::OnPortRadio)
    ON_CBN_SELCHANGE(IDC_TIMING_DP_MODE, &CTimingSetDialog::OnDpModeChange)
    ON_CBN_SELCHANGE(IDC_TIMING_DVI_MODE, &CTimingSetDialog::OnDviModeChange)
    ON_BN_CLICKED(IDC_TIMING_CONTRAST, &CTimingSetDialog::OnContrast)
    ON_BN_CLICKED(IDC_TIMING_FORCE_SET, &CTimingSetDialog::OnForceInputPort)
    ON_WM_TIMER()
    ON_MESSAGE(CTimingSetDialog::kProgressDoneMessage, &CTimingSetDialog::OnProgressDone)
    ON_BN_CLICKED(IDC_TIMING_OUTPUT_SET, &CTimingSetDialog::OnSetOutputResolution)
    ON_CBN_SELCHANGE(IDC_TIMING_DVI_TIMING, &CTimingSetDialog::OnDviTimingChange)
END_MESSAGE_MAP()

CTimingSetDialog::CTimingSetDialog()
    : CDialog(IDD_TIMING_SET)
{
}

void CTimingSetDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIMING_DP_MODE, m_dpMode);
    DDX_Control(pDX, IDC_TIMING_DP_TIMING, m_dpTiming);
    DDX_Control(pDX, IDC_TIMING_DVI_MODE, m_dviMode);
    DDX_Control(pDX, IDC_TIMING_DVI_TIMING, m_dviTiming);
    DDX_Control(pDX, IDC_TIMING_OUTPUT_NAMES, m_outputNames);
    DDX_Control(pDX, IDC_TIMING_FORCED_PORT, m_forcedPort);
    DDX_Control(pDX, IDC_TIMING_PROGRESS, m_progress);
    DDX_Radio(pDX, IDC_TIMING_INPUT1, m_inputIndex);
    DDX_Radio(pDX, IDC_TIMING_PORT_DP, m_portIndex);
    DDX_Text(pDX, IDC_TIMING_STATUS, m_statusText);
}

BOOL CTimingSetDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    return TRUE;
}

void CTimingSetDialog::UpdateInputRadios()
{
}

// Moves the bar one step per tick of the progress timer: 98 becomes 99, and further ticks change
// nothing until OnProgressDone sets it to full.
void CTimingSetDialog::OnTimer(UINT_PTR nIDEvent)
{
    // The bar stops short of full until the run reports its end.
    if (nIDEvent == kProgressTimer && m_progress.GetPos() < kProgressLastStep)
        m_progress.SetPos(m_progress.GetPos() + 1);
    CDialog::OnTimer(nIDEvent);
}

LRESULT CTimingSetDialog::OnProgressDone(WPARAM, LPARAM)
{
    m_progress.SetPos(kProgressFull);
    return 0;
}

void CTimingSetDialog::OnSetOutputResolution()
{
}

void CTimingSetDialog::OnDviTimingChange()
{
}

// Returns a reference into the shared device state, so later writes to the channel show through
// it. The index is not checked here; SetChannel checks the range before storing it.
const ChannelState& CTimingSetDialog::Channel() const
{
    return GetQuadrelleApp()->m_deviceState.outputChannels[m_channel];
}

// One open link of the three is enough.
bool CTimingSetDialog::IsConnected() const
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    return app->m_serialPort.m_isOpen != 0 || app->m_ethernetPort.m_connected != 0 || app->m_usbPort.m_isOpen != 0;
}

// Fills both mode lists from the device id, then restores the stored selections of the first
// input. For id 0x83040002 the top byte is 131, the side-by-side family, and the next byte is 4,
// so the modes 1x1 to 1x4 are the ones that can be offered.
void CTimingSetDialog::FillModeLists()
{
    if (!GetSafeHwnd())
        return;
    const uint32_t deviceId = GetQuadrelleApp()->m_deviceState.deviceId;
    const int family = static_cast<int>(deviceId >> 24);
    const int screens = static_cast<int>((deviceId >> 16) & 0xFF);
    std::vector<CString> modes;
    if (family == kFamilySideBySide)
        modes = FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::SideBySide, screens);
    else if (family == kFamilyHorizontal)
        modes = FilterTilingModes(HorizontalTilingModeNames, kHorizontalTilingModeNameCount,
                                  TilingModeRule::AnyLayout, screens);
    else
        modes = FilterTilingModes(TilingModeNames, kTilingModeNameCount, TilingModeRule::AnyLayout,
                                  kTilingModeNameCount);
    for (CComboBox* list : {&m_dpMode, &m_dviMode}) {
        list->ResetContent();
        AddNames(*list, modes);
    }
    // The index has to reach the radio buttons before OnInputRadio runs, because that handler
    // starts by reading them back and would otherwise restore the old input.
    m_inputIndex = 0;
    UpdateData(FALSE);
    OnInputRadio();

    m_outputNames.ResetContent();
    // This list has a fixed source and does not follow the published table.
    const BuiltInTimingTable outputTable = GetBuiltInTimingTable(BuiltInTimingList::Names19);
    for (int i = 0; i < outputTable.count; ++i)
        m_outputNames.AddString(outputTable.names[i]);
    UpdateData(FALSE);
}

// Takes the input number counted from 1 and ignores one out of range, as it does a call before the
// window exists.
void CTimingSetDialog::SelectInput(int input)
{
    if (!GetSafeHwnd() || input < 1 || input > kTimingInputCount)
        return;
    m_inputIndex = input - 1;
    UpdateData(FALSE);
    OnInputRadio();
}

// Points the shared device state at the table of the given kind. A kind that is neither 0 to 4 nor
// one of the two 4K kinds leaves the previously published table in place.
void CTimingSetDialog::PublishTimingTable(int kind)
{
    DeviceState& state = GetQuadrelleApp()->m_deviceState;
    if (kind >= 0 && kind < static_cast<int>(std::size(kStaticTableKinds))) {
        const BuiltInTimingTable table = GetBuiltInTimingTable(kStaticTableKinds[kind]);
        state.timingTableCount = table.count;
        state.timingNames = table.names;
        state.timingTable = table.records;
    } else if (kind == k4K30Table || kind == k4K60Table) {
        TimingList& list = FourKList(kind);
        // Assigning the list can move its storage, so the count and both pointers are taken again
        // afterwards. Pointers copied from the state earlier must not be used past this line.
        list = MakeTimingList(kind == k4K30Table ? Load4K30TimingTable : Load4K60TimingTable);
        state.timingTableCount = list.GetCount();
        state.timingNames = list.m_names.data();
        state.timingTable = list.m_timings.data();
    }
}

// Makes a channel (counted from 0) current for the page and the application, then rebuilds the DP
// lists from the channel's resolution values. The table must be published before the timing names
// are read, and a mode must be selected before OnDpModeChange, which filters by the mode's text.
void CTimingSetDialog::SetChannel(int channel)
{
    if (!GetSafeHwnd() || channel < 0 || channel >= kChannelRecordCount)
        return;
    CQUADRELLEApp* app = GetQuadrelleApp();
    m_channel = channel;
    app->m_currentChannel = channel;
    app->m_warpChannel = channel;
    m_dpMode.ResetContent();
    m_dpTiming.ResetContent();

    const ChannelState& record = Channel();
    const int orientation = record.resolutionMode[kOrientation];
    const TilingModeRule rule = orientation == 0   ? TilingModeRule::SideBySide
                                : orientation == 1 ? TilingModeRule::AnyLayout
                                                   : TilingModeRule::None;
    AddNames(m_dpMode, FilterTilingModes(TilingModeNames, kTilingModeNameCount, rule,
                                         record.resolutionMode[kMaxScreens]));
    PublishTimingTable(record.resolutionMode[kTableKind]);

    const DeviceState& state = app->m_deviceState;
    for (int i = 0; i < state.timingTableCount; ++i)
        m_dpTiming.AddString(state.timingNames[i]);
    m_dpMode.SetCurSel(0);
    m_dpTiming.SetCurSel(0);
    UpdateData(FALSE);

    const __st_timing__& current = record.inputTiming;
    ShowTimingText(current.m_Hactive, current.m_Vactive, current.m_Hz);
    // Refills the timing list for the selected mode, so the search for the present timing has to
    // follow it; a selection made earlier would be lost.
    OnDpModeChange();
    CString wanted;
    // The text must match the way table names spell a size, for example "1920x1080 @ 60Hz". The
    // first entry containing it is selected; without a match the first timing stays selected.
    wanted.Format(L"%dx%d @ %dHz", current.m_Hactive, current.m_Vactive, current.m_Hz);
    for (int i = 0; i < m_dpTiming.GetCount(); ++i) {
        CString name;
        m_dpTiming.GetLBText(i, name);
        if (name.Find(wanted) >= 0) {
            m_dpTiming.SetCurSel(i);
            break;
        }
    }
    FillForcedPortList();
}

// Rebuilds the forced-port list from the board's answer, the board number being the channel plus
// 1. Without an answer the four controls are hidden and the list holds just the automatic entry.
void CTimingSetDialog::FillForcedPortList()
{
    auto& ports = CCommandHandleToUI::CInputPortSwitch::GetInstance();
    const int board = m_channel + 1;
    const boost::optional<std::vector<int>> answer = ports.QueryPortSwitch(board);
    m_forcedPort.ResetContent();
    m_forcedPort.AddString(L"自动模式");
    ShowControls(*this, {IDC_TIMING_SWITCH_GROUP, IDC_TIMING_SWITCH_LABEL, IDC_TIMING_FORCED_PORT, IDC_TIMING_FORCE_SET},
                 answer.has_value());
    // The port count is the third value of the answer, so a shorter answer offers no ports.
    if (!answer || answer->size() <= 2)
        return;
    // The device's count is held to the letters there are.
    const int count = std::min((*answer)[2], kMaxForcedPorts);
    // Starts at 1 because entry 0 is the automatic mode. With a count of 3 the entries 1, 2 and 3
    // are ports A, B and C, and OnForceInputPort relies on this numbering.
    for (int l = 1; l <= count; ++l) {
        CString name;
        name.Format(L"强制输入端口%c", static_cast<wchar_t>(L'A' + l - 1));
        m_forcedPort.AddString(name);
    }
    if (const boost::optional<std::pair<int, int>> forced = ports.ReadForcedPort(board))
        m_forcedPort.SetCurSel(forced->first);
}

// Selects the mode and timing that match the record stored for the current input and the given
// port. The entry passed in is the fallback when no table record matches; on a match it is
// overwritten, so the caller can hand the result on to the next port.
void CTimingSetDialog::SelectStoredTiming(int port, CComboBox& modeList, CComboBox& timingList, int* defaultEntry)
{
    DeviceState& state = GetQuadrelleApp()->m_deviceState;
    const __st_timing__& stored = GetInputTimingSettings().Record(state, m_inputIndex, port);
    int entry = *defaultEntry;
    for (int i = 0; i < state.timingTableCount; ++i) {
        const __st_timing__& t = state.timingTable[i];
        // Totals are compared, not active size and blanking apart: 1920 + 280 and 1800 + 400 both
        // give 2200 and count as equal. The pixel rate must match as well, and the first match
        // wins.
        if (t.m_Hactive + t.m_HBlank == stored.m_Hactive + stored.m_HBlank &&
            t.m_Vactive + t.m_VBlank == stored.m_Vactive + stored.m_VBlank && t.m_PixelRate == stored.m_PixelRate) {
            entry = i;
            break;
        }
    }
    *defaultEntry = entry;
    modeList.SetCurSel(0);
    // An empty table or a fallback outside it leaves the first mode selected and the timing list
    // untouched.
    if (entry < 0 || entry >= state.timingTableCount)
        return;
    const CString& name = state.timingNames[entry];
    for (int i = 0; i < modeList.GetCount(); ++i) {
        CString mode;
        modeList.GetLBText(i, mode);
        if (name.Find(mode) >= 0) {
            modeList.SetCurSel(i);
            break;
        }
    }
    // The mode's handler refills the timing list, so it must run before the name is looked up
    // there. Setting the selection from code does not send the change notification, hence the
    // direct call.
    if (port == 0)
        OnDpModeChange();
    else
        OnDviModeChange();
    timingList.SelectString(0, name);
}

// Restores both ports of the chosen input. DP goes first, and its matched entry, or entry 0
// without a match, becomes the fallback for DVI.
void CTimingSetDialog::OnInputRadio()
{
    UpdateData(TRUE);
    int entry = 0;
    SelectStoredTiming(0, m_dpMode, m_dpTiming, &entry);
    SelectStoredTiming(1, m_dviMode, m_dviTiming, &entry);
    OnPortRadio();
}

// Shows the record stored for the chosen input and port, where port 0 is DP and 1 is DVI. The list
// selections stay as they are.
void CTimingSetDialog::OnPortRadio()
{
    UpdateData(TRUE);
    const __st_timing__& stored =
        GetInputTimingSettings().Record(GetQuadrelleApp()->m_deviceState, m_inputIndex, m_portIndex);
    ShowTimingText(stored.m_Hactive, stored.m_Vactive, stored.m_Hz);
}

// Besides the text this writes the input and port indices back to the radios, so a caller must
// have those members up to date.
void CTimingSetDialog::ShowTimingText(int width, int height, int refresh)
{
    m_statusText.Format(L"设置分辨率:%dx%d@%dHz\r\n", width, height, refresh);
    UpdateData(FALSE);
}

// Lists the published timings whose name contains the selected mode's text and whose needed
// capability is within the limit. With limit 2, sizes above 1280x1024 are kept but "120Hz" names
// are dropped. Because entries are skipped, a list position is not a table index, and
// OnSetResolution has to go back by name.
void CTimingSetDialog::FillTimingList(CComboBox& modeList, CComboBox& timingList, int limit)
{
    timingList.ResetContent();
    CString mode;
    modeList.GetWindowText(mode);
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int i = 0; i < state.timingTableCount; ++i) {
        const CString& name = state.timingNames[i];
        if (!name.IsEmpty() && name.Find(mode) >= 0 && TimingCapabilityNeeded(name, state.timingTable[i]) <= limit)
            timingList.AddString(name);
    }
    timingList.SetCurSel(0);
}

// DP is limited by the current channel's capability, whereas DVI takes its limit from the device
// id.
void CTimingSetDialog::OnDpModeChange()
{
    FillTimingList(m_dpMode, m_dpTiming, Channel().resolutionMode[kCapability]);
}

void CTimingSetDialog::OnDviModeChange()
{
    FillTimingList(m_dviMode, m_dviTiming, static_cast<int>(GetQuadrelleApp()->m_deviceState.deviceId & 0xF));
}

// Needs the whole name to be equal, unlike the mode filter, and returns the first of equal names.
int CTimingSetDialog::FindTimingEntry(const CString& name) const
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int i = 0; i < state.timingTableCount; ++i)
        if (state.timingNames[i] == name)
            return i;
    return -1;
}

// Sends the timing chosen for the selected port. The channel's blend kind decides between the
// blended and the direct way.
void CTimingSetDialog::OnSetResolution()
{
    if (!IsConnected()) {
        AfxMessageBox(IDS_DEVICE_NOT_CONNECTED, MB_OK);
        return;
    }
    UpdateData(TRUE);
    CString name;
    (m_portIndex == 0 ? m_dpTiming : m_dviTiming).GetWindowText(name);
    const int entry = FindTimingEntry(name);
    // Reached with an empty timing list or a name the published table does not hold; nothing is
    // sent.
    if (entry < 0)
        return;
    // A copy, so the record stays the same while the dialogs run even if another table is
    // published.
    const __st_timing__ tableTiming = GetQuadrelleApp()->m_deviceState.timingTable[entry];
    if (Channel().resolutionMode[kBlendKind] == kMultiProjectorBlend)
        SetBlendedTiming(tableTiming);
    else
        SetDirectTiming(tableTiming);
}

void CTimingSetDialog::SetDirectTiming(const __st_timing__& tableTiming)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // The limit itself still counts as plain: 4095 needs no driver mode, 4096 does, and either
    // dimension is enough.
    if (tableTiming.m_Hactive > kLargestPlainSize || tableTiming.m_Vactive > kLargestPlainSize)
        InstallDriverCustomTiming(tableTiming);
    if (IsCommandFailure(Send("WINT", TimingCommandValues(tableTiming), m_channel + 1, kOutputBoard))) {
        app->ShowCommandError(L"ErrorMsg");
        return;
    }
    // From here on the processor has the timing, so the stored record, the split type and the
    // single-screen size may follow it.
    GetInputTimingSettings().Record(app->m_deviceState, m_inputIndex, m_portIndex) = tableTiming;
    GetInputTimingSettings().Port(m_inputIndex, m_portIndex).splitType = tableTiming.m_split_type;
    m_oneHactive = tableTiming.m_One_Hactive;
    m_oneVactive = tableTiming.m_One_Vactive;
    // Size and refresh are the fields SetChannel reads to show and select the present timing, so
    // they are updated in the channel record too.
    __st_timing__& current = app->m_deviceState.outputChannels[m_channel].inputTiming;
    current.m_Hactive = tableTiming.m_Hactive;
    current.m_Vactive = tableTiming.m_Vactive;
    current.m_Hz = tableTiming.m_Hz;
    ShowTimingText(current.m_Hactive, current.m_Vactive, current.m_Hz);
    AfxMessageBox(IDS_RESOLUTION_WRITTEN, MB_OK);
}

// The blend layout and the stored timing change only once the processor took
// the timing: a cancelled confirmation or a refused "WINT" leaves the page's
// settings as the processor has them.
void CTimingSetDialog::SetBlendedTiming(const __st_timing__& tableTiming)
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    InputPortTiming& port = GetInputTimingSettings().Port(m_inputIndex, m_portIndex);
    // The dialog starts from the port's stored band widths, and its results stay in the dialog
    // object until "WINT" has succeeded.
    CMPBlendSetDlg blend(&tableTiming, port.bandWidths, this);
    if (RunBlendDialog(blend) != IDOK)
        return;

    __st_timing__ working = tableTiming;
    working.m_Hactive = blend.m_totalWidth;
    working.m_Vactive = blend.m_totalHeight;
    // Blanking takes up what the overlap removes, so the totals stay those of the table record:
    // 3840 active + 560 blank is 4400, and a blended width of 3600 gives a blank of 800. The
    // blended size must stay below the total, or the blank would turn negative.
    working.m_HBlank = tableTiming.m_Hactive + tableTiming.m_HBlank - working.m_Hactive;
    working.m_VBlank = tableTiming.m_Vactive + tableTiming.m_VBlank - working.m_Vactive;
    // The dialog gets the address of the working record, so a change it makes there goes into the
    // status text, the driver mode and the command.
    CInputTimingConfirmDlg confirm(&working, this);
    if (RunConfirmDialog(confirm) != IDOK)
        return;

    ShowTimingText(working.m_Hactive, working.m_Vactive, working.m_Hz);
    // The blended size decides here, not the larger size of the table record.
    if (blend.m_totalWidth > kLargestPlainSize || blend.m_totalHeight > kLargestPlainSize)
        InstallBlendedDriverTiming(working);
    if (IsCommandFailure(Send("WINT", TimingCommandValues(working), m_channel + 1, kOutputBoard))) {
        app->ShowCommandError(L"ErrorMsg");
        return;
    }

    // The table's record is stored instead of the working one. Its totals and pixel rate are those
    // SelectStoredTiming compares, so the stored timing can be found in the table again.
    GetInputTimingSettings().Record(app->m_deviceState, m_inputIndex, m_portIndex) = tableTiming;
    port.splitType = tableTiming.m_split_type;
    // Both arrays are copied as flat runs, four widths and two origins per screen. This has to
    // come before the loop and the layout below, which read the port's copy.
    std::copy(&blend.m_bandWidths[0][0], &blend.m_bandWidths[0][0] + kMPBlendScreens * 4, &port.bandWidths[0][0]);
    std::copy(&blend.m_origins[0][0], &blend.m_origins[0][0] + kMPBlendScreens * 2, &port.origins[0][0]);
    m_oneHactive = tableTiming.m_One_Hactive;
    m_oneVactive = tableTiming.m_One_Vactive;

    // Each screen of the tiling has its bands sent to its output, when present.
    const int firstOutput = kOutputsPerInput * m_inputIndex;
    for (int screen = 0; screen < SplitScreenCount(tableTiming.m_split_type); ++screen) {
        const int output = firstOutput + screen;
        // The bound is tested before the lookup. A skipped screen does not shift the others: on
        // the second input, screens 0 and 1 belong to outputs 3 and 4, addressed as 4 and 5.
        if (output >= kPresenceTableSize || app->m_deviceState.outputPresent[output] == 0)
            continue;
        const int32_t* widths = port.bandWidths[screen];
        Send("WBDW", std::array<int, 4>{widths[0], widths[1], widths[2], widths[3]}, output + 1, kOutputBoard);
    }

    const std::array<int, 32> layout = ScreenLayoutValues(tableTiming, port.origins, m_oneHactive, m_oneVactive);
    // Each input has two boards counted from 1: the first input uses 1 and 2, the second 3 and 4.
    // Both get the same layout; a failure on one ends the run, with the timing and settings above
    // already in effect.
    for (int board : {2 * m_inputIndex + 1, 2 * m_inputIndex + 2}) {
        if (IsCommandFailure(Send("WP3S", layout, board, kInputBoard))) {
            app->ShowCommandError(L"ErrorMsg");
            return;
        }
    }
    AfxMessageBox(IDS_RESOLUTION_WRITTEN, MB_OK);
}

// Reads the four contrast values from the input's board and opens the dialog only when every read
// succeeded.
void CTimingSetDialog::OnContrast()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    CContrastSetDlg dlg(this);
    dlg.m_boardIndex = app->m_deviceState.inputPresent[m_inputIndex];
    // Paired with the codes by position, so both arrays must keep the same order and length.
    int* const targets[] = {&dlg.m_enabled, &dlg.m_threshold, &dlg.m_multiplier, &dlg.m_perMille};
    const char* const codes[] = {"RCTE", "RCTH", "RCTM", "RCTP"};
    for (size_t i = 0; i < std::size(codes); ++i) {
        std::array<int, 8> reply{};
        // A count of 0 sends no values; the buffer is there for the reply, of which the first
        // value is used.
        if (IsCommandFailure(app->SendDeviceCommand(codes[i], reply, 0, m_inputIndex + 1, kInputBoard, 0))) {
            // A lost or missing link is no sign of an unsupported board.
            if (!app->m_deviceLink.TellLinkFailure())
                AfxMessageBox(IDS_CONTRAST_UNSUPPORTED, MB_OK);
            return;
        }
        *targets[i] = reply[0];
    }
    RunContrastDialog(dlg);
}

void CTimingSetDialog::OnForceInputPort()
{
    // No selection is automatic, as the first item.
    const int index = std::max(m_forcedPort.GetCurSel(), 0);
    // Entry 0 is sent as mode 0 with index 0, and a port as mode 1 with its list position, so port
    // B goes out as 1 and 2.
    const int mode = index < 1 ? 0 : 1;
    if (CCommandHandleToUI::CInputPortSwitch::GetInstance().WriteForcedPort(m_channel + 1, mode, index))
        AfxMessageBox(IDS_SET_SUCCESS, MB_OK);
}

// Returns when the dialog closes; SetBlendedTiming goes on only with IDOK, here and for the
// confirmation.
INT_PTR CTimingSetDialog::RunBlendDialog(CMPBlendSetDlg& dlg)
{
    return dlg.DoModal();
}

INT_PTR CTimingSetDialog::RunConfirmDialog(CInputTimingConfirmDlg& dlg)
{
    return dlg.DoModal();
}

// OnContrast ignores this result and reads nothing back from the dialog.
INT_PTR CTimingSetDialog::RunContrastDialog(CContrastSetDlg& dlg)
{
    return dlg.DoModal();
}
