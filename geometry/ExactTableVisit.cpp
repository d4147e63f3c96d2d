#include "geometry/ExactTableVisit.h"

#include <algorithm>

void WrittenRows::VisitRow(int64_t row, int32_t c0, int32_t c1, const SampleEmitter& emitter, const LaneMap& map)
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

void WrittenRows::EmitUnreached(const SampleEmitter& emitter) const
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

namespace {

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

} // namespace

// Visits the cells of a column from the last to the first. Most cells span
// two rows; the lower row is usually all written already, by the cell below
// or the columns to the right, and the upper one all but the cell's
// top-left sample. That case goes without a call, with the run of the cell's
// upper row kept in registers for the next cell, whose lower row it is.
void VisitCells(const CellColumn& cells, WrittenRows& written, const SampleEmitter& emitter)
{
    const auto count = static_cast<int64_t>(cells.spans.size());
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
