/*
 * Builds the multi-point warp table, either exactly or from a smooth polynomial surface, depending
 * on the option. The smooth path resamples the plane onto the sample grid, fits a surface that
 * leads from those points back to the regular input grid, and evaluates it at every table sample.
 * That direction makes the table an inverse warp. Both encoders return the number of bytes of the
 * table, or 0 on failure.
 */
#include "geometry/MultiPointJob.h"
#include "geometry/SurfaceFit.h"
#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableEncoders.h"

namespace {

constexpr int kSmoothFitDegree = 5;

// Source: the multi-point plane resampled onto the sample grid; target: the
// regular grid of the same size over the input.
class ResampledToRegular : public SurfaceFitPoints {
public:
    // The divisions by columns - 1 and rows - 1 rely on MultiPointJob::Prepare having refused
    // grids with a single column or row.
    ResampledToRegular(const GridResampler& resampler, const GridParams& params, SampleGrid grid)
        : m_resampler(resampler), m_columns(grid.columns), m_count(static_cast<std::size_t>(grid.Count())),
          m_stepX(static_cast<double>(params.inputWidth) / static_cast<double>(grid.columns - 1)),
          m_stepY(static_cast<double>(params.inputHeight) / static_cast<double>(grid.rows - 1))
    {
    }

    std::size_t Count() const override { return m_count; }

    void Fill(std::size_t first, std::size_t count, double* sx, double* sy, double* tx, double* ty) const override
    {
        // A block may start anywhere in the grid: with 5 columns, first = 7 starts at column 2 of
        // row 1, and the loop wraps to the next row by itself.
        auto column = static_cast<int>(first % m_columns);
        auto row = static_cast<int>(first / m_columns);
        for (std::size_t i = 0; i < count; ++i) {
            const DoublePoint p = m_resampler.At(column, row);
            sx[i] = p.x;
            sy[i] = p.y;
            tx[i] = m_stepX * column;
            ty[i] = m_stepY * row;
            if (++column == m_columns) {
                column = 0;
                ++row;
            }
        }
    }

private:
    // Held by reference, so the resampler must live as long as the fit reads these points.
    const GridResampler& m_resampler;
    int64_t m_columns;
    std::size_t m_count;
    double m_stepX;
    double m_stepY;
};

} // namespace

std::size_t EncodeMultiPointTableSmooth(int precision, std::span<uint8_t> out, const GridParams& params,
                                        std::span<const DoublePoint> multiPoint, WarpParamPair pointPair)
{
    MultiPointJob job;
    if (!job.Prepare(precision, out, params, multiPoint))
        return 0;
    const GridResampler resampler = job.Resampler(params, multiPoint);
    const ResampledToRegular points(resampler, params, job.grid);
    // Resampled points are blends of plane points, so the plane's box holds them.
    const std::size_t planePoints = static_cast<std::size_t>(params.multiPointColumns) * params.multiPointRows;
    const PolynomialSurface surface =
        PolynomialSurface::Fit(kSmoothFitDegree, points, BoundingBoxOf(multiPoint.data(), planePoints));
    // A failed fit returns before any sample is put into the buffer.
    if (!surface.IsValid())
        return 0;

    const WarpSampleWriter writer(out, params, pointPair);
    const auto columns = static_cast<int>(job.grid.columns);
    surface.EvaluateLattice(columns, static_cast<int>(job.grid.rows), precision,
                            [&](int row, const double* xs, const double* ys) {
                                // Widened before multiplying, since row times columns can exceed
                                // 32 bits on large grids.
                                const std::size_t first = static_cast<std::size_t>(row) * columns;
                                for (int l = 0; l < columns; ++l)
                                    writer.Put(first + l, xs[l], ys[l]);
                            });
    return job.bytes;
}

std::size_t EncodeMultiPointWarpTable(int precision, std::span<uint8_t> out, const GridParams& params,
                                      std::span<const DoublePoint> multiPoint, int option, WarpParamPair pointPair)
{
    // Any value other than 0, negative ones included, selects the smooth fit.
    if (option != 0)
        return EncodeMultiPointTableSmooth(precision, out, params, multiPoint, pointPair);
    return EncodeMultiPointTableExact(precision, out, params, multiPoint, pointPair);
}
