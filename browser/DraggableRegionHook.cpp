/*
 * Subclasses the windows under the main window and turns client hits inside a region into
 * transparent ones. Two window properties carry the state: the earlier procedure, which also marks
 * a window as subclassed, and the region handle. The install, remove and release functions each
 * walk the descendants with their own callback, and without a main window they do nothing.
 */
#include "browser/DraggableRegionHook.h"

#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {
const wchar_t* const kPreviousProc = L"CefParentWndProc";
const wchar_t* const kRegion = L"CefDraggableRegion";

LRESULT CALLBACK DraggableRegionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProc));
    if (!previous)
        return DefWindowProcW(window, message, wParam, lParam);
    // The earlier procedure answers first, so its border and other non-client codes pass through
    // unchanged.
    LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
    if (message == WM_NCHITTEST && result == HTCLIENT) {
        auto region = static_cast<HRGN>(GetPropW(window, kRegion));
        // Screen coordinates are signed: on a monitor left of the primary one, a low word of
        // 0xFFF6 means -10, not 65526.
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(window, &point);
        if (region && PtInRegion(region, point.x, point.y))
            return HTTRANSPARENT;
    }
    return result;
}

void Unhook(HWND window)
{
    if (auto previous = GetPropW(window, kPreviousProc))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropW(window, kPreviousProc);
    RemovePropW(window, kRegion);
}

BOOL CALLBACK Hook(HWND window, LPARAM region)
{
    // Subclassing twice would store this procedure as its own predecessor, and CallWindowProcW
    // would then recurse without end.
    if (GetPropW(window, kPreviousProc))
        return TRUE;
    LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DraggableRegionProc));
    if (previous) {
        SetPropW(window, kPreviousProc, reinterpret_cast<HANDLE>(previous));
        SetPropW(window, kRegion, reinterpret_cast<HANDLE>(region));
    }
    return TRUE;
}

BOOL CALLBACK UnhookEach(HWND window, LPARAM)
{
    Unhook(window);
    return TRUE;
}

BOOL CALLBACK UnhookUsers(HWND window, LPARAM region)
{
    // Handles are compared, so windows using another client's region stay subclassed.
    if (GetPropW(window, kRegion) == reinterpret_cast<HANDLE>(region))
        Unhook(window);
    return TRUE;
}

// The program's main window; none: nothing to walk.
HWND MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}
} // namespace

void InstallDraggableRegionHooks(HRGN region)
{
    if (HWND main = MainWindow())
        EnumChildWindows(main, Hook, reinterpret_cast<LPARAM>(region));
}

void RemoveDraggableRegionHooks()
{
    if (HWND main = MainWindow())
        EnumChildWindows(main, UnhookEach, 0);
}

void ReleaseDraggableRegion(HRGN region)
{
    if (HWND main = MainWindow())
        EnumChildWindows(main, UnhookUsers, reinterpret_cast<LPARAM>(region));
}
