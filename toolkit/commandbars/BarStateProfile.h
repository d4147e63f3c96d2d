#pragma once
// One section of the application's profile as the bar state reads and
// writes it. Without an application object reads give the defaults and
// writes do nothing.

#include <windows.h>

#include "framework/String.h"

class KTKBarStateProfile {
public:
    explicit KTKBarStateProfile(const CString& strSection);

    int GetInt(LPCTSTR lpszEntry, int nDefault) const;
    // Whether the entry holds a number.
    BOOL HasValue(LPCTSTR lpszEntry) const;
    CString GetString(LPCTSTR lpszEntry) const;
    void WriteInt(LPCTSTR lpszEntry, int nValue) const;
    void WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue) const;
    void DeleteValue(LPCTSTR lpszEntry) const { WriteString(lpszEntry, nullptr); }
    void DeleteSection() const;
    BOOL WriteBinary(LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes) const;

    const CString& GetSection() const { return m_strSection; }

private:
    CString m_strSection;
};
