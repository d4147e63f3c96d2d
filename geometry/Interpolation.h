#pragma once

// One-dimensional interpolation through n samples (xs ascending and
// distinct; the kernels do not check, repeated xs divide by zero).

double LagrangeInterpolate(const double* xs, const double* ys, double x, int n);
// Three-point quadratic on a window chosen by the midpoints between samples.
double PiecewiseQuadraticInterpolate(const double* xs, const double* ys, double x, int n);
// Quadratic through the three samples around x.
double NearestQuadraticInterpolate(const double* xs, const double* ys, double x, int n);
double AkimaInterpolate(const double* xs, const double* ys, double x, int n);
double NevilleInterpolate(const double* xs, const double* ys, double x, int order, int n);

// x * x for exponent 2, else x raised to the exponent.
double IntPower(double x, int exponent);

using InterpolationKernel = double (*)(const double* xs, const double* ys, double x, int n);

// The kernel of an interpolation kind of the editing settings: 1 Lagrange,
// 2 piecewise quadratic, 3 nearest quadratic, 4 Akima, 5 Neville of order 3;
// null for 0 (none) and unknown kinds.
InterpolationKernel FindInterpolationKernel(int kind);
