/*
 * Answers version questions by comparing one stored record with fixed platform, major and minor
 * numbers. The record comes from the system or from the caller, so the same tests can run on a
 * made-up version. The common-controls version is separate from the record and is kept once for
 * the process.
 */
#include "toolkit/foundation/WindowsVersion.h"

#include "toolkit/foundation/ModuleHandle.h"

// From Windows 8.1 on, GetVersionExA reports the version the program's manifest declares support
// for, so the record can be lower than the real system's.
CKTKWindowsVersion::CKTKWindowsVersion()
{
    // The size must be set before the call, which fails without it.
    m_versionInfo.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExA(&m_versionInfo);
#pragma GCC diagnostic pop
}

CKTKWindowsVersion::CKTKWindowsVersion(const OSVERSIONINFOA& versionInfo)
    : m_versionInfo(versionInfo)
{
}

BOOL CKTKWindowsVersion::IsVersion(DWORD dwMajor, DWORD dwMinor) const
{
    return m_versionInfo.dwMajorVersion == dwMajor && m_versionInfo.dwMinorVersion == dwMinor;
}

BOOL CKTKWindowsVersion::IsVersionOrGreater(DWORD dwMajor, DWORD dwMinor) const
{
    return m_versionInfo.dwMajorVersion > dwMajor
        || (m_versionInfo.dwMajorVersion == dwMajor && m_versionInfo.dwMinorVersion >= dwMinor);
}

BOOL CKTKWindowsVersion::IsWin9x() const
{
    return m_versionInfo.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

// Windows NT 4.0 also has major version 4, so the platform has to be tested as well as the
// numbers.
BOOL CKTKWindowsVersion::IsWin95() const
{
    return IsWin9x() && m_versionInfo.dwMajorVersion == 4 && m_versionInfo.dwMinorVersion < 10;
}

BOOL CKTKWindowsVersion::IsWin98() const
{
    return IsWin9x() && IsVersion(4, 10);
}

BOOL CKTKWindowsVersion::IsWinNT4() const
{
    return m_versionInfo.dwPlatformId == VER_PLATFORM_WIN32_NT && IsVersion(4, 0);
}

BOOL CKTKWindowsVersion::IsWin2K() const
{
    return m_versionInfo.dwPlatformId == VER_PLATFORM_WIN32_NT && IsVersion(5, 0);
}

// Matches 5.1 exactly; a 5.2 system is not XP here but does pass IsWinXPOrGreater.
BOOL CKTKWindowsVersion::IsWinXP() const
{
    return m_versionInfo.dwPlatformId == VER_PLATFORM_WIN32_NT && IsVersion(5, 1);
}

BOOL CKTKWindowsVersion::IsWin2KOrGreater() const
{
    return m_versionInfo.dwPlatformId >= VER_PLATFORM_WIN32_NT && m_versionInfo.dwMajorVersion >= 5;
}

// The platform test keeps out the Windows 9x line and leaves NT and any higher platform number.
BOOL CKTKWindowsVersion::IsWinXPOrGreater() const
{
    return m_versionInfo.dwPlatformId > VER_PLATFORM_WIN32_WINDOWS && IsVersionOrGreater(5, 1);
}

BOOL CKTKWindowsVersion::IsClearTypeTextQualitySupported() const
{
    return IsWinXPOrGreater();
}

BOOL CKTKWindowsVersion::IsWinVistaOrGreater() const
{
    return m_versionInfo.dwPlatformId > VER_PLATFORM_WIN32_WINDOWS && IsVersionOrGreater(6, 0);
}

BOOL CKTKWindowsVersion::IsWin7OrGreater() const
{
    return m_versionInfo.dwPlatformId > VER_PLATFORM_WIN32_WINDOWS && IsVersionOrGreater(6, 1);
}

DWORD CKTKWindowsVersion::ReadComCtlVersion(LPCTSTR lpszModuleName)
{
    CKTKModuleHandle module(lpszModuleName);
    DWORD dwVersion = module.GetDllVersion();
    // MAKELONG takes the low word first, so this is 0x00040000, version 4.0.
    return dwVersion ? dwVersion : MAKELONG(0, 4);
}

DWORD CKTKWindowsVersion::GetComCtlVersion()
{
    // Only the first call reads the version; a different COMCTL32.DLL loaded later does not change
    // the answer.
    static const DWORD dwVersion = ReadComCtlVersion(L"COMCTL32.DLL");
    return dwVersion;
}

CKTKWindowsVersion* KTKGetWindowsVersion()
{
    static CKTKWindowsVersion instance;
    return &instance;
}
