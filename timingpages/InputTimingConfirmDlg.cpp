#include "timingpages/InputTimingConfirmDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "controls/SpinControls.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/timingset_ids.h"

namespace {

constexpr double kFineRefreshStep = 0.001; // Hz
constexpr double kHertzToMegahertz = 0.000001;
constexpr double kMegahertzTo10kHz = 100.0;
constexpr int kProgressiveScan = 1;

// String ids of the list items; 0 is the blank item.
constexpr UINT kScanTypes[] = {IDS_CONFIRM_INTERLACED, IDS_CONFIRM_PROGRESSIVE};
// Index 0 negative, 1 positive, as the record's polarity values; the blank
// third item is a polarity of 2.
constexpr UINT kPolarities[] = {IDS_CONFIRM_NEGATIVE, IDS_CONFIRM_POSITIVE, 0};
constexpr int kBlankPolarity = 2;
// The precise refresh stays within the window the dialog shows around the
// whole refresh: a held arrow cannot take the clock OK stores towards zero.
constexpr double kPreciseRefreshReach = 1.0; // Hz

// Active size plus blanking: records come from files and the processor,
// whose numbers may add up past the int range.
int Total(int32_t active, int32_t blank)
{
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(active) + blank, INT32_MIN, INT32_MAX));
}

// A record's polarity as a list index: one the list does not hold opens on
// the blank item, so that OK stores what the dialog shows.
int PolarityIndex(int polarity)
{
    return polarity >= 0 && polarity < static_cast<int>(std::size(kPolarities)) ? polarity : kBlankPolarity;
}

void Fill(CComboBox& list, const auto& texts)
{
    list.ResetContent();
    for (UINT text : texts)
        list.AddString(text == 0 ? CString() : CString(MAKEINTRESOURCE(text)));
}

} // namespace

BEGIN_MESSAGE_MAP(CInputTimingConfirmDlg, CDialog)
    ON_EN_CHANGE(IDC_CONFIRM_REFRESH, &CInputTimingConfirmDlg::OnRefreshChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CONFIRM_REFRESH_SPIN, &CInputTimingConfirmDlg::OnRefreshSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CONFIRM_PRECISE_SPIN, &CInputTimingConfirmDlg::OnFineRefreshSpin)
    ON_CBN_SELCHANGE(IDC_CONFIRM_H_POLARITY, &CInputTimingConfirmDlg::OnHPolarityChange)
    ON_CBN_SELCHANGE(IDC_CONFIRM_V_POLARITY, &CInputTimingConfirmDlg::OnVPolarityChange)
    ON_BN_CLICKED(IDOK, &CInputTimingConfirmDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CInputTimingConfirmDlg::CInputTimingConfirmDlg(__st_timing__* pTiming, CWnd* pParent)
    : CDialog(IDD_INPUT_TIMING_CONFIRM, pParent)
    , m_pTiming(pTiming)
{
}

void CInputTimingConfirmDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIRM_SCAN_TYPE, m_scanType);
    DDX_Control(pDX, IDC_CONFIRM_H_POLARITY, m_hPolarityList);
    DDX_Control(pDX, IDC_CONFIRM_V_POLARITY, m_vPolarityList);
    DDX_Control(pDX, IDC_CONFIRM_PRECISE_REFRESH, m_preciseRefreshEdit);
    DDX_Control(pDX, IDC_CONFIRM_REFRESH_SPIN, m_refreshSpin);
    DDX_Control(pDX, IDC_CONFIRM_PRECISE_SPIN, m_preciseSpin);
    DDX_Text(pDX, IDC_CONFIRM_H_PIXELS, m_hPixels);
    DDX_Text(pDX, IDC_CONFIRM_V_LINES, m_vLines);
    DDX_Text(pDX, IDC_CONFIRM_H_ACTIVE, m_hActive);
    DDX_Text(pDX, IDC_CONFIRM_H_FRONT, m_hFrontPorch);
    DDX_Text(pDX, IDC_CONFIRM_H_SYNC, m_hSyncWidth);
    DDX_Text(pDX, IDC_CONFIRM_H_TOTAL, m_hTotal);
    DDX_Text(pDX, IDC_CONFIRM_V_ACTIVE, m_vActive);
    DDX_Text(pDX, IDC_CONFIRM_V_FRONT, m_vFrontPorch);
    DDX_Text(pDX, IDC_CONFIRM_V_SYNC, m_vSyncWidth);
    DDX_Text(pDX, IDC_CONFIRM_V_TOTAL, m_vTotal);
    DDX_CBIndex(pDX, IDC_CONFIRM_H_POLARITY, m_hPolarity);
    DDX_CBIndex(pDX, IDC_CONFIRM_V_POLARITY, m_vPolarity);
    // Last, so that a refresh out of range leaves no other field unread.
    DDX_Text(pDX, IDC_CONFIRM_REFRESH, m_refresh);
    DDV_MinMaxInt(pDX, m_refresh, kMinRefresh, kMaxRefresh);
}

BOOL CInputTimingConfirmDlg::OnInitDialog()
{
    const __st_timing__& t = *m_pTiming;
    m_hPixels = t.m_Hactive;
    m_vLines = t.m_Vactive;
    m_refresh = t.m_Hz;
    m_hActive = t.m_Hactive;
    m_hFrontPorch = t.m_HFrontPorch;
    m_hSyncWidth = t.m_HSyncTime;
    m_hTotal = Total(t.m_Hactive, t.m_HBlank);
    m_vActive = t.m_Vactive;
    m_vFrontPorch = t.m_VFrontPorch;
    m_vSyncWidth = t.m_VSyncTime;
    m_vTotal = Total(t.m_Vactive, t.m_VBlank);
    m_hPolarity = PolarityIndex(t.m_HPolarity);
    m_vPolarity = PolarityIndex(t.m_VPolarity);
    m_preciseRefresh = m_refresh;
    m_pixelClock = t.m_PixelRate * 0.01;

    m_showingValues = true;
    CDialog::OnInitDialog();
    m_showingValues = false;
    Fill(m_scanType, kScanTypes);
    Fill(m_hPolarityList, kPolarities);
    Fill(m_vPolarityList, kPolarities);
    m_scanType.SetCurSel(kProgressiveScan);
    PrepareFreeSpin(m_refreshSpin.GetSafeHwnd());
    PrepareFreeSpin(m_preciseSpin.GetSafeHwnd());
    ShowPreciseRefresh();
    CString clock;
    clock.Format(L"%3.4f", m_pixelClock);
    SetDlgItemText(IDC_CONFIRM_PIXEL_CLOCK, clock);
    ShowValues();
    return TRUE;
}

void CInputTimingConfirmDlg::ShowValues()
{
    m_showingValues = true;
    UpdateData(FALSE);
    m_showingValues = false;
}

void CInputTimingConfirmDlg::ShowPreciseRefresh()
{
    CString text;
    text.Format(L"%3.3f", m_preciseRefresh);
    m_preciseRefreshEdit.SetWindowText(text);
}

void CInputTimingConfirmDlg::UpdatePixelClock()
{
    m_pixelClock = m_hTotal * m_preciseRefresh * m_vTotal * kHertzToMegahertz;
    CString text;
    text.Format(L"%3.3f", m_pixelClock);
    SetDlgItemText(IDC_CONFIRM_PIXEL_CLOCK, text);
}

void CInputTimingConfirmDlg::Recalculate()
{
    m_preciseRefresh = m_refresh;
    ShowPreciseRefresh();
    CString window;
    window.Format(CString(MAKEINTRESOURCE(IDS_CONFIRM_REFRESH_WINDOW)), m_preciseRefresh - kPreciseRefreshReach,
                  m_preciseRefresh + kPreciseRefreshReach);
    SetDlgItemText(IDC_CONFIRM_REFRESH_WINDOW, window);
    UpdatePixelClock();
}

void CInputTimingConfirmDlg::OnRefreshChange()
{
    if (m_showingValues)
        return;
    UpdateData(TRUE);
    Recalculate();
}

void CInputTimingConfirmDlg::OnRefreshSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    m_refresh = std::clamp(m_refresh - change->iDelta, kMinRefresh, kMaxRefresh);
    Recalculate();
    ShowValues();
    *pResult = 0;
}

void CInputTimingConfirmDlg::OnFineRefreshSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    m_preciseRefresh = std::clamp(m_preciseRefresh - change->iDelta * kFineRefreshStep,
                                  m_refresh - kPreciseRefreshReach, m_refresh + kPreciseRefreshReach);
    ShowPreciseRefresh();
    UpdatePixelClock();
    *pResult = 0;
}

void CInputTimingConfirmDlg::OnHPolarityChange()
{
    UpdateData(TRUE);
    m_hPolarity = m_hPolarityList.GetCurSel();
}

void CInputTimingConfirmDlg::OnVPolarityChange()
{
    UpdateData(TRUE);
    m_vPolarity = m_vPolarityList.GetCurSel();
}

// Nothing is written unless every field is valid, and the clock goes to
// the nearest 10 kHz unit: cutting it would store 12819 for an unchanged
// 128.20 MHz. Totals near a million lines each give more units than the
// field holds, so the clock is held to its top. A clock of zero or below
// (a record whose sizes are zero or negative) is no timing to set: it is
// refused and the record is left alone.
void CInputTimingConfirmDlg::OnBnClickedOk()
{
    if (!UpdateData(TRUE))
        return;
    const int64_t units =
        std::llrint(std::clamp(m_pixelClock * kMegahertzTo10kHz, 0.0, static_cast<double>(INT32_MAX)));
    if (units <= 0) {
        AfxMessageBox(IDS_CONFIRM_CLOCK_NOT_POSITIVE, MB_OK | MB_ICONWARNING);
        return;
    }
    m_pTiming->m_Hz = m_refresh;
    m_pTiming->m_HPolarity = m_hPolarity;
    m_pTiming->m_VPolarity = m_vPolarity;
    m_pTiming->m_PixelRate = static_cast<int32_t>(units);
    EndDialog(IDOK);
}
