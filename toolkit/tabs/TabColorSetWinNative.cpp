/*
 * Paints tabs, the pane and buttons with the system theme and hands each call to the default
 * colour set when the theme it needs is not active. RefreshMetrics opens the two theme classes and
 * reads the colours, so the painting methods depend on it having run. Tabs and pane test the tab
 * theme, while state and navigate buttons test the toolbar theme, so one group can be themed
 * without the other. The strip position decides how far rectangles grow and whether a tab part has
 * to be turned.
 */
#include "toolkit/tabs/TabColorSetWinNative.h"

#include <vssym32.h>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"
#include "toolkit/tabs/TabTurnedBitmap.h"

namespace {

// All bits set lies outside the RGB range, so it cannot be mistaken for a real colour. The themed
// fills return it because a theme part has no single face colour.
constexpr COLORREF kNoThemeColor = static_cast<COLORREF>(-1);

// "TAB" parts and states.
constexpr int kPartTabItem = 5;
constexpr int kPartTabItemLeftEdge = 6;
constexpr int kPartTabItemRightEdge = 7;
constexpr int kPartPane = 9;
constexpr int kStateNormal = 1;
constexpr int kStateHot = 2;
constexpr int kStateSelected = 3;
// "TOOLBAR" button part and states.
constexpr int kPartButton = 1;
constexpr int kStateButtonPressed = 3;
constexpr int kStateButtonChecked = 5;
constexpr int kStateButtonHotChecked = 6;

} // namespace

CKTKTabPaintManager::CColorSetWinNative::CColorSetWinNative()
    : m_themeTab(TRUE)
    , m_themeToolbar(TRUE)
{
}

BOOL CKTKTabPaintManager::CColorSetWinNative::IsAppThemed() const
{
    return m_themeTab.IsAppThemed();
}

void CKTKTabPaintManager::CColorSetWinNative::RefreshMetrics()
{
    // The base runs first so that theme colours land on top of its values; a colour the theme
    // fails to give keeps what the base set.
    CColorSetDefault::RefreshMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    if (IsAppThemed()) {
        m_clr3DHighlight.SetStandardValue(kNoThemeColor);
        m_clr3DShadow.SetStandardValue(kNoThemeColor);
        m_clr3DDarkShadow.SetStandardValue(kNoThemeColor);
        COLORREF clr = 0;
        if (SUCCEEDED(m_themeTab.GetThemeColor(kPartPane, 0, TMT_FILLCOLORHINT, &clr)))
            m_clrPaneFace.SetStandardValue(clr);
        if (SUCCEEDED(m_themeTab.GetThemeColor(kPartTabItem, kStateNormal, TMT_TEXTCOLOR, &clr)))
            m_clrNormalText.SetStandardValue(clr);
        if (SUCCEEDED(m_themeTab.GetThemeColor(kPartTabItem, kStateSelected, TMT_TEXTCOLOR, &clr)))
            m_clrSelectedText.SetStandardValue(clr);
        // Hot text falls back to the normal text colour, so the normal colour must already have
        // been read above.
        if (SUCCEEDED(m_themeTab.GetThemeColor(kPartTabItem, kStateHot, TMT_TEXTCOLOR, &clr)))
            m_clrHotText.SetStandardValue(clr);
        else
            m_clrHotText.SetStandardValue(m_clrNormalText);
        m_clrInactiveText.SetStandardValue(m_clrNormalText);
    }
    // Opened whether or not the tab theme is active, because the button methods test this wrapper
    // on its own.
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
}

COLORREF CKTKTabPaintManager::CColorSetWinNative::FillClient(CDC* pDC, CRect rc, CKTKTabManager* pManager)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillClient(pDC, rc, pManager);
    TabPosition position = GetPosition();
    // The pane grows by one pixel towards the tabs: with the strip at the bottom, a client bottom
    // of 100 becomes 101. rc is a copy, so the caller's rectangle stays as it was.
    if (position == ktkTabPositionBottom)
        rc.bottom += 1;
    else if (position == ktkTabPositionRight)
        rc.right += 1;
    m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), kPartPane, 0, rc, nullptr);
    return kNoThemeColor;
}

void CKTKTabPaintManager::CColorSetWinNative::FillStateButton(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem)
{
    // Only a selected item gets the toolbar's checked look; other items take the base drawing even
    // under a theme.
    if (!m_themeToolbar.IsAppThemed() || !pItem->IsSelected()) {
        CColorSetDefault::FillStateButton(pDC, rc, pItem);
        return;
    }
    int nState = pItem->IsHighlighted() ? kStateButtonHotChecked : kStateButtonChecked;
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kPartButton, nState, rc, nullptr);
}

COLORREF CKTKTabPaintManager::CColorSetWinNative::FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem)
{
    if (!IsAppThemed())
        return CColorSetDefault::FillTabFace(pDC, rc, pItem);
    TabPosition position = GetPosition();
    BOOL bSelected = pItem->IsSelected();
    // A selected tab first reaches towards the pane, then the switch widens every tab. At the top,
    // a selected item at (10, 0, 60, 20) gets bottom 22 and ends as (9, -1, 61, 22); unselected,
    // it ends as (9, -1, 61, 20).
    if (bSelected) {
        if (position == ktkTabPositionTop)
            rc.bottom += 2;
        else if (position == ktkTabPositionLeft)
            rc.right += 1;
    }
    switch (position) {
    case ktkTabPositionLeft:
        rc.InflateRect(1, 1, 0, 1);
        break;
    case ktkTabPositionBottom:
        rc.InflateRect(1, 0, 1, 2);
        break;
    case ktkTabPositionRight:
        rc.InflateRect(0, 1, 2, 1);
        break;
    default:
        rc.InflateRect(1, 1, 1, 0);
        break;
    }
    int nState = bSelected ? kStateSelected : pItem->IsHighlighted() ? kStateHot : kStateNormal;
    const CKTKTabManager* pManager = pItem->GetTabManager();
    int nPart = kPartTabItem;
    // The first item takes the left edge part even when it is selected or the only one. The last
    // item takes the right edge part only while unselected; selected, it uses the plain part.
    if (pItem->GetIndex() == 0)
        nPart = kPartTabItemLeftEdge;
    else if (pManager && pItem->GetIndex() == pManager->GetItemCount() - 1 && !bSelected)
        nPart = kPartTabItemRightEdge;
    DrawTabPart(pDC, rc, nPart, nState);
    return kNoThemeColor;
}

void CKTKTabPaintManager::CColorSetWinNative::DrawTabPart(CDC* pDC, const CRect& rc, int nPart, int nState)
{
    TabPosition position = GetPosition();
    if (position == ktkTabPositionTop) {
        m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), nPart, nState, rc, nullptr);
        return;
    }
    // The theme part is drawn upright into a work bitmap, which Draw then puts on pDC turned for
    // the position. The bitmap is filled with the button face first, so transparent parts of the
    // theme show that colour. If the bitmap cannot be made, the tab face is not drawn.
    CKTKTabTurnedBitmap turned(pDC, rc, position);
    if (!turned.IsValid())
        return;
    turned.Fill(KTKGetColorManager()->GetColor(COLOR_BTNFACE));
    CRect rcWork = turned.GetWorkRect();
    m_themeTab.DrawThemeBackground(turned.GetWorkDC()->GetSafeHdc(), nPart, nState, rcWork, nullptr);
    turned.Draw();
}

void CKTKTabPaintManager::CColorSetWinNative::FillHeaderExtra(CDC* pDC, CRect, CKTKTabManager* pManager)
{
    if (!IsAppThemed())
        return;
    // Takes one pixel at a corner of the client area out of the clip region, and the exclusion
    // stays in force on pDC after the return. For a client of (0, 0, 200, 100) it is (0, 98) with
    // the strip at the bottom, (198, 0) at the right and (0, 0) otherwise.
    CRect rcClient = pManager->GetClientRect();
    CPoint pt = rcClient.TopLeft();
    switch (GetPosition()) {
    case ktkTabPositionBottom:
        pt = CPoint(rcClient.left, rcClient.bottom - 2);
        break;
    case ktkTabPositionRight:
        pt = CPoint(rcClient.right - 2, rcClient.top);
        break;
    default:
        break;
    }
    pDC->ExcludeClipRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
}

void CKTKTabPaintManager::CColorSetWinNative::FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton,
                                                                 CRect& rc)
{
    if (!m_themeToolbar.IsAppThemed()) {
        CColorSetDefault::FillNavigateButton(pDC, pButton, rc);
        return;
    }
    if (pButton->IsEnabled()) {
        // Pressed wins over hot. The normal and hot numbers of the tab part serve the toolbar
        // button as well, so changing them affects both.
        int nState = pButton->IsPressed() ? kStateButtonPressed : pButton->IsHighlighted() ? kStateHot : kStateNormal;
        m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kPartButton, nState, rc, nullptr);
    }
    // Set for a disabled button too, which gets no background but still leaves with this text
    // colour on the DC.
    pDC->SetTextColor(KTKGetColorManager()->GetColor(COLOR_BTNTEXT));
}
