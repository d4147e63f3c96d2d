#include "core/CommandPacing.h"

#include <gtest/gtest.h>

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
        PauseBetweenCommands(100);
    }
    EXPECT_EQ(outer, (std::vector<DWORD>{500, 100}));
    EXPECT_EQ(inner, (std::vector<DWORD>{2000}));
}

TEST(CommandPacing, WithoutAScopeThePauseReallyWaits)
{
    const ULONGLONG start = ::GetTickCount64();
    PauseBetweenCommands(50);
    EXPECT_GE(::GetTickCount64() - start, 40u);
}
