/*
 * Works out the default colours of a tab strip from the colour manager and paints the coloured
 * areas with them: header band, client area, item faces and state buttons. RefreshMetrics has to
 * run before any painting, since the fill methods read the members it sets and the checkerboard
 * brush it builds. Item faces and the client area both get their colour from GetItemColor, so the
 * client matches the selected tab. Gradients go through GradientByPosition, which turns them to
 * suit the side the strip is on. Apart from RefreshMetrics, the code uses the paint manager
 * pointer without a null test, so it must be set before drawing.
 */
#include "toolkit/tabs/TabPaintManagerColorSet.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabPaintManager.h"

namespace {

// Rows of alternating pixels.
const WORD kCheckerboard[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

} // namespace

COLORREF CKTKTabPaintManagerColorSet::SysColor(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

// Every value is set as a standard value or default, read through SysColor. Later lines build on
// earlier ones: the alternate header copies the header, and the normal sheet copies the selected
// sheet.
void CKTKTabPaintManagerColorSet::RefreshMetrics()
{
    // Must come first, because the SysColor calls below read the colour manager that this
    // refreshes.
    KTKRefreshColors();

    m_grcHeader.SetDefaultColors(SysColor(COLOR_BTNFACE));
    m_grcHeaderAlternate.SetDefaultColors(m_grcHeader);
    m_clrFrameBorder.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrControlFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrPaneFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrButtonHighlight.SetStandardValue(SysColor(COLOR_BTNHIGHLIGHT));
    // The pointer is tested here, so colours can be computed before a paint manager is attached;
    // the selected face is then the button face.
    BOOL bExcel = m_pPaintManager && m_pPaintManager->GetAppearance() == CKTKTabPaintManager::kAppearanceExcel;
    m_clrSelectedFace.SetStandardValue(SysColor(bExcel ? COLOR_WINDOW : COLOR_BTNFACE));
    m_clrHotFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrPressedFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrNormalFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrNormalText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_clrInactiveText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_clrSelectedText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    // A fixed dark blue, the one default here that does not follow the system colours.
    m_clrHotText.SetStandardValue(RGB(0, 0, 128));
    m_clrDisabledText.SetStandardValue(SysColor(COLOR_GRAYTEXT));
    m_grcSelectedButtonFace.SetDefaultColors(SysColor(COLOR_WINDOW));
    m_grcSelectedButtonBorder.SetDefaultColors(SysColor(COLOR_HIGHLIGHT));
    m_clr3DHighlight.SetStandardValue(SysColor(COLOR_BTNHIGHLIGHT));
    m_clr3DShadow.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clr3DDarkShadow.SetStandardValue(SysColor(COLOR_3DDKSHADOW));
    m_clrTabBorder.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrSelectedTabBorder.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrTabInnerLight.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrTabInnerLight2.SetStandardValue(SysColor(COLOR_BTNFACE));

    m_csSelectedSheet.clrOuterLeft.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_csSelectedSheet.clrSpare.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_csSelectedSheet.clrOuterRight.SetStandardValue(SysColor(COLOR_BTNTEXT));
    // -1 leaves a line out, so a selected sheet has no inner lines by default.
    m_csSelectedSheet.clrInnerLight.SetStandardValue(static_cast<COLORREF>(-1));
    m_csSelectedSheet.clrInnerShadow.SetStandardValue(static_cast<COLORREF>(-1));
    m_csSelectedSheet.clrSpare2.SetStandardValue(static_cast<COLORREF>(-1));
    // The copy carries over the outer lines. The two inner colours are then set again, so the
    // order of copy and overrides matters.
    m_csNormalSheet = m_csSelectedSheet;
    m_csNormalSheet.clrInnerLight.SetStandardValue(SysColor(COLOR_WINDOW));
    m_csNormalSheet.clrInnerShadow.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrHotTabBorder.SetStandardValue(static_cast<COLORREF>(-1));

    // The old brush is released before a new one is made, as this method runs again on each
    // refresh. If the bitmap cannot be created the brush stays empty, which GradientByPosition
    // checks for.
    m_brushCheckerboard.DeleteObject();
    CBitmap bmp;
    if (bmp.CreateBitmap(8, 8, 1, 1, kCheckerboard))
        m_brushCheckerboard.CreatePatternBrush(&bmp);
}

// The first matching state wins. A disabled item therefore looks disabled even when selected, and
// in an inactive strip the selected item gets the inactive colour.
void CKTKTabPaintManagerColorSet::SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem)
{
    const CKTKTabManager* pManager = pItem->GetTabManager();
    COLORREF clr = m_clrNormalText;
    if (!pItem->IsEnabled())
        clr = m_clrDisabledText;
    else if (pManager && !pManager->IsActive())
        clr = m_clrInactiveText;
    else if (pItem->IsSelected())
        clr = m_clrSelectedText;
    else if (pItem->IsHighlighted())
        clr = m_clrHotText;
    pDC->SetTextColor(clr);
}

void CKTKTabPaintManagerColorSet::FillHeader(CDC* pDC, CRect rc, CKTKTabManager* pManager)
{
    COLORREF clrFace = SysColor(COLOR_BTNFACE);
    COLORREF clrLight = m_grcHeader.clrLight;
    COLORREF clrDark = m_grcHeader.clrDark;
    // Only a flat header in the plain face colour, which is the default, lets the parent's
    // background show through. A look with its own header colours fails the comparison and gets
    // its gradient; so does a strip whose DrawParentBackground returns FALSE.
    if (clrLight == clrDark && clrLight == clrFace && pManager->DrawParentBackground(pDC, rc))
        return;
    GradientByPosition(pDC, rc, m_grcHeader);
}

COLORREF CKTKTabPaintManagerColorSet::FillClient(CDC* pDC, CRect rc, CKTKTabManager* pManager)
{
    CKTKTabManagerItem* pSelected = pManager->GetSelectedItem();
    // With nothing selected there is no item to ask, so the selected face is used.
    COLORREF clr = pSelected ? GetItemColor(pSelected) : static_cast<COLORREF>(m_clrSelectedFace);
    pDC->FillSolidRect(rc, clr);
    return clr;
}

void CKTKTabPaintManagerColorSet::FillStateButton(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem)
{
    if (pItem->IsSelected()) {
        // An item's own colour is a single value and is filled flat; otherwise the face is a
        // gradient pair.
        if (m_pPaintManager->m_bColoredTabs)
            pDC->FillSolidRect(rc, GetItemColor(pItem));
        else
            GradientByPosition(pDC, rc, m_grcSelectedButtonFace);
        pDC->Draw3dRect(rc, m_grcSelectedButtonBorder.clrLight, m_grcSelectedButtonBorder.clrDark);
        return;
    }
    // An etched separator after the item.
    COLORREF clrShadow = SysColor(COLOR_BTNSHADOW);
    // The two-pixel separator lies just outside rc, so it falls in the space after the item. It
    // stops two pixels short at both ends: for a rectangle from top 0 to bottom 20 it runs from 2
    // to 18.
    COLORREF clrHighlight = SysColor(COLOR_BTNHIGHLIGHT);
    if (pItem->GetTabManager()->IsHorizontal())
        pDC->Draw3dRect(rc.right, rc.top + 2, 2, rc.Height() - 4, clrShadow, clrHighlight);
    else
        pDC->Draw3dRect(rc.left + 2, rc.bottom, rc.Width() - 4, 2, clrShadow, clrHighlight);
}

COLORREF CKTKTabPaintManagerColorSet::FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem)
{
    COLORREF clr = GetItemColor(pItem);
    pDC->FillSolidRect(rc, clr);
    return clr;
}

COLORREF CKTKTabPaintManagerColorSet::GetItemColor(const CKTKTabManagerItem* pItem) const
{
    if (m_pPaintManager->m_bColoredTabs)
        return pItem->GetColor();
    return pItem->IsSelected() ? m_clrSelectedFace : m_clrNormalFace;
}

TabPosition CKTKTabPaintManagerColorSet::GetPosition() const
{
    return m_pPaintManager->GetPosition();
}

// The light colour belongs at the outer edge and the dark one at the client edge, unless
// m_bInvertGradient swaps them.
void CKTKTabPaintManagerColorSet::GradientByPosition(CDC* pDC, CRect rc, COLORREF clrLight, COLORREF clrDark) const
{
    if (clrLight == KTK_TAB_CHECKERBOARD) {
        if (!m_brushCheckerboard.GetSafeHandle())
            return;
        // A monochrome pattern brush takes its two colours from the DC's text and background
        // colours when it paints, so these are set before PatBlt and put back afterwards.
        COLORREF clrOldText = pDC->SetTextColor(SysColor(COLOR_BTNFACE));
        COLORREF clrOldBack = pDC->SetBkColor(SysColor(COLOR_BTNHIGHLIGHT));
        HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), m_brushCheckerboard.GetSafeHandle());
        pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
        ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
        pDC->SetBkColor(clrOldBack);
        pDC->SetTextColor(clrOldText);
        return;
    }
    TabPosition position = GetPosition();
    // From the strip's outer edge towards the client.
    BOOL bOuterFirst = position == ktkTabPositionTop || position == ktkTabPositionLeft;
    if (m_pPaintManager->m_bInvertGradient)
        bOuterFirst = !bOuterFirst;
    BOOL bHorizontal = position == ktkTabPositionLeft || position == ktkTabPositionRight;
    // The fill runs from top or left to bottom or right. For a top strip the outer edge comes
    // first, giving light to dark; for a bottom strip the outer edge comes last, giving dark to
    // light.
    COLORREF clrFrom = bOuterFirst ? clrLight : clrDark;
    COLORREF clrTo = bOuterFirst ? clrDark : clrLight;
    KTKGetDrawHelpers()->GradientFill(pDC, rc, clrFrom, clrTo, bHorizontal);
}

void CKTKTabPaintManagerColorSet::GradientByPosition(CDC* pDC, CRect rc,
                                                     const CKTKPaintManagerColorGradient& grc) const
{
    GradientByPosition(pDC, rc, grc.clrLight, grc.clrDark);
}
