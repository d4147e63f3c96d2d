// The colour manager: the colour-or-index rule, weighted mixing and contrast
// limits, the derived table for ordinary, high-contrast and low-colour
// palettes, the gradient sets per visual style, and stored colours.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "toolkit/foundation/ColorManager.h"

namespace {

// A palette in the order of the system colour numbers 1 to 29 that matter
// here; the rest stay black.
CKTKSystemColorState Palette(COLORREF face, COLORREF text, COLORREF window, COLORREF highlight,
                             COLORREF highlightText, COLORREF shadow, COLORREF grayText)
{
    CKTKSystemColorState state;
    // System colour 0 gets a value other than black, so the check that table entry 0 is black
    // can't pass by accident.
    state.clrSystem[COLOR_SCROLLBAR] = RGB(1, 2, 3);
    state.clrSystem[COLOR_BTNFACE] = face;
    state.clrSystem[COLOR_BTNTEXT] = text;
    state.clrSystem[COLOR_WINDOW] = window;
    state.clrSystem[COLOR_WINDOWTEXT] = text;
    state.clrSystem[COLOR_MENUTEXT] = text;
    state.clrSystem[COLOR_HIGHLIGHT] = highlight;
    state.clrSystem[COLOR_HIGHLIGHTTEXT] = highlightText;
    state.clrSystem[COLOR_BTNSHADOW] = shadow;
    state.clrSystem[COLOR_GRAYTEXT] = grayText;
    // A marker value: an ordinary refresh replaces it with a computed colour, while a low-colour
    // refresh must leave it alone.
    state.clrSystem[COLOR_3DLIGHT] = RGB(4, 5, 6);
    return state;
}

// The starting state for most tests. It sets system colours only, so tests that need a theme, low
// colour or a tree border add those fields to their own copy.
CKTKSystemColorState Classic()
{
    return Palette(RGB(212, 208, 200), RGB(0, 0, 0), RGB(255, 255, 255), RGB(10, 36, 106), RGB(255, 255, 255),
                   RGB(128, 128, 128), RGB(128, 128, 128));
}

// Only the colours set this palette apart; no field announces high contrast, so the manager has to
// recognise it from the black and white values.
CKTKSystemColorState HighContrastBlack()
{
    return Palette(RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 128, 255), RGB(255, 255, 255),
                   RGB(128, 128, 128), RGB(0, 255, 0));
}

// The framework builds a new fixture for each test, so colours and gradients set in one can't
// reach the next.
class ColorManagerTest : public testing::Test {
protected:
    CKTKColorManager m_manager;
};

TEST_F(ColorManagerTest, IndexOrLiteralColour)
{
    m_manager.RefreshColors(Classic());
    // The table ends at entry 62: 63 comes back as a literal colour, while 62 below is looked up
    // and gives black. Small pure reds therefore can't be passed as literals; RGB(15, 0, 0) equals
    // 15 and would name the button face.
    EXPECT_EQ(m_manager.GetColor(63), 63u);
    // -1 becomes 0xFFFFFFFF when unsigned, far past the table, so it is passed through unchanged.
    EXPECT_EQ(m_manager.GetColor(-1), static_cast<COLORREF>(-1));
    EXPECT_EQ(m_manager.GetColor(RGB(0, 255, 0)), RGB(0, 255, 0));
    // Entry 0 is black whatever the scroll-bar colour (system colour 0) is.
    EXPECT_EQ(m_manager.GetColor(0), 0u);
    EXPECT_EQ(m_manager.GetColor(62), 0u);
    EXPECT_EQ(m_manager.GetColor(COLOR_BTNFACE), RGB(212, 208, 200));
}

// The weight is the share of the first colour; the rest comes from the second.
struct MixCase {
    COLORREF a;
    COLORREF b;
    int weight;
    COLORREF expected;
};

class ColorMix : public testing::TestWithParam<MixCase> {};

TEST_P(ColorMix, WeightIsPercentBelow100ElseTenthsOfAPercent)
{
    EXPECT_EQ(CKTKColorManager::MixColorsWeighted(GetParam().a, GetParam().b, GetParam().weight),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ColorManager, ColorMix, testing::Values(
    MixCase{RGB(0, 0, 0), RGB(255, 255, 255), 30, RGB(179, 179, 179)},
    MixCase{RGB(0, 0, 0), RGB(255, 255, 255), 150, RGB(217, 217, 217)},
    MixCase{RGB(255, 255, 255), RGB(0, 0, 0), 99, RGB(252, 252, 252)},
    MixCase{RGB(255, 255, 255), RGB(0, 0, 0), 100, RGB(26, 26, 26)},
    MixCase{RGB(255, 0, 0), RGB(0, 0, 255), 50, RGB(128, 0, 128)},
    MixCase{RGB(10, 20, 30), RGB(10, 20, 30), 0, RGB(10, 20, 30)}));

// The two flags are the answers expected for the same pair and limit, first with the limit as
// given, then with scaling for black switched on.
struct DistanceCase {
    const char* name;
    COLORREF a;
    COLORREF b;
    float limit;
    bool plain;
    bool scaled;
};

class ColorDistance : public testing::TestWithParam<DistanceCase> {};

// With black first, a limit of 35 becomes 70, which the distance of 61.2 doesn't reach; a limit of
// 30 becomes 60, which it does. White keeps its limit, so 50.5 passes 50 but not 51 either way.
// Equal colours at limit 0 give false, so the distance must be strictly greater.
TEST_P(ColorDistance, ScaledLimitDoublesForBlackOnly)
{
    const DistanceCase& c = GetParam();
    // The function returns a BOOL; comparing it with FALSE gives a real bool to match the expected
    // one.
    EXPECT_EQ(CKTKColorManager::IsColorDistanceAbove(c.a, c.b, FALSE, c.limit) != FALSE, c.plain);
    EXPECT_EQ(CKTKColorManager::IsColorDistanceAbove(c.a, c.b, TRUE, c.limit) != FALSE, c.scaled);
}

// Green 40 lies 61.2 from black; green 222 lies 50.5 from white.
INSTANTIATE_TEST_SUITE_P(ColorManager, ColorDistance, testing::Values(
    DistanceCase{"BlackWithinTwiceTheLimit", RGB(0, 0, 0), RGB(0, 40, 0), 35, true, false},
    DistanceCase{"BlackBeyondTwiceTheLimit", RGB(0, 0, 0), RGB(0, 40, 0), 30, true, true},
    DistanceCase{"WhiteKeepsTheLimit", RGB(255, 255, 255), RGB(255, 222, 255), 50, true, true},
    DistanceCase{"WhiteBelowTheLimit", RGB(255, 255, 255), RGB(255, 222, 255), 51, false, false},
    DistanceCase{"EqualColours", RGB(9, 9, 9), RGB(9, 9, 9), 0, false, false}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

// Requires table entry `entry` to stand at least `minimum` away from table entry `reference`.
struct ContrastRow {
    int entry;
    int reference;
    float minimum;
};

// The minimum contrasts whose reference no later step changes.
constexpr ContrastRow kContrastRows[] = {
    {31, 30, 50}, {32, 30, 100}, {33, 30, 30}, {37, 33, 100}, {38, 30, 85}, {39, 30, 50},
    {43, 41, 100}, {61, 30, 100}, {40, 30, 80}, {44, 41, 180}, {45, 31, 180}, {46, 30, 180},
    {47, 33, 180},
};

struct PaletteCase {
    const char* name;
    CKTKSystemColorState state;
};

class DerivedColours : public testing::TestWithParam<PaletteCase> {};

// Runs one palette through a full refresh, then checks lower limits on contrast from the rows and
// two upper limits that keep a derived colour near its base.
TEST_P(DerivedColours, KeepTheirMinimumContrast)
{
    CKTKColorManager manager;
    manager.RefreshColors(GetParam().state);
    // Rounding back to whole channels may lose a little of the distance.
    for (const ContrastRow& row : kContrastRows) {
        // The slack of 3 lowers the limit: row {31, 30, 50} must exceed 47. The reference goes
        // first with scaling on, so a black reference doubles that to 94.
        EXPECT_TRUE(CKTKColorManager::IsColorDistanceAbove(manager.GetColor(row.reference), manager.GetColor(row.entry),
                                                           TRUE, row.minimum - 3))
            << "entry " << row.entry;
    }
    // Here the distance must not be exceeded, so the slack is added instead: entry 30 stays within
    // 38 of the button face, or within 76 if the face is black.
    EXPECT_FALSE(CKTKColorManager::IsColorDistanceAbove(manager.GetColor(COLOR_BTNFACE), manager.GetColor(30), TRUE,
                                                        35 + 3));
    // Likewise entry 35 may lie at most 148 from entry 41, before any doubling for black.
    EXPECT_FALSE(CKTKColorManager::IsColorDistanceAbove(manager.GetColor(41), manager.GetColor(35), TRUE, 145 + 3));
}

// Three of these palettes start with too little contrast or little room to gain it. GreyOnGrey
// keeps its seven colours between 120 and 130, so nearly all the distance must come from the
// adjustment, and WhiteEverywhere leaves no room to brighten, so its entries can only move darker.
INSTANTIATE_TEST_SUITE_P(ColorManager, DerivedColours, testing::Values(
    PaletteCase{"Classic", Classic()},
    PaletteCase{"GreyOnGrey", Palette(RGB(128, 128, 128), RGB(120, 120, 120), RGB(130, 130, 130), RGB(125, 125, 125),
                                      RGB(128, 128, 128), RGB(126, 126, 126), RGB(127, 127, 127))},
    PaletteCase{"DarkWindow", Palette(RGB(40, 40, 40), RGB(200, 200, 200), RGB(20, 20, 20), RGB(60, 60, 160),
                                      RGB(255, 255, 255), RGB(30, 30, 30), RGB(90, 90, 90))},
    PaletteCase{"WhiteEverywhere", Palette(RGB(255, 255, 255), RGB(250, 250, 250), RGB(255, 255, 255),
                                           RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255))}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

TEST_F(ColorManagerTest, OrdinaryPaletteMixesAndAdjustsTheSystemColours)
{
    m_manager.RefreshColors(Classic());
    // The palette's RGB(4, 5, 6) is replaced by a computed colour, here the face (212, 208, 200)
    // plus 15 on each channel.
    EXPECT_EQ(m_manager.GetColor(COLOR_3DLIGHT), RGB(227, 223, 215));
    EXPECT_EQ(m_manager.GetColor(59), 0u);
    // Some entries repeat others; comparing them with each other keeps the check valid even if the
    // shared colour is computed differently.
    EXPECT_EQ(m_manager.GetColor(53), m_manager.GetColor(30));
    EXPECT_EQ(m_manager.GetColor(58), m_manager.GetColor(40));
    EXPECT_EQ(m_manager.GetColor(60), m_manager.GetColor(40));
    // Button face brightened by 35 on its largest channel, shadow darkened by 43.
    EXPECT_EQ(m_manager.GetColor(48), RGB(247, 242, 233));
    // 128 - 43 = 85 on each channel of the grey shadow.
    EXPECT_EQ(m_manager.GetColor(49), RGB(85, 85, 85));
    const COLORREF c31 = m_manager.GetColor(31);
    // The division comes last and truncates, so a channel of 255 gives 765 / 4 = 191.
    EXPECT_EQ(m_manager.GetColor(34), RGB(GetRValue(c31) * 3 / 4, GetGValue(c31) * 3 / 4, GetBValue(c31) * 3 / 4));
    const COLORREF c30 = m_manager.GetColor(30);
    // A mix of one half of entry 30, two fifths of white (255 x 2 / 5 = 102) and one tenth of the
    // highlight (10, 36, 106), which gives 1, 3 and 10. Each part is truncated before adding, so
    // summing first and dividing once could differ by a step or two.
    EXPECT_EQ(m_manager.GetColor(36), RGB(GetRValue(c30) / 2 + 102 + 1, GetGValue(c30) / 2 + 102 + 3,
                                          GetBValue(c30) / 2 + 102 + 10));
}

TEST_F(ColorManagerTest, HighContrastTakesSystemColoursAsTheyStand)
{
    m_manager.RefreshColors(HighContrastBlack());
    const COLORREF highlight = RGB(0, 128, 255);
    // These entries take the highlight itself, where the ordinary palette would compute a mix such
    // as the one for entry 36.
    for (int entry : {31, 36, 50})
        EXPECT_EQ(m_manager.GetColor(entry), highlight) << "entry " << entry;
    EXPECT_EQ(m_manager.GetColor(45), RGB(255, 255, 255));
    for (int entry : {32, 37, 38, 43})
        EXPECT_EQ(m_manager.GetColor(entry), RGB(255, 255, 255)) << "entry " << entry;
    // A black face has no ratio between its channels to keep, so brightening it by 35 gives an
    // even grey.
    EXPECT_EQ(m_manager.GetColor(48), RGB(35, 35, 35));
    // The shadow is 128 grey in the classic palette too, where this entry becomes 85; the result
    // depends on the high-contrast path and not on the shadow alone.
    EXPECT_EQ(m_manager.GetColor(49), RGB(127, 127, 127));
}

TEST_F(ColorManagerTest, LowColourKeepsTheInitialDerivedColours)
{
    CKTKSystemColorState state = Classic();
    // Low colour is set in the state, so the test doesn't depend on the depth of the display it
    // runs on. The colours are the same as in the ordinary test; only this flag changes the
    // outcome.
    state.bLowColor = TRUE;
    m_manager.RefreshColors(state);
    // Each pair is a derived entry and the system colour it must equal. For example {30, 15} is
    // the plain button face and {32, 13} the plain highlight, with no mixing or contrast
    // adjustment.
    const int copies[][2] = {{30, 15}, {31, 5}, {32, 13}, {35, 17}, {41, 5}, {44, 8}, {46, 18}, {48, 16},
                             {49, 14}, {57, 16}, {58, 17}, {61, 16}};
    for (const auto& copy : copies)
        EXPECT_EQ(m_manager.GetColor(copy[0]), m_manager.GetColor(copy[1])) << "entry " << copy[0];
    EXPECT_EQ(m_manager.GetColor(COLOR_3DLIGHT), RGB(4, 5, 6));
    // Both ends equal the face colour, so these gradients paint flat and need no in-between
    // shades.
    for (int gradient : {1, 3}) {
        EXPECT_EQ(COLORREF(m_manager.m_grcGradients[gradient].clrLight), RGB(212, 208, 200));
        EXPECT_EQ(COLORREF(m_manager.m_grcGradients[gradient].clrDark), RGB(212, 208, 200));
    }
}

// The style file and colour scheme names as Windows reports them, with the theme they should map
// to.
struct ThemeNameCase {
    const wchar_t* file;
    const wchar_t* color;
    KTKSystemTheme theme;
};

class ThemeNames : public testing::TestWithParam<ThemeNameCase> {};

// The cases pin down the matching. The scheme must match whole, since NormalColorX gives no theme,
// but letter case is ignored, since normalcolor gives blue. The file is known by its name and not
// its full path, so a Luna skin in another folder with another extension still counts. Unknown
// styles and empty names give no theme.
TEST_P(ThemeNames, GiveTheVisualStyle)
{
    EXPECT_EQ(CKTKColorManager::ThemeFromNames(GetParam().file, GetParam().color), GetParam().theme);
}

INSTANTIATE_TEST_SUITE_P(ColorManager, ThemeNames, testing::Values(
    ThemeNameCase{L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", ktkSystemThemeBlue},
    ThemeNameCase{L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead", ktkSystemThemeOlive},
    ThemeNameCase{L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", ktkSystemThemeSilver},
    ThemeNameCase{L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColorX", ktkSystemThemeNone},
    ThemeNameCase{L"skins\\WinXP.Luna.kstyles", L"normalcolor", ktkSystemThemeBlue},
    ThemeNameCase{L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Royale.msstyles", L"NormalColor", ktkSystemThemeRoyale},
    ThemeNameCase{L"C:\\Windows\\Resources\\Themes\\Aero\\Aero.msstyles", L"NormalColor", ktkSystemThemeAero},
    ThemeNameCase{L"C:\\Windows\\Resources\\Themes\\Light\\Light.msstyles", L"NormalColor", ktkSystemThemeNone},
    ThemeNameCase{L"", L"", ktkSystemThemeNone}));

// The index of one gradient in the manager's array, with its expected end colours and factor.
struct GradientExpectation {
    int gradient;
    COLORREF light;
    COLORREF dark;
    float factor;
};

// One manager is refreshed for each theme in turn, so every set must fully replace what the
// previous theme left behind.
TEST_F(ColorManagerTest, ThemeGradientSets)
{
    struct Case {
        KTKSystemTheme theme;
        GradientExpectation expected;
        COLORREF entry54;
    };
    // One gradient is sampled from each set. Blue and Aero share the same entry 54, so it is the
    // gradient and the detected theme that tell them apart.
    const Case cases[] = {
        {ktkSystemThemeBlue, {3, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f}, RGB(0, 45, 150)},
        {ktkSystemThemeAero, {0, RGB(89, 135, 214), RGB(0, 45, 150), 0.5f}, RGB(0, 45, 150)},
        {ktkSystemThemeOlive, {3, RGB(244, 247, 222), RGB(183, 198, 145), 0.3f}, RGB(96, 128, 88)},
        {ktkSystemThemeSilver, {6, RGB(233, 231, 241), RGB(186, 185, 205), 0.5f}, RGB(124, 124, 148)},
    };
    for (const Case& c : cases) {
        CKTKSystemColorState state = Classic();
        // The theme goes straight into the state, so neither the style active on the machine nor
        // the name matching plays a part.
        state.nTheme = c.theme;
        m_manager.RefreshColors(state);
        EXPECT_EQ(m_manager.GetDetectedSystemTheme(), c.theme);
        const CKTKPaintManagerColorGradient& g = m_manager.m_grcGradients[c.expected.gradient];
        EXPECT_EQ(COLORREF(g.clrLight), c.expected.light) << "theme " << c.theme;
        EXPECT_EQ(COLORREF(g.clrDark), c.expected.dark) << "theme " << c.theme;
        // Exact float comparison works here because the factor is a stored constant and not the
        // result of arithmetic.
        EXPECT_EQ(g.fGradientFactor, c.expected.factor) << "theme " << c.theme;
        EXPECT_EQ(m_manager.GetColor(54), c.entry54) << "theme " << c.theme;
    }
}

// With no theme in the state, the gradients are built from the system colours alone.
TEST_F(ColorManagerTest, SystemGradientsWithoutAStyle)
{
    m_manager.RefreshColors(Classic());
    const COLORREF face = RGB(212, 208, 200);
    const COLORREF white = RGB(255, 255, 255);
    // The weights follow the rule of the mixing test: 215 means 21.5 percent face, so the light
    // end of gradient 1 is RGB(246, 245, 243), while 40 means 40 percent face and gives RGB(238,
    // 236, 233) for gradient 5.
    const GradientExpectation expected[] = {
        {0, RGB(128, 128, 128), RGB(128, 128, 128), 0.5f},
        {1, face, CKTKColorManager::MixColorsWeighted(face, white, 215), 0.5f},
        {2, face, RGB(128, 128, 128), 0.5f},
        {5, CKTKColorManager::MixColorsWeighted(face, white, 40),
         CKTKColorManager::MixColorsWeighted(face, RGB(128, 128, 128), 95), 0.5f},
    };
    for (const GradientExpectation& e : expected) {
        EXPECT_EQ(COLORREF(m_manager.m_grcGradients[e.gradient].clrLight), e.light) << e.gradient;
        EXPECT_EQ(COLORREF(m_manager.m_grcGradients[e.gradient].clrDark), e.dark) << e.gradient;
    }
    // Without a theme, entry 54 follows the button shadow; the themes in the test above give it
    // fixed colours.
    EXPECT_EQ(m_manager.GetColor(54), m_manager.GetColor(COLOR_BTNSHADOW));
}

TEST_F(ColorManagerTest, RefreshLeavesGradientsSevenToNine)
{
    // A custom value stands for a caller's own setting. Switching to the olive theme rewrites the
    // lower gradients, yet this one must keep it.
    m_manager.m_grcGradients[8].clrLight.SetCustomValue(RGB(1, 1, 1));
    CKTKSystemColorState state = Classic();
    state.nTheme = ktkSystemThemeOlive;
    m_manager.RefreshColors(state);
    // GetStandardColor reads the default beneath any custom value, while the COLORREF conversion
    // used for gradient 8 returns the custom value when there is one.
    EXPECT_EQ(m_manager.m_grcGradients[7].clrLight.GetStandardColor(), RGB(255, 213, 140));
    EXPECT_EQ(m_manager.m_grcGradients[7].clrDark.GetStandardColor(), RGB(255, 173, 85));
    EXPECT_EQ(COLORREF(m_manager.m_grcGradients[8].clrLight), RGB(1, 1, 1));
    EXPECT_EQ(m_manager.m_grcGradients[9].clrDark.GetStandardColor(), RGB(255, 212, 151));
}

TEST_F(ColorManagerTest, TreeBorderColourFromTheStyle)
{
    CKTKSystemColorState state = Classic();
    // The colour counts only together with this flag. The second refresh uses a state without it,
    // and entry 57 must then return to the shadow grey instead of keeping RGB(7, 8, 9).
    state.bTreeBorderColor = TRUE;
    state.clrTreeBorder = RGB(7, 8, 9);
    m_manager.RefreshColors(state);
    EXPECT_EQ(m_manager.GetColor(57), RGB(7, 8, 9));
    m_manager.RefreshColors(Classic());
    EXPECT_EQ(m_manager.GetColor(57), RGB(128, 128, 128));
}

// Works on the one manager shared by the whole process, so it compares with live system colours
// and leaves no changes of its own.
TEST(ColorManager, ProcessWideManagerFollowsTheSystem)
{
    CKTKColorManager* manager = KTKGetColorManager();
    EXPECT_EQ(manager, KTKGetColorManager());
    // Entry 0 is left out because it is always black in the table, and the 3D light colour because
    // the manager may compute its own. Entries from 30 up are derived and have no system
    // counterpart.
    for (int i = 1; i < 30; ++i) {
        if (i != COLOR_3DLIGHT) {
            EXPECT_EQ(manager->GetColor(i), ::GetSysColor(i)) << "system colour " << i;
        }
    }
    EXPECT_EQ(manager->GetCurrentSystemTheme(), manager->GetDetectedSystemTheme());
    EXPECT_FALSE(manager->IsLunaColorsDisabled());
    KTKRefreshColors();
    EXPECT_EQ(manager->GetColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW));
}

TEST(ColorManager, LowColourDisplay)
{
    HDC screen = ::GetDC(nullptr);
    // Eight bits per pixel is 256 colours; that depth and anything below counts as low colour.
    BOOL expected = ::GetDeviceCaps(screen, BITSPIXEL) <= 8;
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(CKTKColorManager::IsLowColorDisplay(nullptr), expected);

    // A new memory DC holds a 1 x 1 monochrome bitmap. The answer must still follow the depth of
    // the screen it was made for, not that bitmap.
    HDC memory = ::CreateCompatibleDC(nullptr);
    EXPECT_EQ(CKTKColorManager::IsLowColorDisplay(memory), expected);
    ::DeleteDC(memory);
}

// A colour holds a standard value and an optional custom one that wins while it is set. A
// default-built colour reads as -1, meaning that neither has been given.
TEST(PaintManagerColor, CustomColourOverridesTheStandard)
{
    CKTKPaintManagerColor color(RGB(1, 2, 3));
    EXPECT_FALSE(color.IsCustomValue());
    EXPECT_EQ(COLORREF(color), RGB(1, 2, 3));
    color.SetCustomValue(RGB(4, 5, 6));
    EXPECT_EQ(COLORREF(color), RGB(4, 5, 6));
    EXPECT_EQ(COLORREF(CKTKPaintManagerColor()), static_cast<COLORREF>(-1));

    CKTKPaintManagerColorGradient source;
    source.SetDefaultColors(RGB(10, 10, 10), RGB(20, 20, 20), 0.3f);
    source.clrDark.SetCustomValue(RGB(30, 30, 30));
    CKTKPaintManagerColorGradient copy;
    copy.clrLight.SetCustomValue(RGB(99, 99, 99));
    // Copying takes the colours the source shows and stores them as the target's standard ones.
    // The source's custom 30 therefore arrives as a standard value in place of 20, and the
    // target's own custom 99 stays in force over the new standard 10.
    copy.SetDefaultColors(source);
    EXPECT_EQ(copy.clrLight.GetStandardColor(), RGB(10, 10, 10));
    EXPECT_EQ(COLORREF(copy.clrLight), RGB(99, 99, 99));
    EXPECT_EQ(copy.clrDark.GetStandardColor(), RGB(30, 30, 30));
    EXPECT_FALSE(copy.clrDark.IsCustomValue());
    EXPECT_EQ(copy.fGradientFactor, 0.3f);
}

TEST(PaintManagerColor, StoredFormRoundTrips)
{
    CKTKPaintManagerColorGradient gradient;
    gradient.SetDefaultColors(RGB(1, 2, 3), RGB(4, 5, 6), 0.75f);
    gradient.clrDark.SetCustomValue(RGB(7, 8, 9));

    CMemFile file;
    {
        // The inner block destroys the archive, which flushes its buffer; only after that does the
        // file hold all the bytes measured below.
        CArchive ar(&file, CArchive::store);
        gradient.Serialize(ar);
    }
    // Five little-endian values of four bytes: light standard, light custom, dark standard, dark
    // custom and the factor. A missing custom colour is stored as 0xFFFFFFFF, and 0.75f is
    // 0x3F400000, written 00 00 40 3F.
    const std::vector<BYTE> expected{1, 2, 3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0x40, 0x3F};
    ASSERT_EQ(file.GetLength(), expected.size());
    std::vector<BYTE> bytes(expected.size());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes, expected);

    // The read above left the position at the end of the file, so loading needs another rewind.
    file.SeekToBegin();
    CKTKPaintManagerColorGradient loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(COLORREF(loaded.clrLight), RGB(1, 2, 3));
    // The stored 0xFFFFFFFF must come back as no custom colour and not as a custom colour of that
    // value.
    EXPECT_FALSE(loaded.clrLight.IsCustomValue());
    EXPECT_EQ(COLORREF(loaded.clrDark), RGB(7, 8, 9));
    EXPECT_EQ(loaded.fGradientFactor, 0.75f);
}

} // namespace
