// The version box opened from the launcher strip.
#include <gtest/gtest.h>

#include <windows.h>

#include "connection/AboutDlg.h"
#include "main_window_world.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

TEST(AboutBox, ShowsTheVersionWithItsHiddenButtonNeverUsable)
{
    CAboutDlg about;
    bool hidden = false;
    wchar_t caption[64] = {};
    wchar_t product[64] = {};
    ui_test::RunModal(about, [&](CDialog& dlg) {
        hidden = !(::GetWindowLongW(::GetDlgItem(dlg, IDC_ABOUT_HIDDEN), GWL_STYLE) & WS_VISIBLE);
        ::GetWindowTextW(dlg, caption, 64);
        ::GetDlgItemTextW(dlg, IDC_ABOUT_PRODUCT, product, 64);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(hidden);
    EXPECT_STREQ(L"Version information", caption);
    EXPECT_STREQ(L"Fusion control software V2.2.5", product);
}

} // namespace
} // namespace connection_test
