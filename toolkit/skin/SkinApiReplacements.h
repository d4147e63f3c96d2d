/*
 * Declares functions whose parameters, result types and calling convention repeat those of the
 * system functions, because a redirected caller still passes what it would pass to the system and
 * reads the result the same way. A dropped WINAPI or a changed parameter still compiles here, but
 * on 32-bit x86 it leaves the caller's stack unbalanced. Where narrow and wide forms both appear
 * they stay separate, so text keeps the encoding the caller chose.
 */
#pragma once
// The skin's replacements of the hooked system entry points (see
// SkinApiHook.h), one per row of the hook table.

#include <windows.h>
#include <uxtheme.h>

HMODULE WINAPI KTKSkinLoadLibraryA(LPCSTR lpszLibFileName);
HMODULE WINAPI KTKSkinLoadLibraryW(LPCWSTR lpszLibFileName);
HMODULE WINAPI KTKSkinLoadLibraryExA(LPCSTR lpszLibFileName, HANDLE hFile, DWORD dwFlags);
HMODULE WINAPI KTKSkinLoadLibraryExW(LPCWSTR lpszLibFileName, HANDLE hFile, DWORD dwFlags);
// lpszProcName can be an ordinal in its low word instead of a pointer, so it has to be tested
// before it is read as a string.
FARPROC WINAPI KTKSkinGetProcAddress(HMODULE hModule, LPCSTR lpszProcName);
HMODULE WINAPI KTKSkinGetModuleHandleA(LPCSTR lpszModuleName);
HANDLE WINAPI KTKSkinCreateThread(LPSECURITY_ATTRIBUTES lpAttributes, SIZE_T dwStackSize,
                                  LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                                  LPDWORD lpThreadId);
// Zero is the failure result. The class name may be an atom and the menu name a resource number,
// so neither is certain to be readable text.
ATOM WINAPI KTKSkinRegisterClassA(const WNDCLASSA* lpWndClass);
ATOM WINAPI KTKSkinRegisterClassW(const WNDCLASSW* lpWndClass);

DWORD WINAPI KTKSkinGetSysColor(int nIndex);
// Callers of the system function do not delete the brush they get, so one handed out here has to
// outlive the call.
HBRUSH WINAPI KTKSkinGetSysColorBrush(int nIndex);
// The suffix keeps this apart from KTKSkinDrawEdge in SkinEdgeRoutines.cpp, which has the same
// signature and returns FALSE for edges it does not draw.
BOOL WINAPI KTKSkinDrawEdgeHook(HDC hdc, LPRECT lprc, UINT edge, UINT grfFlags);
BOOL WINAPI KTKSkinDrawFrameControlHook(HDC hdc, LPRECT lprc, UINT uType, UINT uState);
int WINAPI KTKSkinFillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL WINAPI KTKSkinDeleteObject(HGDIOBJ hObject);

HTHEME WINAPI KTKSkinOpenThemeData(HWND hWnd, LPCWSTR pszClassList);
HRESULT WINAPI KTKSkinDrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                          const RECT* pClipRect);
HRESULT WINAPI KTKSkinCloseThemeData(HTHEME hTheme);
HRESULT WINAPI KTKSkinGetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);
HRESULT WINAPI KTKSkinGetThemeInt(HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal);
BOOL WINAPI KTKSkinIsAppThemed();
BOOL WINAPI KTKSkinIsThemeActive();
HRESULT WINAPI KTKSkinGetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                          int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars);
BOOL WINAPI KTKSkinGetThemeSysBool(HTHEME hTheme, int iBoolId);
COLORREF WINAPI KTKSkinGetThemeSysColor(HTHEME hTheme, int iColorId);
HRESULT WINAPI KTKSkinGetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* prc,
                                       THEMESIZE eSize, SIZE* psz);

int WINAPI KTKSkinSetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw);
int WINAPI KTKSkinSetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
BOOL WINAPI KTKSkinGetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
BOOL WINAPI KTKSkinEnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
BOOL WINAPI KTKSkinDrawMenuBar(HWND hWnd);
// With TPM_RETURNCMD in uFlags the result is the chosen command's number, so it must not be
// reduced to TRUE or FALSE.
BOOL WINAPI KTKSkinTrackPopupMenuHook(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                                      const RECT* prcRect);
BOOL WINAPI KTKSkinTrackPopupMenuExHook(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);

// The type behind pvParam depends on uiAction, and for structures with text, such as
// NONCLIENTMETRICS, on the A or W form too.
BOOL WINAPI KTKSkinSystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
BOOL WINAPI KTKSkinSystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
BOOL WINAPI KTKSkinAdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL WINAPI KTKSkinAdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
int WINAPI KTKSkinGetSystemMetrics(int nIndex);

LRESULT WINAPI KTKSkinDefWindowProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefWindowProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefMDIChildProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefMDIChildProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefDlgProcA(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinDefDlgProcW(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
// pfnProc may be a special handle instead of a code address, so it has to go through the system's
// CallWindowProc and not be called directly.
LRESULT WINAPI KTKSkinCallWindowProcA(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI KTKSkinCallWindowProcW(WNDPROC pfnProc, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
