#pragma once
// The black-level curve of an output channel: the zones its blend bands
// give, ten segment points X[0] to X[9] shared by every zone, and per zone
// and segment an offset that lifts the identity. These functions keep the
// limits every edit of the black level page holds: 0 <= X[s] <= 80 for the
// movable points, two levels at least between neighbours, offsets >= 0 and
// end levels <= 128.

#include <array>
#include <cstdint>
#include <optional>

#include <windows.h>

struct ChannelState;

inline constexpr int kBlackLevelZoneCount = 13;
inline constexpr int kBlackLevelSegmentCount = 9;
inline constexpr int kBlackLevelPointCount = 10;
inline constexpr int kNonBlendZone = 12;
inline constexpr int kLastInputLevel = 90;
inline constexpr int kHighestPoint = 80;
inline constexpr int kHighestOutputLevel = 128;
inline constexpr int kPointGap = 2;
inline constexpr uint16_t kAllZonesMask = 0x1FFF;

using BlackLevelPoints = std::array<int32_t, kBlackLevelPointCount>;
// Offsets of one zone, by segment.
using ZoneOffsets = std::array<int32_t, kBlackLevelSegmentCount>;

BlackLevelPoints DefaultBlackLevelPoints();

// Bit z set when zone z exists; the non-blend zone always does.
uint16_t ZoneMaskForBands(const int32_t (&bandWidths)[4]);

struct SegmentLevels {
    int32_t start;
    int32_t end;
};
SegmentLevels LevelsOfSegment(const BlackLevelPoints& points, int32_t offset, int segment);

// The offset a level step gives, or nothing when the step would leave the
// limits.
std::optional<int32_t> StepLevelOffset(const BlackLevelPoints& points, int32_t offset, int segment, int delta);
// The offset that puts the segment's start level at `startLevel`, held so
// that the offset stays >= 0 and the end level <= 128.
int32_t DragLevelOffset(const BlackLevelPoints& points, int segment, int startLevel);
// Whether point `point` (1 to 8) may move to `value`.
bool IsPointMoveAllowed(const BlackLevelPoints& points, int point, int value);
// The last segment from 1 to 8 whose points enclose the level, else 0.
int SegmentAtLevel(const BlackLevelPoints& points, int level);
// The level the test shows for a segment: the middle of its points.
int SegmentMidpoint(const BlackLevelPoints& points, int segment);

// The points X[1] to X[8] of a channel's record, or the defaults when the
// record holds none that keep the limits (never read, or read from a board
// that has none).
BlackLevelPoints PointsOfRecord(const ChannelState& record);
void StorePointsInRecord(const BlackLevelPoints& points, ChannelState& record);
ZoneOffsets OffsetsOfZone(const ChannelState& record, int zone);

// Where the chart lies: the frame rectangle and, inside its off-screen
// bitmap, the chart rectangle and the scales.
class BlackLevelChartLayout {
public:
    explicit BlackLevelChartLayout(const RECT& frame);

    const RECT& Frame() const { return m_frame; }
    const RECT& Chart() const { return m_chart; }
    int XOfInput(int level) const;
    int YOfOutput(int level) const;
    int InputAtX(int x) const;
    int OutputAtY(int y) const;
    // A page point in the bitmap's coordinates.
    POINT ToChart(POINT page) const;
    // The part of the frame a change repaints.
    RECT RepaintArea() const;

    // The segment under the point (bitmap coordinates), or -1.
    int HitTestSegment(const BlackLevelPoints& points, const ZoneOffsets& offsets, POINT at) const;
    // The point handle (1 to 8) under the point, or -1.
    int HitTestPointHandle(const BlackLevelPoints& points, POINT at) const;

private:
    RECT m_frame;
    RECT m_chart;
    double m_xScale;
    double m_yScale;
};
