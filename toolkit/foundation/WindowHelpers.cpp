/*
 * Small helpers over window handles and CWnd objects, independent of each other except that the
 * CWnd forms of the rectangle functions hand their handle to the handle forms, where it is
 * checked.
 */
#include "toolkit/foundation/WindowHelpers.h"

#include "framework/ModuleState.h"
#include "framework/Wnd.h"

CRect KTKMakeEmptyRect()
{
    return CRect(0, 0, 0, 0);
}

CRect KTKClientRectFromHandle(HWND hWnd)
{
    CRect rect;
    if (hWnd && ::IsWindow(hWnd))
        ::GetClientRect(hWnd, &rect);
    return rect;
}

CRect KTKClientRectFromWnd(const CWnd* pWnd)
{
    return KTKClientRectFromHandle(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

CRect KTKWindowRectFromHandle(HWND hWnd)
{
    CRect rect;
    if (hWnd && ::IsWindow(hWnd))
        ::GetWindowRect(hWnd, &rect);
    return rect;
}

CRect KTKWindowRectFromWnd(const CWnd* pWnd)
{
    return KTKWindowRectFromHandle(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

void KTKGetWindowText(HWND hWnd, CString& rString)
{
    // The reported length may be larger than the text really copied, so ReleaseBuffer cuts the
    // string at its terminator. The extra 1 in the call counts that terminator.
    const int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

// Climbs from parent or owner to the next until there is none. GetLastActivePopup returns the top
// window itself when it has no active popup, so one comparison covers both the window and a dialog
// open over it.
BOOL KTKIsTopParentActive(HWND hWnd)
{
    HWND hTop = hWnd;
    for (HWND hAbove = AfxGetParentOwner(hTop); hAbove; hAbove = AfxGetParentOwner(hTop))
        hTop = hAbove;
    return ::GetForegroundWindow() == ::GetLastActivePopup(hTop);
}

void KTKMirrorArrowKey(CWnd* pWnd, UINT& nChar)
{
    if (!pWnd || !(pWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        return;
    if (nChar == VK_LEFT)
        nChar = VK_RIGHT;
    else if (nChar == VK_RIGHT)
        nChar = VK_LEFT;
}

// pWnd must not be null. With a window from x 100 to 300, screen x 250 becomes 150, or 300 - 250 =
// 50 in a right-to-left window.
void KTKScreenToWindow(CWnd* pWnd, POINT* pPoint)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pPoint->y -= rect.top;
    if (pWnd->GetExStyle() & WS_EX_LAYOUTRTL)
        pPoint->x = rect.right - pPoint->x;
    else
        pPoint->x -= rect.left;
}

BOOL KTKRegisterWindowClass(HINSTANCE hInstance, LPCTSTR lpszClassName, UINT nStyle, HICON hIcon,
                            HBRUSH hbrBackground)
{
    WNDCLASS wndClass{};
    wndClass.style = nStyle;
    wndClass.lpfnWndProc = ::DefWindowProc;
    wndClass.hInstance = hInstance ? hInstance : AfxGetInstanceHandle();
    wndClass.hIcon = hIcon;
    wndClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndClass.hbrBackground = hbrBackground;
    wndClass.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wndClass);
}
