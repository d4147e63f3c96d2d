// The outer main window's dialog base loads and saves command bars under a
// profile name. The window hosts no collection, so both do nothing: the
// program's settings file and the application profile, in the registry key
// start-up sets or in an INI file, stay as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "main_window_world.h"
#include "settings_file_scope.h"

namespace connection_test {
namespace {

// The registry key start-up gives the application.
constexpr wchar_t kStartUpRegistryKey[] = L"应用程序向导生成的本地应用程序";
constexpr wchar_t kProfileName[] = L"MainWindow";

// Every value and sub-key below the key as text; empty when it is missing.
std::wstring DumpKey(HKEY hParent, const std::wstring& strPath)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hParent, strPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return L"";
    DWORD nMaxSubKey = 0;
    DWORD nMaxName = 0;
    DWORD nMaxData = 0;
    ::RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, &nMaxSubKey, nullptr, nullptr, &nMaxName, &nMaxData,
                       nullptr, nullptr);
    std::wstring strText = L"[" + strPath + L"]\n";
    std::vector<wchar_t> name(nMaxName + 1);
    std::vector<BYTE> data(nMaxData + 1);
    for (DWORD i = 0;; ++i) {
        DWORD cchName = static_cast<DWORD>(name.size());
        DWORD cbData = static_cast<DWORD>(data.size());
        DWORD dwType = 0;
        if (::RegEnumValueW(hKey, i, name.data(), &cchName, nullptr, &dwType, data.data(), &cbData) != ERROR_SUCCESS)
            break;
        strText += std::wstring(name.data(), cchName) + L"=" + std::to_wstring(dwType) + L":";
        for (DWORD b = 0; b < cbData; ++b)
            strText += std::to_wstring(data[b]) + L" ";
        strText += L"\n";
    }
    std::vector<wchar_t> subKey(nMaxSubKey + 1);
    for (DWORD i = 0;; ++i) {
        DWORD cchSubKey = static_cast<DWORD>(subKey.size());
        if (::RegEnumKeyExW(hKey, i, subKey.data(), &cchSubKey, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        strText += DumpKey(hKey, std::wstring(subKey.data(), cchSubKey));
    }
    ::RegCloseKey(hKey);
    return strText;
}

// Every section of an INI file, as GetPrivateProfileSection gives it.
std::wstring DumpIni(LPCWSTR lpszFile)
{
    std::vector<wchar_t> names(65536);
    const DWORD cchNames = ::GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), lpszFile);
    std::wstring strText;
    std::vector<wchar_t> section(65536);
    for (const wchar_t* pName = names.data(); pName < names.data() + cchNames && *pName;
         pName += std::wcslen(pName) + 1) {
        const DWORD cchSection =
            ::GetPrivateProfileSectionW(pName, section.data(), static_cast<DWORD>(section.size()), lpszFile);
        strText += L"[" + std::wstring(pName) + L"]" + std::wstring(section.data(), cchSection) + L"\n";
    }
    return strText;
}

// The application's profile switched to the registry key start-up gives it,
// or left in its INI file; put back when the scope ends.
class ApplicationProfileScope {
public:
    ApplicationProfileScope(CWinApp& app, bool bRegistry)
        : m_app(app)
        , m_pszRegistryKey(Copy(app.m_pszRegistryKey))
        , m_pszProfileName(Copy(app.m_pszProfileName))
    {
        if (bRegistry)
            m_app.SetRegistryKey(kStartUpRegistryKey);
    }
    ~ApplicationProfileScope()
    {
        std::free(const_cast<LPTSTR>(m_app.m_pszRegistryKey));
        std::free(const_cast<LPTSTR>(m_app.m_pszProfileName));
        m_app.m_pszRegistryKey = m_pszRegistryKey;
        m_app.m_pszProfileName = m_pszProfileName;
    }
    ApplicationProfileScope(const ApplicationProfileScope&) = delete;
    ApplicationProfileScope& operator=(const ApplicationProfileScope&) = delete;

    // What the profile holds now, wherever it is.
    std::wstring Dump() const
    {
        if (m_app.m_pszRegistryKey)
            return DumpKey(HKEY_CURRENT_USER, std::wstring(L"Software\\") + m_app.m_pszRegistryKey);
        return DumpIni(m_app.m_pszProfileName);
    }

private:
    static LPCTSTR Copy(LPCTSTR lpsz) { return lpsz ? _wcsdup(lpsz) : nullptr; }

    CWinApp& m_app;
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszProfileName;
};

TEST(MainWindowCommandBars, LoadAndSaveWithoutACollectionTouchNeitherSettingsNorProfile)
{
    MainWindowWorld& world = MainWindowWorld::Get();
    CT610MainDlg& dlg = world.MainDlg();
    ASSERT_EQ(dlg.GetCommandBars(), nullptr);

    const struct {
        const char* name;
        bool bRegistry;
    } cases[] = {{"registry key of start-up", true}, {"INI profile", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFileScope settings;
        ApplicationProfileScope profile(world.App(), c.bRegistry);
        const std::string strSettings = ReadSettingsText();
        const std::wstring strProfile = profile.Dump();

        dlg.LoadCommandBars(kProfileName);
        dlg.LoadCommandBars(kProfileName, TRUE);
        dlg.SaveCommandBars(kProfileName);

        EXPECT_EQ(dlg.GetCommandBars(), nullptr);
        EXPECT_EQ(ReadSettingsText(), strSettings);
        EXPECT_EQ(profile.Dump(), strProfile);
    }
}

} // namespace
} // namespace connection_test
