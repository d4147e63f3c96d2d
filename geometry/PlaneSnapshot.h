#pragma once
// A plane's points as they were, to tell afterwards whether an operation
// moved any: one that moved nothing writes no file and asks for no upload.

#include <vector>

#include "geometry/DoublePoint.h"

class CDoublePointArray;

class PlaneSnapshot {
public:
    PlaneSnapshot() = default;
    explicit PlaneSnapshot(const CDoublePointArray* plane) { Take(plane); }

    // The plane's points now; none without a plane.
    void Take(const CDoublePointArray* plane);
    void Clear() { m_points.clear(); }
    // Whether `plane` holds other points than those taken (compared exactly).
    // False without a plane, or when no points were taken.
    bool Differs(const CDoublePointArray* plane) const;

private:
    std::vector<DoublePoint> m_points;
};
