// The application frame's menu bar inside the skinned frame: its place in
// the non-client area, wrapping, hit testing and pixels; and the skinned
// system menu for a right click on the caption.

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinObjectFrame.h"
#include "toolkit/skin/SkinPopupMenu.h"

namespace {

using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

std::vector<std::function<void()>>* g_steps = nullptr;
size_t g_nextStep = 0;

void CALLBACK StepTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_steps && g_nextStep < g_steps->size())
        (*g_steps)[g_nextStep++]();
}

void CALLBACK SafetyTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    ::ReleaseCapture();
}

size_t OpenPopupCount()
{
    size_t count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (::IsWindowVisible(hWnd) && wcscmp(name, L"KTKSkinManagerMenu") == 0)
                ++*reinterpret_cast<size_t*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class SkinApplicationFrame : public HookedSkinTest {
protected:
    CKTKSkinObjectApplicationFrame* FrameOf(HWND hWnd)
    {
        return dynamic_cast<CKTKSkinObjectApplicationFrame*>(ObjectOf(hWnd));
    }

    static CPoint ClientOrigin(HWND hWnd)
    {
        CRect rcWindow;
        ::GetWindowRect(hWnd, &rcWindow);
        CPoint origin(0, 0);
        ::ClientToScreen(hWnd, &origin);
        return CPoint(origin.x - rcWindow.left, origin.y - rcWindow.top);
    }

    static HMENU BarMenu()
    {
        HMENU menu = ::CreateMenu();
        for (LPCWSTR text : {L"&File", L"&Edit", L"&View", L"&Window", L"&Help"})
            ::AppendMenuW(menu, MF_STRING, 100, text);
        return menu;
    }
};

TEST_F(SkinApplicationFrame, AWindowWithoutMenuOrAChildHasNoBar)
{
    PlainWindow plain(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    CKTKSkinObjectApplicationFrame* frame = FrameOf(plain.hwnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->m_rcMenuBar.IsRectEmpty());
    EXPECT_EQ(ClientOrigin(plain.hwnd()).y, frame->GetFrameBorders().top);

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
    const int cyRow = ::GetSystemMetrics(SM_CYMENUSIZE);
    const CRect borders = frame->GetFrameBorders();
    ASSERT_FALSE(frame->m_rcMenuBar.IsRectEmpty());
    EXPECT_EQ(frame->m_rcMenuBar.Height(), cyRow + 1);
    EXPECT_EQ(ClientOrigin(window.hwnd()).y, borders.top + cyRow + 1);

    // Pixels: face right of the last item, the window colour on the last line.
    CRect rcWindow;
    ::GetWindowRect(window.hwnd(), &rcWindow);
    Canvas canvas(rcWindow.Width(), rcWindow.Height());
    ::SendMessageW(window.hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_NONCLIENT);
    const CRect& bar = frame->m_rcMenuBar;
    EXPECT_EQ(canvas.At(bar.right - 3, bar.top + 2), frame->GetColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(bar.right - 3, bar.bottom - 1), frame->GetColor(COLOR_WINDOW));

    const CPoint onBar(rcWindow.left + bar.left + 5, rcWindow.top + bar.top + 5);
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(onBar.x, onBar.y)), HTMENU);
    EXPECT_EQ(frame->MenuBarHitTest(onBar), 0);

    // Too narrow for one row: the bar wraps and the client area shrinks.
    ::SetWindowPos(window.hwnd(), nullptr, 0, 0, 140, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    const CPoint onCaption(rcWindow.left + rcWindow.Width() / 3, rcWindow.top + frame->GetFrameBorders().top / 2);
    ASSERT_EQ(::SendMessageW(window.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(onCaption.x, onCaption.y)), HTCAPTION);

    size_t popups = 0;
    UINT defaultItem = 0;
    std::vector<std::function<void()>> steps = {
        [&] {
            popups = OpenPopupCount();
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
    EXPECT_EQ(OpenPopupCount(), 0u);
}

} // namespace
