// The neutral gradient look's colours per system colour scheme.

#include "toolkit/themes/WhidbeyTheme.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/themes/ThemeTables.h"

IMPLEMENT_DYNAMIC(CKTKWhidbeyTheme, CKTKOffice2003Theme)

namespace {

// The look's colours for one system colour scheme; a round glyph without
// colours of its own takes the tool-bar gradient's.
struct Scheme {
    KTKSystemTheme nTheme;
    ThemeGradient toolBar;
    ThemeGradient expandButton;
    ThemeGradient dockBar;
    COLORREF clrToolBarShadow;
    ThemeGradient expandedIconColumn;
    bool bOwnRoundGlyph;
    ThemeGradient roundGlyph;
    ThemeGradient disabledIcon;
    // Read up to the first negative index or the array's end. Silver fills all 13 places and needs
    // no end mark; a shorter list without one would go on into zeroed entries and set entry 0 to
    // black.
    ThemeColorEntry colors[13];
    // -1: left as the system gives them.
    COLORREF clrTearOff;
    COLORREF clrFloatingCaption;
};

// RGB leaves the top byte zero, so no colour in the table can equal this mark.
constexpr COLORREF kKeep = static_cast<COLORREF>(-1);

// A scheme without a row keeps the bar colours of the gradient look's refresh.
const Scheme kSchemes[] = {
    {ktkSystemThemeBlue,
     {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
     {RGB(238, 237, 234), RGB(152, 152, 126), 0.75f},
     {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
     RGB(163, 163, 124),
     {RGB(204, 199, 186), RGB(204, 199, 186), 0.5f},
     false,
     {},
     {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
     {{-1, 0}},
     kKeep,
     kKeep},
    {ktkSystemThemeOlive,
     {RGB(250, 249, 245), RGB(192, 192, 168), 0.75f},
     {RGB(238, 237, 234), RGB(176, 172, 158), 0.75f},
     {RGB(229, 229, 215), RGB(244, 241, 231), 0.5f},
     RGB(163, 163, 124),
     {RGB(204, 199, 186), RGB(204, 199, 186), 0.5f},
     false,
     {},
     {RGB(236, 233, 216), RGB(172, 168, 153), 0.5f},
     {{31, RGB(182, 198, 141)}, {33, RGB(147, 160, 112)}, {36, RGB(182, 198, 141)}, {47, RGB(255, 255, 255)},
      {-1, 0}},
     kKeep,
     kKeep},
    {ktkSystemThemeSilver,
     {RGB(243, 244, 250), RGB(153, 151, 181), 0.75f},
     {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
     {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
     RGB(124, 124, 148),
     {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f},
     true,
     {RGB(232, 232, 241), RGB(176, 174, 197), 0.5f},
     {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
     {{31, RGB(255, 238, 194)}, {33, RGB(254, 128, 62)}, {36, RGB(255, 192, 111)}, {47, RGB(0, 0, 0)},
      {32, RGB(75, 75, 111)}, {37, RGB(75, 75, 111)}, {50, RGB(75, 75, 111)}, {30, RGB(219, 218, 228)},
      {35, RGB(141, 141, 141)}, {38, RGB(84, 84, 117)}, {39, RGB(110, 109, 143)}, {60, RGB(141, 141, 141)},
      {61, RGB(122, 121, 153)}},
     RGB(192, 192, 211),
     RGB(122, 121, 153)},
};

} // namespace

CKTKWhidbeyTheme::CKTKWhidbeyTheme()
{
    // Set before the first refresh, so that the gradient look's refresh does not start from one of
    // its own palettes.
    m_nColorScheme = ktkSystemThemeNone;
    m_bNoSeparatorHighlight = TRUE;
}

// The base refresh fills everything first, then the matching row replaces its part. What is copied
// from the tool-bar gradient comes after that gradient is final.
void CKTKWhidbeyTheme::RefreshMetrics()
{
    CKTKOffice2003Theme::RefreshMetrics();

    // Fallback for schemes without a row: one flat colour on low-colour displays, otherwise a
    // gradient from a window and face mix to the shadow colour. A matching row overwrites it.
    if (IsLowColor())
        m_grcExpandButton.SetDefaultColors(GetColor(COLOR_3DFACE));
    else
        m_grcExpandButton.SetDefaultColors(
            CKTKColorManager::MixColorsWeighted(GetColor(COLOR_WINDOW), GetColor(COLOR_3DFACE), 550),
            GetColor(COLOR_3DSHADOW));

    const int nTheme = GetSystemTheme();
    for (const Scheme& scheme : kSchemes) {
        if (scheme.nTheme != nTheme)
            continue;
        SetThemeGradient(m_grcToolBar, scheme.toolBar);
        SetThemeGradient(m_grcExpandButton, scheme.expandButton);
        SetThemeGradient(m_grcDockBar, scheme.dockBar);
        m_clrToolBarShadow.SetStandardValue(scheme.clrToolBarShadow);
        SetThemeGradient(m_grcExpandedIconColumn, scheme.expandedIconColumn);
        // The copy must follow the assignment of m_grcToolBar above, or the glyph would take the
        // base look's colours.
        if (scheme.bOwnRoundGlyph)
            SetThemeGradient(m_grcRoundGlyph, scheme.roundGlyph);
        else
            m_grcRoundGlyph.SetDefaultColors(m_grcToolBar);
        SetThemeGradient(m_clrBackground, scheme.disabledIcon);
        for (const ThemeColorEntry& entry : scheme.colors) {
            // Stops at the end mark; its index must not reach GetColorEntry.
            if (entry.nIndex < 0)
                break;
            GetColorEntry(entry.nIndex).SetStandardValue(entry.clr);
        }
        if (scheme.clrTearOff != kKeep)
            m_clrTearOff.SetStandardValue(scheme.clrTearOff);
        if (scheme.clrFloatingCaption != kKeep)
            m_clrFloatingCaption.SetStandardValue(scheme.clrFloatingCaption);
    }

    // Outside the loop, so the icon column follows the tool bar whether or not a row matched.
    m_grcIconColumn.SetDefaultColors(m_grcToolBar);
    // Needs the round glyph's gradient settled, so it stays last.
    RebuildRoundGlyph();
}
