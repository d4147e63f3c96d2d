#pragma once
// AfxGetFileTitle: the title of a file as the shell shows it (the name
// without its folder).

#include <windows.h>

// Into lpszTitle (nMax characters): 0 on success. With a null lpszTitle,
// the characters the title needs with its terminator.
UINT AfxGetFileTitle(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax);
