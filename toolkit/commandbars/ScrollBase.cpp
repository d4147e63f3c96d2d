/*
 * Turns a host's rectangle and scroll range into the pixel positions of arrows, thumb and page
 * areas, and tells which part lies under a point. SetupScrollInfo asks the host for both and has
 * CalcScrollBarPosInfo fill m_spi. Hit testing reads that record, so its answer is only as fresh
 * as the last layout. Positions run along the bar's axis, and fVert decides whether that is x or
 * y.
 */
#include "toolkit/commandbars/ScrollBase.h"

#include <algorithm>

#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ScrollBarPaintManager.h"
#include "toolkit/markup/MarkupValues.h"

namespace {

// Wraps the API because the pointer's type carries no WINAPI, and on 32-bit x86 the two calling
// conventions differ.
UINT SystemDoubleClickTime()
{
    return ::GetDoubleClickTime();
}

// The looks whose bars draw in the automatic style 5.
constexpr int kResourceTheme = 5;
constexpr int kRibbonTheme = 6;

} // namespace

UINT (*CKTKScrollBase::m_pfnGetDoubleClickTime)() = &SystemDoubleClickTime;
BOOL(WINAPI* CKTKScrollBase::m_pfnGetCursorPos)(LPPOINT lpPoint) = &::GetCursorPos;

CKTKScrollBase::CKTKScrollBase()
    : m_spi{}
{
    m_spi.fVert = TRUE;
}

CKTKScrollBase::~CKTKScrollBase()
{
    if (m_pbHostGone)
        *m_pbHostGone = TRUE;
}

void CKTKScrollBase::SetTickMarks(const double* pValues, int nCount)
{
    if (!pValues || nCount <= 0) {
        m_pTickMarks.reset();
        return;
    }
    m_pTickMarks = std::make_unique<KTKScrollTickMarks>();
    m_pTickMarks->values.assign(pValues, pValues + nCount);
}

void CKTKScrollBase::SetupScrollInfo()
{
    CRect rc = GetScrollBarRect();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(&si);
    CalcScrollBarPosInfo(&rc, &m_spi, &si);
}

void CKTKScrollBase::CalcScrollBarPosInfo(LPRECT lpRect, SCROLLBAR_POSINFO* pSBInfo, SCROLLINFO* pSI)
{
    SCROLLBAR_POSINFO& spi = *pSBInfo;
    const CKTKScrollBarPaintManager* pPainter = GetScrollBarPaintManager();
    spi.rc = *lpRect;
    spi.pxPopup = 0;
    if (spi.fVert) {
        spi.pxTop = lpRect->top;
        spi.pxBottom = lpRect->bottom;
        spi.pxLeft = lpRect->left;
        spi.pxRight = lpRect->right;
        spi.cpxThumb = pPainter ? pPainter->m_cyVScroll : ::GetSystemMetrics(SM_CYVSCROLL);
    } else {
        spi.pxTop = lpRect->left;
        spi.pxBottom = lpRect->right;
        spi.pxLeft = lpRect->top;
        spi.pxRight = lpRect->bottom;
        spi.cpxThumb = pPainter ? pPainter->m_cxHScroll : ::GetSystemMetrics(SM_CXHSCROLL);
    }

    spi.pos = pSI->nPos;
    spi.page = static_cast<int>(pSI->nPage);
    spi.posMin = pSI->nMin;
    spi.posMax = pSI->nMax;
    // The inner max keeps the clamp's bounds in order when the host reports a maximum below its
    // minimum.
    spi.pos = std::clamp(spi.pos, spi.posMin, std::max(spi.posMin, spi.posMax));
    // In 64 bits: a range from near the lowest int to near the highest.
    const long long nRange = 0LL + spi.posMax - spi.posMin + 1;

    // A bar shorter than two arrows shares its length between them.
    const int nArrow = std::min((spi.pxBottom - spi.pxTop) / 2, spi.cpxThumb);
    spi.pxUpArrow = spi.pxTop + nArrow;
    spi.pxDownArrow = spi.pxBottom - nArrow;
    // Up to here cpxThumb holds the arrow size, so half an arrow is the shortest proportional
    // thumb. Without a page the thumb stays one arrow long.
    if (spi.page && nRange)
        spi.cpxThumb =
            std::max(KTKScrollThumbLength(spi.pxDownArrow - spi.pxUpArrow, spi.page, nRange), spi.cpxThumb / 2);
    if (HasFixedThumb())
        spi.cpxThumb = pPainter->m_cThumb;

    spi.pxMin = spi.pxTop + nArrow;
    // The distance the thumb's top can travel. A bar from 0 to 200 with 16-pixel arrows and an
    // 11-pixel thumb has its track from 16 to 184 and a travel of 157.
    spi.cpx = spi.pxDownArrow - spi.pxMin - spi.cpxThumb;
    // The steps the travel is divided into. A range of 0 to 99 with page 10 gives 90, so position
    // 90 uses the whole travel. A page as long as the range gives 0, which must not become the
    // divisor.
    const long long n = nRange - (spi.page ? spi.page : 1);
    if (n == 0)
        spi.pxThumbTop = spi.pxMin - 1;
    else
        spi.pxThumbTop = KTKClampToInt(KTKScrollMulDiv(0LL + spi.pos - spi.posMin, spi.cpx, n) + spi.pxMin);
    // A position past the last page of a huge range puts the top at an end
    // of the int range: the bottom stops there too.
    spi.pxThumbBottom = KTKClampToInt(0LL + spi.pxThumbTop + spi.cpxThumb);
}

int CKTKScrollBase::HitTestScrollBar(POINT point) const
{
    if (!::PtInRect(&m_spi.rc, point))
        return htNone;
    const int a = Along(m_spi, point);
    if (a < m_spi.pxUpArrow)
        return htFirstArrow;
    // CalcScrollBarPosInfo sets pxPopup to 0, so this part needs an override that places it. It is
    // tested first because the second arrow could claim the same pixels.
    if (m_spi.pxPopup > 0 && a > m_spi.pxPopup)
        return htPopup;
    if (a >= m_spi.pxDownArrow)
        return htSecondArrow;
    if (a < m_spi.pxThumbTop)
        return htPageBefore;
    if (a < m_spi.pxThumbBottom)
        return htThumb;
    return htPageAfter;
}

int CKTKScrollBase::GetScrollBarStyle() const
{
    if (m_nScrollBarStyle != styleAutomatic)
        return m_nScrollBarStyle;
    const CKTKScrollBarPaintManager* pPainter = GetScrollBarPaintManager();
    CKTKPaintManager* pOwner = pPainter ? pPainter->GetPaintManager() : nullptr;
    // Without a painter or an owner the theme is -1, which ends in the visual style below.
    const int nTheme = pOwner ? pOwner->GetBaseTheme() : -1;
    if (nTheme == 0)
        return styleFlat;
    if (nTheme == kResourceTheme || nTheme == kRibbonTheme)
        return styleResource;
    return styleSystemTheme;
}

BOOL CKTKScrollBase::HasFixedThumb() const
{
    const CKTKScrollBarPaintManager* pPainter = GetScrollBarPaintManager();
    return pPainter && pPainter->m_cThumb > 0;
}

RECT CKTKScrollBase::BarRect(const SCROLLBAR_POSINFO& spi, int nAlongStart, int nAlongEnd)
{
    if (spi.fVert)
        return {spi.pxLeft, nAlongStart, spi.pxRight, nAlongEnd};
    return {nAlongStart, spi.pxLeft, nAlongEnd, spi.pxRight};
}
