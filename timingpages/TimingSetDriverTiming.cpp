// The input timing page's graphics-driver step, on the adapter the
// correction window found.
#include "timingpages/TimingSetDialog.h"

#include "timingpages/DriverAdapter.h"

void CTimingSetDialog::InstallDriverCustomTiming(const __st_timing__& timing)
{
    InstallDriverCustomMode(timing, CurrentDriverAdapter());
}

void CTimingSetDialog::InstallBlendedDriverTiming(const __st_timing__& timing)
{
    ::InstallDriverCustomTiming(timing, CurrentDriverAdapter());
}
