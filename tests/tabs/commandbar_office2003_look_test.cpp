// The gradient looks: palettes by colour scheme, button states, the docked
// tool bar's background, grippers and the round glyph; the neutral look
// and the two Visual Studio looks with the colours they switch to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/themes/Office2003Theme.h"
#include "toolkit/themes/VisualStudio2008Theme.h"
#include "toolkit/themes/VisualStudio2010Theme.h"
#include "toolkit/themes/WhidbeyTheme.h"

namespace commandbar_office2003_look_test {

namespace {

// Starting colour of the canvases. A pixel that still equals it was left alone by the look.
constexpr COLORREF kBack = RGB(1, 2, 3);

// Lies outside the schemes 0 to 5 that the tests pass, so it cannot be mistaken for one of them.
constexpr int kOwnScheme = -1;

// A look whose system answers are set by the test; a colour-scheme
// setting other than kOwnScheme replaces the look's own.
template <class TLook>
class Look : public TLook {
public:
    // Does not refresh the look, so a test calls RefreshMetrics itself afterwards. It could not be
    // left to the base constructor: while that runs, virtual calls do not reach the overrides
    // below and the two members are not yet set.
    explicit Look(int nScheme = 1, int nSystemTheme = 1, BOOL bLowColor = FALSE)
        : m_nSystemTheme(nSystemTheme)
        , m_bLowColor(bLowColor)
    {
        // Runs after the theme's own constructor and so replaces the scheme chosen there. The this
        // pointer is needed because the base class depends on the template parameter and its
        // members are not found by plain name.
        if (nScheme != kOwnScheme)
            this->m_nColorScheme = nScheme;
    }

    // Returned by GetSystemTheme in place of the machine's real theme, which makes the expected
    // colours the same on any test machine.
    int m_nSystemTheme;
    BOOL m_bLowColor;

protected:
    // Lets a test play a display of few colours, and keeps the other tests away from the flat
    // colours such a display would bring.
    BOOL IsLowColor() override { return m_bLowColor; }
    int GetSystemTheme() override { return m_nSystemTheme; }
};

// Adds the answer about the Windows version to the fixed answers of Look, so both forms of the
// look can be tested on one machine.
class Vs2010Look : public Look<CKTKVisualStudio2010Theme> {
public:
    // Passes kOwnScheme, so the colour scheme set by the theme's constructor stays in force.
    explicit Vs2010Look(BOOL bVista)
        : Look(kOwnScheme)
        , m_bVista(bVista)
    {
    }

protected:
    BOOL IsVistaOrGreater() override { return m_bVista; }

private:
    BOOL m_bVista;
};

// The position is a parameter of its own and does not follow from barType. A caller that wants a
// popup item has to pass both ktkBarTypePopup and ktkBarPopup, or the item keeps the top position.
KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, int barType = ktkBarTypeNormal,
                          int position = ktkBarTop)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.barType = barType;
    state.barPosition = position;
    return state;
}

// Compares each channel by itself: with the default of 10, a red value off by 10 still passes and
// one off by 11 fails, however close the others are. It is used where a pixel is sampled a little
// way into a gradient and so is not exactly the end colour.
bool Near(COLORREF a, COLORREF b, int nTolerance = 10)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// Scheme 0 or a display of few colours leaves the palette off; schemes 1 to 5 turn it on. With the
// system theme held at 1, schemes 4 and 5 give the same colours as scheme 1.
TEST(Office2003Look, PaletteFollowsTheColorScheme)
{
    struct Case {
        int scheme;
        BOOL lowColor;
        bool applied;
        COLORREF shadow; // tool-bar shadow with a palette
        // Expected value of colour 32. Like shadow it is compared only when a palette applies, so
        // the zeros in the first two rows are not checked.
        COLORREF color32;
    };
    const Case cases[] = {
        {0, FALSE, false, 0, 0},
        {1, TRUE, false, 0, 0},
        {1, FALSE, true, RGB(59, 97, 156), RGB(0, 0, 128)},
        {2, FALSE, true, RGB(96, 128, 88), RGB(63, 93, 56)},
        {3, FALSE, true, RGB(124, 124, 148), RGB(75, 75, 111)},
        {4, FALSE, true, RGB(59, 97, 156), RGB(0, 0, 128)},
        {5, FALSE, true, RGB(59, 97, 156), RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        Look<CKTKOffice2003Theme> look(c.scheme, 1, c.lowColor);
        look.RefreshMetrics();
        EXPECT_EQ(look.m_bPaletteApplied != FALSE, c.applied) << c.scheme;
        // The state gradients stay orange either way.
        EXPECT_EQ(static_cast<COLORREF>(look.m_grcHot.clrLight), RGB(255, 242, 200)) << c.scheme;
        EXPECT_EQ(static_cast<COLORREF>(look.m_grcPressed.clrLight), RGB(254, 142, 75)) << c.scheme;
        EXPECT_EQ(static_cast<COLORREF>(look.m_grcChecked.clrDark), RGB(255, 173, 85)) << c.scheme;
        if (c.applied) {
            EXPECT_EQ(static_cast<COLORREF>(look.m_clrToolBarShadow), c.shadow) << c.scheme;
            EXPECT_EQ(look.GetColor(32), c.color32) << c.scheme;
            EXPECT_EQ(look.GetColor(58), RGB(141, 141, 141)) << c.scheme;
        } else {
            // Without a palette the tool-bar shadow is simply colour 30 of the look.
            EXPECT_EQ(static_cast<COLORREF>(look.m_clrToolBarShadow), look.GetColor(30)) << c.scheme;
            EXPECT_NE(look.GetColor(32), RGB(0, 0, 128)) << c.scheme;
        }
        if (c.lowColor) {
            // On a display of few colours the light end of the tool-bar gradient becomes the plain
            // button face colour.
            EXPECT_EQ(static_cast<COLORREF>(look.m_grcToolBar.clrLight), look.GetColor(COLOR_3DFACE));
        }
    }
}

// A custom value has to win over the value that RefreshMetrics sets again.
TEST(Office2003Look, CustomColorsSurviveRefreshMetrics)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    for (int nIndex : {30, 36, 50}) {
        // The index is part of the colour, so entry 30 becomes RGB(7, 8, 30) and a value stored
        // under the wrong index would be noticed.
        look.GetColorEntry(nIndex).SetCustomValue(RGB(7, 8, nIndex));
        look.RefreshMetrics();
        EXPECT_EQ(look.GetColor(nIndex), RGB(7, 8, nIndex)) << nIndex;
    }
}

// Each state is expected to pick a border colour and a gradient. Both are read from the look
// itself, so the test fixes which entry is used and not its RGB value.
TEST(Office2003Look, ButtonStatesWithAPalette)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    const CKTKPaintManagerColorGradient* hot = &look.m_grcHot;
    const CKTKPaintManagerColorGradient* pressed = &look.m_grcPressed;
    const CKTKPaintManagerColorGradient* checked = &look.m_grcChecked;
    const CKTKPaintManagerColorGradient* open = &look.m_grcOpenButton;
    struct Case {
        const char* name;
        KTKControlDrawState state;
        // An index for GetColor, not a colour.
        int border;
        const CKTKPaintManagerColorGradient* fill;
    };
    // State has no parameter for an open popup, so the flag is set on the finished state.
    KTKControlDrawState popuped = State(0, 0, TRUE, 0);
    popuped.bPopuped = TRUE;
    // Pressed 1 without selected still looks hot, while pressed 2 gives the pressed gradient by
    // itself. Selected 2 is the keyboard selection and is drawn even on a disabled button: with
    // the hot gradient when unchecked and the pressed one when checked.
    const Case cases[] = {
        {"hot", State(1, 0, TRUE, 0), 32, hot},
        {"pressed alone", State(0, 1, TRUE, 0), 32, hot},
        {"hot pressed", State(1, 1, TRUE, 0), 50, pressed},
        {"held", State(0, 2, TRUE, 0), 50, pressed},
        {"checked", State(0, 0, TRUE, 1), 37, checked},
        {"checked hot", State(1, 0, TRUE, 1), 50, pressed},
        {"indeterminate hot", State(1, 0, TRUE, 2), 50, pressed},
        {"disabled checked", State(0, 0, FALSE, 1), 58, checked},
        {"disabled keyboard checked", State(2, 0, FALSE, 1), 50, pressed},
        {"disabled keyboard", State(2, 0, FALSE, 0), 50, hot},
        {"open", popuped, 43, open},
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 40, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 40), c.state);
        // Column 0 at half height is on the left border. Rows 1 and 38 of the 40 are the first and
        // last inside the border, where the gradient is closest to its two end colours.
        EXPECT_EQ(canvas.At(0, 20), look.GetColor(c.border)) << c.name;
        EXPECT_TRUE(Near(canvas.At(10, 1), c.fill->clrLight)) << c.name;
        EXPECT_TRUE(Near(canvas.At(10, 38), c.fill->clrDark)) << c.name;
    }
    // Indeterminate and not hot: a plain fill of 51 in a border of 50.
    Canvas canvas(20, 40, kBack);
    // This case stands apart from the table because its inside is one flat colour and not a
    // gradient.
    look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 40), State(0, 0, TRUE, 2));
    EXPECT_EQ(canvas.At(0, 20), look.GetColor(50));
    EXPECT_EQ(canvas.At(10, 20), look.GetColor(51));
    // Nothing for an idle or a disabled button.
    for (const KTKControlDrawState& state : {State(0, 0, TRUE, 0), State(0, 0, FALSE, 0)}) {
        Canvas idle(20, 40, kBack);
        look.DrawRectangle(&idle.Dc(), CRect(0, 0, 20, 40), state);
        EXPECT_EQ(idle.At(10, 20), kBack);
    }
}

// Rows near the top and the bottom must have exactly the same colour, which a gradient would not
// give.
TEST(Office2003Look, WithoutAPaletteButtonsAreFlat)
{
    Look<CKTKOffice2003Theme> look(0);
    look.RefreshMetrics();
    Canvas canvas(20, 40, kBack);
    look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 40), State(1, 0, TRUE, 0));
    EXPECT_EQ(canvas.At(10, 1), look.GetColor(31));
    EXPECT_EQ(canvas.At(10, 38), look.GetColor(31));
}

// Two buttons make two rows, the second starting at y 25. The first row starts light at the top,
// and from the second row down the bar has the flat dark colour.
TEST(Office2003Look, WrappedToolBarHasItsGradientOnTheFirstRowOnly)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarTop);
    bar.SetClientSize(CSize(120, 50));
    CKTKControl* pFirst = bar.GetControls()->AddByType(ktkControlButton, 1);
    pFirst->SetRect(CRect(10, 2, 32, 24));
    CKTKControl* pSecond = bar.GetControls()->AddByType(ktkControlButton, 2);
    pSecond->SetRect(CRect(10, 25, 32, 47));
    // This flag marks the button as the start of a new row; without it the bar would have no
    // second row to tell apart.
    pSecond->SetFlags(ktkFlagWrapRow);

    Canvas canvas(120, 50, kBack);
    look.FillCommandBarEntry(&canvas.Dc(), &bar);
    const COLORREF clrDark = look.m_grcToolBar.clrDark;
    EXPECT_TRUE(Near(canvas.At(60, 2), look.m_grcToolBar.clrLight, 16));
    // The opposite check shows that light and dark are further apart than the wide tolerance of
    // 16, so the line above really tells them apart.
    EXPECT_FALSE(Near(canvas.At(60, 2), clrDark, 16));
    for (int y : {27, 35, 47})
        EXPECT_EQ(canvas.At(60, y), clrDark) << y;
    // The shadow line along the bottom, the dock background left of the bar.
    EXPECT_EQ(canvas.At(60, 49), static_cast<COLORREF>(look.m_clrToolBarShadow));
    // Column 1 lies left of the bar's body, so it must not have the dark colour that fills the
    // second row.
    EXPECT_NE(canvas.At(1, 30), clrDark);
    // The rounded corner is left to the dock background.
    EXPECT_NE(canvas.At(3, 1), canvas.At(4, 1));
}

// Measuring gives a width for a bar docked at the top and a height for one docked at the left, as
// the gripper sits before the controls along the bar.
TEST(Office2003Look, GrippersAndBorders)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    CKTKCommandBar top;
    top.SetPosition(ktkBarTop);
    top.SetClientSize(CSize(100, 26));
    CKTKCommandBar left;
    left.SetPosition(ktkBarLeft);
    left.SetClientSize(CSize(26, 100));
    EXPECT_EQ(look.DrawCommandBarGripper(nullptr, &top, FALSE), CSize(6, 0));
    EXPECT_EQ(look.DrawCommandBarGripper(nullptr, &left, FALSE), CSize(0, 9));
    Canvas canvas(100, 26, kBack);
    // When drawing, the result is a zero size and not the gripper's extent, so layout code has to
    // take the extent from a measuring call.
    EXPECT_EQ(look.DrawCommandBarGripper(&canvas.Dc(), &top, TRUE), CSize(0, 0));
    // Dots of 38 every 4 pixels from y 5, each over a light dot.
    for (int y : {5, 9, 13, 17})
        EXPECT_EQ(canvas.At(6, y), look.GetColor(38)) << y;
    // The light dot lies 2 pixels right of and 2 below a dark one, here the one at (6, 5).
    EXPECT_EQ(canvas.At(8, 7), look.GetColor(COLOR_WINDOW));
    // The next dot would fall on y 21. It is left out on a bar 26 high, so the dots end at 17.
    EXPECT_EQ(canvas.At(6, 21), kBack);
    EXPECT_EQ(look.GetCommandBarBorders(&top), CRect(4, 2, 2, 2));
}

// The light half of separators, grips and the expand glyph's shadow is the
// button highlight colour, not the window colour; the two are told apart
// here by giving them different values.
TEST(Office2003Look, HighlightLinesUseTheButtonHighlightColour)
{
    constexpr COLORREF kWindow = RGB(200, 0, 0);
    constexpr COLORREF kHighlight = RGB(0, 200, 0);
    // Generic, because the two looks are different types. The custom colours replace whatever the
    // refresh has set, which gives both looks the same two test colours.
    const auto paint = [](auto& look) {
        look.RefreshMetrics();
        look.GetColorEntry(COLOR_WINDOW).SetCustomValue(kWindow);
        look.GetColorEntry(COLOR_BTNHIGHLIGHT).SetCustomValue(kHighlight);
    };
    Look<CKTKOffice2003Theme> look(1);
    paint(look);
    Look<CKTKVisualStudio2008Theme> vs2008(kOwnScheme);
    paint(vs2008);

    // Draws just the separator of one control on a fresh bar and returns the pixel at pt. The
    // caller has to choose pt on the light line, as the helper does not look for it.
    const auto separator = [](CKTKOffice2003Theme& pm, KTKBarPosition position, KTKBarType type, CRect rcControl,
                              CRect rcRow, BOOL bWrap, CPoint pt) {
        CKTKCommandBar bar(type);
        bar.SetPosition(position);
        bar.SetClientSize(CSize(100, 100));
        CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 1);
        pControl->SetRect(rcControl);
        // The row's extent can exceed the control's. In the left bar column break the control ends
        // at y 23 but the line is sampled at y 50, which lies only within the row.
        pControl->SetRowRect(rcRow);
        // Turns the separator from a line between neighbours into a break between two rows or
        // columns.
        pControl->SetWrap(bWrap);
        Canvas canvas(100, 100, kBack);
        pm.DrawCommandBarSeparator(&canvas.Dc(), &bar, pControl, TRUE);
        return canvas.At(pt.x, pt.y);
    };
    struct Case {
        const char* name;
        // The drawing is put off until the loop calls it. The looks are captured by reference, so
        // a setting changed in one case stays changed for the later ones.
        std::function<COLORREF()> read;
    };
    const Case cases[] = {
        {"top bar separator",
         [&] {
             // On a bar the light line lies 3 pixels before the control: the left edge at 40 puts
             // it at x 37.
             return separator(look, ktkBarTop, ktkBarTypeNormal, CRect(40, 3, 60, 23), CRect(0, 2, 100, 24), FALSE,
                              CPoint(37, 12));
         }},
        {"left bar separator",
         [&] {
             // The same layout with the axes swapped: the control's top at 40 puts the light line
             // at y 37.
             return separator(look, ktkBarLeft, ktkBarTypeNormal, CRect(3, 40, 23, 60), CRect(2, 0, 24, 100), FALSE,
                              CPoint(12, 37));
         }},
        {"left bar column break",
         [&] {
             return separator(look, ktkBarLeft, ktkBarTypeNormal, CRect(30, 3, 50, 23), CRect(2, 0, 24, 90), TRUE,
                              CPoint(27, 50));
         }},
        {"menu separator",
         [&] {
             // In a menu the light line is directly before the item, so a top of 40 puts it at y
             // 39. The menu cases use the 2008 look.
             return separator(vs2008, ktkBarPopup, ktkBarTypePopup, CRect(2, 40, 98, 45), CRect(2, 2, 98, 90), FALSE,
                              CPoint(90, 39));
         }},
        {"menu column break",
         [&] {
             return separator(vs2008, ktkBarPopup, ktkBarTypePopup, CRect(50, 2, 98, 20), CRect(50, 2, 98, 90), TRUE,
                              CPoint(49, 50));
         }},
        {"menu icon column edge",
         [&] {
             Canvas canvas(40, 40, kBack);
             // The column is 20 wide and covers x 0 to 19, so its light edge is the pixel just
             // past it, at x 20.
             vs2008.FillPopupIconColumn(&canvas.Dc(), 0, 0, 20, 40, FALSE);
             return canvas.At(20, 20);
         }},
        {"tear-off grip",
         [&] {
             Canvas canvas(100, 12, kBack);
             look.DrawTearOffGripper(&canvas.Dc(), CRect(0, 0, 100, 9), FALSE, TRUE);
             return canvas.At(21, 6);
         }},
        {"size grip",
         [&] {
             // The classic grip, drawn without the visual style.
             look.m_bThemedStatusBar = FALSE;
             Canvas canvas(20, 20, kBack);
             look.DrawStatusBarGripper(&canvas.Dc(), CRect(0, 0, 20, 20));
             return canvas.At(16, 17);
         }},
        {"expand glyph shadow",
         [&] {
             CKTKCommandBar bar;
             bar.SetPosition(ktkBarTop);
             CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 1);
             pControl->SetRect(CRect(0, 0, 12, 24));
             Canvas canvas(20, 30, kBack);
             look.DrawSpecialControl(&canvas.Dc(), ktkSpecialToolBarExpand, pControl, &bar, TRUE, 0);
             return canvas.At(6, 15);
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), kHighlight) << c.name;
}

// A control that starts a row lower than the row's own top (a taller
// neighbour sets the row's height): the line sits above the row.
TEST(Office2003Look, WrappedRowSeparatorSitsAboveTheRow)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    CKTKCommandBar bar;
    bar.SetPosition(ktkBarTop);
    bar.SetClientSize(CSize(100, 60));
    CKTKControl* pControl = bar.GetControls()->AddByType(ktkControlButton, 1);
    // The control's top is 34 and its row's top is 30, so a line measured from the wrong one would
    // be 4 pixels too low.
    pControl->SetRect(CRect(10, 34, 30, 52));
    pControl->SetRowRect(CRect(2, 30, 98, 56));
    pControl->SetWrap(TRUE);
    Canvas canvas(100, 60, kBack);
    look.DrawCommandBarSeparator(&canvas.Dc(), &bar, pControl, TRUE);
    // The dark line is at 30 - 4 = 26 and the light one at 27. Measured from the control the dark
    // line would fall on y 30, which the last check rules out.
    EXPECT_EQ(canvas.At(50, 26), look.GetColor(39));
    EXPECT_EQ(canvas.At(50, 27), look.GetColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(50, 30), kBack);
}

// The top dock bar is black only where the frame's glass reaches over it;
// a frame the bars draw without glass keeps the dock gradient.
TEST(Office2003Look, TopDockBarIsBlackOnlyUnderGlass)
{
    // Answers the two questions about the frame from test flags, so neither a themed frame nor
    // real glass is needed.
    class Collection : public CKTKCommandBarsCollection {
    public:
        BOOL IsFrameThemeActive() const override { return m_bFrame; }
        // Glass counts only together with a themed frame, so setting m_bGlass alone still answers
        // FALSE.
        BOOL IsTopDockBarOnGlass() const override { return m_bFrame && m_bGlass; }
        BOOL m_bFrame = FALSE;
        BOOL m_bGlass = FALSE;
    };
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    CWnd parent;
    // The dock bar is a child window and cannot be created without a parent. This one is never
    // shown.
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    struct Case {
        const char* name;
        DWORD align;
        BOOL frame;
        BOOL glass;
        bool black;
    };
    const Case cases[] = {
        {"top, framed, on glass", CBRS_ALIGN_TOP, TRUE, TRUE, true},
        {"top, framed, without glass", CBRS_ALIGN_TOP, TRUE, FALSE, false},
        {"top", CBRS_ALIGN_TOP, FALSE, FALSE, false},
        {"bottom, framed, on glass", CBRS_ALIGN_BOTTOM, TRUE, TRUE, false},
    };
    for (const Case& c : cases) {
        // Declared before the dock bar, which keeps a pointer to it, so that it is destroyed after
        // the bar.
        Collection commandBars;
        commandBars.m_bFrame = c.frame;
        commandBars.m_bGlass = c.glass;
        CKTKDockBar dockBar(&commandBars);
        ASSERT_TRUE(dockBar.CreateDockBar(&parent, WS_CHILD | c.align, 0xE900));
        // Matches the canvas size, so the sampled centre point lies within the bar.
        dockBar.MoveWindow(0, 0, 60, 20);
        Canvas canvas(60, 20, kBack);
        look.FillDockBar(&canvas.Dc(), &dockBar);
        EXPECT_EQ(canvas.At(30, 10) == RGB(0, 0, 0), c.black) << c.name;
        // Without this a bar that drew nothing would pass the cases that expect no black.
        EXPECT_NE(canvas.At(30, 10), kBack) << c.name;
        // Removed before the next pass creates another bar with the same ID under the same parent.
        dockBar.DestroyWindow();
    }
    parent.DestroyWindow();
}

// Each pixel of the 16 by 16 glyph is a blend of the gradient's two end colours, weighted by an
// intensity. The test repeats the blend for chosen pixels and expects exact equality.
TEST(Office2003Look, RoundGlyphFollowsTheIntensityTable)
{
    Look<CKTKOffice2003Theme> look(1);
    look.RefreshMetrics();
    const COLORREF clrLight = look.m_grcRoundGlyph.clrLight;
    const COLORREF clrDark = look.m_grcRoundGlyph.clrDark;
    Canvas canvas(16, 16, kBack);
    ASSERT_TRUE(look.GetRoundGlyphImage().Draw(&canvas.Dc(), 0, CPoint(0, 0), ILD_NORMAL));
    struct Case {
        int x;
        int y;
        int intensity; // 255: transparent
    };
    // Covers both ends of the range and values between: the tested corners are transparent, 252 is
    // almost the light colour and 0 is exactly the dark one.
    const Case cases[] = {{0, 0, 255}, {0, 4, 252}, {4, 0, 234}, {8, 15, 0}, {15, 8, 54}, {7, 7, 180}, {15, 15, 255}};
    for (const Case& c : cases) {
        if (c.intensity == 255) {
            EXPECT_EQ(canvas.At(c.x, c.y), kBack) << c.x << "," << c.y;
            continue;
        }
        // Intensity 0 gives dark, and higher values move towards light. With dark 100, light 200
        // and intensity 180 the term is -100 * 180 / 255 = -70 after truncation, so the result is
        // 170. Multiplying before dividing matters, as the comparison allows no rounding
        // difference.
        const auto shade = [&](int light, int dark) { return dark - (dark - light) * c.intensity / 255; };
        const COLORREF expected = RGB(shade(GetRValue(clrLight), GetRValue(clrDark)),
                                      shade(GetGValue(clrLight), GetGValue(clrDark)),
                                      shade(GetBValue(clrLight), GetBValue(clrDark)));
        EXPECT_EQ(canvas.At(c.x, c.y), expected) << c.x << "," << c.y;
    }
}

// This look stays without a palette under the system themes tested, so its buttons are flat, yet
// its own colours still change with the theme.
TEST(WhidbeyLook, NeverAppliesAPalette)
{
    for (int nSystemTheme : {1, 2, 3}) {
        // The scheme must stay as the theme's constructor left it, or the test would check a
        // setting the look does not use.
        Look<CKTKWhidbeyTheme> look(kOwnScheme, nSystemTheme);
        look.RefreshMetrics();
        EXPECT_FALSE(look.m_bPaletteApplied) << nSystemTheme;
        struct Case {
            KTKControlDrawState state;
            int fill;
        };
        // A hot button fills with colour 31, a hot and pressed one with 33 and a checked one with
        // 36. Sampling near both ends shows that the fill is flat.
        for (const Case& c : {Case{State(1, 0, TRUE, 0), 31}, Case{State(1, 1, TRUE, 0), 33},
                              Case{State(0, 0, TRUE, 1), 36}}) {
            Canvas canvas(20, 40, kBack);
            look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 40), c.state);
            EXPECT_EQ(canvas.At(10, 1), look.GetColor(c.fill)) << nSystemTheme << " " << c.fill;
            EXPECT_EQ(canvas.At(10, 38), look.GetColor(c.fill)) << nSystemTheme << " " << c.fill;
        }
    }
    // Its own colours per scheme.
    struct Case {
        int systemTheme;
        COLORREF toolBarDark;
        COLORREF color36;
    };
    // The two rows use different system themes, and the icon column is expected to share its dark
    // end with the tool bar in both.
    const Case cases[] = {{2, RGB(192, 192, 168), RGB(182, 198, 141)}, {3, RGB(153, 151, 181), RGB(255, 192, 111)}};
    for (const Case& c : cases) {
        Look<CKTKWhidbeyTheme> look(kOwnScheme, c.systemTheme);
        look.RefreshMetrics();
        EXPECT_EQ(static_cast<COLORREF>(look.m_grcToolBar.clrDark), c.toolBarDark) << c.systemTheme;
        EXPECT_EQ(static_cast<COLORREF>(look.m_grcIconColumn.clrDark), c.toolBarDark) << c.systemTheme;
        EXPECT_EQ(look.GetColor(36), c.color36) << c.systemTheme;
    }
}

// Under Aero the look takes a palette with blue state gradients, while under the blue system theme
// it has none and draws hot menu items with a border colour of its own.
TEST(VisualStudio2008Look, AeroTurnsTheStatesBlue)
{
    Look<CKTKVisualStudio2008Theme> look(kOwnScheme, ktkSystemThemeAero);
    look.RefreshMetrics();
    EXPECT_TRUE(look.m_bPaletteApplied);
    EXPECT_EQ(static_cast<COLORREF>(look.m_grcHot.clrDark), RGB(129, 192, 224));
    EXPECT_EQ(static_cast<COLORREF>(look.m_grcPressed.clrDark), RGB(124, 177, 204));
    EXPECT_EQ(static_cast<COLORREF>(look.m_grcChecked.clrLight), RGB(237, 248, 253));
    for (const KTKControlDrawState& state : {State(1, 0, TRUE, 0), State(1, 1, TRUE, 0), State(0, 0, TRUE, 1)}) {
        Canvas canvas(20, 40, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 20, 40), state);
        // Sampled three quarters of the way down, where the dark end dominates. The light end
        // would be too pale for the next check: the checked gradient starts at RGB(237, 248, 253),
        // where blue leads red by only 16.
        const COLORREF clr = canvas.At(10, 30);
        EXPECT_GT(GetBValue(clr), GetRValue(clr) + 40);
    }

    Look<CKTKVisualStudio2008Theme> blue(kOwnScheme, ktkSystemThemeBlue);
    blue.RefreshMetrics();
    EXPECT_FALSE(blue.m_bPaletteApplied);
    EXPECT_EQ(static_cast<COLORREF>(blue.m_clrMenuItemBorder), RGB(152, 181, 226));
    // A hot menu item: a gradient in a rounded border, black text.
    Canvas canvas(40, 20, kBack);
    // Both the type and the position say popup here, since State does not derive one from the
    // other.
    const KTKControlDrawState item = State(1, 0, TRUE, 0, ktkBarTypePopup, ktkBarPopup);
    blue.DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 20), item);
    EXPECT_EQ(canvas.At(20, 0), RGB(152, 181, 226));
    // The corner pixel keeps the canvas colour because the border is rounded.
    EXPECT_EQ(canvas.At(0, 0), kBack);
    EXPECT_TRUE(Near(canvas.At(20, 1), RGB(239, 243, 250)));
    EXPECT_EQ(blue.GetRectangleTextColor(item), RGB(0, 0, 0));
}

// The same hot menu-bar item is drawn by both forms of the look. The border colour and the rounded
// corner are shared; the fill is one flat colour before Vista and a gradient from Vista on.
TEST(VisualStudio2010Look, BeforeVistaHotItemsAreSolid)
{
    struct Case {
        BOOL vista;
        bool solid;
    };
    for (const Case& c : {Case{FALSE, true}, Case{TRUE, false}}) {
        Vs2010Look look(c.vista);
        look.RefreshMetrics();
        // The palette goes with the version answer: it is applied from Vista on and not before.
        EXPECT_EQ(look.m_bPaletteApplied != FALSE, c.vista);
        Canvas canvas(40, 24, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(0, 0, 40, 24), State(1, 0, TRUE, 0, ktkBarTypeMenuBar));
        EXPECT_EQ(canvas.At(20, 0), RGB(231, 195, 99));
        EXPECT_EQ(canvas.At(0, 0), kBack);
        // Rows 2 and 21 lie near the top and bottom of the 24, inside the border, so equal colours
        // there mean a flat fill.
        const COLORREF clrTop = canvas.At(20, 2);
        const COLORREF clrBottom = canvas.At(20, 21);
        if (c.solid) {
            EXPECT_EQ(clrTop, RGB(255, 243, 206));
            EXPECT_EQ(clrBottom, RGB(255, 243, 206));
        } else {
            EXPECT_NE(clrTop, clrBottom);
            EXPECT_TRUE(Near(clrTop, RGB(255, 252, 242)));
        }
        // Colour 46 also depends on the version, so it is checked in both passes.
        EXPECT_EQ(look.GetColor(46), c.vista ? RGB(28, 42, 63) : RGB(24, 40, 57));
    }
}

} // namespace

} // namespace commandbar_office2003_look_test
