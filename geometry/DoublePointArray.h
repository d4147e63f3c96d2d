#pragma once

#include <cstddef>
#include <memory>

#include "geometry/DoublePoint.h"

// A plane: xDim columns by yDim rows of points; point (column i, row j) is
// element i + j * xDim. Held by pointer and copied only through the
// operations below.
class CDoublePointArray {
public:
    // Allocates both arrays with every point (0, 0). When an array cannot be
    // allocated (or a dimension is negative) the failure is reported in a
    // message box and std::bad_alloc is thrown: no object with missing arrays
    // ever exists.
    CDoublePointArray(int xDim, int yDim);
    virtual ~CDoublePointArray();

    CDoublePointArray(const CDoublePointArray&) = delete;
    CDoublePointArray& operator=(const CDoublePointArray&) = delete;

    // No bounds check: callers keep 0 <= i < xDim and 0 <= j < yDim.
    double& GetX(int i, int j) { return points[Index(i, j)].x; }
    double& GetY(int i, int j) { return points[Index(i, j)].y; }
    DoublePoint& GetPoint(int i, int j) { return points[Index(i, j)]; }
    const DoublePoint& GetPoint(int i, int j) const { return points[Index(i, j)]; }
    void SetX(int i, int j, double value) { points[Index(i, j)].x = value; }
    void SetY(int i, int j, double value) { points[Index(i, j)].y = value; }

    std::size_t PointCount() const { return static_cast<std::size_t>(xDim) * static_cast<std::size_t>(yDim); }
    DoublePoint* Points() { return points.get(); }
    const DoublePoint* Points() const { return points.get(); }

    // A 66 x 66 array whose first points are this array's points in storage
    // order (the row stride changes to 66; the rest stays (0, 0)). A plane of
    // more than 66 x 66 points gives only its first 4,356.
    std::unique_ptr<CDoublePointArray> CloneTo66x66() const;
    // Copies the points in storage order into the first points of the
    // target, as many as the target holds.
    void CopyTo(CDoublePointArray* target) const;
    void ClearPoints();
    // One debugger-output line per point, columns outer, rows inner; none
    // while nothing receives debugger output.
    void DumpToDebugOutput() const;

    int xDim;
    int yDim;

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * xDim; }

    std::unique_ptr<DoublePoint[]> points;
    // Allocated and freed with the points; nothing reads it.
    std::unique_ptr<DoublePoint[]> secondPoints;
};
