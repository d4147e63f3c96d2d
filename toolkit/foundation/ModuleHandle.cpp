/*
 * Holds one library handle together with a state telling whether the module was merely found or
 * loaded here, and that state decides whether a release calls the system's FreeLibrary. Entry
 * points are looked up through FindProc, which asks for the library's version first when a minimum
 * is given. Without a successful Init, or one of its two steps, every lookup gives null.
 */
#include "toolkit/foundation/ModuleHandle.h"

CKTKModuleHandle::CKTKModuleHandle() = default;

CKTKModuleHandle::CKTKModuleHandle(LPCTSTR lpszModuleName)
{
    Init(lpszModuleName);
}

CKTKModuleHandle::~CKTKModuleHandle()
{
    FreeLibrary();
}

BOOL CKTKModuleHandle::Init(LPCTSTR lpszModuleName)
{
    return GetModuleHandle(lpszModuleName) || LoadLibrary(lpszModuleName);
}

BOOL CKTKModuleHandle::GetModuleHandle(LPCTSTR lpszModuleName)
{
    FreeLibrary();
    m_hModule = ::GetModuleHandle(lpszModuleName);
    if (!m_hModule)
        return FALSE;
    m_eModuleState = stateFound;
    m_strModuleName = lpszModuleName;
    return TRUE;
}

BOOL CKTKModuleHandle::LoadLibrary(LPCTSTR lpszModuleName)
{
    FreeLibrary();
    m_hModule = ::LoadLibrary(lpszModuleName);
    if (!m_hModule)
        return FALSE;
    m_eModuleState = stateLoaded;
    m_strModuleName = lpszModuleName;
    return TRUE;
}

BOOL CKTKModuleHandle::FreeLibrary()
{
    BOOL bResult = TRUE;
    // A found module was taken without adding a reference, so freeing it would use up another
    // holder's.
    if (m_hModule && m_eModuleState == stateLoaded)
        bResult = ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_eModuleState = stateNone;
    m_strModuleName.Empty();
    return bResult;
}

FARPROC CKTKModuleHandle::FindProc(LPCSTR lpszProcName, DWORD dwMinVersion)
{
    if (!m_hModule)
        return nullptr;
    if (dwMinVersion != 0) {
        DWORD dwVersion = GetDllVersion();
        // Major counts before minor: with a minimum of 4.71, version 5.0 passes and 4.70 is
        // refused. An unknown version is 0 and fails every non-zero minimum.
        if (HIWORD(dwVersion) < HIWORD(dwMinVersion)
            || (HIWORD(dwVersion) == HIWORD(dwMinVersion) && LOWORD(dwVersion) < LOWORD(dwMinVersion)))
            return nullptr;
    }
    return ::GetProcAddress(m_hModule, lpszProcName);
}

DWORD CKTKModuleHandle::GetDllVersion()
{
    // cbSize doubles as the mark that the question was asked, and DllGetVersion needs it set
    // before the call.
    if (m_dvInfo.cbSize == 0) {
        m_dvInfo.cbSize = sizeof(DLLVERSIONINFO);
        DLLGETVERSIONPROC pfnDllGetVersion = nullptr;
        if (m_hModule) {
            pfnDllGetVersion = reinterpret_cast<DLLGETVERSIONPROC>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "DllGetVersion")));
        }
        if (pfnDllGetVersion && FAILED(pfnDllGetVersion(&m_dvInfo))) {
            m_dvInfo.dwMajorVersion = 0;
            m_dvInfo.dwMinorVersion = 0;
        }
    }
    return MAKELONG(m_dvInfo.dwMinorVersion, m_dvInfo.dwMajorVersion);
}
