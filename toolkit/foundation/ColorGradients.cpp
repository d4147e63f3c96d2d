// Gradients 0 to 6 of the colour manager: fixed sets for the Luna-family
// visual styles, otherwise mixes of the system colours.
#include "toolkit/foundation/ColorManager.h"

namespace {

// One gradient's defaults, in the order SetDefaultColors takes them.
struct GradientColors {
    COLORREF clrLight;
    COLORREF clrDark;
    float fFactor;
};

// Everything a recognised visual style replaces: gradients 0 to 6, by index, and table entry 54.
struct ThemeGradientSet {
    GradientColors gradients[7];
    COLORREF clrEntry54;
};

constexpr ThemeGradientSet kBlueSet = {
    {
        {RGB(89, 135, 214), RGB(0, 45, 150), 0.5f},
        {RGB(158, 190, 245), RGB(196, 218, 250), 0.5f},
        {RGB(89, 135, 214), RGB(0, 45, 150), 0.5f},
        {RGB(221, 236, 254), RGB(129, 169, 226), 0.75f},
        {RGB(227, 239, 255), RGB(135, 173, 228), 0.5f},
        {RGB(203, 221, 246), RGB(121, 161, 220), 0.5f},
        {RGB(227, 239, 255), RGB(147, 181, 231), 0.5f},
    },
    RGB(0, 45, 150),
};

constexpr ThemeGradientSet kOliveSet = {
    {
        {RGB(175, 192, 130), RGB(99, 122, 68), 0.5f},
        {RGB(217, 217, 167), RGB(242, 241, 228), 0.5f},
        {RGB(120, 142, 111), RGB(73, 91, 67), 0.5f},
        {RGB(244, 247, 222), RGB(183, 198, 145), 0.3f},
        {RGB(255, 255, 237), RGB(184, 199, 146), 0.3f},
        {RGB(230, 230, 209), RGB(164, 180, 120), 0.3f},
        {RGB(236, 240, 213), RGB(194, 206, 159), 0.5f},
    },
    RGB(96, 128, 88),
};

constexpr ThemeGradientSet kSilverSet = {
    {
        {RGB(168, 167, 191), RGB(112, 111, 145), 0.5f},
        {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
        {RGB(168, 167, 191), RGB(119, 118, 151), 0.5f},
        {RGB(249, 249, 255), RGB(156, 155, 183), 0.75f},
        {RGB(249, 249, 255), RGB(159, 157, 185), 0.75f},
        {RGB(215, 215, 226), RGB(128, 126, 158), 0.75f},
        {RGB(233, 231, 241), RGB(186, 185, 205), 0.5f},
    },
    RGB(124, 124, 148),
};

// Royale and Aero share the blue set. Null means there is no fixed set, and the caller then mixes
// system colours.
const ThemeGradientSet* SetForTheme(KTKSystemTheme nTheme)
{
    switch (nTheme) {
    case ktkSystemThemeBlue:
    case ktkSystemThemeRoyale:
    case ktkSystemThemeAero:
        return &kBlueSet;
    case ktkSystemThemeOlive:
        return &kOliveSet;
    case ktkSystemThemeSilver:
        return &kSilverSet;
    default:
        return nullptr;
    }
}

} // namespace

// Reads the detected style and the system colours from the table, so both must be stored before
// the call. It must also follow RefreshDerivedDefaults, which would otherwise put the button
// shadow back into entry 54.
void CKTKColorManager::RefreshGradientColors(BOOL bLowColor)
{
    // With the disable flag set, even a recognised style gets the mixed gradients.
    const ThemeGradientSet* pSet = m_bDisableLunaColors ? nullptr : SetForTheme(m_nSystemTheme);
    if (pSet) {
        for (int i = 0; i < 7; ++i) {
            const GradientColors& g = pSet->gradients[i];
            m_grcGradients[i].SetDefaultColors(g.clrLight, g.clrDark, g.fFactor);
        }
        // Only the fixed sets write this entry; in the other branch it keeps its default, the
        // button shadow colour.
        SetColor(54, pSet->clrEntry54);
    } else {
        // These three system entries are not changed by the derived colours, so the mixes start
        // from the real system values.
        const COLORREF clrFace = GetColor(COLOR_BTNFACE);
        const COLORREF clrWindow = GetColor(COLOR_WINDOW);
        const COLORREF clrShadow = GetColor(COLOR_BTNSHADOW);
        m_grcGradients[0].SetDefaultColors(clrShadow, clrShadow, 0.5f);
        // Weights from 100 up are tenths of a percent: 215 is 21.5 percent face and the rest
        // window. Gradients 4 to 6 use both scales, so 93 below is far more face than 145.
        m_grcGradients[1].SetDefaultColors(clrFace, MixColorsWeighted(clrFace, clrWindow, 215), 0.5f);
        m_grcGradients[2].SetDefaultColors(clrFace, clrShadow, 0.5f);
        m_grcGradients[3].SetDefaultColors(MixColorsWeighted(clrFace, clrWindow, 205), clrFace, 0.5f);
        m_grcGradients[4].SetDefaultColors(MixColorsWeighted(clrFace, clrWindow, 145),
                                           MixColorsWeighted(clrFace, clrWindow, 93), 0.5f);
        m_grcGradients[5].SetDefaultColors(MixColorsWeighted(clrFace, clrWindow, 40),
                                           MixColorsWeighted(clrFace, clrShadow, 95), 0.5f);
        m_grcGradients[6].SetDefaultColors(MixColorsWeighted(clrFace, clrWindow, 165),
                                           MixColorsWeighted(clrFace, clrWindow, 42), 0.5f);
    }
    // This has to come last because it overwrites what either branch gave gradients 1 and 3; on a
    // low-colour display both are set from the plain button face alone.
    if (bLowColor) {
        m_grcGradients[3].SetDefaultColors(GetColor(COLOR_BTNFACE));
        m_grcGradients[1].SetDefaultColors(GetColor(COLOR_BTNFACE));
    }
}
