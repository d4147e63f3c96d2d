// The dynamic contrast dialog against the in-process simulator: each change
// goes out at once to the board after the index, values held to their
// ranges as signed numbers, failures named by setting, and neither Enter nor
// Escape closes it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <span>
#include <string>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/ContrastSetDlg.h"
#include "resources/colour_ids.h"
#include "resources/geometry_ids.h"
#include "simulated_app.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives the contrast dialog through its real controls and checks three results: the command
// frames recorded for the board, the message boxes shown, and what the controls read afterwards. A
// test passes start values and a script to the fixture's run method, which clears the record,
// opens the dialog modally, runs the script inside it and ends it. Frames and boxes are mostly
// compared after the dialog has closed, control contents while it is open. Frames carry the board
// index plus one, so index 1 appears as "<2Y".
struct StartValues {
    int enabled = 0;
    // Tests that start from {} count from these defaults: one spin takes 32 to 33, and a refused
    // per-mille change falls back to 100.
    int threshold = 32;
    int multiplier = 1;
    int perMille = 100;
};

class ContrastDialog : public blend_test::SimulatedApp {
protected:
    ContrastDialog() : SimulatedApp(QUADRELLE_TEST_ADDRESS(150)) {}

    // Runs the dialog for `board` (index) from `start`; `script` runs while it
    // is open, then the dialog is cancelled. Returns how it ended.
    INT_PTR Run(int board, const StartValues& start, const std::function<void(CContrastSetDlg&)>& script)
    {
        // The members have to be filled before the modal run, because the dialog shows them as it
        // opens.
        CContrastSetDlg dlg;
        dlg.m_boardIndex = board;
        dlg.m_enabled = start.enabled;
        dlg.m_threshold = start.threshold;
        dlg.m_multiplier = start.multiplier;
        dlg.m_perMille = start.perMille;
        // Clearing here lets a test call this method several times and compare each run's frames
        // by themselves.
        ClearRecord();
        return ui_test::RunModal(dlg, [&](CDialog&) {
            // Messages still queued from opening are handled first, so the script starts with a
            // settled dialog.
            ui_test::PumpPending();
            script(dlg);
            // The script's keys are not expected to close the dialog, so the run has to end it or
            // the modal loop would go on.
            dlg.EndDialog(IDCANCEL);
        });
    }

    static HWND Item(CDialog& dlg, int id) { return dlg.GetDlgItem(id)->GetSafeHwnd(); }

    static CString TextOf(CDialog& dlg, int id)
    {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }

    // Types into an edit after selecting all of its text, one character at a time.
    static void Type(CDialog& dlg, int id, const wchar_t* text)
    {
        ::SendMessageW(Item(dlg, id), EM_SETSEL, 0, -1);
        for (; *text; ++text) {
            // A zero-terminated string of one character. Pumping after each one lets the dialog
            // react to every intermediate text: "300" is seen as 3, 30 and 300.
            const wchar_t one[2] = {*text, 0};
            ui_test::PostChars(Item(dlg, id), one);
            ui_test::PumpPending();
        }
    }

    // Setting a trackbar's position by message does not notify its parent, so the scroll message
    // is sent by hand. Its high word carries the position, its low word the kind of movement.
    static void Scroll(CDialog& dlg, int id, int position)
    {
        ::SendMessageW(Item(dlg, id), TBM_SETPOS, TRUE, position);
        dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(Item(dlg, id)));
    }

    // The sign is that of the up-down control: -1 raises the threshold (32 to 33) and 1 lowers it.
    static void Spin(CDialog& dlg, int delta) { ui_test::SendSpinDelta(dlg, IDC_CONTRAST_THRESHOLD_SPIN, delta); }

    static void Enter(CDialog& dlg, int id)
    {
        // The key is posted and pumped, not sent, so that it passes through the message loop,
        // where dialogs handle Enter.
        ui_test::PostKey(Item(dlg, id), VK_RETURN);
        ui_test::PumpPending();
    }

    // The click is handled before the call returns, including any box it raises, so the check
    // state can be read straight after.
    static void ClickCheck(CDialog& dlg) { ::SendMessageW(Item(dlg, IDC_CONTRAST_ENABLE), BM_CLICK, 0, 0); }

    // The first value the simulated board 2 answers to a read.
    int ReadBack(const char* code)
    {
        // The address is fixed at 2, so this fits runs with board index 1 only. A failed read is
        // reported without stopping the test, and the caller still gets the first value, which
        // starts at 0.
        int values[4] = {};
        EXPECT_EQ(1, app_->SendDeviceCommand(code, std::span<int>(values), 0, 2, 0, 0)) << code;
        return values[0];
    }
};

TEST_F(ContrastDialog, BoardIndexZeroSendsNothing)
{
    Run(0, {}, [&](CContrastSetDlg& dlg) {
        Type(dlg, IDC_CONTRAST_THRESHOLD, L"77");
        // Works on the typed 77, giving the 78 expected below: the controls go on following the
        // user although nothing is sent.
        Spin(dlg, -1);
        Enter(dlg, IDC_CONTRAST_THRESHOLD);
        Type(dlg, IDC_CONTRAST_PER_MILLE, L"5");
        Enter(dlg, IDC_CONTRAST_PER_MILLE);
        Scroll(dlg, IDC_CONTRAST_MULTIPLIER, 3);
        // Replaces the typed 5, so the edit must follow the slider to 600.
        Scroll(dlg, IDC_CONTRAST_PER_MILLE_SLIDER, 600);
        ClickCheck(dlg);
        EXPECT_EQ(CString(L"78"), TextOf(dlg, IDC_CONTRAST_THRESHOLD));
        EXPECT_EQ(CString(L"600"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
        // The box stays checked with no message, unlike a switch the board refuses, which goes
        // back.
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CONTRAST_ENABLE));
    });
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(ContrastDialog, StartShowsTheValuesAndTheSliderRange)
{
    // The order is enabled, threshold, multiplier, per-mille. Each differs from its default, so a
    // value that was not passed on would show.
    Run(1, {1, 40, 2, 250}, [&](CContrastSetDlg& dlg) {
        EXPECT_EQ(CString(L"40"), TextOf(dlg, IDC_CONTRAST_THRESHOLD));
        EXPECT_EQ(CString(L"250"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
        EXPECT_EQ(250, ::SendMessageW(Item(dlg, IDC_CONTRAST_PER_MILLE_SLIDER), TBM_GETPOS, 0, 0));
        EXPECT_EQ(2, ::SendMessageW(Item(dlg, IDC_CONTRAST_MULTIPLIER), TBM_GETPOS, 0, 0));
        EXPECT_EQ(CString(L"0"), TextOf(dlg, IDC_CONTRAST_RANGE_MIN));
        EXPECT_EQ(CString(L"1000"), TextOf(dlg, IDC_CONTRAST_RANGE_MAX));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CONTRAST_ENABLE));
    });
    // Showing the values is no change of the operator's.
    EXPECT_THAT(AsciiFrames(), IsEmpty());
}

TEST_F(ContrastDialog, TypedThresholdGoesOutAfterEachDigit)
{
    Run(1, {0, 0, 1, 100}, [&](CContrastSetDlg& dlg) {
        Type(dlg, IDC_CONTRAST_THRESHOLD, L"300");
        EXPECT_EQ(CString(L"255"), TextOf(dlg, IDC_CONTRAST_THRESHOLD));
    });
    // The first two digits are within range and go out as they are; the third makes 300, which is
    // held to 255 both in the frame and in the edit.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WCTH,3>", "<2Y,WCTH,30>", "<2Y,WCTH,255>"));
    // The framework's range message for 300; the value still goes out, held.
    EXPECT_EQ(1u, boxes_.size());
    EXPECT_EQ(255, ReadBack("RCTH"));
}

TEST_F(ContrastDialog, ValuesAreHeldToTheirRangesAsSignedNumbers)
{
    // Out-of-range values from the opener are held before they are shown.
    Run(1, {0, -5, -1, 5000}, [&](CContrastSetDlg& dlg) {
        EXPECT_EQ(CString(L"0"), TextOf(dlg, IDC_CONTRAST_THRESHOLD));
        EXPECT_EQ(CString(L"1000"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
        // Enter sends the current value even though nothing was changed, which reveals the held
        // number: -5 has become 0.
        Enter(dlg, IDC_CONTRAST_THRESHOLD);
        // The multiplier has no text to read, so an end-of-track notification without any movement
        // is used to make the dialog send it. The start value -1 goes out as 0.
        dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                        reinterpret_cast<LPARAM>(Item(dlg, IDC_CONTRAST_MULTIPLIER)));
        Enter(dlg, IDC_CONTRAST_PER_MILLE);
    });
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WCTH,0>", "<2Y,WCTM,0>", "<2Y,WCTP,1000>"));

    // Negative typed values go out as 0, not as the top of the range.
    Run(1, {}, [&](CContrastSetDlg& dlg) {
        // Setting the text as a whole causes one change, so one frame follows; typing it would
        // first present a lone minus sign.
        dlg.SetDlgItemText(IDC_CONTRAST_THRESHOLD, L"-7");
        dlg.SetDlgItemText(IDC_CONTRAST_PER_MILLE, L"-20");
        EXPECT_EQ(0, ::SendMessageW(Item(dlg, IDC_CONTRAST_PER_MILLE_SLIDER), TBM_GETPOS, 0, 0));
        EXPECT_EQ(CString(L"0"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
    });
    // Only the second run's frames are here, since each run starts with a cleared record.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WCTH,0>", "<2Y,WCTP,0>"));
}

TEST_F(ContrastDialog, SpinAndSlidersSendEveryStep)
{
    Run(2, {}, [&](CContrastSetDlg& dlg) {
        Spin(dlg, -1);
        EXPECT_EQ(CString(L"33"), TextOf(dlg, IDC_CONTRAST_THRESHOLD));
        Spin(dlg, 1);
        Spin(dlg, 1);
        Scroll(dlg, IDC_CONTRAST_PER_MILLE_SLIDER, 450);
        EXPECT_EQ(CString(L"450"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
        Scroll(dlg, IDC_CONTRAST_MULTIPLIER, 3);
    });
    // From 32 the threshold goes up once and down twice, giving 33, 32 and 31 with no steps
    // merged. Index 2 addresses the board as 3.
    EXPECT_THAT(AsciiFrames(),
                ElementsAre("<3Y,WCTH,33>", "<3Y,WCTH,32>", "<3Y,WCTH,31>", "<3Y,WCTP,450>", "<3Y,WCTM,3>"));

    // A key on the multiplier slider: one command per notification, the
    // last one when the key is released.
    Run(1, {}, [&](CContrastSetDlg& dlg) {
        ::SetFocus(Item(dlg, IDC_CONTRAST_MULTIPLIER));
        ui_test::PostKey(Item(dlg, IDC_CONTRAST_MULTIPLIER), VK_RIGHT);
        ui_test::PumpPending();
    });
    const std::vector<std::string> frames = AsciiFrames();
    // Only a lower bound, because the number of notifications is up to the trackbar. It is fatal
    // so that the loop below cannot pass on an empty list.
    ASSERT_GE(frames.size(), 2u);
    // Every frame must already carry the new position; a 1 here would mean the slider was read
    // before it moved.
    for (const std::string& frame : frames)
        EXPECT_EQ("<2Y,WCTM,2>", frame);
    EXPECT_EQ(2, ReadBack("RCTM"));
}

TEST_F(ContrastDialog, EnableSwitchReportsAndGoesBackOnFailure)
{
    Run(1, {}, [&](CContrastSetDlg& dlg) {
        ClickCheck(dlg);
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CONTRAST_ENABLE));
        // Armed only after the first click, so switching on succeeds and just the switching off is
        // refused.
        simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("WCTE"));
        ClickCheck(dlg);
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_CONTRAST_ENABLE));
    });
    // The refused command is recorded too: it reached the board, which answered with an error.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WCTE,1>", "<2Y,WCTE,0>"));
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_SET_SUCCESS), Text(IDS_CONTRAST_COMMAND_FAILED)));
    EXPECT_THAT(BoxCaptions(), ElementsAre(Text(IDS_CONTRAST_SWITCH), Text(IDS_CONTRAST_SWITCH)));
    // Fatal, because the next line indexes the second box.
    ASSERT_EQ(2u, boxes_.size());
    // The mask leaves out the button flags, so only the icon is compared.
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes_[1].type & MB_ICONMASK);
    // The board still holds 1, which agrees with the check mark that came back.
    EXPECT_EQ(1, ReadBack("RCTE"));
}

TEST_F(ContrastDialog, FailedSettingNamesItself)
{
    // One row per command: the command to refuse, the control action that sends it, and the
    // caption its box must have. Threshold and multiplier share a caption, so the command is added
    // to the failure output.
    struct Case {
        const char* command;
        std::function<void(CContrastSetDlg&)> change;
        UINT caption;
    };
    const Case cases[] = {
        {"WCTH", [](CContrastSetDlg& dlg) { Spin(dlg, -1); }, IDS_CONTRAST_THRESHOLD_CAPTION},
        {"WCTM", [](CContrastSetDlg& dlg) { Scroll(dlg, IDC_CONTRAST_MULTIPLIER, 2); },
         IDS_CONTRAST_THRESHOLD_CAPTION},
        {"WCTP", [](CContrastSetDlg& dlg) { Scroll(dlg, IDC_CONTRAST_PER_MILLE_SLIDER, 10); },
         IDS_CONTRAST_PER_MILLE_CAPTION},
    };
    for (const Case& c : cases) {
        Run(1, {}, [&](CContrastSetDlg& dlg) {
            simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(c.command));
            c.change(dlg);
        });
        // Matching a single element also proves that the failure is told once, not repeated.
        EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CONTRAST_SETUP_FAILED))) << c.command;
        EXPECT_THAT(BoxCaptions(), ElementsAre(Text(c.caption))) << c.command;
    }
}

// A setting the board does not take is told once, a refusal by the dialog,
// a missing or lost link as the link tells it, and its control shows the
// board's value again.
TEST_F(ContrastDialog, ASettingNotTakenShowsTheBoardsValue)
{
    enum class Failure { Refused, NotConnected, Silent };
    // A message id of 0 means that the dialog words the failure itself, so the setting's own text
    // is expected; otherwise this id applies whatever the setting.
    const struct {
        const char* name;
        Failure failure;
        UINT told;
    } failures[] = {
        {"refused", Failure::Refused, 0},
        {"not connected", Failure::NotConnected, 346},
        {"link lost", Failure::Silent, 257},
    };
    const struct {
        const char* name;
        const char* code;
        UINT refused;
        // A change the board takes first, if any.
        std::function<void(CContrastSetDlg&)> prepare;
        // The action that must fail. The Enter rows need a preparation, since Enter resends a
        // value and the board must first hold something other than the start value.
        std::function<void(CContrastSetDlg&)> change;
        // Checks for the last value the board took: the start value, or the prepared one where
        // there is a preparation.
        std::function<void(CContrastSetDlg&)> expectKept;
    } settings[] = {
        {"typed threshold", "WCTH", IDS_CONTRAST_SETUP_FAILED, nullptr,
         [](CContrastSetDlg& dlg) { dlg.SetDlgItemText(IDC_CONTRAST_THRESHOLD, L"77"); },
         [](CContrastSetDlg& dlg) { EXPECT_EQ(CString(L"32"), TextOf(dlg, IDC_CONTRAST_THRESHOLD)); }},
        {"threshold on Enter", "WCTH", IDS_CONTRAST_SETUP_FAILED,
         [](CContrastSetDlg& dlg) { dlg.SetDlgItemText(IDC_CONTRAST_THRESHOLD, L"77"); },
         [](CContrastSetDlg& dlg) { Enter(dlg, IDC_CONTRAST_THRESHOLD); },
         [](CContrastSetDlg& dlg) { EXPECT_EQ(CString(L"77"), TextOf(dlg, IDC_CONTRAST_THRESHOLD)); }},
        {"threshold spin", "WCTH", IDS_CONTRAST_SETUP_FAILED, nullptr, [](CContrastSetDlg& dlg) { Spin(dlg, -1); },
         [](CContrastSetDlg& dlg) { EXPECT_EQ(CString(L"32"), TextOf(dlg, IDC_CONTRAST_THRESHOLD)); }},
        {"multiplier", "WCTM", IDS_CONTRAST_SETUP_FAILED, nullptr,
         [](CContrastSetDlg& dlg) { Scroll(dlg, IDC_CONTRAST_MULTIPLIER, 3); },
         [](CContrastSetDlg& dlg) {
             // Back from 3 to the start value 1.
             EXPECT_EQ(1, ::SendMessageW(Item(dlg, IDC_CONTRAST_MULTIPLIER), TBM_GETPOS, 0, 0));
         }},
        {"typed per-mille", "WCTP", IDS_CONTRAST_SETUP_FAILED, nullptr,
         [](CContrastSetDlg& dlg) { dlg.SetDlgItemText(IDC_CONTRAST_PER_MILLE, L"600"); },
         [](CContrastSetDlg& dlg) {
             EXPECT_EQ(CString(L"100"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
             // The edit and the slider show the same number, so both must go back to 100.
             EXPECT_EQ(100, ::SendMessageW(Item(dlg, IDC_CONTRAST_PER_MILLE_SLIDER), TBM_GETPOS, 0, 0));
         }},
        {"per-mille on Enter", "WCTP", IDS_CONTRAST_SETUP_FAILED,
         [](CContrastSetDlg& dlg) { dlg.SetDlgItemText(IDC_CONTRAST_PER_MILLE, L"600"); },
         [](CContrastSetDlg& dlg) { Enter(dlg, IDC_CONTRAST_PER_MILLE); },
         [](CContrastSetDlg& dlg) {
             // The 600 was accepted during preparation, so it stays; going back to the start value
             // 100 would be wrong here.
             EXPECT_EQ(CString(L"600"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
             EXPECT_EQ(600, ::SendMessageW(Item(dlg, IDC_CONTRAST_PER_MILLE_SLIDER), TBM_GETPOS, 0, 0));
         }},
        {"per-mille slider", "WCTP", IDS_CONTRAST_SETUP_FAILED, nullptr,
         [](CContrastSetDlg& dlg) { Scroll(dlg, IDC_CONTRAST_PER_MILLE_SLIDER, 600); },
         [](CContrastSetDlg& dlg) {
             EXPECT_EQ(CString(L"100"), TextOf(dlg, IDC_CONTRAST_PER_MILLE));
             EXPECT_EQ(100, ::SendMessageW(Item(dlg, IDC_CONTRAST_PER_MILLE_SLIDER), TBM_GETPOS, 0, 0));
         }},
        {"switch", "WCTE", IDS_CONTRAST_COMMAND_FAILED, nullptr, [](CContrastSetDlg& dlg) { ClickCheck(dlg); },
         [](CContrastSetDlg& dlg) { EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_CONTRAST_ENABLE)); }},
    };
    // Eight settings times three failures make 24 runs on one fixture, so whatever a run alters
    // has to be put back before the next.
    for (const auto& setting : settings) {
        for (const auto& f : failures) {
            SCOPED_TRACE(std::string(setting.name) + ", " + f.name);
            Run(1, {}, [&](CContrastSetDlg& dlg) {
                // An empty function tests false; calling it would throw.
                if (setting.prepare)
                    setting.prepare(dlg);
                // Drops boxes raised so far, leaving only those caused by the failing change. The
                // failure is set up after this, because the preparation needs a working link.
                boxes_.clear();
                switch (f.failure) {
                case Failure::Refused:
                    simulator_.ArmFault(procsim::Fault::Error(3).OnCommand(setting.code));
                    break;
                case Failure::NotConnected:
                    app_->m_connectKind = kConnectNone;
                    break;
                case Failure::Silent:
                    simulator_.ArmFault(procsim::Fault::Silence().OnCommand(setting.code));
                    // The box about the silent link is answered with Cancel instead of the usual
                    // OK.
                    boxAnswer_ = IDCANCEL;
                    break;
                }
                setting.change(dlg);
                // Handles anything the change left in the queue before the controls are checked.
                ui_test::PumpPending();
                setting.expectKept(dlg);
                // Link, box answer and faults are restored while the dialog is still open, so
                // closing it and the next run meet normal conditions.
                app_->m_connectKind = kConnectEthernet;
                boxAnswer_ = IDOK;
                simulator_.ClearFaults();
            });
            EXPECT_THAT(BoxTexts(), ElementsAre(Text(f.told ? f.told : setting.refused)));
        }
    }
}

TEST_F(ContrastDialog, EnterAndEscapeDoNotClose)
{
    // Recorded inside the script because the window is gone once the run returns. The result alone
    // would not do: a dialog closed by Escape commonly ends with IDCANCEL as well.
    bool stillOpen = false;
    const INT_PTR result = Run(1, {0, 12, 1, 300}, [&](CContrastSetDlg& dlg) {
        Enter(dlg, IDC_CONTRAST_THRESHOLD);
        Enter(dlg, IDC_CONTRAST_PER_MILLE);
        // Sent to the dialog window itself, where Enter would normally trigger the default button.
        ui_test::PostKey(dlg.GetSafeHwnd(), VK_RETURN);
        ui_test::PostKey(dlg.GetSafeHwnd(), VK_ESCAPE);
        ui_test::PostKey(Item(dlg, IDC_CONTRAST_THRESHOLD), VK_ESCAPE);
        ui_test::PumpPending();
        stillOpen = dlg.IsWindowVisible() != FALSE;
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    // Just the two Enters in the edits send their values; Enter on the dialog and both Escapes
    // send nothing.
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WCTH,12>", "<2Y,WCTP,300>"));
}

} // namespace
