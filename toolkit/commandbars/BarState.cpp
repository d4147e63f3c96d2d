// The bar records and their holder in the application's profile, and the
// scaling of stored positions to the current screen.

#include "toolkit/commandbars/BarState.h"

#include <algorithm>

#include "framework/WinApp.h"
#include "toolkit/commandbars/BarStateProfile.h"
#include "toolkit/foundation/MonitorHelper.h"

namespace {

constexpr wchar_t kBarSection[] = L"%s-Bar%d";
constexpr wchar_t kSummarySection[] = L"%s-Summary";

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString strSection;
    strSection.Format(kBarSection, lpszProfileName, nIndex);
    return strSection;
}

} // namespace

BOOL CKTKToolBar::CToolBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex, CKTKBarStateInfo* pInfo)
{
    if (!pInfo)
        return FALSE;
    KTKBarStateProfile profile(BarSection(lpszProfileName, nIndex));
    // The id is stored as a signed number; the casts here and in SaveState undo each other.
    m_nBarID = static_cast<UINT>(profile.GetInt(L"BarID", 0));
    // These defaults must match what SaveState leaves out: a missing "Visible" means shown,
    // although a fresh record starts as hidden.
    m_bVisible = profile.GetInt(L"Visible", TRUE);
    m_bFloating = profile.GetInt(L"Floating", FALSE);
    m_pointPos = CPoint(profile.GetInt(L"XPos", -1), profile.GetInt(L"YPos", -1));
    // Scaling uses the holder's stored screen size, so that must be set before any record is
    // loaded.
    pInfo->ScalePoint(m_pointPos);
    m_nMRUWidth = profile.GetInt(L"MRUWidth", kNoMRUWidth);
    m_uMRUDockID = profile.GetInt(L"MRUDockID", 0);
    m_rectMRUDockPos = CRect(profile.GetInt(L"MRUDockLeftPos", 0), profile.GetInt(L"MRUDockTopPos", 0),
                             profile.GetInt(L"MRUDockRightPos", 0), profile.GetInt(L"MRUDockBottomPos", 0));
    pInfo->ScaleRect(m_rectMRUDockPos);
    m_ptMRUFloatPos = CPoint(profile.GetInt(L"MRUFloatXPos", 0), profile.GetInt(L"MRUFloatYPos", 0));
    pInfo->ScalePoint(m_ptMRUFloatPos);
    m_bDialogBar = profile.GetInt(L"DialogBar", FALSE);
    if (m_bDialogBar) {
        // Missing sizes keep the value the record already has, which is 200 in a new one.
        m_szDialogBarDockingClient.cx = profile.GetInt(L"DialogBarDockingClientCx", m_szDialogBarDockingClient.cx);
        m_szDialogBarDockingClient.cy = profile.GetInt(L"DialogBarDockingClientCy", m_szDialogBarDockingClient.cy);
        m_szDialogBarFloatingClient.cx =
            profile.GetInt(L"DialogBarFloatingClientCx", m_szDialogBarFloatingClient.cx);
        m_szDialogBarFloatingClient.cy =
            profile.GetInt(L"DialogBarFloatingClientCy", m_szDialogBarFloatingClient.cy);
    }
    return TRUE;
}

BOOL CKTKToolBar::CToolBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    KTKBarStateProfile profile(BarSection(lpszProfileName, nIndex));
    // The section is emptied first because defaults are not written. Otherwise a "Visible" of 0
    // from an earlier save would survive and hide a bar that is now shown.
    profile.DeleteSection();
    profile.WriteInt(L"BarID", static_cast<int>(m_nBarID));
    if (!m_bVisible)
        profile.WriteInt(L"Visible", 0);
    if (m_bFloating)
        profile.WriteInt(L"Floating", m_bFloating);
    // Each coordinate is judged alone; one that is -1 is left out and falls back to -1 in
    // LoadState before scaling.
    if (m_pointPos.x != -1)
        profile.WriteInt(L"XPos", m_pointPos.x);
    if (m_pointPos.y != -1)
        profile.WriteInt(L"YPos", m_pointPos.y);
    if (m_nMRUWidth != kNoMRUWidth)
        profile.WriteInt(L"MRUWidth", m_nMRUWidth);
    profile.WriteInt(L"MRUDockID", m_uMRUDockID);
    profile.WriteInt(L"MRUDockLeftPos", m_rectMRUDockPos.left);
    profile.WriteInt(L"MRUDockTopPos", m_rectMRUDockPos.top);
    profile.WriteInt(L"MRUDockRightPos", m_rectMRUDockPos.right);
    profile.WriteInt(L"MRUDockBottomPos", m_rectMRUDockPos.bottom);
    profile.WriteInt(L"MRUFloatXPos", m_ptMRUFloatPos.x);
    profile.WriteInt(L"MRUFloatYPos", m_ptMRUFloatPos.y);
    // The flag is written even when it is 0, but the four sizes only follow for a dialog bar, and
    // LoadState reads them under the same condition.
    profile.WriteInt(L"DialogBar", m_bDialogBar);
    if (m_bDialogBar) {
        profile.WriteInt(L"DialogBarDockingClientCx", m_szDialogBarDockingClient.cx);
        profile.WriteInt(L"DialogBarDockingClientCy", m_szDialogBarDockingClient.cy);
        profile.WriteInt(L"DialogBarFloatingClientCx", m_szDialogBarFloatingClient.cx);
        profile.WriteInt(L"DialogBarFloatingClientCy", m_szDialogBarFloatingClient.cy);
    }
    return TRUE;
}

CKTKBarStateInfo::CKTKBarStateInfo()
    : m_szScreen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
{
}

CKTKBarStateInfo::~CKTKBarStateInfo()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        delete m_arrBarInfo[i];
}

void CKTKBarStateInfo::SetStoredScreenSize(CSize szStored)
{
    m_szStoredScreen = szStored;
    // The stored dimensions become divisors in ScalePoint and ScaleRect, so a zero in either one,
    // as from a missing summary, turns scaling off.
    m_bScale = szStored.cx != 0 && szStored.cy != 0 && szStored != m_szScreen;
}

void CKTKBarStateInfo::ScalePoint(CPoint& point) const
{
    if (m_bScale) {
        // For a layout saved at 1920x1080 and loaded at 1280x720, the point (960, 540) becomes
        // (640, 360).
        point.x = ::MulDiv(point.x, m_szScreen.cx, m_szStoredScreen.cx);
        point.y = ::MulDiv(point.y, m_szScreen.cy, m_szStoredScreen.cy);
    }
    // The monitor is looked up with the scaled point, and this limit applies even when no scaling
    // took place.
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea(point);
    // Room for one icon is kept at the right and bottom: with a work area ending at 1280 and icons
    // 32 wide, x is at most 1248. The left and top edges are not checked.
    point.x = std::min(point.x, static_cast<LONG>(rcWork.right - ::GetSystemMetrics(SM_CXICON)));
    point.y = std::min(point.y, static_cast<LONG>(rcWork.bottom - ::GetSystemMetrics(SM_CYICON)));
}

void CKTKBarStateInfo::ScaleRect(CRect& rc) const
{
    if (m_bScale)
        rc.OffsetRect(::MulDiv(rc.left, m_szScreen.cx, m_szStoredScreen.cx) - rc.left,
                      ::MulDiv(rc.top, m_szScreen.cy, m_szStoredScreen.cy) - rc.top);
    const CRect rcWork = KTKGetMonitorHelper()->GetWorkArea(&rc);
    // Only a rectangle that starts beyond the right edge is moved, and its left side then lies on
    // that edge; no icon margin is kept as in ScalePoint.
    if (rc.left > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.left, 0);
    if (rc.top > rcWork.bottom)
        rc.OffsetRect(0, rcWork.bottom - rc.top);
}

// Records are appended to those already held; the array is not emptied first.
void CKTKBarStateInfo::LoadState(LPCTSTR lpszProfileName)
{
    CString strSummary;
    strSummary.Format(kSummarySection, lpszProfileName);
    KTKBarStateProfile summary(strSummary);
    const int nBars = summary.GetInt(L"Bars", 0);
    // This has to come before the loop, since each record scales its positions while it loads.
    SetStoredScreenSize(CSize(summary.GetInt(L"ScreenCX", 0), summary.GetInt(L"ScreenCY", 0)));
    // The count is profile input: a damaged one ends with the last bar
    // section that is there.
    for (int i = 0; i < nBars; i++) {
        // "BarID" serves as the test because SaveState writes it for every bar, whereas other
        // entries may be left out as defaults.
        if (!KTKBarStateProfile(BarSection(lpszProfileName, i)).HasValue(L"BarID"))
            break;
        auto* pBarInfo = new CKTKToolBar::CToolBarInfo;
        pBarInfo->LoadState(lpszProfileName, i, this);
        m_arrBarInfo.Add(pBarInfo);
    }
}

void CKTKBarStateInfo::SaveState(LPCTSTR lpszProfileName)
{
    // Both the next section number and the final count. It advances only after a successful save,
    // so the sections stay without gaps, which LoadState needs as it stops at the first missing
    // one.
    int nWritten = 0;
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++)
        if (m_arrBarInfo[i]->SaveState(lpszProfileName, nWritten))
            nWritten++;
    CString strSummary;
    strSummary.Format(kSummarySection, lpszProfileName);
    KTKBarStateProfile summary(strSummary);
    summary.WriteInt(L"Bars", nWritten);
    // The current size is written, not the one loaded, because loaded positions have already been
    // converted to it.
    summary.WriteInt(L"ScreenCX", m_szScreen.cx);
    summary.WriteInt(L"ScreenCY", m_szScreen.cy);
}
