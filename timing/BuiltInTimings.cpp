/*
 * Builds lookup tables of single-screen timings, keyed by a display name in code page 936. Compact
 * constant rows hold the numbers, and each row yields both its key and its full record, so the two
 * can't disagree. The larger table is the smaller one with further rows inserted. Nothing is
 * cached: each call builds a new table for its caller.
 */
#include "timing/BuiltInTimings.h"

#include <span>

#include "framework/Encoding.h"

namespace {

// The fields in which the built-in single-screen timings differ; the rest
// follow from them.
struct BuiltInTiming {
    // In 10 kHz, truncated: (1920 + 280) x (1080 + 45) x 60 / 10000 = 14850. Keep it in step with
    // the totals and hz when editing a row.
    int pixelRate;
    // Blanking includes front porch and sync; the back porch is what remains, as in 280 - 88 - 44
    // = 148.
    int hActive, hBlank, vActive, vBlank;
    int hFrontPorch, hSync, vFrontPorch, vSync;
    int hPolarity, vPolarity;
    int hz;
};

// Every pixel rate here is below 30000, and every one in k4K60ExtraTimings is above it.
constexpr BuiltInTiming k4K30Timings[] = {
    {14850, 1920, 280, 1080, 45, 88, 44, 4, 5, 1, 1, 60},
    {29700, 1920, 280, 1080, 45, 88, 44, 4, 5, 1, 1, 120},
    {19362, 1920, 672, 1200, 45, 136, 200, 3, 6, 0, 1, 60},
    {29572, 1920, 100, 1200, 20, 48, 32, 6, 8, 1, 0, 120},
    {15897, 2048, 160, 1080, 120, 48, 32, 3, 10, 1, 0, 60},
    {16361, 2048, 160, 1200, 35, 48, 32, 3, 10, 1, 0, 60},
    {24169, 2560, 160, 1440, 41, 48, 32, 3, 5, 0, 0, 60},
    {26862, 2560, 160, 1600, 46, 48, 32, 3, 6, 0, 0, 60},
    {29700, 3840, 560, 2160, 90, 176, 88, 8, 10, 0, 0, 30},
    {29960, 3840, 280, 2400, 24, 64, 64, 6, 8, 1, 0, 30},
    {29700, 4096, 304, 2160, 90, 88, 88, 8, 10, 0, 0, 30},
    {25897, 4096, 160, 2400, 34, 48, 32, 3, 10, 0, 0, 25},
};

// No row repeats a size and rate from k4K30Timings, so inserting these adds nine entries and
// replaces none.
constexpr BuiltInTiming k4K60ExtraTimings[] = {
    {31795, 2048, 160, 1080, 120, 48, 32, 3, 10, 1, 0, 120},
    {32722, 2048, 160, 1200, 35, 48, 32, 3, 10, 1, 0, 120},
    {48339, 2560, 160, 1440, 41, 48, 32, 3, 5, 0, 0, 120},
    {53725, 2560, 160, 1600, 46, 48, 32, 3, 6, 0, 0, 120},
    {59400, 3840, 560, 2160, 90, 176, 88, 8, 10, 0, 0, 60},
    {59921, 3840, 280, 2400, 24, 64, 64, 6, 8, 1, 0, 60},
    {59400, 4096, 304, 2160, 90, 88, 88, 8, 10, 0, 0, 60},
    {31077, 4096, 160, 2400, 34, 48, 32, 3, 10, 0, 0, 30},
    {51795, 4096, 160, 2400, 34, 48, 32, 3, 10, 0, 0, 50},
};

// One screen, no borders, no blend, split 1x1.
__st_timing__ MakeRecord(const BuiltInTiming& t)
{
    // Zeroing first matters: fields not set below, m_BWide among them, stay 0.
    __st_timing__ record{};
    record.m_PixelRate = t.pixelRate;
    record.m_Hactive = t.hActive;
    record.m_HBlank = t.hBlank;
    record.m_Vactive = t.vActive;
    record.m_VBlank = t.vBlank;
    record.m_HFrontPorch = t.hFrontPorch;
    record.m_HSyncTime = t.hSync;
    record.m_VFrontPorch = t.vFrontPorch;
    record.m_VSyncTime = t.vSync;
    record.m_HSize = t.hActive;
    record.m_VSize = t.vActive;
    record.m_One_Hactive = t.hActive;
    record.m_One_Vactive = t.vActive;
    record.m_HPolarity = t.hPolarity;
    record.m_VPolarity = t.vPolarity;
    record.m_WideHActive = t.hActive;
    record.m_Hz = t.hz;
    // Rows in the high four bits, columns in the low four.
    record.m_split_type = 0x11;
    return record;
}

// "1920x1080 @ 60Hz(1x1 Mode)(单屏1920x1080 @ 60Hz)", in code page 936.
CStringA MakeName(const BuiltInTiming& t)
{
    // Size and rate appear twice because the whole picture is the one screen.
    CString name;
    name.Format(L"%dx%d @ %dHz(1x1 Mode)(单屏%dx%d @ %dHz)", t.hActive, t.vActive, t.hz, t.hActive, t.vActive, t.hz);
    // Lookups must use the same encoding, as the Chinese characters' bytes are part of the key.
    return Encoding::ToCp936(name);
}

// Only size and rate distinguish keys, so a later row with the same pair would overwrite the
// earlier record.
void Insert(TimingTable& table, std::span<const BuiltInTiming> timings)
{
    for (const BuiltInTiming& t : timings)
        table[MakeName(t)] = MakeRecord(t);
}

} // namespace

TimingTable BuiltIn4K30Timings()
{
    TimingTable table;
    Insert(table, k4K30Timings);
    return table;
}

TimingTable BuiltIn4K60Timings()
{
    // Starts from the smaller set, so a row added there appears in both tables.
    TimingTable table = BuiltIn4K30Timings();
    Insert(table, k4K60ExtraTimings);
    return table;
}
