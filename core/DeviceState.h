#pragma once
// What the program knows about the connected processor. Device
// initialisation fills it after every connection; pages read it instead of
// asking the processor again. Tables are indexed by channel or slot number
// minus 1. A fresh block is all zeros with empty lists and maps.
//
// The block is large (one record per channel); it lives inside the
// application object and is never copied.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/String.h"
#include "timing/TimingRecord.h"

// Per-channel grid tables of the application and the screen-cell tables.
constexpr int kChannelTableSize = 507;
// Cells of a wall at most: the fusion layout makes no more, and the cell
// tables hold them all.
constexpr int kMaxWallCells = 500;
// Presence tables and the output list (alone boards are 320 and up).
constexpr int kPresenceTableSize = 607;
// Input and output channel records.
constexpr int kChannelRecordCount = 707;
// Video walls: A (id 1) and B (id 2).
constexpr int kWallTableCount = 2;

// The PC's display adapters, written by the correction window's set-up and
// read by the graphics-driver custom timing.
struct AdapterInfo {
    int32_t windowsMajorVersion = 0;
    int32_t windowsMinorVersion = 0;
    uint8_t nvidiaAdapter = 0;
    uint8_t amdAtiAdapter = 0;
};

// Feature list of one present output: the second answer value of "GMDS" for
// each query number, in this order of position.
enum OutputFeature {
    kFeatureQuery1 = 0,
    kFeatureInputTiming = 1,   // query 2: "RINT" and "GRSM" are read
    kFeatureOutputRoute = 2,   // query 3: "ROUT" is read
    kFeatureFourPoint = 3,     // query 4: "GW4P"
    kFeatureCurve = 4,         // query 5: "GW9P"
    kFeatureDensity = 5,       // query 6: "GW5P"
    kFeatureMultiPoint = 6,    // query 7
    kFeatureQuery15 = 7,
    kFeatureBlend = 8,         // query 8: blend values
    kFeatureBlackLevel = 9,    // query 9: black-level values
    kFeatureColour = 10,       // query 10: colour curves
    kFeatureFilter = 11,       // query 11: filter value
    kFeatureTime = 12,         // query 12: time values
    kFeatureQuery17 = 13,      // query 17
    kFeatureCount = 14,
};

// The "GMDS" query number behind each feature position.
inline constexpr std::array<int, kFeatureCount> kFeatureQueries{1, 2, 3, 4, 5, 6, 7, 15, 8, 9, 10, 11, 12, 17};

// One output channel. The black-level and colour members after
// function519Unsupported hold what the black-level and colour pages keep per
// channel; the pages read them when a channel becomes current.
struct ChannelState {
    uint8_t routAnswered = 0;           // 255 after the board answered "ROUT"
    __st_timing__ outputTiming{};       // "GETR": rate, active sizes, blanking
    __st_timing__ inputTiming{};        // "RINT": the same five fields
    int32_t bandWidths[4] = {};         // "RBDW", one per edge
    // "RBDP": per edge, first set (A, B, C) and second set (D, E, F).
    double bandParamA[4] = {};
    double bandParamB[4] = {};
    double bandParamC[4] = {};
    double bandParamD[4] = {};
    double bandParamE[4] = {};
    double bandParamF[4] = {};
    uint8_t blendLevelRead = 0;         // 1 when "RBLT" answered
    double blendLevelParams[4] = {};    // "RBLP"
    int32_t blendLevelType = 0;         // "RBLT"
    int32_t bandType = 0;               // "RBDT"
    uint8_t bandEnable = 0;             // "RBDE" non-zero
    int32_t zoneLevels[13] = {};        // the last zone's "RBLV" values
    int32_t leakPairs[4][2] = {};       // "RLKT"
    int32_t blackLevelEnable = 0;       // "RBLE"
    int32_t filterValue = 0;            // "RFLI"; -1 after a failed read
    uint8_t readOk = 0;                 // 1 while every read of the channel succeeded
    uint8_t warpSupported = 0;          // feature 4, 5 or 6 reported
    uint8_t multiPointSupported = 0;    // feature 7 reported
    int32_t warpModePlusOne = 0;        // "GWPM" mode + 1; 1 without one
    int32_t featureValue17 = 0;         // third answer value of feature query 17
    int32_t resolutionMode[5] = {};     // "GRSM" of the output board
    int32_t timeValues[2] = {};         // "RTIM"
    uint8_t function519Unsupported = 0; // "GFNU" 519 not reported as supported

    int32_t levelValues[8] = {};        // "RLVT": the black-level page's level record
    int32_t zoneTable[9][13] = {};      // "RBLV" of zones 0 to 8, column by zone
    uint8_t colourCurvesRead = 0;       // 1 once the curves below came from the board
    uint8_t colourCurves[3][256] = {};  // red, green, blue; white is derived by the page
};

// One input channel.
struct InputChannelState {
    // The board's input timing ("RINT"): rate, active sizes, blanking, front
    // porches, sync widths, polarities and pixel rate.
    __st_timing__ inputTiming{};
    uint8_t readOk = 0;                 // 0 after a failed input timing read
};

// Port description of one present input board.
struct InputPortInfo {
    int32_t typeCode = 0;               // "GCTP"; 254 = DP/DVI board
    CString typeName;
    CString portName;
    // "GETR" values 0 to 4.
    int32_t refreshRate = 0;
    int32_t hTotal = 0;
    int32_t hActive = 0;
    int32_t vTotal = 0;
    int32_t vActive = 0;
    int32_t signalPresent = 0;          // 1 when the refresh rate is non-zero
    std::vector<int> portTypes;         // "GPTN" (0 as 1000); DP/DVI boards only
};

// An output's current timing, 32 values of which these positions are set.
struct OutputTimingInfo {
    enum Position {
        kHActive = 1,
        kHBlank = 2,
        kVActive = 3,
        kVBlank = 4,
        kRefreshRate = 15,
        kHTotal = 16,
        kVTotal = 17,
        kCount = 32,
    };
    std::array<int32_t, kCount> values{};
};

// Total size of a wall in pixels, as the wall layout page shows it.
struct WallTotalSize {
    int32_t width = 0;
    int32_t height = 0;
};

// A 64-bit result held to the 32-bit range the records keep.
inline int32_t HeldToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// a times b, held to the 32-bit range: sizes made from the processor's
// numbers.
inline int32_t SaturatedProduct(int32_t a, int32_t b)
{
    return HeldToInt32(static_cast<int64_t>(a) * b);
}

// a minus b, held to the 32-bit range: a blanking made from the processor's
// total and active sizes.
inline int32_t SaturatedDifference(int32_t a, int32_t b)
{
    return HeldToInt32(static_cast<int64_t>(a) - b);
}

// a plus b, held to the 32-bit range: a wall's total size made from its
// largest cell edge.
inline int32_t SaturatedSum(int32_t a, int32_t b)
{
    return HeldToInt32(static_cast<int64_t>(a) + b);
}

// A wall's "RCN1"/"RCN2" answer, in the layout the fusion page writes back.
struct WallConfiguration {
    enum Field {
        kLeading = 0,
        kRefreshRate = 1,
        kHTotal = 2,
        kHActive = 3,        // one screen
        kHFrontPorch = 4,
        kHSyncWidth = 5,
        kHSyncPolarity = 6,
        kVTotal = 7,
        kVActive = 8,        // one screen
        kVFrontPorch = 9,
        kVSyncWidth = 10,
        kVSyncPolarity = 11,
        kPixelClock = 12,    // 10 kHz
        kRows = 13,
        kColumns = 14,
        kCount = 19,
    };
    std::array<int32_t, kCount> values{};

    // The counts as far as a wall's cells go (the processor's counts are not
    // trusted): a wall without a row or a column has no cells, so neither
    // count; a wall of more cells than kMaxWallCells keeps its columns and
    // the whole rows that fit, so the cells keep the row-major numbers the
    // processor gives them.
    int Columns() const { return values[kRows] > 0 ? std::clamp(values[kColumns], 0, kMaxWallCells) : 0; }
    int Rows() const
    {
        const int columns = Columns();
        return columns > 0 ? std::clamp(values[kRows], 0, kMaxWallCells / columns) : 0;
    }
    int CellCount() const { return Rows() * Columns(); }
    // One screen's active size times the counts, held to 32 bits.
    WallTotalSize TotalSize() const
    {
        return {SaturatedProduct(values[kHActive], Columns()), SaturatedProduct(values[kVActive], Rows())};
    }
};

// One screen cell in wall pixels ("GOPS" values 2 to 5).
struct ScreenCellRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct DeviceState {
    AdapterInfo adapterInfo;
    int32_t boardId = 0;          // "RDID": selects the built-in timing table
    uint32_t deviceId = 0;        // "RDFN" with 132: top byte 0x84
    uint8_t inputCount = 0;
    int32_t inputPresent[kPresenceTableSize] = {};
    uint8_t outputCount = 0;      // alone boards included
    int32_t outputPresent[kPresenceTableSize] = {};
    // The built-in timing table that applies: its size, names and records.
    int32_t timingTableCount = 0;
    const CString* timingNames = nullptr;
    const __st_timing__* timingTable = nullptr;
    InputChannelState inputChannels[kChannelRecordCount];
    ChannelState outputChannels[kChannelRecordCount];
    // Input board number -> port description; refilled by each initialisation.
    std::map<int, InputPortInfo> inputPorts;
    // Output number -> current output timing; refilled by each initialisation.
    std::map<int, OutputTimingInfo> outputTimings;
    // Per wall (A, B) and cell (cell k at k - 1): the output the cell shows,
    // 0 for none. The copy keeps the previous value where a cell read failed.
    int32_t cellOutputs[kWallTableCount][kChannelTableSize] = {};
    int32_t cellOutputsCopy[kWallTableCount][kChannelTableSize] = {};
    // Per wall: the rectangle of each cell read, in cell order.
    std::vector<ScreenCellRect> cellRects[kWallTableCount];
    WallConfiguration wallConfig[kWallTableCount];
    // Per wall: the total size the wall layout page shows.
    WallTotalSize wallTotals[kWallTableCount];
    // Scene numbers of walls 1 and 2 from "GMDS" 14.
    int32_t wallScenes[kWallTableCount] = {};
    // One feature list per present output, in ascending output order.
    std::vector<std::vector<int>> outputFeatures;
    // Present output numbers (from 1) in ascending order, then zeros.
    int32_t outputList[kPresenceTableSize] = {};
    std::vector<int> boardListB;
    std::vector<int> boardListA;
};
