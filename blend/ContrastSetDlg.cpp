/*
 * Sends contrast settings to a board as they are changed, without waiting for the dialog to close.
 * Edit, spin and slider handlers bring the new number into a member, clamp it and pass it to
 * SendSetting, which remembers each value the board accepts and returns to the last one when a
 * send fails. The on/off switch takes its own path, with a message for success as well. For board
 * index 0 nothing is sent, and the values change in the dialog alone.
 */
#include "blend/ContrastSetDlg.h"

#include <algorithm>
#include <span>

#include "blend/LinkFailure.h"
#include "controls/SpinControls.h"
#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/colour_ids.h"
#include "resources/geometry_ids.h"

namespace {

constexpr int kPerMilleTickStep = 50;

} // namespace

BEGIN_MESSAGE_MAP(CContrastSetDlg, CDialog)
    ON_BN_CLICKED(IDC_CONTRAST_ENABLE, &CContrastSetDlg::OnEnableClicked)
    ON_EN_CHANGE(IDC_CONTRAST_THRESHOLD, &CContrastSetDlg::OnThresholdChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CONTRAST_THRESHOLD_SPIN, &CContrastSetDlg::OnThresholdSpin)
    ON_EN_CHANGE(IDC_CONTRAST_PER_MILLE, &CContrastSetDlg::OnPerMilleChange)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CContrastSetDlg::CContrastSetDlg(CWnd* pParent)
    : CDialog(IDD_CONTRAST_SET, pParent)
{
}

void CContrastSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONTRAST_THRESHOLD, m_thresholdEdit);
    DDX_Control(pDX, IDC_CONTRAST_THRESHOLD_SPIN, m_thresholdSpin);
    DDX_Control(pDX, IDC_CONTRAST_MULTIPLIER, m_multiplierSlider);
    DDX_Control(pDX, IDC_CONTRAST_PER_MILLE_SLIDER, m_perMilleSlider);
    DDX_Control(pDX, IDC_CONTRAST_PER_MILLE, m_perMilleEdit);
    DDX_Control(pDX, IDC_CONTRAST_ENABLE, m_enableCheck);
    // The controls that cannot fail come first, so a bad edit never leaves
    // them unread.
    DDX_Check(pDX, IDC_CONTRAST_ENABLE, m_enabled);
    DDX_Slider(pDX, IDC_CONTRAST_MULTIPLIER, m_multiplier);
    DDX_Text(pDX, IDC_CONTRAST_THRESHOLD, m_threshold);
    // DDX_Text has stored the number before this check rejects it, so an entry out of range is
    // still in the member when the handlers call ClampValues. The per-mille field below is then
    // left unread.
    DDV_MinMaxInt(pDX, m_threshold, 0, kMaxThreshold);
    DDX_Text(pDX, IDC_CONTRAST_PER_MILLE, m_perMille);
    DDV_MinMaxInt(pDX, m_perMille, 0, kMaxPerMille);
}

BOOL CContrastSetDlg::OnInitDialog()
{
    // Comes before the base call, which fills the controls from these members.
    ClampValues();
    CDialog::OnInitDialog();
    m_multiplierSlider.SetRange(0, kMaxMultiplier);
    // Set again although the exchange has already done so, because a slider limits its position to
    // the range it has at that moment, and the range is set only now.
    m_multiplierSlider.SetPos(m_multiplier);
    m_multiplierSlider.SetTicFreq(1);
    m_perMilleSlider.SetRange(0, kMaxPerMille);
    m_perMilleSlider.SetPos(m_perMille);
    m_perMilleSlider.SetTicFreq(kPerMilleTickStep);
    CString text;
    text.Format(L"%d", m_perMilleSlider.GetRangeMin());
    SetDlgItemText(IDC_CONTRAST_RANGE_MIN, text);
    text.Format(L"%d", m_perMilleSlider.GetRangeMax());
    SetDlgItemText(IDC_CONTRAST_RANGE_MAX, text);
    // The starting values count as what the board holds, so a first send that fails returns to
    // them.
    m_boardThreshold = m_threshold;
    m_boardMultiplier = m_multiplier;
    m_boardPerMille = m_perMille;
    m_thresholdSpin.SetBuddy(&m_thresholdEdit);
    PrepareFreeSpin(m_thresholdSpin.GetSafeHwnd());
    return TRUE;
}

void CContrastSetDlg::ClampValues()
{
    m_threshold = std::clamp(m_threshold, 0, kMaxThreshold);
    m_multiplier = std::clamp(m_multiplier, 0, kMaxMultiplier);
    m_perMille = std::clamp(m_perMille, 0, kMaxPerMille);
}

int CContrastSetDlg::Send(const char* code, int value)
{
    // The 0 returned here has no error bit, so SendSetting treats the value as accepted.
    if (m_boardIndex == 0)
        return 0;
    int values[1] = {value};
    return GetQuadrelleApp()->SendDeviceCommand(code, std::span<int>(values), 1, m_boardIndex + 1, 0, 0);
}

// The value and boardValue arguments must belong to the same setting. If a threshold changed from
// 40 to 60 is refused, the member and the controls go back to 40; if it is accepted, 60 becomes
// the value to return to.
void CContrastSetDlg::SendSetting(const char* code, int& value, int& boardValue, UINT captionId)
{
    if (!(Send(code, value) & CMD_ERROR)) {
        boardValue = value;
        return;
    }
    value = boardValue;
    ShowValues();
    if (!TellLinkFailure())
        AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(IDS_CONTRAST_SETUP_FAILED)),
                          CString(MAKEINTRESOURCE(captionId)), MB_OK | MB_ICONERROR);
}

void CContrastSetDlg::ShowValues()
{
    UpdateData(FALSE);
    m_multiplierSlider.SetPos(m_multiplier);
    // The per-mille slider takes no part in the data exchange, so UpdateData alone would leave it
    // at the old position.
    m_perMilleSlider.SetPos(m_perMille);
}

void CContrastSetDlg::SendThreshold()
{
    ClampValues();
    SendSetting("WCTH", m_threshold, m_boardThreshold, IDS_CONTRAST_THRESHOLD_CAPTION);
}

void CContrastSetDlg::SendPerMille()
{
    ClampValues();
    SendSetting("WCTP", m_perMille, m_boardPerMille, IDS_CONTRAST_PER_MILLE_CAPTION);
}

void CContrastSetDlg::OnEnableClicked()
{
    // Kept because UpdateData overwrites the member, and a refused switch has to go back to it.
    const int before = m_enabled;
    UpdateData(TRUE);
    const int result = Send("WCTE", m_enabled ? 1 : 0);
    // No command was sent, so neither success nor failure is reported.
    if (m_boardIndex == 0)
        return;
    const CString caption(MAKEINTRESOURCE(IDS_CONTRAST_SWITCH));
    if (result & CMD_ERROR) {
        m_enabled = before;
        m_enableCheck.SetCheck(before ? BST_CHECKED : BST_UNCHECKED);
        if (!TellLinkFailure())
            AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(IDS_CONTRAST_COMMAND_FAILED)), caption,
                              MB_OK | MB_ICONERROR);
        return;
    }
    AfxShowMessageBox(m_hWnd, CString(MAKEINTRESOURCE(IDS_SET_SUCCESS)), caption, MB_OK | MB_ICONINFORMATION);
}

void CContrastSetDlg::OnThresholdChange()
{
    UpdateData(TRUE);
    SendThreshold();
    // Writes the number back after clamping or a refusal, so the field shows what is in force.
    UpdateData(FALSE);
}

void CContrastSetDlg::OnThresholdSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // The delta is subtracted: from 40, a delta of -1 gives 41. SendThreshold clamps the result,
    // so stepping below 0 stays at 0.
    m_threshold -= change->iDelta;
    SendThreshold();
    UpdateData(FALSE);
    *pResult = 0;
}

void CContrastSetDlg::OnPerMilleChange()
{
    UpdateData(TRUE);
    SendPerMille();
    // Keeps the slider level with the typed number, as the exchange does not move it.
    m_perMilleSlider.SetPos(m_perMille);
    UpdateData(FALSE);
}

void CContrastSetDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    const HWND from = pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr;
    if (from == m_multiplierSlider.GetSafeHwnd()) {
        UpdateData(TRUE);
        m_multiplier = m_multiplierSlider.GetPos();
        ClampValues();
        SendSetting("WCTM", m_multiplier, m_boardMultiplier, IDS_CONTRAST_THRESHOLD_CAPTION);
    } else if (from == m_perMilleSlider.GetSafeHwnd()) {
        UpdateData(TRUE);
        // Must follow UpdateData, which has just read the old number from the edit field into this
        // member.
        m_perMille = m_perMilleSlider.GetPos();
        SendPerMille();
        UpdateData(FALSE);
    }
}

BOOL CContrastSetDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // The key reaches here before any window's handler: its send is one
        // operation, whose lost link is told once.
        CHandlerInvocation operation;
        if (pMsg->hwnd == m_thresholdEdit.GetSafeHwnd()) {
            UpdateData(TRUE);
            SendThreshold();
        } else if (pMsg->hwnd == m_perMilleEdit.GetSafeHwnd()) {
            UpdateData(TRUE);
            SendPerMille();
            m_perMilleSlider.SetPos(m_perMille);
        }
        // Enter goes no further in any control, because the dialog would otherwise take it as its
        // default button and could close.
        return TRUE;
    }
    // Escape is swallowed too, since the dialog would treat it as Cancel.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
