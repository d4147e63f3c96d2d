/*
 * Checks that a pause is handed to the innermost live scope's callback, and that with no scope it
 * takes real time.
 */
#include "core/CommandPacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

TEST(CommandPacing, ScopesRecordPausesAndRestoreTheOuterOne)
{
    std::vector<DWORD> outer;
    std::vector<DWORD> inner;
    {
        CommandPacingScope outerScope([&](DWORD ms) { outer.push_back(ms); });
        PauseBetweenCommands(500);
        {
            CommandPacingScope innerScope([&](DWORD ms) { inner.push_back(ms); });
            PauseBetweenCommands(2000);
        }
        // The inner scope has ended here, so 100 must follow 500 in outer.
        PauseBetweenCommands(100);
    }
    EXPECT_EQ(outer, (std::vector<DWORD>{500, 100}));
    EXPECT_EQ(inner, (std::vector<DWORD>{2000}));
}

TEST(CommandPacing, WithoutAScopeThePauseReallyWaits)
{
    const auto start = std::chrono::steady_clock::now();
    PauseBetweenCommands(100);
    // The 10 ms of slack allows for a wait that ends slightly early.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
}
