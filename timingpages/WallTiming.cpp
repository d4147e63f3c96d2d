/*
 * Turns tiling-mode names, timing records and the processor's text fields into screen counts,
 * display text and command values. Nothing is kept between calls, so the functions can be used in
 * any order. Both array builders take slots 0 to 3 from PutLayoutHead and then fill four slots per
 * screen; 4 + 4 * 7 = 32 uses the array up exactly, so a change to kWallScreens needs a new array
 * size.
 */
#include "timingpages/WallTiming.h"

#include <stdlib.h>

namespace {

// A rule with fewer than four names leaves the remaining pointers null, and the search has to skip
// those.
struct ScreenCountRule {
    int screens;
    const wchar_t* modes[4];
};

// Tested in this order; the first that matches counts.
constexpr ScreenCountRule kAllModeRules[] = {
    {7, {L"7x1 Mode", L"1x7 Mode"}},
    {6, {L"6x1 Mode", L"1x6 Mode", L"2x3 Mode", L"3x2 Mode"}},
    {5, {L"5x1 Mode", L"1x5 Mode"}},
    {4, {L"4x1 Mode", L"1x4 Mode", L"2x2 Mode"}},
    {3, {L"3x1 Mode", L"1x3 Mode"}},
    {2, {L"2x1 Mode", L"1x2 Mode"}},
    {1, {L"1x1 Mode"}},
};

constexpr int kClassFast = 3;
constexpr int kClassLarge = 2;
constexpr int kClassSmall = 1;
constexpr int32_t kSmallWidth = 1280;
constexpr int32_t kSmallHeight = 1024;

void PutLayoutHead(std::array<int, 32>& values, const __st_timing__& selected)
{
    // The comparison is strict: a pixel rate equal to kDualLinkPixelRate still gives 0.
    values[0] = selected.m_split_type;
    values[1] = selected.m_PixelRate > kDualLinkPixelRate ? kDualLinkFlag : 0;
    values[2] = selected.m_Hactive;
    values[3] = selected.m_Vactive;
}

} // namespace

int WallModeScreenCount(const CString& modeName, int orientationSet)
{
    if (orientationSet == 0) {
        // The text is searched for anywhere in the name. "2x1 Mode" matches no "1xn" pattern and
        // gives 0 here, while orientation set 1 gives 2 for it.
        for (int n = kWallScreens; n >= 1; --n) {
            CString mode;
            mode.Format(L"1x%d Mode", n);
            if (modeName.Find(mode) >= 0)
                return n;
        }
        return 0;
    }
    if (orientationSet == 1) {
        for (const ScreenCountRule& rule : kAllModeRules)
            for (const wchar_t* mode : rule.modes)
                if (mode && modeName.Find(mode) >= 0)
                    return rule.screens;
    }
    return 0;
}

int WallTimingClass(const CString& name, const __st_timing__& record)
{
    // The rate is tested before the size, so a small 120 Hz timing is still class 3.
    if (name.Find(L"120Hz") >= 0)
        return kClassFast;
    // One dimension over its limit is enough: 1280x1024 is class 1, 1280x1025 is class 2.
    if (record.m_One_Hactive > kSmallWidth || record.m_One_Vactive > kSmallHeight)
        return kClassLarge;
    return kClassSmall;
}

bool SpliceModeText(int spliceByte, CString* rowsByColumns)
{
    CString digits;
    // The width is a minimum: 0x23 gives "23" and so "2x3", but 0x123 gives three characters and
    // is refused with the output untouched.
    digits.Format(L"%02X", spliceByte);
    if (digits.GetLength() != 2)
        return false;
    *rowsByColumns = CString(digits[0]) + L"x" + CString(digits[1]);
    return true;
}

int CustomModeField(const std::vector<CString>& fields, size_t index)
{
    // An index past the end reads as 0, as does text that _wtoi cannot convert.
    return index < fields.size() ? _wtoi(fields[index]) : 0;
}

CString CustomTimingEntryText(const std::vector<CString>& fields, const CString& modeText, int rows, int columns)
{
    const int oneWidth = CustomModeField(fields, 4);
    const int oneHeight = CustomModeField(fields, 9);
    const int refresh = CustomModeField(fields, 2);
    // The processor's sizes may be anything: the totals are taken in 64 bits.
    CString text;
    // With single screens of 1920x1080 in 2 rows and 3 columns the total reads 5760x2160.
    text.Format(L"自定义%lldx%lld@  %dHz(%s)(单屏%dx%d  @ %dHz)", int64_t{oneWidth} * columns,
                int64_t{oneHeight} * rows, refresh, modeText.GetString(), oneWidth, oneHeight, refresh);
    return text;
}

std::array<int, 32> WallScreenLayoutValues(const __st_timing__& selected, const int32_t* const* screenPairs)
{
    std::array<int, 32> values{};
    PutLayoutHead(values, selected);
    // All seven entries are read, however few screens the mode uses, so each must point to at
    // least two values.
    for (int s = 0; s < kWallScreens; ++s) {
        values[4 + 4 * s] = screenPairs[s][0];
        values[5 + 4 * s] = screenPairs[s][1];
        values[6 + 4 * s] = selected.m_One_Hactive;
        values[7 + 4 * s] = selected.m_One_Vactive;
    }
    return values;
}

std::array<int, 32> WallScreenBandValues(const __st_timing__& selected, const int32_t* const* screenBands)
{
    std::array<int, 32> values{};
    PutLayoutHead(values, selected);
    // Here each of the seven entries must hold four values; the last one lands in slot 31.
    for (int s = 0; s < kWallScreens; ++s)
        for (int k = 0; k < 4; ++k)
            values[4 + 4 * s + k] = screenBands[s][k];
    return values;
}
