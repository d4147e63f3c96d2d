// How long the skin takes where the program feels it: loading the skin
// with its hooks over every loaded module, creating a window with and
// without the skin, painting the frame of a large skinned dialog, and
// making and first painting a dialog of forty standard controls. The
// figures are recorded and printed; the limits only catch gross slowness.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "UiTestSupport.h"
#include "framework/Dialog.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using skin_test::HookedSkinTest;
using skin_test::PlainWindow;

// Fractional milliseconds from a clock that never runs backwards: 1500 microseconds come out as
// 1.5. Taking the present time as the first step keeps the conversion out of the figure.
double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds per window created and destroyed.
double WindowCost(int count)
{
    // The window lives for one pass of the loop, so its making and its destruction both fall into
    // the timed span. The count must be above zero, because the total is divided by it.
    const auto start = Clock::now();
    for (int i = 0; i < count; i++)
        PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    return MsSince(start) / count;
}

// Ends a menu at its first idle moment, which comes once the popup has
// painted, and notes when that was.
Clock::time_point g_firstIdle;
// Set by the window procedure and cleared by the test before each menu; while it is set,
// g_firstIdle belongs to the menu now showing.
bool g_idleSeen = false;

// WM_ENTERIDLE reaches the menu's owner when the menu loop has run out of messages. The escape key
// is posted, not sent, so that the menu loop itself fetches it from the queue and closes the menu.
LRESULT CALLBACK IdleEndingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the first idle message counts; later ones would move the recorded time and post further
    // escape keys.
    if (message == WM_ENTERIDLE && !g_idleSeen) {
        g_idleSeen = true;
        g_firstIdle = Clock::now();
        ::PostMessageW(hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Median milliseconds to create the dialog of standard controls and paint
// it, its frame and every child once.
double ControlsDialogCost(int count)
{
    std::vector<double> costs;
    for (int i = 0; i < count; i++) {
        const auto start = Clock::now();
        CDialog dlg;
        // A negative cost tells the caller that the dialog could not be shown;
        // DialogOfStandardControls turns it into a failure with its checks for more than zero.
        if (!ui_test::ShowModeless(dlg, IDD_SKIN_TEST_CONTROLS))
            return -1;
        ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // RDW_UPDATENOW has finished the painting before the redraw call returned, so it is in the
        // figure, while the destruction below is not.
        costs.push_back(MsSince(start));
        dlg.DestroyWindow();
    }
    std::sort(costs.begin(), costs.end());
    // The middle of the sorted costs: index 3 of seven, index 0 of one. A count of zero would read
    // from an empty vector.
    return costs[costs.size() / 2];
}

class SkinTiming : public HookedSkinTest {};

TEST_F(SkinTiming, LoadingWindowsAndFramePainting)
{
    // Without the hooks in place beforehand, the timed load has to install them itself, which is
    // the slow part to be measured.
    skin_test::UnhookSkin();
    const auto load = Clock::now();
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    const double loadMs = MsSince(load);
    ASSERT_TRUE(KTKGetSkinApiHook()->IsInstalled());
    manager->SetAutoApplyWindows(TRUE);

    const int kWindows = 100;
    // A warm-up whose result is dropped, so that costs of first use don't fall on the skinned
    // figure alone.
    WindowCost(5);
    const double skinnedMs = WindowCost(kWindows);
    // The plain windows are measured with the skin taken off; it is then loaded again, because the
    // frame painting below needs a skinned dialog.
    skin_test::UnhookSkin();
    const double plainMs = WindowCost(kWindows);
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    manager->SetAutoApplyWindows(TRUE);

    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_SKIN_TEST_LARGE));
    // The recorded property names this size, so the two have to change together.
    dlg.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<double> paints;
    for (int i = 0; i < 21; i++) {
        const auto start = Clock::now();
        // A wParam of 1 asks for the whole frame to be painted, not just a region. The message is
        // sent, so the painting is over when the call returns.
        dlg.SendMessage(WM_NCPAINT, 1);
        paints.push_back(MsSince(start));
    }
    dlg.DestroyWindow();
    std::sort(paints.begin(), paints.end());
    // Index 10 of 21 sorted paints, with ten on either side, so a single slow paint does not move
    // the result.
    const double paintMs = paints[paints.size() / 2];

    RecordProperty("load_skin_ms", std::to_string(loadMs));
    RecordProperty("window_skinned_ms", std::to_string(skinnedMs));
    RecordProperty("window_plain_ms", std::to_string(plainMs));
    RecordProperty("ncpaint_800x600_median_ms", std::to_string(paintMs));
    std::printf("LoadSkin with hooks: %.1f ms; window created and destroyed: %.3f ms skinned, %.3f ms plain; "
                "WM_NCPAINT 800 x 600 dialog: median %.3f ms\n",
                loadMs, skinnedMs, plainMs, paintMs);
    EXPECT_LT(loadMs, 5000.0);
    EXPECT_LT(paintMs, 100.0);
}

TEST_F(SkinTiming, DialogOfStandardControls)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    manager->SetAutoApplyWindows(TRUE);
    // One unmeasured dialog first, so that the first-use costs are not charged to the skinned run,
    // which comes before the plain one.
    ControlsDialogCost(1);
    const double skinnedMs = ControlsDialogCost(7);
    skin_test::UnhookSkin();
    const double plainMs = ControlsDialogCost(7);
    // Catches the -1 of a dialog that was not shown, and keeps the ratio printed below from
    // dividing by zero.
    ASSERT_GT(skinnedMs, 0.0);
    ASSERT_GT(plainMs, 0.0);

    RecordProperty("controls_dialog_skinned_ms", std::to_string(skinnedMs));
    RecordProperty("controls_dialog_plain_ms", std::to_string(plainMs));
    std::printf("Dialog of 40 standard controls created and first painted: median %.1f ms skinned, %.1f ms plain "
                "(ratio %.2f)\n",
                skinnedMs, plainMs, skinnedMs / plainMs);
    EXPECT_LT(skinnedMs, 2000.0);
}

TEST_F(SkinTiming, PopupMenuAndButtonPainting)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &IdleEndingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTimingMenuOwner";
    ::RegisterClassW(&wc);
    HWND owner = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    HMENU menu = ::CreatePopupMenu();
    for (UINT i = 0; i < 30; i++) {
        // The tab splits label from shortcut: item 7 reads "Item 7" on the left and "Ctrl+7" in
        // the shortcut column, so both columns are measured and drawn.
        const std::wstring text = L"Item " + std::to_wstring(i) + L"\tCtrl+" + std::to_wstring(i);
        ::AppendMenuW(menu, MF_STRING, 100 + i, text.c_str());
    }
    std::vector<double> menus;
    for (int i = 0; i < 5; i++) {
        // Left set from the previous menu, the flag would make the procedure ignore this one, and
        // nothing would post the escape key that ends it.
        g_idleSeen = false;
        const auto start = Clock::now();
        ::TrackPopupMenu(menu, TPM_RETURNCMD, 60, 60, 0, owner, nullptr);
        ASSERT_TRUE(g_idleSeen);
        // Measured up to the first idle moment, not to the return of TrackPopupMenu, so that
        // closing the menu is left out.
        menus.push_back(std::chrono::duration<double, std::milli>(g_firstIdle - start).count());
    }
    ::DestroyMenu(menu);
    std::sort(menus.begin(), menus.end());
    const double menuMs = menus[menus.size() / 2];

    HWND button = ::CreateWindowExW(0, L"Button", L"Apply", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 25,
                                    owner, nullptr, wc.hInstance, nullptr);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen's context, since a fresh memory context holds a monochrome bitmap and
    // would yield one too. Its size is that of the button.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 90, 25);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    std::vector<double> prints;
    for (int i = 0; i < 101; i++) {
        // The button draws straight into the memory bitmap, so neither invalidation nor the screen
        // takes part in the figure.
        const auto start = Clock::now();
        ::SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        prints.push_back(MsSince(start));
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    ::DestroyWindow(owner);
    std::sort(prints.begin(), prints.end());
    const double printMs = prints[prints.size() / 2];

    RecordProperty("popup_30_items_first_paint_median_ms", std::to_string(menuMs));
    RecordProperty("push_button_printclient_median_ms", std::to_string(printMs));
    std::printf("30-item popup to its first painted frame: median %.2f ms; push button WM_PRINTCLIENT: median "
                "%.3f ms\n",
                menuMs, printMs);
    EXPECT_LT(menuMs, 2000.0);
    EXPECT_LT(printMs, 100.0);
}

} // namespace
