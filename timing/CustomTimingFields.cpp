/*
 * Turns text typed for a custom timing into numbers. One path checks and converts a pixel clock,
 * the other reads two size texts as a single hexadecimal number. Both walk the characters
 * themselves, so no locale or floating-point rounding enters. The clock path tells its caller why
 * a text was refused, while the size path simply stops at the first character that is not a
 * hexadecimal digit.
 */
#include "timing/CustomTimingFields.h"

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

int HexDigit(wchar_t c)
{
    if (IsDigit(c))
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

} // namespace

bool IsDecimalDigits(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int k = 0; k < text.GetLength(); ++k)
        if (!IsDigit(text[k]))
            return false;
    return true;
}

ClockTextResult PixelClockTextToUnits(const CString& text, uint32_t* units)
{
    const int point = text.Find(L'.');
    const CString whole = point < 0 ? text : text.Left(point);
    const CString fraction = point < 0 ? CString() : text.Mid(point + 1);
    if ((whole.IsEmpty() && fraction.IsEmpty()) || (!whole.IsEmpty() && !IsDecimalDigits(whole)) ||
        (!fraction.IsEmpty() && !IsDecimalDigits(fraction)))
        return ClockTextResult::NotANumber;

    // Whole megahertz, with leading zeros dropped; anything longer than the
    // limit's digits is above it.
    uint64_t megahertz = 0;
    for (int k = 0; k < whole.GetLength(); ++k) {
        megahertz = megahertz * 10 + static_cast<uint64_t>(whole[k] - L'0');
        // Testing after each digit keeps the value small however long the text is: it never passes
        // 6009 before the return.
        if (megahertz > kCustomClockLimitMhz)
            return ClockTextResult::TooHigh;
    }
    bool fractionNonZero = false;
    for (int k = 0; k < fraction.GetLength(); ++k)
        fractionNonZero = fractionNonZero || fraction[k] != L'0';
    // "600" and "600.00" pass, "600.001" is refused.
    if (megahertz == kCustomClockLimitMhz && fractionNonZero)
        return ClockTextResult::TooHigh;

    const auto digit = [&fraction](int k) { return k < fraction.GetLength() ? fraction[k] - L'0' : 0; };
    uint32_t value = static_cast<uint32_t>(megahertz) * 100 + static_cast<uint32_t>(digit(0) * 10 + digit(1));
    // The third decimal alone decides the rounding, and the carry may reach the megahertz:
    // "599.999" gives 59999, then 60000.
    if (digit(2) >= 5)
        ++value;
    *units = value;
    return ClockTextResult::Ok;
}

std::optional<uint32_t> CombinedSizeValue(const CString& width, const CString& height)
{
    const CString text = width + height;
    uint64_t value = 0;
    for (int k = 0; k < text.GetLength(); ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Counts value, not length, so leading zeros cost nothing.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}
