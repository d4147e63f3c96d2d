/*
 * Works out and draws the parts of a frame's non-client area that the looks share. CalcFrameLayout
 * measures the window once, in window coordinates, and the border and caption drawing both read
 * that result, so they agree within one paint. RefreshFrameMetrics has to run beforehand to give
 * the caption height and font, and the colour members must be filled by then too.
 * DrawCaptionContents draws over a caption already filled: the icon first, then the visible
 * buttons, then the text in the room they leave. The window region is computed separately, from
 * the outer size and the frame hook's state.
 */
#include "toolkit/commandbars/FramePaintManager.h"

#include <algorithm>

#include "framework/FrameWnd.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/FrameWindowHelpers.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

// A caption lower than this leaves no room for the title font.
constexpr int kMinCaptionHeight = 17;
// Caption fonts are made at least this tall (character height, pixels).
constexpr int kMinCaptionFontHeight = 11;
// The text sits this far in from the window's left edge and above the
// caption's bottom; the icon shares the left margin.
constexpr int kCaptionTextLeft = 7;
constexpr int kCaptionTextBottomGap = 3;
// The text starts this far right of the icon's left edge minus its width.
constexpr int kIconTextGap = 12;
// The application's title is left out when fewer pixels than this remain.
constexpr int kTitleMinRoom = 5;
// Wider borders than this are drawn with round bottom corners.
constexpr int kRoundCornerMinBorder = 3;

// An RGB colour has a zero top byte, so this value cannot be mistaken for a real one; white is
// 0x00FFFFFF.
constexpr COLORREF kNoBorderColor = static_cast<COLORREF>(-1);

} // namespace

// The rectangles run from top to bottom without overlapping, with right and bottom exclusive;
// pRects needs room for kMaxFrameRegionRects. For 200 by 100 the top row covers x 4 to 195, the
// next 2 to 197, then two rows 1 to 198, and the body starts at row 4. Round bottoms give 8
// rectangles, square ones 6.
int CKTKFramePaintManager::CalcFrameRegionRects(int cx, int cy, BOOL bRoundBottom, RECT* pRects)
{
    const RECT top[] = {{4, 0, cx - 4, 1}, {2, 1, cx - 2, 2}, {1, 2, cx - 1, 3}, {1, 3, cx - 1, 4}};
    int n = 0;
    for (const RECT& rc : top)
        pRects[n++] = rc;
    if (bRoundBottom) {
        pRects[n++] = {0, 4, cx, cy - 4};
        pRects[n++] = {1, cy - 4, cx - 1, cy - 2};
        pRects[n++] = {2, cy - 2, cx - 2, cy - 1};
        pRects[n++] = {4, cy - 1, cx - 4, cy};
    } else {
        pRects[n++] = {0, 4, cx, cy - 4};
        pRects[n++] = {0, cy - 4, cx, cy};
    }
    return n;
}

HRGN CKTKFramePaintManager::GetFrameRegion(CKTKCommandBarsFrameHook* pFrameHook, int cx, int cy)
{
    if (::GetWindowLongW(pFrameHook->GetSafeHwnd(), GWL_STYLE) & WS_MAXIMIZE)
        return nullptr;
    const BOOL bRoundBottom = (m_bRoundedCornersAlways || pFrameHook->GetStatusBarHeight()) &&
                              pFrameHook->GetFrameBorder() > kRoundCornerMinBorder;
    // ExtCreateRegion expects the rectangles directly after the header, which this layout provides
    // on the stack.
    struct {
        RGNDATAHEADER header;
        RECT rects[kMaxFrameRegionRects];
    } data{};
    const int nCount = CalcFrameRegionRects(cx, cy, bRoundBottom, data.rects);
    data.header.dwSize = sizeof(RGNDATAHEADER);
    data.header.iType = RDH_RECTANGLES;
    data.header.nCount = static_cast<DWORD>(nCount);
    // Only the rectangles in use are counted: 6 of them make 96 bytes, though the array holds 8.
    // The region is a new GDI object that passes to the caller.
    data.header.nRgnSize = static_cast<DWORD>(nCount * sizeof(RECT));
    data.header.rcBound = {0, 0, cx, cy};
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + nCount * sizeof(RECT)),
                             reinterpret_cast<const RGNDATA*>(&data));
}

void CKTKFramePaintManager::RefreshFrameMetrics()
{
    m_nFrameCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), kMinCaptionHeight);
    // A caption font that was set specially is kept; only the standard font, or a missing one, is
    // made again from the system's settings. The height above is refreshed in either case.
    if (!m_fontFrameCaption.IsStandardFont() && m_fontFrameCaption.GetFont().m_hObject)
        return;
    NONCLIENTMETRICS ncm;
    KTKFillNonClientMetrics(&ncm);
    LOGFONT lf = ncm.lfCaptionFont;
    lf.lfWeight = FW_NORMAL;
    if (m_pPaintManager && m_pPaintManager->m_bClearTypeTextQuality &&
        KTKGetWindowsVersion()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;
    if (m_pPaintManager && m_pPaintManager->m_bUseOfficeFont && KTKFontExists(m_pPaintManager->m_strOfficeFont))
        lstrcpynW(lf.lfFaceName, m_pPaintManager->m_strOfficeFont, LF_FACESIZE);
    // A negative height is a character height: -9 becomes -11 and -15 stays. Zero and positive
    // heights, which mean default and cell height, are left alone.
    if (lf.lfHeight < 0 && lf.lfHeight > -kMinCaptionFontHeight)
        lf.lfHeight = -kMinCaptionFontHeight;
    lf.lfCharSet = KTKGetResourceManager()->GetFontCharset();
    m_fontFrameCaption.SetStandardFont(&lf);
}

CKTKFramePaintManager::CFrameLayout CKTKFramePaintManager::CalcFrameLayout(CKTKCommandBarsFrameHook* pFrameHook) const
{
    CFrameLayout layout;
    const HWND hWnd = pFrameHook->GetSafeHwnd();
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    // Both corners are mapped in one call, so that for a mirrored window MapWindowPoints swaps
    // left and right and the rectangle stays in order.
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    // The client rectangle must move first: the next line zeroes the window's origin, which this
    // offset is taken from.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);

    layout.rcWindow = rcWindow;
    layout.nBorder = rcClient.left - rcWindow.left;
    layout.nBottomBorder = rcWindow.bottom - rcClient.bottom;
    layout.nCaptionBottom = rcWindow.top + pFrameHook->GetCaptionHeight();
    int nStatusBar = 0;
    if (pFrameHook->GetStatusBarHeight(&nStatusBar))
        layout.nStatusBar = nStatusBar;
    // The inner columns stop one row above the status bar: a window 600 high with a 22 pixel bar
    // gives 577, and without a bar they run to 600.
    layout.nInnerBottom = layout.nStatusBar ? rcWindow.bottom - layout.nStatusBar - 1 : rcWindow.bottom;
    layout.bActive = pFrameHook->IsActive();
    layout.bMaximized = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
    return layout;
}

// nIndex is 0 to 3, from the outermost colour inwards.
COLORREF CKTKFramePaintManager::GetBorderColor(const CFrameLayout& layout, int nIndex) const
{
    return layout.bActive ? m_clrFrameBorderActive[nIndex] : m_clrFrameBorderInactive[nIndex];
}

void CKTKFramePaintManager::DrawFrameBorders(CDC* pDC, const CFrameLayout& layout) const
{
    // Colour -1 is a colour the set does not give: nothing drawn in it.
    auto fill = [&](int x, int y, int cx, int cy, COLORREF clr) {
        // Empty sizes are dropped here, so the calls below need not check whether a thin border
        // leaves any width for a band.
        if (clr != kNoBorderColor && cx > 0 && cy > 0)
            pDC->FillSolidRect(x, y, cx, cy, clr);
    };
    auto column = [&](int x, int cx, int nColor) {
        fill(x, layout.nCaptionBottom, cx, layout.nInnerBottom - layout.nCaptionBottom,
             GetBorderColor(layout, nColor));
    };
    const CRect& rc = layout.rcWindow;
    const int b = layout.nBorder;
    const int bb = layout.nBottomBorder;

    if (b > 0) {
        // The outermost columns run to the bottom of the window, past the status bar, unlike those
        // drawn with column.
        fill(rc.left, layout.nCaptionBottom, 1, rc.bottom - layout.nCaptionBottom, GetBorderColor(layout, 0));
        fill(rc.right - 1, layout.nCaptionBottom, 1, rc.bottom - layout.nCaptionBottom, GetBorderColor(layout, 0));
    }
    if (b > 1) {
        column(rc.left + 1, 1, 1);
        column(rc.right - 2, 1, 1);
    }
    if (m_bFlatFrame) {
        if (b >= 3) {
            // With a border of 8, columns 0 and 1 are drawn above, the flat band takes 2 to 6 and
            // the inner line takes 7; the right side mirrors this. With a border of 3 the band is
            // empty and the inner line takes column 2.
            column(rc.left + 2, b - 3, 2);
            column(rc.left + b - 1, 1, 3);
            column(rc.right - b + 1, b - 3, 2);
            column(rc.right - b, 1, 3);
        }
    } else {
        if (b >= 3) {
            column(rc.left + 2, 1, 2);
            column(rc.right - 3, 1, 2);
        }
        if (b > 3) {
            // The innermost colour fills what is left: columns 3 to 7 of a border of 8.
            column(rc.left + 3, b - 3, 3);
            column(rc.right - b, b - 3, 3);
        }
    }

    // A maximised frame's bottom row meets the screen edge: it takes the
    // inner colour.
    const COLORREF clrBottom = !layout.bActive    ? m_clrFrameBorderInactive[0]
                               : layout.bMaximized ? m_clrFrameBorderActive[3]
                                                   : m_clrFrameBorderActive[0];
    fill(rc.left, rc.bottom - 1, rc.Width(), 1, clrBottom);
    // In a window 600 high with a bottom border of 8, the flat frame has its inner line at row 592
    // and its band at 593 to 598; the graded one fills 592 to 598 in one colour. Row 599 is the
    // bottom row drawn above.
    if (bb > 1) {
        if (m_bFlatFrame) {
            fill(rc.left + b, rc.bottom - bb, rc.Width() - 2 * b, 1, GetBorderColor(layout, 3));
            fill(rc.left + 1, rc.bottom - bb + 1, rc.Width() - 2, bb - 2, GetBorderColor(layout, 2));
        } else {
            fill(rc.left + 1, rc.bottom - bb, rc.Width() - 2, bb - 1, GetBorderColor(layout, 3));
        }
    }
}

void CKTKFramePaintManager::DrawCaptionContents(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook,
                                                const CFrameLayout& layout)
{
    const HWND hWnd = pFrameHook->GetSafeHwnd();
    const int nBorder = pFrameHook->GetFrameBorder();
    const CRect& rcWindow = layout.rcWindow;
    CRect rcText(kCaptionTextLeft, rcWindow.top + nBorder, rcWindow.right, layout.nCaptionBottom - kCaptionTextBottomGap);

    if (HICON hIcon = KTKGetFrameSmallIcon(hWnd)) {
        const int cx = ::GetSystemMetrics(SM_CXSMICON);
        const int cy = ::GetSystemMetrics(SM_CYSMICON);
        // Centres the icon between the top border and the caption bottom, one pixel up: caption
        // bottom 30, border 8 and icon 16 give 3 + 8 - 1 = 10.
        const int y = (layout.nCaptionBottom - rcWindow.top - nBorder - cy) / 2 + nBorder - 1;
        // Mirrored DCs would flip the icon's picture.
        const DWORD dwLayout = pDC->GetLayout();
        if (dwLayout & LAYOUT_RTL)
            pDC->SetLayout(dwLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
        ::DrawIconEx(pDC->GetSafeHdc(), kCaptionTextLeft, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
        if (dwLayout & LAYOUT_RTL)
            pDC->SetLayout(dwLayout);
        // An icon 16 wide starts the text at 28, five pixels after the icon's right edge at 23.
        rcText.left = cx + kIconTextGap;
    }

    int nButtonsLeft = rcText.right;
    CKTKControls* pButtons = pFrameHook->GetCaptionButtons();
    for (int i = 0; i < pButtons->GetCount(); i++) {
        CKTKControl* pButton = pButtons->GetAt(i);
        if (!pButton->IsVisible())
            continue;
        const CRect rcButton = pButton->GetRect();
        DrawCaptionButton(pDC, rcButton, pButton->GetID(), pButton->GetSelected() != 0, pButton->GetPressed() != 0,
                          pButton->GetEnabled() && layout.bActive);
        // Taking the minimum makes the text end before the leftmost visible button, whatever order
        // the buttons are held in. With none visible it ends at the window's right edge less the
        // border.
        nButtonsLeft = std::min<int>(nButtonsLeft, rcButton.left);
    }
    rcText.right = nButtonsLeft - layout.nBorder;
    DrawCaptionText(pDC, rcText, hWnd, layout.bActive);
}

// Draws nothing by default, yet DrawCaptionContents still keeps the text clear of the button's
// rectangle.
void CKTKFramePaintManager::DrawCaptionButton(CDC*, CRect, int, BOOL, BOOL, BOOL)
{
}

void CKTKFramePaintManager::DrawCaptionText(CDC* pDC, CRect rc, HWND hWndFrame, BOOL bActive)
{
    CString strText;
    CWnd::FromHandle(hWndFrame)->GetWindowText(strText);
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_fontFrameCaption.GetFont().m_hObject ? pDC->SelectObject(&m_fontFrameCaption.GetFont()) : nullptr;
    pDC->SetTextColor(bActive ? m_clrFrameCaptionTextActive : m_clrFrameCaptionTextInActive);

    CString strTitle;
    // FromHandlePermanent gives null for a window without a lasting CWnd; KTKGetFrameTitle then
    // returns an empty title and the text is drawn in one piece.
    if (::GetWindowLongW(hWndFrame, GWL_STYLE) & FWS_PREFIXTITLE)
        strTitle = KTKGetFrameTitle(CWnd::FromHandlePermanent(hWndFrame));
    const BOOL bRightToLeft = (::GetWindowLongW(hWndFrame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // For "Report - Editor" with the title "Editor" this is 15 - 6 = 9, the length of "Report - ".
    // A negative value means the title is longer than the whole text.
    const int nDocument = strText.GetLength() - strTitle.GetLength();
    if (!strTitle.IsEmpty() && nDocument >= 0 && strText.Right(strTitle.GetLength()) == strTitle && !bRightToLeft) {
        const CString strDocument = strText.Left(nDocument);
        pDC->DrawText(strDocument, rc, kFormat);
        // The document part ends with the separator's space: the title
        // follows at once, where it stands in the whole text.
        rc.left += pDC->GetTextExtent(strDocument).cx;
        // The extent is that of the full document part, even if it was drawn with an ellipsis. In
        // a rectangle from 28 to 300, a part 270 wide moves the left edge to 298, past 295, so the
        // title is left out.
        if (rc.left < rc.right - kTitleMinRoom) {
            if (bActive)
                pDC->SetTextColor(m_clrFrameCaptionTextActiveTitle);
            pDC->DrawText(strTitle, rc, kFormat);
        }
    } else {
        pDC->DrawText(strText, rc, kFormat);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}
