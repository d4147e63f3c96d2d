#pragma once
// A large point buffer of the multi-point geometry code. It is allocated,
// every point (0, 0), when the code first asks for it, and freed with its
// owner: most runs never open a multi-point page, and the two buffers of the
// application are 75 MB together.

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>

#include "geometry/DoublePoint.h"

class CScratchPoints {
public:
    explicit CScratchPoints(size_t count) : m_count(count) {}
    CScratchPoints(const CScratchPoints&) = delete;
    CScratchPoints& operator=(const CScratchPoints&) = delete;

    // All points, allocated on the first call; any thread may ask. Throws
    // std::bad_alloc when there is no room.
    std::span<DoublePoint> Points();
    // Whether the points have been asked for (and so exist).
    bool IsAllocated() const;
    size_t Size() const { return m_count; }

private:
    const size_t m_count;
    mutable std::mutex m_mutex;
    std::unique_ptr<DoublePoint[]> m_points;
};
