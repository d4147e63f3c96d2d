#pragma once
// One outer main window for the whole test program, as start-up creates it:
// an application object with its command log in a folder of the test's own,
// answered message boxes, and a record of the messages the UI thread takes
// from its queue (installed before the window exists, so the start-up
// connect request is seen from the first showing on).

#include <windows.h>

#include <memory>
#include <vector>

#include "AppHarness.h"
#include "UiTestSupport.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/T610MainDlg.h"
#include "core/QUADRELLEApp.h"

namespace connection_test {

struct QueuedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Whether the window itself is shown (its parent may be hidden).
inline bool Shown(const CWnd* window)
{
    return (window->GetStyle() & WS_VISIBLE) != 0;
}

class MainWindowWorld {
public:
    static MainWindowWorld& Get();

    CQUADRELLEApp& App() { return *m_app; }
    CT610MainDlg& MainDlg() { return *m_mainDlg; }
    CQUADRELLEDlg& Correction() { return *m_mainDlg->GetCorrectionDlg(); }
    const std::vector<MessageBoxRequest>& Boxes() const { return m_boxes->Requests(); }

    // Messages of `message` taken from the queue for `hwnd` so far.
    std::vector<QueuedMessage> Taken(HWND hwnd, UINT message) const;
    void ForgetTaken();
    // The connect requests the first showing of the main window made, kept
    // apart from Taken, which tests may forget in any order.
    const std::vector<QueuedMessage>& StartUpConnects() const { return m_startUpConnects; }

    void Open();
    void Close();

private:
    std::unique_ptr<LinkTimingsScope> m_timings;
    std::unique_ptr<link_test::LocalAppDataScope> m_appData;
    std::unique_ptr<ui_test::MessageBoxRecorder> m_boxes;
    std::unique_ptr<CQUADRELLEApp> m_app;
    std::unique_ptr<CT610MainDlg> m_mainDlg;
    HHOOK m_hook = nullptr;
    std::vector<QueuedMessage> m_startUpConnects;
};

} // namespace connection_test
