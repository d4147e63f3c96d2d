/*
 * Owns the storage of a point plane and provides bulk copying, clearing and a debug listing.
 * Copies run in storage order and ignore the dimensions, so a point keeps its element number but
 * not necessarily its column and row.
 */
#include "geometry/DoublePointArray.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <new>

#include "framework/DebugOutput.h"
#include "framework/MessageBox.h"
#include "geometry/FixedPoint.h"

namespace {

constexpr int kCloneSide = 66;

std::unique_ptr<DoublePoint[]> AllocatePoints(std::size_t count)
{
    return std::unique_ptr<DoublePoint[]>(new DoublePoint[count]);
}

} // namespace

CDoublePointArray::CDoublePointArray(int columns, int rows) : xDim(columns), yDim(rows)
{
    try {
        // Tested before the count is formed, because a negative dimension would convert to a huge
        // unsigned one. Throwing the allocation error sends both failures through the same
        // message.
        if (columns < 0 || rows < 0)
            throw std::bad_alloc();
        points = AllocatePoints(PointCount());
        secondPoints = AllocatePoints(PointCount());
    } catch (const std::bad_alloc&) {
        AfxMessageBox(L"CDoublePointArray::CDoublePointArray(int xDim, int yDim)失败!", MB_OK);
        throw;
    }
}

CDoublePointArray::~CDoublePointArray() = default;

std::unique_ptr<CDoublePointArray> CDoublePointArray::CloneTo66x66() const
{
    auto clone = std::make_unique<CDoublePointArray>(kCloneSide, kCloneSide);
    // From a 17-column plane, point (0, 1) is element 17 and becomes point (17, 0) of the clone.
    CopyTo(clone.get());
    return clone;
}

void CDoublePointArray::CopyTo(CDoublePointArray* target) const
{
    const std::size_t count = std::min(PointCount(), target->PointCount());
    std::copy_n(points.get(), count, target->points.get());
}

void CDoublePointArray::ClearPoints()
{
    // The second array is left as it is.
    std::fill_n(points.get(), PointCount(), DoublePoint());
}

void CDoublePointArray::DumpToDebugOutput() const
{
    if (!IsDebugOutputWatched())
        return;
    for (int i = 0; i < xDim; ++i) {
        for (int j = 0; j < yDim; ++j) {
            const DoublePoint& point = GetPoint(i, j);
            wchar_t line[96];
            // Fractions are cut off, and a value outside the 32-bit range shows only its low 32
            // bits.
            std::swprintf(line, std::size(line), L"坐标：%d,%d\n",
                          static_cast<int>(LowBits32(TruncateToInt64(point.x))),
                          static_cast<int>(LowBits32(TruncateToInt64(point.y))));
            OutputDebugStringW(line);
        }
    }
}
