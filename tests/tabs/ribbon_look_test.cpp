// The ribbon look of bars, menus and status bars: the factory's id 6, what
// it reads of the image set and its fonts, which picture and slice each
// button, menu item, check mark, popup, switch and status-bar part takes,
// and what it draws without a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "canvas.h"
#include "resource_look_fixture.h"
#include "ribbon_look_fixture.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/StatusBar.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/ribbon/RibbonTheme.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/ThemeFactory.h"

namespace ribbon_look_test {

// Checks the ribbon look by drawing bars, items and panes onto small canvases and comparing pixels
// with the colours of the test image set. Each picture and slice has its own colour there, so a
// pixel in the middle of a part names what was used. Most tests are tables of cases run through
// one loop, with the case name in the failure message. The image set is chosen by the RibbonLook a
// test makes: the full one, the sparse one for fallbacks, or none. The first tests cover the
// factory, colours and metrics that the drawing relies on.
[[gnu::used]] static const int* const s_pLooks = &KTKThemeFactoryRegistration;
// Taking the address refers to the object file that defines the variable, so the linker keeps that
// file and its registration with the factory. The attribute keeps the pointer itself, which no
// code reads.
[[gnu::used]] static const int* const s_pRibbonLook = &KTKRibbonThemeRegistration;

namespace {

constexpr COLORREF kBack = RGB(1, 2, 3);

// Slice 0 of the test set's pictures (images/make_image_set.py).
constexpr COLORREF kButtons22[] = {RGB(250, 230, 120), RGB(230, 120, 30), RGB(120, 230, 30), RGB(30, 120, 230)};
// kButtons22 is indexed by state slice: 0 hot, 1 pressed, 2 open or checked, 3 checked and hot. Of
// this larger picture the tests read slice 0.
constexpr COLORREF kButtons50[] = {RGB(61, 11, 211), RGB(62, 12, 212), RGB(63, 13, 213), RGB(64, 14, 214)};
constexpr COLORREF kMenuSelected22 = RGB(221, 101, 11);
constexpr COLORREF kMenuSelected54 = RGB(222, 102, 12);
constexpr COLORREF kMenuDisabled22 = RGB(223, 103, 13);
constexpr COLORREF kMenuDisabled54 = RGB(224, 104, 14);
// Index 0 is the enabled item, index 1 the disabled one.
constexpr COLORREF kMenuChecked[] = {RGB(11, 221, 101), RGB(12, 222, 102)};
// In order: check mark, disabled check mark, dot, disabled dot.
constexpr COLORREF kMenuMark[] = {RGB(31, 41, 51), RGB(32, 42, 52), RGB(33, 43, 53), RGB(34, 44, 54)};
constexpr COLORREF kPopupFrame = RGB(241, 231, 201);
constexpr COLORREF kFaceHorizontal = RGB(171, 181, 241);
constexpr COLORREF kFaceVertical = RGB(172, 182, 242);
constexpr COLORREF kStatusLight = RGB(230, 230, 140);
constexpr COLORREF kStatusDivider = RGB(191, 91, 91);
constexpr COLORREF kStatusDark = RGB(90, 90, 40);
constexpr COLORREF kStatusSeparator = RGB(91, 91, 191);

// The switch picture's colour of a state slice and a quarter.
COLORREF SwitchColour(int nSlice, int nQuarter)
{
    // Red carries the state slice and green the quarter, so both can be read from one pixel: slice
    // 1 in quarter 2 is RGB(11, 140, 200).
    return RGB(10 * nSlice + 1, 40 + 50 * nQuarter, 200);
}

// The look here comes straight from the factory, without RefreshMetrics, so the values are those
// set on creation.
TEST(RibbonLook, FactoryMakesItForId6WithThePictureFrame)
{
    CKTKPaintManager* pLook = KTKCreatePaintManagerTheme(6);
    auto* pRibbonLook = dynamic_cast<CKTKRibbonTheme*>(pLook);
    ASSERT_NE(pRibbonLook, nullptr);
    EXPECT_EQ(pLook->GetBaseTheme(), 6);
    // The frame exists before anyone asks and draws the status bar.
    auto* pFrame = dynamic_cast<CKTKImageFrameTheme*>(pRibbonLook->m_pFramePaintManager);
    // The member is read before the getter runs. A getter that made the frame on demand would
    // otherwise hide that it was missing.
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pLook->GetFramePaintManager(), pFrame);
    EXPECT_TRUE(pFrame->m_bFrameStatusBar);
    EXPECT_FALSE(pFrame->m_bRoundedCornersAlways);

    EXPECT_TRUE(pLook->m_bClearTypeTextQuality);
    EXPECT_EQ(pLook->m_nSplitButtonPopupWidth, 26);
    EXPECT_EQ(pLook->m_strOfficeFont, CString(L"Segoe UI"));
    EXPECT_TRUE(pLook->m_bUseOfficeFont);
    EXPECT_FALSE(pLook->m_bPopupLabelIconColumn);
    EXPECT_EQ(pLook->GetShadowManager()->GetFlags() & 1, 1u);
    pLook->InternalRelease();

    // Its neighbour keeps its own look.
    CKTKPaintManager* pResource = KTKCreatePaintManagerTheme(5);
    // Id 5 must give a look that is not a ribbon look, so the cast has to fail.
    EXPECT_EQ(dynamic_cast<CKTKRibbonTheme*>(pResource), nullptr);
    pResource->InternalRelease();
}

TEST(RibbonLook, TheSetsRibbonColoursLandWhereTheLookKeepsThem)
{
    RibbonLook look;
    CKTKRibbonTheme* p = look.Get();
    // The "missing" rows fix what a key absent from the set leads to: RibbonGrayText gets the same
    // grey as colour 60, while ControlEditNormal stays kNoColor, so that "not given" can be told
    // from a real colour. Colour 43 keeps its fixed value even though the set has a
    // MenuPopupBorder.
    const struct {
        const char* name;
        std::function<COLORREF()> actual;
        COLORREF expected;
    } cases[] = {
        {"GroupClientText into 46", [p] { return p->GetColor(46); }, RGB(1, 1, 101)},
        {"MenuPopupText into 44", [p] { return p->GetColor(44); }, RGB(1, 1, 102)},
        {"ControlHighlightText into 45", [p] { return p->GetColor(45); }, RGB(1, 1, 103)},
        {"fixed 60", [p] { return p->GetColor(60); }, RGB(141, 141, 141)},
        {"fixed 35", [p] { return p->GetColor(35); }, RGB(167, 167, 167)},
        {"fixed 43 over MenuPopupBorder", [p] { return p->GetColor(43); }, RGB(134, 134, 134)},
        {"fixed 41", [p] { return p->GetColor(41); }, RGB(250, 250, 250)},
        {"RibbonText", [p] { return p->m_clrRibbonText; }, RGB(1, 1, 104)},
        {"missing RibbonGrayText", [p] { return p->m_clrRibbonGrayText; }, RGB(141, 141, 141)},
        {"ControlEditSelected", [p] { return p->m_clrEditSelected; }, RGB(1, 1, 105)},
        {"missing ControlEditNormal", [p] { return p->m_clrEditNormal; }, CKTKResourceTheme::kNoColor},
        {"MenuPopupSeparator", [p] { return p->m_clrPopupSeparator; }, RGB(1, 1, 106)},
        {"missing gripper shadow", [p] { return p->m_clrIconColumnShadow; }, RGB(197, 197, 197)},
        {"ControlEditDisabledBorder", [p] { return p->m_clrEditDisabledBorder; }, RGB(1, 1, 111)},
        {"icon column", [p] { return COLORREF(p->m_grcIconColumn.clrDark); }, RGB(1, 1, 107)},
        {"expanded column light", [p] { return COLORREF(p->m_grcExpandedIconColumn.clrLight); }, RGB(1, 1, 108)},
        {"expanded column dark", [p] { return COLORREF(p->m_grcExpandedIconColumn.clrDark); }, RGB(1, 1, 109)},
        {"round glyph", [p] { return COLORREF(p->m_grcRoundGlyph.clrLight); }, RGB(233, 238, 238)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.name;
}

TEST(RibbonLook, GroupSpacingZeroKeepsTheStatusBarOutOfTheRoundedFrame)
{
    // Only a spacing that is present and 0 makes the groups flat. A missing key, or no image set
    // at all, must not be read as 0, or ordinary sets would lose the framed status bar.
    const struct {
        const char* name;
        RibbonLook::Set set;
        bool flat;
    } cases[] = {
        {"no spacing key", RibbonLook::kFull, false},
        {"spacing 0", RibbonLook::kSparse, true},
        {"no image set", RibbonLook::kNone, false},
    };
    for (const auto& c : cases) {
        RibbonLook look(c.set);
        // The two frame flags move in opposite directions: flat groups take the status bar out of
        // the frame and round the corners always. The look has to pass this on to its frame when
        // it reads the metrics.
        CKTKFramePaintManager* pFrame = look->GetFramePaintManager();
        EXPECT_EQ(static_cast<bool>(look->m_bFlatGroups), c.flat) << c.name;
        EXPECT_EQ(static_cast<bool>(pFrame->m_bFrameStatusBar), !c.flat) << c.name;
        EXPECT_EQ(static_cast<bool>(pFrame->m_bRoundedCornersAlways), c.flat) << c.name;
    }
}

TEST(RibbonLook, MetricsFollowTheFontSizeInTheInstalledFace)
{
    // In these rows the control height is twice the counted size and the font height five quarters
    // of it, rounded down: 13 gives 26 and 16. Size 12 counts as 11 and so gives 22 and 13, not 24
    // and 15.
    const struct {
        int nFontSize;
        int nItemHeight;
        int nControlHeight;
        int nSplitWidth;
        int nLogHeight;
    } cases[] = {
        // Sizes below 13 count 11.
        {12, 22, 22, 12, 13},
        {13, 25, 26, 12, 16},
        {16, 30, 32, 15, 20},
        {20, 36, 40, 18, 25},
    };
    for (const auto& c : cases) {
        RibbonLook look;
        look->m_nFontHeight = c.nFontSize;
        // The fixture has already read the metrics once at the default size, so they must be read
        // again after the font size changes.
        look->RefreshMetrics();
        EXPECT_EQ(look->m_nTextHeight, c.nItemHeight) << c.nFontSize;
        EXPECT_EQ(look->m_nEditHeight, c.nControlHeight) << c.nFontSize;
        EXPECT_EQ(look->GetMinimumControlHeight(), c.nControlHeight) << c.nFontSize;
        EXPECT_EQ(look->m_nSplitButtonDropDownWidth, c.nSplitWidth) << c.nFontSize;
        LOGFONT lf{};
        ASSERT_NE(::GetObjectW(look->m_fontRegular.m_hObject, sizeof(lf), &lf), 0);
        // The height is positive, which to GDI means the height of the character cell, not of the
        // character alone.
        EXPECT_EQ(lf.lfHeight, c.nLogHeight) << c.nFontSize;
        EXPECT_EQ(lf.lfWeight, FW_NORMAL) << c.nFontSize;
        // The system fonts of captions, status texts and edit labels exist.
        for (CKTKPaintManagerFont* pFont : {&look->m_fontSmCaption, &look->m_fontStatus, &look->m_fontIconCaption,
                                            &look->m_fontIconBoldCaption})
            EXPECT_NE(pFont->GetFont().m_hObject, nullptr) << c.nFontSize;
        // "Segoe UI" where installed, else the system's message face.
        if (!KTKFontExists(L"Segoe UI"))
            EXPECT_STRNE(lf.lfFaceName, L"Segoe UI") << c.nFontSize;
        else
            EXPECT_STREQ(lf.lfFaceName, L"Segoe UI") << c.nFontSize;
    }
}

TEST(RibbonLook, ToolBarButtonsTakeTheLargePicturesAbove32Pixels)
{
    RibbonLook look;
    // 32 and 33 stand on either side of the limit: 32 still takes the small picture, 33 the large
    // one. The tallest case ends at 5 + 60 = 65, inside the 70 rows of the canvas.
    for (int cy : {24, 32, 33, 60}) {
        Canvas canvas(60, 70, kBack);
        look->DrawRectangle(&canvas.Dc(), CRect(5, 5, 55, 5 + cy), State(1, 0, TRUE, 0));
        EXPECT_EQ(canvas.At(30, 5 + cy / 2), cy > 32 ? kButtons50[0] : kButtons22[0]) << cy;
        // No key colour: the corners are the picture's own.
        EXPECT_NE(canvas.At(5, 5), kBack) << cy;
    }
}

TEST(RibbonLook, ButtonStatesPickTheirSlice)
{
    RibbonLook look;
    constexpr int kNone = -1;
    // Pressed value 1 counts only together with hot, so "pressed, not hot" stays at slice 0, while
    // 2 (held) gives slice 1 without the pointer and also over a checked button. A disabled button
    // draws nothing for the mouse or for being checked, but keyboard selection, values 2 and 3,
    // still shows the hot slice.
    const struct {
        const char* name;
        KTKControlDrawState state;
        int slice;
    } cases[] = {
        {"idle", State(0, 0, TRUE, 0), kNone},
        {"hot", State(1, 0, TRUE, 0), 0},
        {"hot and pressed", State(1, 1, TRUE, 0), 1},
        {"held", State(0, 2, TRUE, 0), 1},
        {"pressed, not hot", State(0, 1, TRUE, 0), 0},
        {"open", State(1, 0, TRUE, 0, TRUE), 2},
        {"checked", State(0, 0, TRUE, 1), 2},
        {"checked and hot", State(1, 0, TRUE, 1), 3},
        {"checked and held", State(1, 2, TRUE, 1), 1},
        {"disabled, hot by mouse", State(1, 0, FALSE, 0), kNone},
        {"disabled, checked", State(0, 0, FALSE, 1), kNone},
        {"disabled, keyboard", State(2, 0, FALSE, 0), 0},
        {"disabled, keyboard held", State(3, 0, FALSE, 0), 0},
    };
    for (const auto& c : cases) {
        Canvas canvas(40, 30, kBack);
        // At 24 pixels high the small picture applies, so the expected colours come from
        // kButtons22. The canvas is taller than the button, which lets the idle and disabled cases
        // also catch drawing below it.
        look->DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 24), c.state);
        if (c.slice == kNone)
            EXPECT_EQ(CountOther(canvas, CRect(0, 0, 40, 30), kBack), 0) << c.name;
        else
            EXPECT_EQ(canvas.At(20, 12), kButtons22[c.slice]) << c.name;
    }
}

TEST(RibbonLook, MenuItemsTakeTheLargePicturesFrom33Pixels)
{
    RibbonLook look;
    // The limit between small and large pictures lies between 32 and 33, for the disabled pictures
    // too. Checked is decided before selected, so an item that is both shows the checked picture.
    const struct {
        const char* name;
        int cy;
        KTKControlDrawState state;
        COLORREF expected;
    } cases[] = {
        {"selected 32", 32, MenuState(1, TRUE, 0), kMenuSelected22},
        {"selected 33", 33, MenuState(1, TRUE, 0), kMenuSelected54},
        {"keyboard, disabled 32", 32, MenuState(2, FALSE, 0), kMenuDisabled22},
        {"keyboard, disabled 33", 33, MenuState(2, FALSE, 0), kMenuDisabled54},
        {"checked", 22, MenuState(0, TRUE, 1), kMenuChecked[0]},
        {"checked, disabled", 22, MenuState(0, FALSE, 1), kMenuChecked[1]},
        {"checked before selected", 22, MenuState(1, TRUE, 1), kMenuChecked[0]},
    };
    for (const auto& c : cases) {
        Canvas canvas(60, 40, kBack);
        look->DrawRectangle(&canvas.Dc(), CRect(0, 0, 60, c.cy), c.state);
        EXPECT_EQ(canvas.At(30, c.cy / 2), c.expected) << c.name;
        // Magenta is the key colour of menu pictures.
        EXPECT_EQ(canvas.At(0, 0), kBack) << c.name;
    }
}

TEST(RibbonLook, MenuCheckMarkFallsBackToTheDrawnMarkWithoutItsPicture)
{
    constexpr COLORREF kInk = RGB(200, 10, 10);
    // The same four marks are drawn with the full set and with the sparse one, which has no mark
    // picture. The first must show the picture, the second must still show some mark.
    for (const bool bPicture : {true, false}) {
        RibbonLook look(bPicture ? RibbonLook::kFull : RibbonLook::kSparse);
        const struct {
            const char* name;
            std::function<void(CDC*, CRect)> draw;
            COLORREF picture;
        } cases[] = {
            {"mark", [&](CDC* pDC, CRect rc) { look->DrawCheckMark(pDC, rc, TRUE, kInk); }, kMenuMark[0]},
            {"disabled mark", [&](CDC* pDC, CRect rc) { look->DrawCheckMark(pDC, rc, FALSE, kInk); }, kMenuMark[1]},
            {"dot", [&](CDC* pDC, CRect rc) { look->DrawCheckDot(pDC, rc, TRUE, kInk); }, kMenuMark[2]},
            {"disabled dot", [&](CDC* pDC, CRect rc) { look->DrawCheckDot(pDC, rc, FALSE, kInk); }, kMenuMark[3]},
        };
        for (const auto& c : cases) {
            Canvas canvas(22, 22, kBack);
            c.draw(&canvas.Dc(), CRect(0, 0, 22, 22));
            const CRect all(0, 0, 22, 22);
            if (bPicture) {
                // An 8 x 8 picture centred at its own size.
                EXPECT_EQ(canvas.At(11, 11), c.picture) << c.name;
                // An 8 pixel picture centred in 22 starts at (22 - 8) / 2 = 7, so columns 0 to 6
                // stay empty. A stretched picture would reach into them.
                EXPECT_EQ(CountOther(canvas, CRect(0, 0, 7, 22), kBack), 0) << c.name;
                // The ink colour passed in must not show when there is a picture, since the
                // picture brings its own colours.
                EXPECT_EQ(CountColour(canvas, all, kInk), 0) << c.name;
            } else {
                EXPECT_GT(CountOther(canvas, all, kBack), 0) << c.name;
                EXPECT_EQ(CountColour(canvas, all, c.picture), 0) << c.name;
            }
        }
    }
}

TEST(RibbonLook, BarsFillFromTheirFacePicturesAndPopupsFromTheirFrame)
{
    // Top and bottom bars share the horizontal face and a left bar takes the vertical one. A popup
    // without its frame picture gets no fill here at all, so kBack is expected.
    const struct {
        const char* name;
        RibbonLook::Set set;
        KTKBarType type;
        KTKBarPosition position;
        COLORREF expected;
    } cases[] = {
        {"popup", RibbonLook::kFull, ktkBarTypePopup, ktkBarPopup, kPopupFrame},
        {"popup without a frame picture", RibbonLook::kSparse, ktkBarTypePopup, ktkBarPopup, kBack},
        {"top tool bar", RibbonLook::kFull, ktkBarTypeNormal, ktkBarTop, kFaceHorizontal},
        {"bottom tool bar", RibbonLook::kFull, ktkBarTypeNormal, ktkBarBottom, kFaceHorizontal},
        {"left tool bar", RibbonLook::kFull, ktkBarTypeNormal, ktkBarLeft, kFaceVertical},
    };
    for (const auto& c : cases) {
        RibbonLook look(c.set);
        CKTKCommandBar bar(c.type);
        bar.SetPosition(c.position);
        // The bar has no window in this test, so its size is given directly.
        bar.SetClientSize(CSize(40, 30));
        Canvas canvas(40, 30, kBack);
        look->FillCommandBarEntry(&canvas.Dc(), &bar);
        EXPECT_EQ(canvas.At(20, 15), c.expected) << c.name;
        if (c.expected == kBack) {
            // One pixel of kBack would not prove that nothing was drawn, so the whole canvas is
            // counted.
            EXPECT_EQ(CountOther(canvas, CRect(0, 0, 40, 30), kBack), 0) << c.name;
        }
    }
}

// A bar docked at the top draws as on glass (black, which the glass shows
// through) only where the frame's glass reaches over it; a frame the bars
// draw without glass leaves it an ordinary bar with its face.
TEST(RibbonLook, ATopBarIsGlassOnlyWhereTheFramesGlassReachesIt)
{
    // Stands in for the frame: the look and the controls ask these two virtual methods, so the
    // test can switch frame and glass without a real framed window.
    class Collection : public CKTKCommandBarsCollection {
    public:
        BOOL IsFrameThemeActive() const override { return m_bFrame; }
        // Glass without an active frame is ruled out here, so no case can set up that combination.
        BOOL IsTopDockBarOnGlass() const override { return m_bFrame && m_bGlass; }
        BOOL m_bFrame = FALSE;
        BOOL m_bGlass = FALSE;
    };
    const struct {
        const char* name;
        KTKBarPosition position;
        BOOL bFrame;
        BOOL bGlass;
        BOOL bOnGlass;
    } cases[] = {
        {"top, framed, glass over it", ktkBarTop, TRUE, TRUE, TRUE},
        {"top, framed without glass", ktkBarTop, TRUE, FALSE, FALSE},
        {"top, plain frame", ktkBarTop, FALSE, FALSE, FALSE},
        {"bottom, framed, glass over the top", ktkBarBottom, TRUE, TRUE, FALSE},
    };
    RibbonLook look;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Collection commandBars;
        commandBars.m_bFrame = c.bFrame;
        commandBars.m_bGlass = c.bGlass;
        // The bar is made on the heap because it is given up through InternalRelease.
        auto* pBar = new CKTKCommandBar(ktkBarTypeNormal, &commandBars);
        pBar->SetPosition(c.position);
        pBar->SetClientSize(CSize(40, 30));
        Canvas canvas(40, 30, kBack);
        look->FillCommandBarEntry(&canvas.Dc(), pBar);
        EXPECT_EQ(canvas.At(20, 15), c.bOnGlass ? RGB(0, 0, 0) : kFaceHorizontal);
        // The fill, the look's answer and the control's own answer must agree. If they differed, a
        // control would be drawn for glass on an ordinary bar, or the other way round.
        EXPECT_EQ(look->IsDrawnOnGlass(pBar, CRect(0, 0, 10, 10)), c.bOnGlass);
        CKTKControl control;
        control.SetRect(CRect(0, 0, 10, 10));
        control.SetParent(pBar);
        EXPECT_EQ(control.NeedsCompositedDrawing(), c.bOnGlass);
        // The control lives until the end of the loop body, longer than the bar, so it has to let
        // go of its parent before the bar is released.
        control.SetParent(nullptr);
        pBar->InternalRelease();
    }
}

TEST(RibbonLook, TextColoursByBarAndState)
{
    RibbonLook look;
    // An idle item on a menu bar has a colour of its own, but once hot it takes the tool bar text
    // colour, as it then stands on a button picture. Disabled text differs too: colour 60 on a
    // tool bar, colour 35 in a menu.
    const struct {
        const char* name;
        KTKControlDrawState state;
        COLORREF expected;
    } cases[] = {
        {"idle on a menu bar", State(0, 0, TRUE, 0, FALSE, ktkBarTypeMenuBar), RGB(163, 164, 165)},
        {"hot on a menu bar", State(1, 0, TRUE, 0, FALSE, ktkBarTypeMenuBar), RGB(1, 1, 101)},
        {"tool bar", State(0, 0, TRUE, 0), RGB(1, 1, 101)},
        {"disabled on a tool bar", State(0, 0, FALSE, 0), RGB(141, 141, 141)},
        {"menu item", MenuState(1, TRUE, 0), RGB(1, 1, 102)},
        {"disabled menu item", MenuState(0, FALSE, 0), RGB(167, 167, 167)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(look->GetRectangleTextColor(c.state), c.expected) << c.name;
}

TEST(RibbonLook, StatusSwitchesTakeTheirQuarterOfTheStateSlice)
{
    RibbonLook look;
    struct Expected {
        int slice;
        int quarter;
    };
    const auto idle = [] { return KTKStatusSwitch(); };
    const auto with = [](BOOL bEnabled, BOOL bChecked, BOOL bHot, BOOL bPressed) {
        KTKStatusSwitch item;
        item.bEnabled = bEnabled;
        item.bChecked = bChecked;
        item.bHot = bHot;
        item.bPressed = bPressed;
        return item;
    };
    // The quarter follows the place in the row: 0 first, 1 between, 2 last, 3 alone. Right to left
    // swaps 0 and 2, because a mirrored window shows the first switch at the right end. The state
    // is decided in this order: disabled 5, pressed 2, hot and checked 4, hot 3, checked 1, idle
    // 0, so a disabled switch with all other flags set still takes 5.
    const struct {
        const char* name;
        BOOL rightToLeft;
        std::vector<KTKStatusSwitch> switches;
        std::vector<Expected> expected;
    } cases[] = {
        {"single", FALSE, {idle()}, {{0, 3}}},
        {"single, right to left", TRUE, {idle()}, {{0, 3}}},
        {"three", FALSE, {idle(), idle(), idle()}, {{0, 0}, {0, 1}, {0, 2}}},
        {"three, right to left", TRUE, {idle(), idle(), idle()}, {{0, 2}, {0, 1}, {0, 0}}},
        {"two, right to left", TRUE, {idle(), idle()}, {{0, 2}, {0, 0}}},
        {"states", FALSE,
         {with(FALSE, TRUE, TRUE, TRUE), with(TRUE, TRUE, TRUE, TRUE), with(TRUE, TRUE, TRUE, FALSE),
          with(TRUE, FALSE, TRUE, FALSE), with(TRUE, TRUE, FALSE, FALSE)},
         {{5, 0}, {2, 1}, {4, 1}, {3, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        CKTKStatusBar bar;
        // Right-to-left layout is an extended window style, so the bar needs a real window to
        // carry it. A plain STATIC window is enough.
        ASSERT_TRUE(bar.CreateEx(c.rightToLeft ? WS_EX_LAYOUTRTL : 0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 22,
                                 nullptr, nullptr));
        CKTKStatusSwitchPane pane(&bar);
        for (const KTKStatusSwitch& item : c.switches) {
            KTKStatusSwitch& added = pane.AddSwitch(1);
            // The assignment below replaces the whole switch, so the id that AddSwitch gave is
            // saved and put back afterwards.
            const UINT nId = added.nId;
            added = item;
            added.nId = nId;
        }
        const int n = static_cast<int>(c.switches.size());
        // Without a device context the call only measures. The two end switches are 19 wide and
        // those between 18: three give 38 + 18 = 56, five give 38 + 54 = 92, and a single one 19.
        const int cx = look->DrawStatusBarSwitchPane(nullptr, CRect(), &pane);
        EXPECT_EQ(cx, n == 1 ? 19 : 2 * 19 + (n - 2) * 18) << c.name;
        Canvas canvas(200, 22, kBack);
        EXPECT_EQ(look->DrawStatusBarSwitchPane(&canvas.Dc(), CRect(10, 0, 190, 22), &pane), cx) << c.name;
        int x = 10;
        for (int i = 0; i < n; ++i) {
            // The test never sets the widths; the look fills them in, and here they lead from one
            // switch to the middle of the next.
            const int w = pane.GetSwitch(i).nWidth;
            EXPECT_EQ(canvas.At(x + w / 2, 11), SwitchColour(c.expected[i].slice, c.expected[i].quarter))
                << c.name << " switch " << i;
            x += w;
        }
        bar.DestroyWindow();
    }
}

TEST(RibbonLook, StatusBarTurnsDarkBeforeTheFirstPaneAfterTheDivider)
{
    RibbonLook look;
    // Where the dark part starts when no pane is shown after the divider: room for two borders, a
    // scroll bar and 3 pixels is left at the right. With a border of 1 and a scroll bar of 17 that
    // is 200 - 2 - 17 - 3 = 178.
    const int xDefault = 200 - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL) - 3;
    const struct {
        const char* name;
        bool hideThird;
        // The third pane starts at 10 + 2 * 70 = 150 and the divider 6 pixels before it, at 144.
        // It is 5 wide, so it covers 144 to 148 and the dark part begins at 149.
        int xSplit;
    } cases[] = {
        {"third pane shown", false, 150 - 6},
        {"no pane shown after the divider", true, xDefault},
    };
    for (const auto& c : cases) {
        CKTKStatusBar bar;
        HiddenWindow window(bar, 200, 22);
        for (int i = 0; i < 3; ++i)
            bar.AddPane(100 + i)->SetRect(CRect(10 + 70 * i, 2, 70 + 70 * i, 20));
        // Index 1 names the second pane. The dark part belongs to the first visible pane beyond
        // it, so hiding the third pane leaves none and the default place applies.
        bar.SetDividerIndex(1);
        if (c.hideThird)
            bar.GetPaneAt(2)->SetVisible(FALSE);
        Canvas canvas(200, 22, kBack);
        look->FillStatusBar(&canvas.Dc(), &bar);
        EXPECT_EQ(canvas.At(c.xSplit - 1, 11), kStatusLight) << c.name;
        EXPECT_EQ(canvas.At(c.xSplit, 11), kStatusDivider) << c.name;
        EXPECT_EQ(canvas.At(c.xSplit + 4, 11), kStatusDivider) << c.name;
        // The default place depends on system metrics, so the pixel after the divider is read only
        // if it still lies on the canvas.
        if (c.xSplit + 5 < 200) {
            EXPECT_EQ(canvas.At(c.xSplit + 5, 11), kStatusDark) << c.name;
        }

        // Panes before the divider end in their separator, the others
        // start after it.
        for (int i = 0; i < 3; ++i) {
            // Each pane gets a clean canvas, so that one pane's separator cannot be taken for
            // another's.
            Canvas panes(200, 22, kBack);
            const CRect rc = bar.GetPaneAt(i)->GetRect();
            look->DrawStatusBarPaneSeparator(&panes.Dc(), rc, bar.GetPaneAt(i));
            // The pane at the divider index already counts as after it. Pane 0 has its separator
            // at its right end, columns 68 and 69; pane 1, which starts at 80, has it just outside
            // its left edge, in columns 78 and 79.
            const int xEnd = i < 1 ? rc.right : rc.left;
            // 2 columns by the 14 rows from 4 to 17 make 28 pixels, so the strip has to be filled
            // without a gap.
            EXPECT_EQ(CountColour(panes, CRect(xEnd - 2, 4, xEnd, 18), kStatusSeparator), 28) << c.name << i;
            EXPECT_EQ(CountOther(panes, CRect(0, 0, xEnd - 2, 22), kBack), 0) << c.name << i;
            EXPECT_EQ(CountOther(panes, CRect(xEnd, 0, 200, 22), kBack), 0) << c.name << i;
        }
    }
}

TEST(RibbonLook, RoundedRegionLeavesOutTheFourCornerPixels)
{
    CWnd wnd;
    HiddenWindow window(wnd, 30, 20);
    // Static, so it needs no look or image set, just a window that already has its size, from
    // which the corners follow.
    CKTKRibbonTheme::SetRoundedRegion(&wnd);
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(wnd.GetSafeHwnd(), hRegion), ERROR);
    // The window is 30 x 20, so its last pixels are at x = 29 and y = 19. The direct neighbours of
    // the corners must be inside, which rules out a larger rounding.
    const struct {
        POINT pt;
        bool inside;
    } cases[] = {
        {{0, 0}, false}, {{29, 0}, false}, {{0, 19}, false}, {{29, 19}, false},
        {{1, 0}, true},  {{28, 0}, true},  {{0, 1}, true},   {{29, 18}, true}, {{1, 19}, true}, {{15, 10}, true},
    };
    // PtInRegion returns a BOOL whose true value need not be 1, so it is turned into a bool before
    // comparing.
    for (const auto& c : cases)
        EXPECT_EQ(::PtInRegion(hRegion, c.pt.x, c.pt.y) != FALSE, c.inside) << c.pt.x << "," << c.pt.y;
    ::DeleteObject(hRegion);
}

} // namespace

} // namespace ribbon_look_test
