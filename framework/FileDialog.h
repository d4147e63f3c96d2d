#pragma once
// CFileDialog: the open / save file dialog, run through the common-dialog
// seam (framework/CommonDialogSeam.h) so that tests can answer it.

#include <windows.h>
#include <commdlg.h>

#include "framework/Object.h"
#include "framework/String.h"

#include <string>
#include <vector>

class CWnd;

class CFileDialog : public CObject {
    DECLARE_DYNAMIC(CFileDialog)

public:
    // lpszFilter pairs description and pattern with '|' and ends with "||",
    // e.g. "Grid files (*.txt)|*.txt|All files (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with the chosen file in m_ofn, or IDCANCEL. Fields of m_ofn set
    // before (lpstrInitialDir, lpstrTitle, ...) are used.
    virtual INT_PTR DoModal();
    // The full path of the chosen file.
    CString GetPathName() const;

    OPENFILENAMEW m_ofn{};

protected:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::wstring m_filter; // '|' turned into the terminators the dialog wants
    CString m_strDefExt;
    // Room for a path as long as the system takes one, with its terminator.
    std::vector<WCHAR> m_fileName = std::vector<WCHAR>(32768);
    WCHAR m_szFileTitle[64]{};
};
