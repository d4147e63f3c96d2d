// The black-level curve maths: zones from the bands, segment levels and
// their limits, point moves, the segment of a test level, the points a
// channel record gives, and where the chart puts levels and handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blend/BlackLevelCurve.h"
#include "core/DeviceState.h"

using ::testing::ElementsAre;

namespace {

// A band of width 0 is absent; the cases also show that a negative width counts the same.
constexpr int kNone = 0;

// Band widths, left and top first, with the mask expected for them; bit n stands for zone n.
struct MaskCase {
    int32_t bands[4];
    uint16_t mask;
};

TEST(BlackLevelCurve, ZonesFollowTheBands)
{
    // Band i brings zones 4 + i and 8 + i, and zone 12 is set in every case. Two meeting bands add
    // a corner: bands 0 and 1 zone 0, bands 1 and 2 zone 1, bands 0 and 3 zone 2, bands 2 and 3
    // zone 3. So 0x1662 is bits 1, 5, 6, 9, 10 and 12.
    const MaskCase cases[] = {
        {{kNone, kNone, kNone, kNone}, 0x1000},
        // Left band alone: zone 4, leak band 8 and the non-blend zone.
        {{192, kNone, kNone, kNone}, 0x1110},
        // The top band adds zones 5 and 9 and the corner zone 0.
        {{192, 64, kNone, kNone}, 0x1331},
        {{kNone, 1, 1, kNone}, 0x1662},
        {{1, kNone, kNone, 1}, 0x1994},
        {{kNone, kNone, 1, 1}, 0x1CC8},
        {{-5, kNone, kNone, kNone}, 0x1000},
        {{1, 1, 1, 1}, kAllZonesMask},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(c.mask, ZoneMaskForBands(c.bands)) << c.bands[0] << "," << c.bands[1] << "," << c.bands[2]
                                                      << "," << c.bands[3];
}

TEST(BlackLevelCurve, DefaultSegmentsAreTheIdentity)
{
    const BlackLevelPoints points = DefaultBlackLevelPoints();
    std::vector<std::string> labels;
    for (int i = 0; i < kBlackLevelSegmentCount; ++i) {
        // With offset 0 a segment runs from its point to one below the next point; the last one
        // includes its end point, 90.
        const SegmentLevels levels = LevelsOfSegment(points, 0, i);
        labels.push_back(std::to_string(levels.start) + "-" + std::to_string(levels.end));
    }
    EXPECT_THAT(labels, ElementsAre("0-23", "24-31", "32-39", "40-47", "48-55", "56-63", "64-71", "72-79", "80-90"));
    // Offset 7 moves both ends of segment 1: 24 + 7 = 31 and 31 + 7 = 38.
    const SegmentLevels lifted = LevelsOfSegment(points, 7, 1);
    EXPECT_EQ(31, lifted.start);
    EXPECT_EQ(38, lifted.end);
}

TEST(BlackLevelCurve, LevelStepsStayWithinTheLimits)
{
    const BlackLevelPoints points = DefaultBlackLevelPoints();
    struct Case {
        int segment;
        int32_t offset;
        int delta;
        std::optional<int32_t> result;
    };
    // The end level plus the new offset may reach 128 but not pass it. A step too far is refused
    // whole, not shortened: segment 0 at 100 takes 5, as 23 + 105 = 128, but not 6.
    const Case cases[] = {
        {1, 0, 1, 1},
        {1, 0, -1, std::nullopt},      // the offset never goes below 0
        {1, 97, 1, std::nullopt},      // end level 31 + 97 = 128 already
        {1, 96, 1, 97},
        {8, 38, 1, std::nullopt},      // 90 + 38 = 128
        {0, 105, 1, std::nullopt},     // 23 + 105 = 128
        {0, 100, 5, 105},
        {0, 100, 6, std::nullopt},
        {3, 10, -10, 0},
        {3, 10, -11, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, StepLevelOffset(points, c.offset, c.segment, c.delta))
            << c.segment << " " << c.offset << " " << c.delta;
}

TEST(BlackLevelCurve, DraggedLevelsAreHeldAtTheEnds)
{
    const BlackLevelPoints points = DefaultBlackLevelPoints();
    struct Case {
        int segment;
        int start;
        int32_t offset;
    };
    // The offset is the dragged start minus the segment's own start, then held in range: 40 - 24 =
    // 16 for segment 1, while 200 is cut to 128 - 31 = 97 and 10 is raised to 0. Unlike a step, a
    // drag is clamped, not refused.
    const Case cases[] = {
        {1, 40, 16}, {1, 200, 97}, {1, 10, 0}, {1, -5, 0}, {8, 200, 38}, {0, 500, 105}, {4, 48, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offset, DragLevelOffset(points, c.segment, c.start)) << c.segment << " " << c.start;
}

TEST(BlackLevelCurve, PointsKeepTheirGapAndLimit)
{
    const BlackLevelPoints points = DefaultBlackLevelPoints();
    struct Case {
        int point;
        int value;
        bool allowed;
    };
    // An inner point stays at least 2 from both neighbours: point 4 lies between 40 and 56, so 42
    // to 54 is allowed. Point 8 has its own upper limit of 80, well before the gap to 90 would
    // stop it. The end points 0 and 9 cannot move.
    const Case cases[] = {
        {8, 80, true},  {8, 81, false}, {8, 74, true},  {8, 73, false}, {1, 2, true},   {1, 1, false},
        {1, 30, true},  {1, 31, false}, {4, 42, true},  {4, 41, false}, {4, 54, true},  {4, 55, false},
        {0, 0, false},  {9, 90, false}, {5, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, IsPointMoveAllowed(points, c.point, c.value)) << c.point << " " << c.value;
}

TEST(BlackLevelCurve, TestLevelsFindTheirSegment)
{
    const BlackLevelPoints points = DefaultBlackLevelPoints();
    // The last segment from 1 on whose points enclose the level, else 0.
    const int levels[] = {50, 10, 48, 24, 0, 90, 85, 23};
    std::vector<int> segments;
    for (int level : levels)
        segments.push_back(SegmentAtLevel(points, level));
    // Level 48 closes segment 3 and opens segment 4, and the later one wins. Levels 10, 0 and 23
    // lie in no segment from 1 on and fall back to 0.
    EXPECT_THAT(segments, ElementsAre(4, 0, 4, 1, 0, 8, 8, 0));
    // Half way between the points: (0 + 24) / 2 = 12, and (80 + 90) / 2 = 85 for the last segment.
    EXPECT_EQ(12, SegmentMidpoint(points, 0));
    EXPECT_EQ(85, SegmentMidpoint(points, 8));
}

TEST(BlackLevelCurve, RecordsWithoutValidPointsGiveTheDefaults)
{
    ChannelState record;
    // A record nobody has filled holds no usable points, so the defaults stand in.
    EXPECT_EQ(DefaultBlackLevelPoints(), PointsOfRecord(record));

    // A record stores the eight inner points; the ends 0 and 90 are added when it is read.
    const int32_t read[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::copy(std::begin(read), std::end(read), record.levelValues);
    EXPECT_THAT(PointsOfRecord(record), ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90));

    // Points closer than two levels, as a board without black level reports them.
    const int32_t crowded[8] = {16, 16, 16, 16, 8, 8, 8, 8};
    std::copy(std::begin(crowded), std::end(crowded), record.levelValues);
    // One bad gap discards the whole set; the points are not repaired singly.
    EXPECT_EQ(DefaultBlackLevelPoints(), PointsOfRecord(record));

    StorePointsInRecord(DefaultBlackLevelPoints(), record);
    EXPECT_THAT(record.levelValues, ElementsAre(24, 32, 40, 48, 56, 64, 72, 80));

    // The table is indexed by segment, then zone, so this is segment 3 of zone 5 and shows up at
    // position 3 of that zone's offsets.
    record.zoneTable[3][5] = 9;
    EXPECT_THAT(OffsetsOfZone(record, 5), ElementsAre(0, 0, 0, 9, 0, 0, 0, 0, 0));
}

TEST(BlackLevelCurve, ChartPlacesLevelsAndHandles)
{
    // A frame of 465 x 330 at (100, 40): the chart is 365 x 230 inside its bitmap.
    const BlackLevelChartLayout layout(RECT{100, 40, 565, 370});
    // Coordinates are relative to the frame's corner: 415 - 50 = 365 wide and 250 - 20 = 230 high.
    const RECT chart{50, 20, 415, 250};
    EXPECT_TRUE(::EqualRect(&chart, &layout.Chart()));
    // Inputs 0 to 90 cover 350 pixels, starting 10 inside the chart's left edge; outputs 0 to 127
    // cover 220 pixels upward from its bottom.
    EXPECT_EQ(60, layout.XOfInput(0));
    EXPECT_EQ(410, layout.XOfInput(90));
    EXPECT_EQ(250, layout.YOfOutput(0));
    EXPECT_EQ(250 - 220, layout.YOfOutput(127));
    // Mouse positions are truncated toward zero: a level's pixel reads as the
    // level below, the next one as the level.
    EXPECT_EQ(79, layout.InputAtX(layout.XOfInput(80)));
    // Level 80 sits 311 pixels from the origin, and 311 * 90 / 350 = 79.97 truncates to 79; one
    // pixel more gives 80.2 and so 80.
    EXPECT_EQ(80, layout.InputAtX(layout.XOfInput(80) + 1));
    EXPECT_EQ(64, layout.OutputAtY(layout.YOfOutput(64) - 1));
    const POINT inChart = layout.ToChart(POINT{110, 45});
    EXPECT_EQ(10, inChart.x);
    EXPECT_EQ(5, inChart.y);
    // In the parent's coordinates the chart is 150 to 515 by 60 to 290. The area adds 10 on each
    // side, starts 10 below the top and reaches 60 below the bottom, which takes in the handles
    // under the axis.
    const RECT repainted{140, 70, 525, 350};
    const RECT area = layout.RepaintArea();
    EXPECT_TRUE(::EqualRect(&repainted, &area));

    const BlackLevelPoints points = DefaultBlackLevelPoints();
    // Segment 4 alone is lifted, by 40, so the curve at its middle, near input 52, lies at about
    // 92: output 90 is under it and 100 above.
    const ZoneOffsets offsets{0, 0, 0, 0, 40, 0, 0, 0, 0};
    const int middleOf4 = (layout.XOfInput(48) + layout.XOfInput(56)) / 2;
    // Under the lifted segment 4 and above it.
    EXPECT_EQ(4, layout.HitTestSegment(points, offsets, POINT{middleOf4, layout.YOfOutput(90)}));
    EXPECT_EQ(-1, layout.HitTestSegment(points, offsets, POINT{middleOf4, layout.YOfOutput(100)}));
    EXPECT_EQ(0, layout.HitTestSegment(points, offsets, POINT{layout.XOfInput(12), 249}));
    // The bottom line itself does not count as under the curve, while the pixel above it does.
    EXPECT_EQ(-1, layout.HitTestSegment(points, offsets, POINT{layout.XOfInput(30), 250}));

    EXPECT_EQ(8, layout.HitTestPointHandle(points, POINT{layout.XOfInput(80), 260}));
    // A handle reaches from 4 pixels left of its point up to, but not including, 4 pixels right,
    // and begins just below the chart's bottom at 250.
    EXPECT_EQ(1, layout.HitTestPointHandle(points, POINT{layout.XOfInput(24) - 4, 251}));
    EXPECT_EQ(-1, layout.HitTestPointHandle(points, POINT{layout.XOfInput(24) + 4, 260}));
    EXPECT_EQ(-1, layout.HitTestPointHandle(points, POINT{layout.XOfInput(24), 250}));
    // The fixed end point has no handle to grab, matching the refused moves of point 0.
    EXPECT_EQ(-1, layout.HitTestPointHandle(points, POINT{layout.XOfInput(0), 260}));
}

} // namespace
