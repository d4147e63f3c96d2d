/*
 * Checks the bytes that BuildCoefficientRecord writes from three planes of grid points:
 * four-point, curve and density. Values are stored in 1/16 pixel, first as 16-bit copies and then,
 * after a two-byte separator, as 32-bit copies. The tests read them back with Word and Long and
 * compare them with coordinates times 16. Planes or buffers that are too short must give 0 and
 * leave the buffer as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/CoefficientRecord.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

// Reads low byte first; the cast restores the sign, so bytes 0xE1 0xFF give 0xFFE1, which is -31.
int16_t Word(const std::vector<uint8_t>& record, std::size_t at)
{
    return static_cast<int16_t>(record[at] | record[at + 1] << 8);
}

// The top byte is widened to unsigned before the shift, because a set high bit would not fit in a
// signed int.
int32_t Long(const std::vector<uint8_t>& record, std::size_t at)
{
    return static_cast<int32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                static_cast<uint32_t>(record[at + 3]) << 24);
}

GridParams Grid(int columns, int rows, int width, int height)
{
    GridParams params;
    params.columns = columns;
    params.rows = rows;
    params.inputWidth = width;
    params.inputHeight = height;
    return params;
}

TEST(CoefficientRecordTest, RegularGridFigures)
{
    const GridParams params = Grid(17, 17, 1024, 768);
    const std::vector<DoublePoint> plane = RegularPlane(17, 17, 1024, 768);
    // Longer than the record and filled with 0xEE, so zeros must really have been written and byte
    // 218, past the end, must keep its filling.
    std::vector<uint8_t> record(300, 0xEE);
    ASSERT_EQ(BuildCoefficientRecord(params, plane, plane, plane, record), kCoefficientRecordBytes);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 0);
    EXPECT_EQ(record[2], 0);
    EXPECT_EQ(record[3], 0);
    EXPECT_EQ(record[4], 0x00);
    EXPECT_EQ(record[5], 0x40); // 16,384 = 1024 × 16
    // The separator sits between the 16-bit copies in bytes 0 to 71 and the 32-bit copies, which
    // start at 74.
    EXPECT_EQ(record[72], ',');
    EXPECT_EQ(record[73], ',');
    EXPECT_EQ(record[218], 0xEE);
}

// In the cases below longOffset is 74 + 2 * wordOffset: the top-right x is at 4 and at 74 + 8 =
// 82.
struct FieldCase {
    const char* what;
    std::size_t wordOffset; // offset of the 16-bit copy
    std::size_t longOffset; // offset of the 32-bit copy
    int32_t value;          // in 1/16 pixel
};

class CoefficientFieldTest : public testing::TestWithParam<FieldCase> {};

// A 33 x 17 grid whose points encode where they come from:
// 4-point (i, j) = (i, j), curve = (100 + i, 100 + j), density = (200 + i, 200 + j).
TEST_P(CoefficientFieldTest, TakesEachValueFromItsPoint)
{
    // Unequal counts make a mix-up of columns and rows show in the values.
    const int columns = 33, rows = 17;
    std::vector<DoublePoint> fourPoint, curve, density;
    // Points are stored row by row, so x must run in the inner loop.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            fourPoint.emplace_back(i, j);
            curve.emplace_back(100 + i, 100 + j);
            density.emplace_back(200 + i, 200 + j);
        }
    std::vector<uint8_t> record(kCoefficientRecordBytes);
    // The 1 x 1 input size shows that these values come from the points and not from the picture
    // size.
    ASSERT_EQ(BuildCoefficientRecord(Grid(columns, rows, 1, 1), fourPoint, curve, density, record),
              kCoefficientRecordBytes);
    const FieldCase c = GetParam();
    EXPECT_EQ(Word(record, c.wordOffset), static_cast<int16_t>(c.value));
    EXPECT_EQ(Long(record, c.longOffset), c.value);
}

// The curve keys form a 3 x 3 pick of the grid: key 4 is the middle point, column 16 and row 8,
// hence 116 and 108. The density keys step by a quarter of the grid: x 1 is column 8, giving 208,
// and y 3 is row 12, giving 212.
INSTANTIATE_TEST_SUITE_P(
    Fields, CoefficientFieldTest,
    testing::Values(FieldCase{"top-right x", 4, 82, 32 * 16}, FieldCase{"bottom-left y", 10, 94, 16 * 16},
                    FieldCase{"bottom-right x", 12, 98, 32 * 16}, FieldCase{"curve key 0 x", 16, 106, 100 * 16},
                    FieldCase{"curve key 4 x", 32, 138, 116 * 16}, FieldCase{"curve key 4 y", 34, 142, 108 * 16},
                    FieldCase{"curve key 8 y", 50, 174, 116 * 16}, FieldCase{"density x 1", 54, 182, 208 * 16},
                    FieldCase{"density x 4", 60, 194, 232 * 16}, FieldCase{"density y 0", 62, 198, 200 * 16},
                    FieldCase{"density y 3", 68, 210, 212 * 16}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "top-right x" becomes "top_right_x".
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return name;
    });

TEST(CoefficientRecordTest, TruncatesTowardZeroAndKeepsLowBits)
{
    const GridParams params = Grid(2, 2, 1, 1);
    // -1.99 px -> -31.84 -> -31; 4096.5 px -> 65,544: low 16 bits 8.
    std::vector<DoublePoint> plane = {{-1.99, 4096.5}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
    std::vector<uint8_t> record(kCoefficientRecordBytes);
    ASSERT_EQ(BuildCoefficientRecord(params, plane, plane, plane, record), kCoefficientRecordBytes);
    // Rounding to nearest or rounding down would both give -32 here.
    EXPECT_EQ(Word(record, 0), -31);
    EXPECT_EQ(Long(record, 74), -31);
    // 65,544 - 65,536 = 8: the 16-bit copy wraps instead of clamping, while the 32-bit copy keeps
    // the whole value.
    EXPECT_EQ(Word(record, 2), 8);
    EXPECT_EQ(Long(record, 78), 65544);
}

TEST(CoefficientRecordTest, RefusesShortPlanesAndBuffers)
{
    const GridParams params = Grid(17, 17, 1024, 768);
    const std::vector<DoublePoint> plane = RegularPlane(17, 17, 1024, 768);
    // One row short: 272 points where the 17 x 17 grid needs 289.
    const std::vector<DoublePoint> shortPlane(17 * 16);
    std::vector<uint8_t> record(kCoefficientRecordBytes, 0xEE);
    std::vector<uint8_t> shortRecord(kCoefficientRecordBytes - 1, 0xEE);
    EXPECT_EQ(BuildCoefficientRecord(params, plane, shortPlane, plane, record), 0u);
    EXPECT_EQ(BuildCoefficientRecord(params, plane, plane, plane, shortRecord), 0u);
    // Refusal has to come before the first write, so each byte still holds the filling.
    EXPECT_EQ(record, std::vector<uint8_t>(kCoefficientRecordBytes, 0xEE));
}

} // namespace
