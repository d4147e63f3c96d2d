/*
 * Draws tabs and pages from named images, so painting stops early while the image set is not
 * loaded. A tab goes from DrawSingleButton to DrawTurnedImageTab, which supplies an unturned work
 * area when the strip is not at the top, and on to the virtual DrawImageTab, which picks the slice
 * for the item's state. The second class overrides that last step with its own image, and its tabs
 * have a slanted end that reaches past the item. The contents go on top through the paint manager.
 */
#include "toolkit/tabs/TabAppearanceSetPropertyPage2007.h"

#include <algorithm>

#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabOrientedRect.h"
#include "toolkit/tabs/TabPaintManagerColorSet.h"
#include "toolkit/tabs/TabTurnedBitmap.h"

namespace {

constexpr COLORREF kKeyColor = RGB(255, 0, 255);
// Must cover the states DrawImageTab chooses, which run from 0 to 5.
constexpr int kTabStates = 6;
constexpr int kTabMargin = 5;
constexpr int kPageMargin = 8;
constexpr int kAccessTabStates = 4;
const CRect kAccessTabMargins(5, 10, 22, 10);

// The far end of the rectangle (right, or bottom on a vertical strip)
// moved out by n.
CRect GrowFarEnd(CRect rc, TabPosition position, int n)
{
    if (KTKIsVerticalTabPosition(position))
        rc.bottom += n;
    else
        rc.right += n;
    return rc;
}

} // namespace

CKTKTabPaintManager::CAppearanceSetPropertyPage2007::CAppearanceSetPropertyPage2007()
{
    m_rcHeaderMargin.SetRect(4, 1, 0, 0);
}

BOOL CKTKTabPaintManager::CAppearanceSetPropertyPage2007::IsImageSetLoaded()
{
    return KTKGetResourceImages()->IsLoaded();
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPage2007::FillClient(CKTKTabManager* pManager, CDC* pDC,
                                                                      CRect rcControl)
{
    if (!IsImageSetLoaded())
        return CRect();
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    pDC->FillSolidRect(rcHeader, pColorSet->m_grcHeader.clrLight);
    CRect rcClient = GetClientRect(rcControl, pManager);
    if (m_pPaintManager->m_nClientFrame == 0) {
        CKTKResourceImages* pImages = KTKGetResourceImages();
        // The ribbon group image stands in when the page image is missing. With neither, the page
        // stays unpainted but the header rectangle is still returned.
        CKTKResourceImage* pImage = pImages->GetImage(L"TABCONTROLPAGE");
        if (!pImage)
            pImage = pImages->GetImage(L"RIBBONGROUPS");
        if (pImage) {
            const int m = kPageMargin;
            pImage->DrawImage(pDC, rcClient, pImage->GetSource(0, 1), CRect(m, m, m, m), kKeyColor);
        }
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        COLORREF clrShadow = pColorSet->m_clr3DShadow;
        EdgeLine(pDC, rcClient, pManager->GetPosition(), clrShadow, clrShadow);
    }
    return rcHeader;
}

void CKTKTabPaintManager::CAppearanceSetPropertyPage2007::DrawImageTab(CDC* pDC, CKTKTabManagerItem* pItem,
                                                                       const CRect& rc)
{
    CKTKResourceImage* pImage = KTKGetResourceImages()->GetImage(L"RIBBONTAB");
    if (!pImage)
        return;
    int nState = 0;
    if (pItem->IsSelected()) {
        // Focus outranks hot: a selected tab that is also highlighted takes slice 5 while the
        // control has the focus and slice 4 when it has not.
        if (pItem->GetTabManager()->HasFocus())
            nState = 5;
        else
            nState = pItem->IsHighlighted() ? 4 : 3;
    } else if (pItem->IsPressed()) {
        // Tested before highlighted, so an item that is both takes slice 2 and not 1.
        nState = 2;
    } else if (pItem->IsHighlighted()) {
        nState = 1;
    }
    const int m = kTabMargin;
    pImage->DrawImage(pDC, rc, pImage->GetSource(nState, kTabStates), CRect(m, m, m, m), kKeyColor);
}

void CKTKTabPaintManager::CAppearanceSetPropertyPage2007::DrawTurnedImageTab(CDC* pDC, CKTKTabManagerItem* pItem,
                                                                             const CRect& rc, BOOL bTakeBackground)
{
    TabPosition position = pItem->GetTabManager()->GetPosition();
    // Drawn straight onto the target, so bTakeBackground plays no part at the top.
    if (position == ktkTabPositionTop) {
        DrawImageTab(pDC, pItem, rc);
        return;
    }
    CKTKTabTurnedBitmap turned(pDC, rc, position);
    if (!turned.IsValid())
        return;
    // TakeBackground is called only when asked for. If it fails, the header colour is used after
    // all, so the image is not laid on an unfilled bitmap.
    if (!bTakeBackground || !turned.TakeBackground())
        turned.Fill(GetColorSet()->m_grcHeader.clrLight);
    // The item still supplies the state, but the DC and the rectangle are the bitmap's. Draw has
    // to come last, since it brings the finished picture to pDC.
    DrawImageTab(turned.GetWorkDC(), pItem, turned.GetWorkRect());
    turned.Draw();
}

void CKTKTabPaintManager::CAppearanceSetPropertyPage2007::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    if (!IsImageSetLoaded())
        return;
    // Other items show their contents straight on the header band, so slice 0 is not reached from
    // here.
    if (pItem->IsSelected() || pItem->IsHighlighted())
        DrawTurnedImageTab(pDC, pItem, pItem->GetRect(), FALSE);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}

void CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::RefreshMetrics()
{
    // The base runs first because the minimum is applied to the m_nTextHeight it leaves: 16
    // becomes 24, while 30 stays.
    CAppearanceSetPropertyPage2007::RefreshMetrics();
    m_nTextHeight = std::max(m_nTextHeight, kMinAccessTextHeight);
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetHeaderMargin() const
{
    CRect rcMargin = m_rcHeaderMargin;
    // The same half text height as in GetButtonDrawRect, 12 pixels at the minimum of 24. Change
    // both together, or the last tab's end no longer fits the header.
    rcMargin.right += m_nTextHeight / 2;
    return rcMargin;
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetButtonDrawRect(
    const CKTKTabManagerItem* pItem) const
{
    return GrowFarEnd(pItem->GetRect(), pItem->GetTabManager()->GetPosition(), m_nTextHeight / 2);
}

CRect CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::FillClient(CKTKTabManager* pManager, CDC* pDC,
                                                                            CRect rcControl)
{
    if (!IsImageSetLoaded())
        return CRect();
    CKTKTabPaintManagerColorSet* pColorSet = GetColorSet();
    CRect rcHeader = GetHeaderRect(rcControl, pManager);
    pDC->FillSolidRect(rcHeader, pColorSet->m_grcHeader.clrLight);
    CRect rcClient = GetClientRect(rcControl, pManager);
    COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    // The page comes from the colour set here, not from an image, and is filled in both framed
    // modes. The lines follow the fill so that they stay visible.
    if (m_pPaintManager->m_nClientFrame == 0) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        Rect3D(pDC, rcClient, clrFrame, clrFrame);
    } else if (m_pPaintManager->m_nClientFrame == 1) {
        pColorSet->FillClient(pDC, rcClient, pManager);
        EdgeLine(pDC, rcClient, pManager->GetPosition(), clrFrame, clrFrame);
    }
    return rcHeader;
}

void CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::DrawImageTab(CDC* pDC, CKTKTabManagerItem* pItem,
                                                                             const CRect& rc)
{
    CKTKResourceImage* pImage = KTKGetResourceImages()->GetImage(L"ACCESSTAB");
    if (!pImage)
        return;
    // Slices 0 to 3 are plain, hot, selected, and selected and hot. Pressed and focus make no
    // difference for this image.
    int nState = 0;
    if (pItem->IsSelected())
        nState = pItem->IsHighlighted() ? 3 : 2;
    else if (pItem->IsHighlighted())
        nState = 1;
    pImage->DrawImage(pDC, rc, pImage->GetSource(nState, kAccessTabStates), kAccessTabMargins, kKeyColor);
}

void CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007::DrawSingleButton(CDC* pDC,
                                                                                 CKTKTabManagerItem* pItem)
{
    if (!IsImageSetLoaded())
        return;
    TabPosition position = pItem->GetTabManager()->GetPosition();
    // At a text height of 24 the image reaches 11 pixels past the item, one less than
    // GetButtonDrawRect allows. It can lie over the next tab, so a turned bitmap starts with the
    // pixels already there; the plain header colour would blot out the neighbour.
    DrawTurnedImageTab(pDC, pItem, GrowFarEnd(pItem->GetRect(), position, m_nTextHeight / 2 - 1), TRUE);
    m_pPaintManager->DrawSingleButton(pDC, pItem, pItem->GetRect());
}
