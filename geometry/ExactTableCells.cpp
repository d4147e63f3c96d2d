/*
 * Prepares a column of warp cells with vector instructions: the range of table samples each cell
 * may cover, the affine map from its corners to the ideal cell, and the encoded first sample. Both
 * neighbouring point columns must be snapped first, because the ranges come from the snapped
 * coordinates while the maps use the raw ones. Cells go four at a time where AVX is in use, and
 * the rest in pairs. Both widths carry out the same arithmetic, so a change to one has to be made
 * in the other.
 */
#include "geometry/ExactTableCells.h"

#include <algorithm>

#include <immintrin.h>

#include "geometry/VectorExtensions.h"

// minpd and maxpd are `a < b ? a : b` and `a > b ? a : b`, lane by lane, so
// they give what Snap and the scalar comparisons give. Snapped values are
// never NaN, so the order in which a box takes its corners does not matter.

namespace {

template <bool kByReciprocal> void SnapPoints(const SnapLimits& limits, PointColumn& column)
{
    // The length of x governs the loops, so y and both snapped arrays must be at least as long.
    const auto count = static_cast<int64_t>(column.x.size());
    const __m128d reciprocal = _mm_set1_pd(limits.reciprocal), spacing = _mm_set1_pd(limits.spacing);
    const __m128d pastColumn = _mm_set1_pd(limits.pastColumn), pastRow = _mm_set1_pd(limits.pastRow);
    const __m128d zero = _mm_setzero_pd(), minusOne = _mm_set1_pd(-1.0);
    // The sign is tested on the value, not on the truncated quotient: with spacing 32, -3 gives
    // about -0.09, which would truncate to 0 and look like the first sample. The quotient keeps
    // its fraction here, so 100 becomes 3.125. A NaN is not negative, and the minimum then yields
    // its second operand, the past limit.
    auto snap = [&](__m128d value, __m128d past) {
        const __m128d quotient = kByReciprocal ? _mm_mul_pd(value, reciprocal) : _mm_div_pd(value, spacing);
        const __m128d negative = _mm_cmplt_pd(value, zero);
        return _mm_or_pd(_mm_and_pd(negative, minusOne), _mm_andnot_pd(negative, _mm_min_pd(quotient, past)));
    };
    // v - v is 0 for a finite v and NaN otherwise.
    __m128d notFinite = _mm_setzero_pd();
    int64_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_loadu_pd(&column.x[i]), y = _mm_loadu_pd(&column.y[i]);
        _mm_storeu_pd(&column.snappedX[i], snap(x, pastColumn));
        _mm_storeu_pd(&column.snappedY[i], snap(y, pastRow));
        // The not-equal comparison is true for NaN, so one bad coordinate in either lane sets bits
        // that the later ORs keep.
        notFinite = _mm_or_pd(notFinite, _mm_cmpneq_pd(_mm_add_pd(_mm_sub_pd(x, x), _mm_sub_pd(y, y)), zero));
    }
    bool finite = _mm_movemask_pd(notFinite) == 0;
    for (; i < count; ++i) {
        const double x = column.x[i], y = column.y[i];
        column.snappedX[i] = limits.Snap<kByReciprocal>(x, limits.pastColumn);
        column.snappedY[i] = limits.Snap<kByReciprocal>(y, limits.pastRow);
        finite = finite && (x - x) + (y - y) == 0.0;
    }
    // The flag has to come from the raw coordinates, because an infinity or a NaN snaps to an
    // ordinary number.
    column.finite = finite;
}

// The encoded values of two samples (lanes of x and y) into `out`. 32-bit
// truncation has the low 16 bits of the 64-bit one unless it overflows; then
// every lane holding INT32_MIN goes the scalar way.
void EncodeTwo(const WarpSampleWriter& writer, __m128d x, __m128d y, uint32_t* out)
{
    const __m128d factor = _mm_set1_pd(writer.Factor()), half = _mm_set1_pd(0.5);
    const __m128i wordsX =
        _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(_mm_mul_pd(factor, x), half), _mm_set1_pd(writer.ScaleX())));
    const __m128i wordsY =
        _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(_mm_mul_pd(factor, y), half), _mm_set1_pd(writer.ScaleY())));
    // The conversion returns INT32_MIN for NaN and for results outside the 32-bit range. A result
    // that really is INT32_MIN also takes the scalar path, which costs only time.
    const __m128i overflow = _mm_set1_epi32(INT32_MIN);
    // Two doubles convert into the low two integer lanes, hence the mask of the low eight bytes.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(wordsX, overflow), _mm_cmpeq_epi32(wordsY, overflow))) & 0xFF) {
        out[0] = writer.EncodeSample(_mm_cvtsd_f64(x), _mm_cvtsd_f64(y));
        out[1] = writer.EncodeSample(_mm_cvtsd_f64(_mm_unpackhi_pd(x, x)), _mm_cvtsd_f64(_mm_unpackhi_pd(y, y)));
        return;
    }
    // Masking x removes the sign bits that would otherwise spill into y's half. For x = -1 and y =
    // 3 the word is 0x0003FFFF.
    const __m128i words = _mm_or_si128(_mm_and_si128(wordsX, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(wordsY, 16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), words);
}

// Cells l (lane 0) and l + 1 (lane 1).
[[gnu::always_inline]] inline void PreparePair(int64_t l, const InnerColumn& column, const PointColumn& left,
                                               const PointColumn& right, const WarpSampleWriter& writer,
                                               CellColumn& cells)
{
    // The snapped box; clipping to the band before truncation gives the
    // clipped truncation. A minimum of -1 (a negative corner) starts at the
    // band's first column, or row 0; a maximum of -1 (every corner
    // negative) ends at 0.
    auto rows = [l](const std::vector<double>& values) { return _mm_loadu_pd(&values[l]); };
    // Loading one element further on gives each lane its cell's lower corners. A pair at l
    // therefore reads points l to l + 2 of both columns.
    auto nextRows = [l](const std::vector<double>& values) { return _mm_loadu_pd(&values[l + 1]); };
    auto lowest = [&](const std::vector<double>& a, const std::vector<double>& b) {
        return _mm_min_pd(_mm_min_pd(rows(a), rows(b)), _mm_min_pd(nextRows(a), nextRows(b)));
    };
    auto highest = [&](const std::vector<double>& a, const std::vector<double>& b) {
        return _mm_max_pd(_mm_max_pd(rows(a), rows(b)), _mm_max_pd(nextRows(a), nextRows(b)));
    };
    // The box start values can only lower the minimum, so a box begins no later than they say,
    // even when its four corners lie further on.
    const __m128d lowX = _mm_min_pd(lowest(left.snappedX, right.snappedX), _mm_set1_pd(column.boxStartColumn));
    const __m128d lowY = _mm_min_pd(lowest(left.snappedY, right.snappedY), _mm_set1_pd(column.boxStartRow));
    const __m128d highX = highest(left.snappedX, right.snappedX);
    const __m128d highY = highest(left.snappedY, right.snappedY);
    const __m128i first = _mm_set1_epi32(column.first), one = _mm_set1_epi32(1);
    // The maximum is taken before the conversion, so a snapped -1 becomes the band's first column.
    // With that column 10, a minimum of 12.7 truncates to 12 and is stored as 2, relative to the
    // band.
    const __m128i startColumn = _mm_cvttpd_epi32(_mm_max_pd(lowX, _mm_set1_pd(column.firstColumn)));
    const __m128i column0 = _mm_sub_epi32(startColumn, first);
    // The end is exclusive: with first column 10, a highest value of 14.2 gives 14 + 1 - 10 = 5. A
    // box that ends before the band gets an end no greater than its start, which makes the range
    // empty.
    const __m128i column1 =
        _mm_sub_epi32(_mm_add_epi32(_mm_cvttpd_epi32(_mm_min_pd(highX, _mm_set1_pd(column.lastColumn))), one), first);
    const __m128i row0 = _mm_cvttpd_epi32(_mm_max_pd(lowY, _mm_setzero_pd()));
    // Rows are not made relative to a first row. When the corners are all negative in y, the range
    // is 0 to 0 and holds nothing.
    const __m128i row1 = _mm_add_epi32(_mm_cvttpd_epi32(_mm_min_pd(highY, _mm_set1_pd(column.lastRow))), one);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&cells.column0[l]), column0);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&cells.column1[l]), column1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&cells.row0[l]), row0);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&cells.row1[l]), row1);

    // SolveTriangleAffine from (top-left, bottom-left, bottom-right) onto the
    // ideal cell: f1 = (width, step), f2 = (width, 0).
    const __m128d tlX = rows(left.x), tlY = rows(left.y);
    const __m128d blX = nextRows(left.x), blY = nextRows(left.y);
    const __m128d brX = nextRows(right.x), brY = nextRows(right.y);
    const __m128d f1x = _mm_set1_pd(column.idealWidth), f2x = f1x;
    const __m128d f1y = _mm_loadu_pd(column.idealStepY + l), f2y = _mm_setzero_pd();
    const __m128d e1x = _mm_sub_pd(brX, tlX), e1y = _mm_sub_pd(brY, tlY);
    const __m128d e2x = _mm_sub_pd(brX, blX), e2y = _mm_sub_pd(brY, blY);
    // This divides by the cross product of the two edges, which is 0 when the three corners lie on
    // a line; the coefficients are then not finite. For corners (0, 0), (0, 32), (32, 32) and an
    // ideal cell of 32 by 32 it is -1024, which gives m0 = m3 = 1 and m1 = m2 = 0, the identity.
    const __m128d inverse = _mm_div_pd(_mm_set1_pd(1.0), _mm_sub_pd(_mm_mul_pd(e1x, e2y), _mm_mul_pd(e2x, e1y)));
    const __m128d m0 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f1x, e2y), _mm_mul_pd(f2x, e1y)), inverse);
    const __m128d m2 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f2x, e1x), _mm_mul_pd(f1x, e2x)), inverse);
    const __m128d m1 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f1y, e2y), _mm_mul_pd(f2y, e1y)), inverse);
    const __m128d m3 = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(f2y, e1x), _mm_mul_pd(f1y, e2x)), inverse);
    // The offsets are solved last, from the finished linear part, so that the top-left corner
    // lands on the ideal cell's left edge and y.
    const __m128d m4 = _mm_sub_pd(_mm_set1_pd(column.idealLeft), _mm_add_pd(_mm_mul_pd(m0, tlX), _mm_mul_pd(m2, tlY)));
    const __m128d m5 =
        _mm_sub_pd(_mm_loadu_pd(column.idealY + l), _mm_add_pd(_mm_mul_pd(m1, tlX), _mm_mul_pd(m3, tlY)));
    // The order matters to readers of the maps: x' = m0 x + m2 y + m4 and y' = m1 x + m3 y + m5.
    // Each coefficient has its own array, indexed by cell.
    const __m128d maps[6] = {m0, m1, m2, m3, m4, m5};
    for (int i = 0; i < 6; ++i)
        _mm_storeu_pd(&cells.maps[i][l], maps[i]);

    // The top-left samples, as ApplyAffine gives them; the products of the
    // indices and the spacing are exact.
    const __m128d spacing = _mm_set1_pd(column.spacing);
    // The sample position needs the absolute column, so startColumn is used and not the
    // band-relative column0.
    const __m128d x = _mm_mul_pd(_mm_cvtepi32_pd(startColumn), spacing);
    const __m128d y = _mm_mul_pd(_mm_cvtepi32_pd(row0), spacing);
    EncodeTwo(writer, _mm_add_pd(_mm_add_pd(_mm_mul_pd(m0, x), _mm_mul_pd(m2, y)), m4),
              _mm_add_pd(_mm_add_pd(_mm_mul_pd(m1, x), _mm_mul_pd(m3, y)), m5), &cells.topLeft[l]);
}

// PreparePair for cells l … l + 3, with AVX.
[[gnu::always_inline, gnu::target("avx")]] inline void PrepareQuad(int64_t l, const InnerColumn& column,
                                                                   const PointColumn& left, const PointColumn& right,
                                                                   const WarpSampleWriter& writer, CellColumn& cells)
{
    // The loads at l and l + 1 together cover points l to l + 4, so both columns must reach one
    // point past the fourth cell.
    const double* const lx = left.snappedX.data();
    const double* const rx = right.snappedX.data();
    const double* const ly = left.snappedY.data();
    const double* const ry = right.snappedY.data();
    const __m256d lowX =
        _mm256_min_pd(_mm256_min_pd(_mm256_min_pd(_mm256_loadu_pd(lx + l), _mm256_loadu_pd(rx + l)),
                                    _mm256_min_pd(_mm256_loadu_pd(lx + l + 1), _mm256_loadu_pd(rx + l + 1))),
                      _mm256_set1_pd(column.boxStartColumn));
    const __m256d lowY =
        _mm256_min_pd(_mm256_min_pd(_mm256_min_pd(_mm256_loadu_pd(ly + l), _mm256_loadu_pd(ry + l)),
                                    _mm256_min_pd(_mm256_loadu_pd(ly + l + 1), _mm256_loadu_pd(ry + l + 1))),
                      _mm256_set1_pd(column.boxStartRow));
    const __m256d highX = _mm256_max_pd(_mm256_max_pd(_mm256_loadu_pd(lx + l), _mm256_loadu_pd(rx + l)),
                                        _mm256_max_pd(_mm256_loadu_pd(lx + l + 1), _mm256_loadu_pd(rx + l + 1)));
    const __m256d highY = _mm256_max_pd(_mm256_max_pd(_mm256_loadu_pd(ly + l), _mm256_loadu_pd(ry + l)),
                                        _mm256_max_pd(_mm256_loadu_pd(ly + l + 1), _mm256_loadu_pd(ry + l + 1)));
    const __m128i first = _mm_set1_epi32(column.first), one = _mm_set1_epi32(1);
    // Four doubles convert to four 32-bit integers, which fit a 128-bit register, so the integer
    // work needs no wider instructions than SSE2.
    const __m128i startColumn = _mm256_cvttpd_epi32(_mm256_max_pd(lowX, _mm256_set1_pd(column.firstColumn)));
    const __m128i column0 = _mm_sub_epi32(startColumn, first);
    const __m128i column1 = _mm_sub_epi32(
        _mm_add_epi32(_mm256_cvttpd_epi32(_mm256_min_pd(highX, _mm256_set1_pd(column.lastColumn))), one), first);
    const __m128i row0 = _mm256_cvttpd_epi32(_mm256_max_pd(lowY, _mm256_setzero_pd()));
    const __m128i row1 = _mm_add_epi32(_mm256_cvttpd_epi32(_mm256_min_pd(highY, _mm256_set1_pd(column.lastRow))), one);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.column0[l]), column0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.column1[l]), column1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.row0[l]), row0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.row1[l]), row1);

    // The operations and their order match PreparePair's. Regrouping a sum here could round
    // differently and make a cell's result depend on which loop handled it.
    const __m256d tlX = _mm256_loadu_pd(&left.x[l]), tlY = _mm256_loadu_pd(&left.y[l]);
    const __m256d blX = _mm256_loadu_pd(&left.x[l + 1]), blY = _mm256_loadu_pd(&left.y[l + 1]);
    const __m256d brX = _mm256_loadu_pd(&right.x[l + 1]), brY = _mm256_loadu_pd(&right.y[l + 1]);
    const __m256d f1x = _mm256_set1_pd(column.idealWidth), f2x = f1x;
    const __m256d f1y = _mm256_loadu_pd(column.idealStepY + l), f2y = _mm256_setzero_pd();
    const __m256d e1x = _mm256_sub_pd(brX, tlX), e1y = _mm256_sub_pd(brY, tlY);
    const __m256d e2x = _mm256_sub_pd(brX, blX), e2y = _mm256_sub_pd(brY, blY);
    const __m256d inverse =
        _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_sub_pd(_mm256_mul_pd(e1x, e2y), _mm256_mul_pd(e2x, e1y)));
    const __m256d m0 = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(f1x, e2y), _mm256_mul_pd(f2x, e1y)), inverse);
    const __m256d m2 = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(f2x, e1x), _mm256_mul_pd(f1x, e2x)), inverse);
    const __m256d m1 = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(f1y, e2y), _mm256_mul_pd(f2y, e1y)), inverse);
    const __m256d m3 = _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(f2y, e1x), _mm256_mul_pd(f1y, e2x)), inverse);
    const __m256d m4 =
        _mm256_sub_pd(_mm256_set1_pd(column.idealLeft), _mm256_add_pd(_mm256_mul_pd(m0, tlX), _mm256_mul_pd(m2, tlY)));
    const __m256d m5 = _mm256_sub_pd(_mm256_loadu_pd(column.idealY + l),
                                     _mm256_add_pd(_mm256_mul_pd(m1, tlX), _mm256_mul_pd(m3, tlY)));
    _mm256_storeu_pd(&cells.maps[0][l], m0);
    _mm256_storeu_pd(&cells.maps[1][l], m1);
    _mm256_storeu_pd(&cells.maps[2][l], m2);
    _mm256_storeu_pd(&cells.maps[3][l], m3);
    _mm256_storeu_pd(&cells.maps[4][l], m4);
    _mm256_storeu_pd(&cells.maps[5][l], m5);

    const __m256d spacing = _mm256_set1_pd(column.spacing);
    const __m256d x = _mm256_mul_pd(_mm256_cvtepi32_pd(startColumn), spacing);
    const __m256d y = _mm256_mul_pd(_mm256_cvtepi32_pd(row0), spacing);
    const __m256d px = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m0, x), _mm256_mul_pd(m2, y)), m4);
    const __m256d py = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m1, x), _mm256_mul_pd(m3, y)), m5);
    const __m256d factor = _mm256_set1_pd(writer.Factor()), half = _mm256_set1_pd(0.5);
    const __m128i wordsX = _mm256_cvttpd_epi32(
        _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(factor, px), half), _mm256_set1_pd(writer.ScaleX())));
    const __m128i wordsY = _mm256_cvttpd_epi32(
        _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(factor, py), half), _mm256_set1_pd(writer.ScaleY())));
    const __m128i overflow = _mm_set1_epi32(INT32_MIN);
    // All four lanes hold results here, so the comparison mask is used whole. One overflowing lane
    // sends the group of four through the scalar encoder.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(wordsX, overflow), _mm_cmpeq_epi32(wordsY, overflow)))) {
        double xs[4], ys[4];
        _mm256_storeu_pd(xs, px);
        _mm256_storeu_pd(ys, py);
        for (int i = 0; i < 4; ++i)
            cells.topLeft[l + i] = writer.EncodeSample(xs[i], ys[i]);
        return;
    }
    const __m128i words = _mm_or_si128(_mm_and_si128(wordsX, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(wordsY, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&cells.topLeft[l]), words);
}

// The loops are whole functions of their own: Windows has the called
// function save most vector registers. The column and the writer are
// copies: stores into the cells could alias them, and their values would be
// loaded again for every cell.
[[gnu::target("avx")]] int64_t PrepareQuads(int64_t l, int64_t to, const InnerColumn column, const PointColumn& left,
                                            const PointColumn& right, const WarpSampleWriter writer, CellColumn& cells)
{
    // Stops when fewer than four cells remain and returns the first one not prepared, where the
    // pair loop carries on.
    for (; l + 4 <= to; l += 4)
        PrepareQuad(l, column, left, right, writer, cells);
    return l;
}

void PreparePairs(int64_t l, int64_t to, const InnerColumn column, const PointColumn& left, const PointColumn& right,
                  const WarpSampleWriter writer, CellColumn& cells)
{
    // With an odd number of cells left, the last pair also computes cell `to`. For cells 4 to 6
    // the pairs start at 4 and 6, and the second writes cell 7 and reads point 8. The output
    // arrays, the ideal rows and both point columns must have room for that extra cell, whose
    // contents are overwritten.
    for (; l < to; l += 2)
        PreparePair(l, column, left, right, writer, cells);
}

} // namespace

void PointColumn::Snap(const SnapLimits& limits)
{
    // Choosing the variant once here keeps the test out of the loop over the points.
    if (limits.byReciprocal)
        SnapPoints<true>(limits, *this);
    else
        SnapPoints<false>(limits, *this);
}

void PrepareInnerCells(int64_t from, int64_t to, const InnerColumn& column, const PointColumn& left,
                       const PointColumn& right, const WarpSampleWriter& writer, CellColumn& cells)
{
    // The AVX function may run only after this check, since its instructions fault on a processor
    // without them. Otherwise the pairs start at `from` and do the whole range.
    const int64_t l = GeometryUsesAvx() ? PrepareQuads(from, to, column, left, right, writer, cells) : from;
    PreparePairs(l, to, column, left, right, writer, cells);
}
