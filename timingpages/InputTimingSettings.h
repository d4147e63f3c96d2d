#pragma once
// What the input timing page keeps per input board and port: the tiling, the
// timing chosen for it, and the blend layout of its screens. The record of
// input r's own port r is the input's "RINT" record in the device state, so
// a timing read from the processor and one set here are the same record.

#include <cstdint>

#include "blend/MPBlendLayout.h"
#include "core/DeviceState.h"
#include "timing/TimingRecord.h"

constexpr int kTimingInputCount = 2; // input boards 1 and 2
constexpr int kTimingPortCount = 2;  // DP, DVI

struct InputPortTiming {
    int32_t splitType = 0;
    int32_t origins[kMPBlendScreens][2] = {};    // vertical, horizontal offset
    int32_t bandWidths[kMPBlendScreens][4] = {}; // left, top, right, bottom
};

class CInputTimingSettings {
public:
    // Indexes outside 0..1 are held to it.
    InputPortTiming& Port(int input, int port);
    __st_timing__& Record(DeviceState& state, int input, int port);

private:
    InputPortTiming m_ports[kTimingInputCount][kTimingPortCount];
    __st_timing__ m_otherRecords[kTimingInputCount][kTimingPortCount] = {};
};

// The program's settings, kept for the process.
CInputTimingSettings& GetInputTimingSettings();
