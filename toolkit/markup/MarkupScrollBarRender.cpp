// Drawing of the scroll bar (the "SCROLLBAR" visual style, else classic
// frame controls and edges) and of the corner gripper.

#include "toolkit/markup/MarkupScrollBar.h"

#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/markup/MarkupDrawingContext.h"

namespace {

// Visual-style parts of one orientation.
struct ThemeParts {
    // The two arrow fields hold the first of four consecutive states of one part. OnRender adds
    // state() - 1, so a pressed second arrow of a vertical bar is drawn with 5 - 1 + 3 = 7.
    int nFirstArrowState;
    int nSecondArrowState;
    // From here on the fields are part numbers, not states; state() supplies the state unchanged.
    int nPageBefore;
    int nThumb;
    int nGripper;
    int nPageAfter;
};

constexpr int kArrowPart = 1;
constexpr ThemeParts kVerticalParts{1, 5, 6, 3, 9, 7};
constexpr ThemeParts kHorizontalParts{9, 13, 4, 2, 8, 5};
// The gripper needs a thumb longer than this: 13 pixels show none, 14 do.
constexpr int kGripperMinThumb = 13;

// An inverted rectangle counts as empty too.
BOOL IsEmpty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

} // namespace

void CKTKMarkupScrollBar::OnRender(CKTKMarkupDrawingContext* pDC)
{
    if (m_spi.pxRight - m_spi.pxLeft <= 0)
        return;
    const BOOL bScrollable = IsScrollable();
    // Local copies, since collapsing the thumb below must not alter the positions kept in m_spi.
    int nThumbTop = m_spi.pxThumbTop;
    int nThumbBottom = m_spi.pxThumbBottom;
    // No room for the thumb: the whole track reads as the part after it.
    if (!bScrollable || nThumbBottom > m_spi.pxDownArrow) {
        nThumbTop = m_spi.pxUpArrow;
        nThumbBottom = m_spi.pxUpArrow;
    }
    // Neighbouring pieces share their boundary values, so arrows, page areas and thumb cover the
    // bar from pxTop to pxBottom without gap or overlap.
    const RECT rcFirstArrow = BarRect(m_spi.pxTop, m_spi.pxUpArrow);
    const RECT rcSecondArrow = BarRect(m_spi.pxDownArrow, m_spi.pxBottom);
    const RECT rcTrack = BarRect(m_spi.pxUpArrow, m_spi.pxDownArrow);
    const RECT rcPageBefore = BarRect(m_spi.pxUpArrow, nThumbTop);
    const RECT rcThumb = BarRect(nThumbTop, nThumbBottom);
    const RECT rcPageAfter = BarRect(nThumbBottom, m_spi.pxDownArrow);

    int nHot = partNone;
    int nPressed = partNone;
    // While m_pSBTrack is set nothing is hot, and m_spi.ht counts as pressed only during a thumb
    // drag or with fHitOld set. Otherwise both stay partNone and the parts look normal.
    if (m_pSBTrack) {
        if (m_pSBTrack->bTrackThumb || m_pSBTrack->fHitOld)
            nPressed = m_spi.ht;
    } else {
        nHot = m_spi.ht;
    }
    // 4 is disabled and wins over the rest, 3 pressed, 2 hot, 1 normal.
    auto state = [&](int nPart) { return !bScrollable ? 4 : nPressed == nPart ? 3 : nHot == nPart ? 2 : 1; };

    CKTKWinThemeWrapper theme(TRUE);
    theme.OpenThemeData(nullptr, L"SCROLLBAR");
    HDC hDC = pDC->GetDC();
    if (theme.GetThemeHandle() && theme.IsAppThemed()) {
        const ThemeParts& parts = m_spi.fVert ? kVerticalParts : kHorizontalParts;
        theme.DrawThemeBackground(hDC, kArrowPart, parts.nFirstArrowState - 1 + state(partFirstArrow),
                                  &rcFirstArrow, nullptr);
        theme.DrawThemeBackground(hDC, kArrowPart, parts.nSecondArrowState - 1 + state(partSecondArrow),
                                  &rcSecondArrow, nullptr);
        if (!IsEmpty(rcTrack)) {
            if (!IsEmpty(rcPageBefore))
                theme.DrawThemeBackground(hDC, parts.nPageBefore, state(partPageBefore), &rcPageBefore, nullptr);
            if (!IsEmpty(rcThumb)) {
                // The gripper goes over the thumb in the same rectangle and with the thumb's
                // state, so the thumb has to be drawn first.
                theme.DrawThemeBackground(hDC, parts.nThumb, state(partThumb), &rcThumb, nullptr);
                if (nThumbBottom - nThumbTop > kGripperMinThumb)
                    theme.DrawThemeBackground(hDC, parts.nGripper, state(partThumb), &rcThumb, nullptr);
            }
            if (!IsEmpty(rcPageAfter))
                theme.DrawThemeBackground(hDC, parts.nPageAfter, state(partPageAfter), &rcPageAfter, nullptr);
        }
        // This branch returns early and needs its own release of the DC.
        pDC->ReleaseDC(hDC);
        return;
    }

    // The classic look has pressed and inactive arrows but no hot ones, so nHot is not used from
    // here on.
    const UINT nInactive = bScrollable ? 0 : DFCS_INACTIVE;
    RECT rc = rcFirstArrow;
    ::DrawFrameControl(hDC, &rc, DFC_SCROLL,
                       (m_spi.fVert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | nInactive |
                           (nPressed == partFirstArrow ? DFCS_PUSHED : 0));
    rc = rcSecondArrow;
    ::DrawFrameControl(hDC, &rc, DFC_SCROLL,
                       (m_spi.fVert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | nInactive |
                           (nPressed == partSecondArrow ? DFCS_PUSHED : 0));
    // A monochrome pattern brush takes its two colours from the DC, so they are set before the
    // track is filled. The old ones are put back before the DC is released.
    const COLORREF clrOldBack = ::SetBkColor(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF clrOldText = ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNFACE));
    // The desktop's default answer: the system's scroll-bar track brush.
    const HWND hWndDesktop = ::GetDesktopWindow();
    auto hTrackBrush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
        hWndDesktop, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hWndDesktop)));
    if (hTrackBrush)
        ::FillRect(hDC, &rcTrack, hTrackBrush);
    // Inverting works on pixels already there, so it must follow the track fill.
    if (nPressed == partPageBefore)
        ::InvertRect(hDC, &rcPageBefore);
    // An opaque text call with no text fills the rectangle with the background colour.
    if (!IsEmpty(rcTrack) && !IsEmpty(rcThumb)) {
        ::SetBkColor(hDC, ::GetSysColor(COLOR_BTNFACE));
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcThumb, nullptr, 0, nullptr);
        // BF_ADJUST shrinks the rectangle it is given, hence the copy.
        RECT rcEdge = rcThumb;
        ::DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    if (nPressed == partPageAfter)
        ::InvertRect(hDC, &rcPageAfter);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBack);
    pDC->ReleaseDC(hDC);
}

void CKTKMarkupScrollBarGripper::OnRender(CKTKMarkupDrawingContext* pDC)
{
    pDC->FillSolidRect({0, 0, m_szRenderSize.cx, m_szRenderSize.cy}, ::GetSysColor(COLOR_BTNFACE));
}

void CKTKMarkupScrollBarGripper::ArrangeCore(const RECT& rcFinal)
{
    CKTKMarkupUIElement::ArrangeCore(rcFinal);
    SetVisualOffset(rcFinal.left, rcFinal.top);
}
