#pragma once
// CKTKWindowsVersion: which Windows runs (the system's 8-bit version
// record, read once) and which common-controls version is loaded.

#include <windows.h>

class CKTKWindowsVersion {
public:
    // Reads the running system's version record.
    CKTKWindowsVersion();
    // Answers for the given record instead.
    explicit CKTKWindowsVersion(const OSVERSIONINFOA& versionInfo);

    BOOL IsVersion(DWORD dwMajor, DWORD dwMinor) const;
    BOOL IsVersionOrGreater(DWORD dwMajor, DWORD dwMinor) const;
    BOOL IsWin9x() const;
    BOOL IsWin95() const;
    BOOL IsWin98() const;
    BOOL IsWinNT4() const;
    BOOL IsWin2K() const;
    BOOL IsWinXP() const;
    BOOL IsWin2KOrGreater() const;
    BOOL IsWinXPOrGreater() const;
    // Fonts are then made with CLEARTYPE_QUALITY.
    BOOL IsClearTypeTextQualitySupported() const;
    BOOL IsWinVistaOrGreater() const;
    BOOL IsWin7OrGreater() const;

    const OSVERSIONINFOA& GetVersionInfo() const { return m_versionInfo; }

    // The loaded COMCTL32.DLL's version (major in the high word, minor in
    // the low word), asked once for the process.
    static DWORD GetComCtlVersion();
    // A library's version as the common-controls query reads it: 4.0 when
    // the library does not tell its version.
    static DWORD ReadComCtlVersion(LPCTSTR lpszModuleName);

private:
    OSVERSIONINFOA m_versionInfo{};
};

// The process-wide version object.
CKTKWindowsVersion* KTKGetWindowsVersion();
