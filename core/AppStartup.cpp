// Start-up of the application object.

#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <lm.h>

#include "core/QUADRELLEApp.h"
#include "core/StartupFiles.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"

namespace {

constexpr LANGID kEnglishUiLanguage = 1033;
// "... run this program again!" with "[Yes] Exit the program!" and
// "[No] Continue running the program!"
constexpr UINT kStringNotAdministrator = 330;
constexpr DWORD kAllCommonControlClasses = 0xFF;
constexpr DWORD kLongestUserName = 256;

// Hooks through which other code supplies start-up steps. They must be set before InitInstance
// runs; a step whose hook is still null is skipped.
MainWindowRunner s_mainWindowRunner = nullptr;
BrowserAppFactory s_browserAppFactory = nullptr;
SkinLoader s_skinLoader = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(CQUADRELLEApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

void SetMainWindowRunner(MainWindowRunner runner)
{
    s_mainWindowRunner = runner;
}

void SetBrowserAppFactory(BrowserAppFactory factory)
{
    s_browserAppFactory = factory;
}

void SetSkinLoader(SkinLoader loader)
{
    s_skinLoader = loader;
}

// Runs the whole start-up in a fixed order and hands over to the main window runner at the end.
// The skin comes before anything that can open a window, including the administrator question.
BOOL CQUADRELLEApp::InitInstance()
{
    ::SetThreadUILanguage(kEnglishUiLanguage);
    AfxSetUILanguage(kEnglishUiLanguage);

    // Before the first window: every window from here on is skinned.
    LoadSkin();
    InstallCrashHandlers();

    Gdiplus::GdiplusStartupInput gdiplusInput;
    // The token identifies this GDI+ session and is kept in the object because shutting GDI+ down
    // requires it.
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);

    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), kAllCommonControlClasses};
    ::InitCommonControlsEx(&controls);

    CWinApp::InitInstance();
    // Browser pages need no control container: the browser application
    // object stands in its place, before the first page dialog.
    if (s_browserAppFactory)
        m_browserApp = s_browserAppFactory();

    m_correctionRequest = kRequestIdle;
    m_requestOption = 0;

    // The question appears only for a user not found to be an administrator. Yes ends the process
    // at once, before the log path is set or a settings file created.
    if (!IsUserAdministrator() && AfxMessageBox(kStringNotAdministrator, MB_YESNO) == IDYES)
        ::ExitProcess(0);

    m_deviceLink.SetCommandLogPath(BuildCommandLogPath());
    CreateSettingsFileIfMissing(GetProgramFolder());
    SetRegistryKey(L"应用程序向导生成的本地应用程序");
    if (s_mainWindowRunner)
        s_mainWindowRunner(*this);
    // As in MFC, FALSE means the framework does not enter its own message loop, so the runner has
    // to do its work within the call above.
    return FALSE;
}

void CQUADRELLEApp::LoadSkin()
{
    if (s_skinLoader)
        s_skinLoader(m_hInstance);
}

void CQUADRELLEApp::InstallCrashHandlers()
{
    m_crashHandler.InstallProcessHandlers();
    m_crashHandler.InstallThreadHandlers();
}

// Looks up the current user's account on the local machine and tests its privilege level. Any
// failed lookup counts as not an administrator, which makes InitInstance ask the user.
bool CQUADRELLEApp::IsUserAdministrator()
{
    // One element more than the longest name leaves room for the terminator, which the size passed
    // in also counts.
    wchar_t userName[kLongestUserName + 1] = {};
    DWORD size = kLongestUserName + 1;
    if (!::GetUserNameW(userName, &size))
        return false;
    USER_INFO_1* info = nullptr;
    if (::NetUserGetInfo(nullptr, userName, 1, reinterpret_cast<LPBYTE*>(&info)) != NERR_Success || !info)
        return false;
    // Read before the next call, which frees the buffer that NetUserGetInfo allocated.
    const bool administrator = info->usri1_priv == USER_PRIV_ADMIN;
    ::NetApiBufferFree(info);
    return administrator;
}
