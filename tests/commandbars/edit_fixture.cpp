/*
 * Builds the site, bar and scripted clock that the edit control tests share, and takes them down
 * in reverse. A control's notifications arrive at the site's window procedure, which logs their
 * codes and can answer the spin ones, while the clock hands out scripted times and logs the timer
 * intervals. The loop guard is a timer without a window, so it fires only while some message loop
 * is dispatching.
 */
#include "edit_fixture.h"

#include <algorithm>

#include "UiTestSupport.h"
#include "toolkit/commandbars/CommandBarMessages.h"

namespace {

HWND g_hWndGuarded = nullptr;

void CALLBACK ReleaseGuardedCapture(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    // Capture held by another window is left alone, so a late firing ends only a hold on the
    // guarded bar.
    if (::GetCapture() == g_hWndGuarded)
        ::ReleaseCapture();
}

UINT_PTR g_nGuardTimer = 0;

} // namespace

LRESULT EditSite::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CommandSite::WindowProc(message, wParam, lParam);
    if (message == WM_KTK_CONTROLNOTIFY) {
        const UINT nCode = reinterpret_cast<const NMKTKCONTROL*>(lParam)->hdr.code;
        m_codes.push_back(nCode);
        // An answer of 0 counts as none: the base result goes back, though the code is still
        // recorded.
        if ((nCode == ktkEditNotifySpinUp || nCode == ktkEditNotifySpinDown) && m_spinAnswer)
            return m_spinAnswer;
    }
    return lResult;
}

DWORD ScriptedSpinClock::GetTickCount()
{
    // With times {100, 150} successive readings give 100, 150, 150. An empty queue repeats the
    // last value.
    if (!m_times.empty()) {
        m_dwLast = m_times.front();
        m_times.pop_front();
    }
    return m_dwLast;
}

void ScriptedSpinClock::SetTimer(CWnd*, UINT_PTR, UINT nElapse)
{
    m_intervals.push_back(nElapse);
}

EditControlTest::EditControlTest()
{
    OpenSite(look, commandBars, site);
    bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1);
    KTKSetEditSpinClock(&clock);
}

EditControlTest::~EditControlTest()
{
    // Passed null before the clock member is destroyed, so the global pointer does not outlive it.
    KTKSetEditSpinClock(nullptr);
    DisarmLoopGuard();
    bar.SetTrackingMode(0);
    bar.DestroyWindow();
    site.DestroyWindow();
}

RecordingEdit* EditControlTest::AddEdit(CRect rc)
{
    auto* pEdit = new RecordingEdit;
    pEdit->SetID(200);
    bar.GetControls()->AddControl(pEdit);
    pEdit->SetRect(rc);
    return pEdit;
}

void EditControlTest::ArmLoopGuard()
{
    g_hWndGuarded = bar.m_hWnd;
    // Without a window the id argument is ignored; the returned id is the one KillTimer needs.
    g_nGuardTimer = ::SetTimer(nullptr, 0, 2000, ReleaseGuardedCapture);
}

void EditControlTest::DisarmLoopGuard()
{
    if (g_nGuardTimer)
        ::KillTimer(nullptr, g_nGuardTimer);
    g_nGuardTimer = 0;
}

void EditControlTest::FocusAndSettle(RecordingEdit* pEdit)
{
    ui_test::PumpUntil([pEdit] {
        if (!pEdit->IsFocused())
            pEdit->SetFocused(TRUE);
        ui_test::PumpPending();
        return pEdit->IsFocused() && ::GetFocus() == pEdit->GetEditCtrl()->m_hWnd;
    });
}

void EditControlTest::Type(RecordingEdit* pEdit, const wchar_t* pszText)
{
    // After what is there (focus selects it all, once its messages ran).
    PumpSiteMessages();
    const int nEnd = pEdit->GetEditCtrl()->GetWindowTextLength();
    pEdit->GetEditCtrl()->SetSel(nEnd, nEnd);
    for (const wchar_t* p = pszText; *p; ++p)
        pEdit->GetEditCtrl()->SendMessage(WM_CHAR, *p, 1);
}

std::vector<UINT> EditControlTest::CodesOtherThan(std::initializer_list<UINT> ignored) const
{
    std::vector<UINT> codes;
    for (UINT nCode : site.m_codes)
        if (std::find(ignored.begin(), ignored.end(), nCode) == ignored.end())
            codes.push_back(nCode);
    return codes;
}
