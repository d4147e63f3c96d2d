#pragma once
// CKTKSkinManagerApiHook: the system entry points the skin answers for every
// module of the process. The import address tables of the loaded modules
// are rewritten so that their calls reach the skin's replacements, which
// call the system's own routine whenever the skin has nothing to say.
// Libraries loaded later are patched as they load.

#include <windows.h>

#include <atomic>

#include "framework/CollectionsArray.h"
#include "framework/String.h"

class CKTKSkinManagerApiHook;

// Fixed numbers of the hooked entry points.
enum KTKSkinApiHookIndex {
    ktkHookLoadLibraryA = 0,
    ktkHookLoadLibraryW = 1,
    ktkHookLoadLibraryExA = 2,
    ktkHookLoadLibraryExW = 3,
    ktkHookGetProcAddress = 4,
    ktkHookGetModuleHandleA = 5,
    ktkHookRegisterClassA = 6,
    ktkHookRegisterClassW = 7,
    ktkHookGetSysColor = 8,
    ktkHookGetSysColorBrush = 9,
    ktkHookDrawEdge = 10,
    ktkHookDrawFrameControl = 11,
    ktkHookSetScrollInfo = 12,
    ktkHookSetScrollPos = 13,
    ktkHookGetScrollInfo = 14,
    ktkHookEnableScrollBar = 15,
    ktkHookOpenThemeData = 16,
    ktkHookDrawThemeBackground = 17,
    ktkHookCloseThemeData = 18,
    ktkHookGetThemeColor = 19,
    ktkHookGetThemeInt = 20,
    ktkHookIsAppThemed = 21,
    ktkHookIsThemeActive = 22,
    ktkHookGetCurrentThemeName = 23,
    ktkHookGetThemeSysBool = 24,
    ktkHookGetThemeSysColor = 25,
    ktkHookGetThemePartSize = 26,
    ktkHookSystemParametersInfoA = 27,
    ktkHookDefWindowProcA = 28,
    ktkHookDefWindowProcW = 29,
    ktkHookDefMDIChildProcA = 30,
    ktkHookDefMDIChildProcW = 31,
    ktkHookDefFrameProcA = 32,
    ktkHookDefFrameProcW = 33,
    ktkHookDefDlgProcA = 34,
    ktkHookDefDlgProcW = 35,
    ktkHookCallWindowProcA = 36,
    ktkHookCallWindowProcW = 37,
    ktkHookCreateThread = 38,
    ktkHookFillRect = 39,
    ktkHookDeleteObject = 40,
    ktkHookAdjustWindowRectEx = 41,
    ktkHookAdjustWindowRect = 42,
    ktkHookGetSystemMetrics = 43,
    ktkHookTrackPopupMenu = 44,
    ktkHookTrackPopupMenuEx = 45,
    ktkHookDrawMenuBar = 46,
    ktkHookLoadLibraryExWApiSet = 47,
    // Our code and the common controls ask for fonts in wide form.
    ktkHookSystemParametersInfoW = 48,
    ktkHookCount = 49,
};

// The pseudo module handle GetModuleHandleA gives for UxTheme.dll while the
// skin answers the visual-style calls.
#define KTK_SKIN_UXTHEME_HANDLE (reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x21FFFF1)))

// One hooked entry point.
class CKTKSkinManagerApiFunction {
public:
    CKTKSkinManagerApiFunction(CKTKSkinManagerApiHook* pOwner, LPCSTR lpszModule, LPCSTR lpszFunction,
                               FARPROC pfnSystem, FARPROC pfnReplacement);
    virtual ~CKTKSkinManagerApiFunction() = default;

    BOOL Hook();
    BOOL Unhook();

    CKTKSkinManagerApiHook* m_pOwner;
    BOOL m_bHooked = FALSE; // at least one import slot holds the replacement
    char m_szModule[50] = {};
    char m_szFunction[30] = {};
    FARPROC m_pfnSystem; // null for the visual-style functions
    FARPROC m_pfnReplacement;
};

class CKTKSkinManagerApiHook {
public:
    struct EXCLUDEDMODULE {
        HMODULE hModule = nullptr;
        CString strModule; // a name ending in '*' is a file-name prefix
    };

    CKTKSkinManagerApiHook();
    ~CKTKSkinManagerApiHook();
    CKTKSkinManagerApiHook(const CKTKSkinManagerApiHook&) = delete;
    CKTKSkinManagerApiHook& operator=(const CKTKSkinManagerApiHook&) = delete;

    // Installs the rows the skin manager's apply options call for; nothing
    // while installed.
    void InstallHooks();
    // Restores every import slot and takes the rows out of the table. A row
    // is never freed: a replacement running on another thread may be
    // reading it. The next installation takes it up again.
    void RemoveHooks();
    BOOL IsInstalled() const { return m_bInstalled; }

    // Patches a library that has just loaded (not a data file).
    void OnModuleLoaded(HMODULE hModule, DWORD dwFlags);
    BOOL IsModuleExcluded(HMODULE hModule) const;

    // The system routine of a row; null while the row is not installed.
    static FARPROC GetSystemRoutine(int nIndex);
    // The replacement of a visual-style row by function name, or null.
    FARPROC GetUxThemeReplacement(LPCSTR lpszFunction) const;
    const CKTKSkinManagerApiFunction* GetEntry(int nIndex) const;

    // Offers a default-procedure call to the window's skin object; TRUE
    // with the result when the object handled it.
    BOOL DispatchDefaultCall(HWND hWnd, FARPROC pfnSystem, int nKind, void* pExtra, UINT nMessage, WPARAM& wParam,
                             LPARAM& lParam, LRESULT& lResult);

    // Rewrites the first import slot of the named library holding pfnOld in
    // every module (the program's own last); TRUE when any was written.
    BOOL ReplaceInAllModules(LPCSTR lpszModule, FARPROC pfnOld, FARPROC pfnNew);
    BOOL ReplaceInModule(LPCSTR lpszModule, FARPROC pfnOld, FARPROC pfnNew, HMODULE hModule);

private:
    void AddHook(int nIndex, LPCSTR lpszModule, LPCSTR lpszFunction, FARPROC pfnReplacement);
    void CreateHookEntry(int nIndex, LPCSTR lpszModule, LPCSTR lpszFunction, FARPROC pfnSystem,
                         FARPROC pfnReplacement);

    // Replacements on any thread read the table while the skin's thread
    // installs and removes rows.
    std::atomic<CKTKSkinManagerApiFunction*> m_arrFunctions[ktkHookCount] = {};
    // Rows taken out by RemoveHooks, kept for the next installation.
    CKTKSkinManagerApiFunction* m_arrRemoved[ktkHookCount] = {};
    BOOL m_bInstalled = FALSE;
    CArray<EXCLUDEDMODULE, const EXCLUDEDMODULE&> m_arrExcludedModules;
    CRITICAL_SECTION m_cs;
};

// A routine as a function of another type (through an object pointer, as
// the system's routine addresses come).
template <class TFunction, class TFrom>
TFunction KTKSkinFunctionCast(TFrom pfn)
{
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(pfn));
}

// The process-wide hook object.
CKTKSkinManagerApiHook* KTKGetSkinApiHook();

// TRUE for a window procedure of the system: inside the image of USER32,
// COMCTL32 (the one loaded) or NTDLL, or a procedure handle
// 0xFFFF0000..0xFFFFFFFF that the system gives for a procedure of the other
// character set.
BOOL KTKSkinIsSystemProc(const void* pAddress);

// The system's routines, whether hooked or not.
BOOL WINAPI KTKSkinSystemAdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
LRESULT WINAPI KTKSkinSystemCallWindowProc(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                           BOOL bUnicode);
FARPROC WINAPI KTKSkinSystemGetProcAddress(HMODULE hModule, LPCSTR lpszName);
BOOL WINAPI KTKSkinSystemDeleteObject(HGDIOBJ hObject);
