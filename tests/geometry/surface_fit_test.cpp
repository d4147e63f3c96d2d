/*
 * Tests the least-squares fit of a polynomial surface that maps source points to target points.
 * Most tests bend a grid, send it through a polynomial of known degree and then check the degree
 * chosen, the residual and the mapping at separate probe points. Others cover data that cannot
 * determine a degree, empty input and noise that no low degree can follow. The last two require
 * identical bits for any number of workers and agreement between lattice and single-point
 * evaluation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "geometry/SurfaceFit.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

using Mapping = std::function<DoublePoint(const DoublePoint&)>;

std::vector<DoublePoint> MapAll(const std::vector<DoublePoint>& points, const Mapping& map)
{
    std::vector<DoublePoint> out;
    for (const DoublePoint& p : points)
        out.push_back(map(p));
    return out;
}

// A grid bent smoothly, so that the source set is not a tensor grid.
std::vector<DoublePoint> BentGrid(int columns, int rows, int width, int height)
{
    std::vector<DoublePoint> points = RegularPlane(columns, rows, width, height);
    for (DoublePoint& p : points) {
        // Both shifts vanish on the left edge, where u = 0, and the vertical one also at the
        // bottom, where v = 1. They are computed from the old p before it is replaced.
        const double u = p.x / width, v = p.y / height;
        p = DoublePoint(p.x + 0.03 * width * std::sin(3.0 * v) * u, p.y + 0.02 * height * u * u * (1.0 - v));
    }
    return points;
}

// Polynomial mapping of total degree `degree` in pixels of a width x height span.
Mapping PolynomialOfDegree(int degree, double width, double height)
{
    // The arguments are captured by value because the mapping is called after this function has
    // returned. Terms add up with the degree, and 5, 8 and 9 add none, so degree 5 gives the same
    // mapping as 4.
    return [=](const DoublePoint& p) {
        const double u = p.x / width - 0.3, v = p.y / height - 0.6;
        double x = p.x + 12.0, y = 0.9 * p.y - 7.0;
        if (degree >= 2) {
            x += 40.0 * u * v;
            y += 25.0 * v * v;
        }
        if (degree >= 3) {
            x += 30.0 * u * u * v;
            y -= 20.0 * u * u * u;
        }
        if (degree >= 4)
            x += 15.0 * u * u * v * v;
        if (degree >= 6)
            y += 60.0 * std::pow(u, 4) * v * v;
        if (degree >= 7)
            x += 80.0 * std::pow(u, 5) * v * v;
        if (degree >= 10) {
            x += 300.0 * std::pow(u, 7) * std::pow(v, 3);
            y -= 200.0 * std::pow(v, 10);
        }
        return DoublePoint(x, y);
    };
}

TEST(FitPolynomialSurfaceTest, RecoversAnExactCubicMapping)
{
    const std::vector<DoublePoint> source = BentGrid(17, 17, 1920, 1080);
    const Mapping cubic = PolynomialOfDegree(3, 1920, 1080);
    const std::vector<DoublePoint> target = MapAll(source, cubic);
    const std::vector<DoublePoint> probes = {{0.0, 0.0}, {333.3, 777.7}, {1919.0, 1.0}, {960.5, 540.25}};
    std::vector<DoublePoint> results(probes.size());
    // No fit can report -7, so the check below also proves that the degree was written.
    int degree = -7;
    const double residual =
        FitPolynomialSurface(10, static_cast<int>(source.size()), source.data(), target.data(), &degree,
                             static_cast<int>(probes.size()), probes.data(), results.data());
    EXPECT_EQ(degree, 3);
    // The residual is a sum of squares, so the bound grows with the number of points and the
    // square of the span: 1e-16 * 289 * 1920² is about 1e-7.
    EXPECT_LT(residual, 1e-16 * source.size() * 1920.0 * 1920.0);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_NEAR(results[i].x, cubic(probes[i]).x, 1e-8);
        EXPECT_NEAR(results[i].y, cubic(probes[i]).y, 1e-8);
    }
}

// Degree 10 in 4K pixels: plain monomials are conditioned near 1e34 here.
TEST(FitPolynomialSurfaceTest, RecoversAnExactDegreeTenMappingIn4K)
{
    const std::vector<DoublePoint> source = BentGrid(65, 65, 3840, 2160);
    const Mapping map = PolynomialOfDegree(10, 3840, 2160);
    const std::vector<DoublePoint> target = MapAll(source, map);
    // This vector is passed as both probes and results, so the evaluation has to work in place;
    // the copy keeps the original positions for the comparison.
    std::vector<DoublePoint> results = {{17.0, 2100.0}, {3000.0, 5.0}, {1234.5, 987.6}};
    const std::vector<DoublePoint> probes = results;
    int degree = 0;
    const double residual =
        FitPolynomialSurface(10, static_cast<int>(source.size()), source.data(), target.data(), &degree,
                             static_cast<int>(results.size()), results.data(), results.data());
    EXPECT_EQ(degree, 10);
    EXPECT_LT(residual, 1e-12);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_NEAR(results[i].x, map(probes[i]).x, 1e-7);
        EXPECT_NEAR(results[i].y, map(probes[i]).y, 1e-7);
    }
}

struct DegreeCase {
    int dataDegree;
    int maxDegree;
    int chosen;
};

class DegreeChoiceTest : public testing::TestWithParam<DegreeCase> {};

TEST_P(DegreeChoiceTest, LowestDegreeThatFits)
{
    const DegreeCase c = GetParam();
    const std::vector<DoublePoint> source = BentGrid(33, 17, 1024, 768);
    const std::vector<DoublePoint> target = MapAll(source, PolynomialOfDegree(c.dataDegree, 1024, 768));
    int degree = -1;
    // With a probe count of 0 the two null pointers must not be read; only the degree is of
    // interest.
    FitPolynomialSurface(c.maxDegree, static_cast<int>(source.size()), source.data(), target.data(), &degree, 0,
                         nullptr, nullptr);
    EXPECT_EQ(degree, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Degrees, DegreeChoiceTest,
                         testing::Values(DegreeCase{1, 10, 2}, // ties keep degree 2
                                         DegreeCase{2, 10, 2}, DegreeCase{4, 10, 4}, DegreeCase{6, 10, 6},
                                         DegreeCase{7, 5, 5}, // best within the limit
                                         DegreeCase{3, 1, 1}, // a limit below 2 is kept
                                         DegreeCase{10, 10, 10}));

TEST(FitPolynomialSurfaceTest, TwoRowsCannotDetermineDegreeTwo)
{
    // The rows give y just two values, 0 and 500, and there y² equals 500 * y. The terms of degree
    // 2 are therefore not independent, and the fit has to settle for degree 1.
    const std::vector<DoublePoint> source = RegularPlane(17, 2, 1000, 500);
    const std::vector<DoublePoint> target =
        MapAll(source, [](const DoublePoint& p) { return DoublePoint(2.0 * p.x - p.y + 3.0, p.y + 0.5 * p.x); });
    std::vector<DoublePoint> results = {{250.0, 250.0}};
    int degree = -1;
    const double residual = FitPolynomialSurface(10, static_cast<int>(source.size()), source.data(), target.data(),
                                                 &degree, 1, results.data(), results.data());
    EXPECT_EQ(degree, 1);
    EXPECT_LT(residual, 1e-16);
    // The mapping at (250, 250) is 2 * 250 - 250 + 3 = 253 and 250 + 0.5 * 250 = 375.
    EXPECT_NEAR(results[0].x, 253.0, 1e-9);
    EXPECT_NEAR(results[0].y, 375.0, 1e-9);
}

TEST(FitPolynomialSurfaceTest, NoPointsLeavesResultsAlone)
{
    DoublePoint result(4.0, 5.0);
    const DoublePoint probe(1.0, 1.0);
    int degree = 3;
    // NaN together with degree -1 reports that there is no fit; a caller must check for it,
    // because the results keep their old contents.
    EXPECT_TRUE(std::isnan(FitPolynomialSurface(10, 0, nullptr, nullptr, &degree, 1, &probe, &result)));
    EXPECT_EQ(degree, -1);
    EXPECT_TRUE(result.Equals(4.0, 5.0));
}

TEST(FitPolynomialSurfaceTest, LeastSquaresResidualOfNoisyData)
{
    // Points on a line fitted with a constant offset pattern: the residual is
    // what no polynomial of degree <= 2 can remove.
    std::vector<DoublePoint> source, target;
    for (int i = 0; i < 40; ++i) {
        // The i % 5 term spreads the points over five parallel lines, so the terms of degree 2
        // stay independent.
        const double x = i * 10.0, y = (i % 5) * 20.0 + 0.5 * i;
        source.emplace_back(x, y);
        target.emplace_back(x + ((i % 2) ? 1.0 : -1.0), y);
    }
    int degree = -1;
    const double residual = FitPolynomialSurface(2, 40, source.data(), target.data(), &degree, 0, nullptr, nullptr);
    EXPECT_EQ(degree, 2);
    EXPECT_GT(residual, 30.0);
    // Mapping each point to itself would leave an error of 1 at 40 points, a sum of 40, and a
    // least-squares fit cannot do worse. The lower bound holds because a parabola can follow
    // little of an alternating sign.
    EXPECT_LE(residual, 40.0);
}

TEST(FitPolynomialSurfaceTest, SameBitsOnAnyNumberOfThreads)
{
    const std::vector<DoublePoint> source = BentGrid(513, 257, 3840, 2160);
    const std::vector<DoublePoint> target = MapAll(source, PolynomialOfDegree(7, 3840, 2160));
    // Floating-point sums depend on the order of addition, so equal bits require that neither the
    // split of the sums nor the order of joining them depends on the worker count.
    auto run = [&](unsigned workers, int& degree) {
        WorkerCountScope scope(workers);
        std::vector<DoublePoint> results = {{10.0, 20.0}, {3000.0, 1500.0}};
        const double residual = FitPolynomialSurface(10, static_cast<int>(source.size()), source.data(), target.data(),
                                                     &degree, 2, results.data(), results.data());
        // The residual is appended as one more point, so the byte comparison covers it as well.
        results.emplace_back(residual, 0.0);
        return results;
    };
    int oneDegree = 0, manyDegree = 0;
    const std::vector<DoublePoint> one = run(1, oneDegree);
    const std::vector<DoublePoint> many = run(8, manyDegree);
    EXPECT_EQ(oneDegree, manyDegree);
    EXPECT_EQ(std::memcmp(one.data(), many.data(), one.size() * sizeof(DoublePoint)), 0);
}

TEST(PolynomialSurfaceTest, LatticeAgreesWithPointEvaluation)
{
    const std::vector<DoublePoint> source = BentGrid(17, 17, 1920, 1080);
    const std::vector<DoublePoint> target = MapAll(source, PolynomialOfDegree(4, 1920, 1080));
    const PointArrayFitPoints points(source.data(), target.data(), source.size());
    const PolynomialSurface surface = PolynomialSurface::Fit(10, points, BoundingBoxOf(source.data(), source.size()));
    ASSERT_TRUE(surface.IsValid());
    std::vector<int> rowsSeen(5, 0);
    // The callback receives a whole row, where xs[l] and ys[l] belong to the source point (300 *
    // l, 300 * row). Row 4 lies at y = 1200, outside the fitted height of 1080, so extrapolated
    // values must agree too.
    surface.EvaluateLattice(7, 5, 300.0, [&](int row, const double* xs, const double* ys) {
        ++rowsSeen[row];
        for (int l = 0; l < 7; ++l) {
            const DoublePoint expected = surface.Evaluate(DoublePoint(300.0 * l, 300.0 * row));
            EXPECT_NEAR(xs[l], expected.x, 1e-9);
            EXPECT_NEAR(ys[l], expected.y, 1e-9);
        }
    });
    // Each row must arrive exactly once; the order of arrival is left open.
    EXPECT_EQ(rowsSeen, std::vector<int>(5, 1));
}

} // namespace
