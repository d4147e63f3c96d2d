/*
 * Builds the Office 2003 colours in layers and paints gradient tab faces and hot or pressed
 * navigate buttons with them. RefreshMetrics starts from the base set, adds colour-manager
 * entries, lets ApplyPalette overwrite many of them when the system theme has a palette, and then
 * derives the sheet edges from the resulting frame colour. The order matters because later layers
 * read or replace what earlier ones stored. m_bPalette records whether a palette was applied, and
 * FillNavigateButton uses it to choose between fixed gradients and flat colour-manager faces.
 */
#include "toolkit/tabs/TabColorSetOffice2003.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"

namespace {

// Colour-manager entries of the Office 2003 look.
constexpr int kHighlightFace = 31;
constexpr int kHighlightBorder = 32;
constexpr int kCheckedBorder = 37;
constexpr int kHighlightText = 45;
constexpr int kPressedText = 47;
constexpr int kPressedBorder = 50;

// One column of the palettes of the XP visual styles.
struct Palette {
    COLORREF clrFrameBorder;   // and the selected tab border
    COLORREF clrDarkShadow;    // and the tab border
    COLORREF clrShadow;        // and the tab inner light
    COLORREF clrInnerLight2;
    COLORREF clrSelectedButtonFace;
    COLORREF clrSelectedButtonBorder; // and the navigate-button border
    COLORREF clrHeaderLight;
    COLORREF clrHeaderDark;
    COLORREF clrAlternateLight;
    COLORREF clrAlternateDark;
    COLORREF clrNormalFace;
    COLORREF clrSelectedFace;
    COLORREF clrHotFace;
};

// The values are positional and follow the field order of Palette, so a field that is added or
// moved must be changed in the three tables alike.
const Palette kBlue = {
    RGB(59, 97, 156),    RGB(0, 53, 154),     RGB(117, 166, 241), RGB(255, 255, 255), RGB(255, 192, 111),
    RGB(0, 0, 128),      RGB(196, 218, 250),  RGB(252, 253, 254), RGB(158, 190, 245), RGB(196, 218, 250),
    RGB(162, 192, 246),  RGB(255, 194, 115),  RGB(255, 240, 201),
};
const Palette kOlive = {
    RGB(96, 128, 88),    RGB(96, 119, 107),   RGB(176, 194, 140), RGB(255, 255, 255), RGB(255, 192, 111),
    RGB(63, 93, 56),     RGB(242, 241, 228),  RGB(252, 254, 254), RGB(217, 217, 167), RGB(242, 241, 228),
    RGB(208, 222, 170),  RGB(255, 194, 115),  RGB(255, 240, 199),
};
const Palette kSilver = {
    RGB(124, 124, 148),  RGB(118, 116, 146),  RGB(186, 185, 206), RGB(255, 255, 255), RGB(255, 192, 111),
    RGB(75, 75, 111),    RGB(243, 243, 247),  RGB(252, 254, 254), RGB(215, 215, 229), RGB(243, 243, 247),
    RGB(217, 217, 230),  RGB(255, 194, 115),  RGB(255, 238, 194),
};

// Royale and Aero have no table of their own and share the blue one. The result points to a
// constant table, or is null for a theme without a palette.
const Palette* PaletteOfTheme(int nTheme)
{
    switch (nTheme) {
    case ktkSystemThemeBlue:
    case ktkSystemThemeRoyale:
    case ktkSystemThemeAero:
        return &kBlue;
    case ktkSystemThemeOlive:
        return &kOlive;
    case ktkSystemThemeSilver:
        return &kSilver;
    default:
        return nullptr;
    }
}

} // namespace

// The lookup comes before the first write, so a FALSE result leaves the colours as they were. One
// palette entry may feed two members: for blue, RGB(59, 97, 156) becomes both the frame border and
// the selected tab border.
BOOL CKTKTabPaintManager::CColorSetOffice2003::ApplyPalette(int nTheme)
{
    const Palette* pPalette = PaletteOfTheme(nTheme);
    if (!pPalette)
        return FALSE;
    m_clrFrameBorder.SetStandardValue(pPalette->clrFrameBorder);
    m_clrSelectedTabBorder.SetStandardValue(pPalette->clrFrameBorder);
    m_clr3DDarkShadow.SetStandardValue(pPalette->clrDarkShadow);
    m_clrTabBorder.SetStandardValue(pPalette->clrDarkShadow);
    m_clr3DShadow.SetStandardValue(pPalette->clrShadow);
    m_clrTabInnerLight.SetStandardValue(pPalette->clrShadow);
    m_clrTabInnerLight2.SetStandardValue(pPalette->clrInnerLight2);
    m_grcSelectedButtonFace.SetDefaultColors(pPalette->clrSelectedButtonFace);
    m_grcSelectedButtonBorder.SetDefaultColors(pPalette->clrSelectedButtonBorder);
    m_clrNavigateButtonBorder.SetStandardValue(pPalette->clrSelectedButtonBorder);
    m_grcHeader.SetDefaultColors(pPalette->clrHeaderLight, pPalette->clrHeaderDark);
    m_grcHeaderAlternate.SetDefaultColors(pPalette->clrAlternateLight, pPalette->clrAlternateDark);
    m_clrNormalFace.SetStandardValue(pPalette->clrNormalFace);
    m_clrSelectedFace.SetStandardValue(pPalette->clrSelectedFace);
    m_clrHotFace.SetStandardValue(pPalette->clrHotFace);
    return TRUE;
}

void CKTKTabPaintManager::CColorSetOffice2003::RefreshMetrics()
{
    // The plain colours underneath, not the default set's: its Excel
    // faces and frame are not this look's.
    CKTKTabPaintManagerColorSet::RefreshMetrics();

    // Kept for the end of the method as well, where the state-button look needs the plain face
    // again.
    COLORREF clrFace = SysColor(COLOR_BTNFACE);
    m_grcHeader.SetDefaultColors(clrFace, CKTKColorManager::MixColorsWeighted(clrFace, SysColor(COLOR_WINDOW), 205));
    m_grcSelectedButtonFace.SetDefaultColors(SysColor(kColorCheckedFace));
    m_grcSelectedButtonBorder.SetDefaultColors(SysColor(kCheckedBorder));
    m_clrHotFace.SetStandardValue(SysColor(kColorCheckedFace));
    m_clrPressedFace.SetStandardValue(SysColor(kColorPressedFace));
    m_clrHotText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    // Takes over the header gradient just set; a palette applied below replaces both headers with
    // separate pairs.
    m_grcHeaderAlternate.SetDefaultColors(m_grcHeader);
    // Cleared on each refresh, since the theme may have changed since the last one and a stale
    // TRUE would keep the palette gradients on the navigate buttons.
    m_bPalette = FALSE;

    // With no paint manager the palettes count as enabled.
    if (!m_pPaintManager || !m_pPaintManager->IsLunaColorsDisabled()) {
        if (ApplyPalette(KTKGetColorManager()->GetCurrentSystemTheme())) {
            m_bPalette = TRUE;
            // The palettes have no pressed face, so the three share this one. It is also the
            // starting colour of the pressed navigate button's gradient.
            m_clrPressedFace.SetStandardValue(RGB(254, 142, 75));
        } else {
            // Reached only when palettes are enabled but the theme has none; with palettes
            // disabled the base set's selected face stays.
            m_clrSelectedFace.SetStandardValue(SysColor(kColorCheckedFace));
        }
    }

    // Read after the palette step so that the sheet edges follow the theme: RGB(96, 128, 88) under
    // olive, or the base set's frame colour when no palette was applied.
    COLORREF clrBorder = m_clrFrameBorder;
    m_csSelectedSheet.clrOuterRight.SetStandardValue(clrBorder);
    m_csSelectedSheet.clrOuterLeft.SetStandardValue(clrBorder);
    m_csSelectedSheet.clrSpare.SetStandardValue(clrBorder);
    m_csSelectedSheet.clrInnerLight.SetStandardValue(static_cast<COLORREF>(-1));
    m_csSelectedSheet.clrInnerShadow.SetStandardValue(static_cast<COLORREF>(-1));
    m_csSelectedSheet.clrSpare2.SetStandardValue(static_cast<COLORREF>(-1));
    m_csNormalSheet = m_csSelectedSheet;

    // Has to follow the palette step, because it replaces the palette's header gradients with the
    // flat button face.
    if (m_pPaintManager && m_pPaintManager->GetAppearance() == kAppearanceStateButtons) {
        m_grcHeader.SetDefaultColors(clrFace);
        m_grcHeaderAlternate.SetDefaultColors(clrFace);
    }
}

// Pressed wins over hot, and hot over the item's own colour. The caller gets back the full colour
// at the end of the gradient, not the light tint it starts from.
COLORREF CKTKTabPaintManager::CColorSetOffice2003::FillTabFace(CDC* pDC, CRect rc, const CKTKTabManagerItem* pItem)
{
    COLORREF clr = GetItemColor(pItem);
    if (pItem->IsPressed())
        clr = m_clrPressedFace;
    else if (pItem->IsHighlighted())
        clr = m_clrHotFace;
    GradientByPosition(pDC, rc, CKTKColorManager::MixColorsWeighted(clr, RGB(255, 255, 255), 300), clr);
    return clr;
}

void CKTKTabPaintManager::CColorSetOffice2003::DrawButton(CDC* pDC, const CRect& rc, int nFace, int nBorder)
{
    pDC->FillSolidRect(rc, SysColor(nFace));
    pDC->Draw3dRect(rc, SysColor(nBorder), SysColor(nBorder));
}

// Draws a face only for an enabled button that is hot or pressed; otherwise just the text colour
// is set. Unlike the default set, it leaves rc where it was when the button is pressed.
void CKTKTabPaintManager::CColorSetOffice2003::FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton,
                                                                  CRect& rc)
{
    COLORREF clrText = SysColor(COLOR_BTNTEXT);
    BOOL bHot = pButton->IsHighlighted();
    BOOL bPressed = pButton->IsPressed();
    if (pButton->IsEnabled() && (bHot || bPressed)) {
        // The pressed look needs both states. A button that is pressed but no longer highlighted
        // falls through to the hot look.
        BOOL bDown = bHot && bPressed;
        if (m_bPalette) {
            COLORREF clrFrom = bDown ? RGB(254, 142, 75) : RGB(255, 242, 200);
            COLORREF clrTo = bDown ? RGB(255, 207, 139) : RGB(255, 212, 151);
            KTKGetDrawHelpers()->GradientFill(pDC, rc, clrFrom, clrTo, FALSE);
            pDC->Draw3dRect(rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        } else if (bDown) {
            DrawButton(pDC, rc, kColorPressedFace, kPressedBorder);
            // The flat faces bring their own text colours, while the palette gradients above keep
            // the plain button text.
            clrText = SysColor(kPressedText);
        } else {
            DrawButton(pDC, rc, kHighlightFace, kHighlightBorder);
            clrText = SysColor(kHighlightText);
        }
    }
    // Set on every path, so idle and disabled buttons also leave COLOR_BTNTEXT in the DC for
    // whatever text is drawn next.
    pDC->SetTextColor(clrText);
}
