/*
 * Backs the browser tests with pages on disk and a dialog that keeps what its page does. A test
 * writes a page with PageFolder, shows the dialog with Open, then passes the page's URL to Load.
 * The callbacks only add to loadEnds and calls, and the waits poll those two members while pumping
 * messages.
 */
#include "BrowserTestSupport.h"

#include "UiTestSupport.h"
#include "browser/BrowserApp.h"
#include "resources/browser_ids.h"

namespace browser_test {

std::string PageFolder::Path() const
{
    return CefString(std::wstring(m_folder.Path())).ToString();
}

std::string PageFolder::Write(const std::string& relativePath, const std::string& html)
{
    std::wstring path = std::wstring(m_folder.Path()) + L"\\" + CefString(relativePath).ToWString();
    // Makes only the folder directly above the file. For a plain file name that is the test's own
    // folder, which exists already, so the call fails without effect.
    CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, html.data(), static_cast<DWORD>(html.size()), &written, nullptr);
    CloseHandle(file);
    return CefString(path).ToString();
}

std::string PageFolder::Url(const std::string& relativePath) const
{
    return "file://" + Path() + "//" + relativePath;
}

RecordingDlg::RecordingDlg()
    : CMyResizeDlg(IDD_OUTPUT_REMAP, nullptr)
{
}

bool RecordingDlg::Open(int clientWidth, int clientHeight)
{
    if (!ui_test::ShowModeless(*this, IDD_OUTPUT_REMAP))
        return false;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's share is window minus client size: if it takes 16 pixels, a client width of 400
    // needs a window 416 wide.
    SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + clientWidth,
        window.Height() - client.Height() + clientHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ui_test::PumpPending();
    return true;
}

bool RecordingDlg::Load(const std::string& url)
{
    CreateBrowser(url);
    return ui_test::PumpUntil([this] { return loadEnds > 0; }, kBrowserWaitMs);
}

bool RecordingDlg::WaitForCall(const std::string& name, DWORD timeoutMs)
{
    // Searches the whole record, so a call made before the wait began counts too.
    return ui_test::PumpUntil(
        [this, &name] {
            for (const PageCall& call : calls)
                if (call.name == name)
                    return true;
            return false;
        },
        timeoutMs);
}

HWND RecordingDlg::BrowserWindow() const
{
    return ::GetWindow(GetSafeHwnd(), GW_CHILD);
}

void RecordingDlg::JsCallCPP(std::string name, std::vector<std::string> args)
{
    calls.push_back({name, args, GetCurrentThreadId()});
}

void RecordingDlg::LoadEndCallBack()
{
    ++loadEnds;
}

void RegisterReportExtension()
{
    GetBrowserApp().RegisterExtension("v8/report", "native function report();");
}

} // namespace browser_test
