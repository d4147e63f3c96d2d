// Command UI: update handlers in message maps, the update pass over a
// window's children, and the idle message to the main window's tree.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "framework/WinThread.h"
#include "framework/Wnd.h"

namespace {

// Checks how command items are enabled, checked and relabelled through a window's message map.
// UpdatingWindow supplies the update handlers, one command handler and an idle handler; the
// fixture creates it as a visible popup, and tests put controls with chosen ids inside it.
// UpdateDialogControls then walks those controls, while DoUpdate is also called directly on a bare
// CCmdUI, and the results are read back from the real windows. The last test drives the same
// window through CWinThread::OnIdle, so it needs the thread's main window set first.
enum : UINT {
    kDisabledByHandler = 1,
    kCheckedByHandler = 2,
    kHandledCommand = 3,
    kUnhandledButton = 4,
    kUnhandledAutoCheck = 5,
    kUnhandledStatic = 6,
    kRangeFirst = 10,
    kRangeLast = 11,
    kPassedOn = 12,
};

// Updates some items itself and handles one command.
class UpdatingWindow : public CWnd {
public:
    // Holds the wParam of the idle update messages in order of arrival, so its size also counts
    // them.
    std::vector<UINT> m_idleMessages;

protected:
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText(L"Checked");
    }
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetText(pCmdUI->m_nID == kRangeFirst ? L"first" : L"last"); }
    // Marks the item as not dealt with although this handler ran. DoUpdate then returns FALSE and
    // the disable rule still applies, which greys the button because kPassedOn has no command
    // handler.
    afx_msg void OnUpdatePassedOn(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    afx_msg void OnHandled() {}
    afx_msg LRESULT OnIdleUpdate(WPARAM wParam, LPARAM)
    {
        m_idleMessages.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingWindow, CWnd)
    ON_UPDATE_COMMAND_UI(kDisabledByHandler, &UpdatingWindow::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCheckedByHandler, &UpdatingWindow::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, &UpdatingWindow::OnUpdateRange)
    ON_UPDATE_COMMAND_UI(kPassedOn, &UpdatingWindow::OnUpdatePassedOn)
    ON_COMMAND(kHandledCommand, &UpdatingWindow::OnHandled)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &UpdatingWindow::OnIdleUpdate)
END_MESSAGE_MAP()

class WindowCmdUITest : public testing::Test {
protected:
    WindowCmdUITest()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    }
    ~WindowCmdUITest() override { parent.DestroyWindow(); }

    // For a child window the menu argument carries the control id, hence the widening cast of nID
    // to a handle. The parent owns the control and takes it down in the fixture's destructor.
    HWND AddChild(LPCWSTR className, DWORD style, UINT nID)
    {
        return ::CreateWindowExW(0, className, L"item", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
    }
    static CString Text(HWND hWnd)
    {
        wchar_t text[32] = {};
        ::GetWindowTextW(hWnd, text, 32);
        return text;
    }

    UpdatingWindow parent;
};

TEST_F(WindowCmdUITest, UpdateHandlersAndMissingCommandsSetTheChildren)
{
    const struct {
        LPCWSTR className;
        DWORD style;
        UINT nID;
        BOOL bEnabled;
    } cases[] = {
        {L"Button", BS_PUSHBUTTON, kDisabledByHandler, FALSE},
        {L"Button", BS_PUSHBUTTON, kHandledCommand, TRUE},
        {L"Button", BS_PUSHBUTTON, kUnhandledButton, FALSE},
        // Check boxes and other controls work without a command handler.
        {L"Button", BS_AUTOCHECKBOX, kUnhandledAutoCheck, TRUE},
        {L"Static", 0, kUnhandledStatic, TRUE},
        // A handler that passes the item on leaves it to the target.
        {L"Button", BS_PUSHBUTTON, kPassedOn, FALSE},
    };
    std::vector<HWND> children;
    // Children are added in table order, so children[i] belongs to cases[i] in the loop below.
    for (const auto& c : cases)
        children.push_back(AddChild(c.className, c.style, c.nID));
    parent.UpdateDialogControls(&parent, TRUE);
    for (size_t i = 0; i < children.size(); i++) {
        SCOPED_TRACE(cases[i].nID);
        EXPECT_EQ(::IsWindowEnabled(children[i]) != FALSE, cases[i].bEnabled != FALSE);
    }

    // Without the disable rule nothing is switched on or off for want of a
    // handler.
    ::EnableWindow(children[2], TRUE);
    // children[2] is kUnhandledButton, which the first pass disabled. It was enabled again by
    // hand, and a pass with FALSE must leave it that way.
    parent.UpdateDialogControls(&parent, FALSE);
    EXPECT_TRUE(::IsWindowEnabled(children[2]));
}

TEST_F(WindowCmdUITest, HandlersCheckAndRelabelButtonsOverRanges)
{
    HWND hCheck = AddChild(L"Button", BS_CHECKBOX, kCheckedByHandler);
    HWND hFirst = AddChild(L"Button", BS_PUSHBUTTON, kRangeFirst);
    HWND hLast = AddChild(L"Button", BS_PUSHBUTTON, kRangeLast);
    parent.UpdateDialogControls(&parent, TRUE);
    EXPECT_EQ(::SendMessageW(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Text(hCheck), L"Checked");
    EXPECT_EQ(Text(hFirst), L"first");
    EXPECT_EQ(Text(hLast), L"last");
    // The range ids have no command handler, yet the button stays enabled under the disable rule
    // because its update handler dealt with it.
    EXPECT_TRUE(::IsWindowEnabled(hFirst));
}

TEST_F(WindowCmdUITest, DoUpdateReportsWhetherAHandlerRan)
{
    // Separates "a handler ran" from "the enabled state was set". kHandledCommand has no update
    // handler, so DoUpdate returns FALSE, but the rule still sets the state from the command
    // handler it finds.
    const struct {
        UINT nID;
        BOOL bHandled;
        BOOL bEnableChanged;
    } cases[] = {
        {kDisabledByHandler, TRUE, TRUE},
        {kPassedOn, FALSE, TRUE},
        {kHandledCommand, FALSE, TRUE},
        // Id 0 names no command: nothing is asked.
        {0, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        CCmdUI state;
        state.m_nID = c.nID;
        EXPECT_EQ(state.DoUpdate(&parent, TRUE), c.bHandled);
        EXPECT_EQ(state.m_bEnableChanged, c.bEnableChanged);
    }
}

TEST_F(WindowCmdUITest, TheFirstIdleCallUpdatesTheVisibleMainWindowTree)
{
    UpdatingWindow child;
    child.Create(nullptr, L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 7);
    CWinThread thread;
    thread.m_pMainWnd = &parent;

    thread.OnIdle(0);
    // The message carries TRUE in wParam, so one entry of TRUE shows both that it came once and
    // that it asked for the disable rule.
    EXPECT_EQ(parent.m_idleMessages, std::vector<UINT>{TRUE});
    EXPECT_EQ(child.m_idleMessages, std::vector<UINT>{TRUE});

    // Later idle calls, and a hidden main window, get nothing.
    thread.OnIdle(1);
    parent.ShowWindow(SW_HIDE);
    thread.OnIdle(0);
    // The sizes still stand at one after two more calls: the first had a count other than 0, the
    // second found the main window hidden.
    EXPECT_EQ(parent.m_idleMessages.size(), 1u);
    EXPECT_EQ(child.m_idleMessages.size(), 1u);
    thread.m_pMainWnd = nullptr;
    child.DestroyWindow();
}

} // namespace
