/*
 * Keeps the slider, the edit and the up-down on one value and sends the operator's changes to the
 * device at once. The three input handlers bring their input into 0 to 29, show it through
 * ShowValue and, when a write is due, call SendPassivation, which changes the device-state record
 * only after the device accepted the value. StoredValue reads that record for m_channel, so it
 * tells a change from a repeat and gives the old value back after a failure. SetChannel may run
 * before the window exists; OnInitDialog then makes up for it.
 */
#include "blend/PassivationDlg.h"

#include <algorithm>
#include <span>

#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "framework/Gdi.h"
#include "framework/MessageBox.h"
#include "resources/blacklevel_ids.h"

namespace {

constexpr UINT_PTR kStatusTimer = 0;
constexpr UINT kStatusShownMs = 1000;

} // namespace

BEGIN_MESSAGE_MAP(CPassivationDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PASSIVATION_SPIN, &CPassivationDlg::OnValueSpin)
    ON_WM_HSCROLL()
    ON_EN_CHANGE(IDC_PASSIVATION_EDIT, &CPassivationDlg::OnValueEdited)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPassivationDlg::CPassivationDlg(CWnd* pParent)
    : CDialog(IDD_PASSIVATION, pParent)
{
}

void CPassivationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PASSIVATION_SLIDER, m_slider);
    DDX_Control(pDX, IDC_PASSIVATION_SPIN, m_spin);
    DDX_Control(pDX, IDC_PASSIVATION_EDIT, m_edit);
    DDX_Slider(pDX, IDC_PASSIVATION_SLIDER, m_sliderPosition);
    DDX_Text(pDX, IDC_PASSIVATION_EDIT, m_value);
    // The range check has to follow the edit's DDX_Text directly, because a DDV routine reports
    // against the control exchanged last.
    DDV_MinMaxInt(pDX, m_value, 0, kMaxValue);
}

BOOL CPassivationDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_slider, m_spin and m_edit; they
    // have no window before it.
    CDialog::OnInitDialog();
    m_slider.SetRange(0, kMaxValue);
    m_slider.SetTicFreq(1);
    m_statusColour = 0;
    CString text;
    text.Format(L"%d", 0);
    SetDlgItemText(IDC_PASSIVATION_LOW, text);
    text.Format(L"%d", kMaxValue);
    SetDlgItemText(IDC_PASSIVATION_HIGH, text);
    PrepareFreeSpin(m_spin.GetSafeHwnd());
    ShowValue(0);
    EnableValueControls(false);
    // A channel set before the window existed was only remembered, so it goes through SetChannel
    // again now that the controls can show it. Without one, the page stays on channel 0 with its
    // controls disabled until SetChannel is called.
    const int setBeforeMade = m_channel;
    m_channel = 0;
    if (m_showWhenMade)
        SetChannel(setBeforeMade);
    return TRUE;
}

// Empty overrides keep Enter and Esc from closing the page.
void CPassivationDlg::OnOK() { }

void CPassivationDlg::OnCancel() { }

int CPassivationDlg::StoredValue() const
{
    // The index needs no check here: SetChannel and SelectFirstChannel keep m_channel within the
    // channel table.
    const int value = GetQuadrelleApp()->m_deviceState.outputChannels[m_channel].filterValue;
    return value >= 0 && value <= kMaxValue ? value : -1;
}

void CPassivationDlg::EnableValueControls(bool enable)
{
    m_slider.EnableWindow(enable);
    m_spin.EnableWindow(enable);
    m_edit.EnableWindow(enable);
}

void CPassivationDlg::SetChannel(int channel)
{
    if (channel < 0 || channel >= kChannelTableSize)
        return;
    m_channel = channel;
    m_showWhenMade = !GetSafeHwnd();
    if (m_showWhenMade)
        return;
    const int stored = StoredValue();
    // Only a value the processor reported can be changed: the controls of
    // a channel without one would write another channel's value to it.
    EnableValueControls(stored >= 0);
    if (stored < 0) {
        ShowStatus(CString(MAKEINTRESOURCE(IDS_PASSIVATION_UNKNOWN)), kFailureColour);
        return;
    }
    ShowValue(stored);
}

void CPassivationDlg::ShowValue(int value)
{
    m_value = value;
    m_sliderPosition = value;
    // The exchange locks out the edit's change notice: it is no typing.
    UpdateData(FALSE);
}

// Takes the lowest channel marked present; when there is none, the current channel stays and is
// merely shown again.
void CPassivationDlg::SelectFirstChannel()
{
    const DeviceState& state = GetQuadrelleApp()->m_deviceState;
    for (int channel = 0; channel < kChannelTableSize; ++channel) {
        if (state.outputPresent[channel]) {
            m_channel = channel;
            break;
        }
    }
    SetChannel(m_channel);
}

void CPassivationDlg::SendPassivation()
{
    if (StoredValue() < 0)
        return;
    // The value goes in the first entry and the other three stay 0. The command counts channels
    // from 1, m_channel from 0.
    int values[4] = {m_value};
    const int result =
        GetQuadrelleApp()->SendDeviceCommand("WFLI", std::span<int>(values), 1, m_channel + 1, 0, 0);
    if (result != 0) {
        // The processor keeps its value: the controls show it again.
        ShowValue(StoredValue());
        // Whatever the processor answered in place of its acknowledgement,
        // the status line tells that the write failed; a lost or missing
        // link is the link's to tell as well.
        ShowStatus(CString(MAKEINTRESOURCE(IDS_PASSIVATION_WRITE_FAILED)), kFailureColour);
        GetQuadrelleApp()->m_deviceLink.TellLinkFailure();
        return;
    }
    // Stored only after success, so that until then StoredValue still gives the value to fall back
    // to.
    GetQuadrelleApp()->m_deviceState.outputChannels[m_channel].filterValue = m_value;
    ShowStatus(CString(MAKEINTRESOURCE(IDS_PASSIVATION_WRITE_OK)), kSuccessColour);
}

void CPassivationDlg::ShowStatus(const CString& text, COLORREF colour)
{
    m_statusColour = colour;
    CWnd* status = GetDlgItem(IDC_PASSIVATION_STATUS);
    status->SetWindowText(text);
    status->ShowWindow(SW_SHOW);
    status->Invalidate();
    // Setting a timer with an id already in use restarts it, so a second message within the second
    // gets its full time.
    SetTimer(kStatusTimer, kStatusShownMs);
}

void CPassivationDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStatusTimer)
        return CDialog::OnTimer(nIDEvent);
    GetDlgItem(IDC_PASSIVATION_STATUS)->ShowWindow(SW_HIDE);
    // A window timer repeats until it is killed; one tick is enough to hide the text.
    KillTimer(kStatusTimer);
}

void CPassivationDlg::OnValueSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (StoredValue() < 0)
        return;
    if (m_value < 0 || m_value > kMaxValue) {
        AfxMessageBox(CString(MAKEINTRESOURCE(IDS_PASSIVATION_RANGE)), MB_OK);
        m_value = std::clamp(m_value, 0, kMaxValue);
    }
    // The delta is subtracted: at 12, a delta of -1 gives 13. At 29 the clamp gives 29 again,
    // which equals the slider position, so nothing is sent.
    const int value = std::clamp(m_value - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta, 0, kMaxValue);
    if (value == m_sliderPosition)
        return;
    ShowValue(value);
    SendPassivation();
}

void CPassivationDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!pScrollBar || pScrollBar->GetSafeHwnd() != m_slider.GetSafeHwnd())
        return CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    // The position is read from the slider because nPos carries it only for the thumb
    // notifications, not for TB_ENDTRACK.
    ShowValue(m_slider.GetPos());
    // Written once the operator lets go of the slider, never while it
    // merely paints.
    if (nSBCode == TB_ENDTRACK && m_value != StoredValue())
        SendPassivation();
}

void CPassivationDlg::OnValueEdited()
{
    UpdateData(TRUE);
    // The clamped value is written back into the edit: a typed 35 turns into 29 before anything is
    // sent.
    ShowValue(std::clamp(m_value, 0, kMaxValue));
    // Only an edit that has the focus sends, so text set by the program causes no write.
    if (::GetFocus() == m_edit.GetSafeHwnd() && m_value != StoredValue())
        SendPassivation();
}

HBRUSH CPassivationDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // The colour is picked up at paint time, which is why ShowStatus invalidates the text after
    // changing m_statusColour.
    switch (pWnd ? pWnd->GetDlgCtrlID() : 0) {
    case IDC_PASSIVATION_STATUS:
        pDC->SetTextColor(m_statusColour);
        pDC->SetBkMode(TRANSPARENT);
        break;
    case IDC_PASSIVATION_TIP:
        pDC->SetTextColor(kSuccessColour);
        pDC->SetBkMode(TRANSPARENT);
        break;
    default:
        break;
    }
    return brush;
}
