// The bitmap a view keeps for its paints: of the size asked for, and each
// paint starting from the DC's state as made, whatever the last one set.
#include <gtest/gtest.h>

#include <windows.h>

#include "geometrypages/BackBuffer.h"

namespace {

SIZE BitmapSize(CDC& dc)
{
    // Starts zeroed, so a failed query reads as 0 x 0 and cannot match a size asked for.
    BITMAP bitmap{};
    ::GetObjectW(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP), sizeof bitmap, &bitmap);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

TEST(BackBuffer, FollowsTheSizeAskedFor)
{
    CDC screen;
    // The DC comes from GetDC, so it has to be detached and given back with ReleaseDC; left
    // attached, the CDC destructor would call DeleteDC on it.
    screen.Attach(::GetDC(nullptr));
    BackBuffer buffer;
    // The sizes shrink, grow and then repeat, so a bitmap that is merely large enough does not
    // pass.
    for (const CSize size : {CSize(300, 200), CSize(100, 50), CSize(640, 480), CSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        CDC& dc = buffer.Begin(screen, size);
        EXPECT_EQ(size.cx, BitmapSize(dc).cx);
        EXPECT_EQ(size.cy, BitmapSize(dc).cy);
        buffer.End();
    }
    ::ReleaseDC(nullptr, screen.Detach());
}

TEST(BackBuffer, EachPaintStartsFromTheStateAsMade)
{
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    BackBuffer buffer;
    CDC& first = buffer.Begin(screen, CSize(64, 32));
    const HGDIOBJ pen = ::GetCurrentObject(first.GetSafeHdc(), OBJ_PEN);
    const COLORREF text = first.GetTextColor();
    const COLORREF background = first.GetBkColor();
    // Still selected when End is called, so the next Begin has to bring back the first pen. It
    // lives until the test returns, after the second paint.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    first.SelectObject(&red);
    first.SetBkMode(TRANSPARENT);
    first.SetTextColor(RGB(1, 2, 3));
    first.SetBkColor(RGB(4, 5, 6));
    first.MoveTo(20, 10);
    buffer.End();

    CDC& second = buffer.Begin(screen, CSize(64, 32));
    EXPECT_EQ(pen, ::GetCurrentObject(second.GetSafeHdc(), OBJ_PEN));
    EXPECT_EQ(OPAQUE, ::GetBkMode(second.GetSafeHdc()));
    EXPECT_EQ(text, second.GetTextColor());
    EXPECT_EQ(background, second.GetBkColor());
    // Starts at -1 so that a failed query is not taken for the expected origin.
    POINT position{-1, -1};
    ::GetCurrentPositionEx(second.GetSafeHdc(), &position);
    EXPECT_EQ(0, position.x);
    EXPECT_EQ(0, position.y);
    EXPECT_EQ(64, BitmapSize(second).cx);
    buffer.End();
    ::ReleaseDC(nullptr, screen.Detach());
}

} // namespace
