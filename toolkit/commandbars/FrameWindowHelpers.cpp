/*
 * Finds the icons and title of a frame from its window. The small icon is sought in turn from the
 * window, its class, the drag-icon query and a stock icon, while the large one stops at the class
 * and may be null. The icons stay owned by where they came from, so callers must not destroy them.
 */
#include "toolkit/commandbars/FrameWindowHelpers.h"

#include "framework/FrameWnd.h"

namespace {

// A window that does not answer the drag-icon query in this time is not
// waited for.
constexpr UINT kDragIconTimeout = 100;

} // namespace

HICON KTKGetFrameSmallIcon(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    const DWORD dwStyle = ::GetWindowLongW(hWnd, GWL_STYLE);
    const DWORD dwExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
    if (!(dwStyle & WS_SYSMENU) || (dwExStyle & WS_EX_TOOLWINDOW))
        return nullptr;
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    if (hIcon)
        return hIcon;
    // An ordinary caption sets both bits and goes on; a dialog frame without WS_BORDER gets no
    // substitute icon.
    if ((dwStyle & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME || (dwExStyle & WS_EX_DLGMODALFRAME))
        return nullptr;
    DWORD_PTR dwResult = 0;
    if (::SendMessageTimeoutW(hWnd, WM_QUERYDRAGICON, 0, 0, SMTO_NORMAL, kDragIconTimeout, &dwResult))
        hIcon = reinterpret_cast<HICON>(dwResult);
    return hIcon ? hIcon : ::LoadIconW(nullptr, IDI_WINLOGO);
}

HICON KTKGetFrameLargeIcon(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    return hIcon ? hIcon : reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
}

CString KTKGetFrameTitle(CWnd* pFrame)
{
    if (!pFrame || !pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return CString();
    return static_cast<CFrameWnd*>(pFrame)->GetTitle();
}
