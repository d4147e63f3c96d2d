/*
 * Gathers segments as point pairs and hands each run of one pen to GDI in a single call, when the
 * pen changes or End is called; Begin must come before Add.
 */
#include "geometrypages/SegmentBatch.h"

#include "framework/Gdi.h"

void SegmentBatch::Begin(CDC& dc)
{
    m_dc = &dc;
    m_pen = nullptr;
    m_points.clear();
}

void SegmentBatch::Add(CPen* pen, POINT from, POINT to)
{
    if (pen != m_pen) {
        Flush();
        m_dc->SelectObject(pen);
        m_pen = pen;
    }
    m_points.push_back(from);
    m_points.push_back(to);
}

void SegmentBatch::End()
{
    Flush();
    m_dc = nullptr;
}

void SegmentBatch::Flush()
{
    if (m_points.empty())
        return;
    const size_t segments = m_points.size() / 2;
    // Each count is 2, so the array only grows and serves shorter runs unchanged.
    if (m_counts.size() < segments)
        m_counts.resize(segments, 2);
    ::PolyPolyline(m_dc->GetSafeHdc(), m_points.data(), m_counts.data(), static_cast<DWORD>(segments));
    m_points.clear();
}
