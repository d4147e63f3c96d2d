/*
 * Reads, writes and deletes string values in the registry, opening the keys afresh for each call.
 * Reading or writing a value goes through OpenSectionKey, which sends absolute paths to
 * OpenAbsoluteKey and opens other sections below the key from OpenAppKey. Sections are opened with
 * RegCreateKeyExW, so a missing one is created, even by a read. The open, query, set and delete
 * calls leave their result in m_lResult, and CKeyScope closes the handles that the profile methods
 * receive.
 */
#include "toolkit/foundation/RegistryManager.h"

#include <cwchar>
#include <vector>

#include "framework/WinApp.h"

namespace {

// Closes a key when the scope ends.
class CKeyScope {
public:
    explicit CKeyScope(HKEY hKey = nullptr)
        : m_hKey(hKey)
    {
    }
    ~CKeyScope()
    {
        if (m_hKey)
            ::RegCloseKey(m_hKey);
    }
    CKeyScope(const CKeyScope&) = delete;
    CKeyScope& operator=(const CKeyScope&) = delete;

    // Lets a registry call fill the scope directly. The scope must still be empty, as a handle
    // already held would be overwritten and not closed.
    HKEY* operator&() { return &m_hKey; }
    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey;
};

BOOL IsAbsolutePath(LPCTSTR lpszSection)
{
    // Only the first four characters count, and case matters: "HKCUx" passes here and is then
    // refused by OpenAbsoluteKey, which wants a backslash at index 4.
    return lpszSection && (std::wcsncmp(lpszSection, L"HKCU", 4) == 0 || std::wcsncmp(lpszSection, L"HKLM", 4) == 0);
}

} // namespace

CKTKRegistryManager::CKTKRegistryManager(HKEY hKeyRoot)
    : m_hKeyRoot(hKeyRoot)
{
}

BOOL CKTKRegistryManager::EnsureNames()
{
    if (m_strCompany.IsEmpty() || m_strApplication.IsEmpty()) {
        CWinApp* pApp = AfxGetApp();
        m_strCompany = pApp ? pApp->m_pszRegistryKey : nullptr;
        m_strApplication = pApp ? pApp->m_pszProfileName : nullptr;
    }
    return !m_strCompany.IsEmpty() && !m_strApplication.IsEmpty();
}

HKEY CKTKRegistryManager::OpenAppKey(REGSAM samDesired)
{
    if (!EnsureNames())
        return nullptr;
    // Software must exist, as it is only opened; company and application are created if missing.
    // The scopes close the two parents on each return path, which leaves the returned application
    // key usable.
    CKeyScope software;
    m_lResult = ::RegOpenKeyExW(m_hKeyRoot, L"Software", 0, samDesired, &software);
    if (m_lResult != ERROR_SUCCESS)
        return nullptr;
    CKeyScope company;
    m_lResult = ::RegCreateKeyExW(software, m_strCompany, 0, nullptr, 0, samDesired, nullptr, &company, nullptr);
    if (m_lResult != ERROR_SUCCESS)
        return nullptr;
    HKEY hApplication = nullptr;
    m_lResult =
        ::RegCreateKeyExW(company, m_strApplication, 0, nullptr, 0, samDesired, nullptr, &hApplication, nullptr);
    return m_lResult == ERROR_SUCCESS ? hApplication : nullptr;
}

HKEY CKTKRegistryManager::OpenSectionKey(LPCTSTR lpszSection, REGSAM samDesired)
{
    if (IsAbsolutePath(lpszSection))
        return OpenAbsoluteKey(lpszSection, samDesired);
    if (!EnsureNames() || !lpszSection)
        return nullptr;
    CKeyScope application(OpenAppKey(samDesired));
    if (!application)
        return nullptr;
    HKEY hSection = nullptr;
    m_lResult = ::RegCreateKeyExW(application, lpszSection, 0, nullptr, 0, samDesired, nullptr, &hSection, nullptr);
    return m_lResult == ERROR_SUCCESS ? hSection : nullptr;
}

HKEY CKTKRegistryManager::RootFromPath(LPCTSTR lpszPath)
{
    if (std::wcsncmp(lpszPath, L"HKCU", 4) == 0)
        return HKEY_CURRENT_USER;
    if (std::wcsncmp(lpszPath, L"HKLM", 4) == 0)
        return HKEY_LOCAL_MACHINE;
    return nullptr;
}

// Creates the path one level at a time, closing each parent once its child has been tried. For
// "HKCU\A\B", strRest is "A\B": the loop opens A and leaves "B", which the last call opens below
// A. The predefined root never goes into hIntermediate, so it is not closed.
HKEY CKTKRegistryManager::OpenAbsoluteKey(LPCTSTR lpszPath, REGSAM samDesired)
{
    HKEY hRoot = RootFromPath(lpszPath);
    // The root's name and its backslash go; nothing may be left empty.
    if (!hRoot || std::wcslen(lpszPath) <= 5 || lpszPath[4] != L'\\')
        return nullptr;
    CString strRest(lpszPath + 5);

    HKEY hParent = hRoot;
    HKEY hIntermediate = nullptr;
    int nSeparator;
    while ((nSeparator = strRest.Find(L'\\')) >= 0) {
        HKEY hNext = nullptr;
        m_lResult = ::RegCreateKeyExW(hParent, strRest.Left(nSeparator), 0, nullptr, 0, samDesired, nullptr, &hNext,
                                      nullptr);
        if (hIntermediate)
            ::RegCloseKey(hIntermediate);
        if (m_lResult != ERROR_SUCCESS)
            return nullptr;
        hIntermediate = hNext;
        hParent = hNext;
        strRest = strRest.Mid(nSeparator + 1);
    }
    HKEY hKey = nullptr;
    m_lResult = ::RegCreateKeyExW(hParent, strRest, 0, nullptr, 0, samDesired, nullptr, &hKey, nullptr);
    if (hIntermediate)
        ::RegCloseKey(hIntermediate);
    return m_lResult == ERROR_SUCCESS ? hKey : nullptr;
}

CString CKTKRegistryManager::ReadProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CKeyScope section(OpenSectionKey(lpszSection, KEY_READ));
    if (!section)
        return CString(lpszDefault);
    DWORD dwType = 0;
    DWORD dwSize = 0;
    m_lResult = ::RegQueryValueExW(section, lpszEntry, nullptr, &dwType, nullptr, &dwSize);
    if (m_lResult != ERROR_SUCCESS)
        return CString(lpszDefault);
    // The first query gave the size in bytes. For 10 bytes the buffer gets 10 / 2 + 1 = 6
    // characters; the extra zero ends text that was stored without its terminator.
    std::vector<wchar_t> buffer(dwSize / sizeof(wchar_t) + 1, L'\0');
    m_lResult =
        ::RegQueryValueExW(section, lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer.data()), &dwSize);
    if (m_lResult != ERROR_SUCCESS)
        return CString(lpszDefault);
    return CString(buffer.data());
}

BOOL CKTKRegistryManager::SaveProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszSection)
        return FALSE;
    if (!lpszEntry) {
        // RegDeleteKeyW needs the parent key and the name below it, and it fails when the section
        // has subkeys.
        CKeyScope application(OpenAppKey(0));
        if (!application)
            return FALSE;
        m_lResult = ::RegDeleteKeyW(application, lpszSection);
        return m_lResult == ERROR_SUCCESS;
    }

    CKeyScope section(OpenSectionKey(lpszSection, KEY_READ | KEY_WRITE));
    if (!section)
        return FALSE;
    if (!lpszValue) {
        m_lResult = ::RegDeleteValueW(section, lpszEntry);
    } else {
        // The size is in bytes and includes the terminator: "abc" gives (3 + 1) * 2 = 8.
        const DWORD dwBytes = static_cast<DWORD>((std::wcslen(lpszValue) + 1) * sizeof(wchar_t));
        m_lResult = ::RegSetValueExW(section, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), dwBytes);
    }
    return m_lResult == ERROR_SUCCESS;
}
