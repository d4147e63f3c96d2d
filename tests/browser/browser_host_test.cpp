// The browser dialog base and its client with the real browser: loading,
// painting, input, page calls and the error page.

#include <gtest/gtest.h>

#include "BrowserTestSupport.h"
#include "UiTestSupport.h"
#include "browser/BrowserApp.h"

using namespace browser_test;

namespace {

class BrowserHostTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterReportExtension(); }
    PageFolder pages_;
};

TEST_F(BrowserHostTest, PageFilledWithOneColourShowsInTheDialog)
{
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open(320, 200));
    pages_.Write("green.html", "<html><body style='margin:0;background:rgb(10,200,30)'></body></html>");
    ASSERT_TRUE(dlg.Load(pages_.Url("green.html")));
    HWND browser = dlg.BrowserWindow();
    ASSERT_NE(browser, nullptr);
    bool painted = ui_test::PumpUntil(
        [&] {
            ui_test::WindowImage image = ui_test::CaptureScreen(dlg.GetSafeHwnd());
            return image.ShareOf(RGB(10, 200, 30), RECT{0, 0, image.Width(), image.Height()}) > 0.95;
        },
        kBrowserWaitMs);
    EXPECT_TRUE(painted);
    dlg.DestroyWindow();
}

}  // namespace
