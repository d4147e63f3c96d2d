#include <gtest/gtest.h>

#include <string>

#include "connection/DriverRegistryKey.h"

namespace {

TEST(DriverRegistryKey, RemovesExactlyTheMachineRootWhateverItsCase)
{
    const struct {
        const char* deviceKey;
        const char* expected;
    } cases[] = {
        {"\\Registry\\Machine\\System\\CurrentControlSet\\Control\\Video\\{1}\\0000",
         "System\\CurrentControlSet\\Control\\Video\\{1}\\0000"},
        {"\\REGISTRY\\MACHINE\\SYSTEM\\Video\\0000", "SYSTEM\\Video\\0000"},
        {"\\registry\\machine\\Software\\Vendor", "Software\\Vendor"},
        // Letters of the root at the start of the rest are kept.
        {"\\Registry\\Machine\\\\Machine", "\\Machine"},
        {"\\Registry\\Machine\\Registry", "Registry"},
        // Not below the machine root: left as it is.
        {"System\\CurrentControlSet\\Video", "System\\CurrentControlSet\\Video"},
        {"\\Registry\\User\\S-1-5", "\\Registry\\User\\S-1-5"},
        {"\\Registry\\Machine", "\\Registry\\Machine"},
        {"\\Registry\\Machine\\", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, KeyBelowLocalMachine(c.deviceKey)) << c.deviceKey;
}

} // namespace
