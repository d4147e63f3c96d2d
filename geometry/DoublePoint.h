#pragma once

// A point of a correction plane, in pixels of the channel's picture.
struct DoublePoint {
    double x = 0.0;
    double y = 0.0;

    DoublePoint() = default;
    DoublePoint(double px, double py) : x(px), y(py) {}

    // Exact comparison: planes are compared to decide whether anything changed.
    bool Equals(double px, double py) const { return x == px && y == py; }
};

inline bool PointsEqual(const DoublePoint& a, const DoublePoint& b)
{
    return a.Equals(b.x, b.y);
}

// Axis-aligned box: minimum x, maximum x, minimum y, maximum y.
struct PointBox {
    double minX, maxX, minY, maxY;
};
