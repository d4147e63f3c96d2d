// One screen's timing for each screen mode of the built-in timing names, chosen
// in this order:
//  1. a name marked reduced: CVT reduced blanking;
//  2. the built-in 4K records and the rows of tzq71x.sql, where they hold the
//     mode (they carry the DMT and CEA-861 timings named below);
//  3. VESA DMT with standard blanking;
//  4. CEA-861 for the television modes;
//  5. an unmarked 120 Hz mode that 1-4 do not hold: the size's 60 Hz timing at
//     twice the clock, as the built-in 120 Hz records and CEA-861's 120 Hz
//     modes are built (DMT lists 120 Hz only with reduced blanking, which the
//     names mark with RDC);
//  6. otherwise CVT reduced blanking.

#include "timing/SingleScreenTimings.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr Blanking S = Blanking::Standard;
constexpr Blanking R = Blanking::Reduced;

// clang-format off
constexpr SingleScreenTimingRow kRows[] = {
    // width height Hz blanking   source                        h total v total h fp h sync v fp v sync h pol v pol  clock kHz
    {{ 800,  600,  60, S}, "VESA DMT 0x09",                      {1056,  628,  40, 128, 1,  4, 1, 1,  40000}},
    {{1024,  768,  60, S}, "VESA DMT 0x10",                      {1344,  806,  24, 136, 3,  6, 0, 0,  65000}},
    {{1280,  720,  60, S}, "CEA-861 VIC 4",                      {1650,  750, 110,  40, 5,  5, 1, 1,  74250}},
    {{1280,  800,  60, S}, "VESA DMT 0x1C",                      {1680,  831,  72, 128, 3,  6, 0, 1,  83500}},
    {{1280, 1024,  60, S}, "VESA DMT 0x23",                      {1688, 1066,  48, 112, 1,  3, 1, 1, 108000}},
    {{1360,  768,  60, S}, "VESA DMT 0x27",                      {1792,  795,  64, 112, 3,  6, 1, 1,  85500}},
    {{1366,  768,  60, S}, "VESA DMT 0x51",                      {1792,  798,  70, 143, 3,  3, 1, 1,  85500}},
    {{1400, 1050,  60, S}, "VESA DMT 0x2A",                      {1864, 1089,  88, 144, 3,  4, 0, 1, 121750}},
    {{1440,  900,  60, S}, "VESA DMT 0x2F",                      {1904,  934,  80, 152, 3,  6, 0, 1, 106500}},
    {{1680, 1050,  60, S}, "VESA DMT 0x3A",                      {2240, 1089, 104, 176, 3,  6, 0, 1, 146250}},
    {{1920, 1080,  60, S}, "CEA-861 VIC 16",                     {2200, 1125,  88,  44, 4,  5, 1, 1, 148500}},
    {{1920, 1200,  60, S}, "VESA DMT 0x45",                      {2592, 1245, 136, 200, 3,  6, 0, 1, 193250}},
    {{2048, 1080,  60, S}, "built-in 4K record",                 {2208, 1200,  48,  32, 3, 10, 1, 0, 158970}},
    {{2048, 1200,  60, S}, "built-in 4K record",                 {2208, 1235,  48,  32, 3, 10, 1, 0, 163610}},

    {{1920, 1080,  25, S}, "CEA-861 VIC 33",                     {2640, 1125, 528,  44, 4,  5, 1, 1,  74250}},
    {{1920, 1080,  30, S}, "CEA-861 VIC 34",                     {2200, 1125,  88,  44, 4,  5, 1, 1,  74250}},
    {{1920, 1080,  50, S}, "CEA-861 VIC 31",                     {2640, 1125, 528,  44, 4,  5, 1, 1, 148500}},

    {{ 800,  600, 120, S}, "VESA DMT 0x09 at twice the clock",   {1056,  628,  40, 128, 1,  4, 1, 1,  80000}},
    {{1024,  768, 120, S}, "VESA DMT 0x10 at twice the clock",   {1344,  806,  24, 136, 3,  6, 0, 0, 130000}},
    {{1280,  720, 120, S}, "CEA-861 VIC 47",                     {1650,  750, 110,  40, 5,  5, 1, 1, 148500}},
    {{1280,  800, 120, S}, "VESA DMT 0x1C at twice the clock",   {1680,  831,  72, 128, 3,  6, 0, 1, 167000}},
    {{1280, 1024, 120, S}, "VESA DMT 0x23 at twice the clock",   {1688, 1066,  48, 112, 1,  3, 1, 1, 216000}},
    {{1366,  768, 120, S}, "VESA DMT 0x51 at twice the clock",   {1792,  798,  70, 143, 3,  3, 1, 1, 171000}},
    {{1400, 1050, 120, S}, "VESA DMT 0x2A at twice the clock",   {1864, 1089,  88, 144, 3,  4, 0, 1, 243500}},
    {{1920, 1080, 120, S}, "CEA-861 VIC 63",                     {2200, 1125,  88,  44, 4,  5, 1, 1, 297000}},
    {{1920, 1200, 120, S}, "built-in 4K record",                 {2020, 1220,  48,  32, 6,  8, 1, 0, 295720}},
    {{2048, 1080, 120, S}, "built-in 4K record",                 {2208, 1200,  48,  32, 3, 10, 1, 0, 317950}},
    {{2048, 1200, 120, S}, "built-in 4K record",                 {2208, 1235,  48,  32, 3, 10, 1, 0, 327220}},

    {{1024,  768, 120, R}, kCvtRbComputed, {}},
    {{1280,  800,  60, R}, kCvtRbComputed, {}},
    {{1920, 1200,  60, R}, kCvtRbComputed, {}},
    {{1920, 1200,  30, S}, kCvtRbComputed, {}},
    {{1920, 1200,  45, S}, kCvtRbComputed, {}},
    {{1920, 1200,  50, S}, kCvtRbComputed, {}},
    {{2048, 1080,  50, S}, kCvtRbComputed, {}},
    {{2048, 1200,  50, S}, kCvtRbComputed, {}},
    {{1440, 1050,  60, S}, kCvtRbComputed, {}},
    {{ 720, 1280,  60, S}, kCvtRbComputed, {}},
    {{ 768, 1024,  60, S}, kCvtRbComputed, {}},
    {{ 768, 1360,  60, S}, kCvtRbComputed, {}},
    {{1080, 1920,  60, S}, kCvtRbComputed, {}},
    {{1200, 1920,  60, S}, kCvtRbComputed, {}},
};
// clang-format on

} // namespace

std::span<const SingleScreenTimingRow> SingleScreenTimingRows()
{
    return kRows;
}

ScreenTiming SingleScreenTiming(const ScreenMode& mode)
{
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const SingleScreenTimingRow& r) { return r.mode == mode; });
    if (row == std::end(kRows) || row->source == kCvtRbComputed)
        return CvtReducedBlanking(mode.width, mode.height, mode.hz);
    return row->timing;
}
