// The video source properties dialog on input board 3 of the simulator:
// what it reads at opening, the limits and slider ranges it shows, the write
// frames with their messages, and the keys and slider drags it handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "resources/timingdialogs_ids.h"
#include "tests/timing/dialog_simulator_fixture.h"
#include "timingdialogs/SourcePropertyDlg.h"

using ::testing::ElementsAre;

namespace {

// The number serves both the simulated board and the dialog, and BoardFrames spells it out again
// as "<3X,"; the three have to change together, and the expected frames with them.
constexpr int kBoard = 3;

class SourcePropertyTest : public DialogSimulatorTest {
protected:
    SourcePropertyTest() : DialogSimulatorTest(QUADRELLE_TEST_ADDRESS(187)) {}

    // Input board 3 answers from `answers` edited by `edit`.
    void ConnectBoard(const std::function<void(procsim::AnswerTable&)>& edit = {})
    {
        // The board is added before `edit` runs, because `edit` works on the answers of the last
        // board in the profile. It stays last afterwards, which is why the tests can go on
        // changing it through `p.inputs.back()`.
        Connect([&](procsim::DeviceProfile& p) {
            p.inputs.push_back(procsim::MakeInputBoard(kBoard));
            if (edit)
                edit(p.inputs.back().answers);
        });
    }

    // Opens the dialog on board 3; `script` runs once it is shown.
    INT_PTR Open(const std::function<void(CDialog&)>& script)
    {
        // A new dialog is built for each call, so its opening reads run again and pick up whatever
        // a test has changed in the simulator meanwhile. The dialog is gone on return: its
        // controls can be checked only inside `script`.
        CSourcePropertyDlg dlg(kBoard);
        return Run(dlg, script);
    }

    static std::pair<int, int> Range(CDialog& dlg, int slider)
    {
        HWND hwnd = dlg.GetDlgItem(slider)->GetSafeHwnd();
        return {static_cast<int>(::SendMessageW(hwnd, TBM_GETRANGEMIN, 0, 0)),
                static_cast<int>(::SendMessageW(hwnd, TBM_GETRANGEMAX, 0, 0))};
    }

    static int Position(CDialog& dlg, int slider)
    {
        return static_cast<int>(dlg.GetDlgItem(slider)->SendMessage(TBM_GETPOS, 0, 0));
    }

    // Moves a slider's thumb as a drag would and tells the dialog.
    static void Drag(CDialog& dlg, int slider, int position)
    {
        // The thumb is moved first because TBM_SETPOS does not notify the parent, so the scroll
        // message has to follow by hand. Its position word has 16 bits: for 2147483637 it carries
        // 0xFFF5, and the full value has to be asked of the slider. A position outside the
        // slider's range would be held to the nearer end.
        CWnd* control = dlg.GetDlgItem(slider);
        control->SendMessage(TBM_SETPOS, TRUE, position);
        dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                        reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }

    std::vector<std::string> BoardFrames() const
    {
        std::vector<std::string> frames;
        for (const std::string& frame : Frames())
            if (frame.rfind("<3X,", 0) == 0)
                frames.push_back(frame);
        return frames;
    }
};

TEST_F(SourcePropertyTest, OpeningReadsColourSpaceBrightnessContrastThenSampling)
{
    ConnectBoard();
    simulator_.ClearRecord();
    Open([&](CDialog& dlg) {
        EXPECT_EQ(CString(L"50"), Text(dlg, IDC_SOURCE_BRIGHTNESS));
        EXPECT_EQ(CString(L"1920"), Text(dlg, IDC_SOURCE_WIDTH));
        // The phase as the processor reports it (its detect's answer), not 16.
        EXPECT_EQ(CString(L"0"), Text(dlg, IDC_SOURCE_PHASE));
    });
    // A single RICS serves two controls: its answer picks the colour-space entry and also gives
    // the phase. No fourth frame is sent for the phase.
    EXPECT_THAT(BoardFrames(), ElementsAre("<3X,RICS>", "<3X,RPM2>", "<3X,RPM1>"));
    EXPECT_TRUE(BoxTexts().empty());

    simulator_.EditProfile([](procsim::DeviceProfile& p) { p.inputs.back().answers["RICS"] = procsim::Ints({12}); });
    Open([&](CDialog& dlg) {
        EXPECT_EQ(CString(L"12"), Text(dlg, IDC_SOURCE_PHASE));
        EXPECT_EQ(12, Position(dlg, IDC_SOURCE_PHASE_SLIDER));
    });
}

TEST_F(SourcePropertyTest, ColourSpaceCodeSelectsItsEntry)
{
    struct Case {
        const char* name;
        std::optional<int> code; // none: the board does not answer
        int entry;
    };
    // Named codes have a fixed entry, so 0 gives entry 6 and not entry 0; a code such as 5 is
    // taken as the entry's own number; 9 is neither and leaves nothing selected (-1). A missing
    // answer ends at the same entry as code 0.
    const Case cases[] = {
        {"default", 255, 0}, {"off", 240, 1}, {"rec601 limited", 18, 4}, {"rgb limited", 0, 6},
        {"entry number", 5, 5}, {"unknown", 9, -1},   {"no answer", std::nullopt, 6},
    };
    ConnectBoard();
    for (const Case& c : cases) {
        simulator_.EditProfile([&](procsim::DeviceProfile& p) {
            procsim::AnswerTable& a = p.inputs.back().answers;
            if (c.code)
                a["RICS"] = procsim::Ints({*c.code});
            else
                a.erase("RICS");
        });
        Open([&](CDialog& dlg) {
            CWnd* list = dlg.GetDlgItem(IDC_SOURCE_COLOUR_SPACE);
            EXPECT_EQ(c.entry, static_cast<int>(list->SendMessage(CB_GETCURSEL, 0, 0))) << c.name;
        });
    }
}

TEST_F(SourcePropertyTest, BrightnessAndContrastAreLimitedToTheirRange)
{
    // One value lies above the range and one below it: 120 is shown as 100 and -5 as 0. The edits
    // matter here, since a slider holds its thumb to its range by itself.
    ConnectBoard([](procsim::AnswerTable& a) { a["RPM2"] = procsim::Ints({120, -5}); });
    Open([&](CDialog& dlg) {
        EXPECT_EQ(CString(L"100"), Text(dlg, IDC_SOURCE_BRIGHTNESS));
        EXPECT_EQ(CString(L"0"), Text(dlg, IDC_SOURCE_CONTRAST));
        EXPECT_EQ(100, Position(dlg, IDC_SOURCE_BRIGHTNESS_SLIDER));
        EXPECT_EQ(0, Position(dlg, IDC_SOURCE_CONTRAST_SLIDER));
    });
}

TEST_F(SourcePropertyTest, SamplingSlidersCentreOnTheValuesRead)
{
    ConnectBoard([](procsim::AnswerTable& a) { a["RPM1"] = procsim::Ints({10, 20, 800, 600}); });
    Open([&](CDialog& dlg) {
        const struct {
            int slider;
            int edit;
            int value;
        } expected[] = {
            {IDC_SOURCE_LEFT_SLIDER, IDC_SOURCE_LEFT, 10},
            {IDC_SOURCE_TOP_SLIDER, IDC_SOURCE_TOP, 20},
            {IDC_SOURCE_WIDTH_SLIDER, IDC_SOURCE_WIDTH, 800},
            {IDC_SOURCE_HEIGHT_SLIDER, IDC_SOURCE_HEIGHT, 600},
        };
        for (const auto& e : expected) {
            // The reach is 50 to each side, so 800 gives 750 to 850, and the left value of 10
            // gives a range that starts below zero, at -40.
            EXPECT_EQ(std::make_pair(e.value - 50, e.value + 50), Range(dlg, e.slider)) << e.slider;
            EXPECT_EQ(e.value, Position(dlg, e.slider)) << e.slider;
            CString text;
            text.Format(L"%d", e.value);
            EXPECT_EQ(text, Text(dlg, e.edit)) << e.slider;
        }
    });
}

TEST_F(SourcePropertyTest, DraggingToTheEndMovesTheRangeAlong)
{
    ConnectBoard([](procsim::AnswerTable& a) { a["RPM1"] = procsim::Ints({10, 20, 800, 600}); });
    Open([&](CDialog& dlg) {
        Drag(dlg, IDC_SOURCE_LEFT_SLIDER, 30);
        EXPECT_EQ(std::make_pair(-40, 60), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
        EXPECT_EQ(CString(L"30"), Text(dlg, IDC_SOURCE_LEFT));
        // At 60 the thumb is on the upper end and the range is centred anew on it, 10 to 110; at
        // 30 it was inside and the range stayed. The drag to 110 does the same again, so values
        // far from the one read can be reached in steps of 50.
        Drag(dlg, IDC_SOURCE_LEFT_SLIDER, 60);
        EXPECT_EQ(std::make_pair(10, 110), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
        Drag(dlg, IDC_SOURCE_LEFT_SLIDER, 110);
        EXPECT_EQ(std::make_pair(60, 160), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
        EXPECT_EQ(CString(L"110"), Text(dlg, IDC_SOURCE_LEFT));
        // Below zero the value stays 0.
        Drag(dlg, IDC_SOURCE_TOP_SLIDER, -20);
        // The top slider runs from -30 to 70 around its 20, so -20 is a place the thumb can really
        // take; the limit at 0 is the dialog's, not the slider's.
        EXPECT_EQ(CString(L"0"), Text(dlg, IDC_SOURCE_TOP));
        Drag(dlg, IDC_SOURCE_BRIGHTNESS_SLIDER, 70);
        EXPECT_EQ(CString(L"70"), Text(dlg, IDC_SOURCE_BRIGHTNESS));
    });
}

// A sampling value at an end of the int range (from the detect, the restore
// or the automatic set-up) gives a slider range held to the int range, not
// one that wraps round; a drag then stores where the thumb is.
TEST_F(SourcePropertyTest, SamplingValuesAtTheIntRangeEndsKeepTheirRange)
{
    // kMax + 50 and kMin - 50 do not fit an int, so these two values put both ends of the centring
    // sum to the test.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* command;
        int button; // 0: the detect at opening
    } cases[] = {{"RPM1", 0}, {"RST1", IDC_SOURCE_RESTORE_SAMPLING}, {"ATO1", IDC_SOURCE_AUTO_SAMPLING}};
    ConnectBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        simulator_.EditProfile(
            [&](procsim::DeviceProfile& p) { p.inputs.back().answers[c.command] = procsim::Ints({kMax, kMin, 0, 0}); });
        Open([&](CDialog& dlg) {
            if (c.button)
                Click(dlg, c.button);
            EXPECT_EQ(std::make_pair(kMax - 50, kMax), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
            EXPECT_EQ(kMax, Position(dlg, IDC_SOURCE_LEFT_SLIDER));
            EXPECT_EQ(std::make_pair(kMin, kMin + 50), Range(dlg, IDC_SOURCE_TOP_SLIDER));
            Drag(dlg, IDC_SOURCE_LEFT_SLIDER, kMax - 10);
            EXPECT_EQ(std::make_pair(kMax - 50, kMax), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
            EXPECT_EQ(CString(L"2147483637"), Text(dlg, IDC_SOURCE_LEFT));
            // This is the lower end, so the range is centred on kMax - 50: from kMax - 100 up to
            // kMax, where the sum just fits and nothing needs holding back.
            Drag(dlg, IDC_SOURCE_LEFT_SLIDER, kMax - 50);
            EXPECT_EQ(std::make_pair(kMax - 100, kMax), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
            EXPECT_EQ(CString(L"2147483597"), Text(dlg, IDC_SOURCE_LEFT));
            // Below zero the value stays 0.
            Drag(dlg, IDC_SOURCE_TOP_SLIDER, kMin + 10);
            EXPECT_EQ(CString(L"0"), Text(dlg, IDC_SOURCE_TOP));
        });
    }
}

// Watches the sampling sliders' range messages: the most ticks any of them
// held after one, and the widest range it spanned.
class SamplingRangeSpy {
public:
    // The hook runs after a window has handled a sent message, so a range asked for in Watch is
    // the one already in force. It is bound to the current thread, so the spy must be made on the
    // thread that runs the dialog. Watch has no argument for an object and finds the spy through
    // t_spy; a second spy on the same thread would take the first one's place.
    SamplingRangeSpy() : m_hook(::SetWindowsHookExW(WH_CALLWNDPROCRET, &Watch, nullptr, ::GetCurrentThreadId()))
    {
        t_spy = this;
    }
    ~SamplingRangeSpy()
    {
        ::UnhookWindowsHookEx(m_hook);
        t_spy = nullptr;
    }
    // A copy would remove the same hook a second time and clear t_spy while the other object is
    // still in use.
    SamplingRangeSpy(const SamplingRangeSpy&) = delete;
    SamplingRangeSpy& operator=(const SamplingRangeSpy&) = delete;

    long long mostTicks = 0;
    // A span can be as large as 4294967295, from one end of the int range to the other, which an
    // int does not hold.
    long long widestSpan = 0;

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        const int id = ::GetDlgCtrlID(sent->hwnd);
        const bool sampling = id == IDC_SOURCE_LEFT_SLIDER || id == IDC_SOURCE_TOP_SLIDER ||
                              id == IDC_SOURCE_WIDTH_SLIDER || id == IDC_SOURCE_HEIGHT_SLIDER;
        // Acting on the two set messages alone keeps the queries sent below from being measured in
        // turn. Minimum and maximum are set by separate messages, so the state between the two is
        // seen as well, and that is where a range can be too wide for a moment. A range set
        // through some other message would go unnoticed.
        if (code == HC_ACTION && t_spy && sampling &&
            (sent->message == TBM_SETRANGEMIN || sent->message == TBM_SETRANGEMAX)) {
            const long long low = static_cast<int>(::SendMessageW(sent->hwnd, TBM_GETRANGEMIN, 0, 0));
            const long long high = static_cast<int>(::SendMessageW(sent->hwnd, TBM_GETRANGEMAX, 0, 0));
            t_spy->widestSpan = std::max(t_spy->widestSpan, high - low);
            // The type is given because LRESULT is not long long on 32-bit Windows, and std::max
            // needs both arguments alike.
            t_spy->mostTicks = std::max<long long>(t_spy->mostTicks, ::SendMessageW(sent->hwnd, TBM_GETNUMTICS, 0, 0));
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static thread_local SamplingRangeSpy* t_spy;
    HHOOK m_hook;
};

thread_local SamplingRangeSpy* SamplingRangeSpy::t_spy = nullptr;

// A sampling slider recentred from one end of the int range to the other
// never spans more than its own reach on the way, so its tick list stays
// as short as the final range needs: the opening and Defaults take no time
// and no memory beyond the ordinary.
TEST_F(SourcePropertyTest, RecentringAcrossTheIntRangeNeverWidensASlider)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 100 wide with a tick every 5, both ends included.
    constexpr long long kReachTicks = 21;
    // The left value goes from the top of the int range to the bottom and the top value goes the
    // other way, so both directions are covered. Setting the new minimum first would stretch the
    // left slider to 4294967295 for a moment; setting the new maximum first would do the same to
    // the top slider.
    ConnectBoard([&](procsim::AnswerTable& a) {
        a["RPM1"] = procsim::Ints({kMax, kMin, 0, 0});
        a["RST1"] = procsim::Ints({kMin, kMax, 0, 0});
    });
    // Made before Open, so that the ranges set while the dialog opens are measured too.
    SamplingRangeSpy spy;
    Open([&](CDialog& dlg) {
        EXPECT_EQ(std::make_pair(kMax - 50, kMax), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
        EXPECT_EQ(std::make_pair(kMin, kMin + 50), Range(dlg, IDC_SOURCE_TOP_SLIDER));
        Click(dlg, IDC_SOURCE_RESTORE_SAMPLING);
        EXPECT_EQ(std::make_pair(kMin, kMin + 50), Range(dlg, IDC_SOURCE_LEFT_SLIDER));
        EXPECT_EQ(std::make_pair(kMax - 50, kMax), Range(dlg, IDC_SOURCE_TOP_SLIDER));
        EXPECT_EQ(kMin, Position(dlg, IDC_SOURCE_LEFT_SLIDER));
        EXPECT_EQ(kMax, Position(dlg, IDC_SOURCE_TOP_SLIDER));
    });
    EXPECT_LE(spy.widestSpan, 100);
    EXPECT_LE(spy.mostTicks, kReachTicks);
}

TEST_F(SourcePropertyTest, ApplyWritesTheValuesTheEditsShow)
{
    ConnectBoard();
    Open([&](CDialog& dlg) {
        simulator_.ClearRecord();
        const std::pair<int, const wchar_t*> edits[] = {
            {IDC_SOURCE_LEFT, L"11"}, {IDC_SOURCE_TOP, L"12"}, {IDC_SOURCE_WIDTH, L"1900"},
            {IDC_SOURCE_HEIGHT, L"1070"}, {IDC_SOURCE_BRIGHTNESS, L"40"}, {IDC_SOURCE_CONTRAST, L"60"},
            {IDC_SOURCE_PHASE, L"7"}};
        for (const auto& [id, text] : edits)
            dlg.SetDlgItemText(id, text);
        // The clicks come in the order in which the frames and boxes are expected below. Applying
        // also centres the slider on the edit's value: 1900 gives 1850 to 1950.
        Click(dlg, IDC_SOURCE_APPLY_SAMPLING);
        EXPECT_EQ(std::make_pair(1850, 1950), Range(dlg, IDC_SOURCE_WIDTH_SLIDER));
        Click(dlg, IDC_SOURCE_APPLY_BC);
        EXPECT_EQ(40, Position(dlg, IDC_SOURCE_BRIGHTNESS_SLIDER));
        Click(dlg, IDC_SOURCE_APPLY_PHASE);
        // The processor keeps the window; the phase write leaves it alone.
        dlg.SetDlgItemText(IDC_SOURCE_LEFT, L"0");
        Click(dlg, IDC_SOURCE_DETECT_SAMPLING);
        EXPECT_EQ(CString(L"11"), Text(dlg, IDC_SOURCE_LEFT));
    });
    // WPM1 serves two buttons: with four values it sets the sampling window, with one value the
    // phase. The detect adds a frame but no box, so four frames stand against three messages.
    EXPECT_THAT(BoardFrames(), ElementsAre("<3X,WPM1,11,12,1900,1070>", "<3X,WPM2,40,60>", "<3X,WPM1,7>",
                                           "<3X,RPM1>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SOURCE_SAMPLING_SET), Text(IDS_SOURCE_BC_SET),
                                        Text(IDS_SOURCE_PHASE_SET)));
    EXPECT_EQ(std::vector<UINT>(3, MB_ICONINFORMATION), BoxIcons());
}

TEST_F(SourcePropertyTest, RefusedWritesSayTheSettingFailed)
{
    struct Case {
        const char* command;
        int button;
        UINT message;
    };
    const Case cases[] = {
        {"WPM2", IDC_SOURCE_APPLY_BC, IDS_SOURCE_BC_SET_FAILED},
        {"WPM1", IDC_SOURCE_APPLY_SAMPLING, IDS_SOURCE_SAMPLING_SET_FAILED},
        {"WPM1", IDC_SOURCE_APPLY_PHASE, IDS_SOURCE_PHASE_SET_FAILED},
    };
    ConnectBoard();
    for (const Case& c : cases) {
        Open([&](CDialog& dlg) {
            boxes_.clear();
            // An error answer is a refusal over a working link, so the box names the setting that
            // failed; silence leads to the reconnect question instead, as the next test shows.
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(c.command));
            Click(dlg, c.button);
        });
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(c.message))) << c.command << " " << c.button;
    }
}

// A read or write that loses the link asks whether to reconnect, and that is
// all the operator hears of it, the opening's later reads included; without
// a connection a click says "Device not connected!" once.
TEST_F(SourcePropertyTest, AFailedExchangeIsToldOnce)
{
    struct Case {
        const char* command;
        int button;
    };
    const Case cases[] = {
        {"WPM2", IDC_SOURCE_APPLY_BC},         {"WPM1", IDC_SOURCE_APPLY_SAMPLING},
        {"RPM1", IDC_SOURCE_DETECT_SAMPLING},  {"RST2", IDC_SOURCE_RESTORE_BC},
        {"ATO1", IDC_SOURCE_AUTO_SAMPLING},    {"RICS", IDC_SOURCE_DETECT_PHASE},
    };
    ConnectBoard();
    // Cancel declines the reconnect, so the question is the one box a lost exchange should leave.
    boxAnswer_ = IDCANCEL;
    const CString question = Text(257);
    Open([&](CDialog& dlg) {
        for (const Case& c : cases) {
            boxes_.clear();
            // The silence covers repeats of the command too, so sending it again brings no answer
            // either. For the same reason the fault has to be cleared before the next case.
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.command).Times(procsim::kEveryFrame));
            Click(dlg, c.button);
            simulator_.ClearFaults();
            EXPECT_THAT(BoxTexts(), ElementsAre(question)) << c.command << " " << c.button;
        }
        boxes_.clear();
        const int kind = app_->m_connectKind;
        app_->m_connectKind = kConnectNone;
        Click(dlg, IDC_SOURCE_APPLY_PHASE);
        app_->m_connectKind = kind;
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(346)));
    });

    boxes_.clear();
    // RICS is the first of the three opening reads. Its silence brings the question once, and the
    // two reads after it add no box of their own.
    simulator_.ArmFault(procsim::Fault::Silence().OnCommand("RICS").Times(procsim::kEveryFrame));
    Open([](CDialog&) {});
    simulator_.ClearFaults();
    EXPECT_THAT(BoxTexts(), ElementsAre(question));
}

TEST_F(SourcePropertyTest, AutomaticSetUpShowsItsValuesAndSaysWhatHappened)
{
    ConnectBoard([](procsim::AnswerTable& a) { a["ATO1"] = procsim::Ints({4, 5, 1910, 1075}); });
    Open([&](CDialog& dlg) {
        Click(dlg, IDC_SOURCE_AUTO_SAMPLING);
        EXPECT_EQ(CString(L"1910"), Text(dlg, IDC_SOURCE_WIDTH));
        EXPECT_EQ(std::make_pair(1025, 1125), Range(dlg, IDC_SOURCE_HEIGHT_SLIDER));
        simulator_.ClearRecord();
        Click(dlg, IDC_SOURCE_APPLY_SAMPLING);
        EXPECT_THAT(BoardFrames(), ElementsAre("<3X,WPM1,4,5,1910,1075>"));

        boxes_.clear();
        simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("ATO1"));
        Click(dlg, IDC_SOURCE_AUTO_SAMPLING);
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SOURCE_AUTO_FAILED)));
        // A refused set-up leaves the values of the earlier successful one standing.
        EXPECT_EQ(CString(L"1910"), Text(dlg, IDC_SOURCE_WIDTH));
    });
}

TEST_F(SourcePropertyTest, ColourSpaceSetSendsNothingAndSaysSo)
{
    ConnectBoard();
    Open([&](CDialog& dlg) {
        simulator_.ClearRecord();
        dlg.GetDlgItem(IDC_SOURCE_COLOUR_SPACE)->SendMessage(CB_SETCURSEL, 3, 0);
        Click(dlg, IDC_SOURCE_SET_COLOUR_SPACE);
        EXPECT_TRUE(Frames().empty());
    });
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SOURCE_NO_COLOUR_SPACE_WRITE)));
}

TEST_F(SourcePropertyTest, FailedReadsSayWhichReadFailed)
{
    // The first three answers are too short: one value instead of two, three instead of four, two
    // instead of four. RICS is whole but too large, and its 40 is shown as 32.
    ConnectBoard([](procsim::AnswerTable& a) {
        a["RPM2"] = procsim::Ints({50});
        a["RPM1"] = procsim::Ints({0, 0, 1920});
        a["RST1"] = procsim::Ints({0, 0});
        a["RICS"] = procsim::Ints({40});
    });
    Open([&](CDialog& dlg) {
        Click(dlg, IDC_SOURCE_RESTORE_SAMPLING);
        Click(dlg, IDC_SOURCE_DETECT_PHASE);
        EXPECT_EQ(CString(L"32"), Text(dlg, IDC_SOURCE_PHASE));
    });
    // Two boxes come from the opening, brightness and contrast before sampling, and the third from
    // Restore; the phase detect succeeds and adds none. ASSERT stops here if the count differs, as
    // the boxes are indexed below.
    ASSERT_EQ(3u, boxes_.size());
    EXPECT_EQ(Text(IDS_SOURCE_BC_READ_FAILED), boxes_[0].text);
    EXPECT_EQ(CString(L"Failed to read sampling attributes!"), boxes_[1].text);
    EXPECT_EQ(CString(L"Get sampling attributes"), boxes_[1].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes_[1].type & MB_ICONMASK);
    EXPECT_EQ(Text(IDS_SOURCE_SAMPLING_READ_FAILED), boxes_[2].text);
}

// The program's own words in the colour-space list and the phase read's box
// are English in the English program; the conversions keep their names.
TEST_F(SourcePropertyTest, ColourSpaceWordsAndThePhaseFailureAreInTheProgramsLanguage)
{
    ConnectBoard([](procsim::AnswerTable& a) { a.erase("RICS"); });
    Open([&](CDialog& dlg) {
        CWnd* list = dlg.GetDlgItem(IDC_SOURCE_COLOUR_SPACE);
        std::vector<CString> entries;
        for (int i = 0; i < 3; ++i) {
            // CB_GETLBTEXT takes no buffer length, so the array has to be longer than the entries
            // read into it.
            wchar_t text[64] = {};
            list->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        EXPECT_THAT(entries, ElementsAre(CString(L"Default colour-space conversion"),
                                         CString(L"Colour-space conversion off"),
                                         CString(L"Rec601(0~255->RGB(0~255)")));
        Click(dlg, IDC_SOURCE_DETECT_PHASE);
    });
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(CString(L"Failed to read the phase!"), boxes_[0].text);
    EXPECT_EQ(CString(L"Read phase"), boxes_[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes_[0].type & MB_ICONMASK);
}

TEST_F(SourcePropertyTest, EnterInAnEditDoesNotClose)
{
    ConnectBoard();
    const INT_PTR result = Open([&](CDialog& dlg) {
        HWND edit = dlg.GetDlgItem(IDC_SOURCE_BRIGHTNESS)->GetSafeHwnd();
        ::SetFocus(edit);
        // The key goes through the message queue, where the dialog's keyboard handling can turn
        // Enter into a button command; a directly sent message would pass that by.
        ui_test::PostKey(edit, VK_RETURN);
        ui_test::PumpPending();
        EXPECT_TRUE(IsOpen(dlg));
        // Escape, posted the same way, has to close the dialog. That also proves that keys posted
        // to the edit do reach it, so the Enter check above is not an empty one.
        ui_test::PostKey(edit, VK_ESCAPE);
        ui_test::PumpUntil([&] { return !IsOpen(dlg); }, 2000);
    });
    EXPECT_EQ(IDCANCEL, result);
}

} // namespace
