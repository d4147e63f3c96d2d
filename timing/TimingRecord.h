#pragma once
// The video timing record shared by the timing pages, the "WINT" and "WP3S"
// commands, the blend dialogs and the graphics-driver custom timing.

#include <cstdint>

struct __st_timing__ {
    int32_t m_PixelRate;      // pixel clock in 10 kHz (14850 is 148.50 MHz)
    int32_t m_Hactive;        // active pixels per line
    int32_t m_HBlank;         // total pixels per line minus m_Hactive
    int32_t m_Vactive;        // active lines
    int32_t m_VBlank;         // total lines minus m_Vactive
    int32_t m_HFrontPorch;
    int32_t m_HSyncTime;
    int32_t m_VFrontPorch;
    int32_t m_VSyncTime;
    int32_t m_HSize;          // whole picture (the whole wall for a tiled mode)
    int32_t m_VSize;
    int32_t m_One_Hactive;    // one screen of the tiling
    int32_t m_One_Vactive;
    int32_t m_HPolarity;      // 1 positive, 0 negative
    int32_t m_VPolarity;
    int32_t m_HBorder;
    int32_t m_VBorder;
    int32_t m_BWide;          // non-zero for a wide (tiled) picture
    int32_t m_WideHActive;
    int32_t m_Hz;             // refresh in whole Hz
    int32_t m_minimum_Blend;
    int32_t m_SingleTimingOfWidemode;
    int32_t m_split_type;     // rows in the high nibble, columns in the low one (0x11 is 1x1)

    friend bool operator==(const __st_timing__&, const __st_timing__&) = default;
};

static_assert(sizeof(__st_timing__) == 23 * sizeof(int32_t), "the record is 23 packed integers");
