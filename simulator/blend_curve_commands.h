// The simulated processor's blend curves: frame 0x28 stores values of one
// side's curve, frame 0x38 reads them back. The parameter word holds the
// side (bits 0-7), the parameter set (bits 8-15) and the first index
// (bits 16-31).
#pragma once

#include "binary_frame.h"
#include "device_profile.h"

namespace procsim {

constexpr std::size_t kBlendCurveLength = 1024;
constexpr std::size_t kMaxBlendCurveRead = 512;

BinaryFrame WriteBlendCurve(OutputBoard& board, const BinaryFrame& request);
// The payload's first two bytes ask for a number of bytes (two per value);
// unwritten values read 0.
BinaryFrame ReadBlendCurve(OutputBoard& board, const BinaryFrame& request);

} // namespace procsim
