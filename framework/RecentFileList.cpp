/*
 * Keeps paths in an array whose size the constructor fixes; Add and Remove shift names within it,
 * and an empty string marks a free entry. GetDisplayName shortens a copy, so the stored path stays
 * whole.
 */
#include "framework/RecentFileList.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart)
    , m_strSectionName(lpszSection)
    , m_strEntryFormat(lpszEntryFormat)
    , m_nMaxDisplayLength(std::max(nMaxDispLen, 0))
{
    m_arrNames.SetSize(std::max(nSize, 1));
}

int CRecentFileList::GetAddSourceIndex(const CString& strPath) const
{
    for (int i = 0; i < GetSize(); i++) {
        if (m_arrNames[i].CompareNoCase(strPath) == 0)
            return i;
    }
    return GetSize() - 1;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    // A copy, since lpszPathName may point into an entry that the shift below overwrites.
    const CString strPath = lpszPathName;
    if (strPath.IsEmpty())
        return;
    const int nFrom = GetAddSourceIndex(strPath);
    // Runs from the back so that no name is lost before it has moved: with A, B, C and C added
    // again, B goes to 2, A to 1 and C to 0.
    for (int i = nFrom; i > 0; i--)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    for (int i = nIndex; i < GetSize() - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[GetSize() - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    strName = strPath;
    if (lpszCurDir && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        ::_wcsnicmp(strPath, lpszCurDir, static_cast<size_t>(nCurDir)) == 0)
        strName = strPath.Mid(nCurDir);
    if (m_nMaxDisplayLength > 0 && strName.GetLength() > m_nMaxDisplayLength) {
        // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
        strName = strName.Mid(strName.ReverseFind(L'\\') + 1);
        if (!bAtLeastName && strName.GetLength() > m_nMaxDisplayLength)
            strName = strName.Left(m_nMaxDisplayLength);
    }
    return TRUE;
}
