#include "toolkit/foundation/PropExchangeIniFile.h"

#include "toolkit/foundation/IniFileImage.h"

IMPLEMENT_DYNAMIC(CKTKPropExchangeIniFile, CKTKPropExchange)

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
    // What a section stored is in the file once the section goes.
    if (m_bChildSection || !m_bTempFile) {
        if (m_pImage)
            m_pImage->Flush();
        return;
    }
    if (m_pImage)
        m_pImage->Discard();
    if (!m_strFileName.IsEmpty())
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
            // A folder path that does not fit is not written at all: the
            // call gives the length it needs instead.
            const DWORD nPath = ::GetTempPathW(MAX_PATH, szTempPath);
            if (nPath == 0 || nPath >= MAX_PATH || !::GetTempFileNameW(szTempPath, L"ktk", 0, szTempFile))
                return FALSE;
            m_strFileName = szTempFile;
            m_bTempFile = TRUE;
        }
    }
    if (m_strFileName.IsEmpty())
        return FALSE;
    if (!m_pImage)
        m_pImage = std::make_shared<CKTKIniFileImage>(m_strFileName);
    return TRUE;
}

CString CKTKPropExchangeIniFile::ReadValue(LPCTSTR pszPropName) const
{
    CString strValue;
    m_pImage->GetValue(m_strSectionName, pszPropName, strValue);
    return strValue;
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

    // A file that was refused, or could not be written, keeps nothing.
    if (!OnBeforeExchange() || m_pImage->HasFailed()) {
        *m_pStoreLost = true;
        return FALSE;
    }
    if (IsStoredAsDefault(vtProp, pvProp, pvDefault)) {
        if (!m_bEmptySection)
            m_pImage->DeleteKey(m_strSectionName, pszPropName);
        return TRUE;
    }
    CString strValue;
    if (!ExchangePropText(strValue, vtProp, pvProp, pvDefault)) {
        *m_pStoreLost = true;
        return FALSE;
    }
    m_pImage->SetValue(m_strSectionName, pszPropName, strValue);
    return TRUE;
}

BOOL CKTKPropExchangeIniFile::Commit()
{
    // A value refused on the way is as lost as one the write dropped.
    const BOOL bWritten = !m_pImage || (m_pImage->Flush() && !m_pImage->HasFailed());
    return bWritten && !*m_pStoreLost;
}

CKTKPropExchange* CKTKPropExchangeIniFile::GetSection(LPCTSTR pszSection)
{
    OnBeforeExchange();
    CKTKPropExchangeIniFile* pSection = new CKTKPropExchangeIniFile(m_bLoading, m_strSectionName, pszSection);
    pSection->InitSection(this);
    pSection->m_strFileName = m_strFileName;
    pSection->m_bTempFile = m_bTempFile;
    pSection->m_pImage = m_pImage;
    pSection->m_pStoreLost = m_pStoreLost;
    return pSection;
}

void CKTKPropExchangeIniFile::EmptySection()
{
    if (m_bEmptySection || m_strSectionName.IsEmpty() || !OnBeforeExchange())
        return;
    m_bEmptySection = TRUE;
    // Written at once: the caller may read the file before the exchange
    // goes.
    m_pImage->DeleteSectionTree(m_strSectionName);
    // Values stored from now on are refused; the file must not lose the
    // section without them, so the deletion is dropped with the rest.
    if (!m_pImage->Flush())
        m_pImage->Discard();
}
