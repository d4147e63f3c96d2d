/*
 * Keeps each property as one registry value under the section's key, which is opened at the first
 * exchange and then held. ExchangeProp sends a load to LoadValue and a store to StoreValue, and
 * the two must agree on the form of each type: REG_DWORD for integers, REG_BINARY for floating
 * point, text for strings, rectangles and sizes. Stores reach the registry at once, so there is no
 * commit step. A section borrows the open key of the exchange that made it and can use it only
 * while that key stays open.
 */
#include "toolkit/foundation/PropExchangeRegistry.h"

#include <shlwapi.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CKTKPropExchangeRegistry, CKTKPropExchange)

CKTKPropExchangeRegistry::CKTKPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSection)
    : CKTKPropExchange(bLoading)
    , m_hParentKey(hParentKey)
    , m_strSectionName(lpszSection)
{
    // Only a key opened here is marked for closing; a key passed in stays the caller's.
    if (!m_hParentKey) {
        CWinApp* pApp = AfxGetApp();
        m_hParentKey = pApp ? pApp->GetAppRegistryKey() : nullptr;
        m_bCloseParentKey = m_hParentKey != nullptr;
    }
}

// The tag selects this constructor so that a null parent stays null. Otherwise a section whose
// parent key failed to open would land directly below the application's key.
CKTKPropExchangeRegistry::CKTKPropExchangeRegistry(BOOL bLoading, HKEY hParentKey, LPCTSTR lpszSection, SectionOf)
    : CKTKPropExchange(bLoading)
    , m_hParentKey(hParentKey)
    , m_strSectionName(lpszSection)
{
}

CKTKPropExchangeRegistry::~CKTKPropExchangeRegistry()
{
    if (m_hSectionKey)
        ::RegCloseKey(m_hSectionKey);
    if (m_bCloseParentKey && m_hParentKey)
        ::RegCloseKey(m_hParentKey);
}

// Gives TRUE when the section key is open, and must come before each use of m_hSectionKey. Without
// a parent key it fails before any registry call.
BOOL CKTKPropExchangeRegistry::OnBeforeExchange()
{
    if (!m_hParentKey)
        return FALSE;
    if (!m_bInitialized) {
        CKTKPropExchange::OnBeforeExchange();
        // Creates the key when it is missing, also when loading; the access asked for then covers
        // reading only, and writing only when storing.
        if (::RegCreateKeyExW(m_hParentKey, m_strSectionName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              m_bLoading ? KEY_READ : KEY_WRITE, nullptr, &m_hSectionKey, nullptr)
            != ERROR_SUCCESS)
            m_hSectionKey = nullptr;
    }
    return m_hSectionKey != nullptr;
}

// Asks for the size first, then for the data. If the value grows between the two calls, the second
// one fails and the result is FALSE.
BOOL CKTKPropExchangeRegistry::QueryText(LPCTSTR pszPropName, CString& strValue) const
{
    DWORD nSize = 0;
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, nullptr, nullptr, &nSize) != ERROR_SUCCESS)
        return FALSE;
    // Room for a terminator the stored value may lack.
    std::vector<wchar_t> buffer(nSize / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                           &nSize)
        != ERROR_SUCCESS)
        return FALSE;
    // Takes the text up to the first null. Four bytes holding "ab" without a terminator get a
    // buffer of 4 / 2 + 1 = 3 characters, the last one zero.
    strValue = buffer.data();
    return TRUE;
}

BOOL CKTKPropExchangeRegistry::SetText(LPCTSTR pszPropName, const CString& strValue)
{
    // The size of a REG_SZ value is in bytes and includes the terminator: "ab" gives (2 + 1) * 2 =
    // 6.
    const DWORD nBytes = static_cast<DWORD>((strValue.GetLength() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.GetString()),
                            nBytes)
        == ERROR_SUCCESS;
}

// A value that is missing or does not fit its type gives the default, and the property is written
// only after the whole value has been read.
BOOL CKTKPropExchangeRegistry::LoadValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        DWORD dwValue = 0;
        // Data longer than four bytes makes the query fail, which leads to the default.
        DWORD nSize = sizeof(dwValue);
        if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue),
                               &nSize)
            != ERROR_SUCCESS)
            return LoadDefault(vtProp, pvProp, pvDefault);
        // Copies just the low bytes the type needs: 0x0000FFFE read as a short is -2.
        std::memcpy(pvProp, &dwValue, GetVarTypeSize(vtProp));
        return TRUE;
    }
    case VT_R4:
    case VT_R8: {
        // Stored as REG_BINARY of the value's own size.
        BYTE value[sizeof(double)] = {};
        DWORD nSize = sizeof(value);
        DWORD dwType = REG_NONE;
        // The size check keeps a stored float from being read as a double: 4 bytes against the 8
        // expected gives the default.
        if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, &dwType, value, &nSize) != ERROR_SUCCESS
            || dwType != REG_BINARY || nSize != static_cast<DWORD>(GetVarTypeSize(vtProp)))
            return LoadDefault(vtProp, pvProp, pvDefault);
        std::memcpy(pvProp, value, nSize);
        return TRUE;
    }
    case VT_LPSTR: {
        CString strValue;
        if (!QueryText(pszPropName, strValue))
            return LoadDefault(vtProp, pvProp, pvDefault);
        *static_cast<CString*>(pvProp) = strValue;
        // An empty text that is stored counts as a value; only a missing or unreadable one gives
        // the default.
        return TRUE;
    }
    case VT_KTK_RECT: {
        CString strValue;
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        // All four numbers must be there: "10, 20" yields two and falls back to the default.
        if (!QueryText(pszPropName, strValue)
            || std::swscanf(strValue, L"%i, %i, %i, %i", &nLeft, &nTop, &nRight, &nBottom) != 4)
            return LoadDefault(vtProp, pvProp, pvDefault);
        *static_cast<RECT*>(pvProp) = RECT{nLeft, nTop, nRight, nBottom};
        return TRUE;
    }
    case VT_KTK_SIZE: {
        CString strValue;
        int cx = 0, cy = 0;
        if (!QueryText(pszPropName, strValue) || std::swscanf(strValue, L"%i, %i", &cx, &cy) != 2)
            return LoadDefault(vtProp, pvProp, pvDefault);
        *static_cast<SIZE*>(pvProp) = SIZE{cx, cy};
        return TRUE;
    }
    // Types without a registry form, such as VT_DATE and VT_VARIANT, return FALSE and leave the
    // property as it was.
    default:
        return FALSE;
    }
}

BOOL CKTKPropExchangeRegistry::StoreValue(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp)
{
    switch (vtProp) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        DWORD dwValue = 0;
        // The upper bytes stay zero for the smaller types, with no sign extension: the short -2 is
        // stored as 0x0000FFFE, and LoadValue takes the low bytes back.
        std::memcpy(&dwValue, pvProp, GetVarTypeSize(vtProp));
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                sizeof(dwValue))
            == ERROR_SUCCESS;
    }
    case VT_R4:
    case VT_R8:
        // Writes the raw bytes at the type's own size, which LoadValue checks.
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_BINARY, static_cast<const BYTE*>(pvProp),
                                GetVarTypeSize(vtProp))
            == ERROR_SUCCESS;
    case VT_LPSTR:
        return SetText(pszPropName, *static_cast<CString*>(pvProp));
    case VT_KTK_RECT: {
        const RECT& rc = *static_cast<RECT*>(pvProp);
        CString strValue;
        strValue.Format(L"%i, %i, %i, %i", static_cast<int>(rc.left), static_cast<int>(rc.top),
                        static_cast<int>(rc.right), static_cast<int>(rc.bottom));
        return SetText(pszPropName, strValue);
    }
    case VT_KTK_SIZE: {
        const SIZE& size = *static_cast<SIZE*>(pvProp);
        CString strValue;
        strValue.Format(L"%i, %i", static_cast<int>(size.cx), static_cast<int>(size.cy));
        return SetText(pszPropName, strValue);
    }
    default:
        return FALSE;
    }
}

BOOL CKTKPropExchangeRegistry::ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (m_bLoading) {
        // Loading without a key still gives the property its default, while storing without one
        // fails.
        if (!OnBeforeExchange())
            return LoadDefault(vtProp, pvProp, pvDefault);
        return LoadValue(pszPropName, vtProp, pvProp, pvDefault);
    }
    if (!OnBeforeExchange())
        return FALSE;
    if (IsStoredAsDefault(vtProp, pvProp, pvDefault)) {
        // Removes an older value, which would otherwise be loaded in place of the default. The
        // result is ignored because the value may not exist.
        if (!m_bEmptySection)
            ::RegDeleteValueW(m_hSectionKey, pszPropName);
        return TRUE;
    }
    return StoreValue(pszPropName, vtProp, pvProp);
}

// When loading, a null pData asks for a buffer from malloc that the caller frees; otherwise nBytes
// is the capacity of the caller's buffer, and a larger blob is refused. There is no default for a
// blob.
BOOL CKTKPropExchangeRegistry::ExchangeBlob(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    if (!OnBeforeExchange())
        return FALSE;
    if (!m_bLoading)
        return ::RegSetValueExW(m_hSectionKey, pszPropName, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;

    DWORD nSize = 0;
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, nullptr, nullptr, &nSize) != ERROR_SUCCESS)
        return FALSE;
    BOOL bAllocated = FALSE;
    if (!pData) {
        pData = static_cast<BYTE*>(std::malloc(nSize ? nSize : 1));
        if (!pData)
            return FALSE;
        nBytes = nSize;
        bAllocated = TRUE;
    } else if (nBytes < nSize) {
        return FALSE;
    }
    if (::RegQueryValueExW(m_hSectionKey, pszPropName, nullptr, nullptr, pData, &nSize) != ERROR_SUCCESS) {
        // Undoes only the allocation made here, so the caller never gets a buffer without data; a
        // buffer of the caller's own is left alone.
        if (bAllocated) {
            std::free(pData);
            pData = nullptr;
            nBytes = 0;
        }
        return FALSE;
    }
    return TRUE;
}

CKTKPropExchange* CKTKPropExchangeRegistry::GetSection(LPCTSTR pszSection)
{
    // Opens the key first because the section takes its handle. If that fails, the section gets a
    // null parent, loads defaults and refuses stores.
    OnBeforeExchange();
    CKTKPropExchangeRegistry* pSection =
        new CKTKPropExchangeRegistry(m_bLoading, m_hSectionKey, pszSection, SectionOf{});
    pSection->InitSection(this);
    return pSection;
}

void CKTKPropExchangeRegistry::EmptySection()
{
    CKTKPropExchange::EmptySection();
    // The handle is closed before the deletion, since a handle to a deleted key is of no further
    // use.
    if (m_hSectionKey) {
        ::RegCloseKey(m_hSectionKey);
        m_hSectionKey = nullptr;
    }
    if (m_hParentKey)
        ::SHDeleteKeyW(m_hParentKey, m_strSectionName);
    // Lets the next OnBeforeExchange create the key again.
    m_bInitialized = FALSE;
}
