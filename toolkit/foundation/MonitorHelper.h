#pragma once
// CKTKMonitorHelper: screen and work areas of the monitor at a point,
// rectangle or window. The multi-monitor functions of user32 are bound at
// run time; without them (or off every monitor) the primary screen answers.

#include <windows.h>

#include "framework/GeometryTypes.h"
#include "toolkit/foundation/ModuleHandle.h"

class CWnd;

class CKTKMonitorHelper {
public:
    CKTKMonitorHelper();

    CKTKMonitorHelper(const CKTKMonitorHelper&) = delete;
    CKTKMonitorHelper& operator=(const CKTKMonitorHelper&) = delete;

    // FALSE for a null monitor or without the system entry.
    BOOL GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* lpMonitorInfo) const;

    // The monitor's rectangles; without monitor information the primary
    // screen (0, 0, width, height) and the primary work area.
    CRect GetScreenArea(HMONITOR hMonitor) const;
    CRect GetWorkArea(HMONITOR hMonitor) const;

    CRect GetScreenArea(POINT point) const;
    CRect GetScreenArea(const RECT* lpRect) const;
    CRect GetWorkArea(POINT point) const;
    CRect GetWorkArea(const RECT* lpRect) const;
    CRect GetWorkArea(HWND hWnd) const;
    CRect GetWorkArea(const CWnd* pWnd) const;
    // The work area of the monitor under the cursor.
    CRect GetWorkArea() const;

private:
    HMONITOR FromPoint(POINT point) const;
    HMONITOR FromRect(const RECT* lpRect) const;
    HMONITOR FromWindow(HWND hWnd) const;

    using PFNMONITORFROMWINDOW = HMONITOR(WINAPI*)(HWND, DWORD);
    using PFNMONITORFROMRECT = HMONITOR(WINAPI*)(LPCRECT, DWORD);
    using PFNMONITORFROMPOINT = HMONITOR(WINAPI*)(POINT, DWORD);
    using PFNGETMONITORINFO = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

    CKTKModuleHandle m_modUser32;
    PFNMONITORFROMWINDOW m_pfnMonitorFromWindow = nullptr;
    PFNMONITORFROMRECT m_pfnMonitorFromRect = nullptr;
    PFNMONITORFROMPOINT m_pfnMonitorFromPoint = nullptr;
    PFNGETMONITORINFO m_pfnGetMonitorInfo = nullptr;
};

// The process-wide monitor helper.
CKTKMonitorHelper* KTKGetMonitorHelper();
