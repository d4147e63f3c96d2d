#pragma once
// The graphics adapter as the correction window found it, for installing a
// custom timing in the graphics driver.

#include <functional>

#include "framework/String.h"
#include "timing/DriverCustomTiming.h"

// The correction window knows the primary display; it installs the lookup of
// its device key here.
using PrimaryDisplayKeySource = std::function<CString()>;
void SetPrimaryDisplayKeySource(PrimaryDisplayKeySource source);

// Windows version, NVIDIA flag and the first NVIDIA adapter's driver version
// from the application, and the primary display's device key.
DriverAdapterState CurrentDriverAdapter();
