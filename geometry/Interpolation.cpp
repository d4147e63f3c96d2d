/*
 * Evaluates a curve through samples at one position; the kernels differ in which samples take
 * part, from all of them in Lagrange to a small window near x in the others.
 * FindInterpolationKernel gives callers a kernel by number under one shared signature. Nothing is
 * kept between calls, and an x outside the samples extrapolates the end polynomial instead of
 * being clamped.
 */
#include "geometry/Interpolation.h"

#include <cmath>
#include <vector>

namespace {

double QuadraticThrough(const double* xs, const double* ys, int first, double x)
{
    return LagrangeInterpolate(xs + first, ys + first, x, 3);
}

// Slope of interval i, or NaN when the interval does not exist.
double IntervalSlope(const double* xs, const double* ys, int i, int n)
{
    if (i < 0 || i > n - 2)
        return std::nan("");
    return (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]);
}

bool Negligible(double value)
{
    // True when adding the value to 1 is lost in rounding, at about 1e-16; the limit is absolute,
    // whatever the size of the slopes.
    return value + 1.0 == 1.0;
}

double Tangent(double a, double b, double left, double right)
{
    // Both weights vanish where the slopes on either side are constant; the plain mean avoids 0 /
    // 0.
    if (Negligible(a) && Negligible(b))
        return (left + right) / 2.0;
    return (a * left + b * right) / (a + b);
}

double NevilleOrder3(const double* xs, const double* ys, double x, int n)
{
    return NevilleInterpolate(xs, ys, x, 3, n);
}

} // namespace

double LagrangeInterpolate(const double* xs, const double* ys, double x, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        double term = ys[i];
        for (int j = 0; j < n; ++j)
            if (j != i)
                term *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += term;
    }
    return sum;
}

double PiecewiseQuadraticInterpolate(const double* xs, const double* ys, double x, int n)
{
    if (n < 3)
        return LagrangeInterpolate(xs, ys, x, n);
    // For xs 0, 1, 2, 3 this is 1.5: a smaller x uses samples 0 to 2, any other x samples 1 to 3.
    const double lastMidpoint = (xs[n - 3] + xs[n - 2]) / 2.0;
    // The window slides right until x lies before its upper midpoint; it
    // never passes the last window, whatever x is (NaN included).
    for (int i = 0; i + 3 < n; ++i) {
        if (x < (xs[i + 1] + xs[i + 2]) / 2.0)
            return QuadraticThrough(xs, ys, i, x);
        if (x > lastMidpoint)
            break;
    }
    return QuadraticThrough(xs, ys, n - 3, x);
}

double NearestQuadraticInterpolate(const double* xs, const double* ys, double x, int n)
{
    if (n < 3)
        return LagrangeInterpolate(xs, ys, x, n);
    int a = 1;
    while (a < n - 1 && xs[a] < x)
        ++a;
    // The centre sample stays within 1 to n - 2 so that the window a - 1 to a + 1 exists.
    if (a >= n - 1)
        a = n - 2;
    else if (a > 2 && xs[a] - x > x - xs[a - 1])
        --a;
    return QuadraticThrough(xs, ys, a - 1, x);
}

double AkimaInterpolate(const double* xs, const double* ys, double x, int n)
{
    if (n < 1)
        return 0.0;
    if (n == 1)
        return ys[0];
    if (n == 2)
        return ((x - xs[1]) * ys[0] - (x - xs[0]) * ys[1]) / (xs[0] - xs[1]);

    int k;
    if (x <= xs[1]) {
        k = 1;
    } else if (x >= xs[n - 1]) {
        k = n - 1;
    } else {
        k = 1;
        int m = n;
        // Bisection keeps xs[k - 1] <= x < xs[m - 1]; it ends with x in the interval from sample k
        // - 1 to sample k.
        while (m - k != 1) {
            const int mid = (k + m) / 2;
            if (xs[mid - 1] > x)
                m = mid;
            else
                k = mid;
        }
    }

    // u1 to u5 are the slopes of five consecutive intervals, u3 being the one used for x. With
    // three samples, slopes 1 and 3 and k = 1, the steps below give u2 = -1, u1 = -3 and u5 = 5.
    const double u3 = IntervalSlope(xs, ys, k - 1, n);
    double u1 = IntervalSlope(xs, ys, k - 3, n);
    double u2 = IntervalSlope(xs, ys, k - 2, n);
    double u4 = IntervalSlope(xs, ys, k, n);
    double u5 = IntervalSlope(xs, ys, k + 1, n);
    // Missing neighbours continue the slopes linearly, in this order.
    if (k - 2 < 0)
        u2 = 2.0 * u3 - u4;
    if (k - 3 < 0)
        u1 = 2.0 * u2 - u3;
    if (k > n - 2)
        u4 = 2.0 * u3 - u2;
    if (k + 1 > n - 2)
        u5 = 2.0 * u4 - u3;

    // Each tangent leans towards the side whose slopes change less, which limits overshoot next to
    // a sudden bend.
    const double tL = Tangent(std::fabs(u4 - u3), std::fabs(u1 - u2), u2, u3);
    const double tR = Tangent(std::fabs(u4 - u5), std::fabs(u3 - u2), u3, u4);

    const double h = xs[k] - xs[k - 1];
    const double d = x - xs[k - 1];
    // The cubic in d meets both end samples and has the tangents tL and tR there.
    return ys[k - 1] + tL * d + ((3.0 * u3 - 2.0 * tL - tR) / h) * d * d + ((tR + tL - 2.0 * u3) / (h * h)) * d * d * d;
}

double NevilleInterpolate(const double* xs, const double* ys, double x, int order, int n)
{
    if (n < 1)
        return 0.0;
    int p = order < 1 ? 1 : order;
    if (p > n)
        p = n;

    int b = 0;
    while (b < n - 1 && xs[b] < x)
        ++b;
    if (x == xs[b])
        return ys[b];
    // An odd window is centred on the nearest sample; an even one keeps the first sample not below
    // x, so that it straddles x.
    if (p % 2 == 1 && b > 0 && xs[b] - x > x - xs[b - 1])
        --b;
    b -= p / 2;
    if (b > n - p)
        b = n - p;
    if (b < 0)
        b = 0;

    std::vector<double> d(p), q(p);
    for (int i = 0; i < p; ++i) {
        d[i] = x - xs[b + i];
        q[i] = ys[b + i];
    }
    // After pass i, q[j] is the value at x of the polynomial through window samples 0 to i and j,
    // so the last entry ends up using all p. Samples 0, 1, 4 at 0, 1, 2 with x = 1.5 give 1.5 and
    // 3, then 2.25.
    for (int i = 0; i < p - 1; ++i)
        for (int j = i + 1; j < p; ++j)
            q[j] = q[i] + (q[j] - q[i]) * d[i] / (d[i] - d[j]);
    return q[p - 1];
}

double IntPower(double x, int exponent)
{
    if (exponent == 2)
        return x * x;
    return std::pow(x, exponent);
}

InterpolationKernel FindInterpolationKernel(int kind)
{
    // The position in the table is the kind number, so reordering entries changes what existing
    // settings select.
    static constexpr InterpolationKernel kKernels[] = {
        nullptr,                       // 0: none
        LagrangeInterpolate,           // 1
        PiecewiseQuadraticInterpolate, // 2
        NearestQuadraticInterpolate,   // 3
        AkimaInterpolate,              // 4
        NevilleOrder3,                 // 5
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(kKernels)))
        return nullptr;
    return kKernels[kind];
}
