/*
 * Builds the application object for device-link tests inside scopes that replace the link timings,
 * the application data folder and message boxes, and undoes them in reverse order. OpenApp must
 * run before ConnectAppTcp or the edit check, since both use app_ directly. Boxes reach boxes_
 * through the responder, and the text and icon queries read them there.
 */
#include "AppHarness.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "device/CommandLog.h"
#include "framework/Encoding.h"

namespace link_test {

LocalAppDataScope::LocalAppDataScope()
{
    SetLocalAppDataFolderOverride(m_folder.Path());
}

LocalAppDataScope::~LocalAppDataScope()
{
    SetLocalAppDataFolderOverride(CString());
}

LinkTimings ShortTcpTimings()
{
    // A silent processor costs about a second; a replying one on a busy
    // two-core machine, where every test shares one Wine server, still
    // gets its reply in.
    LinkTimings timings;
    timings.ethernetReadableWaitMs = 400;
    timings.tcpExchangeTimeoutMs = 600;
    timings.udpReceiveTimeoutMs = 500;
    return timings;
}

void AppHarness::OpenApp(const LinkTimings& timings)
{
    // The scopes come before the application so that its constructor and BuildCommandLogPath
    // already run under them.
    timings_ = std::make_unique<LinkTimingsScope>(timings);
    appData_ = std::make_unique<LocalAppDataScope>();
    // boxAnswer_ is read at each box, so a test may change the answer between boxes.
    responder_ = std::make_unique<CMessageBoxResponderScope>([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return boxAnswer_;
    });
    app_ = std::make_unique<CQUADRELLEApp>();
    app_->m_commandLogPath = app_->BuildCommandLogPath();
}

void AppHarness::CloseApp()
{
    // The application goes first, so a box shown during its destruction is still answered and
    // recorded.
    app_.reset();
    responder_.reset();
    appData_.reset();
    timings_.reset();
}

void AppHarness::ConnectAppTcp(const char* address)
{
    app_->m_ethernetPort.m_host = Encoding::FromUtf8(address);
    // A failed assertion leaves this function only: m_connectKind stays as it was and the caller
    // runs on.
    ASSERT_EQ(1, app_->m_ethernetPort.ConnectTcp());
    app_->m_connectKind = kConnectEthernet;
}

std::vector<CString> AppHarness::BoxTexts() const
{
    std::vector<CString> texts;
    for (const MessageBoxRequest& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

std::vector<UINT> AppHarness::BoxIcons() const
{
    std::vector<UINT> icons;
    for (const MessageBoxRequest& box : boxes_)
        icons.push_back(box.type & MB_ICONMASK);
    return icons;
}

CString AppHarness::Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void AppHarness::ExpectEditsToSayOnceWithoutAConnection(
    const std::vector<std::pair<const char*, std::function<void()>>>& edits)
{
    for (const bool connected : {false, true}) {
        // Only the kind is set, no link is opened, and it is left at kConnectEthernet afterwards.
        app_->m_connectKind = connected ? kConnectEthernet : kConnectNone;
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(std::string(name) + (connected ? ", connected" : ", not connected"));
            boxes_.clear();
            edit();
            // A box comes once the edit's handler has ended.
            if (!connected)
                ui_test::PumpUntil([this] { return !boxes_.empty(); }, 2000);
            // Any box would come within a turn of its timer.
            ui_test::PumpPending(150);
            // Comparing whole lists makes a second box fail as well as a missing one.
            EXPECT_EQ(connected ? std::vector<CString>{} : std::vector<CString>{Text(346)}, BoxTexts());
        }
    }
}

} // namespace link_test
