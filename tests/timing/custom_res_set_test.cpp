// The custom resolution dialog: the field checks and conversions of the
// "WCMT" frame, and the dialog against the simulator with the fields of the
// processor's "RCMT" answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "resources/timingdialogs_ids.h"
#include "tests/timing/dialog_simulator_fixture.h"
#include "timing/CustomTimingFields.h"
#include "timingdialogs/CustomResSet.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Text is in MHz and units are 10 kHz, so 148.5 gives 14850; a third decimal rounds half up,
// 148.555 to 14856. The limit of 600 applies to the exact text, as 600.001 is refused though it
// would round to 60000. Only digits with one optional point pass, so forms the C library parses,
// such as "1e2", "nan" or a leading blank, do not.
TEST(CustomTimingFields, PixelClockTextBecomesRoundedUnits)
{
    struct Case {
        const wchar_t* text;
        ClockTextResult result;
        uint32_t units;
    };
    const Case cases[] = {
        {L"148.5", ClockTextResult::Ok, 14850},         {L"148.50", ClockTextResult::Ok, 14850},
        {L"600", ClockTextResult::Ok, 60000},           {L"600.000", ClockTextResult::Ok, 60000},
        {L"148.555", ClockTextResult::Ok, 14856},       {L"148.554", ClockTextResult::Ok, 14855},
        {L".5", ClockTextResult::Ok, 50},               {L"0", ClockTextResult::Ok, 0},
        {L"600.5", ClockTextResult::TooHigh, 0},        {L"600.001", ClockTextResult::TooHigh, 0},
        {L"00000000000700", ClockTextResult::TooHigh, 0}, {L"148,5", ClockTextResult::NotANumber, 0},
        {L"", ClockTextResult::NotANumber, 0},          {L".", ClockTextResult::NotANumber, 0},
        {L"1e2", ClockTextResult::NotANumber, 0},       {L"-5", ClockTextResult::NotANumber, 0},
        {L" 148", ClockTextResult::NotANumber, 0},      {L"1.2.3", ClockTextResult::NotANumber, 0},
        {L"nan", ClockTextResult::NotANumber, 0},
    };
    for (const Case& c : cases) {
        uint32_t units = 0;
        EXPECT_EQ(c.result, PixelClockTextToUnits(c.text, &units)) << c.text;
        EXPECT_EQ(c.units, units) << c.text;
    }
}

// The decimal digits of width and height are joined and read as one hexadecimal number: 1920 and
// 1080 give 0x19201080 = 421531776. There is no padding, so 2 and 1 give 0x21. Reading stops at
// the first character that is no hex digit, "12x5" giving 0x12, and the nine digits 819204320 no
// longer fit 32 bits and give no value.
TEST(CustomTimingFields, CombinedSizeSpellsWidthAndHeightInHex)
{
    struct Case {
        const wchar_t* width;
        const wchar_t* height;
        std::optional<uint32_t> value;
    };
    const Case cases[] = {
        {L"1920", L"1080", 421531776u}, {L"3840", L"2160", 943726944u}, {L"8192", L"4320", 2173846304u},
        {L"2", L"1", 0x21u},            {L"", L"", 0u},                 {L"12x", L"5", 0x12u},
        {L"81920", L"4320", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, CombinedSizeValue(c.width, c.height)) << c.width << "/" << c.height;
}

// 1920 x 1080 at 60 Hz out, the same with negative syncs in.
const std::vector<int> kCustomValues{60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 1, 14850,
                                     60, 2200, 1920, 88, 44, 0, 1125, 1080, 4, 5, 0, 14850,
                                     16, 32, 0, 2, 1};

class CustomResSetTest : public DialogSimulatorTest {
protected:
    CustomResSetTest() : DialogSimulatorTest(QUADRELLE_TEST_ADDRESS(188)) {}

    void SetUp() override
    {
        // The 29 values and the two leading fields of a frame make up the 31 that the dialog
        // wants.
        Connect([](procsim::DeviceProfile& p) { p.walls[0].answers["RCMT"] = procsim::Ints(kCustomValues); });
    }

    // The fields as the wall page receives them.
    std::vector<CString> ReadFields()
    {
        std::vector<CString> fields;
        // The request is recorded as a frame too, which is why Prepare clears the record and a
        // test that skips Prepare still sees it.
        app_->SendRawCommand("<1B,RCMT>", &fields);
        return fields;
    }

    // Hands the dialog `fields` and the size texts "1920" and "1080"; only
    // what follows is recorded.
    void Prepare(CCustomResSet& dlg, const std::vector<CString>& fields)
    {
        dlg.SetResolutionText(L"1920", L"1080");
        dlg.SetTimingValues(fields);
        boxes_.clear();
        simulator_.ClearRecord();
    }

    // Opens the dialog on `fields`, lets `edit` change it and confirms.
    INT_PTR Confirm(CCustomResSet& dlg, const std::vector<CString>& fields,
                    const std::function<void(CDialog&)>& edit = {})
    {
        Prepare(dlg, fields);
        return Run(dlg, [&](CDialog& open) {
            if (edit)
                edit(open);
            Click(open, IDOK);
        });
    }

    // The list's index is the polarity value itself, 0 or 1; with nothing selected the message
    // returns CB_ERR, which is -1.
    static int Selected(CDialog& dlg, int list)
    {
        return static_cast<int>(dlg.GetDlgItem(list)->SendMessage(CB_GETCURSEL, 0, 0));
    }
};

TEST_F(CustomResSetTest, ShowsTheProcessorsFieldsAndWritesThemBack)
{
    const std::vector<CString> fields = ReadFields();
    // Later lines index as far as field 30, so a short answer must stop the test.
    ASSERT_EQ(CCustomResSet::kFieldCount, fields.size());
    CCustomResSet dlg;
    const INT_PTR result = Confirm(dlg, fields, [](CDialog& open) {
        EXPECT_EQ(CString(L"2200"), Text(open, IDC_CUSTOM_OUT_H_TOTAL));
        EXPECT_EQ(CString(L"148.50"), Text(open, IDC_CUSTOM_OUT_CLOCK));
        EXPECT_EQ(CString(L"148.50"), Text(open, IDC_CUSTOM_IN_CLOCK));
        EXPECT_EQ(1, Selected(open, IDC_CUSTOM_OUT_H_POL));
        EXPECT_EQ(0, Selected(open, IDC_CUSTOM_IN_V_POL));
        EXPECT_EQ(CString(L"32"), Text(open, IDC_CUSTOM_MIN_WIDTH2));
        EXPECT_EQ(CString(L"1"), Text(open, IDC_CUSTOM_DIV));
    });
    EXPECT_EQ(IDOK, result);
    // The answer is written back unchanged but for the size: its 0 before the last two values
    // becomes 421531776, made from the texts Prepare set.
    const std::string frame = "<1B,WCMT,60,2200,1920,88,44,1,1125,1080,4,5,1,14850,"
                              "60,2200,1920,88,44,0,1125,1080,4,5,0,14850,16,32,421531776,2,1>";
    EXPECT_THAT(Frames(), ElementsAre(frame));
    CString succeeded;
    succeeded.LoadString(IDS_CUSTOM_SUCCEEDED);
    EXPECT_THAT(BoxTexts(), ElementsAre(L"1920x1080" + succeeded));

    // After success the dialog holds the written frame split at its commas, so the bracket marks
    // stay on the first and last fields and the values start at index 2, with the size at 28 and
    // the divisor at 30.
    const std::vector<CString> values = dlg.GetTimingValues();
    ASSERT_EQ(CCustomResSet::kFieldCount, values.size());
    EXPECT_EQ(CString(L"<1B"), values[0]);
    EXPECT_EQ(CString(L"WCMT"), values[1]);
    EXPECT_EQ(CString(L"421531776"), values[28]);
    EXPECT_EQ(CString(L"1>"), values[30]);
    // The processor now answers with what was written.
    EXPECT_EQ(CString(L"421531776"), ReadFields()[28]);
}

// Each case changes one control and confirms. Either the text reaches the frame, or the dialog
// stays open with one message, nothing sent and the old values kept. An empty or negative clock
// gets the general message, a comma or an excess a clock message of its own.
TEST_F(CustomResSetTest, EveryFieldMustBeANumber)
{
    struct Case {
        const char* name;
        int control;
        const wchar_t* text;
        UINT message;                // 0: written
        std::string field;           // the frame field written for the text
    };
    const Case cases[] = {
        {"clock 148.5", IDC_CUSTOM_OUT_CLOCK, L"148.5", 0, "14850"},
        {"clock 600", IDC_CUSTOM_OUT_CLOCK, L"600", 0, "60000"},
        {"clock rounded", IDC_CUSTOM_OUT_CLOCK, L"148.555", 0, "14856"},
        {"clock 600.5", IDC_CUSTOM_OUT_CLOCK, L"600.5", IDS_CUSTOM_CLOCK_TOO_HIGH, ""},
        {"clock with comma", IDC_CUSTOM_OUT_CLOCK, L"148,5", IDS_CUSTOM_CLOCK_ERROR, ""},
        {"clock empty", IDC_CUSTOM_OUT_CLOCK, L"", IDS_CUSTOM_INPUT_ERROR, ""},
        {"clock negative", IDC_CUSTOM_IN_CLOCK, L"-1", IDS_CUSTOM_INPUT_ERROR, ""},
        {"comma in a total", IDC_CUSTOM_OUT_H_TOTAL, L"22,00", IDS_CUSTOM_INPUT_ERROR, ""},
        {"bracket in the refresh", IDC_CUSTOM_IN_HZ, L"60>", IDS_CUSTOM_INPUT_ERROR, ""},
        {"empty divisor", IDC_CUSTOM_DIV, L"", IDS_CUSTOM_INPUT_ERROR, ""},
    };
    const std::vector<CString> fields = ReadFields();
    for (const Case& c : cases) {
        CCustomResSet dlg;
        bool stayed = false;
        Prepare(dlg, fields);
        Run(dlg, [&](CDialog& open) {
            open.SetDlgItemText(c.control, c.text);
            Click(open, IDOK);
            stayed = IsOpen(open);
        });
        if (c.message == 0) {
            ASSERT_EQ(1u, Frames().size()) << c.name;
            // The neighbours pin the output clock's place: ",1,1125,1080,4,5,1,14856,60," runs
            // from the output horizontal polarity to the input rate, and the input block differs
            // by its 0 polarities. A case that is written therefore has to edit the output clock.
            EXPECT_NE(std::string::npos, Frames()[0].find(",1,1125,1080,4,5,1," + c.field + ",60,")) << c.name;
            continue;
        }
        EXPECT_TRUE(stayed) << c.name;
        EXPECT_THAT(Frames(), IsEmpty()) << c.name;
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.message))) << c.name;
        EXPECT_EQ(fields, dlg.GetTimingValues()) << c.name;
    }
}

// The joined digits 819204320 need more than 32 bits. Prepare would set another size, so it is not
// used and the earlier read is still in the record; being the sole frame, it shows that no WCMT
// went out.
TEST_F(CustomResSetTest, CombinedSizeBeyondThirtyTwoBitsIsRefused)
{
    CCustomResSet dlg;
    dlg.SetResolutionText(L"81920", L"4320");
    dlg.SetTimingValues(ReadFields());
    Run(dlg, [](CDialog& open) { Click(open, IDOK); });
    EXPECT_THAT(Frames(), ElementsAre("<1B,RCMT>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CUSTOM_INPUT_ERROR)));
}

// A write the processor did not take keeps the old fields and is told once:
// a refusal by the dialog, a lost link by the reconnect question alone, no
// connection by "Device not connected!" alone.
TEST_F(CustomResSetTest, AFailedWriteKeepsTheOldFieldsAndIsToldOnce)
{
    struct Case {
        const char* name;
        // Empty when the failure comes from the application's state and not from the processor.
        std::optional<procsim::Fault> fault;
        bool connected;
        // Frames sent after Prepare; the 1 of the unanswered case also shows that the write is not
        // repeated.
        size_t frames;
        UINT box;
    };
    const Case cases[] = {
        {"refused", procsim::Fault::Error(4).OnCommand("WCMT"), true, 1, IDS_CUSTOM_FAILED},
        {"unanswered", procsim::Fault::Silence().OnCommand("WCMT").Times(procsim::kEveryFrame), true, 1, 257},
        {"without a connection", std::nullopt, false, 0, 346},
    };
    const std::vector<CString> fields = ReadFields();
    // Cancel declines the reconnect question in the unanswered case.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fault armed for every frame would otherwise last into the next case.
        simulator_.ClearFaults();
        if (c.fault)
            simulator_.ArmFault(*c.fault);
        // Only this member is changed to play the missing connection, so it is saved here and put
        // back after Confirm for the code that follows.
        const int kind = app_->m_connectKind;
        if (!c.connected)
            app_->m_connectKind = kConnectNone;
        CCustomResSet dlg;
        const INT_PTR result = Confirm(dlg, fields);
        app_->m_connectKind = kind;
        // OK was clicked, yet a failed write must not end the dialog as confirmed.
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(c.frames, Frames().size());
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.box)));
        EXPECT_EQ(fields, dlg.GetTimingValues());
    }
}

// Thirty fields are one short, so the dialog takes none of them: the edits open empty and the
// lists on 0. The frame is then built from what is entered here, with the size still from Prepare
// and the leading 2 from SetScreen.
TEST_F(CustomResSetTest, WithoutThirtyOneFieldsTheOperatorFillsEveryValue)
{
    std::vector<CString> fields = ReadFields();
    fields.pop_back();
    CCustomResSet dlg;
    dlg.SetScreen(2);
    Confirm(dlg, fields, [](CDialog& open) {
        EXPECT_EQ(CString(), Text(open, IDC_CUSTOM_OUT_H_TOTAL));
        EXPECT_EQ(0, Selected(open, IDC_CUSTOM_OUT_V_POL));
        // Each plain number field gets 7, since an edit left empty would be refused; the two
        // clocks follow separately and come out as 100 and 250 units.
        for (int id : {IDC_CUSTOM_OUT_HZ, IDC_CUSTOM_OUT_H_TOTAL, IDC_CUSTOM_OUT_H_ACTIVE, IDC_CUSTOM_OUT_H_FRONT,
                       IDC_CUSTOM_OUT_H_SYNC, IDC_CUSTOM_OUT_V_TOTAL, IDC_CUSTOM_OUT_V_ACTIVE, IDC_CUSTOM_OUT_V_FRONT,
                       IDC_CUSTOM_OUT_V_SYNC, IDC_CUSTOM_IN_HZ, IDC_CUSTOM_IN_H_TOTAL, IDC_CUSTOM_IN_H_ACTIVE,
                       IDC_CUSTOM_IN_H_FRONT, IDC_CUSTOM_IN_H_SYNC, IDC_CUSTOM_IN_V_TOTAL, IDC_CUSTOM_IN_V_ACTIVE,
                       IDC_CUSTOM_IN_V_FRONT, IDC_CUSTOM_IN_V_SYNC, IDC_CUSTOM_MIN_WIDTH1, IDC_CUSTOM_MIN_WIDTH2,
                       IDC_CUSTOM_MUL, IDC_CUSTOM_DIV})
            open.SetDlgItemText(id, L"7");
        open.SetDlgItemText(IDC_CUSTOM_OUT_CLOCK, L"1");
        open.SetDlgItemText(IDC_CUSTOM_IN_CLOCK, L"2.5");
        // CB_SETCURSEL sends the dialog no selection notice, so the value has to be read from the
        // list on OK. Only this polarity becomes 1; the other three stay 0 in the frame.
        open.GetDlgItem(IDC_CUSTOM_OUT_V_POL)->SendMessage(CB_SETCURSEL, 1, 0);
    });
    EXPECT_THAT(Frames(), ElementsAre("<2B,WCMT,7,7,7,7,7,0,7,7,7,7,1,100,7,7,7,7,7,0,7,7,7,7,0,250,7,7,"
                                      "421531776,7,7>"));
}

} // namespace
