/*
 * Fits a polynomial map to point pairs in two passes over the points. The first sums Chebyshev
 * moments and target projections; the Gram matrix built from them is factorised, and its
 * independent leading terms decide which degrees can be tried. The second measures the residual of
 * each candidate, and a higher degree replaces the kept one only when it clearly lowers it. Both
 * passes load the same blocks, so a point source must deliver the same pairs each time. Evaluation
 * repeats the scaling, term order and recurrence of the fit, so these must change together.
 */
#include "geometry/SurfaceFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/Parallel.h"

namespace {

// Points are summed in blocks with four fixed lanes, blocks into pieces, and
// pieces in index order: the sums never depend on the number of threads.
constexpr std::size_t kBlock = 64;
// 4096 points. As a multiple of kBlock it leaves only the last block of the whole set partly
// filled.
constexpr std::size_t kPiece = 64 * kBlock;
// A thread is worth its wake-up from about 64K points on.
constexpr std::size_t kPiecesPerThread = 16;
// ... or, for lattice rows, from about 64K samples on.
constexpr std::size_t kLatticeSamplesPerThread = 1 << 16;
// Products of two terms of degree D reach order 2D, so the moments need Chebyshev values up to
// order 20.
constexpr int kMaxOrder = 2 * kMaxSurfaceDegree;
constexpr int kMaxTerms = SurfaceTermCount(kMaxSurfaceDegree);

// Relative size below which a basis function counts as a combination of the
// earlier ones on this point set. Independent terms of the scaled Chebyshev
// basis stay many orders of magnitude above it.
constexpr double kRankTolerance = 1e-9;
// Relative accuracy assumed for predictions when deciding whether a higher
// degree really lowers the residual.
constexpr double kPredictionAccuracy = 1e-12;

struct Term {
    int a; // Chebyshev order in x
    int b; // Chebyshev order in y
};

// Inverse of the index SurfaceTermCount(a + b - 1) + b: terms go by total degree, then by rising
// b. Index 4 skips the 3 terms of degrees 0 and 1, which leaves l = 1 within degree 2, so a = 1
// and b = 1.
Term TermAt(int index)
{
    int degree = 0;
    while (SurfaceTermCount(degree) <= index)
        ++degree;
    // SurfaceTermCount(-1) is 0, so index 0 needs no special case.
    const int l = index - SurfaceTermCount(degree - 1);
    return {degree - l, l};
}

// Reads exactly kBlock values from each array, so the lanes past the last point must be cleared
// beforehand. Regrouping the four partial sums would change the rounding and with it the last bits
// of the results.
double Dot(const double* u, const double* v)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (std::size_t i = 0; i < kBlock; i += 4) {
        s0 += u[i] * v[i];
        s1 += u[i + 1] * v[i + 1];
        s2 += u[i + 2] * v[i + 2];
        s3 += u[i + 3] * v[i + 3];
    }
    return (s0 + s1) + (s2 + s3);
}

struct Scaling {
    double centreX, inverseHalfWidth, centreY, inverseHalfHeight;
};

// Maps [low, high] onto [-1, 1]: 0 to 1920 gives centre 960 and factor 1/960. A span that is zero
// or not finite takes the factor 1, so points sharing one coordinate scale to 0 instead of causing
// a division by zero.
void AxisScaling(double low, double high, double& centre, double& inverseHalfSpan)
{
    centre = low + (high - low) / 2.0;
    const double half = (high - low) / 2.0;
    inverseHalfSpan = (half > 0.0 && std::isfinite(half)) ? 1.0 / half : 1.0;
    if (!std::isfinite(centre))
        centre = 0.0;
}

Scaling ScalingOf(const PointBox& box)
{
    Scaling s{};
    AxisScaling(box.minX, box.maxX, s.centreX, s.inverseHalfWidth);
    AxisScaling(box.minY, box.maxY, s.centreY, s.inverseHalfHeight);
    return s;
}

// Fills the rows by T_k+1 = 2x·T_k - T_k-1. Row 1 is written whatever the order, so the array
// needs at least two rows.
void ChebyshevRows(double (*rows)[kBlock], const double* values, int order)
{
    for (std::size_t i = 0; i < kBlock; ++i) {
        rows[0][i] = 1.0;
        rows[1][i] = values[i];
    }
    for (int k = 1; k < order; ++k)
        for (std::size_t i = 0; i < kBlock; ++i)
            rows[k + 1][i] = 2.0 * values[i] * rows[k][i] - rows[k - 1][i];
}

// The same recurrence for a single value. Order 0 writes only the first entry, so a buffer of
// order + 1 entries is enough.
void ChebyshevValues(double value, int order, double* out)
{
    out[0] = 1.0;
    if (order >= 1)
        out[1] = value;
    for (int k = 1; k < order; ++k)
        out[k + 1] = 2.0 * value * out[k] - out[k - 1];
}

// One block of points in scaled coordinates with the Chebyshev values of
// both axes; lanes past the end of the point set are zero in x, so every
// product they enter vanishes.
struct Block {
    alignas(16) double x[kBlock], y[kBlock], tx[kBlock], ty[kBlock];
    alignas(16) double chebX[kMaxOrder + 1][kBlock];
    alignas(16) double chebY[kMaxOrder + 1][kBlock];
    // Scratch for the basis values of the block (residual pass).
    alignas(16) double basis[kMaxTerms][kBlock];

    // count must not exceed kBlock, nor order kMaxOrder. The targets stay unscaled, so the fitted
    // coefficients give target coordinates directly.
    void Load(const SurfaceFitPoints& points, const Scaling& s, std::size_t first, std::size_t count, int order)
    {
        points.Fill(first, count, x, y, tx, ty);
        for (std::size_t i = 0; i < count; ++i) {
            x[i] = (x[i] - s.centreX) * s.inverseHalfWidth;
            y[i] = (y[i] - s.centreY) * s.inverseHalfHeight;
        }
        for (std::size_t i = count; i < kBlock; ++i)
            x[i] = y[i] = tx[i] = ty[i] = 0.0;
        ChebyshevRows(chebX, x, std::max(order, 1));
        ChebyshevRows(chebY, y, std::max(order, 1));
        // A zero coordinate does not give zero values: T_0(0) is 1 and T_2(0) is -1. Without this,
        // a block of 10 points would count as 64 in moment (0, 0). The y values can stay, since
        // they enter the sums only multiplied by an x value or a target.
        for (int k = 0; k <= order; ++k)
            std::fill(chebX[k] + count, chebX[k] + kBlock, 0.0);
    }
};

// Sums of one piece: Chebyshev moments sum T_p(x)·T_q(y) for p + q <= 2D,
// the projections of both targets on every term, and the target norm.
class PieceSums {
public:
    PieceSums(int degree) : m_degree(degree), m_order(2 * degree), m_terms(SurfaceTermCount(degree)) {}

    // One flat array holds the moments, the x projections, the y projections and the norm, in that
    // order: for degree 2 that is 25 + 6 + 6 + 1 = 38 values.
    std::size_t Size() const { return MomentCount() + 2 * m_terms + 1; }
    std::size_t MomentCount() const { return static_cast<std::size_t>(m_order + 1) * (m_order + 1); }
    // The table is square to keep the indexing simple; entries with p + q > m_order are never
    // filled and stay 0.
    std::size_t Moment(int p, int q) const { return static_cast<std::size_t>(p) * (m_order + 1) + q; }
    std::size_t ProjectionX(int term) const { return MomentCount() + term; }
    std::size_t ProjectionY(int term) const { return MomentCount() + m_terms + term; }
    std::size_t TargetNorm() const { return Size() - 1; }

    // Adds to what sums already holds, so the array must start at zero and then collects all
    // blocks of a piece.
    void Accumulate(const Block& block, double* sums) const
    {
        for (int p = 0; p <= m_order; ++p)
            for (int q = 0; q + p <= m_order; ++q)
                sums[Moment(p, q)] += Dot(block.chebX[p], block.chebY[q]);
        alignas(16) double weightedX[kBlock];
        alignas(16) double weightedY[kBlock];
        // Multiplying the targets by T_b(y) once per b leaves a single Dot per target for each a.
        for (int b = 0; b <= m_degree; ++b) {
            for (std::size_t i = 0; i < kBlock; ++i) {
                weightedX[i] = block.chebY[b][i] * block.tx[i];
                weightedY[i] = block.chebY[b][i] * block.ty[i];
            }
            for (int a = 0; a + b <= m_degree; ++a) {
                // Must agree with TermAt: a = 1, b = 1 gives 3 + 1 = 4.
                const int term = SurfaceTermCount(a + b - 1) + b;
                sums[ProjectionX(term)] += Dot(block.chebX[a], weightedX);
                sums[ProjectionY(term)] += Dot(block.chebX[a], weightedY);
            }
        }
        sums[TargetNorm()] += Dot(block.tx, block.tx) + Dot(block.ty, block.ty);
    }

private:
    int m_degree;
    int m_order;
    int m_terms;
};

// Runs accumulate(block, pieceSums) over every block and adds the pieces
// in order.
template <typename Accumulate>
std::vector<double> SumOverPoints(const SurfaceFitPoints& points, const Scaling& scaling, int order,
                                  std::size_t sumCount, Accumulate accumulate)
{
    const std::size_t count = points.Count();
    // Rounded up: 10000 points give 3 pieces, the last with 1808 points. No points give no pieces,
    // and every sum stays 0.
    const std::size_t pieces = (count + kPiece - 1) / kPiece;
    std::vector<double> pieceSums(pieces * sumCount, 0.0);
    ForEachPiece(pieces, kPiecesPerThread, [&](std::size_t piece) {
        // A Block takes about 56 KB, which the heap keeps off the thread's stack. Each piece has
        // its own because pieces may run at the same time.
        auto block = std::make_unique<Block>();
        // Each piece writes only to its own slice, so the sums need no lock.
        double* sums = pieceSums.data() + piece * sumCount;
        const std::size_t end = std::min(count, (piece + 1) * kPiece);
        for (std::size_t first = piece * kPiece; first < end; first += kBlock) {
            block->Load(points, scaling, first, std::min(kBlock, end - first), order);
            accumulate(*block, sums);
        }
    });
    std::vector<double> total(sumCount, 0.0);
    for (std::size_t piece = 0; piece < pieces; ++piece)
        for (std::size_t i = 0; i < sumCount; ++i)
            total[i] += pieceSums[piece * sumCount + i];
    return total;
}

// Upper triangular R with G = R^T R over the leading terms that are
// independent on the point set.
class Factor {
public:
    explicit Factor(int terms) : m_terms(terms), m_r(static_cast<std::size_t>(terms) * terms, 0.0) {}

    // Returns the number of leading terms factorised before the first
    // dependent one.
    int Decompose(const std::vector<double>& gram)
    {
        // Works column by column, so the leading j by j part of R is complete when it stops at
        // term j. Only the upper triangle of gram is read.
        for (int j = 0; j < m_terms; ++j) {
            for (int i = 0; i < j; ++i) {
                double sum = gram[Index(i, j)];
                for (int k = 0; k < i; ++k)
                    sum -= R(k, i) * R(k, j);
                R(i, j) = sum / R(i, i);
            }
            // The squared size of term j that is left once the part explained by the earlier terms
            // is removed.
            double pivot = gram[Index(j, j)];
            for (int k = 0; k < j; ++k)
                pivot -= R(k, j) * R(k, j);
            // The negated test also stops on a NaN pivot. With all points on one x and a box of
            // zero width, the scaled x is 0, term 1 has a zero diagonal and 0 > 0 fails, so the
            // result is 1.
            if (!(pivot > kRankTolerance * gram[Index(j, j)]))
                return j;
            R(j, j) = std::sqrt(pivot);
        }
        return m_terms;
    }

    // z = R^-T b over the first n terms.
    std::vector<double> ForwardSolve(const double* b, int n) const
    {
        std::vector<double> z(n);
        // z[j] depends only on terms up to j, so one z also serves every lower degree. Fit relies
        // on this to solve forward just once for all candidates.
        for (int j = 0; j < n; ++j) {
            double sum = b[j];
            for (int k = 0; k < j; ++k)
                sum -= R(k, j) * z[k];
            z[j] = sum / R(j, j);
        }
        return z;
    }

    // Solves R c = z over the first n terms.
    void BackSolve(const std::vector<double>& z, int n, double* c) const
    {
        // Runs from the last term back because c[j] needs all later coefficients. Unlike z, the
        // coefficients change with n, so each candidate degree needs its own solve.
        for (int j = n - 1; j >= 0; --j) {
            double sum = z[j];
            for (int k = j + 1; k < n; ++k)
                sum -= R(j, k) * c[k];
            c[j] = sum / R(j, j);
        }
    }

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * m_terms + j; }
    double& R(int i, int j) { return m_r[Index(i, j)]; }
    double R(int i, int j) const { return m_r[Index(i, j)]; }

    int m_terms;
    std::vector<double> m_r;
};

// Applying the product rule on both axes gives four moments and the factor 1/4. For T_1(x) with
// itself, sa is 2 and the other indices are 0, so the entry is half the sum of T_2(x) plus half
// the point count, which equals the sum of x squared. sa + sb never exceeds twice the degree, so
// only filled moments are read.
std::vector<double> GramFromMoments(const PieceSums& layout, const std::vector<double>& sums, int terms)
{
    std::vector<double> gram(static_cast<std::size_t>(terms) * terms);
    for (int j = 0; j < terms; ++j) {
        const Term u = TermAt(j);
        for (int k = 0; k < terms; ++k) {
            const Term v = TermAt(k);
            const int sa = u.a + v.a, da = std::abs(u.a - v.a);
            const int sb = u.b + v.b, db = std::abs(u.b - v.b);
            gram[static_cast<std::size_t>(j) * terms + k] =
                0.25 * ((sums[layout.Moment(sa, sb)] + sums[layout.Moment(sa, db)]) +
                        (sums[layout.Moment(da, sb)] + sums[layout.Moment(da, db)]));
        }
    }
    return gram;
}

// A degree counts only when all its terms are present: 5 terms cover degree 1, which needs 3, but
// not degree 2, which needs 6. Zero terms give -1.
int HighestDegreeWithin(int terms)
{
    int degree = -1;
    while (SurfaceTermCount(degree + 1) <= terms)
        ++degree;
    return degree;
}

} // namespace

// There is no range check: first + count must stay within Count(), which SumOverPoints ensures by
// cutting the last block short.
void PointArrayFitPoints::Fill(std::size_t first, std::size_t count, double* sourceX, double* sourceY, double* targetX,
                               double* targetY) const
{
    for (std::size_t i = 0; i < count; ++i) {
        sourceX[i] = m_source[first + i].x;
        sourceY[i] = m_source[first + i].y;
        targetX[i] = m_target[first + i].x;
        targetY[i] = m_target[first + i].y;
    }
}

PointBox BoundingBoxOf(const DoublePoint* points, std::size_t count)
{
    // Starts inverted, so the first finite point sets all four sides, and a box no point has
    // touched still shows minX > maxX at the end.
    PointBox box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (std::size_t i = 0; i < count; ++i) {
        const DoublePoint& p = points[i];
        // A point with one coordinate that is not finite is left out whole.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    if (box.minX > box.maxX)
        box = {-1.0, 1.0, -1.0, 1.0};
    return box;
}

PolynomialSurface PolynomialSurface::Fit(int maxDegree, const SurfaceFitPoints& points, const PointBox& box)
{
    PolynomialSurface surface;
    const int degree = std::clamp(maxDegree, 0, kMaxSurfaceDegree);
    const int terms = SurfaceTermCount(degree);
    const Scaling scaling = ScalingOf(box);
    // Evaluation must scale its points exactly as the fit did, since the coefficients hold only
    // for this scaling.
    surface.m_centreX = scaling.centreX;
    surface.m_inverseHalfWidth = scaling.inverseHalfWidth;
    surface.m_centreY = scaling.centreY;
    surface.m_inverseHalfHeight = scaling.inverseHalfHeight;

    const PieceSums layout(degree);
    const std::vector<double> sums =
        SumOverPoints(points, scaling, 2 * degree, layout.Size(),
                      [&](Block& block, double* pieceSums) { layout.Accumulate(block, pieceSums); });

    Factor factor(terms);
    const int independent = factor.Decompose(GramFromMoments(layout, sums, terms));
    const int top = std::min(degree, HighestDegreeWithin(independent));
    // m_degree is still -1 here, which marks the surface as not valid. Without points the Gram
    // matrix is all zero, Decompose returns 0 and top becomes -1.
    if (top < 0)
        return surface;
    const int lowest = std::min(2, top);
    const int usedTerms = SurfaceTermCount(top);

    const std::vector<double> zx = factor.ForwardSolve(&sums[layout.ProjectionX(0)], usedTerms);
    const std::vector<double> zy = factor.ForwardSolve(&sums[layout.ProjectionY(0)], usedTerms);
    // With top = 5 the candidates are degrees 2 to 5, stored as 4 rows of 21 coefficients whose
    // unused high terms stay 0. With top = 1 the only candidate is degree 1.
    const int candidates = top - lowest + 1;
    std::vector<double> cx(static_cast<std::size_t>(candidates) * usedTerms, 0.0);
    std::vector<double> cy(cx.size(), 0.0);
    for (int g = lowest; g <= top; ++g) {
        const std::size_t offset = static_cast<std::size_t>(g - lowest) * usedTerms;
        factor.BackSolve(zx, SurfaceTermCount(g), &cx[offset]);
        factor.BackSolve(zy, SurfaceTermCount(g), &cy[offset]);
    }

    // Residuals of every candidate, from the predictions themselves rather
    // than from the sums, which would cancel catastrophically near an exact fit.
    const std::vector<double> residuals =
        SumOverPoints(points, scaling, top, static_cast<std::size_t>(candidates), [&](Block& block, double* pieceSums) {
            // Computed once per block and shared by all candidates; degree g uses the leading
            // SurfaceTermCount(g) rows.
            for (int j = 0; j < usedTerms; ++j) {
                const Term t = TermAt(j);
                for (std::size_t i = 0; i < kBlock; ++i)
                    block.basis[j][i] = block.chebX[t.a][i] * block.chebY[t.b][i];
            }
            alignas(16) double px[kBlock], py[kBlock];
            for (int g = lowest; g <= top; ++g) {
                const std::size_t offset = static_cast<std::size_t>(g - lowest) * usedTerms;
                std::fill(px, px + kBlock, 0.0);
                std::fill(py, py + kBlock, 0.0);
                for (int j = 0; j < SurfaceTermCount(g); ++j) {
                    const double* values = block.basis[j];
                    for (std::size_t i = 0; i < kBlock; ++i) {
                        px[i] += cx[offset + j] * values[i];
                        py[i] += cy[offset + j] * values[i];
                    }
                }
                for (std::size_t i = 0; i < kBlock; ++i) {
                    px[i] -= block.tx[i];
                    py[i] -= block.ty[i];
                }
                // px and py now hold prediction minus target. Lanes past the last point are 0 in
                // both and add nothing.
                pieceSums[g - lowest] += Dot(px, px) + Dot(py, py);
            }
        });

    // If the root r of a residual is off by noise, the residual itself moves by up to 2·noise·r +
    // noise², which is the margin below. A target norm of 1e6 gives a noise of 1e-6, so against a
    // residual of 1 a higher degree must be lower by more than about 2e-6.
    const double noise = kPredictionAccuracy * std::sqrt(sums[layout.TargetNorm()]);
    int best = lowest;
    // Each degree is compared with the best so far, not with its neighbour, so several small gains
    // can add up to a win. A comparison with NaN is false and keeps the earlier choice.
    for (int g = lowest + 1; g <= top; ++g) {
        const double bestResidual = residuals[best - lowest];
        const double margin = 2.0 * noise * std::sqrt(std::max(bestResidual, 0.0)) + noise * noise;
        if (residuals[g - lowest] < bestResidual - margin)
            best = g;
    }

    surface.m_degree = best;
    surface.m_residual = residuals[best - lowest];
    const std::size_t offset = static_cast<std::size_t>(best - lowest) * usedTerms;
    std::copy_n(&cx[offset], SurfaceTermCount(best), surface.m_coefficientsX.begin());
    std::copy_n(&cy[offset], SurfaceTermCount(best), surface.m_coefficientsY.begin());
    return surface;
}

// Does not check IsValid: without a fit m_degree is -1, the sum has no terms and the result is the
// point (0, 0). Points outside the box are extrapolated.
DoublePoint PolynomialSurface::Evaluate(const DoublePoint& point) const
{
    double chebX[kMaxSurfaceDegree + 1], chebY[kMaxSurfaceDegree + 1];
    ChebyshevValues(NormalX(point.x), m_degree, chebX);
    ChebyshevValues(NormalY(point.y), m_degree, chebY);
    double x = 0.0, y = 0.0;
    for (int j = 0; j < SurfaceTermCount(m_degree); ++j) {
        const Term t = TermAt(j);
        const double value = chebX[t.a] * chebY[t.b];
        x += m_coefficientsX[j] * value;
        y += m_coefficientsY[j] * value;
    }
    return DoublePoint(x, y);
}

void PolynomialSurface::EvaluateLattice(
    int columns, int rows, double spacing,
    const std::function<void(int row, const double* xs, const double* ys)>& emitRow) const
{
    // Without a fit, order would be 0 and the column table below empty.
    if (!IsValid() || columns <= 0 || rows <= 0)
        return;
    const int order = m_degree + 1;
    // Chebyshev values of each column, computed once and only read afterwards, so all threads can
    // share them.
    std::vector<double> columnCheb(static_cast<std::size_t>(columns) * order);
    for (int l = 0; l < columns; ++l)
        ChebyshevValues(NormalX(spacing * l), m_degree, &columnCheb[static_cast<std::size_t>(l) * order]);

    constexpr int kRowsPerPiece = 8;
    const std::size_t pieces = (static_cast<std::size_t>(rows) + kRowsPerPiece - 1) / kRowsPerPiece;
    // The + 1 keeps the value above zero and each share at or above the threshold: 1920 columns
    // give 65536 / 15360 + 1 = 5 pieces, or 76800 samples.
    const std::size_t piecesPerThread =
        kLatticeSamplesPerThread / (static_cast<std::size_t>(columns) * kRowsPerPiece) + 1;
    ForEachPiece(pieces, piecesPerThread, [&](std::size_t piece) {
        // Reused for every row of the piece, so emitRow must use or copy the values before it
        // returns.
        std::vector<double> xs(columns), ys(columns);
        const int end = std::min(rows, static_cast<int>((piece + 1) * kRowsPerPiece));
        for (int k = static_cast<int>(piece * kRowsPerPiece); k < end; ++k) {
            double chebY[kMaxSurfaceDegree + 1];
            ChebyshevValues(NormalY(spacing * k), m_degree, chebY);
            // Row coefficients of T_a(x): sum over b of c(a, b)·T_b(y).
            double rowX[kMaxSurfaceDegree + 1], rowY[kMaxSurfaceDegree + 1];
            // Summing over b first leaves one product per a and axis for each sample: 11 at degree
            // 10 instead of 66.
            for (int a = 0; a < order; ++a) {
                rowX[a] = rowY[a] = 0.0;
                for (int b = 0; a + b <= m_degree; ++b) {
                    const int term = SurfaceTermCount(a + b - 1) + b;
                    rowX[a] += m_coefficientsX[term] * chebY[b];
                    rowY[a] += m_coefficientsY[term] * chebY[b];
                }
            }
            for (int l = 0; l < columns; ++l) {
                const double* cheb = &columnCheb[static_cast<std::size_t>(l) * order];
                double x = 0.0, y = 0.0;
                for (int a = 0; a < order; ++a) {
                    x += rowX[a] * cheb[a];
                    y += rowY[a] * cheb[a];
                }
                xs[l] = x;
                ys[l] = y;
            }
            emitRow(k, xs.data(), ys.data());
        }
    });
}

double FitPolynomialSurface(int maxDegree, int n, const DoublePoint* source, const DoublePoint* target, int* bestDegree,
                            int m, const DoublePoint* evaluation, DoublePoint* results)
{
    // A negative n counts as no points and so ends in a surface that is not valid.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    const PointArrayFitPoints points(source, target, count);
    const PolynomialSurface surface = PolynomialSurface::Fit(maxDegree, points, BoundingBoxOf(source, count));
    if (bestDegree)
        *bestDegree = surface.Degree();
    if (!surface.IsValid())
        return std::numeric_limits<double>::quiet_NaN();
    // Evaluate finishes reading its point before results[i] is written, which is what allows both
    // arrays to be the same.
    for (int i = 0; i < m; ++i)
        results[i] = surface.Evaluate(evaluation[i]);
    return surface.Residual();
}
