#pragma once
// CWinApp: the program's one application object, constructed as a global.
// It is the thread object of the thread that constructs it, holds the
// program's names and keeps the profile settings (registry, or an INI file
// when no registry key is set).

#include <windows.h>

#include "framework/CollectionsList.h"
#include "framework/String.h"
#include "framework/WinAppIds.h"
#include "framework/WinThread.h"

class CDocTemplate;
class CRecentFileList;

class CWinApp : public CWinThread {
public:
    // Without a name the application is named by the title string
    // (AFX_IDS_APP_TITLE) when the program entry runs, else by the program
    // file's name.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;

    // Keeps the profile in the registry under
    // HKEY_CURRENT_USER\Software\<registryKey>\<m_pszProfileName>, where the
    // profile name becomes the application name.
    void SetRegistryKey(LPCTSTR registryKey);

    // HKEY_CURRENT_USER\Software\<registry key>\<profile name>, created when
    // missing; the caller closes it. Null without a registry key or on
    // failure.
    HKEY GetAppRegistryKey();

    // Profile reads give the default when the entry is missing or holds
    // another kind of value.
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    // A block of bytes: a REG_BINARY value in the registry; in an INI file
    // two letters per byte ('A' plus the low four bits, then 'A' plus the
    // high four). Reading allocates *data with new[] (the caller deletes it
    // with delete[]) and is FALSE, with *data null and *bytes 0, when the
    // entry is missing, empty, of another kind or not well formed.
    BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes);
    BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes);

    // ID_HELP: opens the help file beside the program (its name with the
    // extension ".HLP"). Without a help file nothing happens.
    void OnHelp();

    // An icon of the program's resources; null when there is none.
    HICON LoadIcon(UINT resourceId) const;
    HICON LoadIcon(LPCTSTR resourceName) const;

    // The document templates, in the order added; the application deletes
    // them.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& rPosition) const { return m_templateList.GetNext(rPosition); }

    // Puts the file first in the recent-file list, when there is one.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // The strings below are owned by the application (allocated with malloc,
    // as _wcsdup does; freed with free) and may be replaced that way.
    LPCTSTR m_pszAppName = nullptr;
    // Program file name without folder and extension.
    LPCTSTR m_pszExeName = nullptr;
    // Null while the profile lives in an INI file.
    LPCTSTR m_pszRegistryKey = nullptr;
    // The application key's name in the registry, or the INI file's name.
    LPCTSTR m_pszProfileName = nullptr;
    // The most recently used files; null when the program keeps none. The
    // application deletes it.
    CRecentFileList* m_pRecentFileList = nullptr;

private:
    friend BOOL AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);

    // The section's key below the application key, created when missing.
    HKEY GetSectionKey(LPCTSTR section);

    // Names the application by its title string unless it was named at
    // construction.
    void TakeTitleFromResources();

    CList<CDocTemplate*, CDocTemplate*> m_templateList;
    bool m_bNamedAtConstruction = false;
    CWinApp* m_pPreviousApp = nullptr;
    CWinThread* m_pPreviousThread = nullptr;
};

// The application object, or null when the program has none.
CWinApp* AfxGetApp();
// The application's name (message-box captions); null without application.
LPCTSTR AfxGetAppName();

// Records the program's instance handle and command line in the application
// and the module state.
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previousInstance, LPTSTR commandLine, int showCommand);

// The program's run: AfxWinInit, then the application's InitInstance. When
// that fails, ExitInstance ends the program; otherwise the message loop (Run)
// does, ending with ExitInstance. Returns the exit code (-1 when there is no
// application or its set-up fails).
int AfxWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPTSTR commandLine, int showCommand);
