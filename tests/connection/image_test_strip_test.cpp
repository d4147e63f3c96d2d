// The "Image test" button of the "Other settings" strip: its dialog belongs to
// the outer main window, which stays disabled while it is open, so the
// dialog stays above it and a second press cannot open another copy.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "connection/MenuStrips.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

// What a timer saw from inside the dialog's modal loop.
struct Seen {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool mainEnabled = true;
    int ticks = 0;
};
Seen g_seen;
HWND g_main = nullptr;

BOOL CALLBACK FindImageTest(HWND hwnd, LPARAM found)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(hwnd, text, 64);
    if (::IsWindowVisible(hwnd) && std::wstring(text) == L"Image test") {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindImageTest, reinterpret_cast<LPARAM>(&dialog));
    // The dialog shows within a few ticks; a test never waits on it for long.
    if (!dialog && ++g_seen.ticks < 200)
        return;
    ::KillTimer(nullptr, timer);
    if (!dialog)
        return;
    g_seen.dialog = dialog;
    g_seen.owner = ::GetWindow(dialog, GW_OWNER);
    g_seen.mainEnabled = ::IsWindowEnabled(g_main) != FALSE;
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(ImageTestStrip, TheDialogBelongsToTheDisabledMainWindow)
{
    CT610MainDlg& mainDlg = MainWindowWorld::Get().MainDlg();
    COtherMenuDlg* strip = nullptr;
    const HWND tab = ::GetDlgItem(mainDlg, IDC_MAIN_TAB);
    for (HWND child = ::GetWindow(tab, GW_CHILD); child && !strip; child = ::GetWindow(child, GW_HWNDNEXT))
        strip = dynamic_cast<COtherMenuDlg*>(CWnd::FromHandlePermanent(child));
    ASSERT_TRUE(strip);

    g_main = mainDlg.GetSafeHwnd();
    g_seen = Seen{};
    ::SetTimer(nullptr, 0, 20, LookAndClose);
    strip->OnImageTest();

    ASSERT_TRUE(g_seen.dialog);
    EXPECT_EQ(g_seen.owner, g_main);
    EXPECT_FALSE(g_seen.mainEnabled) << "a second press would open a second copy";
    EXPECT_TRUE(::IsWindowEnabled(g_main));
}

} // namespace
} // namespace connection_test
