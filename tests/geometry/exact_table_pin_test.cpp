#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableEncoders.h"
#include "tests/geometry/geometry_test_support.h"

// Pins the exact multi-point tables to checksums of known-good output, so a
// faster evaluation order cannot change a single byte. The planes are made
// with plain arithmetic only (no library functions), so the checksums do not
// depend on the maths library.

namespace {

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Reproducible jitter in [-1, 1) from a point index.
double Jitter(uint64_t seed)
{
    uint64_t state = seed * 6364136223846793005ull + 1442695040888963407ull;
    state ^= state >> 29;
    state *= 0xbf58476d1ce4e5b9ull;
    state ^= state >> 32;
    return static_cast<double>(state >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

struct PlaneShape {
    int width, height, columns, rows;
};

using Distortion = void (*)(std::vector<DoublePoint>& plane, const PlaneShape& shape);

void Regular(std::vector<DoublePoint>&, const PlaneShape&) {}

// Each corner moved on its own, the rest blended bilinearly between them.
void Keystone(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    const DoublePoint moves[4] = {{0.031 * s.width, 0.027 * s.height},
                                  {-0.021 * s.width, 0.004 * s.height},
                                  {0.008 * s.width, -0.023 * s.height},
                                  {-0.039 * s.width, -0.041 * s.height}};
    for (DoublePoint& p : plane) {
        const double u = p.x / s.width, v = p.y / s.height;
        const double w[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
        for (int i = 0; i < 4; ++i) {
            p.x += w[i] * moves[i].x;
            p.y += w[i] * moves[i].y;
        }
    }
}

// A smooth bend with shear that changes across the picture.
void Bent(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    for (DoublePoint& p : plane) {
        const double u = p.x / s.width, v = p.y / s.height;
        p = DoublePoint(p.x + 0.06 * s.width * u * v * (1 - v) - 0.02 * s.width * v * v,
                        p.y + 0.05 * s.height * u * u * (1 - v) + 0.01 * s.height * u);
    }
}

// Points moved by up to `cells` cell sizes.
void MovePoints(std::vector<DoublePoint>& plane, const PlaneShape& s, double cells)
{
    const double amountX = cells * s.width / (s.columns - 1), amountY = cells * s.height / (s.rows - 1);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = DoublePoint(plane[i].x + amountX * Jitter(2 * i), plane[i].y + amountY * Jitter(2 * i + 1));
}

void Jittered(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    MovePoints(plane, s, 0.3);
}

// Points past their neighbours: cells overlap and fold every which way.
void Scrambled(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    MovePoints(plane, s, 2.5);
}

// Scrambled, with the middle column not a number: the cells on both sides
// of it are dropped, leaving holes between what the others cover.
void Torn(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    Scrambled(plane, s);
    for (int j = 0; j < s.rows; ++j)
        plane[j * s.columns + s.columns / 2].x = std::numeric_limits<double>::quiet_NaN();
}

// A linear map close to a turn by ten degrees about the centre.
void Turned(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    const double cx = s.width / 2.0, cy = s.height / 2.0;
    for (DoublePoint& p : plane) {
        const double dx = p.x - cx, dy = p.y - cy;
        p = DoublePoint(cx + 0.985 * dx - 0.174 * dy, cy + 0.174 * dx + 0.985 * dy);
    }
}

void Mirrored(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    for (DoublePoint& p : plane)
        p.x = s.width - p.x;
}

void Folded(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    for (int j = 0; j < s.rows; ++j)
        for (int i = 0; i < s.columns; ++i)
            if ((i + j) % 3 == 0)
                std::swap(plane[j * s.columns + i].x, plane[j * s.columns + (s.columns - 1 - i)].x);
}

void PartlyOutside(std::vector<DoublePoint>& plane, const PlaneShape&)
{
    for (DoublePoint& p : plane)
        p = DoublePoint(p.x * 1.4 - 200.0, p.y * 1.3 - 90.0);
}

// Points far away, not numbers, infinite, and two points on top of each other.
void Broken(std::vector<DoublePoint>& plane, const PlaneShape& s)
{
    Jittered(plane, s);
    const int c = s.columns;
    plane[c + 2] = DoublePoint(1e9, -1e9);
    plane[2 * c + 5].y = std::numeric_limits<double>::quiet_NaN();
    plane[3 * c + 1].x = std::numeric_limits<double>::infinity();
    plane[5 * c + 7].y = -std::numeric_limits<double>::infinity();
    plane[8 * c + 8] = plane[8 * c + 9];
}

// Every point in one place: singular maps everywhere.
void Collapsed(std::vector<DoublePoint>& plane, const PlaneShape&)
{
    for (DoublePoint& p : plane)
        p = DoublePoint(100.0, 100.0);
}

// A plane shrunk to almost nothing: huge map coefficients, positions past
// any 64-bit integer.
void Shrunk(std::vector<DoublePoint>& plane, const PlaneShape&)
{
    for (DoublePoint& p : plane)
        p = DoublePoint(p.x * 1e-13 + 100.0, p.y * 1e-13 + 90.0);
}

struct PinCase {
    const char* name;
    PlaneShape shape;
    int precision;
    Distortion distort;
    double scaleX, scaleY;
    WarpParamPair pair;
    uint64_t checksum;
};

class ExactTablePinTest : public testing::TestWithParam<PinCase> {};

TEST_P(ExactTablePinTest, MatchesKnownOutputOnAnyNumberOfThreadsWithAndWithoutAvx)
{
    const PinCase c = GetParam();
    const PlaneShape& s = c.shape;
    GridParams params;
    params.inputWidth = params.outputWidth = s.width;
    params.inputHeight = params.outputHeight = s.height;
    params.multiPointColumns = s.columns;
    params.multiPointRows = s.rows;
    params.scaleX = c.scaleX;
    params.scaleY = c.scaleY;
    std::vector<DoublePoint> plane = RegularPlane(s.columns, s.rows, s.width, s.height);
    c.distort(plane, s);
    const std::size_t bytes =
        static_cast<std::size_t>(SampleGridFor(s.width, s.height, static_cast<uint32_t>(c.precision)).Count()) * 4;
    for (const bool avx : {false, true})
        for (const unsigned workers : {1u, 4u}) {
            AvxScope avxScope(avx);
            WorkerCountScope workerScope(workers);
            std::vector<uint8_t> table(bytes);
            ASSERT_EQ(EncodeMultiPointTableExact(c.precision, table, params, plane, c.pair), bytes);
            char actual[32];
            std::snprintf(actual, sizeof actual, "0x%016" PRIx64, Fnv1a(table));
            char expected[32];
            std::snprintf(expected, sizeof expected, "0x%016" PRIx64, c.checksum);
            EXPECT_STREQ(actual, expected) << workers << " worker(s), AVX " << (avx ? "allowed" : "forbidden");
        }
}

constexpr WarpParamPair kPair = kDefaultWarpParamPair;

INSTANTIATE_TEST_SUITE_P(
    Planes, ExactTablePinTest,
    testing::Values(
        PinCase{"Regular1080pPrecision2", {1920, 1080, 17, 17}, 2, Regular, 1.0, 1.0, kPair, 0x6471eefc5d78cbb4ull},
        PinCase{"Keystone4KPrecision2", {3840, 2160, 65, 65}, 2, Keystone, 1.0, 1.0, kPair, 0x7b22877f938a5b55ull},
        PinCase{"Bent4KPrecision4", {3840, 2160, 33, 33}, 4, Bent, 1.0, 1.0, kPair, 0xebb8f4de8de6210eull},
        PinCase{"BentPrecision16", {3840, 2160, 65, 65}, 16, Bent, 1.0, 1.0, kPair, 0x0f9e5427c6a4dd33ull},
        PinCase{"JitteredOddSpacing", {1000, 700, 33, 17}, 3, Jittered, 1.0, 1.0, kPair, 0x61629b6a2ed5b951ull},
        PinCase{"JitteredOddSize", {1921, 1079, 33, 9}, 2, Jittered, 1.0, 1.0, kPair, 0x58cb4d5e64cd4d41ull},
        PinCase{"JitteredWideSpacing", {1920, 1080, 65, 65}, 24, Jittered, 1.0, 1.0, kPair, 0x7e06f877d7b5bd02ull},
        PinCase{"Turned", {1920, 1080, 17, 17}, 2, Turned, 1.0, 1.0, kPair, 0x44bbdf5faa8b3e10ull},
        PinCase{"MirroredScaled", {1024, 768, 17, 17}, 16, Mirrored, 1.0, 1.25, {2, 16}, 0xc4d264527e976e8bull},
        PinCase{"Folded", {640, 480, 9, 9}, 4, Folded, 1.0, 1.0, kPair, 0x09cd42c29c08dfd9ull},
        PinCase{"Scrambled", {640, 480, 7, 6}, 4, Scrambled, 1.0, 1.0, kPair, 0x098f9e2ddcea2ee1ull},
        PinCase{"Torn", {640, 480, 7, 6}, 4, Torn, 1.0, 1.0, kPair, 0x54e44a08ccf3192eull},
        PinCase{"PartlyOutside", {1280, 720, 17, 17}, 8, PartlyOutside, 0.75, 1.0, kPair, 0x5327dc9358db5b92ull},
        PinCase{"Broken", {800, 600, 17, 17}, 6, Broken, 1.0, 1.0, kPair, 0x152488c9aa601e4bull},
        PinCase{"Collapsed", {320, 240, 5, 5}, 4, Collapsed, 1.0, 1.0, kPair, 0x5aab42703a09a7b5ull},
        PinCase{"Shrunk", {640, 480, 9, 9}, 4, Shrunk, 1.0, 1.0, kPair, 0x98a69e5af4248358ull},
        PinCase{"TwoByTwoSamples", {16, 9, 2, 2}, 16, Jittered, 1.0, 1.0, kPair, 0x17cc36f8d0e88bf9ull}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
