// The colour sets: selection by id, their palettes under the visual
// styles, and the fills they draw (gradients, patterns, the colours of
// coloured tabs, the visual style's parts).

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "canvas.h"
#include "tab_image_set.h"
#include "tab_strip.h"
#include "tab_theme_fake.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/tabs/TabColorSetOffice2007.h"
#include "toolkit/tabs/TabColorSetVisualStudio2003.h"
#include "toolkit/tabs/TabColorSetVisualStudio2010.h"
#include "toolkit/tabs/TabColorSetWinNative.h"

namespace tab_color_sets_test {

namespace {

using PM = CKTKTabPaintManager;

// Also takes indices above 30, the last COLOR_ index of Windows: the navigate-button test asks the
// colour manager for 31 to 33, 45, 47 and 50.
COLORREF Sys(int nIndex)
{
    return KTKGetColorManager()->GetColor(nIndex);
}

// Every colour of a set, in declared order.
std::vector<COLORREF> Colors(const CKTKTabPaintManagerColorSet& set)
{
    // Flattens a set into 41 plain values: 8 from the gradients, 21 single colours and 12 from the
    // two sheets. They are copies, so a list stays good after SetColor has chosen another set. A
    // colour missing from these lists is not compared, so a new one must be added here.
    std::vector<COLORREF> colors;
    for (const CKTKPaintManagerColorGradient* grc :
         {&set.m_grcHeader, &set.m_grcHeaderAlternate, &set.m_grcSelectedButtonFace, &set.m_grcSelectedButtonBorder}) {
        colors.push_back(grc->clrLight);
        colors.push_back(grc->clrDark);
    }
    for (const CKTKPaintManagerColor* clr :
         {&set.m_clrFrameBorder, &set.m_clrControlFace, &set.m_clrPaneFace, &set.m_clrButtonHighlight,
          &set.m_clrSelectedFace, &set.m_clrHotFace, &set.m_clrPressedFace, &set.m_clrNormalFace,
          &set.m_clrNormalText, &set.m_clrInactiveText, &set.m_clrSelectedText, &set.m_clrHotText,
          &set.m_clrDisabledText, &set.m_clr3DHighlight, &set.m_clr3DShadow, &set.m_clr3DDarkShadow,
          &set.m_clrTabBorder, &set.m_clrSelectedTabBorder, &set.m_clrTabInnerLight, &set.m_clrTabInnerLight2,
          &set.m_clrHotTabBorder}) {
        colors.push_back(*clr);
    }
    // Six colours for each kind of sheet tab, the two spare ones included, so that a difference
    // there shows as well.
    for (const CKTKTabSheetColors* sheet : {&set.m_csSelectedSheet, &set.m_csNormalSheet}) {
        for (const CKTKPaintManagerColor* clr : {&sheet->clrOuterLeft, &sheet->clrSpare, &sheet->clrOuterRight,
                                                 &sheet->clrInnerLight, &sheet->clrInnerShadow, &sheet->clrSpare2})
            colors.push_back(*clr);
    }
    return colors;
}

TEST(TabColorSets, EachIdSelectsItsSetAndUnknownIdsTheDefault)
{
    struct Case {
        int id;
        const std::type_info& type;
        int kept;
    };
    // The ids are single bits. 3 is 1 + 2 but does not combine two sets, and 512 is the next bit
    // after the last set; both give the default set, and 1 is the id kept.
    const Case cases[] = {
        {1, typeid(PM::CColorSetDefault), 1},
        {2, typeid(PM::CColorSetVisualStudio2003), 2},
        {4, typeid(PM::CColorSetOffice2003), 4},
        {8, typeid(PM::CColorSetWinNative), 8},
        {16, typeid(PM::CColorSetVisualStudio2005), 16},
        {32, typeid(PM::CColorSetOffice2007), 32},
        {64, typeid(PM::CColorSetVisualStudio2008), 64},
        {128, typeid(PM::CColorSetOffice2007Access), 128},
        {256, typeid(PM::CColorSetVisualStudio2010), 256},
        {3, typeid(PM::CColorSetDefault), 1},
        {512, typeid(PM::CColorSetDefault), 1},
    };
    CKTKTabPaintManager paintManager;
    for (const Case& c : cases) {
        CKTKTabPaintManagerColorSet* pSet = paintManager.SetColor(c.id);
        EXPECT_TRUE(typeid(*pSet) == c.type) << c.id;
        // The pointer SetColor returns is the manager's current set itself, which lets the other
        // tests change or read the set through it.
        EXPECT_EQ(paintManager.GetColorSet(), pSet) << c.id;
        EXPECT_EQ(paintManager.GetColor(), c.kept) << c.id;
        EXPECT_EQ(pSet->GetPaintManager(), &paintManager) << c.id;
    }
}

TEST(TabColorSets, Office2003TakesThePaletteOfTheStyleUnlessThePalettesAreOff)
{
    // The fake stands in for the system's visual style while it is in scope, so the test does not
    // depend on the style of the machine.
    FakeTheme olive(L"HomeStead", false);
    // If the colour manager did not see the fake style as olive, the colours below would say
    // nothing about the set, so the test stops here.
    ASSERT_EQ(KTKGetColorManager()->GetCurrentSystemTheme(), ktkSystemThemeOlive);
    CKTKTabPaintManager paintManager;
    // The cast reaches IsPaletteApplied. It is not checked at run time and relies on the id giving
    // exactly this class.
    auto* pSet = static_cast<PM::CColorSetOffice2003*>(paintManager.SetColor(PM::kColorOffice2003));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalFace), RGB(208, 222, 170));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrFrameBorder), RGB(96, 128, 88));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrSelectedTabBorder), RGB(96, 128, 88));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrPressedFace), RGB(254, 142, 75));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_csNormalSheet.clrOuterLeft), RGB(96, 128, 88));
    EXPECT_TRUE(pSet->IsPaletteApplied());

    paintManager.m_bDisableLunaColors = TRUE;
    // The set is chosen again after the flag changes, and its pointer is fetched anew, so that the
    // colours read are those made with the palettes off.
    pSet = static_cast<PM::CColorSetOffice2003*>(paintManager.SetColor(PM::kColorOffice2003));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalFace), Sys(COLOR_BTNFACE));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrFrameBorder), Sys(COLOR_BTNSHADOW));
    EXPECT_FALSE(pSet->IsPaletteApplied());

    // Without a palette the sheet tabs keep the plain colours: the selected
    // one window-white among face-coloured ones, all outlined in shadow.
    paintManager.SetAppearance(PM::kAppearanceExcel);
    // Needed again because SetAppearance has just picked the look's own colour set; without it the
    // cast would be applied to an object of another class.
    pSet = static_cast<PM::CColorSetOffice2003*>(paintManager.SetColor(PM::kColorOffice2003));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrSelectedFace), Sys(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalFace), Sys(COLOR_BTNFACE));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrFrameBorder), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_csSelectedSheet.clrOuterLeft), Sys(COLOR_BTNSHADOW));
}

TEST(TabColorSets, VisualStudio2005And2008WithThePalettesOnAreOffice2003)
{
    // The scheme names of the blue, olive and silver Windows XP styles.
    for (const wchar_t* scheme : {L"NormalColor", L"HomeStead", L"Metallic"}) {
        FakeTheme theme(scheme, false);
        CKTKTabPaintManager paintManager;
        // Copied before the next SetColor, so the Office 2003 values are still there to compare
        // when the other sets are current.
        std::vector<COLORREF> office = Colors(*paintManager.SetColor(PM::kColorOffice2003));
        EXPECT_EQ(Colors(*paintManager.SetColor(PM::kColorVisualStudio2005)), office) << scheme;
        EXPECT_EQ(Colors(*paintManager.SetColor(PM::kColorVisualStudio2008)), office) << scheme;
    }
}

TEST(TabColorSets, VisualStudio2005And2008WithThePalettesOffTakeTheirOwnColours)
{
    // The style stays silver for the whole test. With the palettes on this same style gives the
    // Office 2003 colours, so it is the flag that makes the difference here.
    FakeTheme silver(L"Metallic", false);
    CKTKTabPaintManager paintManager;
    paintManager.m_bDisableLunaColors = TRUE;
    auto* p2005 = static_cast<PM::CColorSetVisualStudio2005*>(paintManager.SetColor(PM::kColorVisualStudio2005));
    EXPECT_EQ(static_cast<COLORREF>(p2005->m_clrNormalFace), RGB(245, 245, 248));
    EXPECT_EQ(static_cast<COLORREF>(p2005->m_grcHeader.clrLight), RGB(238, 238, 238));
    EXPECT_EQ(static_cast<COLORREF>(p2005->m_clrSelectedFace), Sys(COLOR_WINDOW));
    EXPECT_TRUE(p2005->IsGradientFaces());
    // The checks on p2005 are done by now: this call makes another set the current one.
    auto* p2008 = static_cast<PM::CColorSetVisualStudio2008*>(paintManager.SetColor(PM::kColorVisualStudio2008));
    EXPECT_EQ(static_cast<COLORREF>(p2008->m_clrSelectedFace), RGB(225, 226, 236));
    EXPECT_EQ(static_cast<COLORREF>(p2008->m_clrHotFace), RGB(255, 201, 128));
    EXPECT_EQ(static_cast<COLORREF>(p2008->m_clrSelectedTabBorder), RGB(147, 145, 176));
    EXPECT_EQ(static_cast<COLORREF>(p2008->m_clrNormalFace), Sys(COLOR_BTNFACE));
}

TEST(TabColorSets, Office2007WithoutAnImageSetIsTheBluePalette)
{
    // Takes the image set away for the length of the test, leaving the Office 2007 colours no
    // images to go by.
    ImageSetChoice choice(ImageSetChoice::kNone);
    CKTKTabPaintManager paintManager;
    // Turning the Luna palettes off does not touch this set: IsPaletteApplied still holds at the
    // end, unlike for Office 2003.
    paintManager.m_bDisableLunaColors = TRUE;
    // Asks for the Access variant but reads it through the Office 2007 class, so the cast relies
    // on the one deriving from the other.
    auto* pSet = static_cast<PM::CColorSetOffice2007*>(paintManager.SetColor(PM::kColorOffice2007Access));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalFace), RGB(162, 192, 246));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_grcHeader.clrDark), RGB(252, 253, 254));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNavigateButtonText), static_cast<COLORREF>(pSet->m_clrNormalText));
    EXPECT_TRUE(pSet->IsPaletteApplied());
}

// A strip in the property-page look over a 200 x 100 canvas.
class TabColorFillTest : public testing::Test {
protected:
    // Paints over what an earlier draw left, so that the colours read afterwards belong to this
    // one.
    void Draw()
    {
        canvas.Dc().FillSolidRect(0, 0, 200, 100, RGB(1, 2, 3));
        paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
    }

    // Must stay declared before the strip: members are built in declared order, and the strip's
    // initialiser takes the manager.
    CKTKTabPaintManager paintManager;
    TestStrip strip{paintManager, CRect(0, 0, 200, 100)};
    Canvas canvas{200, 100};
};

TEST_F(TabColorFillTest, ColouredTabsFillItemsAndTheClientInTheirAutomaticColours)
{
    // Captions stay empty so that the centre of a tab shows its fill and not its text.
    paintManager.m_bColoredTabs = TRUE;
    strip.AddItems({L"", L"", L""});
    strip.SetCurSel(1);
    Draw();
    for (int i = 0; i < 3; ++i) {
        CPoint centre = strip.GetItem(i)->GetRect().CenterPoint();
        EXPECT_EQ(canvas.At(centre.x, centre.y), strip.GetItemColor(strip.GetItem(i))) << i;
    }
    // A point well below the header row, in the client area, which takes the colour of the
    // selected tab.
    EXPECT_EQ(canvas.At(100, 60), strip.GetItemColor(strip.GetItem(1)));
    // If the automatic colours were equal, the checks above would pass even with one fill for
    // everything.
    EXPECT_NE(strip.GetItemColor(strip.GetItem(0)), strip.GetItemColor(strip.GetItem(1)));
}

TEST_F(TabColorFillTest, HeadersRunFromTheOuterEdgeUnlessInverted)
{
    strip.AddItems({L""});
    CKTKTabPaintManagerColorSet* pSet = paintManager.SetColor(PM::kColorOffice2003);
    // Custom values replace the palette's two header colours by red and blue, so that comparing
    // the channels tells which end of the gradient a pixel is near.
    pSet->m_grcHeader.clrLight.SetCustomValue(RGB(250, 0, 0));
    pSet->m_grcHeader.clrDark.SetCustomValue(RGB(0, 0, 250));
    // Red is the light colour, blue the dark one.
    auto reddish = [](COLORREF clr) { return GetRValue(clr) > GetBValue(clr); };
    // outer lies on the strip edge where the tabs stand and inner on the opposite edge; outerLight
    // says whether the light colour starts at the outer one.
    struct Case {
        TabPosition position;
        BOOL invert;
        CPoint outer;
        CPoint inner;
        bool outerLight;
    };
    // The points are the outermost pixels of the 200 x 100 area. For the bottom position the light
    // end is at y = 99 and the dark one at y = 0; with the gradient inverted, as in the second
    // row, the dark colour starts at the outer edge.
    const Case cases[] = {
        {ktkTabPositionTop, FALSE, {100, 0}, {100, 99}, true},
        {ktkTabPositionTop, TRUE, {100, 0}, {100, 99}, false},
        {ktkTabPositionBottom, FALSE, {100, 99}, {100, 0}, true},
        {ktkTabPositionLeft, FALSE, {0, 50}, {199, 50}, true},
        {ktkTabPositionRight, TRUE, {199, 50}, {0, 50}, false},
    };
    for (const Case& c : cases) {
        paintManager.SetPosition(c.position);
        paintManager.m_bInvertGradient = c.invert;
        // The canvas is shared by the cases, so the last gradient is painted over before the next
        // one is drawn.
        canvas.Dc().FillSolidRect(0, 0, 200, 100, RGB(1, 2, 3));
        pSet->FillHeader(&canvas.Dc(), CRect(0, 0, 200, 100), &strip);
        EXPECT_EQ(reddish(canvas.At(c.outer.x, c.outer.y)), c.outerLight) << c.position << c.invert;
        // The opposite end must have the other colour, so a flat fill fails even if the first
        // check passes.
        EXPECT_EQ(reddish(canvas.At(c.inner.x, c.inner.y)), !c.outerLight) << c.position << c.invert;
    }
}

TEST_F(TabColorFillTest, VisualStudio2010WeavesItsHeaderFromTheFourByFourPattern)
{
    strip.AddItems({L""});
    auto* pSet = static_cast<PM::CColorSetVisualStudio2010*>(paintManager.SetColor(PM::kColorVisualStudio2010));
    // Without the pattern the pixel checks below would only add noise, so the test stops at its
    // cause.
    ASSERT_TRUE(pSet->IsHeaderPatterned());
    // Eight by eight pixels hold the pattern twice in both directions, which also tests how it
    // repeats.
    pSet->FillHeader(&canvas.Dc(), CRect(0, 0, 8, 8), &strip);
    const COLORREF a = RGB(41, 57, 86);
    const COLORREF b = RGB(45, 63, 92);
    const COLORREF c = RGB(53, 73, 106);
    // Top row first: the pattern's rows are given from the bottom.
    const COLORREF rows[4][4] = {{b, b, c, b}, {b, b, a, b}, {c, b, b, b}, {a, b, b, b}};
    // Pixel (2, 0) is c, and so is (6, 4), one repeat further on. Pixel (0, 3) is a; with the rows
    // taken in the wrong order that colour would appear at (0, 0) instead.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, y), rows[y % 4][x % 4]) << x << "," << y;
    }
}

TEST(TabColorSets, NativeColoursDrawTheStyleOrFallBack)
{
    {
        // Lives in a block of its own, so that this style is gone before the test goes on to the
        // one without a style.
        FakeTheme theme(L"NormalColor", true);
        CKTKTabPaintManager paintManager;
        TestStrip strip{paintManager, CRect(0, 0, 200, 100)};
        strip.AddItems({L"", L"", L""});
        strip.SetCurSel(1);
        auto* pSet = paintManager.SetColor(PM::kColorWinNative);
        EXPECT_TRUE(pSet->IsAppThemed());
        // Minus one is 0xFFFFFFFF, CLR_INVALID in Windows, which no RGB value equals: under a
        // visual style the set holds no highlight colour.
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clr3DHighlight), static_cast<COLORREF>(-1));
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrPaneFace), FakeTheme::kPaneHint);
        // The argument is the state of a tab in the visual style: 1 normal, 2 hot, 3 selected. The
        // fake gives each its own text colour, so mixed-up states would show.
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalText), FakeTheme::TextColor(1));
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrSelectedText), FakeTheme::TextColor(3));
        EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrHotText), FakeTheme::TextColor(2));

        struct Case {
            TabPosition position;
            std::vector<std::pair<int, int>> parts; // (part, state) in drawing order
        };
        // The pane (9) comes first, then the last tab with the right-edge part (7), the first with
        // the left-edge part (6) and, on top of its neighbours, the selected one (5, in state 3).
        // A vertical strip uses the same parts in the same order.
        const Case cases[] = {
            {ktkTabPositionTop, {{9, 0}, {7, 1}, {6, 1}, {5, 3}}},
            {ktkTabPositionLeft, {{9, 0}, {7, 1}, {6, 1}, {5, 3}}},
        };
        for (const Case& c : cases) {
            paintManager.SetPosition(c.position);
            strip.Reposition();
            Canvas canvas(200, 100);
            // The list of calls is shared by all fakes, so what earlier drawing left is dropped
            // before this draw is recorded.
            FakeTheme::Calls().clear();
            paintManager.DrawTabControl(&strip, &canvas.Dc(), strip.area);
            std::vector<std::pair<int, int>> parts;
            for (const ThemeCall& call : FakeTheme::Calls())
                parts.emplace_back(call.part, call.state);
            EXPECT_EQ(parts, c.parts) << c.position;
            // The first item's face is the left-edge part, turned on a
            // vertical strip.
            CPoint centre = strip.GetItem(0)->GetRect().CenterPoint();
            EXPECT_EQ(canvas.At(centre.x, centre.y), FakeTheme::PartColor(6, 1)) << c.position;
        }
        // Reads the calls of the loop's last round, the left position, so nothing may be drawn
        // between the two. Entry 0 is the pane and entry 1 the last tab, item 2.
        const ThemeCall& turned = FakeTheme::Calls()[1];
        // The part is drawn upright first and then turned, so width and height change places: a
        // tab 20 wide and 40 high would give a part 40 wide and 19 high.
        CRect item = strip.GetItem(2)->GetRect();
        // The face inside the outline, widened by one pixel but for the
        // client side, and turned.
        EXPECT_EQ(turned.rect, CRect(0, 0, item.Height(), item.Width() - 1));
    }
    // A null scheme stands for no visual style; the native set then falls back to the system
    // colours.
    FakeTheme off(nullptr, false);
    CKTKTabPaintManager paintManager;
    auto* pSet = paintManager.SetColor(PM::kColorWinNative);
    EXPECT_FALSE(pSet->IsAppThemed());
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clr3DHighlight), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(static_cast<COLORREF>(pSet->m_clrNormalText), Sys(COLOR_BTNTEXT));
}

} // namespace

namespace {

TEST(TabColorSets, NavigateButtonFacesAndGlyphColoursFollowTheButtonsState)
{
    // Pressed and hot are separate: kPressedOnly is a button pressed while the pointer has moved
    // off it.
    enum State { kIdle, kHot, kPressedHot, kPressedOnly };
    struct Case {
        const char* name;
        int color;
        const wchar_t* scheme; // null: XP palettes off
        State state;
        COLORREF face;         // the button's middle; kUntouched: not filled
        COLORREF edge;         // its left edge
        COLORREF glyph;
    };
    const COLORREF kUntouched = RGB(1, 2, 3);
    const COLORREF text = Sys(COLOR_BTNTEXT);
    // A pressed button without the pointer looks like a hot one, not like a pressed one, as the
    // fourth row shows. In the blue row the face column is not compared, since a gradient has no
    // single colour to expect.
    const Case cases[] = {
        {"2003 idle", PM::kColorOffice2003, nullptr, kIdle, kUntouched, kUntouched, text},
        {"2003 hot", PM::kColorOffice2003, nullptr, kHot, Sys(31), Sys(32), Sys(45)},
        {"2003 pressed", PM::kColorOffice2003, nullptr, kPressedHot, Sys(33), Sys(50), Sys(47)},
        {"2003 pressed, left", PM::kColorOffice2003, nullptr, kPressedOnly, Sys(31), Sys(32), Sys(45)},
        {"2003 blue hot", PM::kColorOffice2003, L"NormalColor", kHot, kUntouched, RGB(0, 0, 128), text},
        {"2010 idle", PM::kColorVisualStudio2010, nullptr, kIdle, kUntouched, kUntouched, RGB(206, 212, 221)},
        {"2010 hot", PM::kColorVisualStudio2010, nullptr, kHot, RGB(255, 252, 244), RGB(229, 195, 101), 0},
        {"2010 pressed", PM::kColorVisualStudio2010, nullptr, kPressedHot, RGB(255, 232, 166), RGB(229, 195, 101),
         0},
        {"2007 idle", PM::kColorOffice2007, nullptr, kIdle, kUntouched, kUntouched, RGB(21, 66, 139)},
        {"2007 hot", PM::kColorOffice2007, nullptr, kHot, RGB(250, 230, 120), RGB(250, 230, 120), 0},
        {"2007 pressed", PM::kColorOffice2007, nullptr, kPressedHot, RGB(230, 120, 30), RGB(230, 120, 30), 0},
    };
    // Chosen before the managers are made, so that the Office 2007 rows find an image set to take
    // their colours from.
    ImageSetChoice images(ImageSetChoice::kOurs);
    for (const Case& c : cases) {
        // Rows without a scheme still run under the blue style, but with the palettes off, so that
        // the flag alone decides between system colours and palette.
        FakeTheme theme(c.scheme ? c.scheme : L"NormalColor", false);
        CKTKTabPaintManager paintManager;
        paintManager.m_bDisableLunaColors = c.scheme == nullptr;
        TestStrip strip(paintManager);
        strip.AddItems({L"a"});
        CKTKTabPaintManagerColorSet* pSet = paintManager.SetColor(c.color);
        CKTKTabManagerNavigateButton* pButton = strip.GetNavigateButton(ktkTabNavigateButtonRight);
        pButton->SetEnabled(TRUE);
        // The button itself holds the pressed flag while the strip holds which button is hot, so
        // the four states need both calls.
        pButton->SetPressed(c.state == kPressedHot || c.state == kPressedOnly);
        strip.SetHotButton(c.state == kHot || c.state == kPressedHot ? pButton : nullptr);
        Canvas canvas(40, 40, kUntouched);
        // A colour set beforehand, so that the glyph colour read at the end can only match if
        // FillNavigateButton has set it on the device context.
        canvas.Dc().SetTextColor(RGB(9, 9, 9));
        // A 20 x 20 button in the middle of the canvas: (20, 20) is its centre and (10, 20) lies
        // on its left edge.
        CRect rc(10, 10, 30, 30);
        pSet->FillNavigateButton(&canvas.Dc(), pButton, rc);
        // For the gradient only the red channel is checked; the blue background holds 1 there, so
        // 255 also proves that the face was filled.
        if (c.scheme)
            EXPECT_EQ(GetRValue(canvas.At(20, 20)), 255) << c.name; // the warm gradient
        else
            EXPECT_EQ(canvas.At(20, 20), c.face) << c.name;
        EXPECT_EQ(canvas.At(10, 20), c.edge) << c.name;
        EXPECT_EQ(canvas.Dc().GetTextColor(), c.glyph) << c.name;
        // The strip lets go of the button before it is destroyed at the end of the round.
        strip.SetHotButton(nullptr);
    }
}

} // namespace

} // namespace tab_color_sets_test
