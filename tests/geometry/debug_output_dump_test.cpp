// The plane dump reaches a system-wide debug-output monitor line by line, and
// is skipped while no monitor (and no debugger) listens.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DebugOutputMonitor.h"
#include "framework/DebugOutput.h"
#include "geometry/DoublePointArray.h"

namespace {

// The numbers of a dump line ("坐标：x,y\n" in the ANSI code page).
std::string Numbers(const std::string& line)
{
    const std::size_t start = line.find_first_of("-0123456789");
    return start == std::string::npos ? line : line.substr(start);
}

TEST(PlaneDumpTest, ReachesAMonitorColumnByColumnAndIsSkippedWithoutOne)
{
    CDoublePointArray plane(2, 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            plane.GetX(i, j) = 10 * i + 0.9;
            plane.GetY(i, j) = -(10 * j + 0.9);
        }
    ASSERT_FALSE(::IsDebuggerPresent());
    EXPECT_FALSE(IsDebugOutputWatched());
    plane.DumpToDebugOutput();

    DebugOutputMonitor monitor;
    ASSERT_TRUE(monitor.Ready());
    EXPECT_TRUE(IsDebugOutputWatched());
    plane.DumpToDebugOutput();
    const std::vector<std::string> expected = {"0,0\n", "0,-10\n", "0,-20\n", "10,0\n", "10,-10\n", "10,-20\n"};
    const std::vector<std::string> lines = monitor.Lines(expected.size());
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(Numbers(lines[k]), expected[k]) << "line " << k;
}

} // namespace
