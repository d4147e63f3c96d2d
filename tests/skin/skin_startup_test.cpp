// The application's start-up with the program's skin step: the skin is
// loaded from the program's resources before the first window, so that
// system colours and every window made afterwards come from it; with the
// step overridden nothing is patched.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AppHarness.h"
#include "UiTestSupport.h"
#include "connection/ProgramSkin.h"
#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "skin_hook_support.h"
#include "skin_window_test_ids.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"

namespace {

const COLORREF kSkinButtonFace = RGB(196, 213, 233);
const COLORREF kCaption[] = {RGB(0, 84, 227), RGB(122, 150, 223)};

class StartupApp : public CQUADRELLEApp {
public:
    explicit StartupApp(bool skinStep) : m_skinStep(skinStep) {}
    bool IsUserAdministrator() override { return true; }
    // The test program keeps its own handling of failures.
    void InstallCrashHandlers() override {}
    void LoadSkin() override
    {
        if (m_skinStep)
            CQUADRELLEApp::LoadSkin();
    }

private:
    bool m_skinStep;
};

// The caption of a dialog shown on the screen, as the dialog painted it.
COLORREF CaptionOfANewDialog()
{
    CDialog dlg;
    if (!ui_test::ShowModeless(dlg, IDD_SKIN_TEST_DIALOG))
        return CLR_INVALID;
    ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ui_test::PumpPending();
    CRect rcWindow;
    ::GetWindowRect(dlg.m_hWnd, &rcWindow);
    // Read from the window itself: another test program's window on the
    // shared display may cover it.
    HDC window = ::GetWindowDC(dlg.m_hWnd);
    const COLORREF caption = ::GetPixel(window, rcWindow.Width() / 2, 2);
    ::ReleaseDC(dlg.m_hWnd, window);
    dlg.DestroyWindow();
    return caption;
}

class SkinStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_ = std::filesystem::path(CString(GetProgramFolder() + L"TZQ71X.ini").GetString());
        hadIni_ = std::filesystem::exists(ini_);
        // A process that has not loaded a skin yet, with the manager's
        // defaults: every new window is skinned.
        skin_test::UnhookSkin();
        KTKGetSkinManager()->LoadSkin(nullptr, L"NoSuchSkin.ini");
        KTKGetSkinManager()->SetAutoApplyWindows(TRUE);
        SetSkinLoader(&LoadProgramSkin);
    }
    void TearDown() override
    {
        SetSkinLoader(nullptr);
        skin_test::UnhookSkin();
        KTKGetSkinManager()->DetachAll(TRUE);
        if (!hadIni_)
            std::filesystem::remove(ini_);
    }

    link_test::LocalAppDataScope appData_;
    std::filesystem::path ini_;
    bool hadIni_ = false;
};

TEST_F(SkinStartup, StartUpLoadsTheProgramsSkinBeforeTheFirstWindow)
{
    {
        auto app = std::make_unique<StartupApp>(true);
        EXPECT_FALSE(app->InitInstance());
    }
    CKTKSkinManager* manager = KTKGetSkinManager();
    EXPECT_TRUE(manager->IsEnabled());
    EXPECT_EQ(manager->GetApplyOptions(), 15u);
    EXPECT_EQ(manager->GetResourceFile()->GetModuleHandle(), ::GetModuleHandleW(nullptr));
    EXPECT_TRUE(KTKGetSkinApiHook()->IsInstalled());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), kSkinButtonFace);
    const COLORREF caption = CaptionOfANewDialog();
    EXPECT_TRUE(caption == kCaption[0] || caption == kCaption[1]) << std::hex << caption;
}

TEST_F(SkinStartup, WithTheSkinStepOverriddenNothingIsPatched)
{
    {
        auto app = std::make_unique<StartupApp>(false);
        EXPECT_FALSE(app->InitInstance());
    }
    EXPECT_FALSE(KTKGetSkinManager()->IsEnabled());
    EXPECT_FALSE(KTKGetSkinApiHook()->IsInstalled());
    EXPECT_NE(::GetSysColor(COLOR_BTNFACE), kSkinButtonFace);
    const COLORREF caption = CaptionOfANewDialog();
    EXPECT_NE(caption, kCaption[0]);
    EXPECT_NE(caption, kCaption[1]);
}

// The program keeps the toolkit's start-up registrations: a unit of a
// static library that nothing refers to is left out, initialisers and all.
// The name of the message they register is in the executable only with them.
TEST(ProgramStartup, KeepsTheToolkitsStartUpRegistrations)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    const std::string relative = SKIN_PROGRAM_FILE;
    program = program.substr(0, program.find_last_of(L'\\') + 1) + std::wstring(relative.begin(), relative.end());
    const std::filesystem::path file(program);
    std::ifstream stream(file, std::ios::binary);
    ASSERT_TRUE(stream) << "cannot read the program";
    std::string bytes(std::filesystem::file_size(file), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::wstring name = L"KTKNotificationSinkMTOnEvent";
    const std::string utf16(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(wchar_t));
    EXPECT_NE(std::string::npos, bytes.find(utf16));
}

} // namespace
