// The window record, the canvas geometry and the window frames, as plain
// values.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wall/WallFrames.h"
#include "wall/WallGeometry.h"
#include "wall/WallSubScreen.h"
#include "wall/WindowInfo.h"

namespace {

// Checks the wall's arithmetic and text formats with fixed numbers, without a window, a device or
// a database. Canvas pixels are what is drawn and wall pixels what the frames carry; ScaleRect
// leads from one to the other, and a sub-screen's wall rectangles have the canvas offset added.
// The frame tests then cover the texts sent and the replies read back. SameRect goes field by
// field because RECT has no equality operator.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WindowRecordTest, ConstructorDefaultsAndLayout)
{
    const stWindowInfo record;
    for (const RECT* rect : {&record.rcCanvas, &record.rcCanvasRestore, &record.rcBtnClose, &record.rcBtnRestore,
                             &record.rcBtnFull, &record.rcBtnSnap, &record.rcTitle, &record.rcWall,
                             &record.rcWallRestore})
        EXPECT_TRUE(SameRect(RECT{}, *rect));
    EXPECT_EQ(1, record.nZOrder);
    EXPECT_EQ(1, record.nSource);
    EXPECT_EQ(1, record.nWindowId);
    EXPECT_EQ(0, record.nFullWall);
    EXPECT_EQ(0, record.nZoomState);
    EXPECT_EQ(0, record.bLocked);
    // Compares the full size of the field and not just up to the first zero, so leftover bytes
    // behind the terminator would show.
    EXPECT_EQ(std::string(kWindowNameSize, '\0'), std::string(record.szName, kWindowNameSize));

    // Little-endian fields at their file offsets.
    stWindowInfo filled;
    // Four different bytes make the order visible: 0x01020304 must start with 04 at offset 188 and
    // end with 01 at 191.
    filled.rcWall = {0x01020304, 5, 6, 7};
    filled.nWindowId = 0x0A0B0C0D;
    filled.bLocked = 1;
    unsigned char bytes[kWindowRecordSize];
    std::memcpy(bytes, &filled, sizeof bytes);
    EXPECT_EQ(0x04, bytes[188]);
    EXPECT_EQ(0x01, bytes[191]);
    // The window id takes the four bytes from 184, right before the wall rectangle at 188.
    EXPECT_EQ(0x0D, bytes[184]);
    EXPECT_EQ(1, bytes[228]);
}

TEST(WallCanvasTest, ScaleMovesInStepsOfOneTwentieth)
{
    struct Case {
        int areaWidth, areaHeight, wallWidth, wallHeight;
        RECT canvas;
    };
    // The scale is s twentieths, the largest s that fits. For 2048 x 768 in 1000 x 600, s = 10
    // would need 1024 pixels of width, so s = 9 gives 921 x 345 after cutting the fractions, and
    // (1000 - 921) / 2 = 39 and (600 - 345) / 2 = 127 are the margins.
    const Case cases[] = {
        // s = 9: 921 x 345 centred in 1000 x 600.
        {1000, 600, 2048, 768, {39, 127, 960, 472}},
        // s = 10 by width and height alike.
        {1920, 1080, 3840, 2160, {0, 0, 1920, 1080}},
        {1000, 1000, 1920, 1080, {20, 230, 980, 770}},
    };
    for (const Case& c : cases) {
        const std::optional<RECT> canvas = WallCanvas({0, 0, c.areaWidth, c.areaHeight}, c.wallWidth, c.wallHeight);
        ASSERT_TRUE(canvas);
        EXPECT_TRUE(SameRect(c.canvas, *canvas)) << canvas->left << "," << canvas->top << "," << canvas->right << ","
                                                 << canvas->bottom;
    }
    EXPECT_EQ(921, RectWidth(*WallCanvas({0, 0, 1000, 600}, 2048, 768)));
    EXPECT_EQ(345, RectHeight(*WallCanvas({0, 0, 1000, 600}, 2048, 768)));
    // A wall without size computes nothing.
    EXPECT_FALSE(WallCanvas({0, 0, 1000, 600}, 0, 768));
    EXPECT_FALSE(WallCanvas({0, 0, 1000, 600}, 2048, 0));
    // The drawing area leaves 205 pixels free at the left, 33 at the top, 5 at the right and 3 at
    // the bottom.
    EXPECT_TRUE(SameRect(RECT{205, 33, 1205, 633}, WallDrawingArea({0, 0, 1210, 636})));
}

TEST(WallCanvasTest, EdgeZonesAreTestedInTableOrder)
{
    const RECT w{100, 100, 200, 180};
    struct Case {
        POINT p;
        int edges;
    };
    // A corner carries the flags of both its edges. The left zone takes in x = 100 but not 105,
    // and the last column of the window is 199, since 200 already lies outside.
    const Case cases[] = {
        {{100, 140}, kEdgeLeft},          {{199, 140}, kEdgeRight},        {{150, 100}, kEdgeTop},
        {{150, 179}, kEdgeBottom},        {{100, 100}, kEdgeTop | kEdgeLeft}, {{199, 179}, kEdgeRight | kEdgeBottom},
        {{100, 179}, kEdgeLeft | kEdgeBottom}, {{199, 100}, kEdgeTop | kEdgeRight}, {{150, 140}, kEdgeNone},
        // Right and bottom edges lie outside the rectangle.
        {{200, 140}, kEdgeNone},          {{105, 140}, kEdgeNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.edges, FindEdgeZone(w, c.p).edges) << c.p.x << "," << c.p.y;
}

TEST(WallCanvasTest, ResizingStopsFiveCanvasPixelsShort)
{
    const RECT w{100, 100, 200, 180};
    // The left edge is pulled to 260, beyond the right edge at 200, and stops at 195; the opposite
    // edge does not move.
    EXPECT_TRUE(SameRect(RECT{195, 100, 200, 180}, DragWindowRect(w, kEdgeLeft, {260, 0}, {})));
    EXPECT_TRUE(SameRect(RECT{100, 100, 105, 180}, DragWindowRect(w, kEdgeRight, {20, 0}, {})));
    EXPECT_TRUE(SameRect(RECT{100, 175, 200, 180}, DragWindowRect(w, kEdgeTop, {0, 400}, {})));
    EXPECT_TRUE(SameRect(RECT{100, 100, 200, 105}, DragWindowRect(w, kEdgeBottom, {0, 0}, {})));
    // Without an edge the whole window moves by the difference of the two points: 20 - 10 = 10 to
    // the right and 15 - 20 = -5 down, with its size unchanged.
    EXPECT_TRUE(SameRect(RECT{110, 95, 210, 175}, DragWindowRect(w, kEdgeNone, {20, 15}, {10, 20})));
}

// A small window shows the lines that fit whole and leaves out the rest,
// the size line first, never half of one.
TEST(WallCanvasTest, AWindowShowsOnlyTheInfoLinesThatFitWhole)
{
    // The heights sit on both sides of a limit: 125 holds six lines and 124 five, 105 five and 104
    // four, 20 one and 19 none. At 200 it is still six, so more height adds no line.
    const struct {
        int height;
        int lines;
    } cases[] = {{200, 6}, {125, 6}, {124, 5}, {105, 5}, {104, 4}, {70, 3}, {20, 1}, {19, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, WindowInfoLinesThatFit(c.height, 14)) << c.height;
}

TEST(WallCanvasTest, SnapLinesNeedAGridAndAWall)
{
    // Zero columns leave x empty, zero rows leave y empty, and a wall without width gives no x
    // lines either; with no lines at all there is nothing to snap to.
    EXPECT_TRUE(BuildSnapLines(2048, 768, 0, 0, {}).x.empty());
    EXPECT_TRUE(BuildSnapLines(2048, 768, 3, 0, {}).y.empty());
    EXPECT_TRUE(BuildSnapLines(0, 768, 3, 3, {}).x.empty());
    EXPECT_FALSE(SnapRectToLines({1, 2, 3, 4}, SnapLines{}));

    // Two columns of 2048 / 2 = 1024 and three rows of 768 / 3 = 256, all shifted by the offset
    // 10, 20.
    const SnapLines lines = BuildSnapLines(2048, 768, 2, 3, {10, 20});
    EXPECT_EQ((std::vector<int>{10, 1034, 2058}), lines.x);
    EXPECT_EQ((std::vector<int>{20, 276, 532, 788}), lines.y);
    // Left and top go back to the line before them, 100 to 10 and 300 to 276. Right and bottom go
    // on to the next line less one, 1100 to 2057 and 500 to 531, so neighbouring windows do not
    // share a pixel.
    const std::optional<RECT> fitted = SnapRectToLines({100, 300, 1100, 500}, lines);
    ASSERT_TRUE(fitted);
    EXPECT_TRUE(SameRect(RECT{10, 276, 2057, 531}, *fitted));
    // Beyond the last line the last line less one.
    EXPECT_TRUE(SameRect(RECT{10, 20, 2057, 787}, *SnapRectToLines({0, 0, 3000, 900}, lines)));
}

// A typed window ends at its last pixel; typed numbers of any size give
// edges within 2^29 of the origin instead of wrapped ones.
TEST(WallCanvasTest, TypedWindowRectsNeverWrap)
{
    constexpr LONG kFar = 1 << 29;
    // In the ordinary case the left edge is 100 + 10 = 110 and the right one 110 + 100 - 1 = 209.
    // The extreme numbers would overflow an int in the same sums and end at the limit instead.
    const struct {
        const char* name;
        int left, top, width, height;
        RECT expected;
    } cases[] = {
        {"ordinary", 10, 20, 100, 50, {110, 220, 209, 269}},
        {"widest", 5, 0, INT32_MAX, 10, {105, 200, kFar, 209}},
        {"highest", 0, 5, 10, INT32_MAX, {100, 205, 109, kFar}},
        {"far left", INT32_MIN, 0, 10, 10, {-kFar, 200, -kFar, 209}},
        {"negative width", 0, 0, INT32_MIN, 10, {100, 200, -kFar, 209}},
    };
    for (const auto& c : cases) {
        const RECT r = TypedWindowRect(c.left, c.top, c.width, c.height, POINT{100, 200});
        EXPECT_TRUE(::EqualRect(&r, &c.expected)) << c.name << ": " << r.left << "," << r.top << "," << r.right << ","
                                                  << r.bottom;
    }
}

TEST(WallSubScreenTest, AdoptingACanvasShiftsScaledRectanglesByTheOffsetChange)
{
    WallSubScreen sub;
    sub.wallWidth = 2048;
    sub.wallHeight = 768;
    sub.layoutCanvas = {244, 160, 1165, 505};
    // The offset is the canvas corner in wall pixels, rounded: 244 * 2048 / 921 is about 542.6 and
    // becomes 543.
    const POINT before = sub.CanvasOffset(sub.layoutCanvas);
    EXPECT_EQ(543, before.x);
    EXPECT_EQ(356, before.y);
    stWindowInfo w;
    // Stored with the offset added, so the window's own place on the wall is 100, 50 to 611, 305.
    w.rcWall = w.rcWallRestore = {before.x + 100, before.y + 50, before.x + 611, before.y + 305};
    sub.windows.push_back(w);

    // Again 921 x 345, just elsewhere, so the scale stays and the offset alone changes.
    const RECT moved{100, 60, 1021, 405};
    sub.AdoptCanvas(moved);
    const POINT after = sub.CanvasOffset(moved);
    const stWindowInfo& r = sub.windows[0];
    EXPECT_TRUE(SameRect(RECT{after.x + 100, after.y + 50, after.x + 611, after.y + 305}, r.rcWall));
    EXPECT_TRUE(SameRect(r.rcWall, r.rcWallRestore));
    // The canvas rectangle must be worked out anew from the shifted wall rectangle.
    EXPECT_TRUE(SameRect(ScaleRect(r.rcWall, 921, 2048), r.rcCanvas));
    EXPECT_TRUE(SameRect(moved, sub.layoutCanvas));

    // Without a wall size nothing moves.
    WallSubScreen empty;
    empty.windows.push_back(w);
    empty.AdoptCanvas(moved);
    EXPECT_TRUE(SameRect(w.rcWall, empty.windows[0].rcWall));
}

TEST(WallSubScreenTest, StackingIsRenumberedInOrder)
{
    WallSubScreen sub;
    // The windows stay where they are in the list and only their numbers close up to 1 to 4. The
    // two with 3 come lowest, and the earlier one in the list gets the lower number.
    for (int z : {7, 3, 9, 3}) {
        stWindowInfo w;
        w.nZOrder = z;
        sub.windows.push_back(w);
    }
    sub.RenumberStacking();
    std::vector<int> numbers;
    for (const stWindowInfo& w : sub.windows)
        numbers.push_back(w.nZOrder);
    EXPECT_EQ((std::vector<int>{3, 1, 4, 2}), numbers);
}

TEST(WallFramesTest, FramesCarryWallPixels)
{
    const RECT wall{0, 10, 1023, 767};
    // The rectangle goes out as its four edges, not as a width and height.
    EXPECT_EQ("<OPEN,3A,2,254,0,10,1023,767>", OpenWindowFrame(3, 'A', 2, 254, wall));
    EXPECT_EQ("<SIZE,1B,5,0,0,10,1023,767>", SizeWindowFrame(1, 'B', 5, 0, wall));
    EXPECT_EQ("<SHUT,4A>", CloseWindowFrame(4, 'A'));
    // 255 in the window's place shuts all windows of the group.
    EXPECT_EQ("<SHUT,255B>", ClearWindowsFrame('B'));
    EXPECT_EQ("<MOVZ,2A,3>", StackWindowFrame(2, 'A', 3));
    EXPECT_EQ("<8,SALL>", StoreAllFrame(8));
    EXPECT_EQ("<7,CALL,5>", CallSceneFrame(7, 5));
    EXPECT_EQ("<8,SAVE,0>", SaveSceneFrame(8, 0));
    EXPECT_EQ("<SOPS,3A,2,1920,0,3839,1079>", OutputPositionFrame(3, 'A', 2, {1920, 0, 3839, 1079}));
}

TEST(WallFramesTest, RepliesOtherThanOkOrValuesAreRefusals)
{
    struct Case {
        const char* reply;
        WallReply kind;
    };
    // A leading number before RTOK does no harm. The closing bracket matters: "<8,CALL>" counts as
    // values, the same text cut short as a refusal.
    const Case cases[] = {
        {"<RTOK>", WallReply::Ok},
        {"<8,RTOK>", WallReply::Ok},
        {"<RTER,5>", WallReply::Refused},
        {"<RTNS,1>", WallReply::Refused},
        {"garbage", WallReply::Refused},
        {"", WallReply::Refused},
        {"<8,CALL", WallReply::Refused},
        {"<8,CALL>", WallReply::Values},
        {"<SOPS,1A,2>", WallReply::Values},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, ClassifyWallReply(c.reply)) << c.reply;
}

TEST(WallFramesTest, SceneEchoGroups)
{
    // The echo has a number before CALL; the same word at the front of a frame is something else.
    EXPECT_TRUE(IsSceneCallEcho("<8,CALL>"));
    EXPECT_FALSE(IsSceneCallEcho("<CALL,0A,0>"));
    EXPECT_FALSE(IsSceneCallEcho("<8,SAVE,1>"));

    EXPECT_TRUE(ParseSceneWindowGroups("<8,CALL>").empty());
    // Nine values make a group: state, window, source and extra byte first, the corners x1 and y1
    // last. The second group starts at 255.
    const std::vector<SceneWindowEntry> two =
        ParseSceneWindowGroups("<8,CALL,1,4,2,3,0,0,0,99,49,255,1,1,1,0,5,5,6,6>");
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ(1, two[0].state);
    EXPECT_EQ(4, two[0].windowId);
    EXPECT_EQ(2, two[0].source);
    EXPECT_EQ(3, two[0].extraByte);
    EXPECT_EQ(99, two[0].x1);
    EXPECT_EQ(49, two[0].y1);
    EXPECT_EQ(255, two[1].state);
    // A short or garbled group ends the list.
    EXPECT_EQ(1u, ParseSceneWindowGroups("<8,CALL,1,4,2,3,0,0,0,99,49,1,2,3>").size());
    // The letter stands in the first group, so nothing at all is kept.
    EXPECT_EQ(0u, ParseSceneWindowGroups("<8,CALL,1,x,2,3,0,0,0,99,49>").size());

    // More than eight groups keep the first eight.
    std::string nine = "<8,CALL";
    // The window ids run from 1 to 9, so the last id kept tells which end of the list was cut.
    for (int i = 1; i <= 9; ++i)
        nine += "," + std::to_string(1) + "," + std::to_string(i) + ",1,1,0,0,0,10,10";
    nine += ">";
    const std::vector<SceneWindowEntry> kept = ParseSceneWindowGroups(nine);
    ASSERT_EQ(kMaxSceneWindows, kept.size());
    EXPECT_EQ(8, kept.back().windowId);
}

} // namespace
