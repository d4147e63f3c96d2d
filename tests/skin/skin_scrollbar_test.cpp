// Scroll bars drawn from laid-out records into memory DCs: disabled,
// hot, hover and pressed cells, thumbs and their grippers.

#include <gtest/gtest.h>

#include <windows.h>

#include "canvas.h"
#include "skin_draw_support.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinScrollBarInfo.h"

namespace {

using skin_test::TestFrame;

// Cell colours of the NormalBlue scroll-bar images: arrows by state 1..20.
const COLORREF kArrow[] = {
    0,
    RGB(200, 215, 250), RGB(215, 230, 255), RGB(160, 180, 240), RGB(235, 238, 245), // up
    RGB(192, 215, 250), RGB(207, 230, 255), RGB(152, 180, 240), RGB(227, 238, 245), // down
    RGB(184, 215, 250), RGB(199, 230, 255), RGB(144, 180, 240), RGB(219, 238, 245), // left
    RGB(176, 215, 250), RGB(191, 230, 255), RGB(136, 180, 240), RGB(211, 238, 245), // right
    RGB(150, 240, 150), RGB(150, 240, 160), RGB(150, 240, 170), RGB(150, 240, 180), // hover
};
// Normal, hot, pressed, disabled.
const COLORREF kThumbVert[] = {RGB(170, 195, 245), RGB(190, 210, 255), RGB(130, 160, 230), RGB(220, 225, 235)};
// The four colours of each table below are in the same order, counted from 0, so one state number
// picks matching thumb and gripper cells. The arrow table counts from 1 instead.
const COLORREF kThumbHorz[] = {RGB(175, 200, 240), RGB(195, 215, 250), RGB(135, 165, 225), RGB(225, 228, 238)};
const COLORREF kTrackVert[] = {RGB(243, 241, 236), RGB(230, 228, 220), RGB(200, 198, 190), RGB(250, 250, 248)};
const COLORREF kGripperVert[] = {RGB(80, 110, 200), RGB(90, 130, 230), RGB(60, 90, 170), RGB(180, 185, 200)};
const COLORREF kGripperHorz[] = {RGB(85, 115, 205), RGB(95, 135, 235), RGB(65, 95, 175), RGB(185, 190, 205)};

// A bar 200 pixels long and 17 thick with 17-pixel arrows; range 0..100,
// page 10.
KTK_SKINSCROLLBAR_POSINFO Bar(bool vertical, int thumbTop, int thumbLength)
{
    // Fields not set here stay zero, among them the position and the hot part. Top and bottom run
    // along the bar and left and right across it, for a horizontal bar too; just the rectangle
    // changes with the direction. The thumb is placed by the caller and need not fit the range.
    KTK_SKINSCROLLBAR_POSINFO info = {};
    info.nMax = 100;
    info.nPage = 10;
    info.pxTop = 0;
    info.pxBottom = 200;
    info.pxLeft = 0;
    info.pxRight = 17;
    info.pxUpArrow = 17;
    info.pxDownArrow = 183;
    info.pxThumbTop = thumbTop;
    info.pxThumbBottom = thumbTop + thumbLength;
    info.pxThumb = thumbLength;
    info.pxTrackStart = 17;
    info.rcBar = vertical ? CRect(0, 0, 17, 200) : CRect(0, 0, 200, 17);
    info.bVertical = vertical;
    info.nBar = vertical ? SB_VERT : SB_HORZ;
    info.bVisible = TRUE;
    return info;
}

// A point along the bar at 8 pixels across.
COLORREF At(const Canvas& canvas, const KTK_SKINSCROLLBAR_POSINFO& info, int along)
{
    // Swaps the coordinates for a horizontal bar, so one set of sample positions serves both
    // directions.
    return info.bVertical ? canvas.At(8, along) : canvas.At(along, 8);
}

class SkinScrollBarTest : public testing::Test {
protected:
    // The skin is asked for before each test; the fixture keeps a plain pointer and does not
    // release it.
    void SetUp() override { m_schema = skin_test::LoadNormalBlue(); }

    CKTKSkinManagerSchema* m_schema = nullptr;
};

// Range 0 to 9 has ten positions and a page of 10 covers them all, so there is nothing to scroll.
// A control with a normal range is drawn disabled because of its window style; the last case is
// the same control enabled, for comparison.
TEST_F(SkinScrollBarTest, BarWithoutRoomForThePageIsDrawnDisabled)
{
    struct Case {
        bool vertical;
        int nBar;
        DWORD style;
        int nMax;
        int firstArrow;
        int secondArrow;
    };
    const Case cases[] = {
        {true, SB_VERT, 0, 9, 4, 8}, // range 0..9 with a page of 10
        {false, SB_HORZ, 0, 9, 12, 16},
        {true, SB_CTL, WS_DISABLED, 100, 4, 8}, // a disabled control
        {true, SB_CTL, 0, 100, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        TestFrame frame(m_schema, WS_CHILD | c.style, 0, 17, 200);
        // A thumb is laid out in every case, so its absence from a disabled bar is decided by the
        // drawing and not by the record.
        KTK_SKINSCROLLBAR_POSINFO info = Bar(c.vertical, 50, 20);
        info.nBar = c.nBar;
        info.nMax = c.nMax;
        Canvas canvas(200, 200);
        m_schema->DrawScrollBar(&canvas.Dc(), &frame, &info);
        // Positions 1 and 198 lie inside the two 17-pixel arrows.
        EXPECT_EQ(At(canvas, info, 1), kArrow[c.firstArrow]);
        EXPECT_EQ(At(canvas, info, 198), kArrow[c.secondArrow]);
        if (c.vertical) {
            // Cell 1 is the normal first arrow, so the expected cell also tells whether this case
            // is an enabled one.
            const bool enabled = c.firstArrow == 1;
            // Disabled: no thumb, the whole track in its disabled cell.
            EXPECT_EQ(At(canvas, info, 51), enabled ? kThumbVert[0] : kTrackVert[3]);
            EXPECT_EQ(At(canvas, info, 120), enabled ? kTrackVert[0] : kTrackVert[3]);
        }
    }
}

// The lengths lie one below and exactly at the limit for each direction. The thumb itself is drawn
// either way, as its first pixel shows.
TEST_F(SkinScrollBarTest, GripperNeedsFourteenPixelsDownAndTenAcross)
{
    struct Case {
        bool vertical;
        int length;
        COLORREF centre;
    };
    const Case cases[] = {
        {true, 13, kThumbVert[0]},
        {true, 14, kGripperVert[0]},
        {false, 9, kThumbHorz[0]},
        {false, 10, kGripperHorz[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << c.length);
        TestFrame frame(m_schema, WS_CHILD, 0, 200, 200);
        KTK_SKINSCROLLBAR_POSINFO info = Bar(c.vertical, 50, c.length);
        Canvas canvas(200, 200);
        m_schema->DrawScrollBar(&canvas.Dc(), &frame, &info);
        // The middle of the thumb, where a gripper would be: 50 + 14 / 2 = 57 for the shortest
        // vertical thumb that has one.
        EXPECT_EQ(At(canvas, info, 50 + c.length / 2), c.centre);
        EXPECT_EQ(At(canvas, info, 50), c.vertical ? kThumbVert[0] : kThumbHorz[0]);
    }
}

TEST_F(SkinScrollBarTest, HotPartsAndHoverCellsWithoutTracking)
{
    struct Case {
        int hotPart;
        int upArrow;
        int downArrow;
        COLORREF pageBefore;
    };
    // As soon as some part is hot, an arrow that is not hot itself takes its hover cell, 17 for up
    // and 18 for down. The arrow under the mouse takes its own hot cell, 2 or 6. The track before
    // the thumb lights up just when it is the hot part.
    const Case cases[] = {
        {ktkScrollHitNone, 1, 5, kTrackVert[0]},
        {ktkScrollHitPageBefore, 17, 18, kTrackVert[1]}, // the mouse over the bar: hover arrows
        {ktkScrollHitFirstArrow, 2, 18, kTrackVert[0]},
        {ktkScrollHitSecondArrow, 17, 6, kTrackVert[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotPart);
        TestFrame frame(m_schema, WS_CHILD, 0, 17, 200);
        KTK_SKINSCROLLBAR_POSINFO info = Bar(true, 50, 20);
        info.nHotPart = c.hotPart;
        Canvas canvas(17, 200);
        m_schema->DrawScrollBar(&canvas.Dc(), &frame, &info);
        EXPECT_EQ(canvas.At(1, 1), kArrow[c.upArrow]);
        EXPECT_EQ(canvas.At(1, 198), kArrow[c.downArrow]);
        // 30 lies between the end of the first arrow at 17 and the thumb at 50.
        EXPECT_EQ(canvas.At(8, 30), c.pageBefore);
    }
}

TEST_F(SkinScrollBarTest, ArrowImageOfSixteenCellsHasNoHoverCells)
{
    // Sixteen cells with red values 10 to 160, so a drawn pixel tells its cell: red divided by
    // ten.
    std::vector<COLORREF> cells;
    for (int i = 1; i <= 16; i++)
        cells.push_back(RGB(10 * i, 0, 0));
    skin_test::TestSkin skin("[ScrollBar.ArrowBtn]\r\n"
                             "ImageFile = Arrows.png\r\n"
                             "ImageCount = 16\r\n"
                             "ImageLayout = Vertical\r\n",
                             {{"Arrows.png", skin_test::RgbPng(skin_test::FlatCells(17, 17, cells, true))}});
    TestFrame frame(skin.Schema(), WS_CHILD, 0, 17, 200);
    KTK_SKINSCROLLBAR_POSINFO info = Bar(true, 50, 20);
    // The same mouse position picks cells 17 and 18 in the test above. This image ends at 16, so
    // the arrows keep their normal cells, 1 and 5, with red 10 and 50.
    info.nHotPart = ktkScrollHitPageBefore;
    Canvas canvas(17, 200);
    skin.Schema()->DrawScrollBar(&canvas.Dc(), &frame, &info);
    EXPECT_EQ(canvas.At(1, 1), RGB(10, 0, 0));
    EXPECT_EQ(canvas.At(1, 198), RGB(50, 0, 0));
}

TEST_F(SkinScrollBarTest, DraggedThumbIsPressedAndNothingElseHot)
{
    struct Case {
        int trackedBar;
        int thumbState;
        int upArrow;
    };
    // Tracking this bar: the thumb and gripper pressed, the arrows in their
    // hover cells. Tracking the other bar: nothing pressed, hot or hover.
    for (const Case& c : {Case{SB_VERT, 2, 17}, Case{SB_HORZ, 0, 1}}) {
        SCOPED_TRACE(c.trackedBar);
        TestFrame frame(m_schema, WS_CHILD, 0, 17, 200);
        // The frame gets a pointer to this record, and drawing compares its bar with the one being
        // drawn. The tracking outranks the hot part: with the other bar tracked, this thumb stays
        // normal although it is marked hot.
        KTK_SKINSCROLLBAR_TRACKINFO track = {};
        track.nBar = c.trackedBar;
        track.bDragging = TRUE;
        track.nCode = 4;
        frame.trackInfo = &track;
        KTK_SKINSCROLLBAR_POSINFO info = Bar(true, 50, 20);
        info.nHotPart = ktkScrollHitThumb;
        Canvas canvas(17, 200);
        m_schema->DrawScrollBar(&canvas.Dc(), &frame, &info);
        // One pixel from the edge shows the thumb beside its gripper; the middle, 50 + 20 / 2 =
        // 60, shows the gripper.
        EXPECT_EQ(canvas.At(1, 51), kThumbVert[c.thumbState]);
        EXPECT_EQ(canvas.At(8, 60), kGripperVert[c.thumbState]);
        EXPECT_EQ(canvas.At(1, 1), kArrow[c.upArrow]);
        // The track on both sides of the thumb stays normal during a drag.
        EXPECT_EQ(canvas.At(8, 30), kTrackVert[0]);
        EXPECT_EQ(canvas.At(8, 120), kTrackVert[0]);
    }
}

TEST_F(SkinScrollBarTest, BarWithoutWidthIsNotDrawn)
{
    TestFrame frame(m_schema, WS_CHILD, 0, 17, 200);
    KTK_SKINSCROLLBAR_POSINFO info = Bar(true, 50, 20);
    // Equal left and right edges leave no width. The pixel then keeps the canvas's initial colour,
    // so not even an arrow may be drawn.
    info.pxRight = info.pxLeft;
    Canvas canvas(17, 200);
    m_schema->DrawScrollBar(&canvas.Dc(), &frame, &info);
    EXPECT_EQ(canvas.At(1, 1), RGB(1, 2, 3));
}

} // namespace
