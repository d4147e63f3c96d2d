// The skinned non-client frame: border thickness, frame edges, caption,
// icon, caption buttons and title, and the plain frame of windows without
// a caption.

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "framework/Wnd.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/skin/SkinEdgeRoutines.h"
#include "toolkit/skin/SkinFrame.h"
#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinPartImage.h"
#include "toolkit/skin/SkinWindowStyles.h"

namespace {

// How long a window is given to answer an icon request.
constexpr UINT kIconRequestTimeoutMs = 100;

// The window's answer to an icon request into *phIcon; FALSE when it gave
// none in time. Another thread's window may be hung or busy: its frame is
// drawn without waiting for it.
BOOL AskIcon(HWND hWnd, UINT nMessage, WPARAM wParam, HICON* phIcon)
{
    // A window that answers with no icon yields TRUE and a null *phIcon, so callers test both:
    // FALSE means the window did not respond, while null alone means that it has nothing to offer.
    DWORD_PTR dwResult = 0;
    *phIcon = nullptr;
    if (!::SendMessageTimeoutW(hWnd, nMessage, wParam, 0, SMTO_ABORTIFHUNG, kIconRequestTimeoutMs, &dwResult))
        return FALSE;
    *phIcon = reinterpret_cast<HICON>(dwResult);
    return TRUE;
}

// Frame drawing works in window coordinates, whose origin is the window's top left corner: a
// window at (300, 200)-(700, 500) gives (0, 0)-(400, 300).
CRect WindowRectAtOrigin(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}

// A one-pixel ring: top and left in one colour, bottom and right in the
// other.
void DrawRing(HDC hdc, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left strips stop one pixel short and the other two run full length, so the top
    // right and bottom left corners take the bottom-right colour.
    KTKSkinFillSolidRect(hdc, rc.left, rc.top, rc.Width() - 1, 1, clrTopLeft);
    KTKSkinFillSolidRect(hdc, rc.left, rc.top, 1, rc.Height() - 1, clrTopLeft);
    KTKSkinFillSolidRect(hdc, rc.right - 1, rc.top, 1, rc.Height(), clrBottomRight);
    KTKSkinFillSolidRect(hdc, rc.left, rc.bottom - 1, rc.Width(), 1, clrBottomRight);
}

// The skin's edge, or the system's where the skin draws none.
void DrawEdgeAdjust(CDC* pDC, CRect& rc, UINT nEdge)
{
    // BF_ADJUST shrinks rc by the edge just drawn, so the caller goes on with what lies inside it.
    if (!KTKSkinDrawEdge(pDC->GetSafeHdc(), &rc, nEdge, BF_RECT | BF_ADJUST))
        ::DrawEdge(pDC->GetSafeHdc(), &rc, nEdge, BF_RECT | BF_ADJUST);
}

} // namespace

// The result is a number of units, not pixels; CalcFrameBorders multiplies it by m_cxBorder and
// m_cyBorder. A sizable captioned window with WS_EX_WINDOWEDGE and an m_nBorderSize of 1 has 2 + 1
// + 1 = 4 units.
int CKTKSkinManagerSchema::GetWindowBorderCount(DWORD dwStyle, DWORD dwExStyle, BOOL bOuterEdges,
                                                BOOL bClientEdge) const
{
    int nCount = 0;
    if (bOuterEdges) {
        if (dwExStyle & WS_EX_WINDOWEDGE)
            nCount = 2;
        else if (dwExStyle & WS_EX_STATICEDGE)
            nCount = 1;
        if ((dwStyle & (WS_BORDER | WS_DLGFRAME)) || (dwExStyle & WS_EX_DLGMODALFRAME))
            nCount++;
        if (dwStyle & WS_THICKFRAME)
            nCount += m_pMetrics->m_nBorderSize;
    }
    if (bClientEdge && (dwExStyle & WS_EX_CLIENTEDGE))
        nCount += 2;
    return nCount;
}

// Writes four thicknesses into pBorders, not a rectangle with corners, and returns the same
// pointer. The top value includes the caption.
RECT* CKTKSkinManagerSchema::CalcFrameBorders(RECT* pBorders, DWORD dwStyle, DWORD dwExStyle)
{
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    const int nCaption = bToolWindow ? m_pMetrics->m_cySmallCaption : m_pMetrics->m_cyCaption;
    // WS_CHILD is in the mask but not in the expected value, so a maximized child window takes the
    // ordinary path below.
    if ((dwStyle & (WS_CHILD | WS_MAXIMIZE | WS_CAPTION)) == (WS_MAXIMIZE | WS_CAPTION)) {
        // The system grows this sample rectangle outwards, which makes its left side negative; the
        // negated value is the system's border thickness for these styles. A left of -8 gives
        // borders of 8, with the caption height + 8 at the top.
        CRect rc(0, 0, 100, 100);
        ::AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
        const int c = -rc.left;
        ::SetRect(pBorders, c, nCaption + c, c, c);
        return pBorders;
    }

    ::SetRectEmpty(pBorders);
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so both bits must be compared; a plain
    // test for non-zero would also accept a window that only has a border.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        pBorders->top = nCaption;
    // The client edge is left out of the count because it is added below in its own metric. With 4
    // units, m_cxBorder and m_cyBorder of 1, edges of 2 and a caption of 26, the sides are 6 and
    // the top is 32.
    const int n = GetWindowBorderCount(dwStyle, dwExStyle, TRUE, FALSE);
    int cx = n * m_pMetrics->m_cxBorder;
    int cy = n * m_pMetrics->m_cyBorder;
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        cx += m_pMetrics->m_cxEdge;
        cy += m_pMetrics->m_cyEdge;
    }
    pBorders->left += cx;
    pBorders->right += cx;
    pBorders->top += cy;
    pBorders->bottom += cy;
    return pBorders;
}

RECT* CKTKSkinManagerSchema::GetFrameBorders(RECT* pBorders, CWnd* pWnd)
{
    return CalcFrameBorders(pBorders, KTKWindowStyle(pWnd->GetSafeHwnd()), KTKWindowExStyle(pWnd->GetSafeHwnd()));
}

// Paints the side and bottom strips straight to pDC and composes the caption in a buffer. FALSE
// means that the skin class was not found; a client edge may already have been drawn by then.
BOOL CKTKSkinManagerSchema::DrawWindowFrame(CDC* pDC, IKTKSkinFrame* pFrame)
{
    const HWND hWnd = pFrame->GetFrameHwnd();
    const DWORD dwStyle = KTKWindowStyle(hWnd);
    const DWORD dwExStyle = KTKWindowExStyle(hWnd);
    const CRect rcWindow = WindowRectAtOrigin(hWnd);
    const int W = rcWindow.Width();
    const int H = rcWindow.Height();
    const BOOL bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;

    if ((dwStyle & WS_CAPTION) != WS_CAPTION) {
        DrawClassicFrame(pDC, rcWindow, pFrame);
        return TRUE;
    }

    CRect B = pFrame->GetFrameBorders();
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        // The borders are thicknesses, so this rectangle reaches two pixels outwards from the
        // client area: the two rings of the client edge lie in the innermost part of the borders.
        DrawClientEdge(pDC, CRect(B.left - 2, B.top - 2, W - B.right + 2, H - B.bottom + 2), pFrame);
        B.DeflateRect(2, 2, 2, 2);
    }

    CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(pFrame->GetSkinClassName(), this);
    if (!pClass)
        return FALSE;
    const BOOL bActive = pFrame->IsFrameActive();
    const int nState = bActive ? FS_ACTIVE : FS_INACTIVE;

    // The side strips fill only the height between the caption and the bottom strip; those two
    // span the whole width and so paint the corners.
    const CRect rcLeft(0, B.top, B.left, H - B.bottom);
    const CRect rcRight(W - B.right, B.top, W, H - B.bottom);
    const CRect rcBottom(0, H - B.bottom, W, H);
    pClass->DrawThemeBackground(pDC, bToolWindow ? WP_SMALLFRAMELEFT : WP_FRAMELEFT, nState, &rcLeft);
    pClass->DrawThemeBackground(pDC, bToolWindow ? WP_SMALLFRAMERIGHT : WP_FRAMERIGHT, nState, &rcRight);
    pClass->DrawThemeBackground(pDC, bToolWindow ? WP_SMALLFRAMEBOTTOM : WP_FRAMEBOTTOM, nState, &rcBottom);

    // Read before the lock: for another thread's window both are messages
    // that thread answers, and it may itself be waiting for the lock.
    const HICON hIcon = GetWindowIcon(hWnd, TRUE);
    CString strText;
    const int nLength = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();

    // The unlock is explicit, so a return added in between would leave m_csFrame locked. The inner
    // block destroys the buffer DC and the font scope while the lock is still held.
    m_csFrame.Lock();
    {
        const CRect rcCaption(0, 0, W, B.top);
        CKTKBufferDC dc(pDC->GetSafeHdc(), rcCaption);

        // The minimized and maximized parts take precedence over the small caption, also for a
        // tool window.
        int nCaptionPart = bToolWindow ? WP_SMALLCAPTION : WP_CAPTION;
        if (dwStyle & WS_MINIMIZE)
            nCaptionPart = WP_MINCAPTION;
        else if (dwStyle & WS_MAXIMIZE)
            nCaptionPart = WP_MAXCAPTION;
        pClass->DrawThemeBackground(&dc, nCaptionPart, nState, &rcCaption);

        const int nBase = GetWindowBorderCount(dwStyle, dwExStyle, TRUE, FALSE) - m_pMetrics->m_cyBorder;
        int nTextStart = B.left;
        if (hIcon) {
            const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
            const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
            const int x = B.left + 2;
            // Centres the icon between nBase and the bottom of the caption: with nBase 3, B.top 30
            // and an icon 16 high, y is 3 + 11 / 2 = 8.
            const int y = nBase + (B.top - nBase - cyIcon) / 2;
            const DWORD dwLayout = KTKGetLayout(dc.GetSafeHdc());
            // A right-to-left DC would mirror the icon's picture along with its position. The flag
            // keeps the picture upright, and the old layout is restored before the buttons and the
            // title are drawn.
            if (dwLayout & LAYOUT_RTL)
                KTKSetLayout(dc.GetSafeHdc(), dwLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
            ::DrawIconEx(dc.GetSafeHdc(), x, y, hIcon, cxIcon, cyIcon, 0, nullptr, DI_NORMAL);
            if (dwLayout & LAYOUT_RTL)
                KTKSetLayout(dc.GetSafeHdc(), dwLayout);
            nTextStart = x + cxIcon;
        }

        // The buttons come before the title because their layout yields the right limit of the
        // text.
        const int nTextEnd = DrawCaptionButtons(&dc, pFrame);

        dc.SetTextColor(m_pMetrics->GetColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        CKTKFontDC font(&dc, bToolWindow ? &m_pMetrics->m_fntSmCaption : &m_pMetrics->m_fntCaption);
        DWORD dwFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (dwExStyle & WS_EX_RIGHT)
            dwFlags |= DT_RIGHT;
        if (dwExStyle & WS_EX_RTLREADING)
            dwFlags |= DT_RTLREADING;
        const CRect rcText(nTextStart, nBase + 1, nTextEnd, B.top);
        pClass->DrawThemeText(&dc, bToolWindow ? WP_SMALLCAPTION : WP_CAPTION, nState, strText, dwFlags, &rcText);
    }
    m_csFrame.Unlock();
    return TRUE;
}

// Button 0 sits at the far right and each further one to its left. Drawing also updates the
// m_rcButton of each button, so the stored positions are those of the last drawing.
int CKTKSkinManagerSchema::DrawCaptionButtons(CDC* pDC, IKTKSkinFrame* pFrame)
{
    const HWND hWnd = pFrame->GetFrameHwnd();
    const DWORD dwStyle = KTKWindowStyle(hWnd);
    const DWORD dwExStyle = KTKWindowExStyle(hWnd);
    CRect rc = WindowRectAtOrigin(hWnd);
    const CRect B = pFrame->GetFrameBorders();
    const int n = GetWindowBorderCount(dwStyle, dwExStyle, TRUE, FALSE);
    const int b = n * m_pMetrics->m_cxBorder;

    // A maximized window's borders exceed the b pixels of its styles. The growth is then negative
    // and pulls the rectangle in: b 4 and B.left 8 move each side inwards by 4.
    if ((dwStyle & WS_MAXIMIZE) && B.left > 6) {
        const int nGrow = b - B.left + ((dwExStyle & WS_EX_CLIENTEDGE) ? m_pMetrics->m_cxEdge : 0);
        rc.InflateRect(nGrow, nGrow);
    }

    // c becomes the button height. With B.top 30, rc.top 0 and b 4, it goes from 30 to 26 and,
    // without a client edge, to 21. The client edge case takes off 2 more, since B.top then
    // includes that edge.
    int c = B.top - rc.top;
    int d = (dwExStyle & (WS_EX_WINDOWEDGE | WS_EX_STATICEDGE)) ? 1 : 0;
    if (dwStyle & WS_THICKFRAME)
        d += (m_pMetrics->m_nBorderSize + 1) / 2;
    c -= b;
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        d -= 1;
        c -= 7;
    } else {
        c -= 5;
    }

    CSize size(c, c);
    if (!(dwExStyle & WS_EX_TOOLWINDOW)) {
        if (CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(L"WINDOW", this))
            size = GetCaptionButtonSize(pClass, c);
    }

    const int nCount = pFrame->GetCaptionButtonCount();
    if (nCount == 0)
        return rc.right - n;
    // d shifts the buttons down from the exact middle. With rc.right 400, a 21 by 21 button, n 4,
    // B.top 30, rc.top 0 and d 2, the first button starts at (373, 6); the next one starts at 350,
    // leaving a gap of 2.
    CRect rcButton(CPoint(rc.right - size.cx - n - 2, (B.top - rc.top - size.cy) / 2 + d + rc.top), size);
    int nLastLeft = rcButton.left;
    for (int i = 0; i < nCount; i++) {
        IKTKSkinFrame::CCaptionButton* pButton = pFrame->GetCaptionButton(i);
        pButton->m_rcButton = rcButton;
        pButton->Draw(pDC, pFrame->IsFrameActive());
        nLastLeft = rcButton.left;
        rcButton.OffsetRect(-(size.cx + 2), 0);
    }
    return nLastLeft;
}

// Falls back to a square button when the close button is not drawn from an image file, the image
// cannot be had or its cell has no height.
CSize CKTKSkinManagerSchema::GetCaptionButtonSize(CKTKSkinManagerClass* pClass, int nCaptionHeight)
{
    const CSize szDefault(nCaptionHeight, nCaptionHeight);
    if (pClass->GetThemeEnumValue(WP_CLOSEBUTTON, CBS_NORMAL, TMT_BGTYPE, BT_IMAGEFILE) != BT_IMAGEFILE)
        return szDefault;
    const CString strFile = KTKSkinPartImageFile(pClass, WP_CLOSEBUTTON, CBS_NORMAL);
    CKTKSkinImage* pImage = KTKSkinClassImage(pClass, strFile);
    if (!pImage)
        return szDefault;
    const CSize szCell = KTKSkinPartCellLayout(pClass, WP_CLOSEBUTTON, CBS_NORMAL, pImage->GetExtent()).szCell;
    // The cell height is the divisor below, and MulDiv answers -1 for a divisor of zero.
    if (szCell.cy <= 0)
        return szDefault;
    const int w = szCell.cx;
    const int ch = szCell.cy;
    // Scales the cell's width to the caption height and adds four times its excess over a square:
    // a 30 by 20 cell at height 20 gives 2 + 30 = 32. A square cell stays square.
    return CSize(::MulDiv(w - ch, 4, ch) + ::MulDiv(w, nCaptionHeight, ch), nCaptionHeight);
}

// Works from the outside in: each step paints its ring and shrinks the local copy of rc for the
// next, so the order of the steps is the order of the rings. The widths follow the units of
// GetWindowBorderCount.
void CKTKSkinManagerSchema::DrawClassicFrame(CDC* pDC, CRect rc, IKTKSkinFrame* pFrame)
{
    const HWND hWnd = pFrame->GetFrameHwnd();
    const DWORD dwStyle = KTKWindowStyle(hWnd);
    const DWORD dwExStyle = KTKWindowExStyle(hWnd);
    const HDC hdc = pDC->GetSafeHdc();

    if (dwExStyle & WS_EX_WINDOWEDGE)
        DrawEdgeAdjust(pDC, rc, EDGE_RAISED);
    else if (dwExStyle & WS_EX_STATICEDGE)
        DrawEdgeAdjust(pDC, rc, BDR_SUNKENOUTER);

    if ((dwStyle & (WS_BORDER | WS_DLGFRAME)) || (dwExStyle & WS_EX_DLGMODALFRAME)) {
        // Only a window with a bare WS_BORDER gets the window frame colour; any dialog frame or
        // extended edge turns the line into the button face colour.
        const BOOL bFace =
            (dwExStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))
            || (dwStyle & WS_DLGFRAME);
        KTKSkinFrameRectColor(hdc, &rc, 1, m_pMetrics->GetColor(bFace ? COLOR_BTNFACE : COLOR_WINDOWFRAME));
        rc.DeflateRect(1, 1);
    }
    if (dwStyle & WS_THICKFRAME) {
        const int w = m_pMetrics->m_nBorderSize;
        KTKSkinFrameRectColor(hdc, &rc, w, m_pMetrics->GetColor(COLOR_BTNFACE));
        rc.DeflateRect(w, w);
    }
    if (dwExStyle & WS_EX_CLIENTEDGE)
        DrawClientEdge(pDC, rc, pFrame);
}

void CKTKSkinManagerSchema::DrawClientEdge(CDC* pDC, CRect rc, IKTKSkinFrame* pFrame)
{
    const HDC hdc = pDC->GetSafeHdc();
    CKTKSkinManagerClass* pClass = m_pManager->GetSkinClass(pFrame->GetSkinClassName(), this);
    if (pClass && pClass->GetThemeEnumValue(0, 0, TMT_BGTYPE, BT_IMAGEFILE) == BT_BORDERFILL) {
        const COLORREF clrBorder = pClass->GetThemeColor(0, 0, TMT_BORDERCOLOR, static_cast<COLORREF>(-1));
        // Without a border colour the outer ring stays unpainted, but the rectangle still shrinks,
        // so the inner ring keeps its place.
        if (clrBorder != static_cast<COLORREF>(-1))
            KTKSkinFrameRectColor(hdc, &rc, 1, clrBorder);
        rc.DeflateRect(1, 1);
        // The inner ring takes the window's background, which makes the two-pixel edge look like a
        // single line around the client area.
        KTKSkinFrameRectBrush(hdc, &rc, 1, pFrame->GetClientBrush(pDC));
        return;
    }
    DrawRing(hdc, rc, m_pMetrics->m_clrEdgeShadow, m_pMetrics->m_clrEdgeHighLight);
    rc.DeflateRect(1, 1);
    DrawRing(hdc, rc, m_pMetrics->m_clrEdgeDkShadow, m_pMetrics->m_clrEdgeLight);
}

// Tries the window's own icons first, then the class icon, then the drag icon and last a system
// icon. The result is borrowed from the window, its class or the system, so the caller must not
// destroy it.
HICON CKTKSkinManagerSchema::GetWindowIcon(HWND hWnd, BOOL bSmall)
{
    const DWORD dwStyle = KTKWindowStyle(hWnd);
    const DWORD dwExStyle = KTKWindowExStyle(hWnd);
    if (bSmall && ((dwExStyle & WS_EX_TOOLWINDOW) || !(dwStyle & WS_SYSMENU)))
        return nullptr;
    // A window that let one request go unanswered is not asked again.
    HICON hIcon = nullptr;
    const BOOL bAnswers = AskIcon(hWnd, WM_GETICON, ICON_SMALL, &hIcon);
    if (hIcon)
        return hIcon;
    if (bAnswers && AskIcon(hWnd, WM_GETICON, ICON_BIG, &hIcon) && hIcon)
        return hIcon;
    // The class icon is read without sending a message, so it is available even for a window that
    // did not answer.
    if ((hIcon = reinterpret_cast<HICON>(::GetClassLongPtr(hWnd, GCLP_HICONSM))))
        return hIcon;
    // A dialog-style frame shows only an icon found so far; it gets no drag icon or system
    // default.
    if (((dwStyle & WS_DLGFRAME) && !(dwStyle & WS_BORDER)) || (dwExStyle & WS_EX_DLGMODALFRAME))
        return nullptr;
    if (bAnswers && AskIcon(hWnd, WM_QUERYDRAGICON, 0, &hIcon) && hIcon)
        return hIcon;
    return ::LoadIcon(nullptr, IDI_WINLOGO);
}
