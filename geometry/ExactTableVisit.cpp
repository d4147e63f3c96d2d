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

// A cell the fast path of VisitCells does not take. Up to three columns and
// rows whose runs it joins go through masks, with few branches; the rest
// row by row.
[[gnu::noinline]] void VisitCellRows(WrittenRows& written, const SampleEmitter& emitter, const CellColumn& cells,
                                     int64_t l)
{
    const CellSpan span = cells.Span(l);
    const int32_t c0 = span.column0, c1 = span.column1;
    const int64_t r0 = span.row0, height = span.row1 - span.row0;
    if (c0 >= c1 || height <= 0)
        return;
    const LaneMap map = cells.Map(l);
    int32_t* const starts = written.Start();
    int32_t* const ends = written.End();
    const int32_t width = c1 - c0;
    bool joins = width <= 3 && height <= 3;
    int32_t start[3], end[3];
    for (int64_t i = 0; i < height && joins; ++i) {
        // An empty run is the same as [c1, c1).
        const bool empty = starts[r0 + i] >= ends[r0 + i];
        start[i] = empty ? c1 : starts[r0 + i];
        end[i] = empty ? c1 : ends[r0 + i];
        joins = starts[r0 + i] != WrittenRows::kBitRow && c1 >= start[i] && c0 <= end[i];
    }
    if (!joins) {
        for (int64_t row = r0; row < span.row1; ++row)
            written.VisitRow(row, c0, c1, emitter, map);
        return;
    }
    // Fresh samples: bit 4·i + j for column c0 + j of row r0 + i.
    uint32_t fresh = 0;
    for (int64_t i = 0; i < height; ++i) {
        const int32_t before = std::clamp(start[i] - c0, 0, width);
        const int32_t after = std::clamp(end[i] - c0, 0, width);
        fresh |= (((1u << before) - 1) | (((1u << width) - 1) & ~((1u << after) - 1))) << (4 * i);
        starts[r0 + i] = std::min(start[i], c0);
        ends[r0 + i] = std::max(end[i], c1);
    }
    for (; fresh; fresh &= fresh - 1) {
        const int bit = __builtin_ctz(fresh);
        emitter.Emit(c0 + (bit & 3), r0 + (bit >> 2), map);
    }
}

} // namespace

// Visits the cells of a column from the last to the first. Most cells span
// two rows; the lower row is usually all written already, by the cell below
// or the columns to the right, and the upper one all but the cell's
// top-left sample. That case goes without a call, with the run of the cell's
// upper row kept in registers for the next cell, whose lower row it is.
void VisitCells(const CellColumn& cells, int64_t from, int64_t to, CarriedRun& carried, WrittenRows& written,
                const SampleEmitter& emitter)
{
    int32_t* const starts = written.Start();
    int32_t* const ends = written.End();
    const int32_t* const column0 = cells.column0.data();
    const int32_t* const column1 = cells.column1.data();
    const int32_t* const row0 = cells.row0.data();
    const int32_t* const row1 = cells.row1.data();
    const uint32_t* const topLeft = cells.topLeft.data();
    int64_t carriedRow = carried.row;
    int32_t carriedStart = carried.start, carriedEnd = carried.end;
    for (int64_t l = to - 1; l >= from; --l) {
        const int32_t c0 = column0[l], c1 = column1[l];
        const int64_t r0 = row0[l];
        if (row1[l] - r0 == 2 && c1 > c0) {
            const bool fromCarried = carriedRow == r0 + 1;
            const int32_t lowerStart = fromCarried ? carriedStart : starts[r0 + 1];
            const int32_t lowerEnd = fromCarried ? carriedEnd : ends[r0 + 1];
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
    carried = {carriedRow, carriedStart, carriedEnd};
}
