/*
 * Holds the application object and takes the program from entry to message loop: constructing a
 * CWinApp makes it current, then AfxWinMain passes it the entry arguments, calls InitInstance and
 * runs it. The settings methods work on one of two stores. Until SetRegistryKey is called they use
 * an INI file named after the executable; from then on they use keys under
 * HKEY_CURRENT_USER\Software. The name strings are heap copies, replaced through ReplaceString and
 * freed by the destructor.
 */
#include "framework/WinApp.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "framework/DocTemplate.h"
#include "framework/ModuleState.h"
#include "framework/RecentFileList.h"
#include "framework/Wnd.h"

namespace {

CWinApp* g_app = nullptr;

// Strips directory and last extension: C:\Tools\Edit.exe gives Edit.
std::wstring ProgramFileTitle()
{
    const std::wstring path = AfxGetModuleFilePath();
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = title.rfind(L'.');
    if (dot != std::wstring::npos)
        title.resize(dot);
    return title;
}

// Frees the old string before copying the new one, so value must not point into the member's own
// string. Null just clears the member.
void ReplaceString(LPCTSTR& member, LPCWSTR value)
{
    free(const_cast<LPTSTR>(member));
    member = value ? _wcsdup(value) : nullptr;
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

LPCTSTR AfxGetAppName()
{
    return g_app ? g_app->m_pszAppName : nullptr;
}

CWinApp::CWinApp(LPCTSTR appName)
{
    // The program entry sets these again; filling them here lets a program
    // with another entry (a test program) use the application as well.
    m_hInstance = ::GetModuleHandleW(nullptr);
    const std::wstring exeName = ProgramFileTitle();
    ReplaceString(m_pszExeName, exeName.c_str());
    // Remembered so that TakeTitleFromResources leaves an explicitly given name alone.
    m_bNamedAtConstruction = appName != nullptr;
    ReplaceString(m_pszAppName, appName ? appName : exeName.c_str());
    ReplaceString(m_pszProfileName, (exeName + L".INI").c_str());

    // The previous application and thread are kept so that the destructor can put them back.
    m_pPreviousApp = g_app;
    g_app = this;
    m_pPreviousThread = afx_thread_detail::SetCurrentThread(this);
}

CWinApp::~CWinApp()
{
    // Each template leaves the list before it is deleted, so the list holds no dead pointer while
    // a template's destructor runs.
    while (!m_templateList.IsEmpty())
        delete m_templateList.RemoveHead();
    delete m_pRecentFileList;
    // An application constructed later may have become current; it then stays so.
    if (g_app == this)
        g_app = m_pPreviousApp;
    if (AfxGetThread() == this)
        afx_thread_detail::SetCurrentThread(m_pPreviousThread);
    ReplaceString(m_pszAppName, nullptr);
    ReplaceString(m_pszExeName, nullptr);
    ReplaceString(m_pszRegistryKey, nullptr);
    ReplaceString(m_pszProfileName, nullptr);
}

BOOL CWinApp::InitInstance()
{
    // The application's own start-up overrides this; the base has nothing to
    // prepare and lets the message loop run.
    return TRUE;
}

void CWinApp::TakeTitleFromResources()
{
    if (m_bNamedAtConstruction)
        return;
    CString title;
    // Without the string resource the name stays the executable's title.
    if (title.LoadString(AFX_IDS_APP_TITLE))
        ReplaceString(m_pszAppName, title);
}

void CWinApp::SetRegistryKey(LPCTSTR registryKey)
{
    // A non-null key is what switches the settings methods to the registry. The profile name
    // changes from the INI file to the application name as it is now, so a later change of name
    // does not move the settings. During InitInstance the title from the resources is already in
    // place.
    ReplaceString(m_pszRegistryKey, registryKey);
    ReplaceString(m_pszProfileName, m_pszAppName);
}

// Opens Software\registry key\profile name, creating the last two levels when absent. The caller
// closes the returned key; the parents can be closed here because an open child key does not
// depend on them.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    HKEY software = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ | KEY_WRITE, &software) != ERROR_SUCCESS)
        return nullptr;
    HKEY company = nullptr;
    HKEY app = nullptr;
    if (::RegCreateKeyExW(software, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &company, nullptr)
        == ERROR_SUCCESS) {
        if (::RegCreateKeyExW(company, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &app, nullptr)
            != ERROR_SUCCESS)
            app = nullptr;
        ::RegCloseKey(company);
    }
    ::RegCloseKey(software);
    return app;
}

// Creates the section when it is absent, even for a read. The caller closes the key.
HKEY CWinApp::GetSectionKey(LPCTSTR section)
{
    HKEY app = GetAppRegistryKey();
    if (!app)
        return nullptr;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                          nullptr)
        != ERROR_SUCCESS)
        key = nullptr;
    ::RegCloseKey(app);
    return key;
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    if (!m_pszRegistryKey)
        return ::GetPrivateProfileIntW(section, entry, defaultValue, m_pszProfileName);
    HKEY key = GetSectionKey(section);
    if (!key)
        return static_cast<UINT>(defaultValue);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    const LONG result = ::RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    // A value of another type, such as a number stored as text, counts as missing.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(defaultValue);
    // Negative numbers come back as their unsigned pattern: a stored -1 reads as 4294967295, and a
    // cast to int restores it.
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    if (!m_pszRegistryKey) {
        // Grow until the text fits: the profile API truncates silently.
        std::wstring buffer(256, L'\0');
        for (;;) {
            const DWORD length = ::GetPrivateProfileStringW(section, entry, defaultValue ? defaultValue : L"",
                                                            buffer.data(), static_cast<DWORD>(buffer.size()),
                                                            m_pszProfileName);
            // For a named entry, a cut text returns the buffer size less one: 255 in a buffer of
            // 256 doubles it, while 254 is known to be complete.
            if (length + 1 < buffer.size())
                return CString(buffer.c_str(), static_cast<int>(length));
            buffer.resize(buffer.size() * 2);
        }
    }
    const CString fallback(defaultValue);
    HKEY key = GetSectionKey(section);
    if (!key)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer and fetches just the type and the size in bytes.
    LONG result = ::RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    CString text;
    if (result == ERROR_SUCCESS && type == REG_SZ) {
        // "abc" stored with its terminator takes 8 bytes, so the capacity is 4 and the trimming
        // below brings the length to 3.
        const int capacity = static_cast<int>(size / sizeof(wchar_t));
        wchar_t* buffer = text.GetBufferSetLength(capacity);
        result = ::RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        // The stored text need not end with a terminator; ReleaseBuffer(-1)
        // would then read past it.
        int length = result == ERROR_SUCCESS ? static_cast<int>(size / sizeof(wchar_t)) : 0;
        while (length > 0 && buffer[length - 1] == L'\0')
            --length;
        text.ReleaseBuffer(length);
    }
    ::RegCloseKey(key);
    // Also covers a second query that failed, for instance because the value grew between the two
    // calls.
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return fallback;
    return text;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (!m_pszRegistryKey) {
        // The longest int, -2147483648, needs 11 characters and a terminator.
        wchar_t text[16];
        swprintf(text, 16, L"%d", value);
        return ::WritePrivateProfileStringW(section, entry, text, m_pszProfileName);
    }
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    const DWORD data = static_cast<DWORD>(value);
    const LONG result =
        ::RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    // The profile API itself deletes the entry for a null value and the whole section for a null
    // entry; the registry branch below does the same.
    if (!m_pszRegistryKey)
        return ::WritePrivateProfileStringW(section, entry, value, m_pszProfileName);
    if (!entry) {
        HKEY app = GetAppRegistryKey();
        if (!app)
            return FALSE;
        // Removes the section's key together with its values and subkeys.
        const LONG result = ::RegDeleteTreeW(app, section);
        ::RegCloseKey(app);
        return result == ERROR_SUCCESS;
    }
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    LONG result;
    if (!value) {
        // Deleting an entry that does not exist reports FALSE.
        result = ::RegDeleteValueW(key, entry);
    } else {
        // The size is in bytes and includes the terminator: "abc" gives 8.
        const DWORD size = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
        result = ::RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
    }
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

HICON CWinApp::LoadIcon(UINT resourceId) const
{
    return LoadIcon(MAKEINTRESOURCEW(resourceId));
}

HICON CWinApp::LoadIcon(LPCTSTR resourceName) const
{
    HINSTANCE module = AfxFindResourceHandle(resourceName, RT_GROUP_ICON);
    return module ? ::LoadIconW(module, resourceName) : nullptr;
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPTSTR commandLine, int showCommand)
{
    // The module state is set first, because the title lookup below reads from the resource
    // module.
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = instance;
    state->m_hCurrentResourceHandle = instance;
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = instance;
        app->m_lpCmdLine = commandLine;
        app->m_nCmdShow = showCommand;
        app->TakeTitleFromResources();
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPTSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    // Without an application object, which a program normally defines as a global, there is
    // nothing to run.
    if (!app || !AfxWinInit(instance, previousInstance, commandLine, showCommand))
        return -1;
    // A FALSE from InitInstance skips the message loop; ExitInstance still runs and supplies the
    // exit code.
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

void CWinApp::OnHelp()
{
    std::wstring helpFile = AfxGetModuleFilePath(m_hInstance);
    if (helpFile.empty())
        return;
    const size_t dot = helpFile.find_last_of(L'.');
    // The dot must follow the last backslash or slash: in C:\v1.2\app it belongs to the directory,
    // and cutting there would lose the file name.
    if (dot != std::wstring::npos && helpFile.find_last_of(L"\\/") < dot)
        helpFile.erase(dot);
    helpFile += L".HLP";
    // Without a help file the help viewer would only complain; stay silent.
    if (::GetFileAttributesW(helpFile.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    CWnd* mainWnd = AfxGetMainWnd();
    ::WinHelpW(mainWnd ? mainWnd->GetSafeHwnd() : nullptr, helpFile.c_str(), HELP_FINDER, 0);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // The list is optional; without one the path is ignored.
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}
