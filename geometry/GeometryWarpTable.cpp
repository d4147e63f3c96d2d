/*
 * Turns three planes of grid points into encoded warp samples and returns the bytes they take, or
 * 0 for unusable arguments or a failed fit. The regular grid is the common reference: the curve
 * plane goes through the 4-point corners, then the density plane through a surface fitted from the
 * regular grid to that result. A last fit runs backwards, from the mapped points to the regular
 * ones, and is evaluated at each sample.
 */
#include <vector>

#include "geometry/CornerMapping.h"
#include "geometry/RegularGrid.h"
#include "geometry/SurfaceFit.h"
#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableEncoders.h"

namespace {

constexpr int kGeometryFitDegree = 10;

} // namespace

std::size_t EncodeGeometryWarpTable(int spacing, std::span<uint8_t> out, const GridParams& params,
                                    std::span<const DoublePoint> fourPoint, std::span<const DoublePoint> curve,
                                    std::span<const DoublePoint> density, WarpParamPair pointPair)
{
    const int rows = params.rows;
    const int columns = params.columns;
    if (spacing <= 0 || rows < 2 || columns < 2 || params.inputWidth < 0 || params.inputHeight < 0)
        return 0;
    // Widened before multiplying, so the product is not formed in int. Planes may be longer than
    // this: with 3 rows of 4 columns, the first 12 points of each are read.
    const std::size_t count = static_cast<std::size_t>(rows) * columns;
    if (fourPoint.size() < count || curve.size() < count || density.size() < count)
        return 0;
    const SampleGrid grid = SampleGridFor(params.inputWidth, params.inputHeight, spacing);
    const std::size_t bytes = static_cast<std::size_t>(grid.Count()) * kWarpSampleBytes;
    if (bytes > out.size())
        return 0;

    std::vector<DoublePoint> regular(count);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            regular[static_cast<std::size_t>(j) * columns + i] = GridPointToPixel(params, i, j);

    // The curve plane carried through the 4-point corners.
    std::vector<DoublePoint> corrected(count);
    MapThroughCorners(rows, columns, regular.data(), fourPoint.data(), static_cast<int>(count), curve.data(),
                      corrected.data());

    // The density plane carried through the surface regular -> corrected.
    std::vector<DoublePoint> densityMapped(density.begin(), density.begin() + count);
    // The array is both input and output of the evaluation, hence the copy of the caller's density
    // points.
    int degree = 0;
    FitPolynomialSurface(kGeometryFitDegree, static_cast<int>(count), regular.data(), corrected.data(), &degree,
                         static_cast<int>(count), densityMapped.data(), densityMapped.data());

    // Inversion: every sample gets its source position.
    const PointArrayFitPoints inverse(densityMapped.data(), regular.data(), count);
    const PolynomialSurface surface =
        PolynomialSurface::Fit(kGeometryFitDegree, inverse, BoundingBoxOf(densityMapped.data(), count));
    // The last return of 0, still ahead of the writer, so a failed call leaves the output as it
    // was.
    if (!surface.IsValid())
        return 0;

    const WarpSampleWriter writer(out, params, pointPair);
    const auto columnsOut = static_cast<int>(grid.columns);
    surface.EvaluateLattice(columnsOut, static_cast<int>(grid.rows), spacing,
                            [&](int row, const double* xs, const double* ys) {
                                // Samples are stored row by row: with 5 columns, row 2 starts at
                                // sample 10.
                                const std::size_t first = static_cast<std::size_t>(row) * columnsOut;
                                for (int l = 0; l < columnsOut; ++l)
                                    writer.Put(first + l, xs[l], ys[l]);
                            });
    return bytes;
}
