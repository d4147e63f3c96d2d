/*
 * Paints a header control's bar, item separators and sort arrow in four looks, each a class
 * overriding the drawing hooks of its theme base. The constructors set style flags and sizes, and
 * drawing then works from the colours and sizes kept in members. Three looks share
 * DrawFlatBackground for the bar, while the resource look fills gradients whose colours
 * RefreshMetrics must have loaded before anything is drawn.
 */
#include "toolkit/foundation/HeaderCtrlThemes.h"

#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

// Per channel a - (a - b) * t, truncated toward zero.
COLORREF Mix(COLORREF clrA, COLORREF clrB, double fFactor)
{
    // The cast truncates the step, not the result: from 10 toward 5 at 0.25 the step 1.25 becomes
    // 1 and the channel 9. With b larger the step is negative, so 100 toward 200 at 0.25 gives
    // 125.
    auto channel = [fFactor](int a, int b) { return static_cast<BYTE>(a - static_cast<int>((a - b) * fFactor)); };
    return RGB(channel(GetRValue(clrA), GetRValue(clrB)), channel(GetGValue(clrA), GetGValue(clrB)),
               channel(GetBValue(clrA), GetBValue(clrB)));
}

// Face fill and, one pixel wider on the right, a highlight and shadow
// frame.
void DrawFlatBackground(CDC* pDC, CRect rc, COLORREF clrFace, COLORREF clrHighlight, COLORREF clrShadow)
{
    pDC->FillSolidRect(&rc, clrFace);
    // Draw3dRect draws its right edge just inside the rectangle, so for a bar from 0 to 100 the
    // shadow column lands at x = 101, past the filled face.
    rc.right += 2;
    pDC->Draw3dRect(&rc, clrHighlight, clrShadow);
}

} // namespace

CKTKHeaderCtrlThemeOfficeXP::CKTKHeaderCtrlThemeOfficeXP()
{
    m_nTheme = 4;
    m_nDrawStyle = KTK_HEADER_SORT_ARROW;
}

void CKTKHeaderCtrlThemeOfficeXP::DrawBackground(LPDRAWITEMSTRUCT lpDIS)
{
    DrawFlatBackground(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, m_clrFace, m_clrHighlight, m_clrShadow);
}

void CKTKHeaderCtrlThemeOfficeXP::DrawItemBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    DrawLine(pDC, rc.right - 2, 2, rc.right - 2, rc.bottom - 2, m_clrShadow);
    DrawLine(pDC, rc.right - 1, 2, rc.right - 1, rc.bottom - 2, m_clrHighlight);
}

CKTKHeaderCtrlThemeOffice2003::CKTKHeaderCtrlThemeOffice2003()
{
    m_nTheme = 5;
    m_nDrawStyle = KTK_HEADER_SORT_ARROW;
}

BOOL CKTKHeaderCtrlThemeOffice2003::Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl)
{
    return LayoutByTextHeight(lpHDL, pHeaderCtrl, 10);
}

void CKTKHeaderCtrlThemeOffice2003::DrawBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    // The bottom three rows fade upward: with a face channel of 240 and a shadow of 160 they get
    // 192, 208 and 220. This call comes first because its face fill would wipe out the two lines.
    DrawFlatBackground(pDC, rc, m_clrFace, m_clrHighlight, Mix(m_clrFace, m_clrShadow, 0.6));
    DrawLine(pDC, rc.left, rc.bottom - 2, rc.right, rc.bottom - 2, Mix(m_clrFace, m_clrShadow, 0.4));
    DrawLine(pDC, rc.left, rc.bottom - 3, rc.right, rc.bottom - 3, Mix(m_clrFace, m_clrShadow, 0.25));
}

void CKTKHeaderCtrlThemeOffice2003::DrawItemBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    // Stops at bottom - 4 to stay clear of the graded rows.
    DrawLine(pDC, rc.right - 2, 2, rc.right - 2, rc.bottom - 4, m_clrShadow);
    DrawLine(pDC, rc.right - 1, 2, rc.right - 1, rc.bottom - 4, m_clrHighlight);
}

CKTKHeaderCtrlThemeExplorer::CKTKHeaderCtrlThemeExplorer()
{
    m_nTheme = 6;
    m_nDrawStyle = KTK_HEADER_USE_VISUAL_STYLE | KTK_HEADER_THEMED_BACKGROUND | KTK_HEADER_SORT_ARROW;
    m_sizeArrow.cy = 4;
}

BOOL CKTKHeaderCtrlThemeExplorer::Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl)
{
    return LayoutByTextHeight(lpHDL, pHeaderCtrl, 6);
}

void CKTKHeaderCtrlThemeExplorer::DrawBackground(LPDRAWITEMSTRUCT lpDIS)
{
    DrawFlatBackground(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, m_clrFace, m_clrHighlight, m_clrShadow);
}

void CKTKHeaderCtrlThemeExplorer::DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL)
{
    DrawFilledArrow(pDC, pPoints, RGB(172, 168, 153));
}

CKTKHeaderCtrlThemeResource::CKTKHeaderCtrlThemeResource()
{
    m_nTheme = 7;
    m_nDrawStyle = KTK_HEADER_SORT_ARROW;
    m_sizeArrow.cy = 4;
    m_bShiftPressedText = FALSE;
}

void CKTKHeaderCtrlThemeResource::RefreshMetrics(CKTKHeaderCtrl* pHeaderCtrl)
{
    CKTKHeaderCtrlThemeOfficeXP::RefreshMetrics(pHeaderCtrl);
    CKTKResourceImages* pImages = KTKGetResourceImages();
    const LPCTSTR lpszSection = L"ReportControl";
    // The lookups are handed m_clrText and m_clrFace, so the base refresh has to run before them.
    // The next two get the text colour just stored here.
    m_clrText = pImages->GetImageColor(lpszSection, L"HeaderText", m_clrText);
    m_clrShadow = pImages->GetImageColor(lpszSection, L"ColumnSeparator", m_clrText);
    m_clrDarkShadow = pImages->GetImageColor(lpszSection, L"ColumnShadow", m_clrText);
    m_grcNormalColumn.SetDefaultColors(pImages->GetImageColor(lpszSection, L"NormalColumnLight", m_clrFace),
                                       pImages->GetImageColor(lpszSection, L"NormalColumnDark", m_clrFace), 0.5f);
    m_grcPressedColumn.SetDefaultColors(pImages->GetImageColor(lpszSection, L"PressedColumnLight", m_clrFace),
                                        pImages->GetImageColor(lpszSection, L"PressedColumnDark", m_clrFace), 0.5f);
}

void CKTKHeaderCtrlThemeResource::DrawBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    KTKGetDrawHelpers()->GradientFill(pDC, &rc, m_grcNormalColumn, FALSE);
    DrawLine(pDC, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, m_clrDarkShadow);
}

void CKTKHeaderCtrlThemeResource::DrawItemBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    // Separators are drawn at rc.right, the first column of the item to the right. With items 0 to
    // 100 and 100 to 200, the line is at x = 100 and the second item's pressed fill starts at 101,
    // sparing it.
    rc.left += 1;
    if (lpDIS->itemState & ODS_SELECTED) {
        KTKGetDrawHelpers()->GradientFill(pDC, &rc, m_grcPressedColumn, FALSE);
        // The pressed gradient has covered the bar's bottom line, so it is drawn again.
        DrawLine(pDC, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, m_clrDarkShadow);
    }
    DrawLine(pDC, rc.right, 2, rc.right, rc.bottom - 3, m_clrShadow);
}

void CKTKHeaderCtrlThemeResource::DrawSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending)
{
    const CRect rcSpan(lpDIS->rcItem);
    const int x0 = rcSpan.right + m_nArrowMargin;
    // For a span from 0 to 20 and an arrow height of 4 this is (20 - 4) / 2 + 0 - 1 = 7. Ascending
    // then has its base at 11 and apex at 7, and descending the reverse.
    const int nTop = (rcSpan.Height() - m_sizeArrow.cy) / 2 + rcSpan.top - 1;
    const int nHalf = m_sizeArrow.cx / 2;
    const int nBase = bAscending ? nTop + m_sizeArrow.cy : nTop;
    const int nApex = bAscending ? nTop : nTop + m_sizeArrow.cy;
    const POINT points[3] = {{x0, nBase}, {x0 + 2 * nHalf, nBase}, {x0 + nHalf, nApex}};
    DrawArrowShape(CDC::FromHandle(lpDIS->hDC), points, bAscending);
}

void CKTKHeaderCtrlThemeResource::DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL)
{
    DrawFilledArrow(pDC, pPoints, m_clrShadow);
}
