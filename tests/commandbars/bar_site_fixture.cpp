/*
 * Puts a command bar on a real window, records what that window receives, and lets a test act from
 * inside message loops it cannot otherwise enter. CommandSite::WindowProc notes messages before it
 * answers them or passes them on. The callbacks of AfterTracking and InNextMessageLoop share one
 * slot, so one can wait at a time, and they run from timer messages, so some loop must be pumping.
 * AccessFaultWatch pairs a vectored handler with a per-thread counter that its constructor resets.
 */
#include "bar_site_fixture.h"

#include "UiTestSupport.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/MouseManager.h"

BEGIN_MESSAGE_MAP(CommandSite, CWnd)
    ON_UPDATE_COMMAND_UI(kDisabled, &CommandSite::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kChecked, &CommandSite::OnUpdateChecked)
    ON_COMMAND(kHandled, &CommandSite::OnHandled)
    ON_NOTIFY(ktkControlNotifyExecute, kNotified, &CommandSite::OnNotified)
END_MESSAGE_MAP()

LRESULT CommandSite::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        m_messages.push_back({message, wParam, lParam});
    // A zero lParam means that no child window sent the command; one sent by a child window enters
    // neither list.
    if (message == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    // The structure is read during the send; the pointer kept in m_messages must not be followed
    // later. A nonzero answer returns before CWnd::WindowProc sees the message.
    if (message == WM_KTK_CONTROLNOTIFY) {
        const auto* pNM = reinterpret_cast<const NMKTKCONTROL*>(lParam);
        m_nNotifyCode = pNM->hdr.code;
        m_notifyCodes.push_back(pNM->hdr.code);
        m_pNotifyControl = pNM->pControl;
        if (m_controlNotifyAnswer)
            return m_controlNotifyAnswer;
    }
    if (message == WM_KTK_TRACKINGKEY && m_nReplaceTrackingKey)
        reinterpret_cast<KTK_TRACKINGKEY*>(wParam)->nChar = m_nReplaceTrackingKey;
    if (message == WM_KTK_RBUTTONUPCONTROL && m_rightButtonUpAnswer)
        return m_rightButtonUpAnswer;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CommandSite::OnNotified(NMHDR*, LRESULT* pResult)
{
    // Stores 1104, which keeps the notification apart from a plain command 104.
    m_commands.push_back(kNotified + 1000);
    *pResult = 1;
}

void PumpSiteMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void FocusAndSettle(HWND hWnd)
{
    ui_test::PumpUntil([hWnd] {
        if (::GetFocus() != hWnd)
            ::SetFocus(hWnd);
        ui_test::PumpPending();
        return ::GetFocus() == hWnd;
    });
}

void OpenSite(TestLook& look, CKTKCommandBarsCollection& commandBars, CWnd& site)
{
    look.RefreshMetrics();
    look.InternalAddRef();
    commandBars.SetPaintManager(&look);
    site.CreateEx(0, nullptr, L"site", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr);
    // Bars hot-track only in the active window; the pointer stays off it.
    // The display confirms an activation later; a late focus event of the
    // previous test's windows could otherwise take it away mid-test.
    ui_test::PumpUntil([&site] {
        if (::GetActiveWindow() != site.m_hWnd)
            ::SetForegroundWindow(site.m_hWnd);
        ui_test::PumpPending();
        return ::GetActiveWindow() == site.m_hWnd;
    });
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    commandBars.SetSite(&site);
}

BarSiteTest::BarSiteTest()
{
    OpenSite(look, commandBars, site);
    bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 40), &site, 1);
}

BarSiteTest::~BarSiteTest()
{
    bar.DestroyWindow();
    site.DestroyWindow();
}

CKTKControl* BarSiteTest::AddButton(UINT nID, const wchar_t* caption)
{
    const int nIndex = bar.GetControls()->GetCount();
    CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, static_cast<int>(nID));
    pControl->SetCaption(caption);
    // Buttons are 41 wide with gaps of 4: index 0 spans 4 to 45, index 1 spans 49 to 90. The 280
    // wide bar has room for six.
    pControl->SetRect(CRect(4 + 45 * nIndex, 4, 45 + 45 * nIndex, 26));
    return pControl;
}

namespace {

// With at most 250 ticks of 20 ms, a popup that never tracks delays the callback by about five
// seconds.
constexpr UINT kTickMs = 20;
// A popup that never tracks gets its tick anyway: the test then fails
// rather than hanging in a loop nobody ends.
constexpr int kMostTicks = 250;

std::function<void()> g_onTick;
BOOL g_bAwaitPopup = FALSE;
const CKTKCommandBar* g_pAwaited = nullptr;
int g_nTicks = 0;

BOOL AwaitedPopupTracks()
{
    if (!g_bAwaitPopup)
        return TRUE;
    const CKTKMouseManager::CTrackArray& tracked = KTKGetMouseManager()->GetTrackArray();
    for (INT_PTR i = 0; i < tracked.GetSize(); ++i) {
        // Without a named bar, the first tracked bar of popup type is enough.
        if (g_pAwaited ? tracked[i] == g_pAwaited : tracked[i]->GetType() == ktkBarTypePopup)
            return TRUE;
    }
    return FALSE;
}

void CALLBACK RunTick(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(nullptr, nIDEvent);
    if (!g_onTick)
        return;
    // Creating and showing the popup may pump messages before it tracks.
    if (!AwaitedPopupTracks() && ++g_nTicks < kMostTicks) {
        ::SetTimer(nullptr, 0, kTickMs, RunTick);
        return;
    }
    // The slot is emptied before the call, so the callback can schedule another one without having
    // it wiped afterwards.
    auto onTick = std::move(g_onTick);
    g_onTick = nullptr;
    onTick();
}

} // namespace

void AfterTracking(std::function<void()> onTick, const CKTKCommandBar* pPopup)
{
    g_onTick = std::move(onTick);
    g_bAwaitPopup = TRUE;
    g_pAwaited = pPopup;
    g_nTicks = 0;
    ::SetTimer(nullptr, 0, kTickMs, RunTick);
}

void InNextMessageLoop(std::function<void()> onTick)
{
    g_onTick = std::move(onTick);
    g_bAwaitPopup = FALSE;
    ::SetTimer(nullptr, 0, 50, RunTick);
}

void CancelAfterTracking()
{
    // The timer stays armed; its tick finds the slot empty and sets no new timer.
    g_onTick = nullptr;
}

namespace {

thread_local int t_nAccessFaults = 0;

LONG CALLBACK CountAccessFault(EXCEPTION_POINTERS* pInfo)
{
    if (pInfo->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        t_nAccessFaults++;
    // The handler only counts; the fault goes on to the handlers that would have had it anyway.
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

AccessFaultWatch::AccessFaultWatch()
    : m_hHandler(::AddVectoredExceptionHandler(1, CountAccessFault))
{
    t_nAccessFaults = 0;
}

AccessFaultWatch::~AccessFaultWatch()
{
    ::RemoveVectoredExceptionHandler(m_hHandler);
}

int AccessFaultWatch::GetCount() const
{
    return t_nAccessFaults;
}
