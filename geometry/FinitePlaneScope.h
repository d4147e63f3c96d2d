#pragma once
// What a bend or a fill computes from positions near the range of a double
// can overflow into infinities and NaN, which can be neither uploaded nor
// read back from a grid file. A computation runs inside a FinitePlaneScope:
// when it leaves a point that is not finite, the plane is put back as the
// scope found it.

#include <vector>

#include "geometry/DoublePoint.h"

class CDoublePointArray;

bool AllPointsFinite(const CDoublePointArray& plane);

class FinitePlaneScope {
public:
    explicit FinitePlaneScope(CDoublePointArray& plane);
    ~FinitePlaneScope();

    FinitePlaneScope(const FinitePlaneScope&) = delete;
    FinitePlaneScope& operator=(const FinitePlaneScope&) = delete;

private:
    CDoublePointArray& m_plane;
    std::vector<DoublePoint> m_before;
};
