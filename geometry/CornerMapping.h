#pragma once

#include "geometry/DoublePoint.h"

// Carries the m points through the bilinear map of the four corners of the
// 4-point grid (rows R, columns C): a point (x, y) of the regular span W x H
// (the regular grid's bottom-right point, truncated) goes to
// top = TL + (x/W)(TR - TL), bottom = BL + (x/W)(BR - BL),
// result = top + (y/H)(bottom - top). Results may be the points themselves.
// Returns the sum of squared differences between the map of each regular
// grid point and the 4-point grid point of the same index.
double MapThroughCorners(int rows, int columns, const DoublePoint* regular, const DoublePoint* fourPoint, int m,
                         const DoublePoint* points, DoublePoint* results);
