/*
 * Builds the application and its outer main window once around the whole test run and records the
 * messages the UI thread removes from its queue. A global gtest environment calls Open before the
 * first test and Close after the last, both on the one instance Get returns. The hook appends to a
 * file-level list, which Taken filters by window and message and ForgetTaken empties.
 */
#include "main_window_world.h"

#include <gtest/gtest.h>

#include "connection/WindowMessages.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

std::vector<QueuedMessage> s_taken;

LRESULT CALLBACK RecordTaken(int code, WPARAM removal, LPARAM lParam)
{
    // A peek that leaves its message in the queue also runs this hook; recording removals alone
    // keeps one message from being listed twice.
    if (code == HC_ACTION && removal == PM_REMOVE) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        s_taken.push_back({msg->hwnd, msg->message, msg->wParam, msg->lParam});
    }
    return ::CallNextHookEx(nullptr, code, removal, lParam);
}

class WorldEnvironment : public testing::Environment {
public:
    void SetUp() override { MainWindowWorld::Get().Open(); }
    void TearDown() override { MainWindowWorld::Get().Close(); }
};

const auto* const s_environment = testing::AddGlobalTestEnvironment(new WorldEnvironment);

} // namespace

MainWindowWorld& MainWindowWorld::Get()
{
    static MainWindowWorld world;
    return world;
}

void MainWindowWorld::Open()
{
    m_timings = std::make_unique<LinkTimingsScope>(link_test::ShortTcpTimings());
    m_appData = std::make_unique<link_test::LocalAppDataScope>();
    m_boxes = std::make_unique<ui_test::MessageBoxRecorder>(IDOK);
    m_app = std::make_unique<CQUADRELLEApp>();
    m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, RecordTaken, nullptr, ::GetCurrentThreadId());
    m_mainDlg = std::make_unique<CT610MainDlg>();
    // As start-up does before the modal run.
    m_app->m_pMainDlg = m_mainDlg.get();
    ui_test::ShowModeless(*m_mainDlg, IDD_T610_MAIN);
    // The request comes from a thread of its own; a loaded machine may take
    // seconds to run it.
    const HWND connectDlg = Correction().m_connectDlg.GetSafeHwnd();
    ui_test::PumpUntil([&] { return !Taken(connectDlg, WM_AUTO_CONNECT).empty(); }, 20000);
    // If the wait above ran out without a request, this list is empty.
    m_startUpConnects = Taken(connectDlg, WM_AUTO_CONNECT);
}

void MainWindowWorld::Close()
{
    if (m_mainDlg && m_mainDlg->GetSafeHwnd())
        m_mainDlg->DestroyWindow();
    // From here down, members go in the reverse of Open's order, so the window goes before the
    // application, and both before the scopes set up around them.
    m_mainDlg.reset();
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    m_app.reset();
    m_boxes.reset();
    m_appData.reset();
    m_timings.reset();
}

std::vector<QueuedMessage> MainWindowWorld::Taken(HWND hwnd, UINT message) const
{
    std::vector<QueuedMessage> found;
    for (const QueuedMessage& taken : s_taken) {
        if (taken.hwnd == hwnd && taken.message == message)
            found.push_back(taken);
    }
    return found;
}

void MainWindowWorld::ForgetTaken()
{
    s_taken.clear();
}

} // namespace connection_test
