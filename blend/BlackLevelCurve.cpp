/*
 * Holds the arithmetic of the black-level curve and the mapping between levels and pixels. Points
 * and offsets come from a channel record, with defaults in place of points that break the limits.
 * The step, drag and move functions judge an edit without changing the points they are given; the
 * caller stores the result. The layout works in bitmap coordinates, so a page position must pass
 * through ToChart before a hit test or a conversion to a level.
 */
#include "blend/BlackLevelCurve.h"

#include <algorithm>
#include <cmath>

#include "core/DeviceState.h"

namespace {

constexpr int kChartInset = 50;
constexpr int kChartLift = 30;
constexpr int kChartInputMargin = 10;
constexpr int kChartRightMargin = 15;
constexpr int kChartTopMargin = 10;
constexpr int kOutputSteps = 127;
constexpr int kHandleHalfWidth = 4;
constexpr int kHandleHeight = 20;
constexpr RECT kRepaintInset = {40, 30, 40, 20};

// Left band, top band, ... in BlendSide order: the zones each band brings.
constexpr uint16_t kBandZones[4] = {0x0110, 0x0220, 0x0440, 0x0880};

struct CornerZone {
    int first;
    int second;
    uint16_t bit;
};
// A corner zone needs both of its bands: the first entry adds zone 0 when sides 0 and 1 both have
// a width.
constexpr CornerZone kCornerZones[] = {{0, 1, 0x0001}, {1, 2, 0x0002}, {0, 3, 0x0004}, {2, 3, 0x0008}};

} // namespace

BlackLevelPoints DefaultBlackLevelPoints()
{
    // These values keep the limits themselves, so they can replace a rejected record. The first
    // and last are the fixed ends.
    return {0, 24, 32, 40, 48, 56, 64, 72, 80, kLastInputLevel};
}

uint16_t ZoneMaskForBands(const int32_t (&bandWidths)[4])
{
    // With only side 0 in use the mask is 0x1000 | 0x0110 = 0x1110, zones 4, 8 and 12. Adding side
    // 1 brings 0x0220 and corner bit 0x0001, which gives 0x1331.
    uint16_t mask = 1u << kNonBlendZone;
    for (int side = 0; side < 4; ++side)
        if (bandWidths[side] > 0)
            mask |= kBandZones[side];
    for (const CornerZone& corner : kCornerZones)
        if (bandWidths[corner.first] > 0 && bandWidths[corner.second] > 0)
            mask |= corner.bit;
    return mask;
}

SegmentLevels LevelsOfSegment(const BlackLevelPoints& points, int32_t offset, int segment)
{
    const int32_t start = points[segment] + offset;
    // A segment ends one level before the next point, but the last one includes its end point.
    // With the default points and offset 5, segment 1 runs from 29 to 36 and segment 8 from 85 to
    // 95.
    if (segment == kBlackLevelSegmentCount - 1)
        return {start, points[kBlackLevelPointCount - 1] + offset};
    return {start, points[segment + 1] - 1 + offset};
}

std::optional<int32_t> StepLevelOffset(const BlackLevelPoints& points, int32_t offset, int segment, int delta)
{
    const SegmentLevels levels = LevelsOfSegment(points, offset, segment);
    // The second test refuses a step that would make the offset negative; the first keeps the end
    // level at 128 or less.
    if (levels.end + delta > kHighestOutputLevel || levels.start + delta < points[segment])
        return std::nullopt;
    return offset + delta;
}

int32_t DragLevelOffset(const BlackLevelPoints& points, int segment, int startLevel)
{
    // Raised to the point first, then lowered if the end is too high. For default segment 8 and
    // start level 125 the end would be 135, so the start drops by 7 to 118 and the offset is 38.
    int32_t start = std::max<int32_t>(startLevel, points[segment]);
    const int32_t end = LevelsOfSegment(points, start - points[segment], segment).end;
    if (end > kHighestOutputLevel)
        start -= end - kHighestOutputLevel;
    return start - points[segment];
}

bool IsPointMoveAllowed(const BlackLevelPoints& points, int point, int value)
{
    // The two end points are fixed and can never move.
    if (point < 1 || point > kBlackLevelPointCount - 2 || value < 0 || value > kHighestPoint)
        return false;
    if (value < points[point - 1] + kPointGap)
        return false;
    // The last movable point needs no test against its upper neighbour, as its limit of 80 already
    // keeps it clear of 90.
    return point == kBlackLevelPointCount - 2 || value <= points[point + 1] - kPointGap;
}

int SegmentAtLevel(const BlackLevelPoints& points, int level)
{
    // A level on a shared point goes to the later segment: with the defaults, 32 lies in segments
    // 1 and 2 and gives 2. A level outside segments 1 to 8 gives 0.
    int found = 0;
    for (int i = 1; i < kBlackLevelSegmentCount; ++i)
        if (points[i] <= level && level <= points[i + 1])
            found = i;
    return found;
}

int SegmentMidpoint(const BlackLevelPoints& points, int segment)
{
    return static_cast<int>((points[segment] + points[segment + 1]) * 0.5);
}

BlackLevelPoints PointsOfRecord(const ChannelState& record)
{
    // Starting from the defaults keeps the fixed ends, as the record holds only the eight points
    // between them.
    BlackLevelPoints points = DefaultBlackLevelPoints();
    std::copy(std::begin(record.levelValues), std::end(record.levelValues), points.begin() + 1);
    // Each point is tested at its own value against its neighbours, and one failure discards the
    // whole set. A record of zeros fails at point 1, which must be at least 2.
    for (int s = 1; s < kBlackLevelPointCount - 1; ++s)
        if (!IsPointMoveAllowed(points, s, points[s]))
            return DefaultBlackLevelPoints();
    return points;
}

void StorePointsInRecord(const BlackLevelPoints& points, ChannelState& record)
{
    // Stores without a check; a set that breaks the limits would come back from PointsOfRecord as
    // the defaults.
    std::copy(points.begin() + 1, points.end() - 1, std::begin(record.levelValues));
}

ZoneOffsets OffsetsOfZone(const ChannelState& record, int zone)
{
    ZoneOffsets offsets{};
    // The table is indexed by segment first, so a zone's offsets are gathered across its rows.
    for (int segment = 0; segment < kBlackLevelSegmentCount; ++segment)
        offsets[segment] = record.zoneTable[segment][zone];
    return offsets;
}

BlackLevelChartLayout::BlackLevelChartLayout(const RECT& frame)
    : m_frame(frame)
{
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Relative to the bitmap, not the page: a frame of 800 by 600 gives left 50, top 20, right 750
    // and bottom 520.
    m_chart = {kChartInset, kChartInset - kChartLift, width - kChartInset, height - kChartInset - kChartLift};
    m_xScale = (m_chart.right - m_chart.left - kChartRightMargin) / static_cast<double>(kLastInputLevel);
    m_yScale = (m_chart.bottom - m_chart.top - kChartTopMargin) / static_cast<double>(kOutputSteps);
}

int BlackLevelChartLayout::XOfInput(int level) const
{
    // Input 0 lies 10 pixels right of the output axis. InputAtX takes off the same margin, so the
    // two must change together.
    return m_chart.left + static_cast<int>(std::floor(level * m_xScale)) + kChartInputMargin;
}

int BlackLevelChartLayout::YOfOutput(int level) const
{
    return m_chart.bottom - static_cast<int>(std::floor(level * m_yScale));
}

int BlackLevelChartLayout::InputAtX(int x) const
{
    // The result is not held to the input range: a position far enough left of input 0 gives a
    // negative level, which IsPointMoveAllowed refuses.
    return static_cast<int>((x - m_chart.left - kChartInputMargin) / m_xScale);
}

int BlackLevelChartLayout::OutputAtY(int y) const
{
    return static_cast<int>((m_chart.bottom - y) / m_yScale);
}

POINT BlackLevelChartLayout::ToChart(POINT page) const
{
    return {page.x - m_frame.left, page.y - m_frame.top};
}

RECT BlackLevelChartLayout::RepaintArea() const
{
    return {m_frame.left + kRepaintInset.left, m_frame.top + kRepaintInset.top, m_frame.right - kRepaintInset.right,
            m_frame.bottom - kRepaintInset.bottom};
}

int BlackLevelChartLayout::HitTestSegment(const BlackLevelPoints& points, const ZoneOffsets& offsets,
                                          POINT at) const
{
    for (int i = 0; i < kBlackLevelSegmentCount; ++i) {
        const SegmentLevels levels = LevelsOfSegment(points, offsets[i], i);
        const int left = XOfInput(points[i]);
        const int right = XOfInput(points[i + 1]) - 1;
        // Past this test left <= x < right holds, so the division below never has a zero divisor.
        if (at.x < left || at.x >= right || at.y >= m_chart.bottom)
            continue;
        const int startY = YOfOutput(levels.start);
        const int endY = YOfOutput(levels.end);
        // Follows the sloping top: from x 100 to 120 and y 400 to 380, position 110 gives 390. A
        // larger y is lower on the chart, so a hit is at or below this line.
        const double topY = startY + (endY - startY) * static_cast<double>(at.x - left) / (right - left);
        if (at.y >= topY)
            return i;
    }
    return -1;
}

int BlackLevelChartLayout::HitTestPointHandle(const BlackLevelPoints& points, POINT at) const
{
    // The handles lie below the input axis, where no segment is hit. If two overlap, the lower
    // index wins.
    for (int i = 1; i < kBlackLevelPointCount - 1; ++i) {
        const int x = XOfInput(points[i]);
        const RECT handle = {x - kHandleHalfWidth, m_chart.bottom + 1, x + kHandleHalfWidth,
                             m_chart.bottom + kHandleHeight};
        if (::PtInRect(&handle, at))
            return i;
    }
    return -1;
}
