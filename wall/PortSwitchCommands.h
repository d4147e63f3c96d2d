#pragma once
// Command ids of the "Manually switch input port" popup. The port-type codes
// themselves include 1 and 2 (IDOK, IDCANCEL), so a code used as a command
// id would let Enter or Escape in the page switch a port; the popup's items
// carry the code above a private base instead.

#include <windows.h>

#include "core/StaticTables.h"

constexpr UINT kPortSwitchCommandBase = 0xA000;
constexpr UINT kPortSwitchCommandLast = kPortSwitchCommandBase + kSignalCodeCvbs;

constexpr UINT PortSwitchCommand(int portType)
{
    return kPortSwitchCommandBase + static_cast<UINT>(portType);
}

constexpr int PortTypeOfCommand(UINT command)
{
    return static_cast<int>(command - kPortSwitchCommandBase);
}

// The mode value "WPM3" carries for a port type: CVBS is 0 on the wire.
constexpr int PortModeOfType(int portType)
{
    return portType == kSignalCodeCvbs ? 0 : portType;
}
