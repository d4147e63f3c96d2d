/*
 * Turns along and across offsets into pixel positions for one item: the constructor fixes the
 * extents for the position, and the list, step and row forms send each point through the
 * single-point Map, where the transposing and mirroring is done.
 */
#include "toolkit/tabs/TabOutline.h"

#include <algorithm>

CKTKTabOutline::CKTKTabOutline(const CRect& rcItem, TabPosition position)
    : m_rc(rcItem)
    , m_position(position)
{
    BOOL bVertical = position == ktkTabPositionLeft || position == ktkTabPositionRight;
    m_nAlong = bVertical ? rcItem.Height() : rcItem.Width();
    m_nAcross = bVertical ? rcItem.Width() : rcItem.Height();
}

CPoint CKTKTabOutline::Map(int a, int c, BOOL bClientShift) const
{
    // With 20 pixels across, rows 18 and 19 shift: at the bottom, row 19 lands on m_rc.bottom -
    // 21, one pixel above the item.
    int nShift = bClientShift && c >= m_nAcross - 2 ? 1 : 0;
    switch (m_position) {
    case ktkTabPositionLeft:
        return CPoint(m_rc.left + c, m_rc.top + a);
    case ktkTabPositionBottom:
        return CPoint(m_rc.left + a, m_rc.bottom - 1 - c - nShift);
    case ktkTabPositionRight:
        return CPoint(m_rc.right - 1 - c - nShift, m_rc.top + a);
    default:
        return CPoint(m_rc.left + a, m_rc.top + c);
    }
}

std::vector<CPoint> CKTKTabOutline::Map(std::initializer_list<CPoint> points, BOOL bClientShift) const
{
    std::vector<CPoint> mapped;
    for (const CPoint& pt : points)
        mapped.push_back(Map(pt.x, pt.y, bClientShift));
    return mapped;
}

std::vector<CPoint> CKTKTabOutline::MapSteps(CPoint start, std::initializer_list<CPoint> steps) const
{
    std::vector<CPoint> mapped{Map(start.x, start.y)};
    for (const CPoint& step : steps) {
        start.Offset(step);
        mapped.push_back(Map(start.x, start.y));
    }
    return mapped;
}

CRect CKTKTabOutline::MapRow(int a1, int a2, int c) const
{
    CPoint p1 = Map(a1, c);
    CPoint p2 = Map(a2, c);
    // Right and bottom are exclusive, hence the plus one: a1 = 3 and a2 = 7 give a length of 5.
    // The ends may come in either order.
    return CRect(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x) + 1, std::max(p1.y, p2.y) + 1);
}
