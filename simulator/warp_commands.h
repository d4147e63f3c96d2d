// The simulated processor's warp-table frames.
#pragma once

#include "binary_frame.h"
#include "device_profile.h"

namespace procsim {

// Start and end frames of a warp table (0x83): the board's start answer for
// a start frame when it has one, else the acknowledgement.
BinaryFrame AnswerTableBounds(OutputBoard& board, const BinaryFrame& request);

} // namespace procsim
