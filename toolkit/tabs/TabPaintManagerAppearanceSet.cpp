/*
 * Supplies the shared geometry of a tab look and the small drawing helpers it paints with.
 * RefreshMetrics measures the text height, GetRowHeight builds on it, GetHeaderHeight stacks the
 * rows, and GetHeaderRect and GetClientRect divide the control by the result. Settings are read
 * from the paint manager at the time of each call, so the set has to be attached to one before it
 * measures. Drawing and laying out a whole strip is handed back to the paint manager.
 */
#include "toolkit/tabs/TabPaintManagerAppearanceSet.h"

#include <algorithm>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

// Added to the height of a space in the normal font.
constexpr int kTextHeightPadding = 3;
// Room around an icon in a row.
constexpr int kIconRowPadding = 4;
// The outline drawn around an item reaches this far outside its rectangle.
constexpr int kButtonOutline = 2;

} // namespace

void CKTKTabPaintManagerAppearanceSet::RefreshMetrics()
{
    int nHeight = 0;
    if (HDC hDC = ::GetDC(nullptr)) {
        CFont* pFont = m_pPaintManager->GetFont(FALSE, FALSE);
        // Before the fonts are made there is no handle, and the space is measured in the DC's
        // default font.
        HGDIOBJ hOldFont = pFont->GetSafeHandle() ? ::SelectObject(hDC, pFont->GetSafeHandle()) : nullptr;
        SIZE sz{};
        ::GetTextExtentPoint32(hDC, L" ", 1, &sz);
        nHeight = sz.cy;
        if (hOldFont)
            ::SelectObject(hDC, hOldFont);
        ::ReleaseDC(nullptr, hDC);
    }
    // Without a screen DC nHeight is 0, and the lower bound still gives a usable row. A space 14
    // pixels high gives 17, unless kMinTextHeight is larger.
    m_nTextHeight = std::max(nHeight + kTextHeightPadding, kMinTextHeight);
}

// The result is the header's depth across the strip, so on the left and right it is used as a
// width. Spacing lies between rows only: 3 rows of 20 with a spacing of 2 give 64, before the
// header margin.
int CKTKTabPaintManagerAppearanceSet::GetHeaderHeight(const CKTKTabManager* pManager) const
{
    if (!m_pPaintManager->m_bShowTabs)
        return 0;
    int nRows = pManager->GetRows().GetCount();
    int nHeight = nRows * GetRowHeight(pManager) + (nRows - 1) * m_nRowSpacing;
    if (m_pPaintManager->GetLayout() == ktkTabLayoutRotated) {
        // Rotated items stand across the strip, so the longest one can need more depth than the
        // rows do.
        for (int i = 0; i < pManager->GetItemCount(); ++i)
            nHeight = std::max(nHeight, pManager->GetItem(i)->GetButtonLength());
    }
    CRect rcMargin = GetHeaderMargin();
    return nHeight + rcMargin.top + rcMargin.bottom;
}

// The header keeps the full length of rc and takes its depth from the edge the strip lies on.
CRect CKTKTabPaintManagerAppearanceSet::GetHeaderRect(CRect rc, const CKTKTabManager* pManager) const
{
    int nHeight = GetHeaderHeight(pManager);
    switch (pManager->GetPosition()) {
    case ktkTabPositionLeft:
        rc.right = rc.left + nHeight;
        break;
    case ktkTabPositionBottom:
        rc.top = rc.bottom - nHeight;
        break;
    case ktkTabPositionRight:
        rc.left = rc.right - nHeight;
        break;
    default:
        rc.bottom = rc.top + nHeight;
        break;
    }
    return rc;
}

CRect CKTKTabPaintManagerAppearanceSet::GetHeaderClipRect(CDC* pDC, const CKTKTabManager* pManager) const
{
    CRect rcClip;
    pDC->GetClipBox(rcClip);
    CRect rcHeader = pManager->GetHeaderRect();
    // The part of the header that needs painting; it is empty when the clip box lies wholly
    // outside the header.
    return rcClip & rcHeader;
}

CRect CKTKTabPaintManagerAppearanceSet::GetClientRect(CRect rc, const CKTKTabManager* pManager) const
{
    if (!m_pPaintManager->m_bShowTabs)
        return rc;
    // Client area and header share one pixel row, so the frame line is common to both: a top
    // header from 0 to 25 gives a client area starting at 24.
    CRect rcHeader = GetHeaderRect(rc, pManager);
    switch (pManager->GetPosition()) {
    case ktkTabPositionLeft:
        rc.left = rcHeader.right - 1;
        break;
    case ktkTabPositionBottom:
        rc.bottom = rcHeader.top + 1;
        break;
    case ktkTabPositionRight:
        rc.right = rcHeader.left + 1;
        break;
    default:
        rc.top = rcHeader.bottom - 1;
        break;
    }
    return rc;
}

CRect CKTKTabPaintManagerAppearanceSet::GetClientMargin() const
{
    return m_pPaintManager->m_rcClientMargin;
}

int CKTKTabPaintManagerAppearanceSet::GetItemWidth(CDC* pDC, CKTKTabManagerItem* pItem)
{
    // With bDraw FALSE the call only measures, so the empty rectangle is not drawn into.
    return m_pPaintManager->DrawSingleButton(pDC, pItem, CRect(), FALSE);
}

int CKTKTabPaintManagerAppearanceSet::GetRowHeight(const CKTKTabManager* pManager) const
{
    CSize szMin;
    pManager->GetItemMetrics(nullptr, &szMin, nullptr);
    const CRect& rcButtonMargin = m_pPaintManager->m_rcButtonMargin;
    int nMargins = rcButtonMargin.top + rcButtonMargin.bottom;
    // The row takes the largest of the strip's minimum, the text and the icon, the latter two with
    // the button margins added. With no margins, a text height of 17 and a 16 by 16 icon, the icon
    // decides: 16 + 4 = 20.
    int nHeight = std::max(static_cast<int>(szMin.cy), nMargins + m_nTextHeight);
    CSize szIcon = m_pPaintManager->m_szIcon;
    // DrawIcon gets no DC here; only its answer counts. The longer side of the icon is used, so
    // the row also fits an icon that is turned.
    if (m_pPaintManager->m_bShowIcons && pManager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon))
        nHeight = std::max(nHeight, nMargins + static_cast<int>(std::max(szIcon.cx, szIcon.cy)) + kIconRowPadding);
    return nHeight;
}

// Repainting only the item's own rectangle would leave the outline behind, which lies up to 2
// pixels outside it.
CRect CKTKTabPaintManagerAppearanceSet::GetButtonDrawRect(const CKTKTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    rc.InflateRect(kButtonOutline, kButtonOutline);
    return rc;
}

void CKTKTabPaintManagerAppearanceSet::DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    // The paint manager's own DrawTabControl calls this method, so the work must go to
    // DrawTabControlEx; calling DrawTabControl here would recurse without end.
    m_pPaintManager->DrawTabControlEx(pManager, pDC, rcControl);
}

CRect CKTKTabPaintManagerAppearanceSet::FillClient(CKTKTabManager*, CDC*, CRect)
{
    return CRect();
}

void CKTKTabPaintManagerAppearanceSet::RepositionTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcClient)
{
    m_pPaintManager->LayoutTabs(pManager, pDC, rcClient);
}

// Works from the outside in, as each step starts from the rectangle the last one left. At the top,
// with no margins and a header 25 deep, 200 by 100 becomes (0, 24, 200, 100); frame 0 then gives
// (2, 26, 198, 98) and frame 1 gives (0, 26, 200, 100).
void CKTKTabPaintManagerAppearanceSet::AdjustClientRect(CKTKTabManager* pManager, CRect& rcClient)
{
    TabPosition position = pManager->GetPosition();
    KTKDeflateRectOriented(rcClient, m_pPaintManager->m_rcControlMargin, position);
    rcClient = GetClientRect(rcClient, pManager);
    KTKDeflateRectOriented(rcClient, GetClientMargin(), position);
    if (m_pPaintManager->m_nClientFrame == 0)
        KTKDeflateRectOriented(rcClient, 2, 2, 2, 2, position);
    else if (m_pPaintManager->m_nClientFrame == 1)
        KTKDeflateRectOriented(rcClient, 0, 2, 0, 0, position);
}

void CKTKTabPaintManagerAppearanceSet::DrawSingleButton(CDC*, CKTKTabManagerItem*)
{
}

// Part 1 paints nothing but enlarges the caller's rectangle, by one pixel at the top with a static
// frame and by two on all sides otherwise. The other parts leave rc unchanged.
void CKTKTabPaintManagerAppearanceSet::DrawWorkspacePart(CDC* pDC, CRect& rc, int nPart)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    if (m_pPaintManager->m_bStaticFrame) {
        switch (nPart) {
        case 0: {
            COLORREF clrFace = KTKGetColorManager()->GetColor(COLOR_BTNFACE);
            // Both frames start at the DC's origin and take only their size from rc. They share
            // row 0, so the border is drawn second to cover the face colour there.
            pDC->Draw3dRect(1, 0, rc.Width() - 2, rc.Height() - 1, clrFace, clrFace);
            pDC->Draw3dRect(0, 0, rc.Width(), rc.Height(), pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
            break;
        }
        case 1:
            rc.top -= 1;
            break;
        case 2:
            pDC->FillSolidRect(rc, pColorSet->m_clrControlFace);
            VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), pColorSet->m_clrFrameBorder);
            break;
        case 3:
            pDC->FillSolidRect(rc, pColorSet->m_clrControlFace);
            HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), pColorSet->m_clrFrameBorder);
            break;
        default:
            break;
        }
        return;
    }
    if (nPart == 1)
        rc.InflateRect(2, 2);
    else if (nPart == 2 || nPart == 3)
        pDC->FillSolidRect(rc, pColorSet->m_grcHeader.clrLight);
}

void CKTKTabPaintManagerAppearanceSet::DrawText(CDC* pDC, CKTKTabManager*, const CString& strText, LPRECT lpRect,
                                                UINT nFormat)
{
    pDC->DrawText(strText, strText.GetLength(), lpRect, nFormat);
}

CKTKTabPaintManagerColorSet* CKTKTabPaintManagerAppearanceSet::GetColorSet() const
{
    return m_pPaintManager->GetColorSet();
}

void CKTKTabPaintManagerAppearanceSet::HorizontalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr)
{
    // The value -1 stands for no colour, so a colour set can leave out a line without the caller
    // testing for it. No RGB value equals it, since its high byte is not zero.
    if (clr != static_cast<COLORREF>(-1) && nLength > 0)
        pDC->FillSolidRect(x, y, nLength, 1, clr);
}

void CKTKTabPaintManagerAppearanceSet::VerticalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr)
{
    if (clr != static_cast<COLORREF>(-1) && nLength > 0)
        pDC->FillSolidRect(x, y, 1, nLength, clr);
}

void CKTKTabPaintManagerAppearanceSet::Pixel(CDC* pDC, int x, int y, COLORREF clr)
{
    if (clr != static_cast<COLORREF>(-1))
        pDC->SetPixel(x, y, clr);
}

void CKTKTabPaintManagerAppearanceSet::Rect3D(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The first two lines stop one pixel short, leaving the top right and bottom left corners to
    // the second colour. At a width of 10 the top line covers columns 0 to 8 and the right line
    // column 9.
    HorizontalLine(pDC, rc.left, rc.top, rc.Width() - 1, clrTopLeft);
    VerticalLine(pDC, rc.left, rc.top, rc.Height() - 1, clrTopLeft);
    VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), clrBottomRight);
    HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), clrBottomRight);
}

// Draws a single side of the rectangle, with the colour Rect3D would give that side.
void CKTKTabPaintManagerAppearanceSet::EdgeLine(CDC* pDC, const CRect& rc, TabPosition side, COLORREF clrTopLeft,
                                                COLORREF clrBottomRight)
{
    switch (side) {
    case ktkTabPositionLeft:
        VerticalLine(pDC, rc.left, rc.top, rc.Height(), clrTopLeft);
        break;
    case ktkTabPositionBottom:
        HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), clrBottomRight);
        break;
    case ktkTabPositionRight:
        VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), clrBottomRight);
        break;
    default:
        HorizontalLine(pDC, rc.left, rc.top, rc.Width(), clrTopLeft);
        break;
    }
}

void CKTKTabPaintManagerAppearanceSet::PolylineColor(CDC* pDC, COLORREF clr, const std::vector<CPoint>& points)
{
    if (clr == static_cast<COLORREF>(-1) || points.size() < 2)
        return;
    // The pen has to live until Polyline has run.
    CKTKPenDC pen(pDC->GetSafeHdc(), clr);
    pDC->Polyline(points.data(), static_cast<int>(points.size()));
}

// Returns the colour FillTabFace reports, or -1 when the points enclose no area or a region cannot
// be made, in which case nothing is painted.
COLORREF CKTKTabPaintManagerAppearanceSet::FillPolygonTab(CDC* pDC, CKTKTabManagerItem* pItem,
                                                          const std::vector<CPoint>& points)
{
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING))
        return static_cast<COLORREF>(-1);
    // The bounds stay in logical units, because the painting and the copy below go through the
    // DC's mapping.
    CRect rcBounds;
    ::GetRgnBox(static_cast<HRGN>(rgn.GetSafeHandle()), rcBounds);
    if (rcBounds.IsRectEmpty())
        return static_cast<COLORREF>(-1);
    // A clip region is in device units: the polygon goes through the DC's
    // mapping (window and viewport origins alike).
    std::vector<CPoint> devicePoints = points;
    ::LPtoDP(pDC->GetSafeHdc(), devicePoints.data(), static_cast<int>(devicePoints.size()));
    CRgn rgnClip;
    if (!rgnClip.CreatePolygonRgn(devicePoints.data(), static_cast<int>(devicePoints.size()), WINDING))
        return static_cast<COLORREF>(-1);

    // Combining with RGN_AND keeps the clipping already in force, and the saved state brings it
    // back afterwards on both painting paths.
    const int nSaved = pDC->SaveDC();
    ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(rgnClip.GetSafeHandle()), RGN_AND);
    // The face is painted whole into a bitmap of the polygon's bounds and
    // copied through the polygon; without memory for it, straight in.
    COLORREF clrFace = static_cast<COLORREF>(-1);
    HDC hFaceDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    // The bitmap is made to match the target DC, since a new memory DC holds only a monochrome one
    // and would lose the colours.
    HBITMAP hBitmap = hFaceDC ? ::CreateCompatibleBitmap(pDC->GetSafeHdc(), rcBounds.Width(), rcBounds.Height())
                              : nullptr;
    if (hBitmap) {
        CDC dcFace;
        dcFace.Attach(hFaceDC);
        HGDIOBJ hOld = ::SelectObject(hFaceDC, hBitmap);
        // The face is painted from the bitmap's origin: bounds from (40, 0) to (100, 24) give a
        // bitmap of 60 by 24, which is copied back to (40, 0).
        clrFace = GetColorSet()->FillTabFace(&dcFace, CRect(0, 0, rcBounds.Width(), rcBounds.Height()), pItem);
        pDC->BitBlt(rcBounds.left, rcBounds.top, rcBounds.Width(), rcBounds.Height(), &dcFace, 0, 0, SRCCOPY);
        ::SelectObject(hFaceDC, hOld);
        // The bitmap is deselected before this, as GDI does not delete one that is still selected
        // into a DC.
        dcFace.DeleteDC();
        ::DeleteObject(hBitmap);
    } else {
        // The DC may exist even though the bitmap failed, and no CDC has taken it over, so it is
        // deleted here.
        if (hFaceDC)
            ::DeleteDC(hFaceDC);
        clrFace = GetColorSet()->FillTabFace(pDC, rcBounds, pItem);
    }
    pDC->RestoreDC(nSaved);
    return clrFace;
}
