// Start-up as far as it goes without the main window: the administrator
// question, the general command log and the settings file.
#include "link_fixture.h"

#include "core/StartupFiles.h"
#include "framework/ModuleState.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace devicetest {
namespace {

// Replaces the two steps that depend on the machine or the process, so that InitInstance can run
// inside the test program.
class StartupApp : public CQUADRELLEApp {
public:
    explicit StartupApp(bool administrator) : m_administrator(administrator) {}
    bool IsUserAdministrator() override { return m_administrator; }
    // The test program keeps its own handling of failures.
    void InstallCrashHandlers() override {}

private:
    bool m_administrator;
};

class AppStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_ = std::filesystem::path(CString(GetProgramFolder() + L"TZQ71X.ini").GetString());
        // Remembered so that TearDown removes the settings file just when the test has created it
        // and leaves an existing one in place.
        hadIni_ = std::filesystem::exists(ini_);
    }
    void TearDown() override
    {
        if (!hadIni_)
            std::filesystem::remove(ini_);
    }

    link_test::LocalAppDataScope appData_;
    std::filesystem::path ini_;
    bool hadIni_ = false;
    std::vector<MessageBoxRequest> boxes_;
    // Records each box and answers No. Declared after the list it writes to, so it is destroyed
    // first.
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& r) {
        boxes_.push_back(r);
        return IDNO;
    }};
};

TEST_F(AppStartup, NonAdministratorIsAskedAndNoContinues)
{
    StartupApp app(false);
    // Set to something other than idle, so the check below shows that InitInstance resets it.
    app.m_correctionRequest = kRequestFull;
    EXPECT_FALSE(app.InitInstance());
    // ASSERT, because the next check indexes the first box.
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes_[0].type & MB_TYPEMASK);
    EXPECT_EQ(kRequestIdle, app.m_correctionRequest);
    // The log path must lie under the folder that appData_ supplies, not under the user's own.
    EXPECT_EQ(appData_.Path() + L"\\Halvorn\\DeviceInfo\\CommandLog.txt", app.m_commandLogPath);
    EXPECT_TRUE(std::filesystem::exists(ini_));
    EXPECT_EQ(1033, AfxGetUILanguage());
    EXPECT_NE(0u, app.m_gdiplusToken);
}

TEST_F(AppStartup, AdministratorIsNotAsked)
{
    StartupApp app(true);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(boxes_.empty());
}

} // namespace
} // namespace devicetest
