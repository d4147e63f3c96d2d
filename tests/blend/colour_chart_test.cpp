// The colour-difference chart's maths: handle edits in the linear, section
// and segment views, white copied into red, green and blue, the reset, the
// test-colour values, the upload bytes and the chart geometry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "blend/ColorChart.h"

using ::testing::ElementsAre;
using ::testing::Each;

namespace {

// segmentMode keeps its default here, so the result stands for the linear view, or for the section
// view when `section` is true.
ChartSelection Linear(int colour, int handle, bool section = false)
{
    ChartSelection s;
    s.colour = colour;
    s.handle = handle;
    s.sectionEditing = section;
    return s;
}

ChartSelection Segment(int colour, int segment, int handle)
{
    ChartSelection s;
    s.colour = colour;
    s.segmentMode = true;
    s.segment = segment;
    s.handle = handle;
    return s;
}

// Integer division in C++ truncates toward zero, which is one too high for a falling ramp: -50 /
// 255 truncates to 0, while its floor is -1, giving 249 rather than 250 for entry 1.
int FloorDiv(int a, int b)
{
    return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

TEST(ColourChartEdit, LinearViewRampsBetweenTheEnds)
{
    ColourTableSet tables = IdentityTables();
    ASSERT_TRUE(ApplyHandleValue(tables, Linear(kChartRed, 8), 200));
    EXPECT_EQ(200, tables[kChartRed][255]);
    // The ramp has 255 steps, so entry 128 is 200 * 128 / 255 = 100.39, cut to 100.
    EXPECT_EQ(100, tables[kChartRed][128]);
    EXPECT_EQ(0, tables[kChartRed][0]);
    for (int i = 0; i < kColourLevels; ++i)
        ASSERT_EQ(200 * i / 255, tables[kChartRed][i]) << i;
    EXPECT_EQ(IdentityTable(), tables[kChartGreen]);

    // Handle 0 moves the low end; a falling ramp rounds toward minus infinity.
    ASSERT_TRUE(ApplyHandleValue(tables, Linear(kChartRed, 0), 250));
    // The high end still holds the 200 of the first edit, so the ramp now falls by 50 over 255
    // steps.
    for (int i = 0; i < kColourLevels; ++i)
        ASSERT_EQ(250 + FloorDiv(-50 * i, 255), tables[kChartRed][i]) << i;
}

TEST(ColourChartEdit, SectionViewRewritesTheSectionsBesideTheHandle)
{
    ColourTableSet tables = IdentityTables();
    // Handle 1 sits where entries 0 to 31 meet entries 32 to 63. The far ends keep their identity
    // values, 0 at entry 0 and 63 at entry 63, and each section gets its own ramp of 31 steps.
    ASSERT_TRUE(ApplyHandleValue(tables, Linear(kChartBlue, 1, true), 100));
    const ColourTable& blue = tables[kChartBlue];
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(100 * k / 31, blue[k]) << k;
        // The drop is 100 - 63 = 37. At k = 1 the floor of -37 / 31 is -2, so entry 33 holds 98.
        EXPECT_EQ(100 + FloorDiv(-37 * k, 31), blue[32 + k]) << k;
    }
    // Both entries at the joint take the handle's value, and entry 64, the first of the next
    // section, is left alone.
    EXPECT_EQ(100, blue[31]);
    EXPECT_EQ(100, blue[32]);
    EXPECT_EQ(64, blue[64]);
    EXPECT_EQ(255, blue[255]);

    // The end handles have one section only.
    tables = IdentityTables();
    // Handle 8 rewrites entries 224 to 255, here from 224 down to 200, so entry 223 must keep its
    // identity value.
    ASSERT_TRUE(ApplyHandleValue(tables, Linear(kChartRed, 8, true), 200));
    EXPECT_EQ(223, tables[kChartRed][223]);
    EXPECT_EQ(200, tables[kChartRed][255]);
    ASSERT_TRUE(ApplyHandleValue(tables, Linear(kChartRed, 0, true), 10));
    EXPECT_EQ(10, tables[kChartRed][0]);
    EXPECT_EQ(31, tables[kChartRed][31]);
    EXPECT_EQ(32, tables[kChartRed][32]);
}

TEST(ColourChartEdit, SegmentViewSetsOneLevel)
{
    ColourTableSet tables = IdentityTables();
    ASSERT_TRUE(ApplyHandleValue(tables, Segment(kChartGreen, 2, 5), 7));
    ColourTable expected = IdentityTable();
    // Segment 2 starts at entry 2 * 32 = 64, and handle 5 is the fifth entry after it.
    expected[69] = 7;
    EXPECT_EQ(expected, tables[kChartGreen]);
}

TEST(ColourChartEdit, RefusedEditsChangeNothing)
{
    // Handle 3 is an inner handle, which the plain linear view does not edit; 9 is past the last
    // section handle, 8, and 32 is past the last segment handle, 31.
    const ChartSelection refused[] = {Linear(kChartRed, 3), Linear(kChartRed, 9, true), Segment(kChartRed, 0, 32)};
    for (const ChartSelection& selection : refused) {
        ColourTableSet tables = IdentityTables();
        EXPECT_FALSE(ApplyHandleValue(tables, selection, 100)) << selection.handle;
        EXPECT_EQ(IdentityTables(), tables);
    }
    // The nearest values outside the range 0 to 255.
    for (int value : {-1, 256}) {
        ColourTableSet tables = IdentityTables();
        EXPECT_FALSE(ApplyHandleValue(tables, Linear(kChartRed, 8), value)) << value;
        EXPECT_FALSE(ApplyHandleValue(tables, Segment(kChartRed, 1, 1), value)) << value;
        EXPECT_EQ(IdentityTables(), tables);
    }
}

TEST(ColourChartEdit, WhiteEditsGoToRedGreenAndBlue)
{
    const ChartSelection whiteEdits[] = {Linear(kChartWhite, 8), Linear(kChartWhite, 2, true),
                                         Segment(kChartWhite, 7, 31)};
    for (const ChartSelection& selection : whiteEdits) {
        ColourTableSet tables = IdentityTables();
        ASSERT_TRUE(ApplyHandleValue(tables, selection, 40));
        // Without this check an edit that changed nothing would pass, as the four tables start out
        // equal.
        EXPECT_NE(IdentityTable(), tables[kChartWhite]);
        for (int c = kChartRed; c < kChartWhite; ++c)
            EXPECT_EQ(tables[kChartWhite], tables[c]) << "colour " << c << " handle " << selection.handle;
    }
}

TEST(ColourChartEdit, ResetRestoresTheSelectedTablesOrSegment)
{
    // A constant fill differs from identity at every entry but 9, so restored and untouched
    // entries can be told apart.
    ColourTableSet edited;
    for (ColourTable& table : edited)
        table.fill(9);

    ColourTableSet tables = edited;
    ResetSelectedTables(tables, Linear(kChartGreen, 0));
    EXPECT_EQ(IdentityTable(), tables[kChartGreen]);
    EXPECT_EQ(edited[kChartRed], tables[kChartRed]);

    tables = edited;
    ResetSelectedTables(tables, Linear(kChartWhite, 0));
    EXPECT_EQ(IdentityTables(), tables);

    tables = edited;
    // Segment 1 covers entries 32 to 63; the neighbours 31 and 64 must still hold the fill.
    ResetSelectedTables(tables, Segment(kChartBlue, 1, 4));
    EXPECT_EQ(9, tables[kChartBlue][31]);
    EXPECT_EQ(32, tables[kChartBlue][32]);
    EXPECT_EQ(63, tables[kChartBlue][63]);
    EXPECT_EQ(9, tables[kChartBlue][64]);
}

TEST(ColourChartTables, DerivedWhiteIsTheFloorOfTheAverage)
{
    ColourTableSet tables = IdentityTables();
    // Entry 0 averages 8, 0 and 0 to 2.67, which rounding to nearest would turn into 3. Entry 255
    // averages 255, 254 and 254 to 254.33.
    tables[kChartRed][0] = 8;
    tables[kChartRed][255] = 255;
    tables[kChartGreen][255] = 254;
    tables[kChartBlue][255] = 254;
    const ColourTable white = DerivedWhite(tables);
    EXPECT_EQ(2, white[0]);
    EXPECT_EQ(100, white[100]);
    EXPECT_EQ(254, white[255]);
    // Indexes outside the table are accepted: -1, which SelectedPosition gives for linear handle
    // 0, reads 0, and 300 reads the last entry.
    EXPECT_EQ(0, TableEntry(tables[kChartGreen], -1));
    EXPECT_EQ(254, TableEntry(tables[kChartGreen], 300));
}

TEST(ColourChartTables, TestColourValues)
{
    ColourTableSet tables = IdentityTables();
    tables[kChartRed][63] = 70;
    tables[kChartGreen][63] = 60;
    tables[kChartBlue][100] = 90;
    // A table entry can hold more than a byte; the white case with handle 1 expects this one
    // capped at 255.
    tables[kChartWhite][31] = 300;
    struct Case {
        ChartSelection selection;
        int testMode;
        // Three levels, three positions, then 1 when a test mode is on. A colour left out has
        // level 0 and position 256, while mode 2 includes red, green and blue at the selected
        // position. Linear handle 2 stands for position 2 * 32 - 1 = 63.
        std::array<int, 7> values;
    };
    const Case cases[] = {
        {Linear(kChartRed, 0), 0, {0, 0, 0, 0, 256, 256, 0}},
        {Linear(kChartGreen, 2), 0, {0, 60, 0, 256, 63, 256, 0}},
        {Linear(kChartGreen, 2), 2, {70, 60, 63, 63, 63, 63, 1}},
        {Segment(kChartBlue, 3, 4), 1, {0, 0, 90, 256, 256, 100, 1}},
        {Linear(kChartWhite, 1), 0, {255, 255, 255, 31, 31, 31, 0}},
        {Linear(kChartWhite, 0), 2, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.values, TestColourValues(tables, c.selection, c.testMode))
            << "colour " << c.selection.colour << " handle " << c.selection.handle << " mode " << c.testMode;
}

TEST(ColourChartTables, UploadBytes)
{
    ColourTableSet tables = IdentityTables();
    // Red, green and blue stay identity, so 768 bytes of 17 can only come from the white table,
    // sent three times.
    tables[kChartWhite].fill(17);
    const int parameters[] = {1, 2, 4, 7};
    for (int colour = kChartRed; colour <= kChartWhite; ++colour)
        EXPECT_EQ(parameters[colour], UploadParameter(colour));
    const std::vector<unsigned char> blue = UploadPayload(tables, kChartBlue);
    ASSERT_EQ(256u, blue.size());
    EXPECT_EQ(200, blue[200]);
    const std::vector<unsigned char> white = UploadPayload(tables, kChartWhite);
    EXPECT_EQ(768u, white.size());
    EXPECT_THAT(white, Each(17));
}

TEST(ColourChartGeometry, ASmallPlotScalesDownToHoldTheCurveAndItsLastLabel)
{
    // The colour page's chart in a window of the default size.
    const CRect plot = ChartPlotRect(CSize(605, 456));
    ASSERT_EQ(376, plot.Width());
    // A level is 6/5 px wide here. At 7/5 the last handle would lie 10 + 358 px into the plot and
    // its label would need 388 of the 376 px; at 6/5 it needs 10 + 307 + 20 = 337.
    EXPECT_EQ(6, LevelFifths(plot));
    const ColourTable identity = IdentityTable();
    const CPoint last = HandlePoint(plot, identity, Linear(kChartRed, 0), 8);
    EXPECT_LE(last.x + 20, plot.right) << "room for the label 255 before the colour buttons";
    EXPECT_GE(last.y - 5, plot.top) << "the label 255 below the Reset button";
    EXPECT_LT(SegmentX(plot, 31), plot.right);
    EXPECT_EQ(255, LevelAtY(plot, LevelY(plot, 255)));
    EXPECT_EQ(8, LevelFifths(ChartPlotRect(CSize(600, 500))));
}

TEST(ColourChartGeometry, PlotScalesAndHandles)
{
    const CRect plot = ChartPlotRect(CSize(600, 500));
    EXPECT_EQ(CRect(90, 40, 510, 460), plot);
    EXPECT_EQ(460, LevelY(plot, 0));
    EXPECT_EQ(460 - 408, LevelY(plot, 255));
    // At 8/5 px per level, after a margin of 10 px, level 256 lies at 409.6, cut to 409.
    EXPECT_EQ(90 + 10 + 409, LinearX(plot, 256));
    // Segment handles are spaced like eight levels, 12.8 px, so handle 31 lies at 396.8, cut to
    // 396.
    EXPECT_EQ(90 + 10 + 396, SegmentX(plot, 31));
    EXPECT_EQ(200, LevelAtY(plot, 460 - 320));
    EXPECT_EQ(-1, LevelAtY(plot, 461));

    const ColourTable identity = IdentityTable();
    const ChartSelection linear = Linear(kChartRed, 0);
    EXPECT_EQ(CPoint(100 + 409, 460 - 408), HandlePoint(plot, identity, linear, 8));
    // The handle is drawn at the section boundary, 32 * 8 / 5 = 51, but at the height of entry 31,
    // 31 * 8 / 5 = 49.
    EXPECT_EQ(CPoint(100 + 51, 460 - 49), HandlePoint(plot, identity, linear, 1));
    // Click boxes are 10 px wide with their right and bottom edges outside.
    EXPECT_EQ(1, HandleAt(plot, identity, linear, CPoint(146, 406), 5));
    EXPECT_EQ(-1, HandleAt(plot, identity, linear, CPoint(156, 411), 5));
    EXPECT_EQ(-1, HandleAt(plot, identity, linear, CPoint(151, 416), 5));
    // With a reach of 3 the box around x = 151 starts at 148, so 147 misses.
    EXPECT_EQ(-1, HandleAt(plot, identity, linear, CPoint(147, 411), 3));
    EXPECT_EQ(5, HandleAt(plot, identity, Segment(kChartRed, 2, 0), CPoint(100 + 64, 460 - 110), 3));

    // Double-click columns: the third one opens segment 2; outside any, 0.
    EXPECT_EQ(2, SegmentAt(plot, CPoint(100 + 110, 300)));
    // Left of the first column, which starts at x = 100. Columns are 51.2 px wide, so 110 px falls
    // in the third and 400 px in the eighth.
    EXPECT_EQ(0, SegmentAt(plot, CPoint(95, 300)));
    EXPECT_EQ(7, SegmentAt(plot, CPoint(100 + 400, 300)));
}

TEST(ColourChartGeometry, HandleLevels)
{
    // Positions follow handle * 32 - 1, which leaves -1 for handle 0; HandleLevel gives 0 there
    // instead.
    EXPECT_EQ(-1, SelectedPosition(Linear(kChartRed, 0)));
    EXPECT_EQ(255, SelectedPosition(Linear(kChartRed, 8)));
    EXPECT_EQ(69, SelectedPosition(Segment(kChartRed, 2, 5)));
    EXPECT_EQ(0, HandleLevel(Linear(kChartRed, 3), 0));
    // The level is that of the handle passed in, 3 * 32 - 1 = 95, not of the selected one.
    EXPECT_EQ(95, HandleLevel(Linear(kChartRed, 0), 3));
    EXPECT_EQ(69, HandleLevel(Segment(kChartRed, 2, 0), 5));
}

} // namespace
