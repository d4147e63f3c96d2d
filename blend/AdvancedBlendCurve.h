#pragma once
// The maths of the blend-curve editor: its three handles (a lower and an
// upper point that bound a straight ramp, and an independent point), the
// ramp, the frames a curve upload is cut into (binary frame 0x28), the
// handles' shapes on the plot and what a mouse position or an arrow key does
// to them.

#include <optional>
#include <vector>

#include "blend/BlendBand.h"
#include "framework/GeometryTypes.h"

constexpr int kCurveMaxValue = 1024;
// Indices the upper point keeps above the lower one.
constexpr int kCurveHandleGap = 5;
// Values one 0x28 frame carries at most.
constexpr int kCurveUploadChunk = 256;

// Parts of the handles: positions 1-3, values 4-6; 0 is none.
enum CurveHandleCode {
    kCurveNoHandle = 0,
    kCurveLowerPosition = 1,
    kCurveUpperPosition = 2,
    kCurveIndependentPosition = 3,
    kCurveLowerValue = 4,
    kCurveUpperValue = 5,
    kCurveIndependentValue = 6,
};

// The handle a part belongs to, as its position code (1-3); 0 for none.
int CurveHandleOf(int code);

// 0-based curve indices of the handles.
struct CurveHandles {
    int lower = 0;
    int upper = 64;
    int independent = 32;

    // The index of the handle a part (position or value code) belongs to.
    int IndexOf(int code) const;
    int& IndexOf(int code);
    bool operator==(const CurveHandles&) const = default;
};

// Where the handles start on a band of `width` entries: lower 0, upper 64
// and independent 32, each kept inside the band.
CurveHandles StartCurveHandles(int width);

// Entries lower .. upper - 1 on a straight line from curve[lower] towards
// curve[upper], each truncated; entry upper - 1 already equals curve[upper].
// Does nothing unless upper > lower + 1.
void FillCurveRamp(BlendCurve& curve, int lower, int upper);

// One upload frame: `count` values from index `start`.
struct CurveUploadFrame {
    int start = 0;
    int count = 0;
    bool operator==(const CurveUploadFrame&) const = default;
};

// The frames an upload of first .. last is cut into: the single entry
// `first` when they are equal, otherwise first .. last - 1 in frames of at
// most 256 values.
std::vector<CurveUploadFrame> CurveUploadFrames(int first, int last);

// How far an upload got: whether every frame was taken, and how many
// entries from the range's first the processor took before a frame failed.
struct CurveUpload {
    bool complete = false;
    int taken = 0;
};

// Sends the frames of first .. last of a side's curve to output board
// `board`; the first failed frame ends the upload. A range that gives no
// frame (last before first) is no complete upload.
CurveUpload UploadBlendCurve(int board, int side, int set, const BlendCurve& curve, int first, int last);

// The plot: where index 0 .. width - 1 and values 0 .. 1024 are drawn.
struct CurvePlot {
    CRect area;
    int width = 0; // band width: entries of the curve

    // The point of curve entry `index` with `value`.
    CPoint PointOf(int index, int value) const;
    // The index and value under a point, truncated (possibly outside the
    // band or the value range).
    int IndexAt(int x) const;
    int ValueAt(int y) const;
};

// The part of a handle under a point, in the order lower position, lower
// value, upper position, upper value, independent position, independent
// value; kCurveNoHandle when none.
int HitTestCurveHandles(const CurvePlot& plot, const CurveHandles& handles, const BlendCurve& curve, CPoint point);

// The pentagon of a lower or upper position (five points) and the diamond
// of a value (four points) around a handle's point.
void CurvePositionShape(CPoint at, POINT (&shape)[5]);
void CurveValueShape(CPoint at, POINT (&shape)[4]);
// The independent position's box on the axis under x.
CRect CurveIndependentBox(const CurvePlot& plot, int x);

// A handle moved to `index`: true when the index is inside the band and, for
// the lower and upper points, keeps the gap between them.
bool CanMoveCurveHandle(int code, int index, const CurveHandles& handles, int width);

// What an arrow key does to the selected handle (either of its parts): left
// and right move its position one index, up and down change its value by
// one. Returns the part that changed, or nothing at a limit or without a
// selection; the caller runs the ramp and the upload.
std::optional<int> StepCurveHandle(int selected, UINT key, CurveHandles& handles, BlendCurve& curve, int width);
