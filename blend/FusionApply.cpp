/*
 * Translates between the texts of a resolution record, the numbers of a wall configuration and the
 * text of a cell command. WallConfigurationValues turns a record into numbers and
 * ResolutionFromWallConfiguration turns reported numbers back into a record, so the two must agree
 * on units, above all on the clock. MatchesWallConfiguration compares the same fields, but more
 * coarsely. The functions keep no state and can be called in any order.
 */
#include "blend/FusionApply.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int kDviPortType = 8;
constexpr int kDpPortType = 9;

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// Only the exact text "0" gives 0; empty text or anything else counts as 1.
int Polarity(const CString& text)
{
    return text == L"0" ? 0 : 1;
}

// A character outside ASCII becomes one '?', so the result can be compared with the narrow strings
// of the mode table.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return narrow;
}

} // namespace

int PixelClockToDevice(const CString& pixClock)
{
    const wchar_t* p = pixClock.GetString();
    while (*p == L' ')
        ++p;
    long long hundredths = 0;
    // Held to INT_MAX at each digit, so a long run of digits can't overflow, and the
    // multiplication by 100 below still fits in 64 bits.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        hundredths = std::min<long long>(hundredths * 10 + (*p - L'0'), INT_MAX);
    hundredths *= 100;
    if (*p == L'.') {
        ++p;
        // The first decimal counts 10 and the second 1; the scale then reaches 0 and the next
        // digit only rounds. "148.507" gives 14800 + 50 + 0, and the 7 lifts it to 14851. "74.2"
        // stops at scale 1 and gives 7420 without rounding.
        int scale = 10;
        for (; scale > 0 && *p >= L'0' && *p <= L'9'; ++p, scale /= 10)
            hundredths += (*p - L'0') * scale;
        if (scale == 0 && *p >= L'5' && *p <= L'9')
            ++hundredths;
    }
    return static_cast<int>(std::min<long long>(hundredths, INT_MAX));
}

std::array<int, kWallConfigurationValues> WallConfigurationValues(const stResInfo& r, int rows, int columns)
{
    return {1,
            TextToInt(r.update_hz),
            TextToInt(r.h_total),
            TextToInt(r.h_active_pix),
            TextToInt(r.h_front_pix),
            TextToInt(r.h_sysc_width_pix),
            Polarity(r.h_pol),
            TextToInt(r.v_total),
            TextToInt(r.v_active_pix),
            TextToInt(r.v_front_pix),
            TextToInt(r.v_sysc_width_pix),
            Polarity(r.v_pol),
            PixelClockToDevice(r.pix_clock),
            rows,
            columns,
            0,
            0,
            0,
            0,
            2};
}

std::string OutputPositionFrame(int cell, int firstOutput, std::span<const int> listed, const ScreenCellRect& rect)
{
    // With no first output and 4 and 7 listed, 4 fills the port field and only 7 follows the
    // rectangle. With first output 3, both 4 and 7 follow. With neither, the port is 0.
    const bool listedFirst = firstOutput == 0 && !listed.empty();
    const int port = listedFirst ? listed[0] : firstOutput;
    // Six numbers of at most 11 characters and 12 fixed characters make 78, so the head fits
    // without being cut.
    char head[96];
    std::snprintf(head, sizeof head, "<SOPS,%dA,%d,%d,%d,%d,%d", cell + 1, port, rect.left, rect.top, rect.right,
                  rect.bottom);
    std::string frame = head;
    for (size_t i = listedFirst ? 1 : 0; i < listed.size(); ++i)
        frame += "," + std::to_string(listed[i]);
    return frame + ">";
}

bool IsDviDpBoard(const InputPortInfo& board)
{
    // The whole list is compared, so the same two types in reverse order, or with a third one, do
    // not count.
    return board.portTypes == std::vector<int>{kDviPortType, kDpPortType};
}

bool HasDviDpBoard(const std::map<int, InputPortInfo>& boards)
{
    return std::any_of(boards.begin(), boards.end(), [](const auto& entry) { return IsDviDpBoard(entry.second); });
}

SpliceModeCheck CheckSpliceMode(const std::map<std::string, std::vector<std::string>>& table, int rows,
                                int columns, const stResInfo& record)
{
    // The layout is looked up first, rows before columns, so a resolution is refused only for a
    // layout the table knows.
    const auto allowed = table.find(std::to_string(rows) + "*" + std::to_string(columns));
    if (allowed == table.end())
        return SpliceModeCheck::LayoutRefused;
    const std::string resolution =
        Narrow(record.h_active_pix) + "*" + Narrow(record.v_active_pix) + "*" + Narrow(record.update_hz);
    // Compared as text, not as numbers: "060" in the record would not match "60" in the table.
    const bool listed = std::find(allowed->second.begin(), allowed->second.end(), resolution) != allowed->second.end();
    return listed ? SpliceModeCheck::Allowed : SpliceModeCheck::ResolutionRefused;
}

bool MatchesWallConfiguration(const stResInfo& r, const WallConfiguration& configuration)
{
    using F = WallConfiguration;
    const auto& v = configuration.values;
    const std::pair<const CString*, int> fields[] = {
        {&r.update_hz, v[F::kRefreshRate]},       {&r.h_total, v[F::kHTotal]},
        {&r.v_total, v[F::kVTotal]},              {&r.h_active_pix, v[F::kHActive]},
        {&r.v_active_pix, v[F::kVActive]},        {&r.h_front_pix, v[F::kHFrontPorch]},
        {&r.v_front_pix, v[F::kVFrontPorch]},     {&r.h_sysc_width_pix, v[F::kHSyncWidth]},
        {&r.v_sysc_width_pix, v[F::kVSyncWidth]}, {&r.h_pol, v[F::kHSyncPolarity]},
        {&r.v_pol, v[F::kVSyncPolarity]},         {&r.pix_clock, v[F::kPixelClock] / 100},
    };
    return std::all_of(std::begin(fields), std::end(fields),
                       [](const auto& field) { return TextToInt(*field.first) == field.second; });
}

stResInfo ResolutionFromWallConfiguration(const WallConfiguration& configuration)
{
    using F = WallConfiguration;
    const auto& v = configuration.values;
    stResInfo r;
    // The configuration has no separate picture size, so the active size fills both pairs of
    // fields; ResolutionLabel reads the first pair.
    r.h_pix = r.h_active_pix = Decimal(v[F::kHActive]);
    r.v_pix = r.v_active_pix = Decimal(v[F::kVActive]);
    r.update_hz = Decimal(v[F::kRefreshRate]);
    r.h_front_pix = Decimal(v[F::kHFrontPorch]);
    r.v_front_pix = Decimal(v[F::kVFrontPorch]);
    r.h_sysc_width_pix = Decimal(v[F::kHSyncWidth]);
    r.v_sysc_width_pix = Decimal(v[F::kVSyncWidth]);
    r.h_total = Decimal(v[F::kHTotal]);
    r.v_total = Decimal(v[F::kVTotal]);
    r.h_pol = Decimal(v[F::kHSyncPolarity]);
    r.v_pol = Decimal(v[F::kVSyncPolarity]);
    // In MHz with the fraction the processor counts, so applying the record
    // again sends the same clock.
    const int clock = std::max(v[F::kPixelClock], 0);
    // 14805 becomes "148.0500"; without the two-digit padding it would read 148.5.
    // PixelClockToDevice turns the text back into 14805. A negative clock is held to 0 above, so
    // no sign gets into the fraction.
    r.pix_clock.Format(L"%d.%02d00", clock / 100, clock % 100);
    return r;
}

CString ResolutionLabel(const stResInfo& record)
{
    return record.h_pix + L" x " + record.v_pix + L"@" + record.update_hz + L"HZ";
}
