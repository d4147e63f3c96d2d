#pragma once
// The port records the wall layout page keeps per signal source and per
// output port and hands to the resolution selection dialog.

#include "core/DeviceState.h"
#include "framework/String.h"

// One signal source: the input's port record as the device state holds it,
// then the texts the wall layout page fills.
struct SourcePortItem : InputPortInfo {
    CString sourceLabel;    // "%s%d(%s)": signal type, input id, port name
    CString timingText;     // "%d x %d @ %dHz", or "无信号"
    CString resolutionText; // "%dx%d@%dHZ" of the current input timing, or "无信号"
};

// One output port.
struct OutputPortItem {
    CString portName;
    CString resolutionLabel; // "%d x %d @ %dHz"
};
