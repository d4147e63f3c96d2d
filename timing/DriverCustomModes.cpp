/*
 * Builds the binary registry values of a custom display mode. A timing is first reduced to
 * DriverModeValues, optionally after its clock has been halved, and a builder then lays those
 * values out at fixed offsets in a zero-filled buffer. For the newer layouts the target ids are a
 * separate, later step, because they come from the adapter and not from the timing. The functions
 * keep no state, and bytes that no Put function writes stay zero.
 */
#include "timing/DriverCustomModes.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

constexpr std::array<uint8_t, 12> kXpEntryHead{0x36, 0xD6, 0x99, 0x99, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00};
constexpr size_t kXpEntrySize = 92;
constexpr size_t kXpTimingSize = 32;
constexpr uint32_t kXpSecondCopyTag = 8193;

constexpr std::array<uint8_t, 4> kSubRecordTag{0x99, 0x99, 0x36, 0xD6};
constexpr uint32_t kSubRecordKind = 21;
constexpr size_t kEntryCount = 11;
constexpr size_t kSubRecordsPerEntry = 3;
constexpr size_t kSubRecordHead = 76;
constexpr std::array<uint8_t, 4> kFirstCopyFlags{0x01, 0x00, 0x00, 0x40};
constexpr std::array<uint8_t, 4> kSecondCopyFlags{0x01, 0x00, 0x00, 0x00};
// The name takes the rest of its timing block: 40 bytes in a 96-byte block, 44 in a 100-byte one.
constexpr size_t kTimingNameOffset = 56;

// Where each sub-record's target id sits in "NV_TargetData".
constexpr std::array<size_t, kSubRecordsPerEntry> kTargetIdOffsets{16, 36, 52};
constexpr size_t kTargetIdSize = 4;

// The first driver that takes the longer sub-record.
constexpr std::tuple<int, int, int, int> kLongerLayoutVersion{9, 18, 13, 4043};

// The block length is the only difference between the two layouts' sub-records; the four extra
// bytes lengthen the name field.
size_t TimingBlockSize(CustomDisplayLayout layout)
{
    return layout == CustomDisplayLayout::k816 ? 96 : 100;
}

// 76 + 2 * 96 + 4 = 272 bytes, or 76 + 2 * 100 + 4 = 280. The last four bytes are never filled.
size_t SubRecordSize(CustomDisplayLayout layout)
{
    return kSubRecordHead + 2 * TimingBlockSize(layout) + 4;
}

// Needs a zeroed 32-byte block, since bytes 16-19, 22 and 23 are not written here. The two-byte
// fields keep only the low 16 bits of a value.
void PutXpTiming(uint8_t* block, const DriverModeValues& v, uint32_t last)
{
    PutLittleEndian(block + 0, v.width, 2);
    PutLittleEndian(block + 2, v.height, 2);
    PutLittleEndian(block + 4, v.hTotal, 2);
    PutLittleEndian(block + 6, v.hFrontPorch, 2);
    PutLittleEndian(block + 8, v.hSyncTime, 2);
    PutLittleEndian(block + 10, v.vTotal, 2);
    PutLittleEndian(block + 12, v.vFrontPorch, 2);
    PutLittleEndian(block + 14, v.vSyncTime, 2);
    block[20] = static_cast<uint8_t>(v.hNegativeSync);
    block[21] = static_cast<uint8_t>(v.vNegativeSync);
    // The refresh rate in thousandths of a hertz: 60 is stored as 60000.
    PutLittleEndian(block + 24, v.refresh * 1000, 4);
    PutLittleEndian(block + 28, last, 4);
}

// Holds much the same values as PutXpTiming, but in another order and with other widths, so the
// two can't share code. The gaps at 24, 32 and 44 rely on the zeroed buffer.
void PutTimingBlock(uint8_t* block, size_t blockSize, const DriverModeValues& v, const std::array<uint8_t, 4>& flags)
{
    PutLittleEndian(block + 0, v.width, 4);
    PutLittleEndian(block + 4, v.hFrontPorch, 2);
    PutLittleEndian(block + 6, v.hSyncTime, 2);
    PutLittleEndian(block + 8, v.hTotal, 2);
    PutLittleEndian(block + 10, v.hNegativeSync, 2);
    PutLittleEndian(block + 12, v.height, 4);
    PutLittleEndian(block + 16, v.vFrontPorch, 2);
    PutLittleEndian(block + 18, v.vSyncTime, 2);
    PutLittleEndian(block + 20, v.vTotal, 2);
    PutLittleEndian(block + 22, v.vNegativeSync, 2);
    PutLittleEndian(block + 28, v.pixelClock, 4);
    PutLittleEndian(block + 36, v.refresh, 4);
    PutLittleEndian(block + 40, v.refresh * 1000, 4);
    PutLittleEndian(block + 48, 1, 4);
    std::copy(flags.begin(), flags.end(), block + 52);
    WriteCustomModeName(block + kTimingNameOffset, blockSize - kTimingNameOffset, v);
}

// Leaves bytes 0-3 zero: that is the place of the target id, which PutCustomDisplayTargetIds fills
// in later.
void PutSubRecord(uint8_t* record, CustomDisplayLayout layout, const DriverModeValues& v)
{
    std::copy(kSubRecordTag.begin(), kSubRecordTag.end(), record + 4);
    PutLittleEndian(record + 8, v.width, 4);
    PutLittleEndian(record + 12, v.height, 4);
    PutLittleEndian(record + 16, kSubRecordKind, 4);
    PutLittleEndian(record + 20, v.colourDepth, 4);
    for (size_t at : {36, 52, 68}) {
        PutLittleEndian(record + at, v.width, 4);
        PutLittleEndian(record + at + 4, v.height, 4);
    }
    const size_t blockSize = TimingBlockSize(layout);
    // The two blocks carry the same timing and differ only in their flags.
    PutTimingBlock(record + kSubRecordHead, blockSize, v, kFirstCopyFlags);
    PutTimingBlock(record + kSubRecordHead + blockSize, blockSize, v, kSecondCopyFlags);
}

// Allocates all 11 entries but fills the three sub-records of the first. The others stay zero,
// which is how PutCustomDisplayTargetIds knows to skip them.
std::vector<uint8_t> BuildCustomDisplay(CustomDisplayLayout layout, const DriverModeValues& values)
{
    std::vector<uint8_t> bytes(CustomDisplayBuiltSize(layout), 0);
    for (size_t i = 0; i < kSubRecordsPerEntry; ++i)
        PutSubRecord(bytes.data() + i * SubRecordSize(layout), layout, values);
    return bytes;
}

} // namespace

// Leaves *values untouched on failure. The test on the totals also protects the division that
// yields the refresh rate; porches and sync widths are passed on unchecked.
bool DeriveDriverModeValues(const __st_timing__& timing, DriverModeValues* values)
{
    const int hTotal = timing.m_Hactive + timing.m_HBlank;
    const int vTotal = timing.m_Vactive + timing.m_VBlank;
    if (hTotal <= 0 || vTotal <= 0)
        return false;
    DriverModeValues v;
    v.width = timing.m_Hactive;
    v.height = timing.m_Vactive;
    v.hTotal = hTotal;
    v.vTotal = vTotal;
    v.hFrontPorch = timing.m_HFrontPorch;
    v.hSyncTime = timing.m_HSyncTime;
    v.vFrontPorch = timing.m_VFrontPorch;
    v.vSyncTime = timing.m_VSyncTime;
    v.pixelClock = timing.m_PixelRate;
    // The clock in Hz over the pixels of a frame, rounded to nearest: 14850 with totals 2200 x
    // 1125 gives 60, and 14835 gives 59.94, also stored as 60. Working in double keeps the product
    // from overflowing an int.
    v.refresh = static_cast<int>(static_cast<double>(timing.m_PixelRate) * 10000.0 / hTotal / vTotal + 0.5);
    // The sense is reversed here: polarity 0 in the timing becomes 1, and any other value becomes
    // 0.
    v.hNegativeSync = timing.m_HPolarity == 0 ? 1 : 0;
    v.vNegativeSync = timing.m_VPolarity == 0 ? 1 : 0;
    *values = v;
    return true;
}

__st_timing__ HalveFastTiming(const __st_timing__& timing)
{
    __st_timing__ halved = timing;
    // The limit itself is not halved: 33000 stays, 33001 becomes 16500.
    if (timing.m_PixelRate > kHalvingPixelRate) {
        // Line length and clock shrink together, so the refresh rate holds: 59400 with a total of
        // 4400 becomes 29700 with 2200. Vertical values must stay as they are for that. Odd values
        // lose their half.
        for (int32_t* value : {&halved.m_HBlank, &halved.m_Hactive, &halved.m_HFrontPorch, &halved.m_HSyncTime,
                               &halved.m_PixelRate})
            *value = static_cast<int32_t>(*value * 0.5);
    }
    return halved;
}

std::vector<uint8_t> BuildXpCustomMode(const DriverModeValues& values)
{
    std::vector<uint8_t> bytes(kXpCustomModeSize, 0);
    uint8_t* entry = bytes.data();
    std::copy(kXpEntryHead.begin(), kXpEntryHead.end(), entry);
    PutLittleEndian(entry + 12, values.width, 2);
    PutLittleEndian(entry + 14, values.height, 2);
    PutLittleEndian(entry + 16, values.colourDepth, 2);
    PutLittleEndian(entry + 18, values.refresh, 2);
    PutLittleEndian(entry + 20, values.pixelClock, 4);
    PutXpTiming(entry + 24, values, values.pixelClock);
    // The second copy differs from the first only in its last four bytes, a fixed tag in place of
    // the pixel clock.
    PutXpTiming(entry + 24 + kXpTimingSize, values, kXpSecondCopyTag);
    // Ties the offsets used above to the entry size: a 24-byte head, two 32-byte timings and four
    // zero bytes make 92.
    static_assert(24 + 2 * kXpTimingSize + 4 == kXpEntrySize);
    return bytes;
}

size_t CustomDisplayEntrySize(CustomDisplayLayout layout)
{
    return kSubRecordsPerEntry * SubRecordSize(layout);
}

// 11 * 3 * 272 = 8976 bytes, or 11 * 3 * 280 = 9240.
size_t CustomDisplayBuiltSize(CustomDisplayLayout layout)
{
    return kEntryCount * CustomDisplayEntrySize(layout);
}

// Both sizes equal 32 of the 33 sub-records built (32 * 272 and 32 * 280), so a write of this
// length stays inside the built array.
size_t CustomDisplayWrittenSize(CustomDisplayLayout layout)
{
    return layout == CustomDisplayLayout::k816 ? 8704 : 8960;
}

std::vector<uint8_t> BuildCustomDisplay816(const DriverModeValues& values)
{
    return BuildCustomDisplay(CustomDisplayLayout::k816, values);
}

std::vector<uint8_t> BuildCustomDisplay840(const DriverModeValues& values)
{
    return BuildCustomDisplay(CustomDisplayLayout::k840, values);
}

// The layout must be the one the array was built with, or the steps between sub-records miss their
// places.
void PutCustomDisplayTargetIds(CustomDisplayLayout layout, const std::vector<uint8_t>& targetData,
                               std::vector<uint8_t>* customDisplay)
{
    const size_t entrySize = CustomDisplayEntrySize(layout);
    // Visits whole entries only; a shorter rest at the end is left alone.
    for (size_t entry = 0; entry + entrySize <= customDisplay->size(); entry += entrySize) {
        uint8_t* first = customDisplay->data() + entry;
        if (std::all_of(first, first + entrySize, [](uint8_t b) { return b == 0; }))
            continue;
        for (size_t i = 0; i < kSubRecordsPerEntry; ++i) {
            uint8_t* id = first + i * SubRecordSize(layout);
            for (size_t b = 0; b < kTargetIdSize; ++b) {
                const size_t from = kTargetIdOffsets[i] + b;
                id[b] = from < targetData.size() ? targetData[from] : 0;
            }
        }
    }
}

CustomDisplayLayout SelectCustomDisplayLayout(const wchar_t* driverVersion)
{
    int a = 0, b = 0, c = 0, d = 0;
    // Fewer than four numbers, as in "9.18.13", counts as unreadable. Text after the fourth number
    // is ignored.
    if (!driverVersion || swscanf(driverVersion, L"%d.%d.%d.%d", &a, &b, &c, &d) != 4)
        return CustomDisplayLayout::k840;
    return std::make_tuple(a, b, c, d) < kLongerLayoutVersion ? CustomDisplayLayout::k816
                                                              : CustomDisplayLayout::k840;
}

// 1920 (0x0780) is stored as 80 07. The size must not exceed 4, because a 32-bit value can't be
// shifted by 32 or more.
void PutLittleEndian(uint8_t* at, uint32_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The field needs at least one byte, since the copy length is worked out as fieldSize - 1.
void WriteCustomModeName(uint8_t* field, size_t fieldSize, const DriverModeValues& values)
{
    // Large enough for three ints of any value: the longest text is 46 characters.
    char name[64] = {};
    snprintf(name, sizeof(name), "CUST:%dx%dx%d.000Hz", values.width, values.height, values.refresh);
    memset(field, 0, fieldSize);
    // A name that is too long is cut, and the last byte stays zero as its terminator.
    memcpy(field, name, std::min(strlen(name), fieldSize - 1));
}
