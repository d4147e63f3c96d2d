// The application frame's menu bar inside the skinned frame: its place in
// the non-client area, wrapping, hit testing and pixels; tracking it with
// the mouse and the keyboard; and the skinned system menu for a right
// click on the caption or Alt on a window without a menu.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "canvas.h"
#include "framework/Dialog.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObjectFrame.h"
#include "toolkit/skin/SkinPopupMenu.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// Points at a vector that lives in the running test. A timer callback gets no user data, so the
// steps have to reach it through a global. It is null outside a tracked run, which turns a late
// tick into a no-op.
std::vector<std::function<void()>>* g_steps = nullptr;
// Index of the next step to run. It moves on before the step's body is called, so a step that
// leads to another tick while it is still running is not started twice.
size_t g_nextStep = 0;

// Runs one step per tick. Thread timers are delivered when the thread dispatches messages, so the
// steps run inside whatever modal loop the tested message has started, while the test itself is
// still blocked in its call. Ticks after the last step do nothing.
void CALLBACK StepTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_steps && g_nextStep < g_steps->size())
        (*g_steps)[g_nextStep++]();
}

// Fires only if tracking has lasted 8000 ms, because both timers are killed once it returns. It
// takes the mouse capture away from whichever window of this thread holds it.
void CALLBACK SafetyTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    ::ReleaseCapture();
}

// The menu-loop notices a window's own procedure gets.
std::vector<UINT> g_loopNotices;

// Records the two loop notices in the order they arrive, then lets default processing go on as for
// every other message, so recording does not change how the window behaves.
LRESULT CALLBACK LoopNoticeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP)
        g_loopNotices.push_back(message);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Counts the popups on screen by window class and visibility, which needs no access to the menu
// objects. Windows of other threads are not looked at.
size_t OpenPopupCount()
{
    size_t count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            // The callback has to convert to a plain function pointer, so it cannot capture; the
            // caller's counter travels through lParam instead. A hidden menu window does not count
            // as open.
            if (::IsWindowVisible(hWnd) && wcscmp(name, L"KTKSkinManagerMenu") == 0)
                ++*reinterpret_cast<size_t*>(lParam);
            // Returning FALSE would end the enumeration at the first window and miss any further
            // popups.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class SkinApplicationFrame : public HookedSkinTest {
protected:
    // Gives null when the window's skin object is of another type, and a null object stays null
    // through the cast. The tests therefore check the result before they read the frame's members.
    CKTKSkinObjectApplicationFrame* FrameOf(HWND hWnd)
    {
        return dynamic_cast<CKTKSkinObjectApplicationFrame*>(ObjectOf(hWnd));
    }

    // Distance from the window's top left corner to that of its client area. With a window at (40,
    // 40) and its client area starting at (44, 70) on the screen the result is (4, 30), so y is
    // the height of all that lies above the client area, menu bar included.
    static CPoint ClientOrigin(HWND hWnd)
    {
        CRect rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        CPoint origin(0, 0);
        ::ClientToScreen(hWnd, &origin);
        return CPoint(origin.x - rcWindow.left, origin.y - rcWindow.top);
    }

    // Five plain commands sharing one identifier, enough for layout, drawing and hit testing,
    // where nothing is chosen. The caller owns the menu. It has to detach it from the window
    // before destroying it, because a window destroys the menu still attached to it.
    static HMENU BarMenu()
    {
        HMENU menu = ::CreateMenu();
        for (LPCWSTR text : {L"&File", L"&Edit", L"&View", L"&Window", L"&Help"})
            ::AppendMenuW(menu, MF_STRING, 100, text);
        return menu;
    }

    // A bar of three popups whose commands are 100 times their position
    // plus one and two.
    static HMENU PopupBarMenu()
    {
        HMENU menu = ::CreateMenu();
        // File gets 101 and 102, Edit 201 and 202, View 301 and 302, so a command's identifier
        // alone tells which popup and which line it came from.
        UINT_PTR first = 101;
        for (LPCWSTR text : {L"&File", L"&Edit", L"&View"}) {
            // Once appended, the popup belongs to the bar: destroying the bar's menu destroys its
            // popups too, so the tests free only the outer handle.
            HMENU popup = ::CreatePopupMenu();
            ::AppendMenuW(popup, MF_STRING, first, L"&First");
            ::AppendMenuW(popup, MF_STRING, first + 1, L"&Second");
            ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
            first += 100;
        }
        return menu;
    }

    // A shown window with the bar laid out.
    static void GiveMenu(HWND hWnd, HMENU menu)
    {
        ::SetMenu(hWnd, menu);
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        ::UpdateWindow(hWnd);
    }

    // Runs the steps every interval while the window runs a menu loop
    // inside the message sent.
    static void SendWithSteps(std::vector<std::function<void()>>& steps, HWND hWnd, UINT message, WPARAM wParam,
                              LPARAM lParam)
    {
        // Set before the timers start, so the first tick already finds the steps. SendMessageW
        // returns only after the window's menu loop has ended, which makes the timer the way to
        // look at the open menu or to act on it.
        g_steps = &steps;
        g_nextStep = 0;
        // A timer without a window gets an identifier chosen by the system, so the returned value
        // is the one to pass to KillTimer, not the 0 given here.
        UINT_PTR timer = ::SetTimer(nullptr, 0, 150, &StepTimerProc);
        UINT_PTR safety = ::SetTimer(nullptr, 0, 8000, &SafetyTimerProc);
        ::SendMessageW(hWnd, message, wParam, lParam);
        ::KillTimer(nullptr, timer);
        ::KillTimer(nullptr, safety);
        // The vector belongs to the caller and may be gone soon after this returns, so the global
        // must not go on pointing at it.
        g_steps = nullptr;
    }

    // Takes one posted WM_COMMAND off the window's queue without dispatching it. When there is
    // none it returns false and leaves the identifier untouched, so callers start it at 0, which
    // is none of the commands in these menus.
    static bool TakeCommand(HWND hWnd, WPARAM* id)
    {
        MSG msg;
        if (!::PeekMessageW(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            return false;
        *id = msg.wParam;
        return true;
    }

    // Finds the same windows as OpenPopupCount but returns their screen rectangles, for tests that
    // check where a popup opened. No test relies on the order of the result.
    static std::vector<CRect> PopupRects()
    {
        std::vector<CRect> rects;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                wchar_t name[64] = {};
                ::GetClassNameW(hWnd, name, 64);
                if (::IsWindowVisible(hWnd) && wcscmp(name, L"KTKSkinManagerMenu") == 0) {
                    CRect rc;
                    ::GetWindowRect(hWnd, &rc);
                    reinterpret_cast<std::vector<CRect>*>(lParam)->push_back(rc);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&rects));
        return rects;
    }
};

TEST_F(SkinApplicationFrame, AWindowWithoutMenuOrAChildHasNoBar)
{
    PlainWindow plain(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    CKTKSkinObjectApplicationFrame* frame = FrameOf(plain.hwnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->m_rcMenuBar.IsRectEmpty());
    // Without a bar the client area starts directly below the top border. A row wrongly set aside
    // for a menu would push it further down.
    EXPECT_EQ(ClientOrigin(plain.hwnd()).y, frame->GetFrameBorders().top);

    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_SKIN_TEST_DIALOG));
    CKTKSkinObjectApplicationFrame* dialogFrame = FrameOf(dlg.m_hWnd);
    ASSERT_NE(dialogFrame, nullptr);
    // The dialog goes through the same checks as the plain window, so a frame around a dialog must
    // not set rows aside either.
    EXPECT_FALSE(dialogFrame->HasMenuBar());
    EXPECT_TRUE(dialogFrame->m_rcMenuBar.IsRectEmpty());
    EXPECT_EQ(ClientOrigin(dlg.m_hWnd).y, dialogFrame->GetFrameBorders().top);
    dlg.DestroyWindow();

    // A child's menu handle is its identifier: never a bar.
    HWND child = ::CreateWindowExW(0, L"SkinTestPlainWindow", L"", WS_CHILD | WS_CAPTION | WS_VISIBLE, 5, 5, 150,
                                   100, plain.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)),
                                   ::GetModuleHandleW(nullptr), nullptr);
    CKTKSkinObjectApplicationFrame* childFrame = FrameOf(child);
    ASSERT_NE(childFrame, nullptr);
    EXPECT_FALSE(childFrame->HasMenuBar());
    EXPECT_TRUE(childFrame->m_rcMenuBar.IsRectEmpty());
    EXPECT_EQ(ClientOrigin(child).y, childFrame->GetFrameBorders().top);
}

TEST_F(SkinApplicationFrame, AMenuBarTakesItsRowsFromTheClientAreaAndIsDrawnAndHitTested)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 400, 200);
    HMENU menu = BarMenu();
    ::SetMenu(window.hwnd(), menu);
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CKTKSkinObjectApplicationFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    // Height of one bar row. The bar is its rows plus one closing line, so with a row height of 19
    // a single row gives 20 pixels.
    const int cyRow = ::GetSystemMetrics(SM_CYMENUSIZE);
    const CRect borders = frame->GetFrameBorders();
    ASSERT_FALSE(frame->m_rcMenuBar.IsRectEmpty());
    EXPECT_EQ(frame->m_rcMenuBar.Height(), cyRow + 1);
    EXPECT_EQ(ClientOrigin(window.hwnd()).y, borders.top + cyRow + 1);

    // Pixels: face right of the last item, the window colour on the last line.
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    // WM_PRINT draws the non-client area relative to the window's corner, and the bar's rectangle
    // is measured from there too, so the canvas covers the whole window and bar coordinates index
    // it directly.
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    ::SendMessageW(window.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
    const CRect& bar = frame->m_rcMenuBar;
    EXPECT_EQ(canvas.At(bar.right - 3, bar.top + 2), frame->GetColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(bar.right - 3, bar.bottom - 1), frame->GetColor(COLOR_WINDOW));

    // The hit test takes screen coordinates, so the window's position is added to the bar's
    // rectangle. Five pixels in from the corner lies on the first item.
    const CPoint onBar(rcWindow.left + bar.left + 5, rcWindow.top + bar.top + 5);
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTMENU);
    EXPECT_EQ(frame->MenuBarHitTest(onBar), 0);

    // Hovering an item lights it; leaving the frame puts it out.
    ::SendMessageW(window.hwnd(), WM_NCMOUSEMOVE, HTMENU, MAKELPARAM(onBar.x, onBar.y));
    EXPECT_EQ(frame->m_pMenuBar->m_nSelected, 0);
    const CRect first = frame->m_pMenuBar->GetItem(0)->m_rcItem;
    // A fresh canvas, so that the highlight found on it can only come from this second print.
    Canvas hot(rcWindow.Width(), rcWindow.Height());
    ::SendMessageW(window.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(hot.Handle()), PRF_NONCLIENT);
    EXPECT_EQ(hot.At(first.left + 1, first.top + 1), frame->GetColor(COLOR_HIGHLIGHT));
    ::SendMessageW(window.hwnd(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_EQ(frame->m_pMenuBar->m_nSelected, -1);

    // Too narrow for one row: the bar wraps and the client area shrinks.
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 140, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // How many rows the five items need at this width depends on the menu font, so only a lower
    // bound is checked: two rows and the closing line. The next check ties the client area to the
    // bar's actual height.
    EXPECT_GE(frame->m_rcMenuBar.Height(), 2 * cyRow + 1);
    EXPECT_EQ(ClientOrigin(window.hwnd()).y, borders.top + frame->m_rcMenuBar.Height());
    ::SetMenu(window.hwnd(), nullptr);
    ::DestroyMenu(menu);
}

TEST_F(SkinApplicationFrame, ARightClickOnAMaximisedCaptionShowsTheSkinnedSystemMenuWithRestoreAsDefault)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 400, 200);
    ::ShowWindow(window.hwnd(), SW_SHOWMAXIMIZED);
    CKTKSkinObjectApplicationFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    // A third of the way along and halfway down the top border keeps clear of the icon and of the
    // caption buttons. The assertion below confirms it before the click is sent.
    const CPoint onCaption(rcWindow.left + rcWindow.Width() / 3, rcWindow.top + frame->GetFrameBorders().top / 2);
    ASSERT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(onCaption.x, onCaption.y)), HTCAPTION);

    size_t popups = 0;
    UINT defaultItem = 0;
    // The first tick reads the state while the menu is open, the second posts Escape to close it.
    // Results are stored and compared after the call returns, when the menu is already gone.
    std::vector<std::function<void()>> steps = {
        [&] {
            popups = OpenPopupCount();
            // FALSE returns the window's current system menu instead of resetting it. The second
            // FALSE asks for the default item's identifier, not its position, so it can be
            // compared with SC_RESTORE.
            defaultItem = ::GetMenuDefaultItem(::GetSystemMenu(window.hwnd(), FALSE), FALSE, 0);
        },
        [&] { ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1); },
    };
    g_steps = &steps;
    g_nextStep = 0;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &StepTimerProc);
    UINT_PTR safety = ::SetTimer(nullptr, 0, 8000, &SafetyTimerProc);
    ::SendMessageW(window.hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.hwnd()),
                   MAKELPARAM(onCaption.x, onCaption.y));
    ::KillTimer(nullptr, timer);
    ::KillTimer(nullptr, safety);
    g_steps = nullptr;
    EXPECT_EQ(popups, 1u);
    EXPECT_EQ(defaultItem, static_cast<UINT>(SC_RESTORE));
    // One Escape is enough: no popup may be left on the screen once the message has returned.
    EXPECT_EQ(OpenPopupCount(), 0u);
}

TEST_F(SkinApplicationFrame, AClickOnABarItemOpensItsSkinnedPopupBelowIt)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 400, 200);
    HMENU menu = PopupBarMenu();
    GiveMenu(window.hwnd(), menu);
    CKTKSkinObjectApplicationFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->m_pMenuBar->GetItemCount(), 3);
    // Item 1 is Edit. Its screen rectangle gives both the point to click and the place where the
    // popup is expected.
    const CRect edit = frame->m_pMenuBar->GetItemScreenRect(1);
    const CPoint onEdit = edit.CenterPoint();
    ::SetCursorPos(onEdit.x, onEdit.y);

    std::vector<CRect> popups;
    int barSelection = -1;
    // The first tick looks while the button is still down, then posts its release. The popup must
    // outlast the release, because the second tick steps down to the second line and presses
    // Enter.
    std::vector<std::function<void()>> steps = {
        [&] {
            popups = PopupRects();
            barSelection = frame->m_pMenuBar->m_nSelected;
            ::PostMessageW(window.hwnd(), WM_LBUTTONUP, 0, 0);
        },
        [&] {
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_DOWN, 1);
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_DOWN, 1);
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
        },
    };
    SendWithSteps(steps, window.hwnd(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(onEdit.x, onEdit.y));
    ASSERT_EQ(popups.size(), 1u);
    // The popup hangs from the item: its top left corner meets the item's bottom left corner
    // exactly.
    EXPECT_EQ(popups[0].TopLeft(), CPoint(edit.left, edit.bottom));
    EXPECT_EQ(barSelection, 1);
    WPARAM id = 0;
    ASSERT_TRUE(TakeCommand(window.hwnd(), &id));
    // Edit's commands start at 201, so the second line is 202. An identifier from another hundred
    // would mean that the wrong popup had opened.
    EXPECT_EQ(id, 202u);
    EXPECT_TRUE(PopupRects().empty());
    EXPECT_EQ(frame->m_pMenuBar->m_nSelected, -1);
    ::SetMenu(window.hwnd(), nullptr);
    ::DestroyMenu(menu);
}

TEST_F(SkinApplicationFrame, TheKeyboardWalksTheBarAndItsMnemonicsOpenPopups)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 400, 200);
    HMENU menu = PopupBarMenu();
    GiveMenu(window.hwnd(), menu);
    // In the first case Right goes from File to Edit, Down opens its popup on 201 and Enter takes
    // it. In the second, two steps left end on View, the first Down opens it on 301 and the second
    // moves to 302.
    const struct {
        WPARAM typed; // 0 for Alt alone
        std::vector<UINT> keys;
        WPARAM command;
    } cases[] = {
        {0, {VK_RIGHT, VK_DOWN, VK_RETURN}, 201},
        // Left from the first item passes the system menu and wraps to the last.
        {0, {VK_LEFT, VK_LEFT, VK_DOWN, VK_DOWN, VK_RETURN}, 302},
        // Moving sideways with a popup open opens the neighbour's.
        {L'e', {VK_RIGHT, VK_RETURN}, 301},
        {L'v', {VK_RETURN}, 301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The keys must be queued before the command is sent, because the call blocks until the
        // menu loop ends. The loop then takes them from the queue in the order they were posted,
        // without a timer.
        for (UINT key : c.keys)
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, key, 1);
        ::SendMessageW(window.hwnd(), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(c.typed));
        WPARAM id = 0;
        EXPECT_TRUE(TakeCommand(window.hwnd(), &id));
        EXPECT_EQ(id, c.command);
        EXPECT_TRUE(PopupRects().empty());
    }
    ::SetMenu(window.hwnd(), nullptr);
    ::DestroyMenu(menu);
}

// Right on a disabled submenu item leaves the bar where it is: the keys
// after it still walk the same menu.
TEST_F(SkinApplicationFrame, RightOnADisabledSubmenuItemKeepsTheBarOnItsMenu)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 400, 200);
    HMENU menu = PopupBarMenu();
    // Inserted greyed at the top of File, which makes it the first line of that popup and moves
    // the command 101 to the second.
    HMENU recent = ::CreatePopupMenu();
    ::AppendMenuW(recent, MF_STRING, 150, L"&Deep");
    ::InsertMenuW(::GetSubMenu(menu, 0), 0, MF_BYPOSITION | MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(recent),
                  L"&Recent");
    GiveMenu(window.hwnd(), menu);
    // Down opens File on the greyed line, Right must do nothing there, the next Down reaches 101
    // and Enter takes it. Had Right moved on to Edit, the same two keys would have ended on 202.
    for (UINT key : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN})
        ::PostMessageW(window.hwnd(), WM_KEYDOWN, key, 1);
    ::SendMessageW(window.hwnd(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    WPARAM id = 0;
    EXPECT_TRUE(TakeCommand(window.hwnd(), &id));
    EXPECT_EQ(id, 101u);
    EXPECT_TRUE(PopupRects().empty());
    ::SetMenu(window.hwnd(), nullptr);
    ::DestroyMenu(menu);
}

// Deeper popups of a right-to-left bar keep opening to the left, as the
// bar's own popup does.
TEST_F(SkinApplicationFrame, ARightToLeftBarsPopupOpensItsSubmenusToTheLeft)
{
    const struct {
        const char* name;
        DWORD exStyle;
    } cases[] = {
        {"mirrored layout", WS_EX_LAYOUTRTL},
        {"right-aligned", WS_EX_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainWindow window(WS_OVERLAPPEDWINDOW, c.exStyle, 400, 200);
        // Room on the left for two popups.
        ::SetWindowPos(window.hwnd(), nullptr, 600, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HMENU deep = ::CreatePopupMenu();
        ::AppendMenuW(deep, MF_STRING, 501, L"&Deep");
        HMENU file = ::CreatePopupMenu();
        ::AppendMenuW(file, MF_STRING, 101, L"&First");
        ::AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(deep), L"&More");
        HMENU bar = ::CreateMenu();
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
        GiveMenu(window.hwnd(), bar);

        std::vector<CRect> popups;
        // Both popups are open by the first tick, since the two mnemonics need no step of their
        // own. The rectangles are read first, because the key posted after them ends the menu and
        // closes both popups.
        std::vector<std::function<void()>> steps = {
            [&] {
                popups = PopupRects();
                ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_MENU, 1);
            },
        };
        ::PostMessageW(window.hwnd(), WM_CHAR, L'm', 1);
        // F opens File from the bar. The M posted beforehand waits in the queue until the menu
        // loop reads it, and then opens the submenu.
        SendWithSteps(steps, window.hwnd(), WM_SYSCOMMAND, SC_KEYMENU, L'f');
        // Stops here when the submenu did not open, as the comparison below reads the second
        // rectangle.
        ASSERT_EQ(popups.size(), 2u);
        // The bar's popup lies above the one opened from its item.
        std::sort(popups.begin(), popups.end(), [](const CRect& a, const CRect& b) { return a.top < b.top; });
        // Comparing the centres shows the side on which the submenu opened, even if the edges of
        // the two popups overlap a little.
        EXPECT_LT(popups[1].CenterPoint().x, popups[0].CenterPoint().x);
        EXPECT_TRUE(PopupRects().empty());
        ::SetMenu(window.hwnd(), nullptr);
        ::DestroyMenu(bar);
    }
}

// Alt tapped while the left button is held cannot start the keyboard
// menu; the loop the owner was told of is closed again, and whatever the
// button drags keeps the capture.
TEST_F(SkinApplicationFrame, AltTappedWithTheLeftButtonHeldEndsTheMenuLoopItAnnouncedAndLeavesTheCapture)
{
    // The notices go to the window's own procedure, so this test registers a class with a
    // recording one instead of using the shared plain window.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &LoopNoticeProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestLoopNoticeWindow";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 40, 40, 400, 200, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(FrameOf(hWnd), nullptr);
    HMENU menu = PopupBarMenu();
    GiveMenu(hWnd, menu);
    // Drops anything recorded earlier, so the list compared below holds just what this one command
    // caused.
    g_loopNotices.clear();
    {
        // The held button drags something in the window, which holds the
        // capture and keeps it.
        skin_test::LeftButtonHeld held;
        ::SetCapture(hWnd);
        ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        // Checked before the release below, which would otherwise hide a capture the menu code had
        // taken or dropped.
        EXPECT_EQ(::GetCapture(), hWnd);
        ::ReleaseCapture();
    }
    // The whole list is compared, so a missing exit notice, a repeated one or a wrong order fails
    // as well.
    const std::vector<UINT> expected = {WM_ENTERMENULOOP, WM_EXITMENULOOP};
    EXPECT_EQ(g_loopNotices, expected);
    EXPECT_TRUE(PopupRects().empty());
    ::DestroyWindow(hWnd);
    ::DestroyMenu(menu);
}

TEST_F(SkinApplicationFrame, AltAloneOnAWindowWithoutMenuTracksItsSystemMenu)
{
    PlainWindow window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 400, 200);
    ::SetForegroundWindow(window.hwnd());
    ::SetFocus(window.hwnd());
    CKTKSkinObjectApplicationFrame* frame = FrameOf(window.hwnd());
    ASSERT_NE(frame, nullptr);
    size_t popups = 0;
    bool systemMenuBar = false;
    // The first tick looks at the tracked system menu. The second posts Escape twice: one for the
    // open popup and one for the bar that is still being tracked behind it.
    std::vector<std::function<void()>> steps = {
        [&] {
            popups = PopupRects().size();
            systemMenuBar = frame->m_pMenuBar->IsSystemMenuBar();
        },
        [&] {
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
            ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
        },
    };
    // Tracking starts here from posted keys, not from one sent message, so the steps and timers
    // are set up by hand around a message loop.
    g_steps = &steps;
    g_nextStep = 0;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 150, &StepTimerProc);
    UINT_PTR safety = ::SetTimer(nullptr, 0, 8000, &SafetyTimerProc);
    // Alt pressed and released alone, then Down opens the tracked menu.
    ::PostMessageW(window.hwnd(), WM_SYSKEYDOWN, VK_MENU, 0x20380001);
    ::PostMessageW(window.hwnd(), WM_SYSKEYUP, VK_MENU, 0xC0380001);
    ::PostMessageW(window.hwnd(), WM_KEYDOWN, VK_DOWN, 1);
    MSG msg;
    // The menu's own loop runs nested inside a dispatch, and the steps run there. Once the last
    // step has run and the menu has returned, the condition ends this loop. If the menu never
    // opens, the ticks arrive here instead, so the test fails on its counts and does not hang.
    while (g_nextStep < steps.size() && ::GetMessageW(&msg, nullptr, 0, 0)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::KillTimer(nullptr, timer);
    ::KillTimer(nullptr, safety);
    g_steps = nullptr;
    EXPECT_EQ(popups, 1u);
    EXPECT_TRUE(systemMenuBar);
    EXPECT_TRUE(PopupRects().empty());
    // The lent system menu is given back: still no bar.
    EXPECT_FALSE(frame->m_pMenuBar->IsSystemMenuBar());
    // The bar must be empty again, both in its items and in its rectangle, or the window would go
    // on showing a bar it has no menu for.
    EXPECT_EQ(frame->m_pMenuBar->GetItemCount(), 0);
    EXPECT_TRUE(frame->m_rcMenuBar.IsRectEmpty());
}

} // namespace
