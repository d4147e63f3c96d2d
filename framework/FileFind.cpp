/*
 * Runs a directory search one entry ahead: m_next holds the entry already fetched, m_found the one
 * the getters read. FindFile fills only m_next, so the getters give empty or FALSE results until
 * FindNextFile has been called.
 */
#include "framework/FileFind.h"

#include "framework/File.h"

CFileFind::CFileFind()
    : m_hContext(nullptr)
    , m_bHasFound(false)
    , m_bHasNext(false)
    , m_found {}
    , m_next {}
{
}

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hContext && m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
    m_hContext = nullptr;
    m_bHasFound = false;
    m_bHasNext = false;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    if (!pstrName)
        pstrName = L"*.*";
    m_hContext = FindFirstFileW(pstrName, &m_next);
    if (m_hContext == INVALID_HANDLE_VALUE) {
        m_hContext = nullptr;
        return FALSE;
    }
    m_bHasNext = true;

    // The search folder: the full path of the pattern up to its last separator.
    CString fullPath = AfxGetFullPath(pstrName);
    if (fullPath.IsEmpty())
        fullPath = pstrName;
    int slash = -1;
    for (int i = 0; i < fullPath.GetLength(); ++i) {
        if (fullPath[i] == L'\\' || fullPath[i] == L'/')
            slash = i;
    }
    // Kept without its separator, which GetFilePath adds back: "C:\dir\*.txt" gives "C:\dir", and
    // "C:\*.txt" gives "C:".
    m_strRoot = slash >= 0 ? fullPath.Left(slash) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    // With matches a and b, the first call makes a current and returns TRUE, the second makes b
    // current and returns FALSE; a third returns FALSE and leaves b current.
    m_found = m_next;
    m_bHasFound = true;
    m_bHasNext = ::FindNextFileW(m_hContext, &m_next) != FALSE;
    return m_bHasNext;
}

CString CFileFind::GetFileName() const
{
    return m_bHasFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHasFound)
        return CString();
    return m_strRoot + L"\\" + m_found.cFileName;
}

BOOL CFileFind::IsDirectory() const
{
    return m_bHasFound && (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const wchar_t* name = m_found.cFileName;
    // The terminator checks keep out folders such as ".git" or "..x".
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}
