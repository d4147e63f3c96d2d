#pragma once
// CKTKRegistryManager: string values of the application's profile in the
// registry, below <root>\Software\<company>\<application>\<section>, the
// names taken from the application object. A section may instead be an
// absolute path starting with "HKCU\" or "HKLM\".

#include <windows.h>

#include "framework/String.h"

class CKTKRegistryManager {
public:
    explicit CKTKRegistryManager(HKEY hKeyRoot = HKEY_CURRENT_USER);
    virtual ~CKTKRegistryManager() = default;

    CKTKRegistryManager(const CKTKRegistryManager&) = delete;
    CKTKRegistryManager& operator=(const CKTKRegistryManager&) = delete;

    // Takes the company and application names from the application object
    // when either is missing; TRUE when both are known.
    BOOL EnsureNames();
    // Keys the caller closes; null on failure.
    virtual HKEY OpenAppKey(REGSAM samDesired);
    virtual HKEY OpenSectionKey(LPCTSTR lpszSection, REGSAM samDesired);

    // The default when the value cannot be read.
    CString ReadProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault);
    // A null value deletes the entry, a null entry the section's key.
    BOOL SaveProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // The result of the last registry call.
    LONG GetErrorCode() const { return m_lResult; }

private:
    HKEY OpenAbsoluteKey(LPCTSTR lpszPath, REGSAM samDesired);
    static HKEY RootFromPath(LPCTSTR lpszPath);

    HKEY m_hKeyRoot;
    CString m_strCompany;
    CString m_strApplication;
    LONG m_lResult = ERROR_SUCCESS;
};
