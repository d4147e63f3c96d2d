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
// writes it, which is the last write of the forward order; a bitmap of
// written samples keeps that check cheap. Away from the grid's border two
// cells at a time get their box and affine map in the two lanes of SSE2
// registers, with the arithmetic of CellSpanner and SolveTriangleAffine
// operation for operation. With several threads the sample columns are split
// into bands filled independently; a sample gets the same value whatever the
// split.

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

// The cells of one column, with a spare entry for the second lane of the
// last pair.
struct CellColumn {
    explicit CellColumn(int64_t cells) : spans(cells + 1), maps(cells + 1) {}
    std::vector<CellSpan> spans;
    std::vector<LaneMap> maps;
};

// One column of resampled points: positions, and the sample column and row
// of each coordinate as snapped for a box edge (see SnapLimits::Snap).
struct PointColumn {
    explicit PointColumn(int64_t rows) : x(rows), y(rows), snappedX(rows), snappedY(rows) {}
    std::vector<double> x, y, snappedX, snappedY;
    bool finite = true; // every coordinate a finite number
    int64_t index = -1;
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

template <bool kByReciprocal>
void SnapPoints(int64_t count, const SnapLimits& limits, const double* __restrict x, const double* __restrict y,
                double* __restrict snappedX, double* __restrict snappedY, bool& finite)
{
    // v - v is 0 for a finite v and NaN otherwise.
    double check = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        snappedX[i] = limits.Snap<kByReciprocal>(x[i], limits.pastColumn);
        snappedY[i] = limits.Snap<kByReciprocal>(y[i], limits.pastRow);
        check += (x[i] - x[i]) + (y[i] - y[i]);
    }
    finite = check == 0.0;
}

// Written flags of a band of sample columns: column by column, a bit per
// sample row. Three spare columns, never set, let three columns be read and
// written from any column of the band, and from the first spare one.
class WrittenFlags {
public:
    WrittenFlags(int64_t columns, int64_t rows)
        : m_columns(columns), m_words((rows + 63) / 64), m_flags(static_cast<std::size_t>((columns + 3) * m_words), 0)
    {
    }
    int64_t Columns() const { return m_columns; }
    int64_t Words() const { return m_words; }
    uint64_t* Data() { return m_flags.data(); }
    const uint64_t* Column(int64_t column) const { return &m_flags[column * m_words]; }

private:
    int64_t m_columns;
    int64_t m_words;
    std::vector<uint64_t> m_flags;
};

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

// Marks the samples of band columns [c0, c1) and rows [r0, r1) written,
// emitting those that were not.
[[gnu::noinline]] void VisitInMemory(WrittenFlags& written, const SampleEmitter& emitter, const CellSpan& span,
                                     const LaneMap& map)
{
    const int64_t r0 = span.row0, r1 = span.row1;
    for (int64_t c = span.column0; c < span.column1; ++c) {
        uint64_t* column = written.Data() + c * written.Words();
        for (int64_t word = r0 >> 6; word <= (r1 - 1) >> 6; ++word) {
            const int64_t from = std::max(r0, word * 64) - word * 64;
            const int64_t to = std::min(r1, word * 64 + 64) - word * 64;
            const uint64_t mask = (~0ull >> (64 - (to - from))) << from;
            const uint64_t fresh = mask & ~column[word];
            column[word] |= mask;
            for (uint64_t bits = fresh; bits; bits &= bits - 1)
                emitter.Emit(c, word * 64 + __builtin_ctzll(bits), map);
        }
    }
}

// Visits the cells of a column from the last to the first. The flags of
// three neighbouring columns in one 64-row word stay in registers while
// consecutive cells fall into them, which most do: most cells span two or
// three columns of two rows, and all but a few write only their top-left
// sample.
[[gnu::noinline]] void VisitCells(const CellColumn& cells, int64_t count, WrittenFlags& written,
                                   const SampleEmitter emitter)
{
    uint64_t* const flags = written.Data();
    const int64_t words = written.Words();
    // The window starts on the spare columns.
    int64_t window = written.Columns() * words;
    uint64_t flags0 = 0, flags1 = 0, flags2 = 0;
    const CellSpan* spans = cells.spans.data();
    const LaneMap* maps = cells.maps.data();
    for (int64_t l = count - 1; l >= 0; --l) {
        const CellSpan span = spans[l];
        const int64_t c0 = span.column0, r0 = span.row0;
        const int64_t width = span.column1 - c0, height = span.row1 - r0;
        if (width <= 0 || height <= 0)
            continue;
        const int64_t w = r0 >> 6;
        if (width > 3 || (span.row1 - 1) >> 6 != w) {
            flags[window] = flags0;
            flags[window + words] = flags1;
            flags[window + 2 * words] = flags2;
            VisitInMemory(written, emitter, span, maps[l]);
            flags0 = flags[window];
            flags1 = flags[window + words];
            flags2 = flags[window + 2 * words];
            continue;
        }
        const int64_t at = c0 * words + w;
        if (at != window) {
            flags[window] = flags0;
            flags[window + words] = flags1;
            flags[window + 2 * words] = flags2;
            window = at;
            flags0 = flags[window];
            flags1 = flags[window + words];
            flags2 = flags[window + 2 * words];
        }
        const uint64_t top = 1ull << (r0 & 63);
        const uint64_t mask = (~0ull >> (64 - height)) << (r0 & 63);
        const uint64_t mask1 = mask & (0 - static_cast<uint64_t>(width > 1));
        const uint64_t mask2 = mask & (0 - static_cast<uint64_t>(width > 2));
        const uint64_t fresh0 = mask & ~flags0;
        const uint64_t fresh1 = mask1 & ~flags1;
        const uint64_t fresh2 = mask2 & ~flags2;
        flags0 |= mask;
        flags1 |= mask1;
        flags2 |= mask2;
        if (fresh0 == top && (fresh1 | fresh2) == 0) {
            emitter.Emit(c0, r0, maps[l]);
            continue;
        }
        for (uint64_t bits = fresh0; bits; bits &= bits - 1)
            emitter.Emit(c0, w * 64 + __builtin_ctzll(bits), maps[l]);
        for (uint64_t bits = fresh1; bits; bits &= bits - 1)
            emitter.Emit(c0 + 1, w * 64 + __builtin_ctzll(bits), maps[l]);
        for (uint64_t bits = fresh2; bits; bits &= bits - 1)
            emitter.Emit(c0 + 2, w * 64 + __builtin_ctzll(bits), maps[l]);
    }
    flags[window] = flags0;
    flags[window + words] = flags1;
    flags[window + 2 * words] = flags2;
}

// Writes the samples no cell reached.
void EmitUnreached(const WrittenFlags& written, int64_t rows, const SampleEmitter& emitter)
{
    const int64_t words = written.Words();
    for (int64_t c = 0; c < written.Columns(); ++c) {
        const uint64_t* column = written.Column(c);
        for (int64_t w = 0; w < words; ++w) {
            const int64_t count = std::min<int64_t>(64, rows - w * 64);
            for (uint64_t bits = ~column[w] & (~0ull >> (64 - count)); bits; bits &= bits - 1)
                emitter.EmitUnreached(c, w * 64 + __builtin_ctzll(bits));
        }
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
        WrittenFlags written(end - first, m_rows);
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
            PrepareCells(k, first, end, *left, *right, cells);
            VisitCells(cells, m_rows - 1, written, emitter);
        }
        EmitUnreached(written, m_rows, emitter);
    }

    // Spans (relative to the band [first, end)) and maps of the cells of
    // column k. Away from the grid's border, with every corner finite, two
    // cells at a time go through the lanes of SSE2 registers; the other
    // cells go through CellSpanner and SolveTriangleAffine themselves.
    void PrepareCells(int64_t k, int64_t first, int64_t end, const PointColumn& left, const PointColumn& right,
                      CellColumn& cells) const
    {
        const int64_t count = m_rows - 1;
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
                                static_cast<int32_t>(first)};
        for (int64_t l = 1; l + 1 < count; l += 2)
            PreparePair(l, limits, left, right, m_idealY.data(), m_idealStepY.data(), cells);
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
        cells.maps[l] = {_mm_loadu_pd(&map.m[0]), _mm_loadu_pd(&map.m[2]), _mm_loadu_pd(&map.m[4])};
    }

    struct PairLimits {
        double firstColumn, lastColumn, lastRow; // of the band, as doubles
        double boxStartColumn, boxStartRow;
        double idealLeft, idealWidth;
        int32_t first;
    };

    // Cells l (lane 0) and l + 1 (lane 1): inner cells of an inner column,
    // every corner finite.
    static void PreparePair(int64_t l, const PairLimits& limits, const PointColumn& left, const PointColumn& right,
                            const double* idealY, const double* idealStepY, CellColumn& cells)
    {
        // The snapped box. Snapped corners never are NaN, so the order of
        // min and max does not matter, and clipping to the band before
        // truncation gives the clipped truncation. A minimum of -1 (a
        // negative corner) starts at the band's first column, or row 0; a
        // maximum of -1 (every corner negative) ends at 0.
        auto lowest = [l](const std::vector<double>& a, const std::vector<double>& b) {
            return _mm_min_pd(_mm_min_pd(_mm_loadu_pd(&a[l]), _mm_loadu_pd(&b[l])),
                              _mm_min_pd(_mm_loadu_pd(&a[l + 1]), _mm_loadu_pd(&b[l + 1])));
        };
        auto highest = [l](const std::vector<double>& a, const std::vector<double>& b) {
            return _mm_max_pd(_mm_max_pd(_mm_loadu_pd(&a[l]), _mm_loadu_pd(&b[l])),
                              _mm_max_pd(_mm_loadu_pd(&a[l + 1]), _mm_loadu_pd(&b[l + 1])));
        };
        const __m128d lowX = _mm_min_pd(lowest(left.snappedX, right.snappedX), _mm_set1_pd(limits.boxStartColumn));
        const __m128d lowY = _mm_min_pd(lowest(left.snappedY, right.snappedY), _mm_set1_pd(limits.boxStartRow));
        const __m128d highX = highest(left.snappedX, right.snappedX);
        const __m128d highY = highest(left.snappedY, right.snappedY);
        const __m128i first = _mm_set1_epi32(limits.first);
        const __m128i one = _mm_set1_epi32(1);
        const __m128i column0 =
            _mm_sub_epi32(_mm_cvttpd_epi32(_mm_max_pd(lowX, _mm_set1_pd(limits.firstColumn))), first);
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
        cells.maps[l] = {_mm_unpacklo_pd(m0, m1), _mm_unpacklo_pd(m2, m3), _mm_unpacklo_pd(m4, m5)};
        cells.maps[l + 1] = {_mm_unpackhi_pd(m0, m1), _mm_unpackhi_pd(m2, m3), _mm_unpackhi_pd(m4, m5)};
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
