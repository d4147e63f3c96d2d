#pragma once
// CRecentFileList: the most recently used files, newest first, as the
// application's File menu lists them. The list knows the profile section
// its names belong to; the names are full paths.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/String.h"

// The command of the first recent file in a menu; the next files follow.
#define ID_FILE_MRU_FILE1 0xE110

class CRecentFileList {
public:
    // Room for nSize names (at least one). Display names longer than
    // nMaxDispLen (0: no limit) shrink to the file name.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.GetSize()); }
    // The full path at the index; empty past the last file.
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }

    // Puts the file first; an entry for the same file (compared without
    // regard to case) moves up instead of being repeated, and the oldest
    // falls off a full list.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);

    // The name a menu shows for the file at the index: relative to the
    // current directory lpszCurDir (with its trailing backslash; nCurDir
    // characters) when the file lies in it, else the full path; cut to the
    // file name when longer than the list allows, and, unless bAtLeastName,
    // that name cut to the allowed length. FALSE for an empty entry or an
    // index out of range.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;

    const CString& GetSectionName() const { return m_strSectionName; }
    const CString& GetEntryFormat() const { return m_strEntryFormat; }

    UINT m_nStart;

protected:
    // The entry an Add of the path moves to the top: the path's own entry,
    // else the last one, which drops off.
    int GetAddSourceIndex(const CString& strPath) const;

    CStringArray m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nMaxDisplayLength;
};
