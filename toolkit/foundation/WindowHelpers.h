#pragma once
// Window rectangles, texts, activation, right-to-left keys and points, and
// window-class registration.

#include <windows.h>

#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CWnd;

// Each is the empty rectangle for a null handle or one that is not a window.
CRect KTKClientRectFromHandle(HWND hWnd);
CRect KTKClientRectFromWnd(const CWnd* pWnd);
// Screen coordinates.
CRect KTKWindowRectFromHandle(HWND hWnd);
CRect KTKWindowRectFromWnd(const CWnd* pWnd);
CRect KTKMakeEmptyRect();

// The window's whole text.
void KTKGetWindowText(HWND hWnd, CString& rString);
// TRUE when the topmost parent or owner of the window, or its last active
// popup, is the foreground window.
BOOL KTKIsTopParentActive(HWND hWnd);
// In a right-to-left window the left and right arrow keys swap.
void KTKMirrorArrowKey(CWnd* pWnd, UINT& nChar);
// A screen point made relative to the window rectangle (from its right edge
// in a right-to-left window).
void KTKScreenToWindow(CWnd* pWnd, POINT* pPoint);
// A class with DefWindowProc, the arrow cursor, no menu and no extra bytes;
// a null instance is the current module's.
BOOL KTKRegisterWindowClass(HINSTANCE hInstance, LPCTSTR lpszClassName, UINT nStyle, HICON hIcon = nullptr,
                            HBRUSH hbrBackground = nullptr);
