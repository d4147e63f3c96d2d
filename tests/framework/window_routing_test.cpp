// Routing of commands, notifications and registered messages through a
// window's message map.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Wnd.h"

namespace {

// The system hands out this number at run time, so it can be const but not constexpr.
const UINT kRegistered = ::RegisterWindowMessageW(L"WindowRoutingTestMessage");
constexpr UINT kMenuCommand = 40001;

// Notes every handler call as "name:id".
class RoutingWindow : public CWnd {
public:
    // Holds the calls in the order they were made, so a test sees an extra or misplaced call as
    // well as a lost one.
    std::vector<std::string> m_calls;

protected:
    void Note(const char* name, UINT id) { m_calls.push_back(std::string(name) + ":" + std::to_string(id)); }

    afx_msg void OnMenu() { Note("menu", kMenuCommand); }
    afx_msg void OnButtons(UINT id) { Note("buttons", id); }
    afx_msg void OnClickRange(UINT id, NMHDR*, LRESULT* pResult)
    {
        // The 5 written below differs from the default 0, which lets a test see that the handler's
        // result travels back through SendMessage.
        Note("clicks", id);
        *pResult = 5;
    }
    afx_msg BOOL OnDoubleClickEx(UINT id, NMHDR*, LRESULT*)
    {
        Note("doubleEx", id);
        // Takes the notification for control 12 and declines it for 10 and 11.
        return id == 12;
    }
    afx_msg void OnDoubleClick(NMHDR* pNMHDR, LRESULT*) { Note("double", static_cast<UINT>(pNMHDR->idFrom)); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { Note("registered", static_cast<UINT>(wParam)); return 9; }

    DECLARE_MESSAGE_MAP()
};

// The order of the two NM_DBLCLK entries matters. Control 11 matches both, and the range entry
// stands first, so a double click from 11 is noted as "doubleEx:11" and OnDoubleClick is not
// called.
BEGIN_MESSAGE_MAP(RoutingWindow, CWnd)
    ON_COMMAND(kMenuCommand, &RoutingWindow::OnMenu)
    ON_CONTROL_RANGE(BN_CLICKED, 10, 11, &RoutingWindow::OnButtons)
    ON_NOTIFY_RANGE(NM_CLICK, 10, 12, &RoutingWindow::OnClickRange)
    ON_NOTIFY_EX_RANGE(NM_DBLCLK, 10, 12, &RoutingWindow::OnDoubleClickEx)
    ON_NOTIFY(NM_DBLCLK, 11, &RoutingWindow::OnDoubleClick)
    ON_REGISTERED_MESSAGE(kRegistered, &RoutingWindow::OnRegistered)
END_MESSAGE_MAP()

class MessageRouting : public testing::Test {
public:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no case runs without a
        // window.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        // Real child windows are needed because routing reads the id from the sender's handle. No
        // range in the map covers 13, and the button range also leaves out 12.
        for (UINT id : {10u, 11u, 12u, 13u}) {
            HWND child = ::CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 10, 10, m_wnd, reinterpret_cast<HMENU>(
                static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
            m_children.push_back(child);
        }
    }
    // Destroying the parent destroys its child windows too, so they need no clean-up of their own.
    void TearDown() override { m_wnd.DestroyWindow(); }

    LRESULT Command(UINT id, UINT code)
    {
        // The id goes in the low word and the code in the high word. The child's handle in lParam
        // marks the command as coming from a control; a menu command has 0 there.
        return m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Child(id)));
    }
    LRESULT Notify(UINT senderId, UINT_PTR claimedId, UINT code)
    {
        // The handle comes from senderId, while idFrom and wParam carry claimedId, so a case can
        // make the two disagree. The header may live on the stack because SendMessage returns only
        // after it is handled.
        NMHDR header{Child(senderId), claimedId, code};
        return m_wnd.SendMessage(WM_NOTIFY, claimedId, reinterpret_cast<LPARAM>(&header));
    }
    HWND Child(UINT id) { return ::GetDlgItem(m_wnd, static_cast<int>(id)); }

    RoutingWindow m_wnd;
    std::vector<HWND> m_children;
};

struct RouteCase {
    const char* name;
    std::function<LRESULT(MessageRouting&)> send;
    std::vector<std::string> calls;
    LRESULT result;
};

TEST_F(MessageRouting, CommandsNotificationsAndRegisteredMessages)
{
    // A handled WM_COMMAND is expected to give 1 and an unhandled message 0. In the sender id case
    // child 12 claims to be 99, yet the handler gets 12 and its 5 is returned. Both double click
    // cases give 0 because OnDoubleClickEx leaves the result alone.
    const RouteCase cases[] = {
        {"menu command", [](MessageRouting& t) { return t.m_wnd.SendMessage(WM_COMMAND, kMenuCommand, 0); },
         {"menu:40001"}, 1},
        {"control in range", [](MessageRouting& t) { return t.Command(11, BN_CLICKED); }, {"buttons:11"}, 1},
        {"control out of range", [](MessageRouting& t) { return t.Command(12, BN_CLICKED); }, {}, 0},
        {"other notification code", [](MessageRouting& t) { return t.Command(10, BN_SETFOCUS); }, {}, 0},
        // The sender's own id counts, not the one the notification claims.
        {"notify range by sender id", [](MessageRouting& t) { return t.Notify(12, 99, NM_CLICK); }, {"clicks:12"}, 5},
        {"notify outside range", [](MessageRouting& t) { return t.Notify(13, 10, NM_CLICK); }, {}, 0},
        // The first entry found decides; an _EX range declining stops there.
        {"ex range taking", [](MessageRouting& t) { return t.Notify(12, 12, NM_DBLCLK); }, {"doubleEx:12"}, 0},
        {"ex range declining", [](MessageRouting& t) { return t.Notify(11, 11, NM_DBLCLK); }, {"doubleEx:11"}, 0},
        {"registered message", [](MessageRouting& t) { return t.m_wnd.SendMessage(kRegistered, 4, 0); },
         {"registered:4"}, 9},
    };
    for (const RouteCase& c : cases) {
        // All cases share one window, so calls left from the case before would spoil the
        // comparison.
        m_wnd.m_calls.clear();
        EXPECT_EQ(c.send(*this), c.result) << c.name;
        EXPECT_EQ(m_wnd.m_calls, c.calls) << c.name;
    }
}

} // namespace
