#pragma once
// CFileFind: walks the files that match a name or wildcard pattern.
//   BOOL more = finder.FindFile(L"dir\\*.txt");
//   while (more) { more = finder.FindNextFile(); use finder.GetFileName(); }

#include "framework/Object.h"
#include "framework/String.h"

#include <windows.h>

class CFileFind : public CObject {
public:
    CFileFind();
    ~CFileFind() override;

    // Starts a search (all files of the current folder without a name).
    // TRUE when something matches; FindNextFile then moves to it.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next match; FALSE when this is the last one (it can
    // still be read).
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    // The folder of the search joined with the file name.
    CString GetFilePath() const;
    BOOL IsDirectory() const;
    // "." or "..".
    BOOL IsDots() const;

private:
    HANDLE m_hContext;
    bool m_bHasFound;
    bool m_bHasNext;
    WIN32_FIND_DATAW m_found;
    WIN32_FIND_DATAW m_next;
    CString m_strRoot;
};
