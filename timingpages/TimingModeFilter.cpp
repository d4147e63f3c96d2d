/*
 * Decides from names and sizes which tiling modes and timings can be offered. Both count functions
 * run the same substring search, each over its own table, and FilterTilingModes picks between them
 * by rule and keeps the names in their given order. Nothing is stored between calls, so the
 * functions can be called in any order.
 */
#include "timingpages/TimingModeFilter.h"

#include "core/StaticTables.h"

namespace {

struct ModeScreens {
    const wchar_t* text;
    int screens;
};

// Searched in this order; the first text the name holds decides.
constexpr ModeScreens kModeScreens[] = {
    {L"7x1 Mode", 7}, {L"1x7 Mode", 7}, {L"6x1 Mode", 6}, {L"1x6 Mode", 6}, {L"2x3 Mode", 6},
    {L"3x2 Mode", 6}, {L"5x1 Mode", 5}, {L"1x5 Mode", 5}, {L"4x1 Mode", 4}, {L"1x4 Mode", 4},
    {L"2x2 Mode", 4}, {L"3x1 Mode", 3}, {L"1x3 Mode", 3}, {L"2x1 Mode", 2}, {L"1x2 Mode", 2},
    {L"1x1 Mode", 1},
};

// Holds 1xN texts alone, so "2x2 Mode" finds nothing here and counts as 0.
constexpr ModeScreens kSideBySideScreens[] = {
    {L"1x7 Mode", 7}, {L"1x6 Mode", 6}, {L"1x5 Mode", 5}, {L"1x4 Mode", 4},
    {L"1x3 Mode", 3}, {L"1x2 Mode", 2}, {L"1x1 Mode", 1},
};

template <size_t N>
int FirstMatch(const CString& name, const ModeScreens (&table)[N])
{
    for (const ModeScreens& entry : table)
        if (name.Find(entry.text) >= 0)
            return entry.screens;
    return 0;
}

constexpr int kPlainMaxWidth = 1280;
constexpr int kPlainMaxHeight = 1024;

} // namespace

int TilingScreenCount(const CString& modeName)
{
    return FirstMatch(modeName, kModeScreens);
}

int SideBySideScreenCount(const CString& modeName)
{
    return FirstMatch(modeName, kSideBySideScreens);
}

std::vector<CString> FilterTilingModes(const CString* modes, int count, TilingModeRule rule, int maxScreens)
{
    std::vector<CString> offered;
    for (int i = 0; i < count && modes[i] != kTilingModeEnd; ++i) {
        // Stays 0 under the None rule, and the lower bound of 1 below then rejects the name.
        int screens = 0;
        if (rule == TilingModeRule::SideBySide)
            screens = SideBySideScreenCount(modes[i]);
        else if (rule == TilingModeRule::AnyLayout)
            screens = TilingScreenCount(modes[i]);
        if (screens >= 1 && screens <= maxScreens)
            offered.push_back(modes[i]);
    }
    return offered;
}

int TimingCapabilityNeeded(const CString& name, const __st_timing__& timing)
{
    // The name is tested before the size, so a small 120Hz timing still needs 3.
    if (name.Find(L"120Hz") >= 0)
        return 3;
    // Exactly 1280x1024 passes as level 1; 1920x1080 needs 2.
    if (timing.m_One_Hactive > kPlainMaxWidth || timing.m_One_Vactive > kPlainMaxHeight)
        return 2;
    return 1;
}
