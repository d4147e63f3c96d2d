// The timing confirmation dialog: what it shows on opening, the refresh
// spins and their clock, the polarities, and what OK and Cancel write into
// the caller's record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "UiTestSupport.h"
#include "framework/ModuleState.h"
#include "resources/timingset_ids.h"
#include "tests/timing/timing_test_support.h"
#include "timingpages/InputTimingConfirmDlg.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Runs the dialog inside an opened application that is not connected to a device. Each test hands
// Run a record and a script, then checks the record once the dialog has closed.
class InputTimingConfirmTest : public TimingFolderTest, protected link_test::AppHarness {
protected:
    void SetUp() override { OpenApp(link_test::ShortTcpTimings()); }
    void TearDown() override { CloseApp(); }

    // Runs the dialog on `record`; `script` acts on it while it is open,
    // then it is cancelled if still open.
    static INT_PTR Run(__st_timing__& record, const std::function<void(CDialog&)>& script)
    {
        // The dialog gets the record's address, so what OK stores is visible to the caller as soon
        // as Run returns. A script that has already closed the dialog keeps its own result;
        // otherwise the result is IDCANCEL.
        CInputTimingConfirmDlg dlg(&record);
        return ui_test::RunModal(dlg, [&](CDialog& open) {
            script(open);
            if ((open.m_nFlags & WF_CONTINUEMODAL) != 0)
                open.EndDialog(IDCANCEL);
        });
    }

    // Not called Text, because a member of that name here would hide the harness's Text(id), which
    // the tests use for string table entries.
    static CString Shown(CDialog& dlg, int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }

    // A positive delta lowers the value: 1 takes the refresh from 60 to 59. On the precise spin
    // one step is 0.001 Hz, so -10 adds 0.010.
    static void Spin(CDialog& dlg, int id, int delta) { ui_test::SendSpinDelta(dlg, id, delta); }

    // The texts come in list order, so a position in the result is also the index that
    // ChoosePolarity takes.
    static std::vector<CString> Items(CDialog& dlg, int id)
    {
        auto* list = static_cast<CComboBox*>(dlg.GetDlgItem(id));
        std::vector<CString> items;
        for (int k = 0; k < list->GetCount(); ++k) {
            CString text;
            list->GetLBText(k, text);
            items.push_back(text);
        }
        return items;
    }

    // SendMessage returns only after the dialog has handled the click, so a script can check right
    // afterwards whether the dialog is still open.
    static void Ok(CDialog& dlg)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDOK)->GetSafeHwnd()));
    }

    // CB_SETCURSEL does not notify the parent window, so the change message has to be sent by hand
    // for the dialog to learn of the choice. Index 0 is negative, 1 is positive and 2 is blank.
    static void ChoosePolarity(CDialog& dlg, int id, int index)
    {
        CWnd* list = dlg.GetDlgItem(id);
        list->SendMessage(CB_SETCURSEL, index, 0);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
};

TEST_F(InputTimingConfirmTest, OpensOnTheRecordsValues)
{
    __st_timing__ record = Timing1080p60(1, 1);
    Run(record, [](CDialog& dlg) {
        // The totals are sums, such as 1920 + 280 = 2200. On opening, the clock has four decimals
        // and the window is in brackets; after a recalculation the clock has three and the
        // brackets are gone.
        const struct {
            int id;
            const wchar_t* text;
        } shown[] = {
            {IDC_CONFIRM_H_PIXELS, L"1920"}, {IDC_CONFIRM_V_LINES, L"1080"}, {IDC_CONFIRM_REFRESH, L"60"},
            {IDC_CONFIRM_H_TOTAL, L"2200"},  {IDC_CONFIRM_V_TOTAL, L"1125"}, {IDC_CONFIRM_H_FRONT, L"88"},
            {IDC_CONFIRM_V_SYNC, L"5"},      {IDC_CONFIRM_PRECISE_REFRESH, L"60.000"},
            {IDC_CONFIRM_PIXEL_CLOCK, L"148.5000"}, {IDC_CONFIRM_REFRESH_WINDOW, L"(59.000 to 61.000)"},
            {IDC_CONFIRM_SCAN_TYPE, L"Progressive"}, {IDC_CONFIRM_H_POLARITY, L"Positive (﹢)"},
        };
        for (const auto& s : shown)
            EXPECT_EQ(CString(s.text), Shown(dlg, s.id)) << s.id;
        EXPECT_FALSE(dlg.GetDlgItem(IDC_CONFIRM_H_TOTAL)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(IDC_CONFIRM_REFRESH)->IsWindowEnabled());
    });
}

TEST_F(InputTimingConfirmTest, OkStoresRefreshPolaritiesAndTheRoundedClock)
{
    struct Case {
        const char* name;
        // In units of 10 kHz, so 14850 is 148.5 MHz.
        int clock;                                  // of the record
        std::function<void(CDialog&)> change;       // before OK
        int refresh, hPolarity, vPolarity, storedClock;
    };
    // With totals of 2200 x 1125, 59 Hz gives 146.025 MHz and is stored as 14602, and 60.010 Hz
    // gives 148.525 MHz, stored as 14852. The fine spin changes the stored clock but not the whole
    // refresh, which stays 60 even when the clock stands for 59 Hz.
    const Case cases[] = {
        {"unchanged", 14850, [](CDialog&) {}, 60, 1, 1, 14850},
        // 128.20 MHz is a hair below 12820 in double arithmetic.
        {"unchanged, not cut", 12820, [](CDialog&) {}, 60, 1, 1, 12820},
        {"one down", 14850, [](CDialog& dlg) { Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 1); }, 59, 1, 1, 14602},
        {"fine step", 14850, [](CDialog& dlg) { Spin(dlg, IDC_CONFIRM_PRECISE_SPIN, -10); }, 60, 1, 1, 14852},
        // Held down, the fine spin stops a hertz below the whole refresh.
        {"fine steps to the window's end", 14850,
         [](CDialog& dlg) { Spin(dlg, IDC_CONFIRM_PRECISE_SPIN, 70000); }, 60, 1, 1, 14602},
        {"polarities", 14850,
         [](CDialog& dlg) {
             ChoosePolarity(dlg, IDC_CONFIRM_H_POLARITY, 0);
             ChoosePolarity(dlg, IDC_CONFIRM_V_POLARITY, 2);
         },
         60, 0, 2, 14850},
    };
    for (const Case& c : cases) {
        __st_timing__ record = Timing1080p60(1, 1);
        record.m_PixelRate = c.clock;
        const INT_PTR result = Run(record, [&](CDialog& dlg) {
            c.change(dlg);
            Ok(dlg);
        });
        EXPECT_EQ(IDOK, result) << c.name;
        EXPECT_EQ(c.refresh, record.m_Hz) << c.name;
        EXPECT_EQ(c.hPolarity, record.m_HPolarity) << c.name;
        EXPECT_EQ(c.vPolarity, record.m_VPolarity) << c.name;
        EXPECT_EQ(c.storedClock, record.m_PixelRate) << c.name;
        // The sizes are only shown, so OK must leave them alone in every case.
        EXPECT_EQ(1920, record.m_Hactive) << c.name;
        EXPECT_EQ(280, record.m_HBlank) << c.name;
    }
}

// A record's sizes add up to totals held to the int range, not wrapped ones.
TEST_F(InputTimingConfirmTest, TotalsOfHugeSizesDoNotWrap)
{
    __st_timing__ record = Timing1080p60(1, 1);
    // Adding the blanking to INT32_MAX would pass the int range, so both totals must stop at
    // 2147483647.
    record.m_Hactive = record.m_Vactive = INT32_MAX;
    Run(record, [](CDialog& dlg) {
        EXPECT_EQ(CString(L"2147483647"), Shown(dlg, IDC_CONFIRM_H_TOTAL));
        EXPECT_EQ(CString(L"2147483647"), Shown(dlg, IDC_CONFIRM_V_TOTAL));
    });
}

// Totals near a million lines each give a clock beyond the stored field:
// OK stores the field's top, not a wrapped value.
TEST_F(InputTimingConfirmTest, AClockBeyondTheStoredFieldIsHeldToItsTop)
{
    __st_timing__ record = Timing1080p60(1, 1);
    // 1000280 x 1000045 pixels at 59 Hz is about 5,900,000,000 units of 10 kHz, well above
    // INT32_MAX. The spin step is needed because an unchanged refresh keeps the record's own
    // clock.
    record.m_Hactive = record.m_Vactive = 1000000;
    EXPECT_EQ(IDOK, Run(record, [](CDialog& dlg) {
                  Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 1);
                  Ok(dlg);
              }));
    EXPECT_EQ(59, record.m_Hz);
    EXPECT_EQ(INT32_MAX, record.m_PixelRate);
}

// A clock of zero or below is no timing to set: OK says so, stays open and
// leaves the record as it was.
TEST_F(InputTimingConfirmTest, AClockOfZeroOrBelowIsRefused)
{
    // Three ways to a clock that is not positive: -1000000 + 280 is a negative total, -280 + 280
    // is a total of zero, and the middle case has normal sizes but a stored clock of zero.
    const struct {
        const char* name;
        int32_t hActive;
        int32_t clock;
    } cases[] = {
        {"negative totals", -1000000, 14850},
        {"no clock, unchanged refresh", 1920, 0},
        {"zero width", -280, 14850},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        __st_timing__ record = Timing1080p60(1, 1);
        record.m_Hactive = c.hActive;
        record.m_Vactive = 1000000;
        record.m_PixelRate = c.clock;
        const __st_timing__ before = record;
        // Without this the boxes of earlier cases would count against the single one expected.
        boxes_.clear();
        bool stayedOpen = false;
        const INT_PTR result = Run(record, [&](CDialog& dlg) {
            // The case with a zero clock must not move the spin: its sizes are positive, so a
            // recalculation would replace the zero with a valid clock.
            if (c.clock != 0)
                Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 1);
            Ok(dlg);
            // Has to be read inside the script, since Run cancels a dialog that is still open as
            // soon as the script returns.
            stayedOpen = (dlg.m_nFlags & WF_CONTINUEMODAL) != 0;
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CONFIRM_CLOCK_NOT_POSITIVE)));
        EXPECT_EQ(before, record);
    }
}

// The lists speak the program's language.
TEST_F(InputTimingConfirmTest, ScanTypesAndPolaritiesAreInTheProgramsLanguage)
{
    struct Case {
        LANGID language;
        std::vector<CString> scanTypes, polarities;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
         {L"Interlaced", L"Progressive"},
         {L"Negative (﹣)", L"Positive (﹢)", L""}},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
         {L"隔行扫描", L"逐行扫描"},
         {L"负 (﹣)", L"正 (﹢)", L""}},
    };
    // The language outlasts the dialogs, so it is put back after the loop. The checks in between
    // are EXPECTs, which do not leave the test before that happens.
    const LANGID previous = AfxGetUILanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is created, so that its lists are filled in this language.
        AfxSetUILanguage(c.language);
        __st_timing__ record = Timing1080p60(1, 1);
        Run(record, [&](CDialog& dlg) {
            EXPECT_EQ(c.scanTypes, Items(dlg, IDC_CONFIRM_SCAN_TYPE));
            // Position 1 is progressive in both languages, so the selection must not depend on the
            // text.
            EXPECT_EQ(c.scanTypes[1], Shown(dlg, IDC_CONFIRM_SCAN_TYPE));
            for (int id : {IDC_CONFIRM_H_POLARITY, IDC_CONFIRM_V_POLARITY})
                EXPECT_EQ(c.polarities, Items(dlg, id)) << id;
        });
    }
    AfxSetUILanguage(previous);
}

// A stored polarity the lists do not hold opens on the blank item, and OK
// stores the blank item's value rather than "no selection".
TEST_F(InputTimingConfirmTest, APolarityOutsideTheListsOpensBlank)
{
    // One value lies above the list and one below. The -1 is also what CB_GETCURSEL returns when
    // nothing is selected, so expecting 2 proves that the blank item was really chosen.
    __st_timing__ record = Timing1080p60(5, -1);
    const INT_PTR result = Run(record, [](CDialog& dlg) {
        for (int id : {IDC_CONFIRM_H_POLARITY, IDC_CONFIRM_V_POLARITY})
            EXPECT_EQ(2, dlg.GetDlgItem(id)->SendMessage(CB_GETCURSEL)) << id;
        Ok(dlg);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(2, record.m_HPolarity);
    EXPECT_EQ(2, record.m_VPolarity);
}

TEST_F(InputTimingConfirmTest, RefreshSpinMovesTheWindowAndTheClock)
{
    __st_timing__ record = Timing1080p60(1, 1);
    Run(record, [](CDialog& dlg) {
        // The window reaches one hertz to each side of the whole refresh, and the clock follows
        // the totals: 2200 x 1125 x 59 = 146.025 MHz.
        Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 1);
        EXPECT_EQ(CString(L"59"), Shown(dlg, IDC_CONFIRM_REFRESH));
        EXPECT_EQ(CString(L"58.000 to 60.000"), Shown(dlg, IDC_CONFIRM_REFRESH_WINDOW));
        EXPECT_EQ(CString(L"146.025"), Shown(dlg, IDC_CONFIRM_PIXEL_CLOCK));
        EXPECT_EQ(CString(L"59.000"), Shown(dlg, IDC_CONFIRM_PRECISE_REFRESH));

        // The fine spin changes the clock only.
        Spin(dlg, IDC_CONFIRM_PRECISE_SPIN, -1);
        EXPECT_EQ(CString(L"59.001"), Shown(dlg, IDC_CONFIRM_PRECISE_REFRESH));
        EXPECT_EQ(CString(L"146.027"), Shown(dlg, IDC_CONFIRM_PIXEL_CLOCK));
        EXPECT_EQ(CString(L"59"), Shown(dlg, IDC_CONFIRM_REFRESH));
        EXPECT_EQ(CString(L"58.000 to 60.000"), Shown(dlg, IDC_CONFIRM_REFRESH_WINDOW));

        // ... within the window shown.
        Spin(dlg, IDC_CONFIRM_PRECISE_SPIN, -5000);
        EXPECT_EQ(CString(L"60.000"), Shown(dlg, IDC_CONFIRM_PRECISE_REFRESH));
        EXPECT_EQ(CString(L"148.500"), Shown(dlg, IDC_CONFIRM_PIXEL_CLOCK));
        // Ten hertz down from 60.000 stops at the lower end, 58.000, which gives 143.550 MHz.
        Spin(dlg, IDC_CONFIRM_PRECISE_SPIN, 10000);
        EXPECT_EQ(CString(L"58.000"), Shown(dlg, IDC_CONFIRM_PRECISE_REFRESH));
        EXPECT_EQ(CString(L"143.550"), Shown(dlg, IDC_CONFIRM_PIXEL_CLOCK));

        // The whole refresh stays within 20 to 120.
        Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, -500);
        EXPECT_EQ(CString(L"120"), Shown(dlg, IDC_CONFIRM_REFRESH));
        Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 500);
        EXPECT_EQ(CString(L"20"), Shown(dlg, IDC_CONFIRM_REFRESH));
    });
    // The script never presses OK, so Run cancels the dialog and none of the steps reach the
    // record.
    EXPECT_EQ(14850, record.m_PixelRate);
}

TEST_F(InputTimingConfirmTest, TypedRefreshRecalculatesAndABadOneWritesNothing)
{
    __st_timing__ record = Timing1080p60(1, 1);
    const INT_PTR result = Run(record, [&](CDialog& dlg) {
        // Setting the text is enough to recalculate, with no further message: 2200 x 1125 x 50 =
        // 123.750 MHz.
        dlg.SetDlgItemText(IDC_CONFIRM_REFRESH, L"50");
        EXPECT_EQ(CString(L"123.750"), Shown(dlg, IDC_CONFIRM_PIXEL_CLOCK));
        EXPECT_THAT(BoxTexts(), IsEmpty());

        // 10 is below the lowest refresh of 20. The entry itself brings the first box; OK then
        // brings a second and leaves the dialog open, so the result is the IDCANCEL from Run.
        dlg.SetDlgItemText(IDC_CONFIRM_REFRESH, L"10");
        EXPECT_THAT(BoxTexts(), SizeIs(1));
        Ok(dlg);
        EXPECT_THAT(BoxTexts(), SizeIs(2));
        EXPECT_TRUE((dlg.m_nFlags & WF_CONTINUEMODAL) != 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(Timing1080p60(1, 1), record);
}

TEST_F(InputTimingConfirmTest, CancelKeepsTheRecord)
{
    __st_timing__ record = Timing1080p60(1, 1);
    EXPECT_EQ(IDCANCEL, Run(record, [](CDialog& dlg) {
                  // The refresh is moved to 55 first, so an unchanged record shows that edits stay
                  // in the dialog until OK.
                  Spin(dlg, IDC_CONFIRM_REFRESH_SPIN, 5);
                  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
              }));
    EXPECT_EQ(Timing1080p60(1, 1), record);
}

} // namespace
