/*
 * Takes the Office 2007 colours from the loaded resource images, or from the blue Office 2003
 * palette when none are loaded. Each RefreshMetrics runs its parent's first and overwrites part of
 * the result, so the Access set builds on the 2007 set, which builds on the 2003 set. Painting
 * checks again whether images are loaded, and without them navigate buttons get the default set's
 * 3D frames.
 */
#include "toolkit/tabs/TabColorSetOffice2007.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"

namespace {

// Passed along as the default colour of an image lookup. RGB() leaves the top byte zero, so it can
// never produce this value.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
// The navigate-button image: normal, pressed and two more states.
constexpr int kButtonImageStates = 4;
constexpr int kButtonImageMargin = 8;

COLORREF ImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey)
{
    return KTKGetResourceImages()->GetImageColor(lpszSection, lpszKey, kNone);
}

} // namespace

void CKTKTabPaintManager::CColorSetOffice2007::RefreshMetrics()
{
    // Members not assigned below keep their Office 2003 values; with images loaded, the pressed
    // face is one of them.
    CColorSetOffice2003::RefreshMetrics();

    if (KTKGetResourceImages()->IsLoaded()) {
        COLORREF clrBorder = ImageColor(L"TabManager", L"FrameBorder");
        m_clrFrameBorder.SetStandardValue(clrBorder);
        m_clrSelectedTabBorder.SetStandardValue(clrBorder);
        COLORREF clrDark = ImageColor(L"TabManager", L"DarkShadow");
        m_clr3DDarkShadow.SetStandardValue(clrDark);
        m_clrTabBorder.SetStandardValue(clrDark);
        COLORREF clrLight = ImageColor(L"TabManager", L"LightShadow");
        m_clr3DShadow.SetStandardValue(clrLight);
        m_clrTabInnerLight.SetStandardValue(clrLight);
        m_clrTabInnerLight2.SetStandardValue(RGB(255, 255, 255));
        m_grcHeader.SetDefaultColors(ImageColor(L"Ribbon", L"RibbonFace"));
        m_grcHeaderAlternate.SetDefaultColors(m_grcHeader);
        m_clrNormalFace.SetStandardValue(ImageColor(L"Window", L"ButtonFace"));
        m_clrSelectedFace.SetStandardValue(ImageColor(L"Window", L"HighlightChecked"));
        m_clrHotFace.SetStandardValue(ImageColor(L"Window", L"HighlightSelected"));
        m_clrNavigateButtonBorder.SetStandardValue(ImageColor(L"Window", L"WindowFrame"));
        COLORREF clrText = ImageColor(L"Ribbon", L"TabNormalText");
        m_clrHotText.SetStandardValue(clrText);
        m_clrNormalText.SetStandardValue(clrText);
        m_clrSelectedText.SetStandardValue(ImageColor(L"Ribbon", L"TabSelectedText"));
    } else {
        // Puts the colour-manager entry back, as the Office 2003 refresh may have stored its fixed
        // orange here.
        m_clrPressedFace.SetStandardValue(KTKGetColorManager()->GetColor(kColorPressedFace));
        m_clrHotText.SetStandardValue(KTKGetColorManager()->GetColor(COLOR_BTNTEXT));
        // Blue is used whatever the system theme is, and even if the paint manager has disabled
        // the palettes. The result needs no check, because blue has a table.
        ApplyPalette(ktkSystemThemeBlue);
    }
    // The Office 2003 refresh may have left this FALSE, for example under a theme without a
    // palette.
    m_bPalette = TRUE;
    // Comes after both branches so that it picks up the normal text colour whichever one ran.
    m_clrNavigateButtonText.SetStandardValue(m_clrNormalText);
}

void CKTKTabPaintManager::CColorSetOffice2007::FillNavigateButton(CDC* pDC, CKTKTabManagerNavigateButton* pButton,
                                                                  CRect& rc)
{
    CKTKResourceImages* pImages = KTKGetResourceImages();
    if (!pImages->IsLoaded()) {
        CColorSetDefault::FillNavigateButton(pDC, pButton, rc);
        return;
    }
    // A button that belongs to an item keeps the text colour already selected in the DC, unless it
    // is active and turns black below.
    if (!pButton->GetItem())
        pDC->SetTextColor(m_clrNavigateButtonText);
    if (!pButton->IsEnabled() || !(pButton->IsPressed() || pButton->IsHighlighted()))
        return;
    if (CKTKResourceImage* pImage = pImages->GetImage(L"TOOLBARBUTTONS22")) {
        const int m = kButtonImageMargin;
        // Pressed alone selects state 1, with no need for the highlight; a button that is only hot
        // uses state 0.
        pImage->DrawImage(pDC, rc, pImage->GetSource(pButton->IsPressed() ? 1 : 0, kButtonImageStates),
                          CRect(m, m, m, m));
    }
    // Also reached when the image is not found: the button then has no face but still gets black
    // text.
    pDC->SetTextColor(0);
}

void CKTKTabPaintManager::CColorSetOffice2007Access::RefreshMetrics()
{
    CColorSetOffice2007::RefreshMetrics();
    // Without images the Access set is the same as the 2007 set.
    if (!KTKGetResourceImages()->IsLoaded())
        return;
    m_clrSelectedText.SetStandardValue(0);
    m_clrNormalText.SetStandardValue(0);
    m_clrHotText.SetStandardValue(0);
    COLORREF clrBorder = ImageColor(L"TabManager", L"AccessBorder");
    m_clrFrameBorder.SetStandardValue(clrBorder);
    m_clrSelectedTabBorder.SetStandardValue(clrBorder);
    m_grcHeader.SetDefaultColors(ImageColor(L"TabManager", L"AccessHeader"));
    m_grcHeaderAlternate.SetDefaultColors(m_grcHeader);
    // The tab texts above are now black, but navigate buttons without an item still take the image
    // set's tab text colour.
    m_clrNavigateButtonText.SetStandardValue(ImageColor(L"Ribbon", L"TabNormalText"));
}
