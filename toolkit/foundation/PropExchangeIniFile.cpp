#include "toolkit/foundation/PropExchangeIniFile.h"

#include <vector>

IMPLEMENT_DYNAMIC(CKTKPropExchangeIniFile, CKTKPropExchange)

namespace {

constexpr DWORD kFirstValueLength = 256;
constexpr DWORD kFirstSectionNamesLength = 8000;

} // namespace

CKTKPropExchangeIniFile::CKTKPropExchangeIniFile(BOOL bLoading, LPCTSTR lpszParentSection, LPCTSTR lpszSection)
    : CKTKPropExchange(bLoading)
{
    if (lpszParentSection)
        m_strSectionName = CString(lpszParentSection) + L"\\" + lpszSection;
    else
        m_strSectionName = lpszSection;
    m_bEmptySection = TRUE;
}

CKTKPropExchangeIniFile::~CKTKPropExchangeIniFile()
{
    if (!m_bChildSection && m_bTempFile && !m_strFileName.IsEmpty())
        ::DeleteFileW(m_strFileName);
}

void CKTKPropExchangeIniFile::SetFileName(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return;
    m_strFileName = lpszFileName;
    m_bTempFile = FALSE;
    m_bEmptySection = FALSE;
}

BOOL CKTKPropExchangeIniFile::OnBeforeExchange()
{
    if (!m_bInitialized) {
        CKTKPropExchange::OnBeforeExchange();
        if (m_strFileName.IsEmpty()) {
            wchar_t szTempPath[MAX_PATH];
            wchar_t szTempFile[MAX_PATH];
            if (!::GetTempPathW(MAX_PATH, szTempPath) || !::GetTempFileNameW(szTempPath, L"ktk", 0, szTempFile))
                return FALSE;
            m_strFileName = szTempFile;
            m_bTempFile = TRUE;
        }
    }
    return !m_strFileName.IsEmpty();
}

CString CKTKPropExchangeIniFile::ReadValue(LPCTSTR pszPropName) const
{
    // The profile functions cut a value to the buffer without telling, so
    // a value that fills the buffer is read again with a larger one.
    std::vector<wchar_t> buffer(kFirstValueLength);
    for (;;) {
        const DWORD nRead = ::GetPrivateProfileStringW(m_strSectionName, pszPropName, L"", buffer.data(),
                                                       static_cast<DWORD>(buffer.size()), m_strFileName);
        if (nRead + 1 < buffer.size())
            return CString(buffer.data(), static_cast<int>(nRead));
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

BOOL CKTKPropExchangeIniFile::ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault)
{
    if (m_bLoading) {
        if (!OnBeforeExchange())
            return LoadDefault(vtProp, pvProp, pvDefault);
        CString strValue = ReadValue(pszPropName);
        if (strValue.IsEmpty())
            return LoadDefault(vtProp, pvProp, pvDefault);
        return ExchangePropText(strValue, vtProp, pvProp, pvDefault);
    }

    if (!OnBeforeExchange())
        return FALSE;
    if (IsStoredAsDefault(vtProp, pvProp, pvDefault)) {
        if (!m_bEmptySection)
            ::WritePrivateProfileStringW(m_strSectionName, pszPropName, nullptr, m_strFileName);
        return TRUE;
    }
    CString strValue;
    if (!ExchangePropText(strValue, vtProp, pvProp, pvDefault))
        return FALSE;
    return ::WritePrivateProfileStringW(m_strSectionName, pszPropName, strValue, m_strFileName);
}

CKTKPropExchange* CKTKPropExchangeIniFile::GetSection(LPCTSTR pszSection)
{
    OnBeforeExchange();
    CKTKPropExchangeIniFile* pSection = new CKTKPropExchangeIniFile(m_bLoading, m_strSectionName, pszSection);
    pSection->InitSection(this);
    pSection->m_strFileName = m_strFileName;
    pSection->m_bTempFile = m_bTempFile;
    return pSection;
}

void CKTKPropExchangeIniFile::EmptySection()
{
    if (m_bEmptySection || m_strSectionName.IsEmpty())
        return;
    m_bEmptySection = TRUE;

    std::vector<wchar_t> names(kFirstSectionNamesLength);
    DWORD nRead = 0;
    for (;;) {
        nRead = ::GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), m_strFileName);
        if (nRead + 2 < names.size())
            break;
        names.assign(names.size() * 2, L'\0');
    }

    const int nLength = m_strSectionName.GetLength();
    for (const wchar_t* pszName = names.data(); *pszName; pszName += wcslen(pszName) + 1) {
        if (wcsncmp(pszName, m_strSectionName, nLength) != 0)
            continue;
        if (pszName[nLength] == L'\0' || pszName[nLength] == L'\\')
            ::WritePrivateProfileStringW(pszName, nullptr, nullptr, m_strFileName);
    }
}
