// The browser dialog base and its client with the real browser: loading,
// painting, input, page calls and the error page.

#include <gtest/gtest.h>

#include "BrowserTestSupport.h"
#include "UiTestSupport.h"
#include "browser/BrowserApp.h"
#include "browser/SimpleHandler.h"

using namespace browser_test;

namespace {

// Runs the browser dialog and its client against real HTML files written into a page folder. A
// test writes its page, opens a dialog, creates a browser in it and then pumps window messages
// until a condition holds or a timeout passes, because loading, painting and page calls arrive
// while messages are handled. Pages answer through report(...), which the fixture registers before
// each test and which ends up in a list of recorded calls. The error page text and the client
// without a browser are checked directly, with no page involved.
class BrowserHostTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterReportExtension(); }

    PageFolder pages_;
};

// A plain client (as the black level page uses it) that keeps its page
// calls.
class ReportingHandler : public SimpleHandler {
public:
    void JsCallCPP(std::string name, std::vector<std::string> args) override
    {
        // The thread is taken inside the call, so a test can compare it with its own.
        calls.push_back({name, args, GetCurrentThreadId()});
    }
    std::vector<PageCall> calls;
};

TEST_F(BrowserHostTest, PageLoadsAfterTheBrowserIsCreatedAndEachFrameEndsItsLoad)
{
    pages_.Write("sub.html", "<html><body>inner</body></html>");
    pages_.Write("framed.html", "<html><body><iframe src='sub.html'></iframe></body></html>");
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    // Zero also means "not sampled yet": the condition below stores the browser count while
    // exactly one load end has been seen, and the later check wants 1, so the browser is already
    // listed when its first frame finishes.
    size_t browsersAtFirstLoadEnd = 0;
    dlg.CreateBrowser(pages_.Url("framed.html"));
    ASSERT_TRUE(ui_test::PumpUntil(
        [&] {
            if (dlg.loadEnds == 1 && !browsersAtFirstLoadEnd)
                browsersAtFirstLoadEnd = dlg.GetHandler()->GetBrowserList().size();
            return dlg.loadEnds >= 2;
        },
        kBrowserWaitMs));
    EXPECT_EQ(browsersAtFirstLoadEnd, 1u);
    // Two load ends are expected, one for framed.html and one for sub.html in its iframe. The
    // extra 300 ms give a surplus third one time to show up.
    ui_test::PumpPending(300);
    EXPECT_EQ(dlg.loadEnds, 2);
    dlg.DestroyWindow();
    EXPECT_TRUE(ui_test::PumpUntil([&] { return dlg.GetHandler()->GetBrowserList().empty(); }));
}

TEST_F(BrowserHostTest, PageFilledWithOneColourShowsInTheDialog)
{
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open(320, 200));
    pages_.Write("green.html", "<html><body style='margin:0;background:rgb(10,200,30)'></body></html>");
    ASSERT_TRUE(dlg.Load(pages_.Url("green.html")));
    // A finished load does not mean the pixels are on the screen yet, so the capture is repeated
    // until the colour shows. More than 95 percent must match, which leaves room for a few other
    // pixels.
    bool painted = ui_test::PumpUntil(
        [&] {
            ui_test::WindowImage image = ui_test::CaptureScreen(dlg.GetSafeHwnd());
            return image.ShareOf(RGB(10, 200, 30), RECT {0, 0, image.Width(), image.Height()}) > 0.95;
        },
        kBrowserWaitMs);
    EXPECT_TRUE(painted);
    dlg.DestroyWindow();
}

TEST_F(BrowserHostTest, ClickOnAPageButtonReachesThePage)
{
    pages_.Write("button.html",
        "<html><body style='margin:0'><button style='width:200px;height:100px' "
        "onclick=\"report('clicked')\">Press</button></body></html>");
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    ASSERT_TRUE(dlg.Load(pages_.Url("button.html")));
    // With no body margin the 200 x 100 button starts at the page's origin, so (50, 50) lies well
    // inside it. The click is only posted; the wait that follows lets it be handled.
    ui_test::PostClick(dlg.BrowserWindow(), POINT {50, 50});
    EXPECT_TRUE(dlg.WaitForCall("report"));
    ASSERT_FALSE(dlg.calls.empty());
    EXPECT_EQ(dlg.calls.front().args, std::vector<std::string> {"clicked"});
    dlg.DestroyWindow();
}

TEST_F(BrowserHostTest, ResizingGivesTheBrowserTheFullClientSize)
{
    pages_.Write("size.html",
        "<html><body><script>onresize = function() { report(innerWidth + 'x' + innerHeight); };"
        "</script></body></html>");
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open(300, 200));
    ASSERT_TRUE(dlg.Load(pages_.Url("size.html")));
    // Drops any size reported while the page was loading, so that only reports made after this
    // resize can satisfy the wait at the end.
    dlg.calls.clear();
    CRect window, client;
    dlg.GetWindowRect(&window);
    dlg.GetClientRect(&client);
    // Window size minus client size is what the frame takes up; adding 420 x 260 to it gives a
    // client area of exactly that size.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + 420, window.Height() - client.Height() + 260,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT browser = {};
    ::GetWindowRect(dlg.BrowserWindow(), &browser);
    // The browser's rectangle comes in screen coordinates. Relative to the dialog's client area it
    // must start at (0, 0) and end at (420, 260), right after SetWindowPos and without pumping.
    dlg.ScreenToClient(&browser);
    EXPECT_EQ(browser.left, 0);
    EXPECT_EQ(browser.top, 0);
    EXPECT_EQ(browser.right, 420);
    EXPECT_EQ(browser.bottom, 260);
    // The page learns its new size later than the window does and may report sizes in between, so
    // only the latest call has to read 420x260.
    EXPECT_TRUE(ui_test::PumpUntil(
        [&] { return !dlg.calls.empty() && dlg.calls.back().args == std::vector<std::string> {"420x260"}; },
        kBrowserWaitMs));
    dlg.DestroyWindow();
}

TEST_F(BrowserHostTest, PageCallReachesJsCallCppOnTheUiThreadWithItsStringsInOrder)
{
    pages_.Write("call.html", "<html><body><script>report('first', 7, 'second');</script></body></html>");
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.CreateBrowser(pages_.Url("call.html"));
    ASSERT_TRUE(dlg.WaitForCall("report"));
    // The number 7 is missing on purpose: only the string arguments are passed on, and they keep
    // their order.
    EXPECT_EQ(dlg.calls.front().args, (std::vector<std::string> {"first", "second"}));
    EXPECT_EQ(dlg.calls.front().thread, GetCurrentThreadId());
    dlg.DestroyWindow();
}

TEST_F(BrowserHostTest, CanvasAppRunsOnlyForLightLeakageBandPages)
{
    // The page defines canvasApp but never calls it, so a "canvasApp" report proves that the
    // client did.
    const std::string page = "<html><body><script>function canvasApp() { report('canvasApp'); }</script></body></html>";
    pages_.Write("Light leakage band\\page.html", page);
    pages_.Write("other\\page.html", page);
    struct Case {
        const char* folder;
        bool expectCanvasApp;
    } cases[] = {{"Light leakage band", true}, {"other", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // This dialog only lends its window as the parent; the browser created below has the
        // ReportingHandler as its client.
        RecordingDlg host;
        ASSERT_TRUE(host.Open());
        CefRefPtr<ReportingHandler> handler(new ReportingHandler);
        CefWindowInfo info;
        CRect client;
        host.GetClientRect(&client);
        info.SetAsChild(host.GetSafeHwnd(), client);
        // A marker queued behind canvasApp shows that the load end has run.
        handler->AddPendingJavaScript("report('loaded');");
        CefBrowserHost::CreateBrowser(info, handler.get(), pages_.Url(std::string(c.folder) + "//page.html"),
            CefBrowserSettings(), nullptr, nullptr);
        ASSERT_TRUE(ui_test::PumpUntil(
            [&] {
                for (const PageCall& call : handler->calls)
                    if (call.args == std::vector<std::string> {"loaded"})
                        return true;
                return false;
            },
            kBrowserWaitMs));
        // Calls keep their order, so canvasApp comes before the marker if it ran; otherwise
        // "loaded" is the first entry. The wait above guarantees that the list is not empty.
        bool canvasApp = handler->calls.front().args == std::vector<std::string> {"canvasApp"};
        EXPECT_EQ(canvasApp, c.expectCanvasApp);
        host.DestroyWindow();
    }
}

TEST_F(BrowserHostTest, MissingFileShowsTheErrorPageWithTheUrlAsText)
{
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    const std::string url = pages_.Url("missing<b>page.html");
    ASSERT_TRUE(dlg.Load(url));
    // The first load end is the error page's.
    dlg.ExecuteJavaScript("report(document.body.innerText, String(document.getElementsByTagName('b').length));");
    ASSERT_TRUE(dlg.WaitForCall("report"));
    // innerText gives the text as displayed, so the URL must read exactly as requested, with its
    // <b>. The count of b elements must be 0; an unescaped URL would have created one.
    const std::vector<std::string>& shown = dlg.calls.front().args;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Failed to load URL " + url + " with error ERR_FILE_NOT_FOUND (-6).");
    EXPECT_EQ(shown[1], "0");
    dlg.DestroyWindow();
}

TEST(BrowserErrorPageTest, EscapesTheUrlAndTheErrorText)
{
    // Each special character is escaped once: the & of the URL becomes &amp;, while the entities
    // made for < and > are not escaped again.
    EXPECT_EQ(SimpleHandler::ErrorPage("file://C:/a<b>&\"'.html", "ERR_<x>", -6),
        "<html><body bgcolor=\"white\"><h2>Failed to load URL file://C:/a&lt;b&gt;&amp;&quot;&#39;.html with "
        "error ERR_&lt;x&gt; (-6).</h2></body></html>");
}

TEST(BrowserClientTest, RefusesDragsAndClosingWithoutBrowsersDoesNothing)
{
    CefRefPtr<SimpleHandler> handler(new SimpleHandler);
    // Returning true from OnDragEnter tells CEF to cancel the drag.
    EXPECT_TRUE(handler->OnDragEnter(nullptr, nullptr, DRAG_OPERATION_COPY));
    handler->CloseAllBrowsers(false);
    handler->CloseAllBrowsers(true);
    // Lets anything the two close calls may have queued run before the list is checked.
    ui_test::PumpPending();
    EXPECT_TRUE(handler->GetBrowserList().empty());
}

TEST_F(BrowserHostTest, DevToolsEntryOpensAPopupThatJoinsTheBrowserList)
{
    pages_.Write("plain.html", "<html><body>plain</body></html>");
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    ASSERT_TRUE(dlg.Load(pages_.Url("plain.html")));
    CefRefPtr<SimpleHandler> handler = dlg.GetHandler();
    CefRefPtr<CefBrowser> page = handler->GetBrowserList().front();
    // True means that the client has handled the command itself; the next command id, tried below,
    // gets false and is left to CEF.
    EXPECT_TRUE(handler->OnContextMenuCommand(page, page->GetMainFrame(), nullptr, kDevToolsCommand, 0));
    ASSERT_TRUE(ui_test::PumpUntil([&] { return handler->GetBrowserList().size() == 2; }, kBrowserWaitMs));
    // The popup joined after the page, so it is the last entry.
    HWND popup = handler->GetBrowserList().back()->GetHost()->GetWindowHandle();
    wchar_t title[32] = {};
    ::GetWindowTextW(popup, title, 32);
    EXPECT_STREQ(title, L"DevTools");
    EXPECT_FALSE(handler->OnContextMenuCommand(page, page->GetMainFrame(), nullptr, kDevToolsCommand + 1, 0));
    // One call has to close both the page and the popup. The list empties only while messages are
    // pumped, and the local reference keeps the handler alive to look at.
    handler->CloseAllBrowsers(false);
    EXPECT_TRUE(ui_test::PumpUntil([&] { return handler->GetBrowserList().empty(); }, kBrowserWaitMs));
    dlg.DestroyWindow();
}

} // namespace
