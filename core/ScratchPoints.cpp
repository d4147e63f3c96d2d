/*
 * Makes the point array under the mutex on first request, so threads asking at the same moment
 * share one array.
 */
#include "core/ScratchPoints.h"

std::span<DoublePoint> CScratchPoints::Points()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_points)
        m_points = std::make_unique<DoublePoint[]>(m_count);
    return std::span<DoublePoint>(m_points.get(), m_count);
}

bool CScratchPoints::IsAllocated() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_points != nullptr;
}
