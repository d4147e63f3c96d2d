#include "toolkit/tabs/TabOrientedRect.h"

namespace {

enum MarginSide { kStart, kOuter, kEnd, kClient };

// Per position: which margin moves the left, top, right and bottom edge.
constexpr MarginSide kEdges[4][4] = {
    {kStart, kOuter, kEnd, kClient}, // top
    {kOuter, kStart, kClient, kEnd}, // left
    {kStart, kClient, kEnd, kOuter}, // bottom
    {kClient, kStart, kOuter, kEnd}, // right
};

} // namespace

void KTKInflateRectOriented(CRect& rc, int l, int t, int r, int b, TabPosition position)
{
    const int margins[4] = {l, t, r, b};
    const MarginSide* edges = kEdges[position & 3];
    rc.left -= margins[edges[0]];
    rc.top -= margins[edges[1]];
    rc.right += margins[edges[2]];
    rc.bottom += margins[edges[3]];
}

void KTKDeflateRectOriented(CRect& rc, int l, int t, int r, int b, TabPosition position)
{
    KTKInflateRectOriented(rc, -l, -t, -r, -b, position);
}
