// The gradient look: its colours from the system and the three palettes,
// and the round glyph image.

#include "toolkit/themes/Office2003Theme.h"

#include <iterator>

#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/themes/ThemeTables.h"

IMPLEMENT_DYNAMIC(CKTKOffice2003Theme, CKTKOfficeTheme)

namespace {

// One palette: the theme's gradients and colours and the colour-table
// entries it sets.
struct Palette {
    ThemeGradient dockBar;
    ThemeGradient toolBar;
    ThemeGradient expandButton;
    ThemeGradient roundGlyph;
    ThemeGradient expandedIconColumn;
    ThemeGradient openButton;
    // ApplyPalette puts this gradient into the inherited m_clrBackground, not into a field of this
    // class.
    ThemeGradient disabledIcon;
    COLORREF clrToolBarShadow;
    COLORREF clrStatusPaneBorder;
    COLORREF clrTearOff;
    COLORREF clrFloatingCaption;
    COLORREF clrPopupShadow;
    // Entry i belongs to the colour-table index kPaletteIndexes[i]. In the blue palette the first
    // colour, RGB(144, 153, 174), goes to index 12 and the last, RGB(189, 211, 247), to index 56.
    COLORREF clrTable[18];
};

// The order must match clrTable in all three palettes. A new index needs a colour at the same
// position in each, and both array sizes raised; a colour left out would silently become black.
constexpr int kPaletteIndexes[18] = {12, 30, 31, 32, 33, 36, 37, 38, 39, 40, 41, 43, 47, 50, 51, 52, 53, 56};

const Palette kBlue = {
    {RGB(158, 190, 245), RGB(196, 218, 250), 0.5f},
    {RGB(221, 236, 254), RGB(129, 169, 226), 0.75f},
    {RGB(117, 166, 241), RGB(0, 53, 145), 0.75f},
    {RGB(227, 239, 254), RGB(129, 169, 226), 0.5f},
    {RGB(203, 221, 246), RGB(121, 161, 220), 0.5f},
    {RGB(227, 239, 255), RGB(147, 181, 231), 0.5f},
    {RGB(233, 236, 242), RGB(97, 122, 172), 0.5f},
    RGB(59, 97, 156),
    RGB(211, 211, 211),
    RGB(169, 199, 240),
    RGB(42, 102, 201),
    RGB(22, 30, 54),
    {RGB(144, 153, 174), RGB(196, 219, 249), RGB(255, 238, 194), RGB(0, 0, 128), RGB(254, 128, 62),
     RGB(255, 192, 111), RGB(0, 0, 128), RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208),
     RGB(246, 246, 246), RGB(0, 45, 150), RGB(0, 0, 0), RGB(0, 0, 128), RGB(216, 231, 252), RGB(158, 190, 245),
     RGB(203, 225, 252), RGB(189, 211, 247)},
};

const Palette kOlive = {
    {RGB(217, 217, 167), RGB(242, 241, 228), 0.5f},
    {RGB(244, 247, 222), RGB(183, 198, 145), 0.3f},
    {RGB(176, 194, 140), RGB(96, 119, 107), 0.3f},
    {RGB(236, 240, 213), RGB(184, 198, 147), 0.5f},
    {RGB(230, 230, 209), RGB(164, 180, 120), 0.3f},
    {RGB(236, 240, 213), RGB(194, 206, 159), 0.5f},
    {RGB(243, 244, 240), RGB(131, 144, 113), 0.5f},
    RGB(96, 128, 88),
    RGB(211, 211, 211),
    RGB(197, 212, 159),
    RGB(116, 134, 94),
    RGB(31, 34, 25),
    {RGB(151, 160, 123), RGB(209, 222, 173), RGB(255, 238, 194), RGB(63, 93, 56), RGB(254, 128, 62),
     RGB(255, 192, 111), RGB(63, 93, 56), RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122),
     RGB(244, 244, 238), RGB(117, 141, 94), RGB(0, 0, 0), RGB(63, 93, 56), RGB(226, 231, 191), RGB(171, 192, 138),
     RGB(216, 227, 182), RGB(222, 227, 189)},
};

const Palette kSilver = {
    {RGB(215, 215, 229), RGB(243, 243, 247), 0.5f},
    {RGB(249, 249, 255), RGB(156, 155, 183), 0.75f},
    {RGB(179, 178, 200), RGB(118, 116, 146), 0.75f},
    {RGB(232, 232, 241), RGB(176, 174, 197), 0.5f},
    {RGB(215, 215, 226), RGB(133, 131, 162), 0.5f},
    {RGB(233, 231, 241), RGB(186, 185, 205), 0.5f},
    {RGB(247, 245, 249), RGB(122, 121, 153), 0.5f},
    RGB(124, 124, 148),
    RGB(236, 234, 218),
    RGB(192, 192, 211),
    RGB(122, 121, 153),
    RGB(36, 32, 41),
    {RGB(155, 154, 179), RGB(219, 218, 228), RGB(255, 238, 194), RGB(75, 75, 111), RGB(254, 128, 62),
     RGB(255, 192, 111), RGB(75, 75, 111), RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190),
     RGB(253, 250, 255), RGB(124, 124, 148), RGB(0, 0, 0), RGB(75, 75, 111), RGB(223, 223, 234),
     RGB(177, 176, 195), RGB(214, 211, 231), RGB(214, 215, 231)},
};

// The round glyph's intensities, column by column, top to bottom; 255 is
// transparent.
constexpr BYTE kRoundGlyph[16][16] = {
    {255, 255, 255, 255, 252, 234, 198, 180, 180, 180, 198, 252, 255, 255, 255, 255},
    {255, 255, 255, 234, 234, 234, 234, 198, 180, 144, 126, 126, 198, 255, 255, 255},
    {255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 144, 255, 255},
    {255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 126, 255},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 36, 234},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 72, 54, 36, 90},
    {234, 234, 234, 234, 234, 234, 198, 180, 144, 144, 126, 108, 72, 36, 18, 36},
    {198, 234, 234, 234, 198, 198, 198, 180, 144, 126, 126, 72, 54, 36, 18, 18},
    {198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 72, 54, 18, 18, 0},
    {198, 180, 180, 180, 180, 180, 144, 126, 126, 108, 90, 54, 36, 18, 0, 0},
    {198, 144, 144, 144, 144, 144, 126, 126, 108, 108, 72, 54, 36, 18, 0, 54},
    {252, 144, 126, 126, 126, 126, 108, 108, 90, 90, 54, 36, 18, 0, 0, 180},
    {255, 198, 108, 108, 108, 108, 90, 90, 90, 72, 54, 36, 18, 0, 72, 255},
    {255, 255, 180, 108, 90, 90, 90, 72, 72, 54, 36, 18, 0, 54, 255, 255},
    {255, 255, 255, 198, 90, 72, 72, 72, 54, 36, 36, 18, 108, 255, 255, 255},
    {255, 255, 255, 255, 252, 180, 108, 72, 54, 90, 126, 234, 255, 255, 255, 255},
};

// Pixels of exactly this colour become transparent when the bitmap is added to the image list, so
// it has to stay a colour that the glyph gradient does not produce.
constexpr COLORREF kRoundGlyphMask = RGB(0, 255, 0);

// Intensity 0 gives the dark colour, and higher values move towards the light one. The arithmetic
// is done in int, so a light channel above the dark one works through a negative difference: light
// 227, dark 129 and intensity 180 give 129 - (-98 * 180 / 255) = 129 + 69 = 198.
BYTE Shade(BYTE light, BYTE dark, BYTE intensity)
{
    return static_cast<BYTE>(dark - (dark - light) * intensity / 255);
}

} // namespace

CKTKOffice2003Theme::CKTKOffice2003Theme()
{
    GetIconOptions()[kUseFadedIcons] = FALSE;
    GetIconOptions()[kIconsWithShadow] = FALSE;
    m_bThemedStatusBar = TRUE;
    // These three button gradients are set once here. RefreshMetrics and the palettes do not touch
    // them, so the orange stays the same in every colour scheme.
    m_grcChecked.SetDefaultColors(RGB(255, 213, 140), RGB(255, 173, 85));
    m_grcPressed.SetDefaultColors(RGB(254, 142, 75), RGB(255, 207, 139));
    m_grcHot.SetDefaultColors(RGB(255, 242, 200), RGB(255, 212, 151));
}

BOOL CKTKOffice2003Theme::IsLowColor()
{
    return CKTKColorManager::IsLowColorDisplay();
}

int CKTKOffice2003Theme::GetSystemTheme()
{
    return KTKGetColorManager()->GetCurrentSystemTheme();
}

// One alignment flag out of the four is enough. The bar's present position is not part of the
// test.
BOOL CKTKOffice2003Theme::IsDockableFloatingBar(CKTKCommandBar* pBar)
{
    return !IsFlatBar(pBar) && (pBar->GetFlags() & (ktkBarFlagAlignTop | ktkBarFlagAlignBottom | ktkBarFlagAlignLeft |
                                                    ktkBarFlagAlignRight)) != 0;
}

// The values are built in layers, each overriding the one before: first mixes of system colours,
// then flat fills for low-colour displays or else a fixed palette, and finally what is derived
// from the result. Moving a step changes which layer wins.
void CKTKOffice2003Theme::RefreshMetrics()
{
    CKTKOfficeTheme::RefreshMetrics();

    // The weight stands between the two colour indexes here but goes last in the call, so mix(5,
    // 550, 42) passes colour 5, colour 42 and then 550.
    const auto mix = [this](int nA, int nWeight, int nB) {
        return CKTKColorManager::MixColorsWeighted(GetColor(nA), GetColor(nB), nWeight);
    };
    m_grcExpandedIconColumn.SetDefaultColors(mix(5, 550, 42), GetColor(42));
    m_grcToolBar.SetDefaultColors(mix(15, 205, 5), GetColor(15));
    m_grcDockBar.SetDefaultColors(GetColor(15), mix(15, 205, 5));
    m_clrTearOff.SetStandardValue(GetColor(30));
    m_clrToolBarShadow.SetStandardValue(GetColor(30));
    m_clrFloatingCaption.SetStandardValue(GetColor(16));
    m_grcOpenButton.SetDefaultColors(GetColor(41), mix(5, 550, 15));
    m_grcExpandButton.SetDefaultColors(mix(51, 51, 16), GetColor(16));
    m_grcRoundGlyph.SetDefaultColors(GetColor(41), mix(5, 550, 15));
    m_clrStatusPaneBorder.SetStandardValue(mix(15, 70, 5));
    // Index 55 is not among kPaletteIndexes, so this value from the colour manager stays in force
    // when a palette is applied.
    GetColorEntry(55).SetStandardValue(KTKGetColorManager()->m_grcGradients[1].clrDark);

    const BOOL bLowColor = IsLowColor();
    if (bLowColor) {
        // Giving one colour instead of two makes these four gradients flat. The round glyph and
        // the expanded icon column keep the mixes set above.
        for (CKTKPaintManagerColorGradient* pGradient : {&m_grcToolBar, &m_grcDockBar, &m_grcOpenButton,
                                                         &m_grcExpandButton})
            pGradient->SetDefaultColors(GetColor(15));
    }

    const int nScheme = GetCurrentColorScheme();
    // The range test relies on the scheme constants lying between blue and Aero. The flag is
    // worked out anew on each refresh, so it drops back to FALSE when the display turns low-colour
    // or the scheme leaves the range.
    m_bPaletteApplied = !bLowColor && nScheme >= ktkSystemThemeBlue && nScheme <= ktkSystemThemeAero;
    if (m_bPaletteApplied) {
        // This has to follow the defaults above, which would otherwise overwrite the palette's
        // gradients and colours.
        ApplyPalette(nScheme);
        const int nGrey[] = {35, 58, 60};
        for (int nIndex : nGrey)
            GetColorEntry(nIndex).SetStandardValue(RGB(141, 141, 141));
        // The caption colour is read after ApplyPalette has set it, so with the blue palette index
        // 61 receives RGB(42, 102, 201) and not the system colour 16.
        GetColorEntry(61).SetStandardValue(m_clrFloatingCaption);
    }

    // The icon column copies the tool-bar gradient in its final form, whether mixed, flat or from
    // a palette. Copied any earlier, it would keep a superseded gradient.
    m_grcIconColumn.SetDefaultColors(m_grcToolBar);
    // The glyph's colours are baked into its pixels, so a change to m_grcRoundGlyph shows only
    // after another rebuild.
    RebuildRoundGlyph();
}

void CKTKOffice2003Theme::ApplyPalette(int nScheme)
{
    // Blue is the fallback: any scheme that passed the range test in RefreshMetrics and is neither
    // olive nor silver, Aero included, uses it.
    const Palette& palette = nScheme == ktkSystemThemeOlive ? kOlive : nScheme == ktkSystemThemeSilver ? kSilver : kBlue;
    SetThemeGradient(m_grcDockBar, palette.dockBar);
    SetThemeGradient(m_grcToolBar, palette.toolBar);
    SetThemeGradient(m_grcExpandButton, palette.expandButton);
    SetThemeGradient(m_grcRoundGlyph, palette.roundGlyph);
    SetThemeGradient(m_grcExpandedIconColumn, palette.expandedIconColumn);
    SetThemeGradient(m_grcOpenButton, palette.openButton);
    SetThemeGradient(m_clrBackground, palette.disabledIcon);
    m_clrToolBarShadow.SetStandardValue(palette.clrToolBarShadow);
    m_clrStatusPaneBorder.SetStandardValue(palette.clrStatusPaneBorder);
    m_clrTearOff.SetStandardValue(palette.clrTearOff);
    m_clrFloatingCaption.SetStandardValue(palette.clrFloatingCaption);
    // The shadow colour lives in the shadow manager and not in a theme field, so m_pShadowManager
    // must exist before the first palette is applied.
    m_pShadowManager->SetShadowColor(palette.clrPopupShadow);
    SetColors(static_cast<int>(std::size(kPaletteIndexes)), kPaletteIndexes, palette.clrTable);
}

// The intensity table is turned into a bitmap in the current glyph colours, which then becomes the
// single image of m_ilRoundGlyph. It reads the gradient's resolved colours, so RefreshMetrics
// calls it last.
void CKTKOffice2003Theme::RebuildRoundGlyph()
{
    const COLORREF clrLight = m_grcRoundGlyph.clrLight;
    const COLORREF clrDark = m_grcRoundGlyph.clrDark;
    // A 32-bit DIB section: every pixel written directly.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 16;
    // A negative height makes the bitmap top-down, so that row 0 is the top one and y * 16 + x
    // addresses the right pixel. With a positive height the glyph would be upside down.
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // Without a bitmap the function leaves before the image list is touched, so the previous glyph
    // stays available.
    if (!hBitmap)
        return;
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            // The table is stored by column while the bitmap is stored by row. For x = 3 and y = 1
            // the intensity is kRoundGlyph[3][1] = 234, and it lands in pixel 1 * 16 + 3 = 19.
            const BYTE intensity = kRoundGlyph[x][y];
            COLORREF clr = kRoundGlyphMask;
            if (intensity != 255)
                clr = RGB(Shade(GetRValue(clrLight), GetRValue(clrDark), intensity),
                          Shade(GetGValue(clrLight), GetGValue(clrDark), intensity),
                          Shade(GetBValue(clrLight), GetBValue(clrDark), intensity));
            // A 32-bit DIB pixel keeps red in the high colour byte, whereas a COLORREF keeps it in
            // the low one, so red and blue trade places. RGB(227, 239, 254) is 0x00FEEFE3 as a
            // COLORREF and is written as 0x00E3EFFE.
            pPixels[y * 16 + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        }
    }
    // The old list is deleted first so that each refresh replaces the glyph and its image stays at
    // index 0.
    m_ilRoundGlyph.DeleteImageList();
    // ILC_MASK is what lets the list keep transparency; without it the mask colour passed to Add
    // would not cut out the corners.
    m_ilRoundGlyph.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    CBitmap bitmap;
    // The CBitmap takes ownership of the handle and deletes it on leaving the function. That is
    // fine because the image list keeps its own copy of the pixels.
    bitmap.Attach(hBitmap);
    m_ilRoundGlyph.Add(&bitmap, kRoundGlyphMask);
}
