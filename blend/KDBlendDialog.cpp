/*
 * Lets an operator set up edge blending for one output channel and sends the settings to that
 * channel's board. Values live in the page's controls, the dialog's members and the channel's
 * device-state record; UpdateData moves them between controls and members, and the handlers carry
 * them on to the board and the record. Showing a channel goes from record to members to controls,
 * in an order that matters because some loading steps read the controls back first. The current
 * side and parameter set decide which gain, P and gamma are shown, stored and sent.
 */
#include "blend/KDBlendDialog.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "blend/AdvancedBlendParamSetDlg.h"
#include "blend/LinkFailure.h"
#include "blend/TypedValueFilter.h"
#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/blend_ids.h"

namespace {

// Inclusive upper bound of both thresholds: 255 is accepted, 256 is refused.
constexpr int kThresholdLimit = 255;
constexpr UINT kStringCommandFailed = 284;
// Width a side receives when its box is ticked, whatever its edit held before.
constexpr int kCheckedWidth = 256;
// Lower bound for gain, P and gamma. It lies just under zero so that rounding noise passes, while
// -0.1, the nearest negative value left after the cut to one decimal, is refused.
constexpr double kRangeTolerance = -0.000001;
constexpr double kGainLimit = 1.0;
// Shared by P and gamma; it must agree with the slider range of 160 steps of 0.1 set in
// OnInitDialog.
constexpr double kShapeLimit = 16.0;

// Controls of each side, in BlendSide order.
constexpr UINT kWidthEditIds[kBlendSideCount] = {IDC_BLEND_WIDTH_LEFT, IDC_BLEND_WIDTH_TOP, IDC_BLEND_WIDTH_RIGHT,
                                                 IDC_BLEND_WIDTH_BOTTOM};
constexpr UINT kSpinIds[kBlendSideCount] = {IDC_BLEND_SPIN_LEFT, IDC_BLEND_SPIN_TOP, IDC_BLEND_SPIN_RIGHT,
                                            IDC_BLEND_SPIN_BOTTOM};
constexpr UINT kCheckIds[kBlendSideCount] = {IDC_BLEND_CHECK_LEFT, IDC_BLEND_CHECK_TOP, IDC_BLEND_CHECK_RIGHT,
                                             IDC_BLEND_CHECK_BOTTOM};
constexpr UINT kSideRadioIds[kBlendSideCount] = {IDC_BLEND_SIDE_LEFT, IDC_BLEND_SIDE_TOP, IDC_BLEND_SIDE_RIGHT,
                                                 IDC_BLEND_SIDE_BOTTOM};

// The P and gamma controls, hidden in the dark-field set.
constexpr UINT kShapeControlIds[] = {IDC_BLEND_P,        IDC_BLEND_GAMMA,   IDC_BLEND_P_SLIDER, IDC_BLEND_GAMMA_SLIDER,
                                     IDC_BLEND_P_LOW,    IDC_BLEND_P_HIGH,  IDC_BLEND_GAMMA_LOW, IDC_BLEND_GAMMA_HIGH,
                                     IDC_BLEND_P_LABEL, IDC_BLEND_GAMMA_LABEL};

constexpr UINT kBlendingModeIds[] = {IDC_BLEND_MODE_BAND, IDC_BLEND_MODE_BLOCK, IDC_BLEND_MODE_GROUP};

// The position in the table is the side number, so the control ids themselves need not follow the
// side order. The result -1 marks an id that belongs to no side; handlers must return on it before
// indexing their arrays.
int SideOf(const UINT (&ids)[kBlendSideCount], UINT id)
{
    for (int side = 0; side < kBlendSideCount; ++side)
        if (ids[side] == id)
            return side;
    return -1;
}

// Truncates toward zero instead of rounding: 0.57 becomes 5.7, then 5, then 0.5, and -0.05 becomes
// 0. It also removes the noise of slider values, since 3 * 0.1 is slightly above 0.3 in a double
// and comes back as 0.3.
double CutToOneDecimal(double value)
{
    return static_cast<double>(static_cast<long long>(value * 10.0)) / 10.0;
}

// One slider step is 0.1, so 0.5 gives position 5 and 2.0 gives 20. OnVScroll does the reverse.
int SliderPosition(double value) { return static_cast<int>(value * 10.0); }

void ShowMessage(UINT id)
{
    CString text;
    text.LoadString(id);
    AfxMessageBox(text, MB_OK);
}

// Tests one bit of the result word, so other bits may be set without the command counting as
// failed.
bool Failed(int result) { return (result & CMD_ERROR) != 0; }

} // namespace

// A range entry catches every id between its two bounds, so a new button numbered inside one would
// reach that handler too.
BEGIN_MESSAGE_MAP(CKDBlendDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLEND_CHECK_TOP, IDC_BLEND_CHECK_RIGHT, &CKDBlendDialog::OnBandCheck)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_BLEND_SPIN_TOP, IDC_BLEND_SPIN_RIGHT, &CKDBlendDialog::OnBandWidthSpin)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLEND_SIDE_LEFT, IDC_BLEND_SIDE_BOTTOM, &CKDBlendDialog::OnSideRadio)
    ON_BN_CLICKED(IDC_BLEND_SET_WIDTHS, &CKDBlendDialog::OnSetBandWidths)
    ON_BN_CLICKED(IDC_BLEND_TEST, &CKDBlendDialog::OnTestBlend)
    ON_BN_CLICKED(IDC_BLEND_DEFAULTS, &CKDBlendDialog::OnDefaultValues)
    ON_BN_CLICKED(IDC_BLEND_SET_NON_PURE_WHITE, &CKDBlendDialog::OnNonPureWhiteSet)
    ON_BN_CLICKED(IDC_BLEND_SET_PURE_WHITE, &CKDBlendDialog::OnPureWhiteSet)
    ON_BN_CLICKED(IDC_BLEND_SET_DARK_FIELD, &CKDBlendDialog::OnDarkFieldSet)
    ON_BN_CLICKED(IDC_BLEND_SET_PURE_WHITE_THRESHOLD, &CKDBlendDialog::OnSetPureWhiteThreshold)
    ON_BN_CLICKED(IDC_BLEND_SET_DARK_FIELD_THRESHOLD, &CKDBlendDialog::OnSetDarkFieldThreshold)
    ON_BN_CLICKED(IDC_BLEND_ENABLE, &CKDBlendDialog::OnEnableBlend)
    ON_BN_CLICKED(IDC_BLEND_MODE_BAND, &CKDBlendDialog::OnBandMode)
    ON_BN_CLICKED(IDC_BLEND_MODE_BLOCK, &CKDBlendDialog::OnBlockMode)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BLEND_CHANNEL_FIRST, IDC_BLEND_CHANNEL_LAST, &CKDBlendDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_BLEND_ADVANCED, &CKDBlendDialog::OnAdvanced)
    ON_WM_VSCROLL()
    ON_NOTIFY_RANGE(NM_RELEASEDCAPTURE, IDC_BLEND_GAIN_SLIDER, IDC_BLEND_GAMMA_SLIDER,
                    &CKDBlendDialog::OnSliderReleased)
END_MESSAGE_MAP()

CKDBlendDialog::CKDBlendDialog(CWnd* pParent)
    : CDialog(IDD_BLEND, pParent)
{
}

// UpdateData(FALSE) rewrites every field listed here, not just the one a handler changed. A
// handler that must keep text typed in the other edits therefore calls UpdateData(TRUE) first.
void CKDBlendDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int side = 0; side < kBlendSideCount; ++side) {
        DDX_Control(pDX, kSpinIds[side], m_spins[side]);
        DDX_Control(pDX, kCheckIds[side], m_bandChecks[side]);
        DDX_Control(pDX, kWidthEditIds[side], m_widthEdits[side]);
        DDX_Control(pDX, kSideRadioIds[side], m_sideRadios[side]);
        DDX_Text(pDX, kWidthEditIds[side], m_widths[side]);
    }
    DDX_Control(pDX, IDC_BLEND_GAIN, m_gainEdit);
    DDX_Control(pDX, IDC_BLEND_P, m_pEdit);
    DDX_Control(pDX, IDC_BLEND_GAMMA, m_gammaEdit);
    DDX_Control(pDX, IDC_BLEND_GAIN_SLIDER, m_gainSlider);
    DDX_Control(pDX, IDC_BLEND_P_SLIDER, m_pSlider);
    DDX_Control(pDX, IDC_BLEND_GAMMA_SLIDER, m_gammaSlider);
    DDX_Text(pDX, IDC_BLEND_GAIN, m_gain);
    DDX_Text(pDX, IDC_BLEND_GAMMA, m_gamma);
    DDX_Text(pDX, IDC_BLEND_P, m_p);
    // m_side is the zero-based position within the radio group, so the group's order has to match
    // the side order of the id tables.
    DDX_Radio(pDX, IDC_BLEND_SIDE_LEFT, m_side);
    // The dark-field threshold is not exchanged here; OnDarkFieldSet and OnSetDarkFieldThreshold
    // move its text themselves.
    DDX_Text(pDX, IDC_BLEND_PURE_WHITE_THRESHOLD, m_pureWhiteThreshold);
    DDX_Check(pDX, IDC_BLEND_ENABLE, m_enable);
}

BOOL CKDBlendDialog::OnInitDialog()
{
    // The base call runs the data exchange that binds the slider, spin and edit members, so it has
    // to precede their use below.
    CDialog::OnInitDialog();
    m_gainSlider.SetRange(0, 10);
    m_gainSlider.SetTicFreq(1);
    for (CSliderCtrl* slider : {&m_pSlider, &m_gammaSlider}) {
        // Positions 0 to 160 cover 0.0 to 16.0, with a tick at each whole number.
        slider->SetRange(0, 160);
        slider->SetTicFreq(10);
    }
    m_gainSlider.SetBuddy(&m_gainEdit);
    m_pSlider.SetBuddy(&m_pEdit);
    m_gammaSlider.SetBuddy(&m_gammaEdit);
    for (CSpinButtonCtrl& spin : m_spins)
        PrepareFreeSpin(spin.m_hWnd);
    // Called directly, without a click, so the button's own check mark has to be set on the next
    // line.
    OnNonPureWhiteSet();
    CheckDlgButton(IDC_BLEND_SET_NON_PURE_WHITE, BST_CHECKED);
    // A refresh or reload came before the window existed and was only noted; its controls can be
    // filled now.
    if (m_reloadWhenMade)
        RefreshChannel();
    return TRUE;
}

// Returns a reference into the application's shared state, so assigning through it changes the
// record itself. The record follows m_channel at the moment of the call.
ChannelState& CKDBlendDialog::Record() const
{
    return GetQuadrelleApp()->m_deviceState.outputChannels[m_channel];
}

// The buffer is padded with zeros to at least four values, but the count passed on is the number
// given. A single threshold of 200 travels as {200, 0, 0, 0} with count 1; the five values of WBDP
// need no padding.
int CKDBlendDialog::SendToBoard(const char* code, std::initializer_list<int> values)
{
    std::vector<int> buffer(values);
    buffer.resize(std::max<size_t>(buffer.size(), 4));
    return GetQuadrelleApp()->SendDeviceCommand(code, std::span<int>(buffer), static_cast<unsigned>(values.size()),
                                                Board(), 0, 0);
}

void CKDBlendDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    ReloadChannel();
}

// Changes m_channel alone. The page goes on showing the previous channel until RefreshChannel or
// ReloadChannel runs.
void CKDBlendDialog::SelectFirstChannel()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (state.outputPresent[channel]) {
            m_channel = channel;
            return;
        }
    }
}

void CKDBlendDialog::RefreshChannel()
{
    if (!GetSafeHwnd()) {
        m_reloadWhenMade = true;
        return;
    }
    UpdateData(TRUE);
    ReloadChannel();
    UpdateData(FALSE);
}

// LoadBandWidths must come first, because ShowBandControls writes the members to the edits.
// LoadBlendValues comes last, because it reads the controls back and needs the side that
// ShowBandControls selected.
void CKDBlendDialog::ReloadChannel()
{
    // Notes the reload while there is no window, and clears an earlier note once there is one.
    m_reloadWhenMade = !GetSafeHwnd();
    if (m_reloadWhenMade)
        return;
    LoadBandWidths();
    ShowBandControls();
    UpdateBlendingMode();
    ShowBandControls();
    LoadBlendValues();
}

void CKDBlendDialog::LoadBandWidths()
{
    const ChannelState& record = Record();
    for (int side = 0; side < kBlendSideCount; ++side)
        m_widths[side] = record.bandWidths[side];
    m_enable = record.bandEnable;
}

void CKDBlendDialog::ShowSideControls(int side, bool present)
{
    m_bandChecks[side].SetCheck(present ? BST_CHECKED : BST_UNCHECKED);
    m_widthEdits[side].EnableWindow(present);
    m_spins[side].EnableWindow(present);
    m_sideRadios[side].ShowWindow(present ? SW_SHOW : SW_HIDE);
    // The marker ids must be consecutive and in side order, since the side number is added to the
    // first.
    GetDlgItem(IDC_BLEND_MARKER_LEFT + side)->ShowWindow(present ? SW_SHOW : SW_HIDE);
}

// Presence is taken from the record, not from the edits, so boxes ticked but not yet sent fall
// back to the recorded state. The last side with a band becomes current: recorded widths of 0,
// 256, 0, 128 select side 3. With no band at all, m_side stays as it was.
void CKDBlendDialog::ShowBandControls()
{
    const ChannelState& record = Record();
    for (int side = 0; side < kBlendSideCount; ++side) {
        const bool present = record.bandWidths[side] >= 1;
        if (present)
            m_side = side;
        ShowSideControls(side, present);
    }
    UpdateData(FALSE);
}

// Asks for support before reading the mode; a board without it gets the mode controls hidden and
// no read.
void CKDBlendDialog::UpdateBlendingMode()
{
    if (!CCommandHandleToUI::CBlendBlock::GetInstance().IsBlendModeSupported(Board())) {
        for (UINT id : kBlendingModeIds)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        return;
    }
    ReadBlendingMode();
}

void CKDBlendDialog::ReadBlendingMode()
{
    const auto mode = CCommandHandleToUI::CBlendBlock::GetInstance().ReadBlendMode(Board());
    if (!mode) {
        for (UINT id : kBlendingModeIds)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        return;
    }
    // Any reported value other than band counts as block, so m_blendingMode holds one of the two
    // modes the radios can show.
    m_blendingMode = *mode == kBlendingBand ? kBlendingBand : kBlendingBlock;
    ShowBlendingMode(m_blendingMode);
}

void CKDBlendDialog::ShowBlendingMode(int mode)
{
    CheckDlgButton(IDC_BLEND_MODE_BAND, mode == kBlendingBand ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BLEND_MODE_BLOCK, mode == kBlendingBand ? BST_UNCHECKED : BST_CHECKED);
}

// m_blendingMode changes only when the board takes the mode, so redrawing the radios from it also
// undoes the operator's click after a refusal.
void CKDBlendDialog::WriteBlendingMode(int mode)
{
    const bool taken = CCommandHandleToUI::CBlendBlock::GetInstance().WriteBlendMode(Board(), mode);
    if (taken)
        m_blendingMode = mode;
    // A mode not taken leaves the processor in the one it had.
    ShowBlendingMode(m_blendingMode);
    ShowBandControls();
    // The general message appears only when TellLinkFailure returns false, so one failure does not
    // bring up two messages.
    if (!taken && !TellLinkFailure())
        ShowMessage(kStringCommandFailed);
}

void CKDBlendDialog::LoadBlendValues()
{
    // Picks up the side radio just clicked, on which OnSideRadio relies, and keeps typed widths
    // from being overwritten by the UpdateData(FALSE) below.
    UpdateData(TRUE);
    const ChannelState& record = Record();
    m_pureWhiteThreshold = record.bandType;
    const BlendParams params = GetBlendParams(record, m_paramSet, m_side);
    m_gain = params.gain;
    // In the dark-field set P and gamma keep their previous values; their controls are hidden
    // then.
    if (m_paramSet != kBlendDarkField) {
        m_gamma = params.gamma;
        m_p = params.p;
    }
    UpdateSliders();
    UpdateData(FALSE);
}

void CKDBlendDialog::UpdateSliders()
{
    m_gainSlider.SetPos(SliderPosition(m_gain));
    m_pSlider.SetPos(SliderPosition(m_p));
    m_gammaSlider.SetPos(SliderPosition(m_gamma));
}

// Works on the members, so the caller must have called UpdateData(TRUE). All three values are cut
// before the first check: a gain of 1.05 becomes 1.0 and passes, while 1.1 fails.
bool CKDBlendDialog::ValidateBlendValues()
{
    m_gain = CutToOneDecimal(m_gain);
    m_p = CutToOneDecimal(m_p);
    m_gamma = CutToOneDecimal(m_gamma);
    const struct {
        double value;
        double limit;
        CMyEdit* edit;
    } checks[] = {
        {m_gain, kGainLimit, &m_gainEdit}, {m_p, kShapeLimit, &m_pEdit}, {m_gamma, kShapeLimit, &m_gammaEdit}};
    for (const auto& check : checks) {
        if (check.value < kRangeTolerance || check.value > check.limit) {
            check.edit->SetFocus();
            check.edit->SetSel(0, -1);
            return false;
        }
    }
    // The cut values are shown only on success; after a failure the typed text stays selected for
    // correction.
    UpdateData(FALSE);
    return true;
}

// Changes the page only; the board and the record get the widths from OnSetBandWidths.
void CKDBlendDialog::OnBandCheck(UINT id)
{
    const int side = SideOf(kCheckIds, id);
    if (side < 0)
        return;
    const bool checked = m_bandChecks[side].GetCheck() == BST_CHECKED;
    UpdateData(TRUE);
    m_widthEdits[side].EnableWindow(checked);
    m_spins[side].EnableWindow(checked);
    m_sideRadios[side].ShowWindow(checked ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_BLEND_MARKER_LEFT + side)->ShowWindow(checked ? SW_SHOW : SW_HIDE);
    if (checked) {
        m_widths[side] = kCheckedWidth;
        m_side = side;
    } else {
        m_widths[side] = 0;
        // Unticking hands the selection to the first side that still has a width. With 0, 256,
        // 128, 0, clearing side 1 selects side 2; if no width is left, the side stays unchanged.
        for (int other = 0; other < kBlendSideCount; ++other) {
            if (m_widths[other] > 0) {
                m_side = other;
                break;
            }
        }
    }
    // The new side and width must be on the controls before LoadBlendValues, which starts by
    // reading them back.
    UpdateData(FALSE);
    // The side now current shows its own parameters, which a test then sends.
    LoadBlendValues();
}

void CKDBlendDialog::OnBandWidthSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int side = SideOf(kSpinIds, id);
    if (side < 0)
        return;
    UpdateData(TRUE);
    // Steps from the number now in the edit, including one typed by hand. The result is not sent
    // until the widths are set.
    m_widths[side] = StepBandWidth(m_widths[side], reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    UpdateData(FALSE);
}

void CKDBlendDialog::OnSideRadio(UINT)
{
    LoadBlendValues();
}

// Sends the four widths in side order. After a refusal the record keeps the old widths while the
// page still shows the typed ones.
void CKDBlendDialog::OnSetBandWidths()
{
    UpdateData(TRUE);
    const int result = SendToBoard("WBDW", {m_widths[0], m_widths[1], m_widths[2], m_widths[3]});
    if (Failed(result)) {
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    // The record takes the widths only once the processor has them.
    ChannelState& record = Record();
    for (int side = 0; side < kBlendSideCount; ++side)
        record.bandWidths[side] = m_widths[side];
    LoadBlendValues();
    // Runs after the record is updated, so the callback finds the new widths there. The test is
    // needed because calling an empty std::function throws.
    if (m_onBandWidthsSent)
        m_onBandWidthsSent(m_channel);
}

// Also runs whenever a slider is released. A value out of range stops it before anything is stored
// or sent.
void CKDBlendDialog::OnTestBlend()
{
    UpdateData(TRUE);
    if (!ValidateBlendValues()) {
        ShowMessage(IDS_BLEND_PARAMETER_OUT_OF_BOUNDS);
        return;
    }
    // The parameters enter the record before the send, so they stay there whatever the board
    // answers.
    StoreBlendParams(Record(), m_paramSet, m_side, {m_gain, m_gamma, m_p});
    // In block mode the parameters go to the record and nothing is sent.
    if (IsDlgButtonChecked(IDC_BLEND_MODE_BLOCK) != BST_CHECKED) {
        // The wire order is gain, P, gamma, whereas the initialiser above uses gain, gamma, P;
        // swapping two of them would still compile.
        const int result = SendToBoard("WBDP", {m_side, m_paramSet, BlendGainToWire(m_gain), BlendShapeToWire(m_p),
                                                BlendShapeToWire(m_gamma)});
        if (Failed(result)) {
            GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
            return;
        }
    }
    UpdateSliders();
}

// Fills the page only; a test stores and sends the defaults.
void CKDBlendDialog::OnDefaultValues()
{
    m_gain = 0.5;
    m_gamma = 2.0;
    m_p = 2.0;
    UpdateSliders();
    UpdateData(FALSE);
}

void CKDBlendDialog::ShowShapeControls(bool show)
{
    for (UINT id : kShapeControlIds)
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// m_paramSet must change before LoadBlendValues, which uses it to choose the parameters. The
// handlers of the three sets keep their buttons exclusive by clearing the other two.
void CKDBlendDialog::OnNonPureWhiteSet()
{
    m_paramSet = kBlendNonPureWhite;
    ShowShapeControls(true);
    LoadBlendValues();
    CheckDlgButton(IDC_BLEND_SET_PURE_WHITE, BST_UNCHECKED);
    CheckDlgButton(IDC_BLEND_SET_DARK_FIELD, BST_UNCHECKED);
    SetDlgItemText(IDC_BLEND_GAIN_LABEL, L"Alpha");
}

void CKDBlendDialog::OnPureWhiteSet()
{
    m_paramSet = kBlendPureWhite;
    ShowShapeControls(true);
    LoadBlendValues();
    CheckDlgButton(IDC_BLEND_SET_NON_PURE_WHITE, BST_UNCHECKED);
    CheckDlgButton(IDC_BLEND_SET_DARK_FIELD, BST_UNCHECKED);
    SetDlgItemText(IDC_BLEND_GAIN_LABEL, L"Alpha");
}

// Does not use LoadBlendValues: this set needs just the gain of the current side and its own
// threshold, which is written straight to its edit.
void CKDBlendDialog::OnDarkFieldSet()
{
    UpdateData(TRUE);
    m_paramSet = kBlendDarkField;
    ShowShapeControls(false);
    CheckDlgButton(IDC_BLEND_SET_NON_PURE_WHITE, BST_UNCHECKED);
    CheckDlgButton(IDC_BLEND_SET_PURE_WHITE, BST_UNCHECKED);
    m_gain = GetBlendParams(Record(), kBlendDarkField, m_side).gain;
    m_gainSlider.SetPos(SliderPosition(m_gain));
    CString threshold;
    threshold.Format(L"%d", Record().blendLevelType);
    SetDlgItemText(IDC_BLEND_DARK_FIELD_THRESHOLD, threshold);
    SetDlgItemText(IDC_BLEND_GAIN_LABEL, L"Gain");
    UpdateData(FALSE);
}

void CKDBlendDialog::OnSetPureWhiteThreshold()
{
    UpdateData(TRUE);
    if (m_pureWhiteThreshold > kThresholdLimit || m_pureWhiteThreshold < 0) {
        CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_BLEND_PURE_WHITE_THRESHOLD));
        edit->SetFocus();
        edit->SetSel(0, -1);
        ShowMessage(IDS_BLEND_THRESHOLD_RANGE);
        return;
    }
    if (Failed(SendToBoard("WBDT", {m_pureWhiteThreshold}))) {
        // The field shows the threshold the processor keeps.
        SetDlgItemInt(IDC_BLEND_PURE_WHITE_THRESHOLD, static_cast<UINT>(Record().bandType), TRUE);
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    Record().bandType = m_pureWhiteThreshold;
}

void CKDBlendDialog::OnSetDarkFieldThreshold()
{
    CString text;
    GetDlgItemText(IDC_BLEND_DARK_FIELD_THRESHOLD, text);
    // Text without a leading number gives 0 and 12x gives 12, both within range. A number too
    // large for long is clamped to the largest long and refused by the check below.
    const int threshold = static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10));
    if (threshold < 0 || threshold > kThresholdLimit) {
        ShowMessage(IDS_BLEND_DARK_THRESHOLD_RANGE);
        return;
    }
    if (Failed(SendToBoard("WBLT", {threshold}))) {
        SetDlgItemInt(IDC_BLEND_DARK_FIELD_THRESHOLD, static_cast<UINT>(Record().blendLevelType), TRUE);
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    Record().blendLevelType = threshold;
}

void CKDBlendDialog::OnEnableBlend()
{
    UpdateData(TRUE);
    if (Failed(SendToBoard("WBDE", {m_enable ? 1 : 0}))) {
        // Puts the member and the check box back to the recorded state, undoing the click.
        m_enable = Record().bandEnable;
        CheckDlgButton(IDC_BLEND_ENABLE, m_enable ? BST_CHECKED : BST_UNCHECKED);
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    Record().bandEnable = m_enable ? 1 : 0;
}

void CKDBlendDialog::OnBandMode()
{
    WriteBlendingMode(kBlendingBand);
}

void CKDBlendDialog::OnBlockMode()
{
    WriteBlendingMode(kBlendingBlock);
}

void CKDBlendDialog::OnChannelRadio(UINT)
{
    UpdateData(TRUE);
    ReloadChannel();
    UpdateData(FALSE);
}

// Uses the width in the edit, which may not have been sent yet. Width limits are inclusive and are
// checked before the board is asked for the curve.
void CKDBlendDialog::OnAdvanced()
{
    UpdateData(TRUE);
    const int width = m_widths[m_side];
    if (width < kBlendCurveMinWidth || width > kBlendCurveMaxWidth) {
        ShowMessage(IDS_BLEND_CURVE_WIDTH_RANGE);
        return;
    }
    if (!ReadBlendCurve(Board(), m_side, m_paramSet, width, m_curve)) {
        if (!TellLinkFailure())
            ShowMessage(IDS_BLEND_CURVE_READ_FAILED);
        return;
    }
    // The editor works on values handed over here, so they must be set before DoModal, which
    // returns once it is closed.
    CAdvancedBlendParamSetDlg editor(this);
    editor.m_channel = m_channel;
    editor.m_bandWidth = width;
    editor.m_paramSet = m_paramSet;
    editor.m_gain = m_gain;
    editor.m_p = m_p;
    editor.m_gamma = m_gamma;
    editor.m_side = m_side;
    editor.m_curve = m_curve;
    editor.DoModal();
}

// Follows a slider while it moves, updating the member and the edit without sending. Sending waits
// for the release, which keeps a drag from producing a command per step.
void CKDBlendDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hwnd = pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr;
    if (hwnd == m_gainSlider.GetSafeHwnd())
        m_gain = m_gainSlider.GetPos() * 0.1;
    else if (hwnd == m_pSlider.GetSafeHwnd())
        m_p = m_pSlider.GetPos() * 0.1;
    else if (hwnd == m_gammaSlider.GetSafeHwnd())
        m_gamma = m_gammaSlider.GetPos() * 0.1;
    else
        return CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    UpdateData(FALSE);
}

void CKDBlendDialog::OnSliderReleased(UINT, NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnTestBlend();
}

bool CKDBlendDialog::AcceptWidthCharacter(HWND edit, wchar_t character)
{
    if (IsTypedValueInRange(edit, 0, kTypedBandWidthLimit, character))
        return true;
    ShowMessage(IDS_BLEND_WIDTH_TOO_LARGE);
    return false;
}

// Returning TRUE swallows a message. A width character that is refused is swallowed; one that is
// accepted goes straight on to the edit, past the base class.
BOOL CKDBlendDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        for (const CEdit& edit : m_widthEdits)
            if (pMsg->hwnd == edit.GetSafeHwnd())
                return !AcceptWidthCharacter(pMsg->hwnd, static_cast<wchar_t>(pMsg->wParam));
    }
    // Left to the base class, Escape would act as Cancel and could close the page.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    // In the three parameter edits Enter cuts and checks the values and moves the sliders, without
    // storing or sending. Elsewhere it moves to the next control instead of acting as OK.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const int id = ::GetDlgCtrlID(pMsg->hwnd);
        if (id == IDC_BLEND_GAIN || id == IDC_BLEND_P || id == IDC_BLEND_GAMMA) {
            UpdateData(TRUE);
            if (ValidateBlendValues())
                UpdateSliders();
            else
                AfxShowMessageBox(GetSafeHwnd(), L"Invalid Data!", L"Data Assert", MB_OK);
        } else {
            NextDlgCtrl();
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
