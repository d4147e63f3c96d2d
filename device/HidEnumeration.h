#pragma once
// Finding a USB HID device among the system's HID interfaces by its vendor,
// product and version number.

#include <windows.h>

#include "framework/String.h"

// The path of the interface examined last by FindHidDevice: after a
// successful search, the path of the device found. An empty string before any
// search; being constant-initialised, it exists before any other static object.
extern CString HidDevicePath;

// Walks the present HID interfaces in order and stops at the first whose
// attributes match. True with its path in `path` when one matched.
bool FindHidDevice(USHORT vendor, USHORT product, USHORT version, CString* path);
