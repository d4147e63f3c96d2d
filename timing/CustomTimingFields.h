#pragma once
// Checks and conversions for the fields of a wall's custom timing frame
// ("WCMT"), whose values travel as text between "," separators.

#include <cstdint>
#include <optional>

#include "framework/String.h"

// The highest pixel clock a custom timing may have, MHz.
constexpr int kCustomClockLimitMhz = 600;

// True when the text is one or more decimal digits and nothing else.
bool IsDecimalDigits(const CString& text);

enum class ClockTextResult {
    Ok,
    NotANumber, // not digits with at most one decimal point
    TooHigh,    // above kCustomClockLimitMhz
};

// A pixel clock typed in MHz as units of 10 kHz, rounded half up from the
// decimal text itself (148.555 gives 14856).
ClockTextResult PixelClockTextToUnits(const CString& text, uint32_t* units);

// The width text followed by the height text read as a hexadecimal number
// ("1920", "1080" give 0x19201080): the leading hexadecimal part, 0 when
// there is none; nothing when it needs more than 32 bits.
std::optional<uint32_t> CombinedSizeValue(const CString& width, const CString& height);
