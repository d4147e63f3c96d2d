#pragma once
// Undo snapshots of the multi-point correction page: one record per edit of a
// channel's multi-point grid, at most ten per channel.

#include "framework/Collections.h"
#include "geometry/DoublePoint.h"

// Largest multi-point grid: 66 x 66 points.
constexpr int kUndoRecordSide = 66;
constexpr int kUndoRecordPoints = kUndoRecordSide * kUndoRecordSide;
// Snapshots kept per channel; the oldest goes when an eleventh arrives.
constexpr int kUndoSnapshotsPerChannel = 10;

// A snapshot fills the first columns x rows points, column + row x columns;
// the rest stays (0, 0).
struct tagRecord {
    tagRecord* next = nullptr;
    DoublePoint points[kUndoRecordPoints];
};

using MultiPointUndoList = CList<tagRecord, tagRecord&>;
