// The paint manager's colours, fonts and metrics, and the process-wide
// default.

#include <gtest/gtest.h>

#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/foundation/DpiHelper.h"

namespace {

// Reads back the attributes GDI holds for a created font, so the tests judge the font that was
// made and not the request for it.
LOGFONT LogFontOf(CFont& font)
{
    LOGFONT lf{};
    font.GetLogFont(&lf);
    return lf;
}

// The look is a plain member and not a heap object, so a test that hands it to bars first adds a
// reference for each of them; otherwise the bars' releases would bring the count to zero. The
// metrics are refreshed before each test body, as gtest builds a new fixture per test.
class PaintManagerTest : public testing::Test {
protected:
    PaintManagerTest() { look.RefreshMetrics(); }

    TestLook look;
};

TEST_F(PaintManagerTest, ColorsBelow63AreEntriesAndLargerValuesLiterals)
{
    look.GetColorEntry(62).SetStandardValue(RGB(1, 2, 3));
    EXPECT_EQ(look.GetColor(62), RGB(1, 2, 3));
    // A custom value takes precedence over the standard value set just before, which stays in the
    // same entry.
    look.GetColorEntry(62).SetCustomValue(RGB(4, 5, 6));
    EXPECT_EQ(look.GetColor(62), RGB(4, 5, 6));
    // 62 is the last index into the table; 63 already comes back as the literal colour 63, a very
    // dark red.
    EXPECT_EQ(look.GetColor(63), 63u);
    EXPECT_EQ(look.GetColor(RGB(200, 100, 50)), RGB(200, 100, 50));

    // Two parallel arrays: the index at each position takes the colour at the same position.
    const int indexes[] = {COLOR_3DFACE, COLOR_3DSHADOW};
    const COLORREF colors[] = {RGB(7, 7, 7), RGB(8, 8, 8)};
    look.SetColors(2, indexes, colors);
    EXPECT_EQ(look.GetColor(COLOR_3DFACE), RGB(7, 7, 7));
    EXPECT_EQ(look.GetColor(COLOR_3DSHADOW), RGB(8, 8, 8));
}

TEST_F(PaintManagerTest, RefreshDerivesTextAndCaptionColoursFromTheTable)
{
    // The expected values are read from the look's own table, so the test holds under whatever
    // colours the system has set.
    EXPECT_EQ(look.m_clrText, look.GetColor(COLOR_BTNTEXT));
    EXPECT_EQ(look.m_clrDisabledText, look.GetColor(COLOR_GRAYTEXT));
    EXPECT_EQ(static_cast<COLORREF>(look.m_clrFloatingCaption), look.GetColor(COLOR_3DSHADOW));
    EXPECT_EQ(static_cast<COLORREF>(look.m_clrFloatingCaptionText), look.GetColor(COLOR_3DHIGHLIGHT));
}

// With no custom height, menu heights of -1 and -9 are raised to -11, while -15 and the positive
// 12 pass unchanged. A custom height replaces the menu font's: 5 gives 13 and 13 gives 16, both
// positive, although the menu height is -9.
TEST_F(PaintManagerTest, StandardFontHeightFromTheMenuFontAndTheCustomHeight)
{
    struct Case {
        LONG menuHeight;
        int customHeight;
        LONG expected;
    } cases[] = {
        {-9, 0, -11}, {-1, 0, -11}, {-11, 0, -11}, {-15, 0, -15}, {12, 0, 12}, {-9, 5, 13}, {-9, 13, 16},
    };
    LOGFONT lfMenu{};
    lstrcpyW(lfMenu.lfFaceName, L"Tahoma");
    for (const Case& c : cases) {
        lfMenu.lfHeight = c.menuHeight;
        look.m_nFontHeight = c.customHeight;
        EXPECT_EQ(look.GetStandardCommandBarLogFont(lfMenu, DEFAULT_CHARSET).lfHeight, c.expected)
            << c.menuHeight << " " << c.customHeight;
    }
}

// The quality is checked at two stages: in the LOGFONT that is computed from the menu font, and in
// the fonts a refresh creates from such a LOGFONT. The switch has to reach both, the status font
// included.
TEST_F(PaintManagerTest, ClearTypeQualityOnlyWithTheSwitch)
{
    LOGFONT lfMenu{};
    lfMenu.lfHeight = -12;
    lfMenu.lfQuality = DEFAULT_QUALITY;
    EXPECT_EQ(look.GetStandardCommandBarLogFont(lfMenu, DEFAULT_CHARSET).lfQuality, DEFAULT_QUALITY);
    look.RefreshMetrics();
    EXPECT_NE(LogFontOf(look.m_fontRegular).lfQuality, CLEARTYPE_QUALITY);

    look.m_bClearTypeTextQuality = TRUE;
    EXPECT_EQ(look.GetStandardCommandBarLogFont(lfMenu, DEFAULT_CHARSET).lfQuality, CLEARTYPE_QUALITY);
    // The fonts are GDI objects with their quality fixed at creation, so the new switch is checked
    // on them after a refresh.
    look.RefreshMetrics();
    EXPECT_EQ(LogFontOf(look.m_fontRegular).lfQuality, CLEARTYPE_QUALITY);
    EXPECT_EQ(LogFontOf(look.m_fontStatus.GetFont()).lfQuality, CLEARTYPE_QUALITY);
}

TEST_F(PaintManagerTest, FontsAfterSetFonts)
{
    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_NORMAL;
    lstrcpyW(lf.lfFaceName, L"Arial");
    look.SetFonts(&lf);
    // Setting fonts turns the standard switch off; the refresh at the end of this test depends on
    // that to leave the -13 height alone.
    EXPECT_FALSE(look.m_bUseStandardFont);
    EXPECT_EQ(LogFontOf(look.m_fontRegular).lfHeight, -13);
    EXPECT_EQ(LogFontOf(look.m_fontRegularBold).lfWeight, FW_BOLD);
    for (CFont* pFont : {&look.m_fontVert, &look.m_fontVertBold}) {
        const LOGFONT lfVert = LogFontOf(*pFont);
        // Both angles are in tenths of a degree: an escapement of 2700 is 270 degrees, which makes
        // the text run downwards.
        EXPECT_EQ(lfVert.lfEscapement, 2700);
        EXPECT_EQ(lfVert.lfOrientation, 900);
    }
    EXPECT_EQ(LogFontOf(look.m_fontVert).lfWeight, FW_NORMAL);
    EXPECT_EQ(LogFontOf(look.m_fontVertBold).lfWeight, FW_BOLD);
    // Only a lower bound, because the measured height depends on the fonts and resolution of the
    // machine.
    EXPECT_GT(look.m_nTextHeight, 6);

    // Without the standard switch the refresh keeps the application's font.
    look.RefreshMetrics();
    EXPECT_EQ(LogFontOf(look.m_fontRegular).lfHeight, -13);
}

TEST_F(PaintManagerTest, AnApplicationFontSurvivesTheRefresh)
{
    LOGFONT lf{};
    lf.lfHeight = -31;
    lstrcpyW(lf.lfFaceName, L"Arial");
    // The unusual height of -31 tells the application's font apart from one the refresh would
    // derive from the system.
    look.m_fontStatus.SetCustomFont(&lf);
    look.RefreshMetrics();
    EXPECT_EQ(LogFontOf(look.m_fontStatus.GetFont()).lfHeight, -31);

    // Setting the standard flag gives the font back to the look, and the next refresh replaces it.
    look.m_fontStatus.SetStandardFlag(TRUE);
    look.RefreshMetrics();
    EXPECT_NE(LogFontOf(look.m_fontStatus.GetFont()).lfHeight, -31);
}

// The control height has a floor of 22 and reaches 30 with a text height of 30. Without an edit
// height the text-below-icon height agrees with twice the text height less 11: 19 gives 27 and 30
// gives 49. Icons stay at 16 and 32 for the small texts and grow to 24 and 48 for the text height
// of 30.
TEST_F(PaintManagerTest, MetricsFromTheTextHeight)
{
    struct Case {
        int textHeight;
        int editHeight;
        BOOL autoIcons;
        int controlHeight;
        int belowIcon;
        int smallIcon;
        int largeIcon;
    } cases[] = {
        {19, 0, TRUE, 22, 27, 16, 32},
        {20, 0, TRUE, 22, 29, 16, 32},
        {20, 0, FALSE, 22, 29, 16, 32},
        {30, 0, TRUE, 30, 49, 24, 48},
        {19, 5, FALSE, 22, 21, 16, 32},
    };
    for (const Case& c : cases) {
        // The inputs are set directly, with no refresh in between that could replace them by
        // values measured on this machine.
        look.m_nTextHeight = c.textHeight;
        look.m_nEditHeight = c.editHeight;
        look.m_bAutoResizeIcons = c.autoIcons;
        EXPECT_EQ(look.GetMinimumControlHeight(), c.controlHeight) << c.textHeight;
        EXPECT_EQ(look.GetTextBelowIconHeight(), c.belowIcon) << c.textHeight;
        EXPECT_EQ(look.GetAutoIconSize(FALSE), CSize(c.smallIcon, c.smallIcon)) << c.textHeight;
        EXPECT_EQ(look.GetAutoIconSize(TRUE), CSize(c.largeIcon, c.largeIcon)) << c.textHeight;
    }
}

TEST_F(PaintManagerTest, PopupIconColumnOnlyOnPopupBarsAndDoubledByTheGripper)
{
    // One reference for each of the two bars below, which share the fixture's look.
    look.InternalAddRef();
    look.InternalAddRef();
    CKTKCommandBar toolBar;
    toolBar.SetPaintManager(&look);
    CKTKPopupBar popupBar;
    popupBar.SetPaintManager(&look);
    look.m_nTextHeight = 20;

    EXPECT_EQ(look.GetPopupIconColumnWidth(&toolBar), 0);
    EXPECT_EQ(look.GetPopupControlSize(&popupBar), CSize(24, 22));
    // The column is the control width plus one: 24 + 1 = 25. The double gripper counts the control
    // width twice: 2 * 24 + 1 = 49.
    EXPECT_EQ(look.GetPopupIconColumnWidth(&popupBar), 25);
    popupBar.SetDoubleGripper(TRUE);
    EXPECT_EQ(look.GetPopupIconColumnWidth(&popupBar), 49);
}

// Automatic orientation follows the side: vertical text on the left and right, horizontal at the
// top. An explicit orientation wins over the side, as the last two cases show.
TEST_F(PaintManagerTest, BarFontsFollowOrientationAndPosition)
{
    look.InternalAddRef();
    CKTKCommandBar bar;
    bar.SetPaintManager(&look);
    struct Case {
        KTKBarPosition position;
        int orientation;
        bool vertical;
    } cases[] = {
        {ktkBarTop, ktkBarTextAuto, false},          {ktkBarLeft, ktkBarTextAuto, true},
        {ktkBarRight, ktkBarTextAuto, true},         {ktkBarLeft, ktkBarTextHorizontal, false},
        {ktkBarTop, ktkBarTextVertical, true},
    };
    for (const Case& c : cases) {
        bar.SetPosition(c.position);
        bar.SetTextOrientation(c.orientation);
        // The addresses are compared, so the look must return its own font member and not a copy.
        EXPECT_EQ(look.GetCommandBarFont(&bar), c.vertical ? &look.m_fontVert : &look.m_fontRegular)
            << c.position << " " << c.orientation;
    }
    EXPECT_FALSE(look.IsFlatBar(&bar));
    // The flag is read when asked for; it needs no refresh.
    look.m_bFlatToolBar = TRUE;
    EXPECT_TRUE(look.IsFlatBar(&bar));
}

TEST_F(PaintManagerTest, FitImageSizeWithoutAnImageKeepsTheSize)
{
    EXPECT_EQ(CKTKPaintManager::FitImageSize(nullptr, 20, 10), CSize(20, 10));
}

TEST(PaintManagerDefault, SettingTheDefaultAgainTakesTheCallersReferenceOnly)
{
    bool destroyed = false;
    // On the heap, since the default owns the look and its last release deletes it; the flag
    // reports that deletion to the test.
    auto* pLook = new TestLook(&destroyed);
    KTKSetPaintManager(pLook);
    EXPECT_EQ(KTKGetPaintManager(), pLook);
    // Given again with the reference the default takes: one is kept.
    pLook->InternalAddRef();
    KTKSetPaintManager(pLook);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(KTKGetPaintManager(), pLook);
    EXPECT_GT(pLook->m_nTextHeight, 0);

    bool otherDestroyed = false;
    // Replacing the default must destroy the first look. Had setting it twice kept both
    // references, it would still be alive here.
    KTKSetPaintManager(new TestLook(&otherDestroyed));
    EXPECT_TRUE(destroyed);
    KTKSetPaintManager(nullptr);
    EXPECT_TRUE(otherDestroyed);
    // Without the looks' layer there is no look to make a default from.
    EXPECT_EQ(KTKGetPaintManager(), nullptr);
}

// Starts at a value that neither call below asks for, so a creator that was never called would be
// noticed.
int g_nCreatedTheme = -1;

CKTKPaintManager* CreateTestTheme(int nTheme)
{
    g_nCreatedTheme = nTheme;
    // The new look carries one reference, which passes to whoever asked for it.
    return new TestLook;
}

TEST(PaintManagerDefault, TheCreatorHandedInMakesTheLooks)
{
    // This holds only while no creator is registered, which is why the test takes its own creator
    // out again at the end.
    EXPECT_EQ(KTKCreatePaintManagerTheme(2), nullptr);
    KTKSetPaintManagerThemeCreator(&CreateTestTheme);
    CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(7);
    EXPECT_EQ(g_nCreatedTheme, 7);
    ASSERT_NE(pLook, nullptr);
    pLook->InternalRelease();

    // With the default cleared, the next request makes one through the creator with theme 0. The
    // recorded number was 7 until then, so 0 proves a second call.
    KTKSetPaintManager(nullptr);
    pLook = KTKGetPaintManager();
    EXPECT_EQ(g_nCreatedTheme, 0);
    ASSERT_NE(pLook, nullptr);
    EXPECT_GT(pLook->m_nTextHeight, 0);
    KTKSetPaintManager(nullptr);
    KTKSetPaintManagerThemeCreator(nullptr);
}

// Lengths are scaled from 96 DPI: 16 becomes 16 * 120 / 96 = 20 across and 16 * 144 / 96 = 24
// down. The threshold only decides whether to scale and has to be exceeded: at 120 the width stays
// 16, while the height still becomes 24, measured from 96 and not from the threshold.
TEST(DpiHelper, ScalesOnlyAboveTheThreshold)
{
    CKTKDpiHelper helper;
    helper.SetDpi(120, 144);
    struct Case {
        int length;
        int threshold;
        int x;
        int y;
    } cases[] = {{16, 96, 20, 24}, {16, 120, 16, 24}, {16, 144, 16, 16}, {0, 96, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(helper.ScaleX(c.length, c.threshold), c.x) << c.threshold;
        EXPECT_EQ(helper.ScaleY(c.length, c.threshold), c.y) << c.threshold;
    }
    CKTKDpiHelper atDefault;
    atDefault.SetDpi(96, 96);
    EXPECT_EQ(atDefault.ScaleX(16), 16);
    EXPECT_NE(KTKGetDpiHelper(), nullptr);
}

} // namespace
