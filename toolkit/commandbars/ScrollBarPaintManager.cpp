/*
 * Paints a scroll bar from the position data of its CKTKScrollBase. GetParts first turns that data
 * into rectangles for arrows, track, page areas and thumb, together with the pressed, hot and
 * active state. DrawScrollBar then hands these parts to the themed or the classic drawing, so both
 * share one geometry. System metrics and the theme class are held between paints and are renewed
 * by RefreshMetrics.
 */
#include "toolkit/commandbars/ScrollBarPaintManager.h"

#include <vssym32.h>

#include <algorithm>

#include "framework/Wnd.h"
#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/WinThemeWrapper.h"

namespace {

// A Marlett glyph is drawn this much smaller than its square.
constexpr int kGlyphInset = 4;
constexpr int kMinGlyphSide = 6;
// Thumbs longer than this get the style's gripper.
constexpr int kMinGripperThumb = 13;

COLORREF ManagedColor(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

// The visual style's state of a track or thumb part.
int PartState(BOOL bActive, int nPressed, int nHot, int nPart)
{
    // The order sets the priority: an inactive bar shows no part as pressed or hot, and a pressed
    // part is not shown as hot.
    if (!bActive)
        return SCRBS_DISABLED;
    if (nPressed == nPart)
        return SCRBS_PRESSED;
    if (nHot == nPart)
        return SCRBS_HOT;
    return SCRBS_NORMAL;
}

} // namespace

CKTKScrollBarPaintManager::CKTKScrollBarPaintManager(CKTKPaintManager* pPaintManager,
                                                     CKTKWinThemeFunctionTable* pThemeTable)
    : m_cxHScroll(::GetSystemMetrics(SM_CXHSCROLL))
    , m_cyHScroll(::GetSystemMetrics(SM_CYHSCROLL))
    , m_cyVScroll(::GetSystemMetrics(SM_CYVSCROLL))
    , m_cxVScroll(::GetSystemMetrics(SM_CXVSCROLL))
    , m_themeScrollBar(pThemeTable ? new CKTKWinThemeWrapper(FALSE, pThemeTable) : new CKTKWinThemeWrapper(TRUE))
    , m_pPaintManager(pPaintManager)
{
}

CKTKScrollBarPaintManager::~CKTKScrollBarPaintManager()
{
    delete m_themeScrollBar;
}

void CKTKScrollBarPaintManager::RefreshMetrics()
{
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_themeScrollBar->OpenThemeData(nullptr, L"SCROLLBAR");
}

// Works along the bar's own axis, so one calculation serves both directions. A state of 0 in
// nPressed or nHot means that no part has it.
CKTKScrollBarPaintManager::Parts CKTKScrollBarPaintManager::GetParts(CKTKScrollBase* pScrollBar)
{
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    Parts parts{};
    // While tracking the tracked part shows pressed as long as the pointer
    // is on it (a dragged thumb always), and nothing is hot.
    if (const SCROLLBAR_TRACKINFO* pTrack = pScrollBar->GetScrollBarTrackInfo())
        parts.nPressed = (pTrack->bTrackThumb || pTrack->fHitOld) ? spi.ht : 0;
    else
        parts.nHot = spi.ht;
    // Active means there is something to scroll: for positions 0 to 99, a page of 100 gives 0 and
    // is inactive, while a page of 10 gives 90. The leading 0LL makes the whole sum 64-bit, so
    // extreme ranges do not overflow.
    parts.bActive = 0LL + spi.posMax - spi.page - spi.posMin + 1 > 0 && pScrollBar->IsScrollBarEnabled();

    // The thumb's own edges, not lengths taken between them: a thumb far
    // past the last page of a huge range lies at an end of the int range.
    int nThumbStart = spi.pxThumbTop;
    int nThumbEnd = spi.pxThumbBottom;
    // An inactive bar, or one whose thumb would run into the second arrow, gets an empty thumb at
    // the start of the track. The area before it is then empty too, and the area after it covers
    // the whole track.
    if (!parts.bActive || spi.pxDownArrow < spi.pxThumbBottom) {
        nThumbStart = spi.pxUpArrow;
        nThumbEnd = spi.pxUpArrow;
    }
    // In a horizontal bar pxLeft and pxRight are the top and bottom edges, as they always measure
    // across the bar.
    const auto along = [&spi](int nStart, int nEnd) {
        return spi.fVert ? CRect(spi.pxLeft, nStart, spi.pxRight, nEnd) : CRect(nStart, spi.pxLeft, nEnd, spi.pxRight);
    };
    parts.rcFirstArrow = along(spi.pxTop, spi.pxUpArrow);
    parts.rcSecondArrow = along(spi.pxDownArrow, spi.pxBottom);
    parts.rcTrack = along(spi.pxUpArrow, spi.pxDownArrow);
    parts.rcPageBefore = along(spi.pxUpArrow, nThumbStart);
    parts.rcThumb = along(nThumbStart, nThumbEnd);
    parts.rcPageAfter = along(nThumbEnd, spi.pxDownArrow);
    return parts;
}

void CKTKScrollBarPaintManager::DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar)
{
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    if (spi.pxRight - spi.pxLeft < 1)
        return;
    const Parts parts = GetParts(pScrollBar);
    const int nStyle = pScrollBar->GetScrollBarStyle();
    // A bar that asks for the system theme falls back to the classic look, not the flat one, when
    // no theme is active.
    if (nStyle == CKTKScrollBase::styleSystemTheme && m_themeScrollBar->IsAppThemed())
        DrawThemed(pDC, parts, spi.fVert);
    else
        DrawClassic(pDC, pScrollBar, parts, spi.fVert, nStyle == CKTKScrollBase::styleFlat);
}

void CKTKScrollBarPaintManager::DrawThemed(CDC* pDC, const Parts& parts, BOOL bVertical)
{
    const HDC hDC = pDC->GetSafeHdc();
    // Each arrow's four states follow its group's first: normal, hot,
    // pressed, disabled.
    const struct {
        // References into parts, not copies; parts outlives both tables.
        const CRect& rc;
        int nPart;
        int nFirstState;
    } arrows[] = {
        {parts.rcFirstArrow, CKTKScrollBase::htFirstArrow, bVertical ? ABS_UPNORMAL : ABS_LEFTNORMAL},
        {parts.rcSecondArrow, CKTKScrollBase::htSecondArrow, bVertical ? ABS_DOWNNORMAL : ABS_RIGHTNORMAL},
    };
    for (const auto& arrow : arrows) {
        // Becomes an offset from 0 to 3 within the arrow's group. A pressed down arrow has
        // SCRBS_PRESSED - SCRBS_NORMAL = 2, and ABS_DOWNNORMAL + 2 is ABS_DOWNPRESSED.
        const int nState = PartState(parts.bActive, parts.nPressed, parts.nHot, arrow.nPart) - SCRBS_NORMAL;
        m_themeScrollBar->DrawThemeBackground(hDC, SBP_ARROWBTN, arrow.nFirstState + nState, arrow.rc, nullptr);
    }
    // With no room between the arrows there is neither a track nor a thumb to draw.
    if (parts.rcTrack.IsRectEmpty())
        return;

    const struct {
        const CRect& rc;
        int nPart;
        int nThemePart;
    } track[] = {
        {parts.rcPageBefore, CKTKScrollBase::htPageBefore, bVertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ},
        {parts.rcThumb, CKTKScrollBase::htThumb, bVertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ},
        {parts.rcPageAfter, CKTKScrollBase::htPageAfter, bVertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ},
    };
    for (const auto& part : track) {
        if (part.rc.IsRectEmpty())
            continue;
        const int nState = PartState(parts.bActive, parts.nPressed, parts.nHot, part.nPart);
        m_themeScrollBar->DrawThemeBackground(hDC, part.nThemePart, nState, part.rc, nullptr);
        const int nThumb = bVertical ? part.rc.Height() : part.rc.Width();
        // The gripper goes over the thumb just painted, in the same state. A thumb 14 long gets
        // one, a thumb of 13 does not.
        if (part.nPart == CKTKScrollBase::htThumb && nThumb > kMinGripperThumb)
            m_themeScrollBar->DrawThemeBackground(hDC, bVertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, nState, part.rc,
                                                  nullptr);
    }
}

// The order matters: the track is filled whole, then the thumb is painted over it, and a pressed
// page area shows by inverting pixels that are already there.
void CKTKScrollBarPaintManager::DrawClassic(CDC* pDC, CKTKScrollBase* pScrollBar, const Parts& parts,
                                            BOOL bVertical, BOOL bFlat)
{
    const COLORREF clrFace = ManagedColor(COLOR_BTNFACE);
    const COLORREF clrLight = ManagedColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = ManagedColor(COLOR_BTNSHADOW);
    const struct {
        const CRect& rc;
        int nPart;
        BOOL bFirst;
    } arrows[] = {
        {parts.rcFirstArrow, CKTKScrollBase::htFirstArrow, TRUE},
        {parts.rcSecondArrow, CKTKScrollBase::htSecondArrow, FALSE},
    };
    for (const auto& arrow : arrows) {
        const BOOL bPressed = parts.nPressed == arrow.nPart;
        CRect rc = arrow.rc;
        if (bFlat) {
            pDC->FillSolidRect(rc, clrFace);
            // Swapping the light and dark edges makes the pressed arrow look sunken.
            if (bPressed)
                pDC->Draw3dRect(rc, clrShadow, clrLight);
            else
                pDC->Draw3dRect(rc, clrLight, clrShadow);
            DrawArrowGlyph(pDC, rc, !bVertical, arrow.bFirst, parts.bActive);
            continue;
        }
        UINT nState = bVertical ? (arrow.bFirst ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                : (arrow.bFirst ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
        if (bPressed)
            nState |= DFCS_PUSHED;
        if (!parts.bActive)
            nState |= DFCS_INACTIVE;
        pDC->DrawFrameControl(rc, DFC_SCROLL, nState);
    }

    CWnd* pWnd = pScrollBar->GetParentWindow();
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    const HDC hDC = pDC->GetSafeHdc();
    // Asks the default window procedure directly, so the parent's own handling of this message has
    // no say in the brush. The brush is not deleted here, as it belongs to the system, and so does
    // the fallback used without a window.
    HBRUSH hBrush = hWnd ? reinterpret_cast<HBRUSH>(::DefWindowProcW(hWnd, WM_CTLCOLORSCROLLBAR,
                                                                     reinterpret_cast<WPARAM>(hDC),
                                                                     reinterpret_cast<LPARAM>(hWnd)))
                         : nullptr;
    if (!hBrush)
        hBrush = ::GetSysColorBrush(COLOR_SCROLLBAR);
    ::FillRect(hDC, parts.rcTrack, hBrush);
    // Must follow the track fill, which would otherwise paint over the inverted area.
    if (parts.nPressed == CKTKScrollBase::htPageBefore)
        pDC->InvertRect(parts.rcPageBefore);
    if (!parts.rcTrack.IsRectEmpty() && !parts.rcThumb.IsRectEmpty()) {
        // A copy, because DrawEdge with BF_ADJUST shrinks the rectangle it is given, and parts is
        // const.
        CRect rcThumb = parts.rcThumb;
        pDC->FillSolidRect(rcThumb, clrFace);
        if (bFlat)
            pDC->Draw3dRect(rcThumb, clrLight, clrShadow);
        else
            pDC->DrawEdge(rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    if (parts.nPressed == CKTKScrollBase::htPageAfter)
        pDC->InvertRect(parts.rcPageAfter);
}

// Centres a square glyph in the button, sized by the shorter side. A button 20 wide and 17 high
// gives a side of 17 and a font height of 13, drawn 3 from the left and 2 from the top. Buttons
// with a side below 6 get no glyph.
void CKTKScrollBarPaintManager::DrawArrowGlyph(CDC* pDC, CRect rc, BOOL bHorizontal, BOOL bFirst, BOOL bEnabled)
{
    const int nSide = std::min(rc.Width(), rc.Height());
    if (nSide < kMinGlyphSide)
        return;
    LOGFONT lf{};
    lf.lfHeight = nSide - kGlyphInset;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    ::lstrcpynW(lf.lfFaceName, L"MARLETT", LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&lf);
    // Declared after the font, so it is destroyed first and the font is no longer in use by the DC
    // when it is deleted.
    CKTKFontDC fontDC(pDC, &font);
    const COLORREF clrOldText = pDC->SetTextColor(bEnabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW));
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    // Marlett: 3 and 4 point left and right, 5 and 6 up and down.
    const wchar_t* pszGlyph = bHorizontal ? (bFirst ? L"3" : L"4") : (bFirst ? L"5" : L"6");
    // The added 2 is half of kGlyphInset, which spreads the inset evenly around the glyph.
    pDC->TextOut(rc.left + (rc.Width() - nSide) / 2 + 2, rc.top + (rc.Height() - nSide) / 2 + 2, pszGlyph, 1);
    // Text colour and background mode are put back, since the caller goes on drawing with the same
    // DC.
    pDC->SetBkMode(nOldBkMode);
    pDC->SetTextColor(clrOldText);
}
