/*
 * Checks the warp table encoders against positions worked out by hand, against one another, and
 * against resampling and inverse warp done step by step. A test builds grid parameters and control
 * planes with the helpers at the top, encodes into a byte buffer and reads samples back as pairs
 * of 16-bit words, x before y. Sample (l, k) stands at index k * columns + l and takes 4 bytes, so
 * the returned byte count also fixes the grid size. Further suites cover refused input and the
 * fixed-point factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/GridResample.h"
#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableEncoders.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

// Input and output get the same size and both kinds of grid the same number of points, so a
// regular plane must give the identity warp.
GridParams Params(int width, int height, int columns = 17, int rows = 17)
{
    GridParams params;
    params.inputWidth = params.outputWidth = width;
    params.inputHeight = params.outputHeight = height;
    params.columns = params.multiPointColumns = columns;
    params.rows = params.multiPointRows = rows;
    return params;
}

// The distance in table units between a sample word and the expected value.
int WordDistance(uint16_t word, double expected)
{
    // The subtraction runs modulo 65536 and is read back as signed, which gives the short way
    // round: a word of 65535 against an expected 0 is -1, so the distance is 1.
    return std::abs(static_cast<int16_t>(static_cast<uint16_t>(word - static_cast<uint16_t>(std::lround(expected)))));
}

std::vector<DoublePoint> Plane(const GridParams& params)
{
    return RegularPlane(params.columns, params.rows, params.inputWidth, params.inputHeight);
}

std::vector<DoublePoint> MultiPointPlane(const GridParams& params)
{
    return RegularPlane(params.multiPointColumns, params.multiPointRows, params.inputWidth, params.inputHeight);
}

// A multi-point plane with every inner point moved.
std::vector<DoublePoint> DistortedMultiPointPlane(const GridParams& params)
{
    std::vector<DoublePoint> plane = MultiPointPlane(params);
    // The loop has no case for the border, so edge points move too: point 0 goes from (0, 0) to
    // (0, 9). The right-hand side is complete before the assignment, so the new y uses the old x.
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = DoublePoint(plane[i].x + 11.0 * std::sin(0.7 * i) + 0.03 * plane[i].y,
                               plane[i].y + 9.0 * std::cos(0.3 * i) - 0.02 * plane[i].x);
    return plane;
}

enum class Encoder { Geometry, Exact, Smooth };

// The geometry encoder gets one regular plane for all three of its planes, so none of them bends
// the picture. Exact and Smooth share one function and differ only in its option, 0 or 1.
std::size_t Encode(Encoder encoder, int spacing, std::vector<uint8_t>& table, const GridParams& params,
                   WarpParamPair pair = kDefaultWarpParamPair)
{
    if (encoder == Encoder::Geometry) {
        const std::vector<DoublePoint> plane = Plane(params);
        return EncodeGeometryWarpTable(spacing, table, params, plane, plane, plane, pair);
    }
    const std::vector<DoublePoint> plane = MultiPointPlane(params);
    return EncodeMultiPointWarpTable(spacing, table, params, plane, encoder == Encoder::Smooth ? 1 : 0, pair);
}

struct IdentityCase {
    const char* name;
    Encoder encoder;
    int width, height, spacing, columns;
    std::size_t bytes;
};

class IdentityTableTest : public testing::TestWithParam<IdentityCase> {};

// Regular planes: every sample (l, k) encodes its own position (16·e·l, 16·e·k).
TEST_P(IdentityTableTest, SamplesEncodeTheirOwnPosition)
{
    const IdentityCase c = GetParam();
    const GridParams params = Params(c.width, c.height, c.columns, c.columns);
    std::vector<uint8_t> table(kWarpTableBufferBytes);
    ASSERT_EQ(Encode(c.encoder, c.spacing, table, params), c.bytes);
    const SampleGrid grid = SampleGridFor(c.width, c.height, c.spacing);
    ASSERT_EQ(static_cast<std::size_t>(grid.Count()) * 4, c.bytes);
    // Keeping only the worst distance gives one failure for a bad table instead of one per sample.
    // The limit of 1 unit is a sixteenth of a pixel.
    int worst = 0;
    // The grid can reach past the picture: a height of 1080 at spacing 16 has 69 sample rows, the
    // last at 1088, which must still encode 16 * 1088 = 17408.
    for (int64_t k = 0; k < grid.rows; ++k)
        for (int64_t l = 0; l < grid.columns; ++l) {
            const auto [x, y] = SampleWords(table, k * grid.columns + l);
            worst = std::max({worst, WordDistance(x, 16.0 * c.spacing * l), WordDistance(y, 16.0 * c.spacing * k)});
        }
    EXPECT_LE(worst, 1);
}

// The byte counts are samples * 4: 1024 x 768 at spacing 16 has 65 x 49 samples, so 12740 bytes.
// The number of control points does not enter, as the 17 and 65 point geometry cases share 33396.
INSTANTIATE_TEST_SUITE_P(Tables, IdentityTableTest,
                         testing::Values(IdentityCase{"Geometry1024x768", Encoder::Geometry, 1024, 768, 16, 17, 12740},
                                         IdentityCase{"Geometry1920x1080", Encoder::Geometry, 1920, 1080, 16, 17,
                                                      33396},
                                         IdentityCase{"Geometry65x65", Encoder::Geometry, 1920, 1080, 16, 65, 33396},
                                         IdentityCase{"ExactPrecision2", Encoder::Exact, 1920, 1080, 2, 17, 2079604},
                                         IdentityCase{"SmoothPrecision2", Encoder::Smooth, 1920, 1080, 2, 17, 2079604},
                                         IdentityCase{"ExactPrecision16", Encoder::Exact, 1024, 768, 16, 33, 12740},
                                         IdentityCase{"SmoothPrecision4", Encoder::Smooth, 1280, 720, 4, 65, 232404}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the byte order: sample 1 lies at x = 16 and encodes 16 * 16 = 256 = 0x0100, low byte first,
// followed by a y of 0.
TEST(GeometryWarpTableTest, SampleOneZeroBytes)
{
    std::vector<uint8_t> table(20000);
    ASSERT_EQ(Encode(Encoder::Geometry, 16, table, Params(1024, 768)), 12740u);
    EXPECT_EQ(table[4], 0x00);
    EXPECT_EQ(table[5], 0x01);
    EXPECT_EQ(table[6], 0x00);
    EXPECT_EQ(table[7], 0x00);
}

// Moving the top-right corner: the sample at the new corner maps back to the
// picture's top-right corner.
TEST(GeometryWarpTableTest, KeystoneCornerMapsBack)
{
    const GridParams params = Params(1024, 768);
    std::vector<DoublePoint> fourPoint = Plane(params);
    const std::vector<DoublePoint> regular = fourPoint;
    // Index 16 is the last of the 17 columns in row 0. The other two planes stay regular, so no
    // second warp is mixed in.
    fourPoint[16] = DoublePoint(960.0, 32.0);
    std::vector<uint8_t> table(20000);
    ASSERT_EQ(EncodeGeometryWarpTable(16, table, params, fourPoint, regular, regular, kDefaultWarpParamPair), 12740u);
    // The limit of 8 units is half a pixel.
    const auto [x, y] = SampleWords(table, 2 * 65 + 60); // output (960, 32)
    EXPECT_LE(WordDistance(x, 1024.0 * 16), 8);
    EXPECT_LE(WordDistance(y, 0.0), 8);
}

// A density plane shrunk to the middle: the table stretches it back.
TEST(GeometryWarpTableTest, DensityPlaneIsInverted)
{
    const GridParams params = Params(1024, 768);
    const std::vector<DoublePoint> regular = Plane(params);
    std::vector<DoublePoint> density = regular;
    // Halves the plane around the centre: (0, 0) goes to (256, 192) while (512, 384) stays. The
    // inverse is 2 * (output - offset), which gives the 0 and 512 expected below.
    for (DoublePoint& p : density)
        p = DoublePoint(256.0 + p.x / 2.0, 192.0 + p.y / 2.0);
    std::vector<uint8_t> table(20000);
    ASSERT_EQ(EncodeGeometryWarpTable(16, table, params, regular, regular, density, kDefaultWarpParamPair), 12740u);
    const auto [x0, y0] = SampleWords(table, 12 * 65 + 16); // output (256, 192)
    EXPECT_LE(WordDistance(x0, 0.0), 1);
    EXPECT_LE(WordDistance(y0, 0.0), 1);
    const auto [x1, y1] = SampleWords(table, 24 * 65 + 32); // output (512, 384)
    EXPECT_LE(WordDistance(x1, 512.0 * 16), 1);
    EXPECT_LE(WordDistance(y1, 384.0 * 16), 1);
}

TEST(MultiPointWarpTableTest, ExactAndSmoothAgreeOnARegularPlane)
{
    const GridParams params = Params(1920, 1080, 33, 33);
    std::vector<uint8_t> exact(kWarpTableBufferBytes), smooth(kWarpTableBufferBytes);
    ASSERT_EQ(Encode(Encoder::Exact, 4, exact, params), 521404u);
    ASSERT_EQ(Encode(Encoder::Smooth, 4, smooth, params), 521404u);
    int worst = 0;
    // Compares word by word, x and y alike: 481 x 271 samples of two words each. One unit of
    // difference is allowed, so the two encoders need not round alike.
    for (std::size_t i = 0; i < 521404 / 2; ++i) {
        const auto e = static_cast<uint16_t>(exact[2 * i] | exact[2 * i + 1] << 8);
        const auto s = static_cast<uint16_t>(smooth[2 * i] | smooth[2 * i + 1] << 8);
        worst = std::max(worst, WordDistance(e, s));
    }
    EXPECT_LE(worst, 1);
}

struct ExactCase {
    const char* name;
    int width, height, columns, rows, spacing;
    // Moves the points of the plane (column i, row j of columns x rows).
    void (*distort)(std::vector<DoublePoint>& plane, int columns, int rows);
};

void Wavy(std::vector<DoublePoint>& plane, int, int)
{
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = DoublePoint(plane[i].x + 11.0 * std::sin(0.7 * i) + 0.03 * plane[i].y,
                               plane[i].y + 9.0 * std::cos(0.3 * i) - 0.02 * plane[i].x);
}

void PartlyOutside(std::vector<DoublePoint>& plane, int, int)
{
    // Pushes all four edges out of the picture: at 1280 x 720, x runs from -200 to 1592 and y from
    // -90 to 846.
    for (DoublePoint& p : plane)
        p = DoublePoint(p.x * 1.4 - 200.0, p.y * 1.3 - 90.0);
}

void Folded(std::vector<DoublePoint>& plane, int columns, int rows)
{
    // With 9 columns over 640 pixels, row 0 gets the x values 640, 80, 480, 400, 320, 240, 160,
    // 560, 0, so its cells overlap. In rows 2, 5 and 8 columns 1 and 7 are swapped twice, which
    // leaves those rows straight between the folded ones.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            if ((i + j) % 3 == 0)
                std::swap(plane[j * columns + i].x, plane[j * columns + (columns - 1 - i)].x);
}

// Puts a far point in row 1, a NaN in row 2 and an infinity in row 3. The plane needs at least 4
// rows and 6 columns for the indexes to fall there.
void FarAndBroken(std::vector<DoublePoint>& plane, int columns, int)
{
    plane[columns + 2] = DoublePoint(1e9, -1e9);
    plane[2 * columns + 5].y = std::nan("");
    plane[3 * columns + 1].x = std::numeric_limits<double>::infinity();
}

class ExactTableTest : public testing::TestWithParam<ExactCase> {};

// The exact encoder is the resampling and the inverse warp, byte for byte.
TEST_P(ExactTableTest, IsResampleThenInverseWarp)
{
    const ExactCase c = GetParam();
    GridParams params = Params(c.width, c.height, c.columns, c.rows);
    // A scale on x alone tells the axes apart, so swapped scales would change the bytes.
    params.scaleX = 0.75;
    std::vector<DoublePoint> plane = MultiPointPlane(params);
    c.distort(plane, c.columns, c.rows);
    const auto spacing = static_cast<uint32_t>(c.spacing);
    const SampleGrid grid = SampleGridFor(c.width, c.height, spacing);
    std::vector<DoublePoint> resampled(grid.Count()), samples(grid.Count());
    ASSERT_TRUE(ResampleGrid(c.columns, c.rows, plane.data(), resampled.data(), static_cast<int>(grid.columns),
                             static_cast<int>(grid.rows)));
    InverseWarpByTriangles(static_cast<int>(grid.columns), static_cast<int>(grid.rows), c.width, c.height,
                           resampled.data(), samples.data(), nullptr, spacing);
    // Encoded bytes are compared and not the doubles, since a NaN sample would never equal itself.
    std::vector<uint8_t> expected(grid.Count() * 4);
    const WarpSampleWriter writer(expected, params, {2, 16});
    for (std::size_t i = 0; i < samples.size(); ++i)
        writer.Put(i, samples[i].x, samples[i].y);

    // Exactly the size of the table, so the encoder must accept a buffer without a byte to spare.
    std::vector<uint8_t> table(expected.size());
    ASSERT_EQ(EncodeMultiPointTableExact(c.spacing, table, params, plane, {2, 16}), expected.size());
    EXPECT_EQ(table, expected);
}

// Spacing 3 divides neither 1000 nor 700. In the last case the samples are 24 apart but the
// control rows only 1080 / 64 = 16.875, so the samples are coarser than the plane.
INSTANTIATE_TEST_SUITE_P(Planes, ExactTableTest,
                         testing::Values(ExactCase{"Wavy", 1280, 720, 17, 9, 4, Wavy},
                                         ExactCase{"WavyOddSpacing", 1000, 700, 33, 17, 3, Wavy},
                                         ExactCase{"PartlyOutside", 1280, 720, 17, 17, 8, PartlyOutside},
                                         ExactCase{"Folded", 640, 480, 9, 9, 4, Folded},
                                         ExactCase{"FarAndBroken", 800, 600, 17, 17, 6, FarAndBroken},
                                         ExactCase{"WideSpacing", 1920, 1080, 65, 65, 24, Wavy}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiPointWarpTableTest, SameBytesOnAnyNumberOfThreads)
{
    const GridParams params = Params(1920, 1080, 33, 17);
    const std::vector<DoublePoint> plane = DistortedMultiPointPlane(params);
    const std::vector<DoublePoint> geometryPlane = Plane(params);
    // Options 0 and 1 are the exact and the smooth multi-point table, 2 is the geometry table. The
    // distorted plane fits all three because Params gives both grids the same 33 x 17 points.
    for (int option = 0; option < 3; ++option) {
        std::vector<std::vector<uint8_t>> tables;
        for (unsigned workers : {1u, 3u, 8u}) {
            WorkerCountScope scope(workers);
            std::vector<uint8_t> table(2079604);
            const std::size_t bytes =
                option == 2
                    ? EncodeGeometryWarpTable(2, table, params, plane, geometryPlane, plane, kDefaultWarpParamPair)
                    : EncodeMultiPointWarpTable(2, table, params, plane, option, kDefaultWarpParamPair);
            ASSERT_EQ(bytes, 2079604u);
            tables.push_back(std::move(table));
        }
        EXPECT_EQ(tables[0], tables[1]) << "option " << option;
        EXPECT_EQ(tables[0], tables[2]) << "option " << option;
    }
}

struct RefusalCase {
    const char* name;
    Encoder encoder;
    int width, height, spacing, columns, rows;
    std::size_t planePoints; // 0: as many as the grid needs
    std::size_t buffer;
};

class RefusedTableTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedTableTest, WritesNothing)
{
    const RefusalCase c = GetParam();
    const GridParams params = Params(c.width, c.height, c.columns, c.rows);
    // The plane is built with at least one column and row, while the encoder still gets the 0
    // through params.
    std::vector<DoublePoint> plane = RegularPlane(std::max(c.columns, 1), std::max(c.rows, 1), c.width, c.height);
    if (c.planePoints)
        plane.resize(c.planePoints);
    // A filler other than 0 also shows a write of zeros, which is what an identity table starts
    // with.
    std::vector<uint8_t> table(c.buffer, 0xA5);
    const std::size_t bytes =
        c.encoder == Encoder::Geometry
            ? EncodeGeometryWarpTable(c.spacing, table, params, plane, plane, plane, kDefaultWarpParamPair)
            : EncodeMultiPointWarpTable(c.spacing, table, params, plane, c.encoder == Encoder::Smooth ? 1 : 0,
                                        kDefaultWarpParamPair);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(table, std::vector<uint8_t>(c.buffer, 0xA5));
}

// Some cases miss by one: 12739 bytes for a table of 12740, and 288 points where 17 x 17 needs
// 289.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTableTest,
    testing::Values(
        // 7680 x 4320 at precision 2: 33,201,604 bytes do not fit the 15,000,000-byte buffer.
        RefusalCase{"ExactLargerThanBuffer", Encoder::Exact, 7680, 4320, 2, 17, 17, 0, kWarpTableBufferBytes},
        RefusalCase{"SmoothLargerThanBuffer", Encoder::Smooth, 7680, 4320, 2, 17, 17, 0, kWarpTableBufferBytes},
        RefusalCase{"GeometryLargerThanBuffer", Encoder::Geometry, 1024, 768, 16, 17, 17, 0, 12739},
        RefusalCase{"GeometrySpacingZero", Encoder::Geometry, 1024, 768, 0, 17, 17, 0, 20000},
        RefusalCase{"ExactSpacingNegative", Encoder::Exact, 1024, 768, -4, 17, 17, 0, 20000},
        RefusalCase{"GeometryOneRow", Encoder::Geometry, 1024, 768, 16, 17, 1, 0, 20000},
        RefusalCase{"GeometryShortPlane", Encoder::Geometry, 1024, 768, 16, 17, 17, 288, 20000},
        RefusalCase{"MultiPointShortPlane", Encoder::Exact, 1024, 768, 16, 65, 65, 65 * 65 - 1, 20000},
        RefusalCase{"MultiPointNoColumns", Encoder::Smooth, 1024, 768, 16, 0, 17, 17, 20000},
        RefusalCase{"OneSampleColumn", Encoder::Exact, 0, 768, 16, 17, 17, 0, 20000},
        RefusalCase{"NegativeWidth", Encoder::Smooth, -16, 768, 16, 17, 17, 0, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

struct FactorCase {
    WarpParamPair pair;
    int factor;
};

class FixedPointFactorTest : public testing::TestWithParam<FactorCase> {};

// The factor is the whole quotient of second by first, so 16 / 3 gives 5. A first of 0, a negative
// number or a quotient of 0, as in 16 / 32, falls back to 16.
TEST_P(FixedPointFactorTest, SecondOverFirstWithUnusablePairsAsDefault)
{
    EXPECT_EQ(FixedPointFactor(GetParam().pair), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FixedPointFactorTest,
                         testing::Values(FactorCase{{1, 16}, 16}, FactorCase{{2, 16}, 8}, FactorCase{{1, 4}, 4},
                                         FactorCase{{3, 16}, 5}, FactorCase{{0, 16}, 16}, FactorCase{{-1, 16}, 16},
                                         FactorCase{{32, 16}, 16}, FactorCase{{1, -8}, 16}));

// A value becomes trunc((factor * value + 0.5) * scale), cut to its low 16 bits: 5000 gives 80000,
// and 80000 - 65536 = 14464.
TEST(WarpSampleWriterTest, EncodingFigures)
{
    GridParams params;
    std::vector<uint8_t> table(16);
    const WarpSampleWriter writer(table, params, kDefaultWarpParamPair);
    EXPECT_EQ(writer.EncodeX(4096.0), 0);       // 65,536 wraps
    EXPECT_EQ(writer.EncodeY(5000.0), 14464);   // low 16 bits of 80,000
    EXPECT_EQ(writer.EncodeX(-0.5), 65529);     // trunc(-7.5) = -7
    EXPECT_EQ(writer.EncodeX(std::nan("")), 0); // no integer: the indefinite value
    writer.Put(1, 16.0, 1.0);
    EXPECT_EQ(SampleWords(table, 1), (std::pair<uint16_t, uint16_t>(256, 16)));

    params.scaleX = 0.5;
    params.scaleY = 2.0;
    // The pair gives factor 8. The half is added before the scale: y is (800 + 0.5) * 2 = 1601,
    // where adding it afterwards would give 1600.
    const WarpSampleWriter scaled(table, params, {2, 16});
    EXPECT_EQ(scaled.EncodeX(100.0), 400); // (8 × 100 + 0.5) × 0.5 = 400.25
    EXPECT_EQ(scaled.EncodeY(100.0), 1601);
}

TEST(GeometryWarpTableTest, ZeroPointPairUsesTheDefaultFactor)
{
    const GridParams params = Params(1024, 768);
    std::vector<uint8_t> withDefault(12740), withZero(12740);
    ASSERT_EQ(Encode(Encoder::Geometry, 16, withDefault, params), 12740u);
    ASSERT_EQ(Encode(Encoder::Geometry, 16, withZero, params, {0, 16}), 12740u);
    EXPECT_EQ(withDefault, withZero);
}

} // namespace
