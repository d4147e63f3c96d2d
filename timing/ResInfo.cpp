/*
 * Converts between the integers of a timing and a table row that holds them as text. FromTiming
 * writes the texts and MatchesTiming reads them back through TextToInt, using the same sums and
 * the same division, so a row filled from a timing matches it. The column table pairs each column
 * name with its member, which lets code walk a row in column order.
 */
#include "timing/ResInfo.h"

#include <climits>

const std::array<ResInfoColumn, 14> kResInfoColumns{{
    {"h_pix", &stResInfo::h_pix},
    {"v_pix", &stResInfo::v_pix},
    {"update_hz", &stResInfo::update_hz},
    {"h_active_pix", &stResInfo::h_active_pix},
    {"v_active_pix", &stResInfo::v_active_pix},
    {"h_front_pix", &stResInfo::h_front_pix},
    {"v_front_pix", &stResInfo::v_front_pix},
    {"h_sysc_width_pix", &stResInfo::h_sysc_width_pix},
    {"v_sysc_width_pix", &stResInfo::v_sysc_width_pix},
    {"h_total", &stResInfo::h_total},
    {"v_total", &stResInfo::v_total},
    {"h_pol", &stResInfo::h_pol},
    {"v_pol", &stResInfo::v_pol},
    {"pix_clock", &stResInfo::pix_clock},
}};

namespace {

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

int TextToInt(const CString& text)
{
    const wchar_t* p = text.GetString();
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r'))
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        // Stops before a long text can overflow the 64-bit value. One more than INT_MAX is still
        // let through, because with a minus sign it is exactly INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    // The sign has to be applied before the limits: 2147483648 is cut to INT_MAX, but -2147483648
    // is kept.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

stResInfo stResInfo::FromTiming(const __st_timing__& timing)
{
    h_pix = h_active_pix = Decimal(timing.m_Hactive);
    v_pix = v_active_pix = Decimal(timing.m_Vactive);
    update_hz = Decimal(timing.m_Hz);
    h_front_pix = Decimal(timing.m_HFrontPorch);
    v_front_pix = Decimal(timing.m_VFrontPorch);
    h_sysc_width_pix = Decimal(timing.m_HSyncTime);
    v_sysc_width_pix = Decimal(timing.m_VSyncTime);
    h_total = Decimal(timing.m_Hactive + timing.m_HBlank);
    v_total = Decimal(timing.m_Vactive + timing.m_VBlank);
    h_pol = Decimal(timing.m_HPolarity);
    v_pol = Decimal(timing.m_VPolarity);
    // Integer division drops the fraction, so 14850 and 14835 both give "148".
    pix_clock = Decimal(timing.m_PixelRate / 100);
    return *this;
}

bool stResInfo::MatchesTiming(const __st_timing__& timing) const
{
    // The entries refer to the texts instead of copying them, so the list is valid only within
    // this call.
    const struct {
        const CString& text;
        int expected;
    } checks[] = {
        {update_hz, timing.m_Hz},
        {h_total, timing.m_Hactive + timing.m_HBlank},
        {v_total, timing.m_Vactive + timing.m_VBlank},
        {h_active_pix, timing.m_Hactive},
        {v_active_pix, timing.m_Vactive},
        {h_front_pix, timing.m_HFrontPorch},
        {v_front_pix, timing.m_VFrontPorch},
        {h_sysc_width_pix, timing.m_HSyncTime},
        {v_sysc_width_pix, timing.m_VSyncTime},
        {h_pol, timing.m_HPolarity},
        {v_pol, timing.m_VPolarity},
        {pix_clock, timing.m_PixelRate / 100},
    };
    // A text without digits reads as 0, so an empty polarity matches a timing whose polarity is 0.
    for (const auto& check : checks)
        if (TextToInt(check.text) != check.expected)
            return false;
    return true;
}
