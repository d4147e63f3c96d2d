#pragma once
// stWindowInfo: one window of the wall layout page, and the 232-byte record
// of the local scene files "Screen%d.srf" (little-endian, no header).
//
// Canvas coordinates are client pixels of the page. rcWall is kept in scaled
// coordinates: canvas coordinates times wall width over canvas width, so it
// holds the wall rectangle plus the canvas offset; frames subtract the offset.

#include <windows.h>

#include <cstddef>
#include <cstdint>

constexpr int kWindowNameSize = 64;

#pragma pack(push, 4)
struct stWindowInfo {
    RECT rcCanvas{};
    RECT rcCanvasRestore{};
    RECT rcBtnClose{};
    RECT rcBtnRestore{};
    RECT rcBtnFull{};
    RECT rcBtnSnap{};
    RECT rcTitle{};
    int32_t nZOrder = 1;
    int32_t nSource = 1;
    char szName[kWindowNameSize] = {};
    int32_t nWindowId = 1;
    RECT rcWall{};
    RECT rcWallRestore{};
    int32_t nFullWall = 0;
    int32_t nZoomState = 0;
    uint8_t bLocked = 0;
};
#pragma pack(pop)

constexpr std::size_t kWindowRecordSize = 232;

static_assert(sizeof(RECT) == 16 && sizeof(LONG) == 4);
static_assert(sizeof(stWindowInfo) == kWindowRecordSize);
static_assert(offsetof(stWindowInfo, rcCanvasRestore) == 16);
static_assert(offsetof(stWindowInfo, rcBtnClose) == 32);
static_assert(offsetof(stWindowInfo, rcBtnRestore) == 48);
static_assert(offsetof(stWindowInfo, rcBtnFull) == 64);
static_assert(offsetof(stWindowInfo, rcBtnSnap) == 80);
static_assert(offsetof(stWindowInfo, rcTitle) == 96);
static_assert(offsetof(stWindowInfo, nZOrder) == 112);
static_assert(offsetof(stWindowInfo, nSource) == 116);
static_assert(offsetof(stWindowInfo, szName) == 120);
static_assert(offsetof(stWindowInfo, nWindowId) == 184);
static_assert(offsetof(stWindowInfo, rcWall) == 188);
static_assert(offsetof(stWindowInfo, rcWallRestore) == 204);
static_assert(offsetof(stWindowInfo, nFullWall) == 220);
static_assert(offsetof(stWindowInfo, nZoomState) == 224);
static_assert(offsetof(stWindowInfo, bLocked) == 228);
