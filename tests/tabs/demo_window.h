#pragma once
// What the tab demo's windows and benchmarks share: a plain window painted
// through a back buffer, and the median time of repeated runs.

#include <windows.h>

#include <functional>

class CDC;

// Shows a window with a client area of the given size, painted by the
// function through a back buffer, until it is closed. The process exit code.
int RunPaintedWindow(LPCWSTR lpszTitle, int nWidth, int nHeight, const std::function<void(CDC*)>& paint);

// The median time in milliseconds of nRuns runs of the work, which is given
// the run's index.
double MedianMilliseconds(int nRuns, const std::function<void(int)>& work);
