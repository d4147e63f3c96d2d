#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <emmintrin.h>

#include "geometry/MultiPointJob.h"
#include "geometry/Parallel.h"
#include "geometry/WarpTableEncoders.h"

// The exact table is the inverse warp of the plane resampled onto the sample
// grid, computed without holding either grid, a column of cells at a time.
// Cells are visited in reverse order and only the first visit of a sample
// writes it, which is the last write of the forward order; per sample row
// the written samples are kept as one run of columns, which makes that check
// a few comparisons. Away from the grid's border two cells at a time get
// their box, affine map and top-left sample in the two lanes of SSE2
// registers, with the arithmetic of CellSpanner, SolveTriangleAffine,
// ApplyAffine and WarpSampleWriter operation for operation. With several
// threads the sample columns are split into bands filled independently; a
// sample gets the same value whatever the split.

namespace {

// A thread is worth its wake-up from about 64K cells on.
constexpr int64_t kCellsPerThread = 1 << 16;

// Where a cell's box minimum starts before its corners are taken in.
constexpr double kBoxStart = 100000.0;

// An affine map as three lane pairs: (m0, m1), (m2, m3), (m4, m5), so that
// (m0·x + m2·y + m4, m1·x + m3·y + m5) is computed for x and y at once.
struct LaneMap {
    __m128d m01, m23, m45;
};

// The samples a cell writes: band columns [column0, column1) and rows
// [row0, row1); nothing when either is empty.
struct CellSpan {
    int32_t column0, column1, row0, row1;
};

// One column of resampled points: positions, and the sample column and row
// of each coordinate as snapped for a box edge (see SnapLimits::Snap).
struct PointColumn {
    explicit PointColumn(int64_t rows) : x(rows), y(rows), snappedX(rows), snappedY(rows) {}
    std::vector<double> x, y, snappedX, snappedY;
    bool finite = true; // every coordinate a finite number
    int64_t index = -1;
};

// Per row of a column pair, the lower and higher of the two snapped
// coordinates: a cell's snapped box is that of its two rows.
struct RowExtremes {
    explicit RowExtremes(int64_t rows) : lowX(rows), highX(rows), lowY(rows), highY(rows) {}

    // Two rows at a time: minpd and maxpd are `a < b ? a : b` and
    // `a > b ? a : b`; snapped values are never NaN.
    void Take(int64_t rows, const PointColumn& left, const PointColumn& right)
    {
        int64_t i = 0;
        for (; i + 2 <= rows; i += 2) {
            const __m128d lx = _mm_loadu_pd(&left.snappedX[i]), rx = _mm_loadu_pd(&right.snappedX[i]);
            const __m128d ly = _mm_loadu_pd(&left.snappedY[i]), ry = _mm_loadu_pd(&right.snappedY[i]);
            _mm_storeu_pd(&lowX[i], _mm_min_pd(lx, rx));
            _mm_storeu_pd(&highX[i], _mm_max_pd(lx, rx));
            _mm_storeu_pd(&lowY[i], _mm_min_pd(ly, ry));
            _mm_storeu_pd(&highY[i], _mm_max_pd(ly, ry));
        }
        for (; i < rows; ++i) {
            lowX[i] = std::min(left.snappedX[i], right.snappedX[i]);
            highX[i] = std::max(left.snappedX[i], right.snappedX[i]);
            lowY[i] = std::min(left.snappedY[i], right.snappedY[i]);
            highY[i] = std::max(left.snappedY[i], right.snappedY[i]);
        }
    }

    std::vector<double> lowX, highX, lowY, highY;
};

// The cells of one column: spans, and the encoded value of each cell's
// top-left sample, the one most cells write. A spare entry takes the second
// lane of the last pair.
struct CellColumn {
    explicit CellColumn(int64_t cells) : spans(cells + 1), topLeft(cells + 1) {}

    // The map of cell l, solved again: only the few cells that write more
    // than their top-left sample need it.
    LaneMap Map(int64_t l) const
    {
        const DoublePoint from[3] = {
            {left->x[l], left->y[l]}, {left->x[l + 1], left->y[l + 1]}, {right->x[l + 1], right->y[l + 1]}};
        const DoublePoint to[3] = {{idealLeft, idealY[l]}, {idealLeft, idealY[l + 1]}, {idealRight, idealY[l + 1]}};
        AffineMap map;
        SolveTriangleAffine(from, to, map);
        return {_mm_loadu_pd(&map.m[0]), _mm_loadu_pd(&map.m[2]), _mm_loadu_pd(&map.m[4])};
    }

    std::vector<CellSpan> spans;
    std::vector<uint32_t> topLeft;
    // Where the maps come from.
    const PointColumn* left = nullptr;
    const PointColumn* right = nullptr;
    double idealLeft = 0.0, idealRight = 0.0;
    const double* idealY = nullptr;
};

struct SnapLimits {
    double spacing, reciprocal;
    double pastColumn, pastRow;
    bool byReciprocal;

    // The snapped value of a box edge at a coordinate, as a double that
    // converts exactly: -1 for a negative coordinate, else the quotient of
    // CellSpanner saturated at the first index past the limit (also for
    // NaN). Truncation, the saturation and the -1 all keep the order of the
    // coordinates, so the snapped minimum (maximum) of a box is the minimum
    // (maximum) of its snapped corners.
    template <bool kByReciprocal>
    double Snap(double value, double past) const
    {
        const double quotient = kByReciprocal ? value * reciprocal : value / spacing;
        const double saturated = quotient < past ? quotient : past;
        return value < 0.0 ? -1.0 : saturated;
    }
    double Snap(double value, double past) const
    {
        return byReciprocal ? Snap<true>(value, past) : Snap<false>(value, past);
    }
};

// Snaps a column of points; also tells whether every coordinate is a finite
// number (v - v is 0 for a finite v and NaN otherwise). Two points at a time
// in SSE2 lanes: minpd is `a < b ? a : b`, as in Snap.
template <bool kByReciprocal>
void SnapPoints(int64_t count, const SnapLimits& limits, const double* x, const double* y, double* snappedX,
                double* snappedY, bool& finite)
{
    const __m128d reciprocal = _mm_set1_pd(limits.reciprocal), spacing = _mm_set1_pd(limits.spacing);
    const __m128d pastColumn = _mm_set1_pd(limits.pastColumn), pastRow = _mm_set1_pd(limits.pastRow);
    const __m128d zero = _mm_setzero_pd(), minusOne = _mm_set1_pd(-1.0);
    auto snap = [&](__m128d value, __m128d past) {
        const __m128d quotient = kByReciprocal ? _mm_mul_pd(value, reciprocal) : _mm_div_pd(value, spacing);
        const __m128d negative = _mm_cmplt_pd(value, zero);
        return _mm_or_pd(_mm_and_pd(negative, minusOne), _mm_andnot_pd(negative, _mm_min_pd(quotient, past)));
    };
    __m128d notFinite = _mm_setzero_pd();
    int64_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d xs = _mm_loadu_pd(x + i), ys = _mm_loadu_pd(y + i);
        _mm_storeu_pd(snappedX + i, snap(xs, pastColumn));
        _mm_storeu_pd(snappedY + i, snap(ys, pastRow));
        notFinite = _mm_or_pd(notFinite,
                              _mm_cmpneq_pd(_mm_add_pd(_mm_sub_pd(xs, xs), _mm_sub_pd(ys, ys)), zero));
    }
    bool allFinite = _mm_movemask_pd(notFinite) == 0;
    for (; i < count; ++i) {
        snappedX[i] = limits.Snap<kByReciprocal>(x[i], limits.pastColumn);
        snappedY[i] = limits.Snap<kByReciprocal>(y[i], limits.pastRow);
        allFinite = allFinite && (x[i] - x[i]) + (y[i] - y[i]) == 0.0;
    }
    finite = allFinite;
}

// Writes the samples of a band.
class SampleEmitter {
public:
    SampleEmitter(const WarpSampleWriter& writer, int64_t columns, int64_t first, int64_t spacing)
        : m_writer(writer), m_columns(columns), m_first(first), m_spacing(static_cast<double>(spacing))
    {
    }

    // The sample at band column `column`, row `row`. The products
    // column·spacing and row·spacing are exact in doubles.
    void Emit(int64_t column, int64_t row, const LaneMap& map) const
    {
        const __m128d x = _mm_set1_pd(static_cast<double>(m_first + column) * m_spacing);
        const __m128d y = _mm_set1_pd(static_cast<double>(row) * m_spacing);
        const __m128d p = _mm_add_pd(_mm_add_pd(_mm_mul_pd(map.m01, x), _mm_mul_pd(map.m23, y)), map.m45);
        m_writer.Put(static_cast<std::size_t>(row * m_columns + m_first + column), p);
    }

    void EmitEncoded(int64_t column, int64_t row, uint32_t value) const
    {
        m_writer.PutEncoded(static_cast<std::size_t>(row * m_columns + m_first + column), value);
    }

    void EmitUnreached(int64_t column, int64_t row) const
    {
        m_writer.Put(static_cast<std::size_t>(row * m_columns + m_first + column), kUnreachedSample,
                     kUnreachedSample);
    }

private:
    WarpSampleWriter m_writer;
    int64_t m_columns;
    int64_t m_first;
    double m_spacing;
};

// The written samples of a band, row by row: a run [start, end) of band
// columns while the row's written samples are one run (empty when
// start >= end), which they stay in all but folded or torn planes; else a
// row of bits.
class WrittenRows {
public:
    static constexpr int32_t kBitRow = INT32_MIN; // start and end of a row kept in bits

    WrittenRows(int64_t columns, int64_t rows)
        : m_columns(columns), m_words((columns + 63) / 64), m_start(static_cast<std::size_t>(rows), 0),
          m_end(static_cast<std::size_t>(rows), 0)
    {
    }

    int32_t* Start() { return m_start.data(); }
    int32_t* End() { return m_end.data(); }

    // Marks band columns [c0, c1) of a row written, emitting the samples
    // that were not.
    void VisitRow(int64_t row, int32_t c0, int32_t c1, const SampleEmitter& emitter, const LaneMap& map)
    {
        int32_t& start = m_start[row];
        int32_t& end = m_end[row];
        if (start != kBitRow) {
            if (start >= end) {
                for (int32_t c = c0; c < c1; ++c)
                    emitter.Emit(c, row, map);
                start = c0;
                end = c1;
                return;
            }
            if (c1 >= start && c0 <= end) {
                for (int32_t c = c0; c < std::min(c1, start); ++c)
                    emitter.Emit(c, row, map);
                for (int32_t c = std::max(c0, end); c < c1; ++c)
                    emitter.Emit(c, row, map);
                start = std::min(start, c0);
                end = std::max(end, c1);
                return;
            }
            // A gap: the row goes over to bits.
            uint64_t* bits = Bits(row);
            for (int32_t c = start; c < end; ++c)
                bits[c >> 6] |= 1ull << (c & 63);
            start = end = kBitRow;
        }
        uint64_t* bits = Bits(row);
        for (int32_t c = c0; c < c1; ++c) {
            const uint64_t bit = 1ull << (c & 63);
            if (!(bits[c >> 6] & bit)) {
                bits[c >> 6] |= bit;
                emitter.Emit(c, row, map);
            }
        }
    }

    // Writes the samples no cell reached.
    void EmitUnreached(const SampleEmitter& emitter) const
    {
        for (std::size_t row = 0; row < m_start.size(); ++row) {
            const auto r = static_cast<int64_t>(row);
            if (m_start[row] == kBitRow) {
                const uint64_t* bits = &m_bits[row * m_words];
                for (int64_t c = 0; c < m_columns; ++c)
                    if (!(bits[c >> 6] & 1ull << (c & 63)))
                        emitter.EmitUnreached(c, r);
                continue;
            }
            const bool empty = m_start[row] >= m_end[row];
            for (int64_t c = 0; c < (empty ? m_columns : m_start[row]); ++c)
                emitter.EmitUnreached(c, r);
            for (int64_t c = empty ? m_columns : m_end[row]; c < m_columns; ++c)
                emitter.EmitUnreached(c, r);
        }
    }

private:
    uint64_t* Bits(int64_t row)
    {
        if (m_bits.empty())
            m_bits.resize(m_start.size() * static_cast<std::size_t>(m_words));
        return &m_bits[static_cast<std::size_t>(row * m_words)];
    }

    int64_t m_columns;
    int64_t m_words;
    std::vector<int32_t> m_start, m_end;
    std::vector<uint64_t> m_bits; // allocated with the first row in bits
};

// A cell the fast path of VisitCells does not take: row by row.
[[gnu::noinline]] void VisitCellRows(WrittenRows& written, const SampleEmitter& emitter, const CellColumn& cells,
                                     int64_t l)
{
    const CellSpan& span = cells.spans[l];
    if (span.column0 >= span.column1)
        return;
    const LaneMap map = cells.Map(l);
    for (int64_t row = span.row0; row < span.row1; ++row)
        written.VisitRow(row, span.column0, span.column1, emitter, map);
}

// Visits the cells of a column from the last to the first. Most cells span
// two rows; the lower row is usually all written already, by the cell below
// or the columns to the right, and the upper one all but the cell's
// top-left sample. That case goes without a call, with the run of the cell's
// upper row kept in registers for the next cell, whose lower row it is.
[[gnu::noinline]] void VisitCells(const CellColumn& cells, int64_t count, WrittenRows& written,
                                  const SampleEmitter& emitter)
{
    int32_t* const starts = written.Start();
    int32_t* const ends = written.End();
    const CellSpan* const spans = cells.spans.data();
    const uint32_t* const topLeft = cells.topLeft.data();
    int64_t carriedRow = -1;
    int32_t carriedStart = 0, carriedEnd = 0;
    for (int64_t l = count - 1; l >= 0; --l) {
        const int32_t c0 = spans[l].column0, c1 = spans[l].column1;
        const int64_t r0 = spans[l].row0;
        if (spans[l].row1 - r0 == 2 && c1 > c0) {
            const bool carried = carriedRow == r0 + 1;
            const int32_t lowerStart = carried ? carriedStart : starts[r0 + 1];
            const int32_t lowerEnd = carried ? carriedEnd : ends[r0 + 1];
            const int32_t upperStart = starts[r0], upperEnd = ends[r0];
            if (lowerStart <= c0 && lowerEnd >= c1 && upperStart <= c0 + 1 && upperEnd >= c1) {
                const int32_t start = std::min(upperStart, c0);
                starts[r0] = start;
                if (upperStart == c0 + 1)
                    emitter.EmitEncoded(c0, r0, topLeft[l]);
                carriedRow = r0;
                carriedStart = start;
                carriedEnd = upperEnd;
                continue;
            }
        }
        VisitCellRows(written, emitter, cells, l);
        carriedRow = -1;
    }
}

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
        const double start = kBoxStart;
        m_boxStartColumn = m_snap.Snap(start, m_snap.pastColumn);
        m_boxStartRow = m_snap.Snap(start, m_snap.pastRow);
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
        const auto snap = m_snap.byReciprocal ? SnapPoints<true> : SnapPoints<false>;
        snap(m_rows, m_snap, column.x.data(), column.y.data(), column.snappedX.data(), column.snappedY.data(),
             column.finite);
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
        RowExtremes extremes(m_rows);
        for (int64_t k = m_columns - 2; k >= 0; --k) {
            const Reach reach = m_reach[k];
            if (reach.end <= first || reach.first >= end)
                continue;
            Resample(k, left, right);
            PrepareCells(k, first, end, *left, *right, extremes, cells);
            VisitCells(cells, m_rows - 1, written, emitter);
        }
        written.EmitUnreached(emitter);
    }

    // Spans (relative to the band [first, end)) and maps of the cells of
    // column k. Away from the grid's border, with every corner finite, two
    // cells at a time go through the lanes of SSE2 registers; the other
    // cells go through CellSpanner and SolveTriangleAffine themselves.
    void PrepareCells(int64_t k, int64_t first, int64_t end, const PointColumn& left, const PointColumn& right,
                      RowExtremes& extremes, CellColumn& cells) const
    {
        const int64_t count = m_rows - 1;
        cells.left = &left;
        cells.right = &right;
        cells.idealLeft = k * m_idealWidth;
        cells.idealRight = (k + 1) * m_idealWidth;
        cells.idealY = m_idealY.data();
        if (k == 0 || k + 2 == m_columns || !left.finite || !right.finite) {
            for (int64_t l = 0; l < count; ++l)
                PrepareCell(k, l, first, end, left, right, cells);
            return;
        }
        const PairLimits limits{static_cast<double>(first),
                                static_cast<double>(end - 1),
                                static_cast<double>(m_rows - 1),
                                m_boxStartColumn,
                                m_boxStartRow,
                                k * m_idealWidth,
                                (k + 1) * m_idealWidth - k * m_idealWidth,
                                static_cast<double>(m_spacing),
                                static_cast<int32_t>(first)};
        extremes.Take(m_rows, left, right);
        for (int64_t l = 1; l + 1 < count; l += 2)
            PreparePair(l, limits, left, right, extremes, m_idealY.data(), m_idealStepY.data(), m_writer, cells);
        // The first and last rows are widened to the edges.
        PrepareCell(k, 0, first, end, left, right, cells);
        if (count > 1)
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
        cells.spans[l] = {static_cast<int32_t>(std::max(span.column0, first) - first),
                          static_cast<int32_t>(std::min(span.column1, end) - first), static_cast<int32_t>(span.row0),
                          static_cast<int32_t>(span.row1)};
        const DoublePoint from[3] = {corners[0], corners[2], corners[3]};
        const DoublePoint to[3] = {
            {k * m_idealWidth, m_idealY[l]}, {k * m_idealWidth, m_idealY[l + 1]}, {(k + 1) * m_idealWidth, m_idealY[l + 1]}};
        AffineMap map;
        SolveTriangleAffine(from, to, map);
        const DoublePoint p = ApplyAffine(static_cast<double>(std::max(span.column0, first) * m_spacing),
                                          static_cast<double>(span.row0 * m_spacing), map);
        cells.topLeft[l] = m_writer.EncodeSample(p.x, p.y);
    }

    struct PairLimits {
        double firstColumn, lastColumn, lastRow; // of the band, as doubles
        double boxStartColumn, boxStartRow;
        double idealLeft, idealWidth;
        double spacing;
        int32_t first;
    };

    // Cells l (lane 0) and l + 1 (lane 1): inner cells of an inner column,
    // every corner finite.
    static void PreparePair(int64_t l, const PairLimits& limits, const PointColumn& left, const PointColumn& right,
                            const RowExtremes& extremes, const double* idealY, const double* idealStepY, const WarpSampleWriter& writer,
                            CellColumn& cells)
    {
        // The snapped box. Snapped corners never are NaN, so the order of
        // min and max does not matter, and clipping to the band before
        // truncation gives the clipped truncation. A minimum of -1 (a
        // negative corner) starts at the band's first column, or row 0; a
        // maximum of -1 (every corner negative) ends at 0.
        auto pairs = [l](const std::vector<double>& rows, auto combine) {
            return combine(_mm_loadu_pd(&rows[l]), _mm_loadu_pd(&rows[l + 1]));
        };
        auto lowest = [](__m128d a, __m128d b) { return _mm_min_pd(a, b); };
        auto highest = [](__m128d a, __m128d b) { return _mm_max_pd(a, b); };
        const __m128d lowX = _mm_min_pd(pairs(extremes.lowX, lowest), _mm_set1_pd(limits.boxStartColumn));
        const __m128d lowY = _mm_min_pd(pairs(extremes.lowY, lowest), _mm_set1_pd(limits.boxStartRow));
        const __m128d highX = pairs(extremes.highX, highest);
        const __m128d highY = pairs(extremes.highY, highest);
        const __m128i first = _mm_set1_epi32(limits.first);
        const __m128i one = _mm_set1_epi32(1);
        const __m128i firstColumn = _mm_cvttpd_epi32(_mm_max_pd(lowX, _mm_set1_pd(limits.firstColumn)));
        const __m128i column0 = _mm_sub_epi32(firstColumn, first);
        const __m128i column1 = _mm_sub_epi32(
            _mm_add_epi32(_mm_cvttpd_epi32(_mm_min_pd(highX, _mm_set1_pd(limits.lastColumn))), one), first);
        const __m128i row0 = _mm_cvttpd_epi32(_mm_max_pd(lowY, _mm_setzero_pd()));
        const __m128i row1 = _mm_add_epi32(_mm_cvttpd_epi32(_mm_min_pd(highY, _mm_set1_pd(limits.lastRow))), one);
        // (column0, column1, row0, row1) of cell l, then of cell l + 1.
        const __m128i columns = _mm_unpacklo_epi32(column0, column1);
        const __m128i rows = _mm_unpacklo_epi32(row0, row1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.spans[l]), _mm_unpacklo_epi64(columns, rows));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.spans[l + 1]), _mm_unpackhi_epi64(columns, rows));

        // SolveTriangleAffine from (top-left, bottom-left, bottom-right) onto
        // the ideal cell: f1 = (width, step), f2 = (width, 0).
        const __m128d tlX = _mm_loadu_pd(&left.x[l]), tlY = _mm_loadu_pd(&left.y[l]);
        const __m128d blX = _mm_loadu_pd(&left.x[l + 1]), blY = _mm_loadu_pd(&left.y[l + 1]);
        const __m128d brX = _mm_loadu_pd(&right.x[l + 1]), brY = _mm_loadu_pd(&right.y[l + 1]);
        const __m128d f1x = _mm_set1_pd(limits.idealWidth), f2x = f1x;
        const __m128d f1y = _mm_loadu_pd(idealStepY + l), f2y = _mm_setzero_pd();
        const __m128d e1x = _mm_sub_pd(brX, tlX), e1y = _mm_sub_pd(brY, tlY);
        const __m128d e2x = _mm_sub_pd(brX, blX), e2y = _mm_sub_pd(brY, blY);
        const __m128d inverse = _mm_div_pd(_mm_set1_pd(1.0), _mm_sub_pd(_mm_mul_pd(e1x, e2y), _mm_mul_pd(e2x, e1y)));
        const __m128d m0 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f1x, e2y), _mm_mul_pd(f2x, e1y)), inverse);
        const __m128d m2 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f2x, e1x), _mm_mul_pd(f1x, e2x)), inverse);
        const __m128d m1 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f1y, e2y), _mm_mul_pd(f2y, e1y)), inverse);
        const __m128d m3 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f2y, e1x), _mm_mul_pd(f1y, e2x)), inverse);
        const __m128d m4 =
            _mm_sub_pd(_mm_set1_pd(limits.idealLeft), _mm_add_pd(_mm_mul_pd(m0, tlX), _mm_mul_pd(m2, tlY)));
        const __m128d m5 = _mm_sub_pd(_mm_loadu_pd(idealY + l), _mm_add_pd(_mm_mul_pd(m1, tlX), _mm_mul_pd(m3, tlY)));
        // The top-left samples, as ApplyAffine gives them; the products of
        // the indices and the spacing are exact.
        const __m128d spacing = _mm_set1_pd(limits.spacing);
        const __m128d x = _mm_mul_pd(_mm_cvtepi32_pd(firstColumn), spacing);
        const __m128d y = _mm_mul_pd(_mm_cvtepi32_pd(row0), spacing);
        const __m128d px = _mm_add_pd(_mm_add_pd(_mm_mul_pd(m0, x), _mm_mul_pd(m2, y)), m4);
        const __m128d py = _mm_add_pd(_mm_add_pd(_mm_mul_pd(m1, x), _mm_mul_pd(m3, y)), m5);
        const uint64_t encoded = writer.EncodeSamples(px, py);
        cells.topLeft[l] = static_cast<uint32_t>(encoded);
        cells.topLeft[l + 1] = static_cast<uint32_t>(encoded >> 32);
    }

    GridResampler m_resampler;
    CellSpanner m_spanner;
    const WarpSampleWriter& m_writer;
    int64_t m_columns;
    int64_t m_rows;
    int64_t m_spacing;
    double m_idealWidth;
    SnapLimits m_snap;
    double m_boxStartColumn; // snapped start of the box minimum
    double m_boxStartRow;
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
