// The flat blue-grey look: its fixed colours and the drawing that differs.

#include "toolkit/themes/VisualStudio2010Theme.h"

#include <iterator>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/themes/ThemeTables.h"

namespace {

// Entries written on every refresh whatever the colour scheme. DrawRectangle uses 31 as the solid
// hot fill and 32 as the hot border. Entry 61 is absent because RefreshMetrics derives it from the
// floating caption.
const ThemeColorEntry kColors[] = {
    {53, RGB(133, 145, 162)}, {51, RGB(156, 170, 193)}, {52, RGB(96, 114, 140)},  {12, RGB(47, 65, 95)},
    {56, RGB(233, 236, 238)}, {38, RGB(97, 115, 140)},  {39, RGB(133, 145, 162)}, {40, RGB(128, 128, 128)},
    {41, RGB(221, 226, 232)}, {43, RGB(155, 167, 183)}, {31, RGB(255, 243, 206)}, {32, RGB(231, 195, 99)},
    {50, RGB(229, 195, 101)}, {37, RGB(229, 195, 101)}, {33, RGB(255, 235, 165)}, {36, RGB(255, 239, 189)},
    {30, RGB(188, 199, 216)}, {47, RGB(0, 0, 0)},       {58, RGB(128, 128, 128)}, {60, RGB(128, 128, 128)},
    {35, RGB(128, 128, 128)}, {46, RGB(28, 42, 63)},
};

// Before Windows Vista.
const ThemeColorEntry kClassicColors[] = {
    {41, RGB(239, 239, 239)}, {43, RGB(156, 166, 181)}, {38, RGB(99, 113, 140)},
    {39, RGB(132, 146, 165)}, {46, RGB(24, 40, 57)},
};

// The same colour as m_clrStatusPaneBorder in RefreshMetrics; change both together if pane borders
// are to keep matching the bar.
constexpr COLORREF kStatusBar = RGB(41, 57, 85);

} // namespace

CKTKVisualStudio2010Theme::CKTKVisualStudio2010Theme()
{
    m_nPopupBarTextPadding = 10;
    m_bNoGripperHighlight = TRUE;
    m_bNoSeparatorHighlight = TRUE;
    // DrawStatusBarGripper draws its own dots only while this is set.
    m_bThemedStatusBar = TRUE;
    m_nSeparatorInset = 2;
    // Shadows only: no cut where a popup meets its button.
    m_pShadowManager->SetFlags(1);
}

// RefreshMetrics calls this, not the constructor, where a derived class's override would not yet
// be in effect.
BOOL CKTKVisualStudio2010Theme::IsVistaOrGreater()
{
    return KTKGetWindowsVersion()->IsWinVistaOrGreater();
}

// The gradient look's refresh must come first, since the fixed colours below replace what it sets.
// Values for older systems follow and replace some of these in turn.
void CKTKVisualStudio2010Theme::RefreshMetrics()
{
    CKTKOffice2003Theme::RefreshMetrics();

    // FillCommandBarEntry paints the body of docked bars with this gradient's clrDark alone.
    m_grcToolBar.SetDefaultColors(RGB(188, 199, 216));
    m_grcDockBar.SetDefaultColors(RGB(156, 170, 193));
    m_clrToolBarShadow.SetStandardValue(RGB(201, 210, 225));
    m_clrFloatingCaption.SetStandardValue(RGB(72, 92, 127));
    m_grcOpenButton.SetDefaultColors(RGB(233, 236, 238));
    m_grcExpandButton.SetDefaultColors(RGB(213, 220, 232));
    m_grcExpandedIconColumn.SetDefaultColors(RGB(203, 221, 246), RGB(121, 161, 220));
    m_grcRoundGlyph.SetDefaultColors(RGB(227, 239, 254), RGB(129, 169, 226));
    m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
    m_clrTearOff.SetStandardValue(RGB(169, 199, 240));
    m_grcIconColumn.SetDefaultColors(RGB(233, 236, 238));
    m_clrBackground.SetDefaultColors(RGB(221, 227, 235), RGB(95, 100, 108));

    // Here the flag chooses between gradient and solid fills for hot items and docked menu bars.
    // It must be set before the test further down that brings in the older systems' colours.
    m_bPaletteApplied = IsVistaOrGreater();
    m_grcChecked.SetDefaultColors(RGB(255, 251, 241), RGB(255, 238, 190));
    m_grcPressed.SetDefaultColors(RGB(255, 232, 166));
    m_grcHot.SetDefaultColors(RGB(255, 252, 242), RGB(255, 236, 181));
    m_clrStatusPaneBorder.SetStandardValue(RGB(41, 57, 85));
    m_clrText = RGB(255, 255, 255);
    m_clrSeparator.SetStandardValue(RGB(190, 195, 203));
    for (const ThemeColorEntry& entry : kColors)
        GetColorEntry(entry.nIndex).SetStandardValue(entry.clr);
    // Copies the caption colour set above, so it has to stay after that assignment.
    GetColorEntry(61).SetStandardValue(m_clrFloatingCaption);

    // Runs after the main table so that its values win: entry 41, for example, goes from RGB(221,
    // 226, 232) to RGB(239, 239, 239). Entries not in the smaller table keep their values.
    if (!m_bPaletteApplied) {
        m_grcDockBar.SetDefaultColors(RGB(173, 186, 206));
        m_grcToolBar.SetDefaultColors(RGB(189, 199, 222));
        m_clrToolBarShadow.SetStandardValue(RGB(206, 211, 231));
        for (const ThemeColorEntry& entry : kClassicColors)
            GetColorEntry(entry.nIndex).SetStandardValue(entry.clr);
        m_clrSeparator.SetStandardValue(RGB(189, 195, 206));
    }
    // Last, so that the glyph is rebuilt after the final colours are in place.
    RebuildRoundGlyph();
}

// A menu bar that is not floating is filled edge to edge. Bars at other positions go to the
// gradient look, and docked tool bars get a rounded body on the dock's background.
void CKTKVisualStudio2010Theme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(rc);
    const KTKBarPosition position = pBar->GetPosition();
    if (pBar->GetType() == ktkBarTypeMenuBar && position != ktkBarFloating) {
        if (m_bPaletteApplied)
            KTKGetDrawHelpers()->GradientFill(pDC, rc, RGB(200, 209, 224), RGB(174, 185, 205),
                                              pBar->IsVerticalPosition());
        else
            pDC->FillSolidRect(rc, m_grcDockBar.clrDark);
        return;
    }
    // Depends on the order of KTKBarPosition: whatever comes after ktkBarRight is treated as not
    // docked.
    if (position > ktkBarRight) {
        CKTKOffice2003Theme::FillCommandBarEntry(pDC, pBar);
        return;
    }
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    // CWnd::GetParent needs a window, so the handle is checked first; without one the bar takes
    // the ordinary dock background.
    CWnd* pParent = pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
    const BOOL bVertical = pBar->IsVerticalPosition();
    // Either bit of the mask in the parent's style is enough to give a vertical bar the flat dock
    // colour.
    if (bVertical && pParent && (pParent->GetStyle() & 0x4100))
        pDC->FillSolidRect(rc, m_grcDockBar.clrDark);
    else
        FillDockBackground(pDC, pBar, rc, TRUE);
    // Leaves two pixels of dock background at the leading end and one along the side; right and
    // bottom stay flush. A horizontal bar of 200 by 26 gets the body 2, 1, 200, 26.
    const CRect rcInner = bVertical ? CRect(rc.left + 1, rc.top + 2, rc.right, rc.bottom)
                                    : CRect(rc.left + 2, rc.top + 1, rc.right, rc.bottom);
    const COLORREF clrBody = m_grcToolBar.clrDark;
    // The body is drawn in three pieces that omit the corner pixels, where the dock background
    // shows through. In that example the top row covers x 3 to 198 and the full-width part rows 2
    // to 24.
    pDC->FillSolidRect(rcInner.left + 1, rcInner.top, rcInner.Width() - 2, 1, clrBody);
    pDC->FillSolidRect(rcInner.left + 1, rcInner.bottom - 1, rcInner.Width() - 2, 1, clrBody);
    pDC->FillSolidRect(rcInner.left, rcInner.top + 1, rcInner.Width(), rcInner.Height() - 2, clrBody);
    DrawRoundedBorder(pDC, rcInner, m_clrToolBarShadow);
}

COLORREF CKTKVisualStudio2010Theme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    // Goes past CKTKOffice2003Theme on purpose of the call's qualification; any version there is
    // not used.
    return CKTKOfficeTheme::GetRectangleTextColor(state);
}

void CKTKVisualStudio2010Theme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    const BOOL bHot = state.bSelected && !state.bChecked && !state.bPressed;
    // Shared by menu items and menu-bar items, so that both change together between gradient and
    // solid entry 31.
    const auto fillHot = [&](CRect rcFill) {
        if (m_bPaletteApplied)
            FillGradient(pDC, rcFill, m_grcHot, FALSE);
        else
            pDC->FillSolidRect(rcFill, GetColor(31));
    };
    // bEnabled is not tested, so a disabled item under the selection is boxed as well.
    if (IsMenuPopup(state) && bHot) {
        fillHot(CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1));
        DrawRoundedBorder(pDC, rc, GetColor(32));
        return;
    }
    // Open items are left out and get the gradient look's drawing below.
    if (state.barType == ktkBarTypeMenuBar && state.bEnabled && bHot && !state.bPopuped) {
        DrawRoundedBorder(pDC, rc, GetColor(32));
        const CRect rcInside(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        // The border is already drawn, so the fill must spare the inner corners. Saving and
        // restoring the DC keeps that exclusion from affecting later drawing.
        const int nSaved = pDC->SaveDC();
        KTKGetDrawHelpers()->ExcludeCorners(pDC, rcInside);
        fillHot(rcInside);
        pDC->RestoreDC(nSaved);
        return;
    }
    CKTKOffice2003Theme::DrawRectangle(pDC, rc, state);
}

CSize CKTKVisualStudio2010Theme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl,
                                                         BOOL bDraw)
{
    // Tests the type alone, so popup tool bars get this separator as well as menus.
    if (pBar->GetType() != ktkBarTypePopup)
        return CKTKOffice2003Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    // Only the measuring pass returns the separator's size; the drawing pass ends with an empty
    // one, so layout must not rely on its result.
    if (!bDraw)
        return CKTKOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    const CRect rcRow = GetControlRow(pBar, pControl);
    const CRect rc = pControl->GetRect();
    // A single line without a highlight, two pixels before the item. With rc.left 3, a column of
    // 24 and padding 10, the horizontal one starts at x 36.
    if (IsRowStart(pControl))
        VerticalLine(pDC, rc.left - 2, rcRow.top - 1, rcRow.bottom + 1, m_clrSeparator);
    else
        HorizontalLine(pDC, rc.left + GetPopupIconColumnWidth(pBar) + m_nPopupBarTextPadding - 1, rc.top - 2,
                       rc.right + 1, m_clrSeparator);
    return CSize(0, 0);
}

void CKTKVisualStudio2010Theme::AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical)
{
    CKTKOfficeTheme::AdjustExcludeRect(rc, pControl, bVertical);
}

void CKTKVisualStudio2010Theme::DrawStatusBarGripper(CDC* pDC, CRect rc)
{
    // Without the flag or an open status-bar theme the gradient look draws the gripper.
    if (!m_bThemedStatusBar || !m_themeStatusBar->GetThemeHandle()) {
        CKTKOffice2003Theme::DrawStatusBarGripper(pDC, rc);
        return;
    }
    // Ten dots in a triangle: four in the bottom row, then three, two, one.
    for (int row = 0; row < 4; ++row) {
        // Dots are two pixels wide at a step of three, leaving a gap of one. With rc.right 300 the
        // bottom row starts at x 296, 293, 290 and 287, and the top row has only 296.
        for (int col = 0; col < 4 - row; ++col) {
            const int x = rc.right - 4 - col * 3;
            const int y = rc.bottom - 4 - row * 3;
            // Four shades per dot, lightest at the top left and darkest at the bottom right, make
            // it look raised.
            pDC->SetPixel(x, y, RGB(248, 249, 250));
            pDC->SetPixel(x + 1, y, RGB(198, 206, 221));
            pDC->SetPixel(x, y + 1, RGB(227, 231, 238));
            pDC->SetPixel(x + 1, y + 1, RGB(170, 183, 205));
        }
    }
}

void CKTKVisualStudio2010Theme::FillStatusBar(CDC* pDC, CKTKStatusBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, kStatusBar);
}

CRect CKTKVisualStudio2010Theme::GetCommandBarBorders(CKTKCommandBar* pBar)
{
    // Equal margins of three pixels for menus; popup tool bars keep the base margins.
    if (pBar->GetType() == ktkBarTypePopup && pBar->GetPosition() == ktkBarPopup)
        return CRect(3, 3, 3, 3);
    return CKTKOffice2003Theme::GetCommandBarBorders(pBar);
}
