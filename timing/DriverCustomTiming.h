#pragma once
// Installs a timing wider or taller than 4095 as a custom display mode of the
// PC's NVIDIA graphics driver, by writing the driver's values under the
// primary display adapter's key. Takes effect after a restart; failures are
// shown and never stop the caller, which goes on with its device commands.

#include <windows.h>

#include <vector>

#include "framework/String.h"
#include "timing/DriverCustomModes.h"
#include "timing/TimingRecord.h"

// What the display-adapter enumeration found.
struct DriverAdapterState {
    int windowsMajorVersion = 0;
    bool nvidiaAdapter = false;
    CString driverVersion;    // "a.b.c.d" of the first NVIDIA adapter
    CString primaryDeviceKey; // "\Registry\Machine\...\{GUID}\0000" of the primary display
};

// Where the adapter keys live: HKEY_LOCAL_MACHINE for the program, another
// root for tests.
struct DriverRegistry {
    HKEY root = HKEY_LOCAL_MACHINE;
};

// "SYSTEM\CurrentControlSet\Control\Video\" and the device key from its
// first "{"; empty when the key holds no "{".
CString DriverAdapterKeyPath(const CString& primaryDeviceKey);

// The page's path: a clock above 330 MHz is halved first, and only a width or
// height then above 4095 is installed.
void InstallDriverCustomTiming(const __st_timing__& timing, const DriverAdapterState& adapter,
                               const DriverRegistry& registry = {});
// Installs the timing as it is (the caller has tested its size).
void InstallDriverCustomMode(const __st_timing__& timing, const DriverAdapterState& adapter,
                             const DriverRegistry& registry = {});

// The registry writers behind them.
void WriteXpCustomMode(const DriverRegistry& registry, const CString& keyPath, const std::vector<uint8_t>& mode);
void WriteCustomDisplay816(const DriverRegistry& registry, const CString& keyPath, std::vector<uint8_t> display);
void WriteCustomDisplay840(const DriverRegistry& registry, const CString& keyPath, std::vector<uint8_t> display);
