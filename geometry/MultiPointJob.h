#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry/DoublePoint.h"
#include "geometry/GridParams.h"
#include "geometry/GridResample.h"
#include "geometry/TriangleWarp.h"
#include "geometry/WarpTableFormat.h"

// What both multi-point encoders check before writing anything: the plane
// holds the record's multi-point grid, the table fits the buffer and the
// plane can be resampled onto the sample grid.
struct MultiPointJob {
    SampleGrid grid{0, 0};
    std::size_t bytes = 0;

    bool Prepare(int precision, std::span<uint8_t> out, const GridParams& params,
                 std::span<const DoublePoint> multiPoint)
    {
        if (precision <= 0 || params.inputWidth < 0 || params.inputHeight < 0)
            return false;
        const int columns = params.multiPointColumns;
        const int rows = params.multiPointRows;
        if (columns < 1 || rows < 1 || multiPoint.size() < static_cast<std::size_t>(columns) * rows)
            return false;
        grid = SampleGridFor(params.inputWidth, params.inputHeight, precision);
        bytes = static_cast<std::size_t>(grid.Count()) * kWarpSampleBytes;
        // Sample indices stay far inside 32 bits.
        constexpr int64_t kMaxSide = 1 << 28;
        if (bytes > out.size() || grid.columns > kMaxSide || grid.rows > kMaxSide)
            return false;
        return GridResampler::IsPossible(columns, rows, static_cast<int>(grid.columns), static_cast<int>(grid.rows));
    }

    GridResampler Resampler(const GridParams& params, std::span<const DoublePoint> multiPoint) const
    {
        return GridResampler(params.multiPointColumns, params.multiPointRows, multiPoint.data(),
                             static_cast<int>(grid.columns), static_cast<int>(grid.rows));
    }
};
