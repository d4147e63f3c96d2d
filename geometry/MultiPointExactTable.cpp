#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/ExactTableCells.h"
#include "geometry/ExactTableVisit.h"
#include "geometry/MultiPointJob.h"
#include "geometry/Parallel.h"
#include "geometry/WarpTableEncoders.h"

// The exact table is the inverse warp of the plane resampled onto the sample
// grid, computed without holding either grid, a column of cells at a time
// from the last column to the first: each column's cells are prepared, then
// visited from the last to the first, and only the first visit of a sample
// writes it, which is the last write of the forward order. With several
// threads the sample columns are split into bands filled independently; a
// sample gets the same value whatever the split.

namespace {

// A thread is worth its wake-up from about 64K cells on.
constexpr int64_t kCellsPerThread = 1 << 16;

// Cells prepared and visited at a time: their data stays in the first-level
// cache between the two.
constexpr int64_t kCellsPerRange = 256;

// Where a cell's box minimum starts before its corners are taken in.
constexpr double kBoxStart = 100000.0;

class ExactTable {
public:
    ExactTable(const GridParams& params, std::span<const DoublePoint> plane, const MultiPointJob& job, uint32_t spacing,
               const WarpSampleWriter& writer)
        : m_resampler(job.Resampler(params, plane)), m_spanner(params.inputWidth, params.inputHeight, spacing),
          m_writer(writer), m_columns(job.grid.columns), m_rows(job.grid.rows), m_spacing(spacing),
          m_idealWidth(static_cast<double>(params.inputWidth) / static_cast<double>(m_columns - 1)),
          m_snap{static_cast<double>(spacing), m_spanner.Reciprocal(), static_cast<double>(m_spanner.PastColumn()),
                 static_cast<double>(m_spanner.PastRow()), m_spanner.DividesByReciprocal()}
    {
        const double idealHeight = static_cast<double>(params.inputHeight) / static_cast<double>(m_rows - 1);
        m_idealY.resize(static_cast<std::size_t>(m_rows));
        for (int64_t l = 0; l < m_rows; ++l)
            m_idealY[l] = static_cast<int>(l) * idealHeight;
        m_idealStepY.resize(static_cast<std::size_t>(m_rows - 1));
        for (int64_t l = 0; l + 1 < m_rows; ++l)
            m_idealStepY[l] = m_idealY[l + 1] - m_idealY[l];
        ComputeCellColumnReach(params, plane);
    }

    void Encode() const
    {
        const int64_t cells = (m_columns - 1) * (m_rows - 1);
        const auto bands = static_cast<std::size_t>(
            std::clamp<int64_t>(cells / kCellsPerThread, 1, std::min<int64_t>(GeometryWorkerCount(), m_columns)));
        ForEachPiece(bands, 1, [this, bands](std::size_t band) {
            EncodeBand(m_columns * static_cast<int64_t>(band) / static_cast<int64_t>(bands),
                       m_columns * static_cast<int64_t>(band + 1) / static_cast<int64_t>(bands));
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

    // Brings the resampled columns k (left) and k + 1 (right) in, reusing the
    // left column of the previous step as the right one.
    void Resample(int64_t k, PointColumn*& left, PointColumn*& right) const
    {
        if (left->index == k + 1)
            std::swap(left, right);
        else if (right->index != k + 1)
            LoadColumn(k + 1, *right);
        LoadColumn(k, *left);
    }

    void LoadColumn(int64_t k, PointColumn& column) const
    {
        m_resampler.Column(static_cast<int>(k), column.x.data(), column.y.data());
        column.Snap(m_snap);
        column.index = k;
    }

    void EncodeBand(int64_t first, int64_t end) const
    {
        WrittenRows written(end - first, m_rows);
        const SampleEmitter emitter(m_writer, m_columns, first, m_spacing);
        PointColumn columnA(m_rows), columnB(m_rows);
        PointColumn* left = &columnA;
        PointColumn* right = &columnB;
        CellColumn cells(m_rows - 1);
        for (int64_t k = m_columns - 2; k >= 0; --k) {
            const Reach reach = m_reach[k];
            if (reach.end <= first || reach.first >= end)
                continue;
            Resample(k, left, right);
            const bool inner = k != 0 && k + 2 != m_columns && m_rows > 3 && left->finite && right->finite;
            CarriedRun carried;
            for (int64_t to = m_rows - 1; to > 0; to -= kCellsPerRange) {
                const int64_t from = std::max<int64_t>(to - kCellsPerRange, 0);
                PrepareCells(k, from, to, inner, first, end, *left, *right, cells);
                VisitCells(cells, from, to, carried, written, emitter);
            }
        }
        written.EmitUnreached(emitter);
    }

    // Spans (relative to the band [first, end)), maps and top-left samples
    // of cells [from, to) of column k. Cells on the grid's border, where the
    // box is widened, and columns with points that are not finite numbers
    // go through CellSpanner and SolveTriangleAffine themselves.
    void PrepareCells(int64_t k, int64_t from, int64_t to, bool inner, int64_t first, int64_t end,
                      const PointColumn& left, const PointColumn& right, CellColumn& cells) const
    {
        const int64_t count = m_rows - 1;
        if (!inner) {
            for (int64_t l = from; l < to; ++l)
                PrepareCell(k, l, first, end, left, right, cells);
            return;
        }
        const double boxStart = kBoxStart;
        const InnerColumn column{static_cast<double>(first),
                                 static_cast<double>(end - 1),
                                 static_cast<double>(m_rows - 1),
                                 m_snap.Snap(boxStart, m_snap.pastColumn),
                                 m_snap.Snap(boxStart, m_snap.pastRow),
                                 k * m_idealWidth,
                                 (k + 1) * m_idealWidth - k * m_idealWidth,
                                 static_cast<double>(m_spacing),
                                 static_cast<int32_t>(first),
                                 m_idealY.data(),
                                 m_idealStepY.data()};
        const int64_t innerFrom = std::max<int64_t>(from, 1), innerTo = std::min(to, count - 1);
        if (innerFrom < innerTo)
            PrepareInnerCells(innerFrom, innerTo, column, left, right, m_writer, cells);
        if (from == 0)
            PrepareCell(k, 0, first, end, left, right, cells);
        if (to == count)
            PrepareCell(k, count - 1, first, end, left, right, cells);
    }

    void PrepareCell(int64_t k, int64_t l, int64_t first, int64_t end, const PointColumn& left,
                     const PointColumn& right, CellColumn& cells) const
    {
        const DoublePoint corners[4] = {{left.x[l], left.y[l]},
                                        {right.x[l], right.y[l]},
                                        {left.x[l + 1], left.y[l + 1]},
                                        {right.x[l + 1], right.y[l + 1]}};
        const CellSampleSpan span = m_spanner.Span(corners, {k == 0, k + 2 == m_columns, l == 0, l + 2 == m_rows});
        const int64_t column0 = std::max(span.column0, first);
        cells.SetSpan(l,
                      {static_cast<int32_t>(column0 - first), static_cast<int32_t>(std::min(span.column1, end) - first),
                       static_cast<int32_t>(span.row0), static_cast<int32_t>(span.row1)});
        const DoublePoint from[3] = {corners[0], corners[2], corners[3]};
        const DoublePoint to[3] = {{k * m_idealWidth, m_idealY[l]},
                                   {k * m_idealWidth, m_idealY[l + 1]},
                                   {(k + 1) * m_idealWidth, m_idealY[l + 1]}};
        AffineMap map;
        SolveTriangleAffine(from, to, map);
        for (int i = 0; i < 6; ++i)
            cells.maps[i][l] = map.m[i];
        const DoublePoint p =
            ApplyAffine(static_cast<double>(column0 * m_spacing), static_cast<double>(span.row0 * m_spacing), map);
        cells.topLeft[l] = m_writer.EncodeSample(p.x, p.y);
    }

    GridResampler m_resampler;
    CellSpanner m_spanner;
    const WarpSampleWriter& m_writer;
    int64_t m_columns;
    int64_t m_rows;
    int64_t m_spacing;
    double m_idealWidth;
    SnapLimits m_snap;
    std::vector<double> m_idealY;     // ideal y of each resampled row
    std::vector<double> m_idealStepY; // from each resampled row to the next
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
