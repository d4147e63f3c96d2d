// The browser dialogs' window behaviour (edge hit test, draggable regions of
// the page) and the lifetime of the browser process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BrowserTestSupport.h"
#include "UiTestSupport.h"
#include "browser/BrowserApp.h"
#include "browser/SimpleHandler.h"
#include "cef/CefApp.h"
#include "framework/WinApp.h"

using namespace browser_test;

namespace {

// Checks how the dialog answers hit tests, how the client turns a page's draggable regions into a
// window region and a subclassed child window, and when the browser process ends. The region
// handling is first fed made-up rectangles on a plain child window, then a real page shows which
// rectangles CEF reports. For the process check the test program starts itself again with a filter
// that picks one disabled test; that child passes its browser's process id back through a file
// named in an environment variable.
TEST(BrowserDialogHitTest, EdgesResizeCornersResizeAndTheInsideMoves)
{
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open(300, 200));
    CRect window;
    dlg.GetWindowRect(&window);
    // The points are in screen coordinates, as WM_NCHITTEST expects. Two pixels inside the
    // top-left corner still counts as the left edge; the diagonal answer is expected at (6, 6).
    // HTCAPTION for the middle lets Windows move the dialog when it is dragged there.
    struct Case {
        const char* where;
        POINT point;
        LRESULT expected;
    } cases[] = {
        {"2 px inside the top-left corner", {window.left + 2, window.top + 2}, HTLEFT},
        {"(6, 6) from the top-left corner", {window.left + 6, window.top + 6}, HTTOPLEFT},
        {"2 px inside the right edge", {window.right - 2, window.CenterPoint().y}, HTRIGHT},
        {"(6, 6) from the bottom-right corner", {window.right - 6, window.bottom - 6}, HTBOTTOMRIGHT},
        {"the middle", window.CenterPoint(), HTCAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.point.x, c.point.y)), c.expected);
    }
    dlg.DestroyWindow();
}

// Puts a plain BUTTON over the dialog where a browser window would be, so the subclassing can be
// tested without loading a page.
class DraggableRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg_.Open(300, 200));
        app_.m_pMainWnd = &dlg_;
        child_ = ::CreateWindowW(
            L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, dlg_.GetSafeHwnd(), nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Cleared first, so that the application object never points to a destroyed dialog.
        app_.m_pMainWnd = nullptr;
        dlg_.DestroyWindow();
    }
    // Takes client coordinates of the child. The message is sent to the child itself, so it passes
    // through the subclass procedure while one is installed.
    LRESULT HitChildAt(int x, int y)
    {
        POINT point = {x, y};
        ::ClientToScreen(child_, &point);
        return ::SendMessageW(child_, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }

    CWinApp app_ {L"browser_tests"};
    RecordingDlg dlg_;
    HWND child_ = nullptr;
};

TEST_F(DraggableRegionTest, NonDraggableRegionCutsTheDraggableOneAndAnEmptyListRemovesTheSubclass)
{
    CefRefPtr<SimpleHandler> handler(new SimpleHandler);
    // Rectangles are x, y, width, height, so the second spans 50 to 150 both ways and cuts the
    // lower right quarter out of the first. (70, 20) stays draggable, (60, 60) is cut out, and
    // (120, 120) was never in a draggable rectangle.
    handler->OnDraggableRegionsChanged(nullptr, nullptr, {{{0, 0, 100, 100}, true}, {{50, 50, 100, 100}, false}});
    HRGN region = handler->GetDraggableRegion();
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    EXPECT_TRUE(PtInRegion(region, 70, 20));
    EXPECT_FALSE(PtInRegion(region, 60, 60));
    EXPECT_FALSE(PtInRegion(region, 120, 120));
    EXPECT_NE(::GetPropW(child_, L"CefParentWndProc"), nullptr);
    EXPECT_EQ(::GetPropW(child_, L"CefDraggableRegion"), region);
    // HTTRANSPARENT makes Windows ask the window underneath, here the dialog, which can then
    // answer as a caption. Outside the region the button's own HTCLIENT must come through.
    EXPECT_EQ(HitChildAt(10, 10), HTTRANSPARENT);
    EXPECT_EQ(HitChildAt(60, 60), HTCLIENT);

    // An empty list must undo everything: both window properties are gone and the point that was
    // draggable answers HTCLIENT again.
    handler->OnDraggableRegionsChanged(nullptr, nullptr, {});
    EXPECT_EQ(::GetPropW(child_, L"CefParentWndProc"), nullptr);
    EXPECT_EQ(::GetPropW(child_, L"CefDraggableRegion"), nullptr);
    EXPECT_EQ(HitChildAt(10, 10), HTCLIENT);
}

// Records the regions a page reports.
class RegionHandler : public SimpleHandler {
public:
    void OnDraggableRegionsChanged(
        CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const std::vector<CefDraggableRegion>& reported) override
    {
        // Keeps only the latest report and does not call the base class, so no window is
        // subclassed here.
        regions = reported;
        ++reports;
    }
    std::vector<CefDraggableRegion> regions;
    int reports = 0;
};

TEST(PageDraggableRegions, AppRegionElementsAreReported)
{
    PageFolder pages;
    pages.Write("regions.html",
        "<html><body style='margin:0'>"
        "<div style='position:absolute;left:0;top:0;width:120px;height:40px;-webkit-app-region:drag'></div>"
        "<div style='position:absolute;left:100px;top:0;width:20px;height:40px;-webkit-app-region:no-drag'>"
        "</div></body></html>");
    RecordingDlg host;
    ASSERT_TRUE(host.Open());
    CefRefPtr<RegionHandler> handler(new RegionHandler);
    CefWindowInfo info;
    CRect client;
    host.GetClientRect(&client);
    info.SetAsChild(host.GetSafeHwnd(), client);
    CefBrowserHost::CreateBrowser(
        info, handler.get(), pages.Url("regions.html"), CefBrowserSettings(), nullptr, nullptr);
    ASSERT_TRUE(ui_test::PumpUntil([&] { return handler->reports > 0; }, kBrowserWaitMs));
    // CEF reports the two elements separately and in page order. The drag rectangle keeps its full
    // width of 120 although the other covers its last 20 pixels, so cutting them out is left to
    // the client.
    ASSERT_EQ(handler->regions.size(), 2u);
    EXPECT_TRUE(handler->regions[0].draggable);
    EXPECT_EQ(handler->regions[0].bounds.width, 120);
    EXPECT_FALSE(handler->regions[1].draggable);
    EXPECT_EQ(handler->regions[1].bounds.x, 100);
    host.DestroyWindow();
}

// Run as a program of its own by the test below: starts the browser, notes
// its process and ends without shutting the browser library down.
TEST(BrowserProcessChild, DISABLED_StartsTheBrowserAndEnds)
{
    wchar_t note[MAX_PATH] = {};
    // The variable is set only by the parent test; without it the call returns 0 and the test
    // stops here.
    ASSERT_TRUE(::GetEnvironmentVariableW(L"BROWSER_PID_NOTE", note, MAX_PATH));
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.CreateBrowser("about:blank");
    ASSERT_TRUE(ui_test::PumpUntil([&] { return !dlg.GetHandler()->GetBrowserList().empty(); }, kBrowserWaitMs));
    // The temporary stream is closed at the end of this statement, so the id is in the file before
    // ExitProcess, which does not run the destructors of local objects.
    std::ofstream(std::filesystem::path(note)) << CefBrowserProcessId();
    ::ExitProcess(0);
}

// True when the Unix process has ended (gone, or a zombie nobody reaps).
bool UnixProcessEnded(int pid)
{
    // Under Wine drive Z: is the Unix root, so this reads /proc/<pid>/stat. The text stays empty
    // if the process no longer exists.
    std::ifstream stat(std::filesystem::path(L"Z:\\proc\\" + std::to_wstring(pid) + L"\\stat"));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The line reads "pid (name) state ...", and the name may itself contain brackets, so the last
    // one counts. In "812 (a) b) Z 1" the state Z stands two characters after it.
    size_t end = text.rfind(')');
    return text.empty() || (end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'Z');
}

TEST(BrowserProcessLifetime, NoBrowserProcessRemainsAfterTheProgramEnds)
{
    // The check sees a browser process that runs: this program's own.
    RecordingDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.CreateBrowser("about:blank");
    ASSERT_TRUE(ui_test::PumpUntil([&] { return !dlg.GetHandler()->GetBrowserList().empty(); }, kBrowserWaitMs));
    ASSERT_GT(CefBrowserProcessId(), 0);
    EXPECT_FALSE(UnixProcessEnded(CefBrowserProcessId()));
    dlg.DestroyWindow();

    test_support::TempFolder folder;
    std::wstring note = std::wstring(folder.Path()) + L"\\browser.pid";
    ::SetEnvironmentVariableW(L"BROWSER_PID_NOTE", note.c_str());
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The child's test is disabled so that normal runs skip it, hence the second option. The
    // string must be writable because CreateProcessW may change the command line in place.
    std::wstring command =
        L"\"" + std::wstring(program) + L"\" --gtest_filter=BrowserProcessChild.* --gtest_also_run_disabled_tests";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    ASSERT_TRUE(
        ::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
    // A child that hangs for a minute is ended, so it cannot outlive this test.
    if (::WaitForSingleObject(child.hProcess, 60000) != WAIT_OBJECT_0)
        ::TerminateProcess(child.hProcess, 1);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(child.hThread);
    ::SetEnvironmentVariableW(L"BROWSER_PID_NOTE", nullptr);

    int pid = 0;
    std::ifstream(std::filesystem::path(note)) >> pid;
    // Without a readable note pid stays 0; the check below would find no such process and pass for
    // the wrong reason.
    ASSERT_GT(pid, 0);
    bool ended = false;
    // The browser process may end a little after the child, so it gets up to 10 seconds, checked
    // every 100 ms.
    for (int waited = 0; waited < 10000 && !ended; waited += 100) {
        ended = UnixProcessEnded(pid);
        if (!ended)
            ::Sleep(100);
    }
    EXPECT_TRUE(ended);
}

} // namespace
