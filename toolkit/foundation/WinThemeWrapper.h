#pragma once
// CKTKWinThemeWrapper: the visual-style calls the toolkit makes, without
// linking UXTHEME.DLL. The library is loaded at run time and each function
// is resolved by name on first use; a missing library or function, or a
// call that throws, gives a fixed fallback result.

#include <windows.h>
#include <uxtheme.h>

#include <atomic>

// The module handle under which the skin framework stands in for the
// visual-style library.
inline const HMODULE KTK_SKIN_THEME_MODULE = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x21FFFF1));

// The resolved visual-style functions of one module.
class CKTKWinThemeFunctionTable {
public:
    enum Function {
        fnOpenThemeData,
        fnCloseThemeData,
        fnDrawThemeBackground,
        fnDrawThemeTextEx,
        fnGetThemeColor,
        fnGetThemeInt,
        fnGetThemeSysBool,
        fnIsAppThemed,
        fnIsThemeActive,
        fnGetCurrentThemeName,
        fnBeginBufferedPaint,
        fnEndBufferedPaint,
        fnCount
    };

    // Loads UXTHEME.DLL (never freed); the common-controls version is the
    // process's.
    CKTKWinThemeFunctionTable();
    // A table over the given module (may be null) and common-controls version.
    CKTKWinThemeFunctionTable(HMODULE hModule, DWORD dwComCtlVersion);

    CKTKWinThemeFunctionTable(const CKTKWinThemeFunctionTable&) = delete;
    CKTKWinThemeFunctionTable& operator=(const CKTKWinThemeFunctionTable&) = delete;

    // The function's address: resolved from the module the first time it
    // is asked for; null when the module or the export is missing.
    void* Resolve(Function fn);
    // Fills a slot by hand; the module is then not asked for it.
    void SetFunction(Function fn, void* pfn) { m_rgFunctions[fn] = pfn; }
    // Takes another module: every function is resolved again.
    void Reset(HMODULE hModule);

    HMODULE GetModule() const { return m_hModule; }
    DWORD GetComCtlVersion() const { return m_dwComCtlVersion; }

private:
    std::atomic<void*> m_rgFunctions[fnCount]{};
    std::atomic<HMODULE> m_hModule{nullptr};
    DWORD m_dwComCtlVersion = 0;
};

class CKTKWinThemeWrapper {
public:
    // With bAutoReload every reloading call first checks whether the
    // module loaded as UXTHEME.DLL changed, and then resolves anew from it.
    explicit CKTKWinThemeWrapper(BOOL bAutoReload = TRUE);
    // Uses its own table (taken over and deleted with the wrapper) instead
    // of the shared ones.
    CKTKWinThemeWrapper(BOOL bAutoReload, CKTKWinThemeFunctionTable* pPrivateTable);
    // Closes the theme data.
    virtual ~CKTKWinThemeWrapper();

    CKTKWinThemeWrapper(const CKTKWinThemeWrapper&) = delete;
    CKTKWinThemeWrapper& operator=(const CKTKWinThemeWrapper&) = delete;

    // Closes the open theme data and opens the class list's (the handle
    // stays null when that is not possible).
    void OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    void CloseThemeData();
    HTHEME GetThemeHandle() const { return m_hTheme; }

    // Calls on the open theme data.
    HRESULT DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect);
    HRESULT DrawThemeTextEx(HDC hDC, int iPartId, int iStateId, LPCWSTR pszText, int cchText, DWORD dwTextFlags,
                            RECT* pRect, const DTTOPTS* pOptions);
    HRESULT GetThemeColor(int iPartId, int iStateId, int iPropId, COLORREF* pColor);
    HRESULT GetThemeInt(int iPartId, int iStateId, int iPropId, int* piVal);
    BOOL GetThemeSysBool(int iBoolId);

    // Calls without theme data.
    HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                    BP_PAINTPARAMS* pPaintParams, HDC* phdc);
    void EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget);
    HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars);
    BOOL IsThemeActive();
    // FALSE without calling the library while no theme data is open.
    BOOL IsAppThemed();

    // A theme is active and can be drawn: under the skin framework's
    // stand-in, or with common controls 6 or later.
    BOOL IsThemeReady();

    CKTKWinThemeFunctionTable* GetFunctionTable() const;

private:
    void ReloadIfChanged();
    // The open handle while the table still stands for its module.
    HTHEME GetOwnTheme();
    template <class TResult, class... TArgs>
    TResult Call(CKTKWinThemeFunctionTable::Function fn, TResult fallback, TArgs... args);

    HTHEME m_hTheme = nullptr;
    // The module that opened m_hTheme, and its CloseThemeData.
    HMODULE m_hThemeModule = nullptr;
    void* m_pfnCloseTheme = nullptr;
    BOOL m_bAutoReload;
    CKTKWinThemeFunctionTable* m_pPrivateTable = nullptr;
};
