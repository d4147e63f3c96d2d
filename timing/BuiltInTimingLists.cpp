/*
 * Derives a timing record for each name in the built-in name lists. Each name is parsed into its
 * grid, picture size and rate, then combined with the timing of one screen of that grid. The name
 * texts and the records share one index, so a record is found by its name's row. All lists are
 * converted together on the first request for records, and later calls only hand out views of that
 * result.
 */
#include "timing/BuiltInTimingLists.h"

#include <array>
#include <cstdint>
#include <vector>

#include "timing/TimingName.h"
#include "timing/TimingNameTexts.h"

namespace {

// Lines and frames are the screens' summed totals, and blanking fills them
// up to the whole picture's active size (which some wide modes make smaller
// than the screens' sum); porches, syncs and polarities are one screen's; the
// pixel rate is the whole picture's, in 10 kHz, truncated.
__st_timing__ MakeRecord(const TimingNameParts& name, const ScreenTiming& screen)
{
    // Two columns of a screen 2200 wide in total give 4400; a 3840 wide picture then leaves 560
    // for blanking.
    const int hTotal = screen.hTotal * name.columns;
    const int vTotal = screen.vTotal * name.rows;

    __st_timing__ record{};
    // The product is taken in 64 bits because large grids overflow 32: 8800 x 4500 x 60 is
    // 2,376,000,000.
    record.m_PixelRate = static_cast<int32_t>(int64_t{hTotal} * vTotal * name.hz / 10000);
    record.m_Hactive = name.width;
    record.m_HBlank = hTotal - name.width;
    record.m_Vactive = name.height;
    record.m_VBlank = vTotal - name.height;
    record.m_HFrontPorch = screen.hFrontPorch;
    record.m_HSyncTime = screen.hSync;
    record.m_VFrontPorch = screen.vFrontPorch;
    record.m_VSyncTime = screen.vSync;
    record.m_HSize = name.width;
    record.m_VSize = name.height;
    record.m_One_Hactive = name.screen.width;
    record.m_One_Vactive = name.screen.height;
    record.m_HPolarity = screen.hPolarity;
    record.m_VPolarity = screen.vPolarity;
    record.m_BWide = name.rows * name.columns > 1 ? 1 : 0;
    record.m_WideHActive = name.width;
    record.m_Hz = name.hz;
    // Rows sit above the low four bits, so 2 rows by 3 columns gives 0x23; columns must stay below
    // 16 to keep the halves apart.
    record.m_split_type = name.rows << 4 | name.columns;
    return record;
}

std::vector<__st_timing__> MakeRecords(std::span<const wchar_t* const> names)
{
    std::vector<__st_timing__> records;
    records.reserve(names.size());
    for (const wchar_t* name : names) {
        const std::optional<TimingNameParts> parts = ReadTimingName(name);
        // A name that can't be parsed still gets a record, since skipping it would shift every
        // later index.
        records.push_back(parts ? MakeRecord(*parts, SingleScreenTiming(parts->screen)) : __st_timing__{});
    }
    return records;
}

} // namespace

std::span<const wchar_t* const> BuiltInTimingNameTexts(BuiltInTimingList list)
{
    switch (list) {
    case BuiltInTimingList::Names126:
        return kTimingNames126Texts;
    case BuiltInTimingList::Names80:
        return kTimingNames80Texts;
    case BuiltInTimingList::Names115:
        return kTimingNames115Texts;
    case BuiltInTimingList::Names120:
        return kTimingNames120Texts;
    case BuiltInTimingList::Names19:
        return kTimingNames19Texts;
    case BuiltInTimingList::Names17:
        return kTimingNames17Texts;
    }
    return {};
}

std::span<const __st_timing__> BuiltInTimingRecords(BuiltInTimingList list)
{
    using Tables = std::array<std::vector<__st_timing__>, std::size(kBuiltInTimingLists)>;
    // Initialisation of a function-local static runs once even with concurrent first calls; the
    // vectors are const afterwards, so returned spans stay valid.
    static const Tables tables = [] {
        Tables built;
        for (BuiltInTimingList each : kBuiltInTimingLists)
            built[static_cast<size_t>(each)] = MakeRecords(BuiltInTimingNameTexts(each));
        return built;
    }();
    // The enumerator is the index, so a new one must also be added to kBuiltInTimingLists, which
    // sets the array's size.
    return tables[static_cast<size_t>(list)];
}
