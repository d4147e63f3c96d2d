#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/MultiPointJob.h"
#include "geometry/Parallel.h"
#include "geometry/WarpTableEncoders.h"

// The exact table is the inverse warp of the plane resampled onto the sample
// grid, computed without holding either grid: cells are visited in reverse
// order and only the first visit of a sample writes it, which is the last
// write of the forward order. The sample columns are split into bands that
// are filled independently, so any number of threads gives the same bytes.

namespace {

constexpr int64_t kBandColumns = 32;
// A thread is worth its wake-up from about 64K cells on.
constexpr int64_t kCellsPerThread = 1 << 16;

class ExactTable {
public:
    ExactTable(const GridParams& params, std::span<const DoublePoint> plane, const MultiPointJob& job, uint32_t spacing,
               const WarpSampleWriter& writer)
        : m_resampler(job.Resampler(params, plane)), m_spanner(params.inputWidth, params.inputHeight, spacing),
          m_writer(writer), m_columns(job.grid.columns), m_rows(job.grid.rows), m_spacing(spacing),
          m_idealWidth(static_cast<double>(params.inputWidth) / static_cast<double>(m_columns - 1)),
          m_idealHeight(static_cast<double>(params.inputHeight) / static_cast<double>(m_rows - 1))
    {
        m_idealY.resize(static_cast<std::size_t>(m_rows));
        for (int64_t l = 0; l < m_rows; ++l)
            m_idealY[l] = static_cast<int>(l) * m_idealHeight;
        ComputeCellColumnReach(params, plane);
    }

    void Encode()
    {
        const auto bands = static_cast<std::size_t>((m_columns + kBandColumns - 1) / kBandColumns);
        const auto bandsPerThread = static_cast<std::size_t>(kCellsPerThread / (kBandColumns * m_rows) + 1);
        ForEachPiece(bands, bandsPerThread, [this](std::size_t band) {
            const int64_t first = static_cast<int64_t>(band) * kBandColumns;
            EncodeBand(first, std::min(first + kBandColumns, m_columns));
        });
    }

private:
    // Sample columns a cell column can reach: [first, end), from the x range
    // of the plane columns its resampled points blend, one column wider on
    // each side for rounding.
    struct Reach {
        int64_t first, end;
    };

    void ComputeCellColumnReach(const GridParams& params, std::span<const DoublePoint> plane)
    {
        const int planeColumns = params.multiPointColumns;
        const int planeRows = params.multiPointRows;
        std::vector<double> low(planeColumns, std::numeric_limits<double>::infinity());
        std::vector<double> high(planeColumns, -std::numeric_limits<double>::infinity());
        for (int j = 0; j < planeRows; ++j)
            for (int i = 0; i < planeColumns; ++i) {
                const double x = plane[static_cast<std::size_t>(j) * planeColumns + i].x;
                if (std::isfinite(x)) {
                    low[i] = std::min(low[i], x);
                    high[i] = std::max(high[i], x);
                }
            }
        // Plane column of resampled column k: (planeColumns - 1)·k / (columns - 1), and the next.
        auto planeColumn = [&](int64_t k) { return (planeColumns - 1) * k / (m_columns - 1); };
        m_reach.resize(static_cast<std::size_t>(m_columns - 1));
        for (int64_t k = 0; k + 1 < m_columns; ++k) {
            const int64_t from = planeColumn(k);
            const int64_t to = std::min<int64_t>(planeColumn(k + 1) + 1, planeColumns - 1);
            double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
            for (int64_t c = from; c <= to; ++c) {
                minX = std::min(minX, low[c]);
                maxX = std::max(maxX, high[c]);
            }
            Reach reach{0, 0};
            if (minX <= maxX) {
                reach.first = k == 0 || minX < 0.0 ? 0 : ColumnOf(minX) - 1;
                reach.end = k + 2 == m_columns ? m_columns : maxX < 0.0 ? 1 : ColumnOf(maxX) + 2;
                reach.first = std::clamp<int64_t>(reach.first, 0, m_columns);
                reach.end = std::clamp<int64_t>(reach.end, 0, m_columns);
            }
            m_reach[k] = reach;
        }
    }

    int64_t ColumnOf(double x) const
    {
        const double column = std::floor(x / m_spacing);
        return column < static_cast<double>(m_columns) ? static_cast<int64_t>(column) : m_columns;
    }

    // One column of cells: the resampled columns on both sides, and per cell
    // the sample columns and rows its box spans and its affine map.
    struct CellColumn {
        explicit CellColumn(int64_t rows)
            : leftX(rows), leftY(rows), rightX(rows), rightY(rows), column0(rows), column1(rows), row0(rows),
              row1(rows), m0(rows), m1(rows), m2(rows), m3(rows), m4(rows), m5(rows)
        {
        }
        std::vector<double> leftX, leftY, rightX, rightY;
        std::vector<int32_t> column0, column1, row0, row1;
        std::vector<double> m0, m1, m2, m3, m4, m5;
        int64_t leftIndex = -1, rightIndex = -1;

        DoublePoint Left(int64_t l) const { return {leftX[l], leftY[l]}; }
        DoublePoint Right(int64_t l) const { return {rightX[l], rightY[l]}; }
    };

    // Brings the resampled columns k and k + 1 into the cell column.
    void Resample(int64_t k, CellColumn& column) const
    {
        if (column.leftIndex == k + 1) {
            column.leftX.swap(column.rightX);
            column.leftY.swap(column.rightY);
            column.rightIndex = k + 1;
        } else if (column.rightIndex != k + 1) {
            m_resampler.Column(static_cast<int>(k + 1), column.rightX.data(), column.rightY.data());
            column.rightIndex = k + 1;
        }
        m_resampler.Column(static_cast<int>(k), column.leftX.data(), column.leftY.data());
        column.leftIndex = k;
    }

    // Spans and maps of every cell of column k. Inner cells go through one
    // branch-free pass the compiler vectorises, with the arithmetic of
    // CellSpanner and SolveTriangleAffine; cells on the grid's border, where
    // the box is widened, go through CellSpanner itself.
    void PrepareCells(int64_t k, CellColumn& column) const
    {
        const int64_t cells = m_rows - 1;
        const bool borderColumn = k == 0 || k + 2 == m_columns;
        if (!borderColumn) {
            const Limits limits{static_cast<double>(m_spacing),
                                m_spanner.Reciprocal(),
                                static_cast<double>(m_spanner.PastColumn()),
                                static_cast<double>(m_spanner.PastRow()),
                                static_cast<int32_t>(m_spanner.PastColumn()),
                                static_cast<int32_t>(m_spanner.PastRow()),
                                static_cast<int32_t>(m_columns),
                                static_cast<int32_t>(m_rows)};
            const auto prepare = m_spanner.DividesByReciprocal() ? PrepareInnerCells<true> : PrepareInnerCells<false>;
            prepare(cells, limits, column.leftX.data(), column.leftY.data(), column.rightX.data(), column.rightY.data(),
                    column.column0.data(), column.column1.data(), column.row0.data(), column.row1.data());
        }
        for (int64_t l = 0; l < cells; ++l) {
            if (!borderColumn && l != 0 && l + 1 != cells)
                continue;
            const DoublePoint corners[4] = {column.Left(l), column.Right(l), column.Left(l + 1), column.Right(l + 1)};
            const CellSampleSpan span = m_spanner.Span(corners, {k == 0, k + 2 == m_columns, l == 0, l + 1 == cells});
            column.column0[l] = static_cast<int32_t>(span.column0);
            column.column1[l] = static_cast<int32_t>(span.column1);
            column.row0[l] = static_cast<int32_t>(span.row0);
            column.row1[l] = static_cast<int32_t>(span.row1);
        }
        PrepareMaps(cells, column.leftX.data(), column.leftY.data(), column.rightX.data(), column.rightY.data(),
                    k * m_idealWidth, (k + 1) * m_idealWidth, m_idealY.data(), column.m0.data(), column.m1.data(),
                    column.m2.data(), column.m3.data(), column.m4.data(), column.m5.data());
    }

    struct Limits {
        double spacing, reciprocal;
        double pastColumnD, pastRowD;
        int32_t pastColumn, pastRow;
        int32_t columns, rows;
    };

    // The snapped index of a box edge >= 0: trunc(quotient), at most `past`;
    // NaN gives `past` (such a cell is dropped anyway).
    static double Snap(double quotient, double past)
    {
        const double atLeastZero = quotient < 0.0 ? 0.0 : quotient;
        return atLeastZero < past ? atLeastZero : past;
    }

    template <bool kByReciprocal>
    static void PrepareInnerCells(int64_t cells, const Limits& limits, const double* __restrict lx,
                                  const double* __restrict ly, const double* __restrict rx, const double* __restrict ry,
                                  int32_t* __restrict column0, int32_t* __restrict column1, int32_t* __restrict row0,
                                  int32_t* __restrict row1)
    {
        // The quotient of CellSpanner, with its choice made once.
        auto quotient = [&](double value) {
            return kByReciprocal ? value * limits.reciprocal : value / limits.spacing;
        };
        for (int64_t l = 0; l < cells; ++l) {
            const double tlx = lx[l], tly = ly[l], trx = rx[l], tryy = ry[l];
            const double blx = lx[l + 1], bly = ly[l + 1], brx = rx[l + 1], bry = ry[l + 1];
            // v - v is 0 for a finite v and NaN otherwise, so the sum is 0
            // exactly when every corner is finite.
            const double finiteCheck = ((tlx - tlx) + (tly - tly)) + ((trx - trx) + (tryy - tryy)) +
                                       ((blx - blx) + (bly - bly)) + ((brx - brx) + (bry - bry));
            const double minX = Min(Min(Min(Min(100000.0, tlx), trx), blx), brx);
            const double maxX = Max(Max(Max(Max(-100000.0, tlx), trx), blx), brx);
            const double minY = Min(Min(Min(Min(100000.0, tly), tryy), bly), bry);
            const double maxY = Max(Max(Max(Max(-100000.0, tly), tryy), bly), bry);

            // Every value is computed, then chosen: the compiler does not run
            // floating-point work conditionally.
            const auto snappedMinX = static_cast<int32_t>(Snap(quotient(minX), limits.pastColumnD));
            const auto snappedMinY = static_cast<int32_t>(Snap(quotient(minY), limits.pastRowD));
            const auto snappedMaxX = static_cast<int32_t>(Snap(quotient(maxX), limits.pastColumnD));
            const auto snappedMaxY = static_cast<int32_t>(Snap(quotient(maxY), limits.pastRowD));
            const int32_t c0 = minX < 0.0 ? 0 : snappedMinX;
            const int32_t r0 = minY < 0.0 ? 0 : snappedMinY;
            const int32_t endX = snappedMaxX + 1 < limits.columns ? snappedMaxX + 1 : limits.columns;
            const int32_t endY = snappedMaxY + 1 < limits.rows ? snappedMaxY + 1 : limits.rows;
            const int32_t c1 = maxX < 0.0 ? 0 : endX;
            const int32_t r1 = maxY < 0.0 ? 0 : endY;
            const bool empty = (finiteCheck != 0.0) | (c0 >= limits.pastColumn) | (r0 >= limits.pastRow);
            column0[l] = empty ? 0 : c0;
            column1[l] = empty ? 0 : c1;
            row0[l] = r0;
            row1[l] = r1;
        }
    }

    static void PrepareMaps(int64_t cells, const double* __restrict lx, const double* __restrict ly,
                            const double* __restrict rx, const double* __restrict ry, double idealLeft,
                            double idealRight, const double* __restrict idealY, double* __restrict m0,
                            double* __restrict m1, double* __restrict m2, double* __restrict m3, double* __restrict m4,
                            double* __restrict m5)
    {
        for (int64_t l = 0; l < cells; ++l) {
            const DoublePoint from[3] = {{lx[l], ly[l]}, {lx[l + 1], ly[l + 1]}, {rx[l + 1], ry[l + 1]}};
            const DoublePoint to[3] = {{idealLeft, idealY[l]}, {idealLeft, idealY[l + 1]}, {idealRight, idealY[l + 1]}};
            AffineMap map;
            SolveTriangleAffine(from, to, map);
            m0[l] = map.m[0];
            m1[l] = map.m[1];
            m2[l] = map.m[2];
            m3[l] = map.m[3];
            m4[l] = map.m[4];
            m5[l] = map.m[5];
        }
    }

    static double Min(double box, double value) { return value < box ? value : box; }
    static double Max(double box, double value) { return value > box ? value : box; }

    void EncodeBand(int64_t first, int64_t end) const
    {
        const int64_t width = end - first;
        std::vector<uint8_t> written(static_cast<std::size_t>(width * m_rows), 0);
        CellColumn column(m_rows);

        for (int64_t k = m_columns - 2; k >= 0; --k) {
            const Reach reach = m_reach[k];
            if (reach.end <= first || reach.first >= end)
                continue;
            Resample(k, column);
            PrepareCells(k, column);
            for (int64_t l = m_rows - 2; l >= 0; --l) {
                const int64_t c0 = std::max<int64_t>(column.column0[l], first);
                const int64_t c1 = std::min<int64_t>(column.column1[l], end);
                const int64_t r0 = column.row0[l], r1 = column.row1[l];
                if (c0 >= c1 || r0 >= r1)
                    continue;
                const AffineMap map{
                    {column.m0[l], column.m1[l], column.m2[l], column.m3[l], column.m4[l], column.m5[l]}};
                for (int64_t c = c0; c < c1; ++c) {
                    uint8_t* flags = &written[(c - first) * m_rows];
                    const auto x = static_cast<double>(c * m_spacing);
                    for (int64_t r = r0; r < r1; ++r) {
                        if (flags[r])
                            continue;
                        flags[r] = 1;
                        const DoublePoint p = ApplyAffine(x, static_cast<double>(r * m_spacing), map);
                        m_writer.Put(static_cast<std::size_t>(r * m_columns + c), p.x, p.y);
                    }
                }
            }
        }

        for (int64_t c = first; c < end; ++c)
            for (int64_t r = 0; r < m_rows; ++r)
                if (!written[(c - first) * m_rows + r])
                    m_writer.Put(static_cast<std::size_t>(r * m_columns + c), kUnreachedSample, kUnreachedSample);
    }

    GridResampler m_resampler;
    CellSpanner m_spanner;
    const WarpSampleWriter& m_writer;
    int64_t m_columns;
    int64_t m_rows;
    int64_t m_spacing;
    double m_idealWidth;
    double m_idealHeight;
    std::vector<double> m_idealY; // ideal y of each resampled row
    std::vector<Reach> m_reach;
};

} // namespace

std::size_t EncodeMultiPointTableExact(int precision, std::span<uint8_t> out, const GridParams& params,
                                       std::span<const DoublePoint> multiPoint, WarpParamPair pointPair)
{
    MultiPointJob job;
    if (!job.Prepare(precision, out, params, multiPoint))
        return 0;
    const WarpSampleWriter writer(out, params, pointPair);
    ExactTable(params, multiPoint, job, static_cast<uint32_t>(precision), writer).Encode();
    return job.bytes;
}
