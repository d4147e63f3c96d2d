#include "framework/FileTitle.h"

#include <commdlg.h>

#include <cwchar>

namespace {

// What follows the last folder or drive separator.
LPCTSTR FileNamePart(LPCTSTR lpszPathName)
{
    LPCTSTR lpszName = lpszPathName;
    for (LPCTSTR p = lpszPathName; *p; ++p) {
        if (*p == L'\\' || *p == L'/' || *p == L':')
            lpszName = p + 1;
    }
    return lpszName;
}

} // namespace

UINT AfxGetFileTitle(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax)
{
    WCHAR szTitle[MAX_PATH + 1] = {};
    // The shell refuses names with wild cards; the plain name part stands
    // in then.
    if (::GetFileTitleW(lpszPathName, szTitle, static_cast<WORD>(MAX_PATH + 1)) != 0)
        ::lstrcpynW(szTitle, FileNamePart(lpszPathName), MAX_PATH + 1);
    const UINT nNeeded = static_cast<UINT>(std::wcslen(szTitle)) + 1;
    if (!lpszTitle)
        return nNeeded;
    ::lstrcpynW(lpszTitle, szTitle, static_cast<int>(nMax));
    return 0;
}
