// The neutral look with rounded menu items: colours per system colour
// scheme and the drawing that differs.

#include "toolkit/themes/VisualStudio2008Theme.h"

#include <iterator>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/themes/ThemeTables.h"

namespace {

// One row per system colour scheme. RefreshMetrics copies the row whose nTheme equals
// GetSystemTheme() over the values it has just taken from the system colours.
struct MenuScheme {
    KTKSystemTheme nTheme;
    COLORREF clrMenuItemBorder;
    ThemeGradient menuItem;
    ThemeGradient iconColumn;
};

// A scheme without a row here keeps the COLOR_HIGHLIGHT menu items and the 3D-face icon column. A
// gradient with two equal colours, as in the blue icon column, comes out flat.
const MenuScheme kMenuSchemes[] = {
    {ktkSystemThemeBlue, RGB(152, 181, 226), {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
     {RGB(241, 241, 241), RGB(241, 241, 241), 0.5f}},
    {ktkSystemThemeRoyale, RGB(152, 181, 226), {RGB(239, 243, 250), RGB(193, 210, 238), 0.5f},
     {RGB(241, 241, 241), RGB(241, 241, 241), 0.5f}},
    {ktkSystemThemeOlive, RGB(147, 160, 112), {RGB(239, 242, 227), RGB(194, 207, 158), 0.5f},
     {RGB(247, 246, 239), RGB(233, 230, 214), 0.5f}},
    {ktkSystemThemeSilver, RGB(255, 192, 111), {RGB(255, 246, 204), RGB(255, 194, 115), 0.5f},
     {RGB(232, 233, 242), RGB(193, 193, 211), 0.5f}},
    {ktkSystemThemeAero, RGB(150, 217, 249), {RGB(241, 248, 251), RGB(186, 228, 246), 0.5f},
     {RGB(244, 247, 252), RGB(212, 216, 230), 0.5f}},
};

// Paired by position with kAeroColors: the seventh index, 32, takes the seventh colour, RGB(41,
// 153, 255). SetColors is told only the length of this array, so an entry added here needs its
// colour at the same place in the other.
constexpr int kAeroIndexes[] = {38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};
constexpr COLORREF kAeroColors[] = {RGB(160, 160, 180), RGB(160, 160, 180), RGB(128, 128, 128), RGB(240, 240, 240),
                                    RGB(160, 160, 160), RGB(182, 228, 247), RGB(41, 153, 255), RGB(41, 153, 255),
                                    RGB(48, 127, 177),  RGB(206, 237, 250), RGB(206, 237, 250), RGB(233, 236, 250),
                                    RGB(0, 0, 0)};

} // namespace

CKTKVisualStudio2008Theme::CKTKVisualStudio2008Theme()
{
    // Counts in the separator's geometry too: DrawCommandBarSeparator adds it to the icon column's
    // width.
    m_nPopupBarTextPadding = 10;
    // Shadows only: no cut where a popup meets its button.
    m_pShadowManager->SetFlags(1);
}

// Works from general to special: the neutral look's refresh, then menu colours from the system
// colours, then the scheme's row, then the scheme's remaining colours. Each step overwrites the
// one before, so the order must stay.
void CKTKVisualStudio2008Theme::RefreshMetrics()
{
    CKTKWhidbeyTheme::RefreshMetrics();

    // Replaces the icon column that the base refresh has just copied from the tool-bar gradient.
    m_grcIconColumn.SetDefaultColors(
        CKTKColorManager::MixColorsWeighted(GetColor(COLOR_3DFACE), GetColor(COLOR_WINDOW), 40),
        GetColor(COLOR_3DFACE));
    m_grcMenuItem.SetDefaultColors(GetColor(COLOR_HIGHLIGHT));
    m_clrMenuItemBorder.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    m_clrMenuItemText.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));

    const int nTheme = GetSystemTheme();
    for (const MenuScheme& scheme : kMenuSchemes) {
        if (scheme.nTheme != nTheme)
            continue;
        m_clrMenuItemBorder.SetStandardValue(scheme.clrMenuItemBorder);
        SetThemeGradient(m_grcMenuItem, scheme.menuItem);
        // The scheme gradients are light, so the text turns black; COLOR_HIGHLIGHTTEXT suits only
        // the COLOR_HIGHLIGHT fill set above.
        m_clrMenuItemText.SetStandardValue(RGB(0, 0, 0));
        SetThemeGradient(m_grcIconColumn, scheme.iconColumn);
    }
    // Colours outside the menu rows. Olive has no case, as its menu row and the neutral look's own
    // row are enough.
    switch (nTheme) {
    case ktkSystemThemeBlue:
    case ktkSystemThemeRoyale:
        m_grcExpandedIconColumn.SetDefaultColors(RGB(215, 227, 234));
        GetColorEntry(56).SetStandardValue(RGB(221, 231, 238));
        break;
    case ktkSystemThemeSilver:
        GetColorEntry(39).SetStandardValue(RGB(110, 109, 143));
        m_grcOpenButton.SetDefaultColors(RGB(232, 233, 241), RGB(192, 191, 209));
        break;
    // The neutral look has no row for this scheme, so the bars, buttons and shadow get their
    // colours here as well as the menus.
    case ktkSystemThemeAero:
        m_grcDockBar.SetDefaultColors(RGB(233, 236, 250), RGB(244, 247, 252));
        m_clrToolBarShadow.SetStandardValue(RGB(181, 190, 206));
        m_grcToolBar.SetDefaultColors(RGB(250, 250, 253), RGB(196, 203, 219), 0.75f);
        m_clrFloatingCaption.SetStandardValue(RGB(128, 128, 128));
        m_grcOpenButton.SetDefaultColors(RGB(255, 255, 255), RGB(118, 184, 219));
        m_grcExpandButton.SetDefaultColors(RGB(195, 202, 218), RGB(233, 236, 250), 0.75f);
        m_clrStatusPaneBorder.SetStandardValue(RGB(160, 160, 180));
        m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
        m_clrBackground.SetDefaultColors(RGB(244, 247, 252), RGB(113, 124, 152));
        GetColorEntry(53).SetStandardValue(RGB(240, 240, 240));
        SetColors(static_cast<int>(std::size(kAeroIndexes)), kAeroIndexes, kAeroColors);
        m_grcChecked.SetDefaultColors(RGB(237, 248, 253), RGB(129, 192, 224));
        m_grcPressed.SetDefaultColors(RGB(228, 245, 252), RGB(124, 177, 204));
        m_grcHot.SetDefaultColors(RGB(237, 248, 253), RGB(129, 192, 224));
        // Makes DrawRectangle fill hot menu-bar items with m_grcHot, set just above, instead of
        // the single colour of entry 31.
        m_bPaletteApplied = TRUE;
        break;
    default:
        break;
    }
}

COLORREF CKTKVisualStudio2008Theme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    // The enabled, highlighted menu item needs the text colour that goes with m_grcMenuItem. Other
    // states go straight to CKTKOfficeTheme, past any version in the classes between.
    if (IsMenuPopup(state) && state.bSelected && !state.bPressed && state.bEnabled)
        return m_clrMenuItemText;
    return CKTKOfficeTheme::GetRectangleTextColor(state);
}

// The tests run from the narrowest case to the widest: hot menu item, hot menu-bar item, open
// button, then the gradient look for the rest. An item that is both hot and open on the menu bar
// must be caught by the second test to get its softened corners.
void CKTKVisualStudio2008Theme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    const BOOL bHot = state.bSelected && !state.bChecked && !state.bPressed;
    if (IsMenuPopup(state) && bHot) {
        // Inset by one pixel to leave the outermost ring to the border. bEnabled is not tested, so
        // a disabled item under the selection gets the box too.
        FillGradient(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), m_grcMenuItem, FALSE);
        DrawRoundedBorder(pDC, rc, m_clrMenuItemBorder);
        return;
    }
    if (state.barType == ktkBarTypeMenuBar && state.bEnabled && bHot) {
        // Outermost ring in the window colour. Each strip stops one pixel short of the corners:
        // for a 50 by 20 rectangle at 0,0 the top strip covers x 1 to 48, and the four corner
        // pixels keep the bar's background.
        const COLORREF clrOuter = GetColor(COLOR_WINDOW);
        pDC->FillSolidRect(rc.left + 1, rc.top, rc.Width() - 2, 1, clrOuter);
        pDC->FillSolidRect(rc.left + 1, rc.bottom - 1, rc.Width() - 2, 1, clrOuter);
        pDC->FillSolidRect(rc.left, rc.top + 1, 1, rc.Height() - 2, clrOuter);
        pDC->FillSolidRect(rc.right - 1, rc.top + 1, 1, rc.Height() - 2, clrOuter);
        rc.DeflateRect(1, 1);
        Draw3dRectIndexed(pDC, rc, 32, 32);
        // The second ring is the border in entry 32. Its corners are then overdrawn with a mix of
        // border and outer colour, which makes the square frame look rounded, so this must follow
        // Draw3dRectIndexed.
        const COLORREF clrCorner = CKTKColorManager::MixColorsWeighted(GetColor(32), clrOuter, 50);
        pDC->SetPixel(rc.left, rc.top, clrCorner);
        pDC->SetPixel(rc.right - 1, rc.top, clrCorner);
        pDC->SetPixel(rc.left, rc.bottom - 1, clrCorner);
        pDC->SetPixel(rc.right - 1, rc.bottom - 1, clrCorner);
        rc.DeflateRect(1, 1);
        // The fill starts two pixels inside the original rectangle. An open item takes the open
        // button's gradient even while hot.
        if (state.bPopuped)
            FillGradient(pDC, rc, m_grcOpenButton, FALSE);
        else if (m_bPaletteApplied)
            FillGradient(pDC, rc, m_grcHot, FALSE);
        else
            pDC->FillSolidRect(rc, GetColor(31));
        return;
    }
    // Reached by open tool-bar buttons, hot or not, and by open menu-bar items that are not hot.
    // The border comes after the fill because both cover the same rectangle.
    if ((state.barType == ktkBarTypeMenuBar || state.barType == ktkBarTypeNormal) && state.bEnabled &&
        state.bPopuped) {
        FillGradient(pDC, rc, m_grcOpenButton, FALSE);
        Draw3dRectIndexed(pDC, rc, 32, 32);
        return;
    }
    CKTKOffice2003Theme::DrawRectangle(pDC, rc, state);
}

CSize CKTKVisualStudio2008Theme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl,
                                                         BOOL bDraw)
{
    // Only real menus pass; a popup tool bar has the popup type but another position and goes to
    // the gradient look.
    if (pBar->GetType() != ktkBarTypePopup || pBar->GetPosition() != ktkBarPopup)
        return CKTKOffice2003Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    // The size comes from the base call in both passes, so measuring and drawing agree. The
    // highlight below is only an addition to what that call draws.
    const CSize size = CKTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (bDraw) {
        const CRect rcRow = GetControlRow(pBar, pControl);
        const CRect rc = pControl->GetRect();
        // An item that starts a row gets a vertical line along the whole row. Others get a
        // horizontal one that begins after the icon column: with a column of 24, padding 10 and
        // rc.left 4 it starts at x 37.
        if (IsRowStart(pControl))
            VerticalLine(pDC, rc.left - 1, rcRow.top - 1, rcRow.bottom + 1, COLOR_BTNHIGHLIGHT);
        else
            HorizontalLine(pDC, GetPopupIconColumnWidth(pBar) + m_nPopupBarTextPadding + rc.left - 1, rc.top - 1,
                           rc.right + 1, COLOR_BTNHIGHLIGHT);
    }
    return size;
}

void CKTKVisualStudio2008Theme::FillPopupIconColumn(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // The fill goes first, as the edge line lies on the column's last pixel. The highlight falls
    // just outside: with x 0 and cx 24 the lines are at 23 and 24, so one pixel beyond cx is
    // painted.
    FillGradient(pDC, CRect(x, y, x + cx, y + cy), bExpanded ? m_grcExpandedIconColumn : m_grcIconColumn, TRUE);
    VerticalLine(pDC, x + cx - 1, y, y + cy, 39);
    VerticalLine(pDC, x + cx, y, y + cy, COLOR_BTNHIGHLIGHT);
}

void CKTKVisualStudio2008Theme::AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL)
{
    // A null control, or one without a parent bar, leaves the rectangle as it is. For popups of
    // either kind it grows by one pixel left and right.
    CKTKCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (pBar && pBar->GetType() == ktkBarTypePopup)
        rc.InflateRect(1, 0);
}

CRect CKTKVisualStudio2008Theme::GetCommandBarBorders(CKTKCommandBar* pBar)
{
    // The CRect holds four margins, not a rectangle: 4 at the sides, 3 above and below.
    if (pBar->GetType() == ktkBarTypePopup && pBar->GetPosition() == ktkBarPopup)
        return CRect(4, 3, 4, 3);
    return CKTKWhidbeyTheme::GetCommandBarBorders(pBar);
}
