/*
 * Cuts the kernel's root off a registry key by a case-blind prefix compare:
 * \REGISTRY\Machine\System\Video becomes System\Video, with no leading backslash left.
 */
#include "connection/DriverRegistryKey.h"

#include <string.h>

namespace {

constexpr char kRegistryMachinePrefix[] = "\\Registry\\Machine\\";

} // namespace

std::string KeyBelowLocalMachine(const std::string& deviceKey)
{
    const size_t prefixLength = sizeof(kRegistryMachinePrefix) - 1;
    if (deviceKey.size() >= prefixLength && _strnicmp(deviceKey.c_str(), kRegistryMachinePrefix, prefixLength) == 0)
        return deviceKey.substr(prefixLength);
    return deviceKey;
}
