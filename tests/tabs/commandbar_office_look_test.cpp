// The flat look: control states and text colours as decision tables, bar
// backgrounds, grippers and the tear-off strip, drawn into 32-bit memory
// DCs with a colour of its own for every colour index.

#include <gtest/gtest.h>

#include "canvas.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/themes/OfficeTheme.h"

namespace {

constexpr COLORREF kBack = RGB(1, 2, 3);

// A distinct colour per index, so a pixel names the index drawn.
COLORREF IndexColor(int nIndex)
{
    return RGB(100 + nIndex, 3 * nIndex, 250 - nIndex);
}

class OfficeLookTest : public testing::Test {
protected:
    OfficeLookTest()
    {
        look.RefreshMetrics();
        int indexes[CKTKPaintManager::kColorCount];
        COLORREF colors[CKTKPaintManager::kColorCount];
        for (int i = 0; i < CKTKPaintManager::kColorCount; ++i) {
            indexes[i] = i;
            colors[i] = IndexColor(i);
        }
        look.SetColors(CKTKPaintManager::kColorCount, indexes, colors);
    }

    CKTKOfficeTheme look;
};

KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, BOOL popuped, int position)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.bPopuped = popuped;
    state.barPosition = position;
    state.barType = position == ktkBarPopup ? ktkBarTypePopup : ktkBarTypeNormal;
    return state;
}

TEST_F(OfficeLookTest, ButtonBorderAndFillByState)
{
    struct Case {
        const char* name;
        KTKControlDrawState state;
        int border;
        int fill;
    };
    const Case cases[] = {
        {"popup open", State(1, 1, TRUE, 1, TRUE, ktkBarTop), 43, 30},
        {"indeterminate, hot", State(1, 0, TRUE, 2, FALSE, ktkBarTop), 50, 33},
        {"indeterminate", State(0, 0, TRUE, 2, FALSE, ktkBarTop), 37, 51},
        {"checked, hot", State(1, 0, TRUE, 1, FALSE, ktkBarTop), 50, 33},
        {"checked", State(0, 0, TRUE, 1, FALSE, ktkBarTop), 37, 36},
        {"checked and pressed", State(0, 1, TRUE, 1, FALSE, ktkBarTop), 32, 31},
        {"held down", State(0, 2, TRUE, 0, FALSE, ktkBarTop), 50, 33},
        {"hot and pressed", State(1, 1, TRUE, 0, FALSE, ktkBarTop), 50, 33},
        {"hot", State(1, 0, TRUE, 0, FALSE, ktkBarTop), 32, 31},
        {"pressed", State(0, 1, TRUE, 0, FALSE, ktkBarTop), 32, 31},
        {"plain", State(0, 0, TRUE, 0, FALSE, ktkBarTop), -1, -1},
        {"disabled, keyboard, in a menu", State(2, 0, FALSE, 1, FALSE, ktkBarPopup), 32, 41},
        {"disabled, keyboard, checked", State(3, 0, FALSE, 1, FALSE, ktkBarTop), 32, 33},
        {"disabled, keyboard", State(2, 0, FALSE, 0, FALSE, ktkBarTop), 32, 31},
        {"disabled, checked, in a menu", State(0, 0, FALSE, 1, FALSE, ktkBarPopup), 58, -1},
        {"disabled, checked, on a tool bar", State(1, 0, FALSE, 1, FALSE, ktkBarTop), 58, 36},
        {"disabled", State(1, 1, FALSE, 0, FALSE, ktkBarTop), -1, -1},
    };
    for (const Case& c : cases) {
        Canvas canvas(14, 14, kBack);
        look.DrawRectangle(&canvas.Dc(), CRect(2, 2, 12, 12), c.state);
        EXPECT_EQ(canvas.At(2, 2), c.border == -1 ? (c.fill == -1 ? kBack : IndexColor(c.fill)) : IndexColor(c.border))
            << c.name;
        EXPECT_EQ(canvas.At(11, 11), c.border == -1 ? (c.fill == -1 ? kBack : IndexColor(c.fill)) : IndexColor(c.border))
            << c.name;
        EXPECT_EQ(canvas.At(6, 6), c.fill == -1 ? kBack : IndexColor(c.fill)) << c.name;
        EXPECT_EQ(canvas.At(1, 1), kBack) << c.name;
    }
}

TEST_F(OfficeLookTest, TextColourByState)
{
    struct Case {
        const char* name;
        KTKControlDrawState state;
        int index;
    };
    const Case cases[] = {
        {"menu item disabled", State(1, 0, FALSE, 0, FALSE, ktkBarPopup), 35},
        {"menu item selected", State(1, 0, TRUE, 1, FALSE, ktkBarPopup), 45},
        {"menu item", State(0, 0, TRUE, 1, FALSE, ktkBarPopup), 44},
        {"disabled", State(1, 1, FALSE, 1, TRUE, ktkBarTop), 60},
        {"popup open", State(1, 1, TRUE, 1, TRUE, ktkBarTop), 46},
        {"checked", State(0, 0, TRUE, 1, FALSE, ktkBarTop), 45},
        {"held down", State(0, 2, TRUE, 0, FALSE, ktkBarTop), 47},
        {"hot and pressed", State(1, 1, TRUE, 0, FALSE, ktkBarTop), 47},
        {"hot and checked", State(1, 0, TRUE, 1, FALSE, ktkBarTop), 47},
        {"hot", State(1, 0, TRUE, 0, FALSE, ktkBarTop), 45},
        {"pressed", State(0, 1, TRUE, 0, FALSE, ktkBarTop), 45},
        {"plain", State(0, 0, TRUE, 0, FALSE, ktkBarTop), 46},
    };
    for (const Case& c : cases)
        EXPECT_EQ(look.GetRectangleTextColor(c.state), IndexColor(c.index)) << c.name;
    // A tool-bar button drawn as a menu row.
    KTKControlDrawState row = State(0, 0, TRUE, 0, FALSE, ktkBarPopup);
    row.barType = ktkBarTypeNormal;
    EXPECT_EQ(look.GetRectangleTextColor(row), IndexColor(44));
}

TEST_F(OfficeLookTest, GripperDashesNeedRoomButTheSpaceIsAlwaysReserved)
{
    struct Case {
        KTKBarPosition position;
        CSize client;
        CSize reserved;
        int dashes;
    };
    const Case cases[] = {
        {ktkBarTop, CSize(60, 24), CSize(6, 0), 7},  // y = 5, 7, ... 17
        {ktkBarTop, CSize(60, 10), CSize(6, 0), 0},
        {ktkBarTop, CSize(60, 11), CSize(6, 0), 1},
        {ktkBarBottom, CSize(60, 12), CSize(6, 0), 1},
        {ktkBarLeft, CSize(24, 60), CSize(0, 8), 7},
        {ktkBarNone, CSize(60, 24), CSize(0, 0), 0},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(c.client);
        Canvas canvas(c.client.cx, c.client.cy, kBack);
        EXPECT_EQ(look.DrawCommandBarGripper(&canvas.Dc(), &bar, TRUE), c.reserved) << c.client.cy;
        int dashes = 0;
        const bool vertical = c.position == ktkBarLeft;
        for (int i = 0; i < (vertical ? c.client.cx : c.client.cy); ++i)
            dashes += (vertical ? canvas.At(i, 4) : canvas.At(4, i)) == IndexColor(38);
        EXPECT_EQ(dashes, c.dashes) << c.position << " " << c.client.cy;
    }
}

TEST_F(OfficeLookTest, TearOffGripShrinksOnNarrowStrips)
{
    struct Case {
        int width;
        int halfLength;
    };
    // The strip is the rectangle moved one pixel in, less one on each side.
    const Case cases[] = {{100, 16}, {54, 16}, {52, 15}, {40, 9}};
    for (const Case& c : cases) {
        Canvas canvas(c.width + 4, 12, kBack);
        EXPECT_EQ(look.DrawTearOffGripper(&canvas.Dc(), CRect(0, 0, c.width, 9), FALSE, TRUE), CSize(0, 9));
        int first = -1;
        int last = -1;
        for (int x = 0; x < c.width + 4; ++x)
            if (canvas.At(x, 3) == IndexColor(38)) {
                last = x;
                if (first < 0)
                    first = x;
            }
        const int centre = (2 + c.width) / 2;
        EXPECT_EQ(first, centre - c.halfLength) << c.width;
        EXPECT_EQ(last, centre + c.halfLength - 1) << c.width;
        EXPECT_EQ(canvas.At(1, 4), IndexColor(41)) << c.width;
    }
}

TEST_F(OfficeLookTest, BarBackgrounds)
{
    struct Case {
        KTKBarPosition position;
        BOOL flat;
        COLORREF corner;
        COLORREF inside;
    };
    const Case cases[] = {
        {ktkBarTop, FALSE, IndexColor(COLOR_BTNFACE), IndexColor(30)},
        {ktkBarTop, TRUE, IndexColor(COLOR_BTNFACE), IndexColor(COLOR_BTNFACE)},
        {ktkBarPopup, FALSE, IndexColor(43), IndexColor(41)},
        {ktkBarFloating, FALSE, IndexColor(61), IndexColor(30)},
    };
    for (const Case& c : cases) {
        CKTKCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetClientSize(CSize(40, 20));
        look.m_bFlatToolBar = c.flat;
        Canvas canvas(40, 20, kBack);
        look.FillCommandBarEntry(&canvas.Dc(), &bar);
        EXPECT_EQ(canvas.At(0, 0), c.corner) << c.position;
        EXPECT_EQ(canvas.At(20, 10), c.inside) << c.position;
    }
}

TEST(OfficeLookSettings, FlatMenuBarsAndIconOptions)
{
    CKTKOfficeTheme look;
    EXPECT_EQ(look.GetBaseTheme(), 1);
    EXPECT_TRUE(look.m_bFlatMenuBar);
    EXPECT_EQ(look.m_nPopupBarTextPadding, 8);
    EXPECT_FALSE(look.m_bEmbossedDisabledText);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(look.GetIconOptions()[i]) << i;
}

} // namespace
