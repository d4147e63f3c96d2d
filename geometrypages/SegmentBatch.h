#pragma once
// SegmentBatch: line segments drawn in the order they are added, each run of
// segments that share a pen in one PolyPolyline. A grid of 65 x 65 points
// has 8,320 segments: a MoveTo, LineTo and SelectObject for each took
// 3.4 ms a paint under Wine, the runs (about three per grid column) 0.8 ms.
// The pixels are those of MoveTo and LineTo in the same order: each segment
// is a polyline of its own, its last point left out.

#include <windows.h>

#include <vector>

class CDC;
class CPen;

class SegmentBatch {
public:
    // Starts drawing on `dc`; the buffers are kept from the last use.
    void Begin(CDC& dc);
    void Add(CPen* pen, POINT from, POINT to);
    // Draws what is waiting; the pen of the last run stays selected.
    void End();

private:
    void Flush();

    CDC* m_dc = nullptr;
    CPen* m_pen = nullptr;
    std::vector<POINT> m_points;
    std::vector<DWORD> m_counts;
};
