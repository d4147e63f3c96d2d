#pragma once
// What the program knows about the connected processor. Device
// initialisation fills it after every connection; pages read it instead of
// asking the processor again. Tables are indexed by channel or slot number
// minus 1. A fresh block is all zeros with empty lists.

#include <cstdint>
#include <vector>

// Per-channel grid tables of the application and the screen-cell tables.
constexpr int kChannelTableSize = 507;
// Presence tables and the output list (alone boards are 320 and up).
constexpr int kPresenceTableSize = 607;

struct DeviceState {
    int32_t boardId = 0;          // "RDID": selects the built-in timing table
    uint32_t deviceId = 0;        // "RDFN" with 132: top byte 0x84
    uint8_t inputCount = 0;
    int32_t inputPresent[kPresenceTableSize] = {};
    uint8_t outputCount = 0;
    int32_t outputPresent[kPresenceTableSize] = {};
    // One feature list per present output, in ascending output order.
    std::vector<std::vector<int>> outputFeatures;
    // Present output numbers (from 1) in ascending order, then zeros.
    int32_t outputList[kPresenceTableSize] = {};
    std::vector<int> boardListB;
    std::vector<int> boardListA;
};
