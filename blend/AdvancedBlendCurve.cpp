/*
 * Does the arithmetic behind a curve editor with three handles and keeps no state of its own:
 * callers pass in the handles, the curve and the plot. A changed lower or upper value goes through
 * FillCurveRamp, which rewrites the entries from the lower point up to the upper one, and then
 * through UploadBlendCurve, which sends the range in frames. CurvePlot converts between entries
 * and pixels, and hit testing builds on it. Value codes lie three above their position codes, an
 * offset used throughout.
 */
#include "blend/AdvancedBlendCurve.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"

namespace {

constexpr unsigned char kCurveWriteCode = 0x28;

// Even-odd test of a point against a closed polygon.
bool InsidePolygon(std::span<const POINT> polygon, CPoint point)
{
    // Each edge that crosses the point's horizontal line to its right flips the answer, so an odd
    // number of crossings means inside. An empty polygon skips the loop and gives false.
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        // The two ends must lie on different sides of the line, so a horizontal edge never gets
        // through to the division by b.y - a.y.
        if ((a.y > point.y) != (b.y > point.y)) {
            const double crossX = a.x + static_cast<double>(point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossX)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace

int CurveHandleOf(int code)
{
    if (code >= kCurveLowerPosition && code <= kCurveIndependentPosition)
        return code;
    // Code 5 gives 5 - (4 - 1) = 2, the upper position.
    if (code >= kCurveLowerValue && code <= kCurveIndependentValue)
        return code - (kCurveLowerValue - kCurveLowerPosition);
    return kCurveNoHandle;
}

int CurveHandles::IndexOf(int code) const
{
    return const_cast<CurveHandles*>(this)->IndexOf(code);
}

int& CurveHandles::IndexOf(int code)
{
    switch (CurveHandleOf(code)) {
    case kCurveLowerPosition:
        return lower;
    case kCurveUpperPosition:
        return upper;
    default:
        return independent;
    }
}

CurveHandles StartCurveHandles(int width)
{
    // Width 40 gives last 39, which pulls upper from 64 down to 39 and leaves independent at 32;
    // width 0 puts all three at 0.
    const int last = std::max(width - 1, 0);
    CurveHandles handles;
    handles.upper = std::min(handles.upper, last);
    handles.independent = std::min(handles.independent, last);
    return handles;
}

void FillCurveRamp(BlendCurve& curve, int lower, int upper)
{
    if (lower < 0 || upper >= kBlendCurveLength || upper <= lower + 1)
        return;
    const double to = curve[upper];
    const double from = curve[lower];
    // Dividing by one less than the distance makes entry upper - 1 reach the end value: 0 to 100
    // with lower 0 and upper 5 gives step 25 and entries 0, 25, 50, 75, 100. Floor rounds a
    // falling ramp downwards, so a first step of -33.3 from 100 gives 66.
    const double step = (to - from) / (upper - lower - 1);
    for (int i = lower; i < upper; ++i)
        curve[i] = static_cast<int32_t>(from + std::floor(step * (i - lower)));
}

std::vector<CurveUploadFrame> CurveUploadFrames(int first, int last)
{
    if (first == last)
        return {{first, 1}};
    std::vector<CurveUploadFrame> frames;
    // From 0 to 600 the counts are 256, 256 and 88. With last below first the loop never runs and
    // the list stays empty.
    for (int start = first; start < last; start += kCurveUploadChunk)
        frames.push_back({start, std::min(kCurveUploadChunk, last - start)});
    return frames;
}

CurveUpload UploadBlendCurve(int board, int side, int set, const BlendCurve& curve, int first, int last)
{
    const std::vector<CurveUploadFrame> frames = CurveUploadFrames(first, last);
    CurveUpload upload;
    // A range that gives no frame sends nothing, which is no upload.
    if (frames.empty())
        return upload;
    for (const CurveUploadFrame& frame : frames) {
        if (frame.start < 0 || frame.start + frame.count > kBlendCurveLength)
            return upload;
        unsigned char data[kCurveUploadChunk * 2];
        for (int k = 0; k < frame.count; ++k) {
            const int32_t value = curve[frame.start + k];
            // Low byte first: 1024 goes out as 0x00, 0x04.
            data[2 * k] = static_cast<unsigned char>(value & 0xFF);
            data[2 * k + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
        }
        const int result = GetQuadrelleApp()->SendBinaryCommand(
            kCurveWriteCode, BlendCurveAddress(side, set, frame.start), data,
            static_cast<unsigned short>(frame.count * 2), board);
        if (result & CMD_ERROR)
            return upload;
        // Counted only once the frame has succeeded, so the caller knows which leading entries
        // were taken.
        upload.taken += frame.count;
    }
    upload.complete = true;
    return upload;
}

CPoint CurvePlot::PointOf(int index, int value) const
{
    // A band of one entry has no distance to divide by, so its point sits on the left edge.
    const double dx = width > 1 ? static_cast<double>(area.Width()) / (width - 1) : 0.0;
    const double dy = static_cast<double>(area.Height()) / kCurveMaxValue;
    return CPoint(area.left + static_cast<int>(index * dx), area.bottom - static_cast<int>(value * dy));
}

int CurvePlot::IndexAt(int x) const
{
    if (area.Width() <= 0)
        return 0;
    // Multiplies before dividing to keep precision: 50 pixels into a plot 400 wide with 201
    // entries gives 50 * 200 / 400 = 25. Division truncates towards zero, so a point just left of
    // the plot can still give 0.
    return static_cast<int>(static_cast<long long>(x - area.left) * (width - 1) / area.Width());
}

int CurvePlot::ValueAt(int y) const
{
    if (area.Height() <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(area.bottom - y) * kCurveMaxValue / area.Height());
}

void CurvePositionShape(CPoint at, POINT (&shape)[5])
{
    shape[0] = {at.x - 4, at.y - 25};
    shape[1] = {at.x + 4, at.y - 25};
    shape[2] = {at.x + 4, at.y - 15};
    shape[3] = {at.x, at.y - 10};
    shape[4] = {at.x - 4, at.y - 15};
}

void CurveValueShape(CPoint at, POINT (&shape)[4])
{
    shape[0] = {at.x, at.y - 4};
    shape[1] = {at.x + 4, at.y};
    shape[2] = {at.x, at.y + 4};
    shape[3] = {at.x - 4, at.y};
}

CRect CurveIndependentBox(const CurvePlot& plot, int x)
{
    return CRect(x - 2, plot.area.bottom - 4, x + 2, plot.area.bottom + 4);
}

int HitTestCurveHandles(const CurvePlot& plot, const CurveHandles& handles, const BlendCurve& curve, CPoint point)
{
    const auto at = [&](int index) { return plot.PointOf(index, curve[index]); };
    // The first match wins, so where the lower and upper handles overlap the lower one is picked.
    for (int code : {kCurveLowerPosition, kCurveUpperPosition}) {
        POINT pentagon[5];
        CurvePositionShape(at(handles.IndexOf(code)), pentagon);
        if (InsidePolygon(pentagon, point))
            return code;
        POINT diamond[4];
        CurveValueShape(at(handles.IndexOf(code)), diamond);
        if (InsidePolygon(diamond, point))
            return code + (kCurveLowerValue - kCurveLowerPosition);
    }
    const CPoint independent = at(handles.independent);
    if (CurveIndependentBox(plot, independent.x).PtInRect(point))
        return kCurveIndependentPosition;
    POINT diamond[4];
    CurveValueShape(independent, diamond);
    if (InsidePolygon(diamond, point))
        return kCurveIndependentValue;
    return kCurveNoHandle;
}

bool CanMoveCurveHandle(int code, int index, const CurveHandles& handles, int width)
{
    if (index < 0 || index > width - 1)
        return false;
    // With the upper point at 64 the lower one may go up to 59. Value codes fall to the default
    // and are refused, since they have no position to move.
    switch (code) {
    case kCurveLowerPosition:
        return index <= handles.upper - kCurveHandleGap;
    case kCurveUpperPosition:
        return index >= handles.lower + kCurveHandleGap;
    default:
        return code == kCurveIndependentPosition;
    }
}

std::optional<int> StepCurveHandle(int selected, UINT key, CurveHandles& handles, BlendCurve& curve, int width)
{
    const int handle = CurveHandleOf(selected);
    if (handle == kCurveNoHandle)
        return std::nullopt;
    // A reference into the caller's handles, so the steps below move the handle itself. The limits
    // leave the gap only between lower and upper; the independent point may cross both.
    int& index = handles.IndexOf(handle);
    const int lowest = handle == kCurveUpperPosition ? handles.lower + kCurveHandleGap : 0;
    const int highest = handle == kCurveLowerPosition ? handles.upper - kCurveHandleGap : width - 1;
    const int valueCode = handle + (kCurveLowerValue - kCurveLowerPosition);
    switch (key) {
    case VK_LEFT:
        if (index <= lowest)
            return std::nullopt;
        --index;
        return handle;
    case VK_RIGHT:
        if (index >= highest)
            return std::nullopt;
        ++index;
        return handle;
    case VK_UP:
        if (curve[index] > kCurveMaxValue - 1)
            return std::nullopt;
        ++curve[index];
        return valueCode;
    case VK_DOWN:
        if (curve[index] <= 0)
            return std::nullopt;
        --curve[index];
        return valueCode;
    default:
        return std::nullopt;
    }
}
