#pragma once
// One video wall as device initialisation reads it (wall 1 addressed "A",
// wall 2 "B").

#include <cstdint>
#include <vector>

#include "framework/String.h"

// Screens of a tiling mode, at most.
constexpr int kWallMaxScreens = 7;
// Splice mode byte of a wall without tiling.
constexpr int kSpliceModeNone = 255;

// Rows in the high four bits, columns in the low four; at most seven.
constexpr int SpliceScreenCount(int spliceMode)
{
    const int screens = ((spliceMode >> 4) & 0xF) * (spliceMode & 0xF);
    return screens < kWallMaxScreens ? screens : kWallMaxScreens;
}

// The wall's input timing as "RINT" reports it and "WINT" writes it.
struct WallInputTiming {
    int32_t refreshRate;    // Hz
    int32_t hTotal;
    int32_t hActive;
    int32_t hFrontPorch;
    int32_t hSyncWidth;
    int32_t hSyncPolarity;
    int32_t vTotal;
    int32_t vActive;
    int32_t vFrontPorch;
    int32_t vSyncWidth;
    int32_t vSyncPolarity;
    int32_t pixelClock;     // 10 kHz units
};
static_assert(sizeof(WallInputTiming) == 48);

// One window of a device scene, from nine reply values.
struct SceneWindowEntry {
    uint8_t state;          // 255: the wall layout page skips the entry
    uint8_t windowId;
    uint8_t source;         // input shown in the window
    uint8_t extraByte;
    uint16_t extraWord;
    int32_t x0, y0, x1, y1; // corners in wall pixels
};

// Four blend values of one screen, as "RP3W" carries them.
using ScreenBandValues = int32_t[4];

struct ScreenWallRecord {
    int32_t id = 0;               // 1 or 2
    int32_t enabled = 0;
    int32_t sceneActive = 0;
    int32_t customResolution = 0; // function 544 supported
    int32_t remapSupported = 0;   // function 800 supported
    int32_t currentScene = 0;
    // The five "GRSM" values.
    int32_t timingList = 0;       // which built-in timing-name list is offered
    int32_t maxScreens = 0;
    int32_t layoutClass = 0;      // 0: 1xN modes only, 1: every mode
    int32_t rateClass = 0;
    int32_t bandEdit = 0;
    WallInputTiming inputTiming{};
    int32_t spliceMode = 0;
    int32_t clockFlag = 0;
    int32_t bandValues[kWallMaxScreens][4] = {};
    int32_t screenPairs[kWallMaxScreens][2] = {};
    std::vector<SceneWindowEntry> sceneWindows;
    std::vector<CString> customModeFields; // every field of the "RCMT" answer

    void ClearSceneWindows() { sceneWindows.clear(); }
    void AddSceneWindow(const SceneWindowEntry& entry) { sceneWindows.push_back(entry); }
    void SetCustomModeFields(std::vector<CString> fields) { customModeFields = std::move(fields); }
    std::vector<CString> GetCustomModeFields() const { return customModeFields; }
    void SetCurrentScene(int scene) { currentScene = scene; }
};
