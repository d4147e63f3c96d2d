/*
 * Chooses colours for the Visual Studio 2005 and 2008 looks and fills tab faces flat or with a
 * gradient. Both refreshes begin with RefreshCommon, which either hands over to the Office 2003
 * colours and ends the work, or returns TRUE so that the caller goes on with its own.
 * m_bGradientFaces is set during that second part for themes with their own colours, and
 * FillTabFace reads it later.
 */
#include "toolkit/tabs/TabColorSetVisualStudio2005.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabManager.h"

namespace {

// The colour-manager entry of a tool-bar's frame.
constexpr int kToolbarFrame = 57;

// The 2008 colours per system theme.
struct Theme2008 {
    int nTheme;
    COLORREF clrSelectedFace;
    COLORREF clrHotFace;
    COLORREF clrFrameBorder;
    COLORREF clrNormalFace; // -1: unchanged
};

// Blue and Royale share the same colours, and only Aero brings its own normal face.
const Theme2008 kThemes2008[] = {
    {ktkSystemThemeBlue, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), static_cast<COLORREF>(-1)},
    {ktkSystemThemeRoyale, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), static_cast<COLORREF>(-1)},
    {ktkSystemThemeOlive, RGB(182, 198, 141), RGB(175, 175, 142), RGB(147, 160, 112), static_cast<COLORREF>(-1)},
    {ktkSystemThemeSilver, RGB(225, 226, 236), RGB(255, 201, 128), RGB(147, 145, 176), static_cast<COLORREF>(-1)},
    {ktkSystemThemeAero, RGB(210, 230, 250), RGB(129, 208, 241), RGB(105, 161, 191), RGB(152, 180, 210)},
};

} // namespace

// Resets the state shared by both looks before it decides who supplies the colours. A TRUE result
// means the palettes are disabled and the caller must add its own colours.
BOOL CKTKTabPaintManager::CColorSetVisualStudio2005::RefreshCommon()
{
    CKTKTabPaintManagerColorSet::RefreshMetrics();
    m_clrSelectedFace.SetStandardValue(SysColor(COLOR_WINDOW));
    m_clrSelectedText.SetStandardValue(SysColor(COLOR_WINDOWTEXT));
    m_bPalette = FALSE;
    // The Office 2003 refresh does not touch this flag, so it has to be cleared here; otherwise
    // gradients from an earlier refresh would survive the handover.
    m_bGradientFaces = FALSE;
    m_clrHotFace.SetStandardValue(SysColor(kColorCheckedFace));
    m_clrPressedFace.SetStandardValue(SysColor(kColorPressedFace));
    m_clrHotText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    if (m_pPaintManager && m_pPaintManager->IsLunaColorsDisabled())
        return TRUE;
    // The class name makes this a direct call. A plain virtual call would enter the derived
    // RefreshMetrics again and recurse.
    CColorSetOffice2003::RefreshMetrics();
    return FALSE;
}

void CKTKTabPaintManager::CColorSetVisualStudio2005::RefreshMetrics()
{
    if (!RefreshCommon())
        return;
    switch (KTKGetColorManager()->GetCurrentSystemTheme()) {
    case ktkSystemThemeBlue:
    case ktkSystemThemeOlive:
        m_grcHeader.SetDefaultColors(RGB(228, 226, 213));
        m_bGradientFaces = TRUE;
        break;
    case ktkSystemThemeSilver:
        m_clrNormalFace.SetStandardValue(RGB(245, 245, 248));
        m_grcHeader.SetDefaultColors(RGB(238, 238, 238));
        m_bGradientFaces = TRUE;
        break;
    // Other themes, Royale and Aero among them, keep the base set's header and flat faces.
    default:
        break;
    }
    m_clrFrameBorder.SetStandardValue(SysColor(kToolbarFrame));
    m_clrSelectedTabBorder.SetStandardValue(SysColor(kToolbarFrame));
}

COLORREF CKTKTabPaintManager::CColorSetVisualStudio2005::FillTabFace(CDC* pDC, CRect rc,
                                                                      const CKTKTabManagerItem* pItem)
{
    // A highlighted item shows the hot colour even when it is selected. The cast gives both arms
    // of the conditional the type COLORREF.
    COLORREF clr = pItem->IsHighlighted() ? static_cast<COLORREF>(m_clrHotFace) : GetItemColor(pItem);
    if (m_bGradientFaces)
        GradientByPosition(pDC, rc, CKTKColorManager::MixColorsWeighted(clr, RGB(255, 255, 255), 300), clr);
    else
        pDC->FillSolidRect(rc, clr);
    return clr;
}

void CKTKTabPaintManager::CColorSetVisualStudio2008::RefreshMetrics()
{
    if (!RefreshCommon())
        return;
    // System-colour defaults, which stand when the theme has no row in the table.
    m_clrFrameBorder.SetStandardValue(SysColor(kToolbarFrame));
    m_clrSelectedTabBorder.SetStandardValue(SysColor(kToolbarFrame));
    m_clrSelectedFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrHotFace.SetStandardValue(SysColor(COLOR_WINDOW));
    m_clrNormalFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_grcHeader.SetDefaultColors(SysColor(COLOR_BTNFACE));

    int nTheme = KTKGetColorManager()->GetCurrentSystemTheme();
    for (const Theme2008& theme : kThemes2008) {
        if (theme.nTheme != nTheme)
            continue;
        m_clrSelectedFace.SetStandardValue(theme.clrSelectedFace);
        m_clrHotFace.SetStandardValue(theme.clrHotFace);
        m_clrFrameBorder.SetStandardValue(theme.clrFrameBorder);
        // Under silver the normal face stays COLOR_BTNFACE; under Aero it becomes RGB(152, 180,
        // 210).
        if (theme.clrNormalFace != static_cast<COLORREF>(-1))
            m_clrNormalFace.SetStandardValue(theme.clrNormalFace);
        m_bGradientFaces = TRUE;
        // Repeated because the tool-bar frame colour was stored above; under olive both borders
        // now come from RGB(147, 160, 112).
        m_clrSelectedTabBorder.SetStandardValue(m_clrFrameBorder);
        break;
    }
}

COLORREF CKTKTabPaintManager::CColorSetVisualStudio2008::FillTabFace(CDC* pDC, CRect rc,
                                                                      const CKTKTabManagerItem* pItem)
{
    BOOL bSelected = pItem->IsSelected();
    // Here selection wins: a selected item keeps its own colour under the mouse, unlike in the
    // 2005 look.
    COLORREF clr = pItem->IsHighlighted() && !bSelected ? static_cast<COLORREF>(m_clrHotFace) : GetItemColor(pItem);
    // Selected items get the gradient even under a theme without a row, where the others are
    // filled flat.
    if (m_bGradientFaces || bSelected)
        GradientByPosition(pDC, rc, RGB(253, 253, 253), clr);
    else
        pDC->FillSolidRect(rc, clr);
    return clr;
}
