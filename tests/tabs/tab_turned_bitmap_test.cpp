// A tab drawn as at the top and turned for the strip's position.

#include <gtest/gtest.h>

#include "canvas.h"
#include "toolkit/tabs/TabTurnedBitmap.h"

namespace {

TEST(TabTurnedBitmap, TheOuterStartCornerGoesToTheStripsOuterStart)
{
    // A 30 x 12 target; the working bitmap is marked at its top left
    // (outer side, strip start) and its top right (outer side, strip end).
    const COLORREF start = RGB(200, 0, 0);
    const COLORREF end = RGB(0, 200, 0);
    const COLORREF rest = RGB(0, 0, 200);
    struct Case {
        TabPosition position;
        CRect target;
        CPoint startPixel;
        CPoint endPixel;
    };
    const Case cases[] = {
        {ktkTabPositionTop, {5, 5, 35, 17}, {5, 5}, {34, 5}},
        {ktkTabPositionBottom, {5, 5, 35, 17}, {5, 16}, {34, 16}},
        {ktkTabPositionLeft, {5, 5, 17, 35}, {5, 5}, {5, 34}},
        {ktkTabPositionRight, {5, 5, 17, 35}, {16, 5}, {16, 34}},
    };
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        CKTKTabTurnedBitmap turned(&canvas.Dc(), c.target, c.position);
        ASSERT_TRUE(turned.IsValid());
        CRect work = turned.GetWorkRect();
        EXPECT_EQ(work.Size(), CSize(30, 12)) << c.position;
        turned.Fill(rest);
        turned.GetWorkDC()->SetPixel(0, 0, start);
        turned.GetWorkDC()->SetPixel(work.right - 1, 0, end);
        turned.Draw();
        EXPECT_EQ(canvas.At(c.startPixel.x, c.startPixel.y), start) << c.position;
        EXPECT_EQ(canvas.At(c.endPixel.x, c.endPixel.y), end) << c.position;
        EXPECT_EQ(canvas.At(10, 10), rest) << c.position;
        EXPECT_EQ(canvas.At(2, 2), RGB(1, 2, 3)) << c.position;
    }
}

TEST(TabTurnedBitmap, TheBackgroundComesInTurned)
{
    Canvas canvas(40, 40);
    const CRect target(5, 5, 17, 35);
    canvas.Dc().SetPixel(16, 5, RGB(9, 99, 199));
    CKTKTabTurnedBitmap turned(&canvas.Dc(), target, ktkTabPositionRight);
    EXPECT_TRUE(turned.TakeBackground());
    EXPECT_EQ(turned.GetWorkDC()->GetPixel(0, 0), RGB(9, 99, 199));
}

TEST(TabTurnedBitmap, ABackgroundThatCannotBeCopiedLeavesTheWorkingBitmapAlone)
{
    // The DC goes away between making the bitmaps and taking the background.
    CDC source;
    source.Attach(::CreateCompatibleDC(nullptr));
    CKTKTabTurnedBitmap turned(&source, CRect(0, 0, 12, 30), ktkTabPositionRight);
    ASSERT_TRUE(turned.IsValid());
    const COLORREF fill = RGB(40, 140, 240);
    turned.Fill(fill);
    ::DeleteDC(source.GetSafeHdc());
    EXPECT_FALSE(turned.TakeBackground());
    EXPECT_EQ(turned.GetWorkDC()->GetPixel(0, 0), fill);
    EXPECT_EQ(turned.GetWorkDC()->GetPixel(29, 11), fill);
    source.Detach();
}

} // namespace
