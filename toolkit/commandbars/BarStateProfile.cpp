/*
 * Passes each read and write to the application object with the section name fixed at
 * construction. The object is fetched anew on every call, so an instance may be created before the
 * application exists.
 */
#include "toolkit/commandbars/BarStateProfile.h"

#include "framework/WinApp.h"

KTKBarStateProfile::KTKBarStateProfile(const CString& strSection)
    : m_strSection(strSection)
{
}

int KTKBarStateProfile::GetInt(LPCTSTR lpszEntry, int nDefault) const
{
    CWinApp* pApp = AfxGetApp();
    // The cast brings the result back to a signed number, which entries such as a position of -1
    // depend on.
    return pApp ? static_cast<int>(pApp->GetProfileInt(m_strSection, lpszEntry, nDefault)) : nDefault;
}

BOOL KTKBarStateProfile::HasValue(LPCTSTR lpszEntry) const
{
    // A missing entry gives back either default; a stored number cannot
    // equal both.
    return GetInt(lpszEntry, 1) != 1 || GetInt(lpszEntry, 2) != 2;
}

CString KTKBarStateProfile::GetString(LPCTSTR lpszEntry) const
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetProfileString(m_strSection, lpszEntry, nullptr) : CString();
}

void KTKBarStateProfile::WriteInt(LPCTSTR lpszEntry, int nValue) const
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(m_strSection, lpszEntry, nValue);
}

void KTKBarStateProfile::WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue) const
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(m_strSection, lpszEntry, lpszValue);
}

void KTKBarStateProfile::DeleteSection() const
{
    // A null entry name removes the whole section, whereas DeleteValue passes a name with a null
    // value and removes one entry.
    WriteString(nullptr, nullptr);
}

BOOL KTKBarStateProfile::WriteBinary(LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes) const
{
    CWinApp* pApp = AfxGetApp();
    // Unlike the other writes, this one reports failure, including a missing application object.
    return pApp && pApp->WriteProfileBinary(m_strSection, lpszEntry, pData, nBytes);
}
