#pragma once
// Where a display adapter's driver settings live in the registry.

#include <string>

// The adapter's device key as a path below HKEY_LOCAL_MACHINE: the system
// reports it from the kernel's registry root, "\Registry\Machine\...", which
// is removed whatever its case; any other key is returned as it is.
std::string KeyBelowLocalMachine(const std::string& deviceKey);
