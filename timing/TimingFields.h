/*
 * Lets code walk a timing record in a loop instead of naming each field, by pairing a name with a
 * pointer to the member, as the XML serialization does.
 */
#pragma once
// The 23 fields of a timing record with their names, in record order: the
// order of the XML timing files.

#include <array>

#include "timing/TimingRecord.h"

struct TimingField {
    const char* name;
    // Applied to a record with .* or ->* to reach the field. The type admits only int32_t members.
    int32_t __st_timing__::*member;
};

// The count is written out: one entry too many does not compile, but one too few leaves a last
// entry with a null name and member. Names and order both shape the XML, so changing either
// changes which files can be read.
inline constexpr std::array<TimingField, 23> kTimingFields{{
    {"m_PixelRate", &__st_timing__::m_PixelRate},
    {"m_Hactive", &__st_timing__::m_Hactive},
    {"m_HBlank", &__st_timing__::m_HBlank},
    {"m_Vactive", &__st_timing__::m_Vactive},
    {"m_VBlank", &__st_timing__::m_VBlank},
    {"m_HFrontPorch", &__st_timing__::m_HFrontPorch},
    {"m_HSyncTime", &__st_timing__::m_HSyncTime},
    {"m_VFrontPorch", &__st_timing__::m_VFrontPorch},
    {"m_VSyncTime", &__st_timing__::m_VSyncTime},
    {"m_HSize", &__st_timing__::m_HSize},
    {"m_VSize", &__st_timing__::m_VSize},
    {"m_One_Hactive", &__st_timing__::m_One_Hactive},
    {"m_One_Vactive", &__st_timing__::m_One_Vactive},
    {"m_HPolarity", &__st_timing__::m_HPolarity},
    {"m_VPolarity", &__st_timing__::m_VPolarity},
    {"m_HBorder", &__st_timing__::m_HBorder},
    {"m_VBorder", &__st_timing__::m_VBorder},
    {"m_BWide", &__st_timing__::m_BWide},
    {"m_WideHActive", &__st_timing__::m_WideHActive},
    {"m_Hz", &__st_timing__::m_Hz},
    {"m_minimum_Blend", &__st_timing__::m_minimum_Blend},
    {"m_SingleTimingOfWidemode", &__st_timing__::m_SingleTimingOfWidemode},
    {"m_split_type", &__st_timing__::m_split_type},
}};
