#pragma once
// CKTKSkinManagerResourceFile: finds a skin package and reads it. A package
// is an index (THEMES_INI), one INI text per colour scheme and the images
// the INI names. It lives in a folder (INI and images as files), in a module
// file loaded for its resources, or in the resources of a module set
// beforehand (the program's own). Resource names are file names with every
// "." and "\" turned into "_"; INI texts are TEXTFILE resources in UTF-16LE
// with a byte-order mark.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/String.h"

class CKTKSkinImage;
class CKTKSkinManager;
class CKTKSkinManagerSchema;
class CStdioFile;

class CKTKSkinManagerResourceFile : public CCmdTarget {
public:
    // Without an owner the process-wide skin manager owns the reader.
    explicit CKTKSkinManagerResourceFile(CKTKSkinManager* pManager = nullptr);
    ~CKTKSkinManagerResourceFile() override;

    CKTKSkinManagerResourceFile(const CKTKSkinManagerResourceFile&) = delete;
    CKTKSkinManagerResourceFile& operator=(const CKTKSkinManagerResourceFile&) = delete;

    // With a module set, the INI text is read from its resources and the
    // path is not used. The reader never frees this module.
    void SetModuleHandle(HMODULE hModule) { m_hModuleSet = hModule; }

    // Opens the package at the path (a folder, or a module file) or in the
    // set module. An empty INI file name in a module package is taken from
    // its index; with a set module it fails.
    virtual BOOL Open(LPCTSTR lpszResourcePath, LPCTSTR lpszIniFileName);
    // The next line of the INI text without its line end: CR LF, CR or LF
    // ends a line, and a last line without a line end is a line too. FALSE
    // at the end of the text.
    virtual BOOL ReadString(CString& str);
    // Releases the open file and a module loaded by Open.
    virtual void Close();
    // A new schema over this reader (null when it cannot be made).
    virtual CKTKSkinManagerSchema* CreateSchema();
    // A new image owned by the caller, or null when the package has none of
    // that name. Defined with the skin image.
    CKTKSkinImage* LoadImage(CString strImageFile);

    // The INI file name the package index names first ("<name>_ini" of its
    // first [File.<name>] section), or an empty string.
    CString FindIniFileName() const;
    CString GetColorSchemeName() const { return m_strIniFileName; }
    BOOL IsOpen() const { return m_lpTextFile || m_pIniFile; }

    CKTKSkinManager* GetSkinManager() const { return m_pManager; }
    HMODULE GetModuleHandle() const { return m_hModule; }
    const CString& GetResourcePath() const { return m_strResourcePath; }
    const CString& GetIniFileName() const { return m_strIniFileName; }

    // A file name as a resource name: "." and "\" become "_".
    static CString GetResourceName(CString strFileName);

protected:
    const WCHAR* m_lpTextFile = nullptr;
    const WCHAR* m_lpTextFileEnd = nullptr;
    HMODULE m_hModule = nullptr;
    HMODULE m_hModuleSet = nullptr;
    CString m_strResourcePath;
    CString m_strIniFileName;
    CKTKSkinManager* m_pManager;
    CStdioFile* m_pIniFile = nullptr;

private:
    BOOL m_bModuleLoaded = FALSE;
};
