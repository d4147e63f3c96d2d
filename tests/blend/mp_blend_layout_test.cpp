// The band layout maths of the multi-projector blend-band dialog: layouts
// from the layout byte, bands and totals from the caller's widths, typed
// bands and totals, the widths and origins handed back, and the check that
// refuses a band below 0 or as wide as a screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "blend/BlendBand.h"
#include "blend/MPBlendLayout.h"

namespace mp_blend_layout_test {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

constexpr int W = 1920;
constexpr int V = 1080;

MPBlendLayout Layout(int rows, int columns)
{
    return MakeMPBlendLayout(rows << 4 | columns, W, V);
}

// Bands typed one after another (0-based band, value), "Fixed" boxes clear.
MPBlendBands Typed(const MPBlendLayout& layout, std::initializer_list<std::pair<int, int>> typing,
                   MPBlendTotals& totals)
{
    MPBlendBands bands{};
    totals = MPBlendTotalsFromBands(layout, bands);
    for (const auto& [band, value] : typing) {
        bands[band] = value;
        MPBlendApplyBandEdit(layout, band, false, false, bands, totals);
    }
    return bands;
}

TEST(MPBlendLayout, LayoutByteGivesShapeAndBandCount)
{
    const struct {
        int splitType;
        MPBlendShape shape;
        int bands;
    } cases[] = {
        {0x12, MPBlendShape::Row, 1},     {0x17, MPBlendShape::Row, 6},     {0x11, MPBlendShape::Row, 0},
        {0x21, MPBlendShape::Column, 1},  {0x71, MPBlendShape::Column, 6}, {0x22, MPBlendShape::Grid2x2, 4},
        {0x23, MPBlendShape::Grid2x3, 7}, {0x32, MPBlendShape::Grid3x2, 7}, {0x33, MPBlendShape::None, 0},
        {0x18, MPBlendShape::None, 0},    {0x00, MPBlendShape::None, 0},    {0x24, MPBlendShape::None, 0},
    };
    for (const auto& c : cases) {
        const MPBlendLayout layout = MakeMPBlendLayout(c.splitType, W, V);
        EXPECT_EQ(c.shape, layout.shape) << std::hex << c.splitType;
        EXPECT_EQ(c.bands, MPBlendBandCount(layout)) << std::hex << c.splitType;
    }
}

TEST(MPBlendLayout, BandsAndTotalsFromTheCallersWidths)
{
    int32_t widths[kMPBlendScreens][4] = {};
    // Right and bottom widths make the bands; each screen's differs.
    for (int screen = 0; screen < kMPBlendScreens; ++screen) {
        widths[screen][kBlendRight] = 100 + screen;
        widths[screen][kBlendBottom] = 50 + screen;
    }
    const struct {
        int rows, columns;
        std::vector<int> bands;
        int width, height;
    } cases[] = {
        {1, 3, {100, 101, 0, 0, 0, 0, 0}, 3 * W - 201, V},
        {3, 1, {50, 51, 0, 0, 0, 0, 0}, W, 3 * V - 101},
        {2, 2, {100, 51, 102, 50, 0, 0, 0}, 2 * W - 100, 2 * V - 51},
        {2, 3, {100, 101, 103, 104, 50, 50, 50}, 3 * W - 201, 2 * V - 50},
        {3, 2, {50, 52, 51, 53, 100, 100, 100}, 2 * W - 100, 3 * V - 102},
        {1, 1, {0, 0, 0, 0, 0, 0, 0}, W, V},
    };
    for (const auto& c : cases) {
        const MPBlendLayout layout = Layout(c.rows, c.columns);
        const MPBlendBands bands = MPBlendBandsFromWidths(layout, widths);
        EXPECT_THAT(bands, ElementsAreArray(c.bands)) << c.rows << "x" << c.columns;
        const MPBlendTotals totals = MPBlendTotalsFromBands(layout, bands);
        EXPECT_EQ(c.width, totals.width) << c.rows << "x" << c.columns;
        EXPECT_EQ(c.height, totals.height) << c.rows << "x" << c.columns;
    }
}

TEST(MPBlendLayout, TypedBandsSetTotalsAndFollowAcrossTheGrid)
{
    MPBlendTotals totals;
    // 2x3: B1 = B2 = 200 and B5 = 100.
    MPBlendBands bands = Typed(Layout(2, 3), {{0, 200}, {1, 200}, {4, 100}}, totals);
    EXPECT_EQ(5360, totals.width);
    EXPECT_EQ(2060, totals.height);
    EXPECT_THAT(bands, ElementsAre(200, 200, 200, 200, 100, 100, 100));

    // 2x2: B4 = 120 sets the height and B2.
    bands = Typed(Layout(2, 2), {{3, 120}}, totals);
    EXPECT_EQ(2040, totals.height);
    EXPECT_EQ(2 * W, totals.width);
    EXPECT_THAT(bands, ElementsAre(0, 120, 0, 120, 0, 0, 0));

    // 3x2: a band between the columns sets the width and the other two.
    bands = Typed(Layout(3, 2), {{5, 64}}, totals);
    EXPECT_EQ(2 * W - 64, totals.width);
    EXPECT_THAT(bands, ElementsAre(0, 0, 0, 0, 64, 64, 64));

    // A row sums all its bands.
    bands = Typed(Layout(1, 4), {{0, 100}, {2, 40}}, totals);
    EXPECT_EQ(4 * W - 140, totals.width);
    EXPECT_EQ(V, totals.height);
}

TEST(MPBlendLayout, FixedTotalMovesTheNextBand)
{
    // 1x3 at 5200: typing B1 = 300 gives B2 = 5760 - 5200 - 300.
    MPBlendLayout row3 = Layout(1, 3);
    MPBlendBands bands{300, 280};
    MPBlendTotals totals{5200, V};
    EXPECT_FALSE(MPBlendApplyBandEdit(row3, 0, true, false, bands, totals));
    EXPECT_EQ(260, bands[1]);
    EXPECT_EQ(5200, totals.width);
    // Typing the last band moves the first.
    bands[1] = 400;
    MPBlendApplyBandEdit(row3, 1, true, false, bands, totals);
    EXPECT_EQ(160, bands[0]);

    // 1x2: the only band follows the total, whatever is typed.
    bands = {999};
    totals = {3500, V};
    MPBlendApplyBandEdit(Layout(1, 2), 0, true, false, bands, totals);
    EXPECT_EQ(2 * W - 3500, bands[0]);

    // 2x3 keeps both rows alike when the width is held.
    bands = {100, 100, 100, 100, 0, 0, 0};
    totals = {3 * W - 200, 2 * V};
    MPBlendApplyBandEdit(Layout(2, 3), 0, true, false, bands, totals);
    EXPECT_THAT(bands, ElementsAre(100, 100, 100, 100, 0, 0, 0));
    bands[0] = 150;
    MPBlendApplyBandEdit(Layout(2, 3), 0, true, false, bands, totals);
    EXPECT_THAT(bands, ElementsAre(150, 50, 150, 50, 0, 0, 0));

    // The sixth band of seven screens always sets the total, a negative band
    // counted as 0.
    bands = {100, -50, 100, 100, 100, 0, 0};
    totals = {5000, V};
    bands[5] = 60;
    EXPECT_TRUE(MPBlendApplyBandEdit(Layout(1, 7), 5, true, false, bands, totals));
    EXPECT_EQ(7 * W - 460, totals.width);
    EXPECT_THAT(bands, ElementsAre(100, -50, 100, 100, 100, 60, 0));

    // A held height does not stop a width edit.
    bands = {0, 0, 0, 0, 0, 0, 0};
    totals = {2 * W, 2 * V};
    bands[0] = 30;
    EXPECT_TRUE(MPBlendApplyBandEdit(Layout(2, 3), 0, false, true, bands, totals));
    EXPECT_EQ(3 * W - 30, totals.width);
}

TEST(MPBlendLayout, TypedTotalIsHeldAndSpreadOverItsBands)
{
    const struct {
        int rows, columns;
        MPBlendAxis axis;
        int typed;
        int total;
        std::vector<int> bands;
    } cases[] = {
        {1, 2, MPBlendAxis::Width, 3600, 3600, {240, 7, 7, 7, 7, 7, 7}},
        {2, 2, MPBlendAxis::Width, 3600, 3600, {240, 7, 240, 7, 7, 7, 7}},
        {3, 2, MPBlendAxis::Width, 3600, 3600, {7, 7, 7, 7, 240, 240, 240}},
        {1, 3, MPBlendAxis::Width, 5201, 5201, {279, 279, 7, 7, 7, 7, 7}},
        {2, 3, MPBlendAxis::Width, 5360, 5360, {200, 200, 200, 200, 7, 7, 7}},
        {1, 4, MPBlendAxis::Width, 7380, 7380, {100, 100, 100, 7, 7, 7, 7}},
        {1, 7, MPBlendAxis::Width, 12840, 12840, {100, 100, 100, 100, 100, 100, 7}},
        {2, 3, MPBlendAxis::Height, 2060, 2060, {7, 7, 7, 7, 100, 100, 100}},
        {3, 2, MPBlendAxis::Height, 3040, 3040, {100, 100, 100, 100, 7, 7, 7}},
        // Four rows share an overlap of 300 evenly.
        {4, 1, MPBlendAxis::Height, 4020, 4020, {100, 100, 100, 7, 7, 7, 7}},
        // Larger than the screens: held to them, no overlap.
        {1, 3, MPBlendAxis::Width, 9000, 5760, {0, 0, 7, 7, 7, 7, 7}},
        // One screen along the axis: nothing changes.
        {1, 3, MPBlendAxis::Height, 500, 500, {7, 7, 7, 7, 7, 7, 7}},
    };
    for (const auto& c : cases) {
        const MPBlendLayout layout = Layout(c.rows, c.columns);
        MPBlendBands bands{7, 7, 7, 7, 7, 7, 7};
        MPBlendTotals totals{c.typed, c.typed};
        MPBlendApplyTotalEdit(layout, c.axis, bands, totals);
        EXPECT_EQ(c.total, totals.Along(c.axis)) << c.rows << "x" << c.columns << " " << c.typed;
        EXPECT_THAT(bands, ElementsAreArray(c.bands)) << c.rows << "x" << c.columns << " " << c.typed;
    }
}

TEST(MPBlendLayout, WidthsJoinNeighboursAndEdgesLieOutside)
{
    int32_t widths[kMPBlendScreens][4];
    // 2x3 with B1..B7 = 1..7, left and right edges 9 and 8.
    MPBlendWidthsFromBands(Layout(2, 3), {1, 2, 3, 4, 5, 6, 7}, {9, 0, 8, 0}, widths);
    const std::vector<std::vector<int32_t>> expected2x3 = {
        {9, 0, 1, 5}, {1, 0, 2, 6}, {2, 0, 8, 7}, {9, 5, 3, 0}, {3, 6, 4, 0}, {4, 7, 8, 0}, {0, 0, 0, 0}};
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        EXPECT_THAT(widths[screen], ElementsAreArray(expected2x3[screen])) << "2x3 screen " << screen;

    // 3x2: B1..B4 between the rows, B5..B7 between the columns.
    MPBlendWidthsFromBands(Layout(3, 2), {1, 2, 3, 4, 5, 6, 7}, {}, widths);
    const std::vector<std::vector<int32_t>> expected3x2 = {
        {0, 0, 5, 1}, {5, 0, 0, 3}, {0, 1, 6, 2}, {6, 3, 0, 4}, {0, 2, 7, 0}, {7, 4, 0, 0}, {0, 0, 0, 0}};
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        EXPECT_THAT(widths[screen], ElementsAreArray(expected3x2[screen])) << "3x2 screen " << screen;

    // A row: edges on the ends; one screen takes all four.
    MPBlendWidthsFromBands(Layout(1, 3), {10, 20}, {4, 3, 2, 1}, widths);
    EXPECT_THAT(widths[0], ElementsAre(4, 3, 10, 1));
    EXPECT_THAT(widths[1], ElementsAre(10, 3, 20, 1));
    EXPECT_THAT(widths[2], ElementsAre(20, 3, 2, 1));
    MPBlendWidthsFromBands(Layout(1, 1), {}, {4, 3, 2, 1}, widths);
    EXPECT_THAT(widths[0], ElementsAre(4, 3, 2, 1));
    EXPECT_THAT(widths[1], ElementsAre(0, 0, 0, 0));
}

TEST(MPBlendLayout, OriginsStepOneScreenLessTheBand)
{
    int32_t origins[kMPBlendScreens][2];
    MPBlendComputeOrigins(Layout(2, 3), {200, 200, 200, 200, 100, 100, 100}, origins);
    EXPECT_THAT(origins[1], ElementsAre(0, 1720));
    EXPECT_THAT(origins[2], ElementsAre(0, 3440));
    EXPECT_THAT(origins[3], ElementsAre(980, 0));
    EXPECT_THAT(origins[4], ElementsAre(980, 1720));
    EXPECT_THAT(origins[5], ElementsAre(980, 3440));

    MPBlendComputeOrigins(Layout(3, 2), {10, 20, 30, 40, 50, 60, 70}, origins);
    const std::vector<std::vector<int32_t>> expected3x2 = {
        {0, 0}, {0, W - 50}, {V - 10, 0}, {V - 30, W - 60}, {2 * V - 30, 0}, {2 * V - 70, W - 70}, {0, 0}};
    for (int screen = 0; screen < kMPBlendScreens; ++screen)
        EXPECT_THAT(origins[screen], ElementsAreArray(expected3x2[screen])) << "3x2 screen " << screen;

    MPBlendComputeOrigins(Layout(2, 2), {10, 20, 30, 40}, origins);
    EXPECT_THAT(origins[1], ElementsAre(0, W - 10));
    EXPECT_THAT(origins[2], ElementsAre(V - 40, 0));
    EXPECT_THAT(origins[3], ElementsAre(V - 20, W - 30));

    MPBlendComputeOrigins(Layout(4, 1), {10, 20, 30}, origins);
    EXPECT_THAT(origins[3], ElementsAre(3 * V - 60, 0));
}

TEST(MPBlendLayout, BandsBelowZeroOrAsWideAsAScreenAreFound)
{
    const struct {
        int rows, columns;
        MPBlendBands bands;
        MPBlendEdges edges;
        MPBlendBadBand::Kind kind;
        int band;
        int limit;
    } cases[] = {
        {1, 3, {1919, 0}, {}, MPBlendBadBand::None, 0, 0},
        {1, 3, {0, -1}, {}, MPBlendBadBand::Middle, 1, W},
        {1, 3, {1920, 0}, {}, MPBlendBadBand::Middle, 0, W},
        {3, 1, {1080, 0}, {}, MPBlendBadBand::Middle, 0, V},
        {3, 1, {1079, 1079}, {}, MPBlendBadBand::None, 0, 0},
        {2, 3, {0, 0, 0, 0, 0, 0, 1080}, {}, MPBlendBadBand::Middle, 6, V},
        {3, 2, {1080, 0, 0, 0, 0, 0, 0}, {}, MPBlendBadBand::Middle, 0, V},
        {3, 2, {0, 0, 0, 0, 1080, 0, 0}, {}, MPBlendBadBand::None, 0, 0},
        // Bands past the layout's count are not shown and not checked.
        {1, 2, {0, -5}, {}, MPBlendBadBand::None, 0, 0},
        {1, 2, {0}, {1920, 0, 0, 0}, MPBlendBadBand::LeftEdge, 0, W},
        {1, 2, {0}, {0, 0, -2, 0}, MPBlendBadBand::RightEdge, 0, W},
    };
    for (const auto& c : cases) {
        const MPBlendBadBand bad = MPBlendFindBadBand(Layout(c.rows, c.columns), c.bands, c.edges);
        EXPECT_EQ(c.kind, bad.kind) << c.rows << "x" << c.columns << " band " << c.band;
        if (c.kind != MPBlendBadBand::None) {
            EXPECT_EQ(c.band, bad.band);
            EXPECT_EQ(c.limit, bad.limit);
        }
    }
}

// Screen sizes and bands near the ends of the integer range (a damaged
// timing record, typed bands) give totals held to the range, not wrapped;
// only sizes a projector can show are plausible.
TEST(MPBlendLayout, SizesNearTheIntegerLimitAreHeldNotWrapped)
{
    constexpr int kHuge = 400000000;
    const MPBlendLayout row = MakeMPBlendLayout(0x17, kHuge, V);
    EXPECT_EQ(INT32_MAX, MPBlendTotalsFromBands(row, MPBlendBands{}).width);
    MPBlendBands bands{INT32_MIN, 0, 0, 0, 0, 0, 0};
    MPBlendTotals totals{};
    MPBlendApplyBandEdit(Layout(1, 2), 0, false, false, bands, totals);
    EXPECT_EQ(INT32_MAX, totals.width);
    // The overlap (7 x 400000000 + 2^31) spread over six bands.
    totals = {INT32_MIN, V};
    MPBlendApplyTotalEdit(row, MPBlendAxis::Width, bands, totals);
    EXPECT_EQ(INT32_MIN, totals.width);
    EXPECT_EQ(824580608, bands[0]);
    EXPECT_EQ(INT32_MAX, MPBlendWidthWithEdge(Layout(1, 2), MPBlendBands{}, INT32_MIN));

    const struct {
        int width, height;
        bool plausible;
    } sizes[] = {{W, V, true},      {1, 1, true},       {16384, 16384, true}, {16385, V, false},
                 {W, 0, false},     {-1920, V, false},  {kHuge, V, false}};
    for (const auto& c : sizes)
        EXPECT_EQ(c.plausible, MPBlendScreenSizeIsPlausible(MakeMPBlendLayout(0x12, c.width, c.height)))
            << c.width << " x " << c.height;
}

} // namespace

} // namespace mp_blend_layout_test
