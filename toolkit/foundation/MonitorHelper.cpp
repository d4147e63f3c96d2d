/*
 * Answers area questions in two steps: a point, rectangle or window becomes a monitor handle, and
 * the handle becomes a rectangle. A null handle takes the same path and ends at the primary
 * screen's values, so the overloads need no fallback of their own. The entry points are bound in
 * the constructor and do not change afterwards.
 */
#include "toolkit/foundation/MonitorHelper.h"

#include "framework/Wnd.h"

CKTKMonitorHelper::CKTKMonitorHelper()
{
    // All or nothing: the chain stops at the first missing entry, and the pointers bound before it
    // are cleared below. MONITORINFO holds no text, so the ANSI entry serves a Unicode build too.
    if (m_modUser32.Init(L"User32.dll")
        && m_modUser32.GetProcAddress(m_pfnMonitorFromWindow, "MonitorFromWindow")
        && m_modUser32.GetProcAddress(m_pfnMonitorFromRect, "MonitorFromRect")
        && m_modUser32.GetProcAddress(m_pfnMonitorFromPoint, "MonitorFromPoint")
        && m_modUser32.GetProcAddress(m_pfnGetMonitorInfo, "GetMonitorInfoA"))
        return;
    m_pfnMonitorFromWindow = nullptr;
    m_pfnMonitorFromRect = nullptr;
    m_pfnMonitorFromPoint = nullptr;
    m_pfnGetMonitorInfo = nullptr;
}

BOOL CKTKMonitorHelper::GetMonitorInfo(HMONITOR hMonitor, MONITORINFO* lpMonitorInfo) const
{
    if (!hMonitor || !m_pfnGetMonitorInfo)
        return FALSE;
    // The system refuses the structure unless cbSize is set; it is filled in here so that callers
    // need not do it.
    lpMonitorInfo->cbSize = sizeof(MONITORINFO);
    return m_pfnGetMonitorInfo(hMonitor, lpMonitorInfo);
}

CRect CKTKMonitorHelper::GetScreenArea(HMONITOR hMonitor) const
{
    MONITORINFO info{};
    if (GetMonitorInfo(hMonitor, &info))
        return CRect(info.rcMonitor);
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

CRect CKTKMonitorHelper::GetWorkArea(HMONITOR hMonitor) const
{
    MONITORINFO info{};
    // The primary monitor answers with the system's work area, which
    // follows SPI_SETWORKAREA at once (Wine's monitor record does not).
    if (GetMonitorInfo(hMonitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY))
        return CRect(info.rcWork);
    // Reached for the primary monitor, a null handle and a failed query alike.
    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork;
}

HMONITOR CKTKMonitorHelper::FromPoint(POINT point) const
{
    // MONITOR_DEFAULTTONULL gives null for a point off every monitor rather than the nearest one,
    // which leads to the primary fallback.
    return m_pfnMonitorFromPoint ? m_pfnMonitorFromPoint(point, MONITOR_DEFAULTTONULL) : nullptr;
}

HMONITOR CKTKMonitorHelper::FromRect(const RECT* lpRect) const
{
    return m_pfnMonitorFromRect && lpRect ? m_pfnMonitorFromRect(lpRect, MONITOR_DEFAULTTONULL) : nullptr;
}

HMONITOR CKTKMonitorHelper::FromWindow(HWND hWnd) const
{
    return m_pfnMonitorFromWindow ? m_pfnMonitorFromWindow(hWnd, MONITOR_DEFAULTTONULL) : nullptr;
}

CRect CKTKMonitorHelper::GetScreenArea(POINT point) const
{
    return GetScreenArea(FromPoint(point));
}

CRect CKTKMonitorHelper::GetScreenArea(const RECT* lpRect) const
{
    return GetScreenArea(FromRect(lpRect));
}

CRect CKTKMonitorHelper::GetWorkArea(POINT point) const
{
    return GetWorkArea(FromPoint(point));
}

CRect CKTKMonitorHelper::GetWorkArea(const RECT* lpRect) const
{
    return GetWorkArea(FromRect(lpRect));
}

CRect CKTKMonitorHelper::GetWorkArea(HWND hWnd) const
{
    return GetWorkArea(FromWindow(hWnd));
}

CRect CKTKMonitorHelper::GetWorkArea(const CWnd* pWnd) const
{
    return GetWorkArea(pWnd ? pWnd->GetSafeHwnd() : HWND(nullptr));
}

CRect CKTKMonitorHelper::GetWorkArea() const
{
    // If the cursor cannot be read, the point stays at (0, 0), which lies on the primary monitor.
    POINT point{};
    ::GetCursorPos(&point);
    return GetWorkArea(point);
}

CKTKMonitorHelper* KTKGetMonitorHelper()
{
    // Built on the first call, so the binding is done once for the process.
    static CKTKMonitorHelper instance;
    return &instance;
}
