// Where the collection keeps a customization too large for the profile.

#include "toolkit/commandbars/CommandBarsCollection.h"

#include <shlobj.h>

#include "framework/ModuleState.h"
#include "framework/WinApp.h"

// Succeeds only if the folder exists at the end; strPath stays empty on each failure, which lets
// GetControlsFileName overwrite it with its fallback.
BOOL CKTKCommandBarsCollection::GetAppDataFileName(CString& strPath, LPCTSTR lpszFileName) const
{
    strPath.Empty();
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_pszAppName)
        return FALSE;
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &pidl)) || !pidl)
        return FALSE;
    wchar_t szFolder[MAX_PATH] = {};
    // The result is kept so that the item list is freed before the test, on success and failure
    // alike.
    const BOOL bFolder = ::SHGetPathFromIDListW(pidl, szFolder);
    ::CoTaskMemFree(pidl);
    if (!bFolder)
        return FALSE;
    const CString strFolder = CString(szFolder) + L"\\" + pApp->m_pszAppName;
    ::CreateDirectoryW(strFolder, nullptr);
    // Creating a folder that already exists fails, so the attributes decide instead; they also
    // turn down a plain file of that name.
    const DWORD dwAttributes = ::GetFileAttributesW(strFolder);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    strPath = strFolder + L"\\" + lpszFileName;
    return TRUE;
}

BOOL CKTKCommandBarsCollection::GetControlsFileName(CString& strFileName, LPCTSTR lpszProfileName) const
{
    if (!m_strCustomizationFile.IsEmpty()) {
        strFileName = m_strCustomizationFile;
        return TRUE;
    }
    // The profile name may be a registry path; a file name cannot hold its
    // backslashes.
    CString strName = lpszProfileName;
    // `Software\Demo\Bars` becomes `Software_Demo_Bars`.
    strName.Replace(L'\\', L'_');
    // Without an application data folder the file goes beside the module, as the module path, a
    // hyphen and the name.
    if (!GetAppDataFileName(strFileName, strName))
        strFileName.Format(L"%s-%s", AfxGetModuleFilePath().c_str(), strName.GetString());
    return TRUE;
}
