#pragma once
// The byte layouts of the NVIDIA driver's custom display modes: the values a
// timing becomes and the registry values built from them. Pure functions; the
// registry writer is DriverCustomTiming.h.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "timing/TimingRecord.h"

// What the driver is told about one timing.
struct DriverModeValues {
    int width = 0;
    int height = 0;
    int hTotal = 0;
    int vTotal = 0;
    int hFrontPorch = 0;
    int hSyncTime = 0;
    int vFrontPorch = 0;
    int vSyncTime = 0;
    int pixelClock = 0;    // 10 kHz
    int refresh = 0;       // Hz, rounded
    int hNegativeSync = 0; // 1 for a negative polarity
    int vNegativeSync = 0;
    int colourDepth = 32;
};

// The driver's values of a timing; nothing when its totals are not positive.
bool DeriveDriverModeValues(const __st_timing__& timing, DriverModeValues* values);

// A clock above 330 MHz is beyond one link: the horizontal values and the
// clock are halved.
constexpr int32_t kHalvingPixelRate = 33000;
__st_timing__ HalveFastTiming(const __st_timing__& timing);

// Windows 5 "CUST_MODE": one 92-byte entry, then zeros.
constexpr size_t kXpCustomModeSize = 460;
std::vector<uint8_t> BuildXpCustomMode(const DriverModeValues& values);

// Windows 6 and later "CustomDisplay": 11 entries of three equal sub-records,
// only the first entry filled. Drivers before 9.18.13.4043 use 272-byte
// sub-records, later ones 280-byte ones; only the front of the built array is
// written.
enum class CustomDisplayLayout { k816, k840 };
size_t CustomDisplayEntrySize(CustomDisplayLayout layout);
size_t CustomDisplayBuiltSize(CustomDisplayLayout layout);
size_t CustomDisplayWrittenSize(CustomDisplayLayout layout);
std::vector<uint8_t> BuildCustomDisplay816(const DriverModeValues& values);
std::vector<uint8_t> BuildCustomDisplay840(const DriverModeValues& values);

// Copies the target ids of the adapter's "NV_TargetData" (bytes 16-19, 36-39
// and 52-55; missing bytes read as zero) into the three sub-records of every
// entry that holds a mode.
void PutCustomDisplayTargetIds(CustomDisplayLayout layout, const std::vector<uint8_t>& targetData,
                               std::vector<uint8_t>* customDisplay);

// The layout for a driver version text "a.b.c.d", compared as four numbers;
// a text that is not four numbers gets the later layout.
CustomDisplayLayout SelectCustomDisplayLayout(const wchar_t* driverVersion);

// Stores the low `size` bytes of a value, least significant first.
void PutLittleEndian(uint8_t* at, uint32_t value, size_t size);
// "CUST:<width>x<height>x<refresh>.000Hz", zero-padded to the field.
void WriteCustomModeName(uint8_t* field, size_t fieldSize, const DriverModeValues& values);
