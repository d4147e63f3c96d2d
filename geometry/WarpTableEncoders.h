#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry/DoublePoint.h"
#include "geometry/GridParams.h"
#include "geometry/WarpTableFormat.h"

// The warp-table encoders: a table of source positions sampled every
// `spacing` output pixels over the record's input size, written into `out`.
// Each returns the table length in bytes, or 0 with nothing written when the
// table cannot be made: a spacing of 0 or less, a negative size, planes
// smaller than the record's dimensions, or a table larger than `out`.
//
// `pointPair` is the point parameter pair of the warp channel (default
// kDefaultWarpParamPair); it sets the fixed-point factor.

// Geometry table from the 4-point, curve and density planes (rows x columns
// of the record, row by row); needs at least 2 x 2 points.
std::size_t EncodeGeometryWarpTable(int spacing, std::span<uint8_t> out, const GridParams& params,
                                    std::span<const DoublePoint> fourPoint, std::span<const DoublePoint> curve,
                                    std::span<const DoublePoint> density, WarpParamPair pointPair);

// Multi-point tables from the multi-point plane (multi-point columns x rows
// of the record, row by row). Both also give 0 when the plane cannot be
// resampled onto the sample grid (a dimension of 0, or a sample grid of one
// row or one column).
// Exact: piecewise affine per cell of the resampled grid.
std::size_t EncodeMultiPointTableExact(int precision, std::span<uint8_t> out, const GridParams& params,
                                       std::span<const DoublePoint> multiPoint, WarpParamPair pointPair);
// Smooth: one polynomial surface of degree up to 5.
std::size_t EncodeMultiPointTableSmooth(int precision, std::span<uint8_t> out, const GridParams& params,
                                        std::span<const DoublePoint> multiPoint, WarpParamPair pointPair);
// Smooth when the option is nonzero, else exact.
std::size_t EncodeMultiPointWarpTable(int precision, std::span<uint8_t> out, const GridParams& params,
                                      std::span<const DoublePoint> multiPoint, int option, WarpParamPair pointPair);
