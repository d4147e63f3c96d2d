/*
 * Checks the resolution record, a set of text columns, against the numeric timing it is filled
 * from and compared with. Most tests fill a record through FromTiming, change a column or none,
 * and ask MatchesTiming about the same 1080p60 timing. The column table kResInfoColumns drives the
 * checks that go column by column, so a column added there is covered by the mismatch test without
 * further work. The last test pins the text-to-number reading for odd and oversized input.
 */
#include "timing/ResInfo.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/timing/timing_test_support.h"
#include "timing/BuiltInTimings.h"

namespace {

TEST(ResInfoFromTiming, FillsEveryColumnWithWholeMegahertz)
{
    // FromTiming fills the record it is called on and also returns it, so both must be equal.
    stResInfo record;
    const stResInfo copy = record.FromTiming(Timing1080p60(1, 0));
    EXPECT_EQ(copy, record);
    const struct {
        const char* column;
        const wchar_t* text;
    } expected[] = {
        {"h_pix", L"1920"},       {"v_pix", L"1080"},        {"update_hz", L"60"},       {"h_active_pix", L"1920"},
        {"v_active_pix", L"1080"}, {"h_front_pix", L"88"},   {"v_front_pix", L"4"},      {"h_sysc_width_pix", L"44"},
        {"v_sysc_width_pix", L"5"}, {"h_total", L"2200"},    {"v_total", L"1125"},       {"h_pol", L"1"},
        {"v_pol", L"0"},           {"pix_clock", L"148"},
    };
    // The loop below indexes both tables together, so a differing length has to end the test
    // first.
    ASSERT_EQ(std::size(expected), kResInfoColumns.size());
    for (size_t i = 0; i < kResInfoColumns.size(); ++i) {
        EXPECT_STREQ(kResInfoColumns[i].name, expected[i].column);
        EXPECT_EQ(record.*kResInfoColumns[i].field, expected[i].text) << expected[i].column;
    }
}

TEST(ResInfoMatchesTiming, RecordedAndTypedClocksBothMatch)
{
    stResInfo recorded;
    recorded.FromTiming(Timing1080p60(1, 0));
    EXPECT_TRUE(recorded.MatchesTiming(Timing1080p60(1, 0)));

    // The recorded clock is the whole "148", a typed one has decimals; both must find the same
    // timing.
    stResInfo typed = recorded;
    typed.pix_clock = L"148.5000";
    EXPECT_TRUE(typed.MatchesTiming(Timing1080p60(1, 0)));
}

TEST(ResInfoMatchesTiming, WidthAndHeightTakeNoPart)
{
    stResInfo record;
    record.FromTiming(Timing1080p60(1, 0));
    record.h_pix = L"1919";
    record.v_pix = L"";
    EXPECT_TRUE(record.MatchesTiming(Timing1080p60(1, 0)));
}

// Each compared column on its own breaks the match.
TEST(ResInfoMatchesTiming, EveryOtherColumnMustAgree)
{
    for (const ResInfoColumn& column : kResInfoColumns) {
        const std::string name = column.name;
        if (name == "h_pix" || name == "v_pix")
            continue;
        stResInfo record;
        record.FromTiming(Timing1080p60(1, 0));
        // No column of this timing holds 7, so the change is a real difference whichever column it
        // lands in.
        record.*column.field = L"7";
        EXPECT_FALSE(record.MatchesTiming(Timing1080p60(1, 0))) << name;
    }
    // A record never filled matches nothing.
    EXPECT_FALSE(stResInfo().MatchesTiming(Timing1080p60(1, 0)));
}

// Every built-in 4K timing survives the trip through a resolution record.
TEST(ResInfoMatchesTiming, BuiltInTimingsMatchTheirRecords)
{
    for (const auto& [name, timing] : BuiltIn4K60Timings()) {
        stResInfo record;
        EXPECT_TRUE(record.FromTiming(timing).MatchesTiming(timing)) << name.GetString();
    }
}

TEST(TextToInt, ReadsAsAtoiDoes)
{
    // Reading stops at the first character that is no digit, so "148.5000" gives 148. A sign
    // counts only directly before a digit, which makes "- 5" zero, and values beyond int are
    // clamped to its ends.
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"148.5000", 148}, {L"", 0},           {L"  -12x", -12},      {L"+7", 7},
        {L"abc", 0},        {L"\t 60", 60},     {L"- 5", 0},           {L"99999999999", INT_MAX},
        {L"-99999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

} // namespace
