/*
 * Shows the colour curves of one channel in a chart view placed over a frame on the page, and
 * passes the operator's test and blend-band choices to that view. Curves move from the channel's
 * device-state record into the chart the first time a channel is shown; a flag per channel
 * prevents a second load until RefreshChannel clears the flags. The chart exists only from
 * OnInitDialog on, so methods that can run earlier check for it.
 */
#include "blend/KDColorCorrectDialog.h"

#include <algorithm>

#include "blend/ColorChartView.h"
#include "controls/ViewOverFrame.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "resources/colour_ids.h"

namespace {

// Both bounds belong to the range, hence the added 1.
constexpr int kBoundChannelButtons = IDC_COLOR_CHANNEL_LAST - IDC_COLOR_CHANNEL_FIRST + 1;

// The hidden test-type radios and the chart test mode of each.
struct ModeRadio {
    UINT id;
    int mode;
};
constexpr ModeRadio kTestTypes[] = {{IDC_COLOR_TEST_SOURCE, 0}, {IDC_COLOR_TEST_IMAGE, 1}, {IDC_COLOR_TEST_WHITE, 2}};
// The modes run against the order of the entries, so each is written out instead of being derived
// from the position.
constexpr ModeRadio kBlendBandModes[] = {
    {IDC_COLOR_BAND_CANCEL, 2}, {IDC_COLOR_BAND_BLACK, 1}, {IDC_COLOR_BAND_RESTORE, 0}};

// Gives -1 for an id not in the table; the handlers treat that as nothing to do.
int ModeOf(const ModeRadio (&radios)[3], UINT id)
{
    const auto* radio =
        std::find_if(std::begin(radios), std::end(radios), [id](const ModeRadio& r) { return r.id == id; });
    return radio == std::end(radios) ? -1 : radio->mode;
}

} // namespace

BEGIN_MESSAGE_MAP(CKDColorCorrectDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_CHANNEL_FIRST, IDC_COLOR_CHANNEL_LAST,
                     &CKDColorCorrectDialog::OnChannelRadio)
    ON_BN_CLICKED(IDC_COLOR_TEST_ENVIRONMENT, &CKDColorCorrectDialog::OnTestEnvironment)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_TEST_SOURCE, IDC_COLOR_TEST_SOURCE, &CKDColorCorrectDialog::OnTestType)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_TEST_IMAGE, IDC_COLOR_TEST_IMAGE, &CKDColorCorrectDialog::OnTestType)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_TEST_WHITE, IDC_COLOR_TEST_WHITE, &CKDColorCorrectDialog::OnTestType)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_BAND_CANCEL, IDC_COLOR_BAND_RESTORE,
                     &CKDColorCorrectDialog::OnBlendBandMode)
END_MESSAGE_MAP()

CKDColorCorrectDialog::CKDColorCorrectDialog(CWnd* pParent)
    : CDialog(IDD_COLOR_CORRECT, pParent), m_curvesTaken(kChannelRecordCount, 0)
{
}

void CKDColorCorrectDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kBoundChannelButtons; ++i)
        DDX_Control(pDX, IDC_COLOR_CHANNEL_FIRST + i, m_channelButtons[i]);
}

// The chart is created after the base call and before ShowChannelInChart, which returns at once
// while m_pChart is null.
BOOL CKDColorCorrectDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pChart = static_cast<CColorChartView*>(
        CreateViewOverFrame(*this, IDC_COLOR_CHART_FRAME, RUNTIME_CLASS(CColorChartView), WS_BORDER));
    ShowChannelInChart();
    return TRUE;
}

// The channel must be a valid index, and the chart must exist: the flag is set even if
// SetChannelCurve has no chart to pass the curves to. ShowChannelInChart ensures the latter.
void CKDColorCorrectDialog::TakeChannelCurves(int channel)
{
    if (m_curvesTaken[channel])
        return;
    m_curvesTaken[channel] = 1;
    const ChannelState& record = GetQuadrelleApp()->m_deviceState.outputChannels[channel];
    const ColourTable identity = IdentityTable();
    for (int colour = kChartRed; colour < kChartWhite; ++colour) {
        // Each colour starts from the identity table, which stays in place when the record's
        // curves have not been read.
        ColourTable values = identity;
        if (record.colourCurvesRead)
            std::copy(std::begin(record.colourCurves[colour]), std::end(record.colourCurves[colour]),
                      values.begin());
        SetChannelCurve(values.data(), colour, channel);
    }
    // White gets a null pointer instead of a table, so SetChannelCurve must go on passing null
    // through.
    SetChannelCurve(nullptr, kChartWhite, channel);
}

void CKDColorCorrectDialog::ShowChannelInChart()
{
    if (!m_pChart)
        return;
    // The curves are handed over before the chart switches channel and repaints, so it does not
    // draw the new channel without them.
    TakeChannelCurves(m_channel);
    m_pChart->SetChannel(m_channel);
    m_pChart->Invalidate();
}

// The check protects the indexing of m_curvesTaken and of the channel records; a channel out of
// range leaves the current one in place.
void CKDColorCorrectDialog::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelRecordCount)
        return;
    m_channel = channel;
    ShowChannelInChart();
}

// The chart is not switched here; it follows at the next RefreshChannel or SetChannel. With no
// output present, m_channel stays as it was.
void CKDColorCorrectDialog::SelectFirstChannel()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (state.outputPresent[channel]) {
            m_channel = channel;
            break;
        }
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CKDColorCorrectDialog::RefreshChannel()
{
    // Cleared even without a window, so the first showing reads the records afresh. Just the
    // current channel is reloaded below; the others follow when they are shown.
    std::fill(m_curvesTaken.begin(), m_curvesTaken.end(), 0);
    if (!GetSafeHwnd())
        return;
    UpdateData(TRUE);
    ShowChannelInChart();
    UpdateData(FALSE);
}

void CKDColorCorrectDialog::SetChannelCurve(const int32_t* values, int colour, int channel)
{
    if (m_pChart)
        m_pChart->SetCurve(values, colour, channel);
}

void CKDColorCorrectDialog::OnChannelRadio(UINT)
{
    UpdateData(TRUE);
    ShowChannelInChart();
}

// Writes the same m_testMode that OnTestType compares with, 1 when ticked and 0 when not, and
// sends nothing.
void CKDColorCorrectDialog::OnTestEnvironment()
{
    if (m_pChart)
        m_pChart->m_testMode = IsDlgButtonChecked(IDC_COLOR_TEST_ENVIRONMENT) ? 1 : 0;
}

// Choosing the mode already in force sends nothing. The mode is stored before SendTestColour,
// which is given only the channel.
void CKDColorCorrectDialog::OnTestType(UINT id)
{
    const int mode = ModeOf(kTestTypes, id);
    if (!m_pChart || mode < 0 || mode == m_pChart->m_testMode)
        return;
    m_pChart->m_testMode = mode;
    m_pChart->SendTestColour(m_channel);
}

void CKDColorCorrectDialog::OnBlendBandMode(UINT id)
{
    const int mode = ModeOf(kBlendBandModes, id);
    if (!m_pChart || mode < 0 || mode == m_pChart->m_blendBandMode)
        return;
    // Must precede the send, since SendBlendBandMode takes no argument.
    m_pChart->m_blendBandMode = mode;
    m_pChart->SendBlendBandMode();
}

// Enter and Escape are swallowed so that they cannot act as OK or Cancel. The up and down keys are
// taken from the focused control as well, even while there is no chart to step.
BOOL CKDColorCorrectDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
        return TRUE;
    case VK_UP:
    case VK_DOWN: {
        // The keys reach here before any window's handler: each key's sends
        // are one operation of their own, whose lost link is told once.
        CHandlerInvocation operation;
        if (m_pChart)
            m_pChart->StepHandleValue(static_cast<UINT>(pMsg->wParam));
        return TRUE;
    }
    default:
        return CDialog::PreTranslateMessage(pMsg);
    }
}
