/*
 * Runs the controls of a page that edits the black levels, test level and leak widths of one
 * output channel at a time. The channel's record in the application's device state is the shared
 * data: choosing a channel derives the zone buttons, leak rows and enable box from it, and the
 * chart is painted from it. Resets, leak widths and enable switches go to the processor first and
 * reach the record only when it accepts them. A channel may be chosen before the window exists;
 * the refresh of the controls then waits for OnInitDialog.
 */
#include "blend/KDBlackLevelDialog.h"

#include <algorithm>
#include <span>

#include "blend/BlackLevelAdvSetDlg.h"
#include "blend/LinkFailure.h"
#include "blend/TypedValueFilter.h"
#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"
#include "resources/blacklevel_ids.h"
#include "resources/blend_ids.h"

namespace {

// Least number of ints in a command's buffer; SendToBoard pads shorter lists up to it.
constexpr int kReplyRoom = 16;
constexpr int kLeakSideCount = 4;

CString Text(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

// A black-level switch the processor refused: error box with the switch's
// caption. A missing or lost link is told as the link tells it.
void TellSwitchFailed(HWND page, const CString& text)
{
    if (!TellLinkFailure())
        AfxShowMessageBox(page, text, Text(IDS_BLACK_SWITCH_CAPTION), MB_OK | MB_ICONERROR);
}

} // namespace

// The ranges need consecutive ids in resource order, because handlers and loops compute a zone,
// side or row by subtracting or adding the first id.
BEGIN_MESSAGE_MAP(CKDBlackLevelDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLACK_ZONE_FIRST, IDC_BLACK_ZONE_NON_BLEND, &CKDBlackLevelDialog::OnZoneButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLACK_CHANNEL_FIRST, IDC_BLACK_CHANNEL_LAST, &CKDBlackLevelDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_BLACK_RESET, &CKDBlackLevelDialog::OnReset)
    ON_BN_CLICKED(IDC_BLACK_TEST_CURRENT, &CKDBlackLevelDialog::OnTestCurrentOutput)
    ON_BN_CLICKED(IDC_BLACK_TEST_ALL, &CKDBlackLevelDialog::OnTestAllOutputs)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BLACK_TEST_SPIN, &CKDBlackLevelDialog::OnTestLevelSpin)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLACK_LEAK_SIDE_LEFT, IDC_BLACK_LEAK_SIDE_BOTTOM, &CKDBlackLevelDialog::OnLeakSide)
    ON_BN_CLICKED(IDC_BLACK_LEAK_SET, &CKDBlackLevelDialog::SendLeakWidths)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_BLACK_LEAK_SPIN_FIRST, IDC_BLACK_LEAK_SPIN_LAST, &CKDBlackLevelDialog::OnLeakSpin)
    ON_BN_CLICKED(IDC_BLACK_ENABLE_ALL, &CKDBlackLevelDialog::OnEnableAllOutputs)
    ON_BN_CLICKED(IDC_BLACK_ENABLE_CURRENT, &CKDBlackLevelDialog::OnEnableCurrentOutput)
END_MESSAGE_MAP()

CKDBlackLevelDialog::CKDBlackLevelDialog(CWnd* pParent)
    : CDialog(IDD_BLACK_LEVEL, pParent)
{
    // Until UpdateZoneMask has run for a channel, all of its zone buttons are shown.
    m_zoneMasks.fill(kAllZonesMask);
}

void CKDBlackLevelDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BLACK_TEST_SPIN, m_testSpin);
    // Two spins for each of the four sides, in the order of the width edits below: left first,
    // then top, right and bottom.
    for (int i = 0; i < 8; ++i)
        DDX_Control(pDX, IDC_BLACK_LEAK_SPIN_FIRST + i, m_leakSpins[i]);
    DDX_Radio(pDX, IDC_BLACK_LEAK_SIDE_LEFT, m_leakSide);
    DDX_Check(pDX, IDC_BLACK_TEST_CURRENT, m_testCurrent);
    DDX_Text(pDX, IDC_BLACK_TEST_LEVEL, m_testLevel);
    // Must directly follow the DDX_Text of the same edit. When the level is out of range, reading
    // stops here, so the boxes and leak widths after it keep their old member values.
    DDV_MinMaxInt(pDX, m_testLevel, 0, kTestLevelLimit);
    DDX_Check(pDX, IDC_BLACK_TEST_ALL, m_testAll);
    DDX_Check(pDX, IDC_BLACK_TEST_FIXED, m_testFixed);
    for (int side = 0; side < kLeakSideCount; ++side)
        for (int k = 0; k < 2; ++k)
            DDX_Text(pDX, IDC_BLACK_LEAK_WIDTH_FIRST + 2 * side + k, m_leakWidths[side][k]);
}

BOOL CKDBlackLevelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect frame;
    GetDlgItem(IDC_BLACK_CHART_FRAME)->GetWindowRect(&frame);
    // GetWindowRect gives screen coordinates, while painting and mouse messages use client ones.
    // The layout has to be set before the first repaint, which asks it for the area.
    ScreenToClient(&frame);
    frame.DeflateRect(1, 1);
    m_layout = BlackLevelChartLayout(frame);
    m_labelFont.CreateFont(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    m_titleFont.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, TRUE, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    for (int zone = 0; zone < kBlackLevelZoneCount; ++zone)
        m_zoneTitles[zone] = Text(IDS_BLACK_ZONE_TITLE_FIRST + zone);
    PrepareFreeSpin(m_testSpin.GetSafeHwnd());
    for (CSpinButtonCtrl& spin : m_leakSpins)
        PrepareFreeSpin(spin.GetSafeHwnd());
    ShowZoneButtons();
    RepaintChart();
    // Makes up for a RefreshChannel that came before the window and could only compute the zone
    // mask.
    if (m_refreshWhenMade)
        RefreshChannel();
    return TRUE;
}

// Empty, as is OnCancel, so that Enter and Esc do not close the page as the base versions would.
void CKDBlackLevelDialog::OnOK() { }

void CKDBlackLevelDialog::OnCancel() { }

// A reference into the application's device state, not a copy: a write through it is seen at once
// by everything else that reads the state. m_channel must be a valid index, which SetChannel
// checks.
ChannelState& CKDBlackLevelDialog::Record() const
{
    return GetQuadrelleApp()->m_deviceState.outputChannels[m_channel];
}

bool CKDBlackLevelDialog::IsPresent(int channel) const
{
    return GetQuadrelleApp()->m_deviceState.outputPresent[channel] != 0;
}

int CKDBlackLevelDialog::SendToBoard(int board, const char* code, std::vector<int> values) const
{
    // Counted before the padding, so the added zeros are not passed off as data. The list is a
    // local copy; the caller gets only the returned status.
    const auto count = static_cast<unsigned>(values.size());
    values.resize(std::max<size_t>(values.size(), kReplyRoom));
    return GetQuadrelleApp()->SendDeviceCommand(code, std::span<int>(values), count, board, 0, 0);
}

int CKDBlackLevelDialog::SendToChannel(const char* code, std::vector<int> values) const
{
    // Channels count from 0, boards from 1: channel 0 is board 1.
    return SendToBoard(m_channel + 1, code, std::move(values));
}

BlackLevelPoints CKDBlackLevelDialog::Points() const
{
    return PointsOfRecord(Record());
}

ZoneOffsets CKDBlackLevelDialog::Offsets() const
{
    return OffsetsOfZone(Record(), m_zone);
}

// An index outside the table is ignored and the current channel stays.
void CKDBlackLevelDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    RefreshChannel();
}

// Only moves m_channel to the first output present and rewrites the bound controls; zone mask and
// leak rows are not derived anew, as they are in LoadFirstChannel. With no output present the
// channel stays as it was.
void CKDBlackLevelDialog::SelectFirstChannel()
{
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (IsPresent(channel)) {
            m_channel = channel;
            break;
        }
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CKDBlackLevelDialog::LoadFirstChannel()
{
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (IsPresent(channel)) {
            SetChannel(channel);
            return;
        }
    }
}

void CKDBlackLevelDialog::RefreshChannel()
{
    UpdateZoneMask(m_channel);
    // Without a window the rest is put off, and the flag tells OnInitDialog to run it.
    // UpdateData(FALSE) comes last because UpdateLeakBandControls changes members that it has to
    // show.
    m_refreshWhenMade = !GetSafeHwnd();
    if (m_refreshWhenMade)
        return;
    UpdateLeakBandControls(m_channel);
    UpdateEnableCheck(m_channel);
    RepaintChart();
    UpdateData(FALSE);
}

void CKDBlackLevelDialog::UpdateZoneMask(int channel)
{
    const ChannelState& record = GetQuadrelleApp()->m_deviceState.outputChannels[channel];
    m_zoneMasks[channel] = ZoneMaskForBands(record.bandWidths);
    // The zone selected before may not exist with this channel's bands, whereas the non-blend zone
    // has its button in every case.
    m_zone = kNonBlendZone;
    if (!GetSafeHwnd())
        return;
    // Enables the row of each side that has a band. UpdateLeakBandControls then narrows this to
    // one side, or returns early when no side has a band, leaving all rows disabled.
    for (int side = 0; side < kLeakSideCount; ++side)
        EnableLeakRow(side, record.bandWidths[side] > 0);
    RepaintChart();
    ShowZoneButtons();
}

void CKDBlackLevelDialog::ShowZoneButtons()
{
    const uint16_t mask = m_zoneMasks[m_channel];
    // Bit n of the mask stands for zone n: a mask of 5 shows zones 0 and 2 among these buttons.
    for (int zone = 0; zone < kNonBlendZone; ++zone)
        GetDlgItem(IDC_BLACK_ZONE_FIRST + zone)->ShowWindow((mask >> zone) & 1 ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_BLACK_ZONE_NON_BLEND)->ShowWindow(SW_SHOW);
}

// Each side owns two sets of label, edit and spin at offset 2 * side + k; side 3 has offsets 6 and
// 7.
void CKDBlackLevelDialog::EnableLeakRow(int side, bool enable)
{
    for (int k = 0; k < 2; ++k) {
        GetDlgItem(IDC_BLACK_LEAK_LABEL_FIRST + 2 * side + k)->EnableWindow(enable);
        GetDlgItem(IDC_BLACK_LEAK_WIDTH_FIRST + 2 * side + k)->EnableWindow(enable);
        GetDlgItem(IDC_BLACK_LEAK_SPIN_FIRST + 2 * side + k)->EnableWindow(enable);
    }
}

void CKDBlackLevelDialog::UpdateLeakBandControls(int channel)
{
    const ChannelState& record = GetQuadrelleApp()->m_deviceState.outputChannels[channel];
    for (int side = 0; side < kLeakSideCount; ++side) {
        // CheckDlgButton clears no other button of the group, so all four are cleared before one
        // is checked.
        CheckDlgButton(IDC_BLACK_LEAK_SIDE_LEFT + side, BST_UNCHECKED);
        GetDlgItem(IDC_BLACK_LEAK_SIDE_LEFT + side)->EnableWindow(record.bandWidths[side] > 0);
    }
    m_leakSide = 0;
    // The first side with a band is selected: widths 0, 128, 0, 256 give side 1.
    const auto* first = std::find_if(std::begin(record.bandWidths), std::end(record.bandWidths),
                                     [](int32_t width) { return width > 0; });
    if (first == std::end(record.bandWidths))
        return;
    m_leakSide = static_cast<int>(first - std::begin(record.bandWidths));
    CheckDlgButton(IDC_BLACK_LEAK_SIDE_LEFT + m_leakSide, BST_CHECKED);
    for (int side = 0; side < kLeakSideCount; ++side)
        EnableLeakRow(side, side == m_leakSide);
    // Copies the four pairs as eight ints in a row, so both arrays must keep the same 4 x 2 shape.
    std::copy(&record.leakPairs[0][0], &record.leakPairs[0][0] + 8, &m_leakWidths[0][0]);
}

void CKDBlackLevelDialog::UpdateEnableCheck(int channel)
{
    if (!IsPresent(channel))
        return;
    const bool enabled = GetQuadrelleApp()->m_deviceState.outputChannels[channel].blackLevelEnable != 0;
    CheckDlgButton(IDC_BLACK_ENABLE_CURRENT, enabled ? BST_CHECKED : BST_UNCHECKED);
    // The caption names what a click will do, so an enabled output shows the text for switching
    // off.
    SetDlgItemText(IDC_BLACK_ENABLE_CURRENT,
                   Text(enabled ? IDS_BLACK_CURRENT_SWITCH_OFF : IDS_BLACK_CURRENT_SWITCH_ON));
}

void CKDBlackLevelDialog::OnZoneButton(UINT id)
{
    m_zone = static_cast<int>(id) - IDC_BLACK_ZONE_FIRST;
    RepaintChart();
}

void CKDBlackLevelDialog::OnChannelRadio(UINT)
{
    UpdateData(TRUE);
    RefreshChannel();
}

void CKDBlackLevelDialog::ClearZoneLevels()
{
    for (auto& segment : Record().zoneTable)
        segment[m_zone] = 0;
}

void CKDBlackLevelDialog::ResetSegmentPoints()
{
    StorePointsInRecord(DefaultBlackLevelPoints(), Record());
}

void CKDBlackLevelDialog::OnReset()
{
    const CString caption(MAKEINTRESOURCE(IDS_BLACK_RESET_CAPTION));
    // Any result but 0 leaves the record untouched, so the chart goes on showing the levels from
    // before.
    if (SendToChannel("RSTL", {}) != 0) {
        if (!TellLinkFailure())
            AfxShowMessageBox(m_hWnd, Text(IDS_BLACK_RESET_FAILED), caption, MB_OK | MB_ICONERROR);
        return;
    }
    ClearZoneLevels();
    ResetSegmentPoints();
    RepaintChart();
    AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(IDS_BLACK_RESET_OK)), caption, MB_OK | MB_ICONINFORMATION);
}

void CKDBlackLevelDialog::SendTestLevel()
{
    // Without the all-outputs test, the level goes to the current channel with its own on/off
    // flag, which may be 0. With it, each output present gets the level with flag 1.
    if (!m_testAll) {
        SendToChannel("TCRY", {m_testLevel, m_testCurrent});
        return;
    }
    for (int channel = 0; channel < kChannelTableSize; ++channel)
        if (IsPresent(channel))
            SendToBoard(channel + 1, "TCRY", {m_testLevel, 1});
}

void CKDBlackLevelDialog::EnableTestLevelControls(bool enable)
{
    GetDlgItem(IDC_BLACK_TEST_LEVEL)->EnableWindow(enable);
    m_testSpin.EnableWindow(enable);
}

void CKDBlackLevelDialog::OnTestCurrentOutput()
{
    UpdateData(TRUE);
    EnableTestLevelControls(m_testCurrent != 0);
    SendTestLevel();
}

void CKDBlackLevelDialog::OnTestAllOutputs()
{
    UpdateData(TRUE);
    // Sent here rather than through SendTestLevel, which addresses only the current channel once
    // m_testAll is 0. Unticking the box must send a 0 to each output present.
    for (int channel = 0; channel < kChannelTableSize; ++channel)
        if (IsPresent(channel))
            SendToBoard(channel + 1, "TCRY", {m_testLevel, m_testAll});
    // The current output was switched along with the others, so its box follows; UpdateData(FALSE)
    // below shows it.
    m_testCurrent = m_testAll;
    EnableTestLevelControls(m_testAll != 0);
    UpdateData(FALSE);
}

void CKDBlackLevelDialog::OnTestLevelSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Held to the edit's own range, so that reading the controls never
    // stops at the test level.
    m_testLevel = std::clamp(m_testLevel - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta, 0, kTestLevelLimit);
    UpdateData(FALSE);
    SendTestLevel();
}

void CKDBlackLevelDialog::OnLeakSide(UINT)
{
    UpdateData(TRUE);
    for (int side = 0; side < kLeakSideCount; ++side)
        EnableLeakRow(side, side == m_leakSide);
}

void CKDBlackLevelDialog::SendLeakWidths()
{
    if (!UpdateData(TRUE))
        return;
    const int32_t first = m_leakWidths[m_leakSide][0];
    const int32_t second = m_leakWidths[m_leakSide][1];
    // Checked here as well as while typing, since text can enter an edit without WM_CHAR, for
    // example by a menu paste.
    if (first < 0 || first > kLeakWidthLimit || second < 0 || second > kLeakWidthLimit) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_BLEND_PARAMETER_OUT_OF_BOUNDS)), MB_OK);
        return;
    }
    // On an error the record keeps the old pair, while the edits still show the refused one.
    if (SendToChannel("WLKT", {m_leakSide, first, second}) & CMD_ERROR) {
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    // The record holds what the processor took.
    Record().leakPairs[m_leakSide][0] = first;
    Record().leakPairs[m_leakSide][1] = second;
}

void CKDBlackLevelDialog::OnLeakSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!UpdateData(TRUE))
        return;
    // Spin offset 5 gives k = 1. The side comes from m_leakSide, as only that side's row is
    // enabled once a side is chosen.
    const int k = static_cast<int>(id - IDC_BLACK_LEAK_SPIN_FIRST) % 2;
    const int value = m_leakWidths[m_leakSide][k] - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    if (value < 0 || value > kLeakWidthLimit) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_BLACK_SPIN_RANGE)), MB_OK);
        // The member was not changed, so this puts the edit back in step with it.
        UpdateData(FALSE);
        return;
    }
    m_leakWidths[m_leakSide][k] = value;
    // Has to come before SendLeakWidths, which reads the edits again; otherwise the old text would
    // overwrite the new value.
    UpdateData(FALSE);
    SendLeakWidths();
}

// Returns false after telling the operator; PreTranslateMessage then drops the character before
// the edit receives it.
bool CKDBlackLevelDialog::AcceptLeakCharacter(HWND edit, wchar_t character)
{
    if (IsTypedValueInRange(edit, 0, kLeakWidthLimit, character))
        return true;
    AfxMessageBox(CString(MAKEINTRESOURCE(IDS_BLACK_TYPED_RANGE)), MB_OK);
    return false;
}

void CKDBlackLevelDialog::OnEnableAllOutputs()
{
    UpdateData(TRUE);
    const int value = IsDlgButtonChecked(IDC_BLACK_ENABLE_ALL) == BST_CHECKED ? 1 : 0;
    // Every output gets the operator's value; the ones that refuse it are
    // named together.
    CString failed;
    DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (!IsPresent(channel))
            continue;
        // A refusal does not stop the loop: outputs that accept keep the new value in their
        // records, and the others are collected by board number for one message.
        if (SendToBoard(channel + 1, "WBLE", {value}) != 0) {
            if (!failed.IsEmpty())
                failed += Text(IDS_BLACK_CHANNEL_SEPARATOR);
            CString number;
            number.Format(L"%d", channel + 1);
            failed += number;
            continue;
        }
        state.outputChannels[channel].blackLevelEnable = value;
    }
    if (!failed.IsEmpty()) {
        CString text;
        text.Format(Text(value ? IDS_BLACK_ALL_ON_FAILED : IDS_BLACK_ALL_OFF_FAILED), static_cast<LPCTSTR>(failed));
        TellSwitchFailed(m_hWnd, text);
        // A single refusal is enough to turn the box back.
        CheckDlgButton(IDC_BLACK_ENABLE_ALL, value ? BST_UNCHECKED : BST_CHECKED);
    }
    // The current output may be among those switched, so its box and caption are taken from the
    // record again.
    UpdateEnableCheck(m_channel);
}

void CKDBlackLevelDialog::OnEnableCurrentOutput()
{
    UpdateData(TRUE);
    if (!IsPresent(m_channel))
        return;
    const int value = IsDlgButtonChecked(IDC_BLACK_ENABLE_CURRENT) == BST_CHECKED ? 1 : 0;
    if (SendToChannel("WBLE", {value}) != 0) {
        TellSwitchFailed(m_hWnd, Text(value ? IDS_BLACK_CURRENT_ON_FAILED : IDS_BLACK_CURRENT_OFF_FAILED));
        // The click has already flipped the box, so a refusal flips it back to match the record.
        CheckDlgButton(IDC_BLACK_ENABLE_CURRENT, value ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    Record().blackLevelEnable = value;
    UpdateEnableCheck(m_channel);
}

// Called by PreTranslateMessage on the button's press; the message map has no entry for it. The
// page opens for the channel and leak side selected at that moment.
void CKDBlackLevelDialog::OpenMultiPointPage()
{
    // The press reaches here before any window's handler: the opening is
    // one operation, whose lost link is told once.
    CHandlerInvocation operation;
    ShowBlackLevelAdvSetPage(m_channel, m_leakSide, this);
}
