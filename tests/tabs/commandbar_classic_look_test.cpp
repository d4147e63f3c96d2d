// The classic look and its double-gripper variant: control states, text
// colours, grippers and separators drawn into 32-bit memory DCs.

#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/VisualStudio6Theme.h"

namespace commandbar_classic_look_test {

namespace {

// These values are all different, so a pixel or returned colour shows which colour index the look
// used. Canvases start out as kBack, which PaintFlat gives to no index, so a pixel still equal to
// it was left unpainted.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kFace = RGB(200, 201, 202);
constexpr COLORREF kShadow = RGB(90, 91, 92);
constexpr COLORREF kLight = RGB(250, 251, 252);
constexpr COLORREF kSelection = RGB(10, 36, 106);
constexpr COLORREF kSelectionText = RGB(255, 255, 254);
constexpr COLORREF kGray = RGB(128, 129, 130);
constexpr COLORREF kButtonText = RGB(3, 4, 5);
constexpr COLORREF kDarkShadow = RGB(20, 21, 22);

// A template so that it takes both the classic look and its double-gripper variant. The metrics
// are refreshed first, so that nothing the refresh loads can replace the test colours set after
// it.
template <class Look>
void PaintFlat(Look& look)
{
    look.RefreshMetrics();
    // Indexes and colours are paired by position, and the count 8 is passed separately. A new
    // colour needs an entry at the same place in both arrays and a higher count.
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT,
                           COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_BTNTEXT, COLOR_3DDKSHADOW};
    const COLORREF colors[] = {kFace, kShadow, kLight, kSelection, kSelectionText, kGray, kButtonText, kDarkShadow};
    look.SetColors(8, indexes, colors);
}

class ClassicLookTest : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a look member changed in one test,
    // such as m_bFlatToolBar, does not carry over into the next.
    ClassicLookTest() { PaintFlat(look); }

    CKTKDefaultTheme look;
};

// Selected and pressed are ints rather than flags because the tables also pass 2, for the
// keyboard. The bar position is not set here, so a test whose result depends on it must fill it
// in.
KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, BOOL popuped,
                          int barType = ktkBarTypeNormal)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.bPopuped = popuped;
    state.barType = barType;
    return state;
}

// Raised means light at the top left and shadow at the bottom right, and Sunken is the reverse.
// Fill is a solid block of the selection colour, used for menu items.
enum class Edge { None, Raised, Sunken, Fill };

TEST_F(ClassicLookTest, ButtonStatesDrawEdgesFillsAndTheDither)
{
    struct Case {
        const char* name;
        KTKControlDrawState state;
        Edge edge;
        bool dither;
    };
    // A mouse press (1) sinks the button only together with hot and alone leaves it raised, while
    // a keyboard press (2) sinks it by itself. The dither needs a checked, enabled control that is
    // neither hot nor pressed. Disabling removes the hot edge, but not the edge of a keyboard
    // selection or a check.
    const Case cases[] = {
        {"plain", State(0, 0, TRUE, 0, FALSE), Edge::None, false},
        {"hot", State(1, 0, TRUE, 0, FALSE), Edge::Raised, false},
        {"pressed by mouse only", State(0, 1, TRUE, 0, FALSE), Edge::Raised, false},
        {"hot and pressed", State(1, 1, TRUE, 0, FALSE), Edge::Sunken, false},
        {"pressed by keyboard", State(0, 2, TRUE, 0, FALSE), Edge::Sunken, false},
        {"popup open", State(0, 0, TRUE, 0, TRUE), Edge::Sunken, false},
        {"checked", State(0, 0, TRUE, 1, FALSE), Edge::Sunken, true},
        {"checked and hot", State(1, 0, TRUE, 1, FALSE), Edge::Sunken, false},
        {"checked and pressed", State(0, 1, TRUE, 1, FALSE), Edge::Sunken, false},
        {"disabled", State(0, 0, FALSE, 0, FALSE), Edge::None, false},
        {"disabled and hot", State(1, 0, FALSE, 0, FALSE), Edge::None, false},
        {"disabled, keyboard-selected", State(2, 0, FALSE, 0, FALSE), Edge::Sunken, false},
        {"disabled and checked", State(0, 0, FALSE, 1, FALSE), Edge::Sunken, false},
        {"menu item selected", State(1, 0, TRUE, 0, FALSE, ktkBarTypePopup), Edge::Fill, false},
        {"menu item pressed", State(0, 1, TRUE, 0, FALSE, ktkBarTypePopup), Edge::Fill, false},
        {"menu item plain", State(0, 0, TRUE, 0, FALSE, ktkBarTypePopup), Edge::None, false},
        {"menu item checked", State(0, 0, TRUE, 1, FALSE, ktkBarTypePopup), Edge::Sunken, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(14, 14, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 12, 12), c.state);
        const COLORREF topLeft = canvas.At(2, 2);
        // The rectangle's right and bottom are exclusive, so with CRect(2, 2, 12, 12) the last
        // pixel inside is (11, 11).
        const COLORREF bottomRight = canvas.At(11, 11);
        switch (c.edge) {
        case Edge::None:
            EXPECT_EQ(topLeft, kBack) << c.name;
            EXPECT_EQ(bottomRight, kBack) << c.name;
            break;
        case Edge::Raised:
            EXPECT_EQ(topLeft, kLight) << c.name;
            EXPECT_EQ(bottomRight, kShadow) << c.name;
            break;
        case Edge::Sunken:
            EXPECT_EQ(topLeft, kShadow) << c.name;
            EXPECT_EQ(bottomRight, kLight) << c.name;
            break;
        case Edge::Fill:
            EXPECT_EQ(topLeft, kSelection) << c.name;
            EXPECT_EQ(canvas.At(6, 6), kSelection) << c.name;
            break;
        }
        if (c.dither) {
            // A checkerboard of face and highlight under the edge.
            const COLORREF a = canvas.At(5, 5);
            const COLORREF b = canvas.At(6, 5);
            // Either phase of the pattern is accepted. What counts is that (5, 5) and (6, 5)
            // differ while the diagonal neighbours match, which stripes or a solid fill would
            // fail.
            EXPECT_TRUE((a == kFace && b == kLight) || (a == kLight && b == kFace)) << c.name;
            EXPECT_EQ(canvas.At(6, 6), a) << c.name;
            EXPECT_EQ(canvas.At(5, 6), b) << c.name;
        } else if (c.edge != Edge::Fill) {
            // Without a dither an edge is only an outline, so the interior must keep the canvas
            // colour.
            EXPECT_EQ(canvas.At(5, 5), kBack) << c.name;
            EXPECT_EQ(canvas.At(6, 5), kBack) << c.name;
        }
        // One pixel outside each corner must stay untouched, which catches drawing that treats the
        // right and bottom as inclusive.
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
        EXPECT_EQ(canvas.At(12, 12), kBack) << c.name;
    }
}

TEST_F(ClassicLookTest, TextColourByBarAndState)
{
    // Menu text is pointed at an index with its own test colour, so kDarkShadow in the table can
    // only come from this member and is not confused with kButtonText.
    look.m_nMenuTextColor = COLOR_3DDKSHADOW;
    struct Case {
        const char* name;
        KTKControlDrawState state;
        int position;
        COLORREF expected;
    };
    // Disabled wins over selected, and a check keeps the ordinary menu colour even on a selected
    // item. The row with a normal bar type at the popup position shows that the position is enough
    // to choose menu text.
    const Case cases[] = {
        {"menu item", State(0, 0, TRUE, 0, FALSE, ktkBarTypePopup), ktkBarPopup, kDarkShadow},
        {"selected menu item", State(1, 0, TRUE, 0, FALSE, ktkBarTypePopup), ktkBarPopup, kSelectionText},
        {"selected checked menu item", State(1, 0, TRUE, 1, FALSE, ktkBarTypePopup), ktkBarPopup, kDarkShadow},
        {"disabled menu item", State(1, 0, FALSE, 0, FALSE, ktkBarTypePopup), ktkBarPopup, kGray},
        {"tool-bar button", State(1, 1, TRUE, 1, FALSE), ktkBarTop, kButtonText},
        {"tool-bar button drawn as a menu row", State(0, 0, TRUE, 0, FALSE), ktkBarPopup, kDarkShadow},
        {"disabled tool-bar button", State(0, 0, FALSE, 0, FALSE), ktkBarTop, kGray},
    };
    // Each case is taken by value because the table is const and the position still has to be
    // written into its state.
    for (Case c : cases) {
        c.state.barPosition = c.position;
        EXPECT_EQ(look.GetRectangleTextColor(c.state), c.expected) << c.name;
    }
}

TEST(ClassicLookGripper, ReservedSpaceAndRidgesByPosition)
{
    CKTKDefaultTheme classic;
    CKTKVisualStudio6Theme doubled;
    PaintFlat(classic);
    PaintFlat(doubled);
    struct Case {
        CKTKDefaultTheme* pLook;
        KTKBarPosition position;
        CSize reserved;
        // Top-left corners of the raised ridges drawn.
        std::vector<CPoint> ridges;
    };
    // The reserved space is a width for top and bottom bars and a height for left and right ones.
    // In the doubled look the second ridge starts 4 pixels after the first: 3 to 5, a gap at 6,
    // then 7 to 9, which fills the 10 reserved pixels.
    const Case cases[] = {
        {&classic, ktkBarTop, CSize(6, 0), {CPoint(3, 3)}},
        {&classic, ktkBarBottom, CSize(6, 0), {CPoint(3, 3)}},
        {&classic, ktkBarLeft, CSize(0, 8), {CPoint(3, 3)}},
        {&classic, ktkBarRight, CSize(0, 8), {CPoint(3, 3)}},
        {&classic, ktkBarNone, CSize(0, 0), {}},
        {&doubled, ktkBarTop, CSize(10, 0), {CPoint(3, 3), CPoint(7, 3)}},
        {&doubled, ktkBarLeft, CSize(0, 10), {CPoint(3, 3), CPoint(3, 7)}},
        {&doubled, ktkBarNone, CSize(0, 0), {}},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(CSize(30, 30));
        // With a null DC and FALSE the call only measures. It must give the same size as the
        // drawing call below, or layout and painting would disagree.
        EXPECT_EQ(c.pLook->DrawCommandBarGripper(nullptr, &bar, FALSE), c.reserved) << c.position;
        Canvas canvas(30, 30, kBack);
        EXPECT_EQ(c.pLook->DrawCommandBarGripper(&canvas.Dc(), &bar, TRUE), c.reserved) << c.position;
        for (const CPoint& pt : c.ridges) {
            EXPECT_EQ(canvas.At(pt.x, pt.y), kLight) << c.position;
            // On a vertical bar the ridge lies on its side, so the offsets swap. From (3, 3) the
            // shadow is read at (8, 5) there and at (5, 8) on a horizontal bar.
            const bool vertical = c.position == ktkBarLeft || c.position == ktkBarRight;
            // Three pixels across, shadow on the far side.
            EXPECT_EQ(vertical ? canvas.At(pt.x + 5, pt.y + 2) : canvas.At(pt.x + 2, pt.y + 5), kShadow)
                << c.position;
        }
        if (c.ridges.empty()) {
            EXPECT_EQ(canvas.At(3, 3), kBack) << c.position;
        }
        // A second ridge would cover (7, 7) in either orientation, so this one pixel proves that a
        // single ridge was drawn.
        if (c.ridges.size() == 1) {
            EXPECT_EQ(canvas.At(7, 7), kBack) << c.position;
        }
    }
}

TEST_F(ClassicLookTest, SeparatorsAreEtchedBeforeTheControl)
{
    CKTKCommandBar toolBar;
    toolBar.SetPosition(ktkBarTop);
    toolBar.SetClientSize(CSize(100, 24));
    CKTKPopupBar popupBar;
    popupBar.SetClientSize(CSize(100, 60));
    CKTKControl control;
    // The sizes are asked for before the control has a rectangle, so they depend on the kind of
    // bar and not on where the control is.
    EXPECT_EQ(look.DrawCommandBarSeparator(nullptr, &toolBar, &control, FALSE), CSize(6, 6));
    EXPECT_EQ(look.DrawCommandBarSeparator(nullptr, &popupBar, &control, FALSE), CSize(8, 8));

    Canvas onToolBar(100, 24, kBack);
    control.SetRect(CRect(40, 2, 62, 22));
    look.DrawCommandBarSeparator(&onToolBar.Dc(), &toolBar, &control, TRUE);
    // The control covers rows 2 to 21, so rows 1 and 22 show that the line follows the bar's
    // height. With the control's left at 40, shadow falls at 36 and light at 37.
    for (int y : {1, 12, 22}) {
        EXPECT_EQ(onToolBar.At(36, y), kShadow) << y;
        EXPECT_EQ(onToolBar.At(37, y), kLight) << y;
        EXPECT_EQ(onToolBar.At(38, y), kBack) << y;
    }

    Canvas onPopup(100, 60, kBack);
    control.SetRect(CRect(3, 30, 97, 50));
    look.DrawCommandBarSeparator(&onPopup.Dc(), &popupBar, &control, TRUE);
    // The control's top is 30, so the etched pair takes rows 25 and 26. The line is inset: it
    // starts at x = 14 and has ended by x = 86 on a bar 100 wide.
    EXPECT_EQ(onPopup.At(14, 25), kShadow);
    EXPECT_EQ(onPopup.At(50, 26), kLight);
    EXPECT_EQ(onPopup.At(13, 25), kBack);
    EXPECT_EQ(onPopup.At(86, 25), kBack);
}

TEST_F(ClassicLookTest, BarBackgroundsAndBorders)
{
    struct Case {
        KTKBarPosition position;
        BOOL flat;
        COLORREF corner;
        COLORREF inner;
    };
    // The flat flag removes the light edge of a docked bar, but a floating bar keeps its border
    // even when flat. That border has face outside, light inside it and dark shadow at the far
    // corner.
    const Case cases[] = {
        {ktkBarTop, FALSE, kLight, kFace},
        {ktkBarTop, TRUE, kFace, kFace},
        {ktkBarFloating, TRUE, kFace, kLight},
        {ktkBarPopup, FALSE, kFace, kLight},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(CSize(40, 20));
        // One look serves all the rows, so the flag is set on every pass, before the fill that
        // reads it.
        look.m_bFlatToolBar = c.flat;
        Canvas canvas(40, 20, kBack);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);
        EXPECT_EQ(canvas.At(0, 0), c.corner) << c.position;
        EXPECT_EQ(canvas.At(1, 1), c.inner) << c.position;
        EXPECT_EQ(canvas.At(20, 10), kFace) << c.position;
        if (c.position == ktkBarFloating || c.position == ktkBarPopup) {
            EXPECT_EQ(canvas.At(39, 19), kDarkShadow) << c.position;
        }
    }
}

TEST_F(ClassicLookTest, BordersFollowTheBarTypeNotItsPosition)
{
    CKTKCommandBar toolBar;
    CKTKPopupBar popupBar;
    CKTKPopupToolBar popupToolBar;
    struct Case {
        const char* name;
        CKTKCommandBar* pBar;
        KTKBarPosition position;
        CRect borders;
    };
    // The CRect holds four border widths, not an area. A popup bar gets 3 even when floating, and
    // a popup tool bar gets 2 even at the popup position.
    const Case cases[] = {
        {"menu shown as a popup", &popupBar, ktkBarPopup, CRect(3, 3, 3, 3)},
        {"menu floating", &popupBar, ktkBarFloating, CRect(3, 3, 3, 3)},
        {"tool bar shown as a popup", &popupToolBar, ktkBarPopup, CRect(2, 2, 2, 2)},
        {"tool bar at the popup position", &toolBar, ktkBarPopup, CRect(2, 2, 2, 2)},
        {"tool bar floating", &toolBar, ktkBarFloating, CRect(2, 2, 2, 2)},
        {"tool bar docked", &toolBar, ktkBarTop, CRect(2, 2, 2, 2)},
    };
    for (const Case& c : cases) {
        c.pBar->SetPosition(c.position);
        EXPECT_EQ(look.GetCommandBarBorders(c.pBar), c.borders) << c.name;
    }
}

TEST_F(ClassicLookTest, TearOffStripAndDialogGripper)
{
    Canvas canvas(40, 10, kBack);
    EXPECT_EQ(look.DrawTearOffGripper(nullptr, CRect(0, 0, 40, 8), FALSE, FALSE), CSize(0, 8));
    look.DrawTearOffGripper(&canvas.Dc(), CRect(0, 0, 40, 8), TRUE, TRUE);
    // PaintFlat does not set the caption colour, so the expected value is read back from the look.
    // The strip stops short of its rectangle: row 6 is painted, while row 7, still inside the
    // height of 8, is not.
    EXPECT_EQ(canvas.At(10, 6), look.GetColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(canvas.At(10, 7), kBack);

    CKTKCommandBar bar;
    bar.SetClientSize(CSize(40, 30));
    const CSize size = look.DrawDialogBarGripper(nullptr, &bar, FALSE);
    EXPECT_EQ(size.cx, 6);
    EXPECT_GE(size.cy, 22);
}

} // namespace

} // namespace commandbar_classic_look_test
