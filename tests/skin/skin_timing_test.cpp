// How long the skin takes where the program feels it: loading the skin
// with its hooks over every loaded module, creating a window with and
// without the skin, and painting the frame of a large skinned dialog. The
// figures are recorded and printed; the limits only catch gross slowness.

#include <gtest/gtest.h>

#include <windows.h>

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

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Milliseconds per window created and destroyed.
double WindowCost(int count)
{
    const auto start = Clock::now();
    for (int i = 0; i < count; i++)
        PlainWindow window(WS_OVERLAPPEDWINDOW, 0, 300, 200);
    return MsSince(start) / count;
}

class SkinTiming : public HookedSkinTest {};

TEST_F(SkinTiming, LoadingWindowsAndFramePainting)
{
    skin_test::UnhookSkin();
    const auto load = Clock::now();
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    const double loadMs = MsSince(load);
    ASSERT_TRUE(KTKGetSkinApiHook()->IsInstalled());
    manager->SetAutoApplyWindows(TRUE);

    const int kWindows = 100;
    WindowCost(5);
    const double skinnedMs = WindowCost(kWindows);
    skin_test::UnhookSkin();
    const double plainMs = WindowCost(kWindows);
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    manager->SetAutoApplyWindows(TRUE);

    CDialog dlg;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_SKIN_TEST_LARGE));
    dlg.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<double> paints;
    for (int i = 0; i < 21; i++) {
        const auto start = Clock::now();
        dlg.SendMessage(WM_NCPAINT, 1);
        paints.push_back(MsSince(start));
    }
    dlg.DestroyWindow();
    std::sort(paints.begin(), paints.end());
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

} // namespace
