#pragma once
// CKTKModuleHandle: one optional system library. It takes the library when
// it is already loaded (and then never frees it) or loads it itself (and
// frees it again), looks up entry points, and can refuse entry points of a
// library older than a given version.

#include <windows.h>
#include <shlwapi.h>

#include "framework/String.h"

class CKTKModuleHandle {
public:
    CKTKModuleHandle();
    explicit CKTKModuleHandle(LPCTSTR lpszModuleName);
    virtual ~CKTKModuleHandle();

    CKTKModuleHandle(const CKTKModuleHandle&) = delete;
    CKTKModuleHandle& operator=(const CKTKModuleHandle&) = delete;

    // The loaded library when there is one, else loads it.
    BOOL Init(LPCTSTR lpszModuleName);
    // Each releases what the object holds first.
    BOOL GetModuleHandle(LPCTSTR lpszModuleName);
    BOOL LoadLibrary(LPCTSTR lpszModuleName);
    // Frees the library only when this object loaded it.
    BOOL FreeLibrary();

    // The entry point, or null. With a minimum version (major in the high
    // word, minor in the low word) a library older than it gives null.
    template <class TFunction>
    BOOL GetProcAddress(TFunction& pfn, LPCSTR lpszProcName, DWORD dwMinVersion = 0)
    {
        FARPROC proc = FindProc(lpszProcName, dwMinVersion);
        pfn = reinterpret_cast<TFunction>(reinterpret_cast<void*>(proc));
        return proc != nullptr;
    }

    // Major version in the high word, minor in the low word; 0 when the
    // library does not tell. Asked once.
    DWORD GetDllVersion();

    HMODULE GetHandle() const { return m_hModule; }
    const CString& GetName() const { return m_strModuleName; }

private:
    enum ModuleState { stateNone = 0, stateFound = 1, stateLoaded = 2 };

    FARPROC FindProc(LPCSTR lpszProcName, DWORD dwMinVersion);

    CString m_strModuleName;
    HMODULE m_hModule = nullptr;
    int m_eModuleState = stateNone;
    DLLVERSIONINFO m_dvInfo{};
};
