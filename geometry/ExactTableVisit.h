#pragma once

#include <cstdint>
#include <vector>

#include <emmintrin.h>

#include "geometry/ExactTableCells.h"
#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableFormat.h"

// Visiting the cells of the exact multi-point table: cells are visited in
// reverse order and only the first visit of a sample writes it, which is the
// last write of the forward order.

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
        m_writer.Put(static_cast<std::size_t>(row * m_columns + m_first + column), kUnreachedSample, kUnreachedSample);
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
    void VisitRow(int64_t row, int32_t c0, int32_t c1, const SampleEmitter& emitter, const LaneMap& map);

    // Writes the samples no cell reached.
    void EmitUnreached(const SampleEmitter& emitter) const;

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

// The upper row of the last cell visited, with its run as that cell left it:
// the lower row of the next cell, most often.
struct CarriedRun {
    int64_t row = -1; // none
    int32_t start = 0, end = 0;
};

// Visits cells [from, to) of a column from the last to the first; a column
// may go in several ranges, from the last to the first, with the same
// carried run.
void VisitCells(const CellColumn& cells, int64_t from, int64_t to, CarriedRun& carried, WrittenRows& written,
                const SampleEmitter& emitter);
