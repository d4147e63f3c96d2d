/*
 * Paints raised tabs and a matching client frame from highlight, shadow and dark shadow lines. The
 * client pass fills a header band and then the frame; each tab is drawn as face first, outline
 * second, contents last. One rectangle travels through the tab drawing by reference, so the growth
 * of a selected tab also decides where its contents go. Every tab position has its own line set,
 * because the light stays at the top left whichever way the tabs face.
 */
#include "toolkit/tabs/TabAppearanceSetPropertyPage.h"

#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"

namespace {

// The selected tab stands out by this much.
constexpr int kSelectedGrowth = 2;
// The shadow a themed client frame casts on its far sides.
constexpr int kThemedFrameShadow = 2;

} // namespace

CKTKTabPaintManager::CAppearanceSetPropertyPage::CAppearanceSetPropertyPage()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage::GetClientMargin() const
{
    CRect rcMargin = m_pPaintManager->m_rcClientMargin;
    // The bottom grows only for top and left tabs, while the right side grows for every position.
    // A zero margin with top tabs becomes 2 on the right and 2 at the bottom; with bottom tabs,
    // only 2 on the right.
    if (GetColorSet()->IsAppThemed() && m_pPaintManager->m_nClientFrame == 0) {
        rcMargin.right += kThemedFrameShadow;
        TabPosition position = m_pPaintManager->GetPosition();
        if (position == ktkTabPositionTop || position == ktkTabPositionLeft)
            rcMargin.bottom += kThemedFrameShadow;
    }
    return rcMargin;
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage::GetHeaderClipRect(CDC* pDC,
                                                                          const CKTKTabManager* pManager) const
{
    CRect rcClip;
    pDC->GetClipBox(rcClip);
    CRect rcHeader = pManager->GetHeaderRect();
    // Bottom and right tabs need one pixel more on the client side, the same pixel the header band
    // covers in FillClient; without it, drawing there would be clipped away.
    if (pManager->GetPosition() == ktkTabPositionBottom)
        rcHeader.top -= 1;
    else if (pManager->GetPosition() == ktkTabPositionRight)
        rcHeader.left -= 1;
    return rcClip & rcHeader;
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage::FillClient(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    TabPosition position = pManager->GetPosition();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    // The band reaches one pixel past the header into the client side. It is a separate copy
    // because the caller must get the header rectangle without that pixel.
    CRect rcBand = rcHeader;
    switch (position) {
    case ktkTabPositionLeft:
        rcBand.right += 1;
        break;
    case ktkTabPositionBottom:
        rcBand.top -= 1;
        break;
    case ktkTabPositionRight:
        rcBand.left -= 1;
        break;
    default:
        rcBand.bottom += 1;
        break;
    }
    pColorSet->FillHeader(pDC, rcBand, pManager);

    COLORREF clrLight = pColorSet->m_clr3DHighlight;
    COLORREF clrShadow = pColorSet->m_clr3DShadow;
    COLORREF clrDark = pColorSet->m_clr3DDarkShadow;
    CRect rc = GetClientRect(rcControl, pManager);
    if (m_pPaintManager->m_nClientFrame == 0) {
        pColorSet->FillClient(pDC, rc, pManager);
        Rect3D(pDC, rc, clrLight, clrDark);
        // A second line just inside the dark edge gives the frame its depth. With a width of 100
        // it covers left + 1 to left + 98, which leaves the outer frame intact at both ends.
        HorizontalLine(pDC, rc.left + 1, rc.bottom - 2, rc.Width() - 2, clrShadow);
        VerticalLine(pDC, rc.right - 2, rc.top + 1, rc.Height() - 2, clrShadow);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        // Only the edge next to the tabs is drawn: one light line where it is the client's left or
        // top, a dark and a shadow line where it is the right or bottom.
        switch (position) {
        case ktkTabPositionLeft:
            VerticalLine(pDC, rc.left, rc.top, rc.Height(), clrLight);
            break;
        case ktkTabPositionBottom:
            HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), clrDark);
            HorizontalLine(pDC, rc.left, rc.bottom - 2, rc.Width(), clrShadow);
            break;
        case ktkTabPositionRight:
            VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), clrDark);
            VerticalLine(pDC, rc.right - 2, rc.top, rc.Height(), clrShadow);
            break;
        default:
            HorizontalLine(pDC, rc.left, rc.top, rc.Width(), clrLight);
            break;
        }
    }
    return rcHeader;
}

void CKTKTabPaintManager::CAppearanceSetPropertyPage::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    CRect rc = pItem->GetRect();
    // DrawTab changes rc, so the contents below follow the grown rectangle of a selected tab. The
    // item's stored rectangle is not touched.
    DrawTab(pDC, pItem, rc);
    m_pPaintManager->DrawSingleButton(pDC, pItem, rc);
}

COLORREF CKTKTabPaintManager::CAppearanceSetPropertyPage::DrawTab(CDC* pDC, CKTKTabManagerItem* pItem, CRect& rc)
{
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    TabPosition position = pItem->GetTabManager()->GetPosition();
    BOOL bSelected = pItem->IsSelected();
    // Only a selected tab of the row next to the client opens into it.
    BOOL bOpen = bSelected && pItem->GetItemRow() == 0;
    const int g = kSelectedGrowth;
    if (bSelected) {
        // Left and top tabs keep their client-side edge in place, while bottom and right tabs grow
        // on all four sides. A selected top tab at (10, 5, 70, 25) becomes (8, 3, 72, 25); at the
        // bottom it becomes (8, 3, 72, 27).
        switch (position) {
        case ktkTabPositionLeft:
            rc.InflateRect(g, g, 0, g);
            break;
        case ktkTabPositionBottom:
        case ktkTabPositionRight:
            rc.InflateRect(g, g);
            break;
        default:
            rc.InflateRect(g, g, g, 0);
            break;
        }
    }
    CRect rcFace = rc;
    // The face stays one pixel inside the outline, so the client-side line of an open tab has to
    // be painted separately below.
    rcFace.DeflateRect(1, 1);
    COLORREF clrFace = pColorSet->FillTabFace(pDC, rcFace, pItem);

    COLORREF clrLight = pColorSet->m_clr3DHighlight;
    COLORREF clrShadow = pColorSet->m_clr3DShadow;
    COLORREF clrDark = pColorSet->m_clr3DDarkShadow;
    // Taken before rc is shifted for the contents, so the outline keeps the real edges of the tab.
    int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom, w = rc.Width(), h = rc.Height();
    switch (position) {
    case ktkTabPositionLeft:
        HorizontalLine(pDC, l + 2, t, w - 2, clrLight);
        Pixel(pDC, l + 1, t + 1, clrLight);
        VerticalLine(pDC, l, t + 2, h - 4, clrLight);
        HorizontalLine(pDC, l + 2, b - 2, w - 3, clrShadow);
        // Must follow the shadow line, whose first pixel it overwrites to darken the corner.
        Pixel(pDC, l + 2, b - 2, clrDark);
        HorizontalLine(pDC, l + 2, b - 1, w - 3, clrDark);
        if (bOpen)
            VerticalLine(pDC, r - 1, t + 1, h - 3, clrFace);
        break;
    case ktkTabPositionBottom:
        VerticalLine(pDC, l, t, h - 2, clrLight);
        Pixel(pDC, l + 1, b - 1, clrLight);
        HorizontalLine(pDC, l + 2, b - 2, w - 4, clrShadow);
        VerticalLine(pDC, r - 2, t, h - 2, clrShadow);
        HorizontalLine(pDC, l + 2, b - 1, w - 4, clrDark);
        VerticalLine(pDC, r - 1, t, h - 2, clrDark);
        if (bOpen)
            HorizontalLine(pDC, l + 1, t, w - 3, clrFace);
        // The contents sit as far from the client as at the top.
        rc.bottom += 2;
        break;
    case ktkTabPositionRight:
        HorizontalLine(pDC, l, t, w - 2, clrLight);
        Pixel(pDC, r - 1, t + 1, clrLight);
        VerticalLine(pDC, r - 2, t + 2, h - 4, clrShadow);
        HorizontalLine(pDC, l, b - 2, w - 2, clrShadow);
        VerticalLine(pDC, r - 1, t + 2, h - 4, clrDark);
        HorizontalLine(pDC, l, b - 1, w - 2, clrDark);
        if (bOpen)
            VerticalLine(pDC, l, t + 1, h - 3, clrFace);
        // Pushes only the contents away from the client, as for bottom tabs; the outline is
        // already drawn from the saved edges.
        rc.right += 2;
        break;
    default:
        VerticalLine(pDC, l, t + 2, h - 2, clrLight);
        Pixel(pDC, l + 1, t + 1, clrLight);
        // Starting at l + 2 with a length of w - 4 leaves two pixels free at either end, and the
        // single pixels at t + 1 bridge them into a cut corner.
        HorizontalLine(pDC, l + 2, t, w - 4, clrLight);
        Pixel(pDC, r - 2, t + 1, clrDark);
        VerticalLine(pDC, r - 1, t + 2, h - 3, clrDark);
        VerticalLine(pDC, r - 2, t + 2, h - 3, clrShadow);
        // The face colour runs from l + 1 to r - 3, so the light edge on the left and the shadow
        // and dark edges on the right still reach the client.
        if (bOpen)
            HorizontalLine(pDC, l + 1, b - 1, w - 3, clrFace);
        break;
    }
    return clrFace;
}
