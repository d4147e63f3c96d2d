#pragma once
// What the browser tests share: pages written into a folder of the test's
// own, a browser dialog that records what its page does, and waits that
// pump messages for a bounded time.

#include <string>
#include <vector>

#include "TempFolder.h"
#include "browser/MyResizeDlg.h"

namespace browser_test {

// Longest wait for the browser: its first start under Wine takes seconds.
constexpr DWORD kBrowserWaitMs = 30000;

// Pages of one test, in a folder that goes with the object.
class PageFolder {
public:
    // Writes the page (UTF-8) and returns its path.
    std::string Write(const std::string& relativePath, const std::string& html);
    // The program's way of naming a page: "file://" + folder + "//" + path.
    std::string Url(const std::string& relativePath) const;
    std::string Path() const;

private:
    test_support::TempFolder m_folder;
};

// A page call as the dialog received it.
struct PageCall {
    std::string name;
    std::vector<std::string> args;
    DWORD thread = 0;
};

// A browser dialog (template of the routing page) that records load ends
// and page calls.
class RecordingDlg : public CMyResizeDlg {
public:
    RecordingDlg();
    // Shows the dialog modeless at the size given (client pixels).
    bool Open(int clientWidth = 400, int clientHeight = 300);
    // Starts the browser on the URL and waits for the first load end.
    bool Load(const std::string& url);
    // Waits until the page has made a call of that name.
    bool WaitForCall(const std::string& name, DWORD timeoutMs = kBrowserWaitMs);
    HWND BrowserWindow() const;

    void JsCallCPP(std::string name, std::vector<std::string> args) override;
    void LoadEndCallBack() override;

    int loadEnds = 0;
    std::vector<PageCall> calls;
};

// The extension through which the test pages report: report(name, ...).
void RegisterReportExtension();

} // namespace browser_test
