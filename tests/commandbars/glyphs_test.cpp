// Glyphs every look inherits, drawn into 32-bit memory DCs.

#include <gtest/gtest.h>

#include "canvas.h"
#include "test_look.h"

namespace {

// The four colours differ from each other, so a pixel tells which of them painted it.
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kInk = RGB(200, 0, 100);
constexpr COLORREF kShadow = RGB(90, 90, 90);
constexpr COLORREF kLight = RGB(250, 250, 250);

class GlyphsTest : public testing::Test {
protected:
    GlyphsTest()
    {
        look.RefreshMetrics();
        // The look's shadow and highlight are replaced by known colours, so the gripper and
        // separator pixels do not depend on the system's scheme.
        const int indexes[] = {COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
        const COLORREF colors[] = {kShadow, kLight};
        look.SetColors(2, indexes, colors);
    }

    TestLook look;
};

TEST_F(GlyphsTest, CheckAndRadioBoxesAre13By13)
{
    Canvas canvas(20, 20, kBack);
    for (int checked = 0; checked <= 2; ++checked) {
        // The first flag after the rectangle chooses between measuring and drawing. The check box
        // is measured here and the radio button below is drawn, and both must report the same size
        // in each state from 0 to 2.
        EXPECT_EQ(look.DrawCheckMarkGlyph(&canvas.Dc(), CRect(0, 0, 13, 13), FALSE, FALSE, FALSE, checked, TRUE),
                  CSize(13, 13));
        EXPECT_EQ(look.DrawRadioMarkGlyph(&canvas.Dc(), CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, checked, TRUE),
                  CSize(13, 13));
    }
    // Measuring draws nothing.
    Canvas measured(20, 20, kBack);
    look.DrawCheckMarkGlyph(&measured.Dc(), CRect(0, 0, 13, 13), FALSE, FALSE, FALSE, 1, TRUE);
    EXPECT_EQ(measured.At(6, 6), kBack);
}

TEST_F(GlyphsTest, AnIndeterminateUnthemedBoxIsAnInactiveCheckedOne)
{
    Canvas indeterminate(13, 13, kBack);
    look.DrawCheckMarkGlyph(&indeterminate.Dc(), CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, 2, TRUE);
    Canvas inactive(13, 13, kBack);
    inactive.Dc().DrawFrameControl(CRect(0, 0, 13, 13), DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    Canvas checked(13, 13, kBack);
    look.DrawCheckMarkGlyph(&checked.Dc(), CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, 1, TRUE);
    bool sameAsInactive = true;
    bool sameAsChecked = true;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            sameAsInactive = sameAsInactive && indeterminate.At(x, y) == inactive.At(x, y);
            sameAsChecked = sameAsChecked && indeterminate.At(x, y) == checked.At(x, y);
        }
    EXPECT_TRUE(sameAsInactive);
    // Without this the match above could be trivial: it shows that the inactive box really looks
    // different from the one drawn for state 1.
    EXPECT_FALSE(sameAsChecked);
}

TEST_F(GlyphsTest, DropDownTriangleGrowsWithTheRectangle)
{
    struct Case {
        int width;
        // Half the triangle's width, and also its height. For width 20, s is 6, so xc = 10 and y =
        // 10 - 3 = 7: the corners are (4, 7) and (16, 7) and the tip is (10, 13).
        int s;
    } cases[] = {{11, 2}, {12, 2}, {20, 6}};
    for (const Case& c : cases) {
        Canvas canvas(c.width, 20, kBack);
        look.DrawDropDownGlyph(&canvas.Dc(), CRect(0, 0, c.width, 20), kInk);
        const int xc = c.width / 2;
        const int y = 10 - c.s / 2;
        EXPECT_EQ(canvas.At(xc - c.s, y), kInk) << c.width;
        EXPECT_EQ(canvas.At(xc + c.s, y), kInk) << c.width;
        EXPECT_EQ(canvas.At(xc, y + c.s), kInk) << c.width;
        // The last three probes sit one pixel outside the left corner, the tip and the top edge,
        // so a larger triangle fails too.
        EXPECT_EQ(canvas.At(xc - c.s - 1, y), kBack) << c.width;
        EXPECT_EQ(canvas.At(xc, y + c.s + 1), kBack) << c.width;
        EXPECT_EQ(canvas.At(xc, y - 1), kBack) << c.width;
    }
}

TEST_F(GlyphsTest, SmoothCircleOnlyForASquare)
{
    Canvas canvas(20, 20, kBack);
    look.FillSmoothCircle(&canvas.Dc(), CRect(0, 0, 12, 10), kInk, kInk);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y;

    // The same canvas can be used again because the loop above has shown it untouched by the 12 by
    // 10 rectangle.
    look.FillSmoothCircle(&canvas.Dc(), CRect(0, 0, 12, 12), kInk, kInk);
    EXPECT_EQ(canvas.At(5, 5), kInk);
    EXPECT_EQ(canvas.At(0, 0), kBack);
}

TEST_F(GlyphsTest, CheckMarkPointListsByLayout)
{
    // Left to right: the mark's low point is at (xc - 2, yc + 2).
    Canvas ltr(20, 20, kBack);
    look.DrawCheckMark(&ltr.Dc(), CRect(0, 0, 20, 20), TRUE, kInk);
    // The centre is (10, 10), which puts the low point at (8, 12). Row 13 must stay empty here, or
    // the thick mark's pixel there would prove nothing.
    EXPECT_EQ(ltr.At(8, 11), kInk);
    EXPECT_EQ(ltr.At(8, 12), kInk);
    EXPECT_EQ(ltr.At(8, 13), kBack);

    // With the thick switch the shape repeats one pixel lower.
    look.m_bThickCheckMark = TRUE;
    Canvas thick(20, 20, kBack);
    look.DrawCheckMark(&thick.Dc(), CRect(0, 0, 20, 20), TRUE, kInk);
    EXPECT_EQ(thick.At(8, 13), kInk);
    // The switch has to be off again before the next part, which expects the lowest ink in row 12,
    // not 13.
    look.m_bThickCheckMark = FALSE;

    // Right to left: the second list, whose low point is at (xc, yc + 2) and
    // which the DC mirrors on output.
    Canvas rtl(20, 20, kBack);
    ::SetLayout(rtl.Handle(), LAYOUT_RTL);
    look.DrawCheckMark(&rtl.Dc(), CRect(0, 0, 20, 20), TRUE, kInk);
    ::SetLayout(rtl.Handle(), 0);
    // The low point mirrored: x = 19 - xc; the first list would put it at
    // 19 - (xc - 2).
    int lowestY = -1;
    int lowestX = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (rtl.At(x, y) == kInk && y >= lowestY) {
                // The scan runs down the rows and left to right, and >= lets later pixels win, so
                // it ends on the rightmost pixel of the lowest inked row. That is x = 19 - 10 = 9
                // here; the first list would give 19 - 8 = 11.
                lowestY = y;
                lowestX = x;
            }
    EXPECT_EQ(lowestY, 12);
    EXPECT_EQ(lowestX, 9);
}

TEST_F(GlyphsTest, ExpandArrowInTheLooksTextColour)
{
    Canvas canvas(20, 20, kBack);
    // No colour is passed in, so the arrow's colour has to come from the look itself.
    look.DrawExpandArrow(&canvas.Dc(), nullptr, 10, 10, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(10, 10), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(8, 9), TestLook::kRectangleText);
    EXPECT_EQ(canvas.At(10, 12), kBack);
}

TEST_F(GlyphsTest, StatusGripperRidgesAndSeparator)
{
    // A real status bar's gripper rectangle is not at the origin.
    const CRect rects[] = {CRect(0, 0, 30, 20), CRect(40, 15, 70, 35)};
    for (const CRect& rc : rects) {
        Canvas canvas(80, 40, kBack);
        look.DrawStatusBarGripper(&canvas.Dc(), rc);
        // These are the right and bottom edges, not sizes. For the second rectangle they are 70
        // and 35, so a gripper placed by width and height would miss the probes.
        const int w = rc.right;
        const int h = rc.bottom;
        // Three ridges, four pixels apart, each two shadow pixels with a light one to their left.
        // With the right edge at 30 the shadows are at x 27 and 26, 23 and 22, 19 and 18, and the
        // light pixels at 25, 21 and 17.
        for (int off : {0, 4, 8}) {
            EXPECT_EQ(canvas.At(w - off - 3, h - 2), kShadow) << off << " at " << rc.left;
            EXPECT_EQ(canvas.At(w - off - 4, h - 2), kShadow) << off << " at " << rc.left;
            EXPECT_EQ(canvas.At(w - off - 5, h - 2), kLight) << off << " at " << rc.left;
        }
        // A fourth ridge, at offset 12, would put its first shadow pixel here.
        EXPECT_EQ(canvas.At(w - 15, h - 2), kBack) << rc.left;
        // Nothing outside the rectangle.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                if (!rc.PtInRect(CPoint(x, y))) {
                    ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y << " at " << rc.left;
                }
    }

    Canvas separator(10, 10, kBack);
    look.DrawStatusBarPaneSeparator(&separator.Dc(), CRect(5, 0, 9, 10), nullptr);
    // Both lines lie left of the rectangle, whose left edge is 5: shadow at x 3, light at x 4. One
    // is probed in the top row and the other in the bottom row, and the inside stays untouched.
    EXPECT_EQ(separator.At(3, 0), kShadow);
    EXPECT_EQ(separator.At(4, 9), kLight);
    EXPECT_EQ(separator.At(5, 5), kBack);
}

} // namespace
