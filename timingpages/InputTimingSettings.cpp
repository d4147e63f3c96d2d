/*
 * Keeps one process-wide set of port timings and sends some record requests on to the device
 * state.
 */
#include "timingpages/InputTimingSettings.h"

#include <algorithm>

namespace {

int Held(int index)
{
    return std::clamp(index, 0, kTimingInputCount - 1);
}

} // namespace

InputPortTiming& CInputTimingSettings::Port(int input, int port)
{
    return m_ports[Held(input)][Held(port)];
}

__st_timing__& CInputTimingSettings::Record(DeviceState& state, int input, int port)
{
    input = Held(input);
    port = Held(port);
    // Compared after holding: input 5 with port 1 becomes 1 and 1, the device state's record.
    if (input == port)
        return state.inputChannels[input].inputTiming;
    return m_otherRecords[input][port];
}

CInputTimingSettings& GetInputTimingSettings()
{
    static CInputTimingSettings settings;
    return settings;
}
