#pragma once
// The application object as the device-link tests use it: link timings of
// the test's choosing, local application data (and so the command log) in a
// folder of the test's own, and message boxes answered and recorded.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "core/QUADRELLEApp.h"
#include "device/LinkTimings.h"
#include "framework/MessageBox.h"

namespace link_test {

// A folder of the test's own in place of the user's local application data
// while the object lives.
class LocalAppDataScope {
public:
    LocalAppDataScope();
    ~LocalAppDataScope();
    LocalAppDataScope(const LocalAppDataScope&) = delete;
    LocalAppDataScope& operator=(const LocalAppDataScope&) = delete;

    const CString& Path() const { return m_folder.Path(); }

private:
    test_support::TempFolder m_folder;
};

// TCP-only timings short enough that a silent processor fails within about a
// second.
LinkTimings ShortTcpTimings();

// For fixtures to derive from next to their test base.
class AppHarness {
protected:
    // Creates app_ with its command log path under the test's folder; message
    // boxes are answered with boxAnswer_ from now on.
    void OpenApp(const LinkTimings& timings);
    // Deletes the application and restores what OpenApp changed.
    void CloseApp();
    // Connects app_ over TCP to the simulator at `address`.
    void ConnectAppTcp(const char* address);
    // The texts of the message boxes shown so far.
    std::vector<CString> BoxTexts() const;
    // Their icons (MB_ICON* flags), in the same order.
    std::vector<UINT> BoxIcons() const;
    // A string of the test program's string table.
    static CString Text(UINT id);
    // Runs each edit without a connection and then with one: without, the
    // operator is told once that the processor is not connected (string
    // 346); with, nothing is said.
    void ExpectEditsToSayOnceWithoutAConnection(
        const std::vector<std::pair<const char*, std::function<void()>>>& edits);

    std::unique_ptr<LinkTimingsScope> timings_;
    std::unique_ptr<LocalAppDataScope> appData_;
    std::vector<MessageBoxRequest> boxes_;
    int boxAnswer_ = IDOK;
    std::unique_ptr<CMessageBoxResponderScope> responder_;
    std::unique_ptr<CQUADRELLEApp> app_;
};

} // namespace link_test
