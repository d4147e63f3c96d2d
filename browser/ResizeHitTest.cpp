/*
 * Maps a screen point to a resize code by testing edges before corners, so the corner codes apply
 * only beyond the edge bands: 5 pixels in from left and top gives HTTOPLEFT, 2 gives HTLEFT.
 */
#include "browser/ResizeHitTest.h"

LRESULT ResizeBorderHitTest(const RECT& w, POINT p)
{
    if (p.x <= w.left + 3)
        return HTLEFT;
    if (p.x >= w.right - 3)
        return HTRIGHT;
    if (p.y <= w.top + 3)
        return HTTOP;
    if (p.y >= w.bottom - 3)
        return HTBOTTOM;
    if (p.x <= w.left + 10 && p.y <= w.top + 10)
        return HTTOPLEFT;
    if (p.x >= w.right - 10 && p.y <= w.top + 10)
        return HTTOPRIGHT;
    if (p.x <= w.left + 10 && p.y >= w.bottom - 10)
        return HTBOTTOMLEFT;
    if (p.x >= w.right - 10 && p.y >= w.bottom - 10)
        return HTBOTTOMRIGHT;
    return HTNOWHERE;
}
