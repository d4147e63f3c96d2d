// The fusion layout maths: band lists, cell rectangles, canvas size, output
// band widths, zones from device rectangles, validation and rounding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "CStringPrinter.h"
#include "blend/FusionLayout.h"
#include "core/ScreenOutputMap.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Found by argument lookup, so beside the rectangle's own (global) namespace.
inline bool operator==(const ScreenCellRect& a, const ScreenCellRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest calls this when a comparison fails, so the message shows the four edges instead of
// raw bytes.
inline void PrintTo(const ScreenCellRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

TEST(FusionLayout, TwoByThreeWallOverlapsByItsZones)
{
    // The list holds the zones between rows first, then those between columns: (2 - 1) + (3 - 1) =
    // 3 entries, here 128 and then 256 twice.
    const std::vector<int> bands = DefaultBandWidths(2, 3);
    ASSERT_THAT(bands, ElementsAre(128, 256, 256));
    const auto rects = ComputeCellRects(1920, 1080, 2, 3, bands);
    ASSERT_EQ(6u, rects.size());
    // Right and bottom edges are inclusive, so an image 1920 wide starting at 0 ends at 1919.
    EXPECT_EQ((ScreenCellRect{0, 0, 1919, 1079}), rects[0]);
    // Each column starts one image width less one zone after the last: 1920 - 256 = 1664, then
    // 3328. The second row starts at 1080 - 128 = 952.
    EXPECT_EQ(1664, rects[1].left);
    EXPECT_EQ(3328, rects[2].left);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(952, rects[3 + j].top) << j;
    EXPECT_EQ((ScreenCellRect{3328, 952, 5247, 2031}), rects[5]);
    // Inclusive edges again: the last cell ends at 5247 and 2031, so the canvas is one more each
    // way.
    const CanvasSize total = ComputeTotalSize(rects);
    EXPECT_EQ(5248, total.width);
    EXPECT_EQ(2032, total.height);

    // Screens are numbered from 1, row by row, so output 7 joins output 2 in the middle cell of
    // the top row and must get the same widths.
    CScreenOutputMap further;
    further.AddOutputToScreen(2, 7);
    const int32_t first[6] = {1, 2, 3, 4, 5, 6};
    const auto widths = ComputeOutputBandWidths(2, 3, ComputeBandPairs(2, 3, bands), first, further);
    // The four widths run left, top, right, bottom. The top middle cell has neighbours on both
    // sides and below but none above, hence the 0 in second place.
    EXPECT_THAT(widths.at(2), ElementsAre(256, 0, 256, 128));
    EXPECT_THAT(widths.at(7), ElementsAre(256, 0, 256, 128));
    EXPECT_THAT(widths.at(1), ElementsAre(0, 0, 256, 128));
    EXPECT_THAT(widths.at(6), ElementsAre(256, 128, 0, 0));
}

TEST(FusionLayout, SingleCellHasNoZones)
{
    EXPECT_THAT(DefaultBandWidths(1, 1), IsEmpty());
    const auto rects = ComputeCellRects(1920, 1080, 1, 1, {});
    ASSERT_EQ(1u, rects.size());
    EXPECT_EQ((ScreenCellRect{0, 0, 1919, 1079}), rects[0]);
    EXPECT_EQ(1920, ComputeTotalSize(rects).width);
    const int32_t first[1] = {3};
    // An output without neighbours still gets an entry, with four zeros, rather than being left
    // out.
    EXPECT_THAT(ComputeOutputBandWidths(1, 1, ComputeBandPairs(1, 1, {}), first, CScreenOutputMap{}),
                ElementsAre(Pair(3, ElementsAre(0, 0, 0, 0))));
}

TEST(FusionLayout, OutputInSeveralCellsKeepsTheLast)
{
    CScreenOutputMap further;
    further.AddOutputToScreen(2, 1);
    // Output 1 is the first output of cell 1 and a listed one of cell 2, whose own first output is
    // 0, meaning none. Cell 1 alone would give 0, 0, 300, 0; cell 2 replaces that whole entry
    // instead of merging with it, and no entry appears for output 0.
    const int32_t first[2] = {1, 0};
    const std::vector<int> bands{300};
    const auto widths = ComputeOutputBandWidths(1, 2, ComputeBandPairs(1, 2, bands), first, further);
    EXPECT_THAT(widths, ElementsAre(Pair(1, ElementsAre(300, 0, 0, 0))));
}

TEST(FusionLayout, ZonesFromDeviceRectangles)
{
    CString mismatch;
    // The zone is the left cell's right edge less the next cell's left edge, plus one: 1919 - 1664
    // + 1 = 256.
    EXPECT_THAT(BandWidthsFromDeviceRects({{0, 0, 1919, 1079}, {1664, 0, 3583, 1079}}, 1, 2, &mismatch),
                ElementsAre(256));
    EXPECT_TRUE(mismatch.IsEmpty());

    const auto wall = ComputeCellRects(1920, 1080, 2, 3, std::vector<int>{100, 200, 300});
    // A round trip: rectangles built from three different widths must give the same widths back in
    // the same order.
    EXPECT_THAT(BandWidthsFromDeviceRects(wall, 2, 3, &mismatch), ElementsAre(100, 200, 300));

    // Too few rectangles: reported, and the missing ones count as zero.
    EXPECT_THAT(BandWidthsFromDeviceRects({{0, 0, 1919, 1079}}, 1, 2, &mismatch), ElementsAre(1920));
    EXPECT_EQ(CString(L"The processor's wall has 1 row(s) and 2 column(s), but the processor gives the position of 1 "
                      L"screen(s)."),
              mismatch);

    // Edges at the ends of the 32-bit range give zones held to it, not wrapped.
    EXPECT_THAT(BandWidthsFromDeviceRects({{0, 0, INT32_MAX, INT32_MAX}, {INT32_MIN, 0, 0, 0}}, 1, 2, &mismatch),
                ElementsAre(INT32_MAX));
    // With two rows the bottom and top edges count: INT32_MIN - INT32_MAX + 1 lies far below the
    // range and is held to its lower end.
    EXPECT_THAT(BandWidthsFromDeviceRects({{0, 0, 0, INT32_MIN}, {0, INT32_MAX, 0, 0}}, 2, 1, &mismatch),
                ElementsAre(INT32_MIN));
}

TEST(FusionLayout, ZonesFromHalfTheActiveSizeAreReset)
{
    struct Case {
        std::vector<int> bands;
        bool ok;
        std::vector<int> corrected;
    };
    // 2 x 2 at 1920 x 1080: the row zone limit is 540, the column zone limit 960.
    const Case cases[] = {
        {{539, 959}, true, {539, 959}},
        {{540, 959}, false, {128, 959}},
        {{539, 960}, false, {539, 256}},
        {{600, 1000}, false, {128, 256}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.bands;
        // The validator passes each reset to the callback by index, and the callback stores it, so
        // `list` ends up as the corrected one. A zone equal to its limit is already refused: 540
        // becomes 128 while 539 stays.
        const BandValidation result =
            ValidateBandWidths(list, 2, 2, 1920, 1080, [&](int index, int value) { list[index] = value; });
        EXPECT_EQ(c.ok, result.ok) << c.bands[0] << "," << c.bands[1];
        EXPECT_EQ(c.corrected, list);
    }
    std::vector<int> list{540, 959};
    // Only the row zone reaches its limit, so the vertical part of the message numbers zone 1 and
    // the horizontal part numbers none.
    const BandValidation rowZone =
        ValidateBandWidths(list, 2, 2, 1920, 1080, [&](int index, int value) { list[index] = value; });
    EXPECT_EQ(CString(L"Vertical Fusion Zone 1 If the range is exceeded, it will be restored to the default value of "
                      L"128.Horizontal Fusion Zone:If the value exceeds the range, it will be restored to the default "
                      L"value of 256."),
              rowZone.message);
}

// Zones and sizes at the ends of the 32-bit range (as the processor may
// report them) place the cells and size the canvas without wrapping.
TEST(FusionLayout, ExtremeZonesAndSizesAreHeldToTheIntegerRange)
{
    struct Case {
        const char* name;
        int width, height, rows, columns;
        std::vector<int> bands;
        ScreenCellRect last;
        CanvasSize total;
    };
    // In the first case each column moves by 1920 - INT32_MAX, so the third would start near
    // -4294963454 and is held at INT32_MIN. The canvas then spans from there to 1919, which is
    // more than an int holds, so its width stops at INT32_MAX.
    const Case cases[] = {
        {"zones as wide as the range", 1920, 1080, 1, 3, {INT32_MAX, INT32_MAX},
         {INT32_MIN, 0, INT32_MIN + 1919, 1079}, {INT32_MAX, 1080}},
        {"zones below the range", 1920, 1080, 2, 2, {INT32_MIN, INT32_MIN},
         {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MAX}},
        {"images as wide as the range", INT32_MAX, 1080, 1, 2, {0},
         {INT32_MAX, 0, INT32_MAX, 1079}, {INT32_MAX, 1080}},
    };
    for (const Case& c : cases) {
        const auto rects = ComputeCellRects(c.width, c.height, c.rows, c.columns, c.bands);
        // Asserted before rects.back(), which must not be called on an empty list.
        ASSERT_EQ(static_cast<size_t>(c.rows * c.columns), rects.size()) << c.name;
        EXPECT_EQ(c.last, rects.back()) << c.name;
        const CanvasSize total = ComputeTotalSize(rects);
        EXPECT_EQ(c.total.width, total.width) << c.name;
        EXPECT_EQ(c.total.height, total.height) << c.name;
    }
}

TEST(FusionLayout, RoundUpToMultiple)
{
    struct Case {
        int value, step, rounded;
    };
    // Rounding goes towards positive infinity, so -33 gives -32. A step of 0 or below leaves the
    // value alone, and INT32_MAX stays because the next multiple of 32 does not fit. INT32_MIN
    // divided by -1 would overflow.
    const Case cases[] = {{33, 32, 64},  {64, 32, 64},   {-33, 32, -32},           {5, 0, 5},
                          {0, 32, 0},    {-64, 32, -64}, {INT32_MAX, 32, INT32_MAX}, {INT32_MIN, 32, INT32_MIN},
                          {INT32_MIN, -1, INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(c.rounded, RoundUpToMultiple(c.value, c.step)) << c.value << "," << c.step;
}

// Cells that abut while the outputs beside a zone blend: the zone takes the
// width those outputs hold, the output after the zone first.
TEST(FusionLayout, ZonesTheCellsLeaveAtZeroTakeTheWidthTheOutputsHold)
{
    const std::map<int, OutputBandWidths> held = {
        {1, {0, 0, 192, 0}}, {2, {200, 0, 0, 0}}, {4, {256, 0, 0, 0}}, {5, {0, 120, 0, 0}}};
    // An output missing from the map counts as holding four zero widths.
    const auto heldBy = [&](int output) {
        const auto found = held.find(output);
        return found == held.end() ? OutputBandWidths{} : found->second;
    };
    // Cell 4 lists output 5 after its first output.
    CScreenOutputMap further;
    further.AddOutputToScreen(4, 5);
    struct Case {
        const char* name;
        int rows, columns;
        std::vector<int32_t> first;
        std::vector<int> fromRects, expected;
    };
    // In the 2 x 2 case the row zone is 120, the top width of output 5 listed in cell 4, and the
    // column zone is 256, the left width of output 4. Both come from cell 4, as output 3 in the
    // other cells holds nothing.
    const Case cases[] = {
        {"the output after the zone first", 1, 2, {1, 2}, {0}, {200}},
        {"the output before when the one after holds none", 1, 2, {1, 3}, {0}, {192}},
        {"a zone the rectangles give stays", 1, 2, {1, 2}, {64}, {64}},
        {"any line across the zone, listed outputs too", 2, 2, {3, 3, 3, 4}, {0, 0}, {120, 256}},
        {"no output holds a band", 1, 2, {3, 3}, {0}, {0}},
        {"single cell", 1, 1, {1}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> bands = c.fromRects;
        // Fills the list in place, so the rectangles' widths go in and the completed ones come
        // out.
        FillZonesHeldByOutputs(bands, c.rows, c.columns, c.first, further, heldBy);
        EXPECT_EQ(c.expected, bands) << c.name;
    }
}

} // namespace
