#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "geometry/DoublePoint.h"

// Least-squares polynomial maps (x, y) -> (x', y') of bounded total degree.
//
// The fit works on coordinates scaled into [-1, 1] over a box around the
// source points and on products of Chebyshev polynomials T_a(x)·T_b(y) with
// a + b <= degree, ordered by total degree. That basis spans exactly the
// monomials of total degree <= g for every g, so the fitted map is the same
// as with plain monomials in pixels; but where pixel monomials up to degree
// 10 are conditioned near 1e34, this basis stays near 10 on the grids the
// encoders fit. The basis is orthogonalised over the point set by a Cholesky
// factorisation of its Gram matrix (Gram-Schmidt in matrix form), and the
// Gram matrix is built from Chebyshev moments (T_a·T_c = (T_a+c + T_|a-c|)/2),
// computed on the fly: nothing per point is stored.

constexpr int kMaxSurfaceDegree = 10;

constexpr int SurfaceTermCount(int degree)
{
    return (degree + 1) * (degree + 2) / 2;
}

// The source/target pairs of a fit, handed out in blocks so that large point
// sets can be generated on the fly instead of held in memory.
class SurfaceFitPoints {
public:
    virtual ~SurfaceFitPoints() = default;
    virtual std::size_t Count() const = 0;
    // Writes pairs [first, first + count) into the four arrays.
    virtual void Fill(std::size_t first, std::size_t count, double* sourceX, double* sourceY, double* targetX,
                      double* targetY) const = 0;
};

// Pairs held in two point arrays.
class PointArrayFitPoints : public SurfaceFitPoints {
public:
    PointArrayFitPoints(const DoublePoint* source, const DoublePoint* target, std::size_t count)
        : m_source(source), m_target(target), m_count(count)
    {
    }
    std::size_t Count() const override { return m_count; }
    void Fill(std::size_t first, std::size_t count, double* sourceX, double* sourceY, double* targetX,
              double* targetY) const override;

private:
    const DoublePoint* m_source;
    const DoublePoint* m_target;
    std::size_t m_count;
};

// Box of the finite points (the unit box when there is none).
PointBox BoundingBoxOf(const DoublePoint* points, std::size_t count);

class PolynomialSurface {
public:
    // Fits every degree from 2 (or less, see below) up to maxDegree (at most
    // kMaxSurfaceDegree) and keeps the one with the smallest sum of squared
    // residuals over the source points; a higher degree wins only when it is
    // smaller by more than rounding noise, so ties keep the lower degree.
    // Degrees the points cannot determine (too few distinct rows or columns)
    // are not candidates; when degree 2 is one of them the highest degree
    // that can be determined is taken. `box` should enclose the source
    // points; it only sets the scaling. Without any usable point the result
    // is not valid.
    static PolynomialSurface Fit(int maxDegree, const SurfaceFitPoints& points, const PointBox& box);

    bool IsValid() const { return m_degree >= 0; }
    int Degree() const { return m_degree; }
    // Sum over the source points of the squared x and y residuals.
    double Residual() const { return m_residual; }

    DoublePoint Evaluate(const DoublePoint& point) const;

    // Evaluates the lattice (spacing·l, spacing·k), l < columns, k < rows,
    // and hands each row to emitRow (row k, x values, y values). Rows are
    // emitted from several threads, each exactly once.
    void EvaluateLattice(int columns, int rows, double spacing,
                         const std::function<void(int row, const double* xs, const double* ys)>& emitRow) const;

private:
    static constexpr int kMaxTerms = SurfaceTermCount(kMaxSurfaceDegree);

    double NormalX(double x) const { return (x - m_centreX) * m_inverseHalfWidth; }
    double NormalY(double y) const { return (y - m_centreY) * m_inverseHalfHeight; }

    int m_degree = -1;
    double m_residual = 0.0;
    double m_centreX = 0.0, m_inverseHalfWidth = 1.0;
    double m_centreY = 0.0, m_inverseHalfHeight = 1.0;
    std::array<double, kMaxTerms> m_coefficientsX{};
    std::array<double, kMaxTerms> m_coefficientsY{};
};

// Fits source -> target (n pairs) with the best degree up to maxDegree,
// returns that degree through bestDegree and maps the m evaluation points
// into results (which may be the evaluation points themselves). Returns the
// residual of the chosen degree. With no usable point, bestDegree is -1, the
// results are left as they are and the result is NaN.
double FitPolynomialSurface(int maxDegree, int n, const DoublePoint* source, const DoublePoint* target, int* bestDegree,
                            int m, const DoublePoint* evaluation, DoublePoint* results);
