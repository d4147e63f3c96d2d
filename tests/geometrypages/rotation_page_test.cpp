// The image rotation page against the simulator: the layouts the processor's
// capability gives, applying, the radio choices, the spin and the detection.

#include "GeometryPageTest.h"

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "framework/ModuleState.h"
#include "geometrypages/ImageRotation.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"

namespace {

using geometry_page_test::GeometryPageTest;

// Runs the image rotation page against a simulated processor and checks the controls it shows, the
// frames it sends and the boxes it raises. Board 1's answer to GRTS,4 picks the layout: 0 gives a
// free angle with a spin, 1 or no answer rotate left/right, 2 normal/flip, 3 a list of four
// entries and 4 a list of six. RRTN supplies the running rotation, which sets the initial
// selection. Most tests call Report() first to lay the page out with known answers, then act on
// it; faults or a changed capability come after that, so they hit only the action under test.
class RotationPage : public GeometryPageTest<CImageRotation, &CQUADRELLEApp::m_fourPointGrids> {
protected:
    RotationPage()
        : GeometryPageTest(QUADRELLE_TEST_ADDRESS(125), IDD_IMAGE_ROTATION)
    {
    }

    // Board 1 reports the capability (none: no answer) and the running
    // rotation; the page is laid out again.
    void Report(std::optional<int> capability, int running)
    {
        // The answers must be in place before SetChannel, which makes the page query them and lay
        // itself out.
        simulator_.EditProfile([&](procsim::DeviceProfile& profile) {
            procsim::AnswerTable& answers = profile.FindOutput(1)->answers;
            if (capability)
                answers["GRTS,4"] = {std::to_string(*capability)};
            else
                answers.erase("GRTS,4");
            // The first value is shown as the last set angle, the second as the running one; only
            // the second varies here.
            answers["RRTN"] = {"0", std::to_string(running)};
        });
        page_.SetChannel(0);
        // Layout causes traffic of its own. Clearing the record and the boxes afterwards lets a
        // test take the first frame or box as the result of its own action.
        simulator_.ClearRecord();
        boxes_.clear();
    }

    // Board 1 reports the capability from now on; the page is not told.
    void SetCapability(int capability)
    {
        simulator_.EditProfile([capability](procsim::DeviceProfile& profile) {
            profile.FindOutput(1)->answers["GRTS,4"] = {std::to_string(capability)};
        });
    }

    // Reads the control's own style bit. IsWindowVisible would also depend on the parent windows
    // being visible.
    bool Shown(int id) { return (page_.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    CComboBox* List() { return static_cast<CComboBox*>(page_.GetDlgItem(IDC_ROTATION_LIST)); }
    bool Checked(int id) { return page_.IsDlgButtonChecked(id) == BST_CHECKED; }

    // Searches the whole record, for actions where the written frame may have queries before or
    // after it.
    bool Sent(const std::string& frame)
    {
        for (const std::string& sent : AsciiFrames())
            if (sent == frame)
                return true;
        return false;
    }
};

TEST_F(RotationPage, FreeAngleIsCheckedAndWritten)
{
    Report(0, 45);
    EXPECT_TRUE(Shown(IDC_ROTATION_ANGLE));
    EXPECT_TRUE(Shown(IDC_ROTATION_SPIN));
    EXPECT_FALSE(Shown(IDC_ROTATION_LIST));
    EXPECT_FALSE(Shown(IDC_ROTATION_FIRST_RADIO));
    EXPECT_EQ(EditText(IDC_ROTATION_ANGLE), CString(L"45"));

    struct Case {
        const wchar_t* typed;
        UINT message;
        bool sends;
    };
    // Refused input must raise one box and send nothing; 359 is accepted and goes out as the first
    // frame after the click.
    const Case cases[] = {
        {L"400", IDS_ROTATION_RANGE, false},
        {L"", IDS_ROTATION_EMPTY, false},
        {L"359", IDS_SET_SUCCESS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Encoding::ToUtf8(c.typed).GetString());
        simulator_.ClearRecord();
        boxes_.clear();
        page_.SetDlgItemText(IDC_ROTATION_ANGLE, c.typed);
        Click(IDOK);
        // Guards the indexing below, which would read past the end if no box had come.
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], Text(c.message));
        EXPECT_EQ(boxes_[0].caption, Text(IDS_ROTATION_SETTINGS));
        if (c.sends)
            EXPECT_EQ(AsciiFrames().at(0), "<1Y,WRTN,359>");
        else
            EXPECT_TRUE(AsciiFrames().empty());
    }
    // The processor now runs the written rotation.
    CString detection;
    // Detect was not clicked: applying the angle refreshes this text by itself, replacing the 45
    // reported at the start.
    page_.GetDlgItemText(IDC_ROTATION_DETECTION_TEXT, detection);
    EXPECT_NE(detection.Find(L"Current running rotation angle: 359"), -1) << Encoding::ToUtf8(detection).GetString();
}

TEST_F(RotationPage, SpinWrapsAroundTheCircle)
{
    Report(0, 0);
    // An up-down control's negative delta raises the angle here: 45 with -1 gives 46, and 45 with
    // 1 gives 44. At the ends it wraps, 359 to 0 and 0 to 359, so the spin never leaves 0 to 359.
    const struct {
        const wchar_t* from;
        int delta;
        const wchar_t* to;
    } cases[] = {{L"359", -1, L"0"}, {L"0", 1, L"359"}, {L"45", -1, L"46"}, {L"45", 1, L"44"}};
    for (const auto& c : cases) {
        page_.SetDlgItemText(IDC_ROTATION_ANGLE, c.from);
        Spin(IDC_ROTATION_SPIN, c.delta);
        EXPECT_EQ(EditText(IDC_ROTATION_ANGLE), CString(c.to))
            << Encoding::ToUtf8(c.from).GetString() << " " << c.delta;
    }
}

TEST_F(RotationPage, ListsSelectTheRunningRotation)
{
    struct Case {
        int capability;
        int running;
        int entries;
        int selected;
        int applied;
        const char* frame;
    };
    // The rotation belongs to the entry's position. In the six-entry list, index 1 writes 90,
    // index 4 writes -180, and a running -90 selects index 5. In the four-entry list, index 0
    // writes 0 and 270 selects index 3. A running 45 matches no entry, so nothing is selected, and
    // OK without a selection must send nothing.
    const Case cases[] = {
        {4, -90, 6, 5, 4, "<1Y,WRTN,-180>"},
        {4, 180, 6, 2, 1, "<1Y,WRTN,90>"},
        {3, 270, 4, 3, 0, "<1Y,WRTN,0>"},
        {3, 45, 4, -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        // Joins both inputs into one number for the failure message: capability 3 with 270 gives
        // 3270, capability 4 with -90 gives 3910.
        SCOPED_TRACE(c.capability * 1000 + c.running);
        Report(c.capability, c.running);
        EXPECT_TRUE(Shown(IDC_ROTATION_LIST));
        EXPECT_FALSE(Shown(IDC_ROTATION_ANGLE));
        ASSERT_EQ(List()->GetCount(), c.entries);
        EXPECT_EQ(List()->GetCurSel(), c.selected);
        // SetCurSel sends no selection-change notification, so the frame checked below results
        // from OK alone.
        List()->SetCurSel(c.applied);
        Click(IDOK);
        ASSERT_EQ(BoxTexts().size(), 1u);
        if (c.frame) {
            EXPECT_EQ(AsciiFrames().at(0), c.frame);
            EXPECT_EQ(BoxTexts()[0], Text(IDS_SET_SUCCESS));
        } else {
            EXPECT_TRUE(AsciiFrames().empty());
            EXPECT_EQ(BoxTexts()[0], CString(L"----"));
        }
    }
    CString entry;
    Report(4, 0);
    // Index 5 is the entry selected for -90 above, so the mirror is carried as a negative rotation
    // value.
    List()->GetLBText(5, entry);
    EXPECT_EQ(entry, CString(L"Vertical mirror"));
}

TEST_F(RotationPage, RadiosShowTheTwoChoices)
{
    struct Case {
        std::optional<int> capability;
        int running;
        const wchar_t* first;
        const wchar_t* second;
        bool secondChecked;
    };
    // A processor that gives no capability answer gets the same left/right pair as capability 1.
    // The second radio stands for 270 in that pair and for 180 in the normal/flip pair.
    const Case cases[] = {
        {std::nullopt, 270, L"Rotate left", L"Rotate right", true},
        {1, 90, L"Rotate left", L"Rotate right", false},
        {2, 180, L"Normal", L"Flip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        Report(c.capability, c.running);
        EXPECT_TRUE(Shown(IDC_ROTATION_FIRST_RADIO));
        EXPECT_FALSE(Shown(IDC_ROTATION_ANGLE));
        EXPECT_FALSE(Shown(IDC_ROTATION_LIST));
        EXPECT_EQ(EditText(IDC_ROTATION_FIRST_RADIO), CString(c.first));
        EXPECT_EQ(EditText(IDC_ROTATION_SECOND_RADIO), CString(c.second));
        EXPECT_EQ(Checked(IDC_ROTATION_SECOND_RADIO), c.secondChecked);
        // Checked separately, since both radios being set, or neither, would slip past a test of
        // the second alone.
        EXPECT_EQ(Checked(IDC_ROTATION_FIRST_RADIO), !c.secondChecked);
    }
}

TEST_F(RotationPage, RadioClickRelaysOutWhenTheCapabilityChanged)
{
    Report(2, 0); // normal/flip, "Normal" checked
    // Changed behind the page's back: it still shows normal/flip and can learn of the new
    // capability only by asking again on the click.
    SetCapability(1);
    Click(IDC_ROTATION_FIRST_RADIO);
    EXPECT_EQ(EditText(IDC_ROTATION_FIRST_RADIO), CString(L"Rotate left"));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], Text(IDS_NO_NORMAL_FLIP));
    // The click meant "Normal", which the new layout no longer offers, so its angle must not be
    // written.
    EXPECT_FALSE(Sent("<1Y,WRTN,0>"));

    SetCapability(3);
    Click(IDC_ROTATION_FIRST_RADIO);
    // Only the layout after both clicks is checked: it must end as the four-entry list. The boxes
    // raised on the way are left open.
    Click(IDC_ROTATION_FIRST_RADIO);
    EXPECT_TRUE(Shown(IDC_ROTATION_LIST));
    EXPECT_EQ(List()->GetCount(), 4);
}

TEST_F(RotationPage, RadioChoiceIsWrittenAndApplyReportsItsResult)
{
    Report(std::nullopt, 90);
    // The page stays in the left/right layout while the capability becomes 4. The choice must
    // still be written, so not every changed capability stops a radio click.
    SetCapability(4);
    // CheckDlgButton neither clears the other radio nor sends a click, so both states are set
    // before the notification follows.
    page_.CheckDlgButton(IDC_ROTATION_FIRST_RADIO, BST_UNCHECKED);
    page_.CheckDlgButton(IDC_ROTATION_SECOND_RADIO, BST_CHECKED);
    Click(IDC_ROTATION_SECOND_RADIO);
    EXPECT_TRUE(Sent("<1Y,WRTN,270>"));
    Click(IDOK);
    // One box after two actions: the successful radio click is silent and only OK reports success.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], Text(IDS_SET_SUCCESS));

    boxes_.clear();
    // The error hits the write from the radio and the write from OK alike. Each raises its own
    // message, in the order of the actions.
    simulator_.ArmFault(procsim::Fault::Error(12).OnCommand("WRTN"));
    Click(IDC_ROTATION_SECOND_RADIO);
    Click(IDOK);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], Text(IDS_ROTATION_CHOICE_NOT_SUPPORTED));
    EXPECT_EQ(BoxTexts()[1], Text(IDS_ROTATION_NOT_SUPPORTED));
}

TEST_F(RotationPage, DetectionShowsTheBoardResolution)
{
    struct Case {
        std::vector<std::string> getr;
        const wchar_t* start;
    };
    // The text uses the first value as the rate, the third as the width and the fifth as the
    // height. A zero width or a zero rate alone is enough for "No input resolution", even with the
    // other values intact.
    const Case cases[] = {
        {{"60", "2200", "1920", "1125", "1080"},
         L"Current input resolution: 1920 X 1080@60HZ\r\n\r\nLast set rotation angle: 0"},
        {{"60", "2200", "0", "1125", "1080"}, L"No input resolution\r\n\r\n"},
        {{"0", "2200", "1920", "1125", "1080"}, L"No input resolution\r\n\r\n"},
    };
    for (const Case& c : cases) {
        simulator_.EditProfile(
            [&](procsim::DeviceProfile& profile) { profile.FindOutput(1)->answers["GETR"] = c.getr; });
        boxes_.clear();
        Click(IDC_ROTATION_DETECT);
        CString text;
        page_.GetDlgItemText(IDC_ROTATION_DETECTION_TEXT, text);
        // Find returning 0 means the text begins with the expected part; what follows it is not
        // compared.
        EXPECT_EQ(text.Find(c.start), 0) << Encoding::ToUtf8(text).GetString();
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], Text(IDS_DETECTION_COMPLETED));
        EXPECT_EQ(boxes_[0].caption, Text(IDS_DETECTION));
    }
}

// A failed exchange is told once: the reconnect question when the link is
// lost, "Device not connected!" when none is open; a radio the processor did
// not take goes back to the rotation it runs.
TEST_F(RotationPage, AFailedExchangeIsToldOnce)
{
    enum Action { kDetect, kApplyAngle, kApplyList, kSecondRadio };
    struct Case {
        const char* name;
        int capability;
        int running;
        Action action;
        const char* silent; // nullptr: no connection open
        // Read only for kSecondRadio; the other actions do not look at the radios.
        bool firstChecked;
    };
    // The silenced command decides where the exchange breaks. With GRTS the radio click fails
    // while asking the capability, with WRTN only at the write itself. Each radio case starts with
    // the first radio matching the running rotation, 0 for normal or 90 for left, so that is the
    // one that must come back.
    const Case cases[] = {
        {"detect, lost", 0, 0, kDetect, "GETR", false},
        {"angle, lost", 0, 0, kApplyAngle, "WRTN", false},
        {"list, lost", 4, 0, kApplyList, "WRTN", false},
        {"capability, lost", 2, 0, kSecondRadio, "GRTS", true},
        {"radio write, lost", 1, 90, kSecondRadio, "WRTN", true},
        {"detect, none", 0, 0, kDetect, nullptr, false},
        {"angle, none", 0, 0, kApplyAngle, nullptr, false},
        {"radio, none", 1, 90, kSecondRadio, nullptr, true},
    };
    // Declines the reconnect question, so a lost link ends the action there.
    boxAnswer_ = IDCANCEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report(c.capability, c.running);
        // Kept so that the connection can be put back for the next case's Report().
        const int kind = app_->m_connectKind;
        if (c.silent)
            simulator_.ArmFault(procsim::Fault::Silence().OnCommand(c.silent).Times(procsim::kEveryFrame));
        else
            app_->m_connectKind = kConnectNone;
        switch (c.action) {
        case kDetect:
            Click(IDC_ROTATION_DETECT);
            break;
        case kApplyAngle:
            page_.SetDlgItemText(IDC_ROTATION_ANGLE, L"30");
            Click(IDOK);
            break;
        case kApplyList:
            List()->SetCurSel(1);
            Click(IDOK);
            break;
        case kSecondRadio:
            page_.CheckDlgButton(IDC_ROTATION_FIRST_RADIO, BST_UNCHECKED);
            page_.CheckDlgButton(IDC_ROTATION_SECOND_RADIO, BST_CHECKED);
            Click(IDC_ROTATION_SECOND_RADIO);
            // The second radio was checked just before the click, so finding the first one checked
            // shows that the page moved it back.
            EXPECT_EQ(Checked(IDC_ROTATION_FIRST_RADIO), c.firstChecked);
            EXPECT_FALSE(Checked(IDC_ROTATION_SECOND_RADIO));
            break;
        }
        // Faults and connection are restored before the next pass, because Report() has to reach
        // the simulator to lay the page out.
        simulator_.ClearFaults();
        app_->m_connectKind = kind;
        // Comparing the whole list checks the text and the count together: a second box for the
        // same failure would fail here.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{Text(c.silent ? 257 : 346)});
    }
}

// The radios, the list and the detection text speak the program's language:
// English in the English program, Chinese in the Chinese one.
TEST_F(RotationPage, TextsFollowTheProgramsLanguage)
{
    struct Case {
        LANGID language;
        const wchar_t* first;
        const wchar_t* second;
        const wchar_t* lastEntry;
        const wchar_t* detection;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Rotate left", L"Rotate right", L"Vertical mirror",
         L"Current input resolution: 1920 X 1080@60HZ\r\n\r\nLast set rotation angle: 0\r\n\r\n"
         L"Current running rotation angle: 90"},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"左旋", L"右旋", L"垂直镜像",
         L"当前输入分辨率:1920 X 1080@60HZ\r\n\r\n上次设置的旋转角度:0\r\n\r\n当前运行的旋转角度:90"},
    };
    // Set once for both passes: Report() replaces only the GRTS,4 and RRTN answers and leaves GETR
    // as it is.
    simulator_.EditProfile([](procsim::DeviceProfile& profile) {
        profile.FindOutput(1)->answers["GETR"] = {"60", "2200", "1920", "1125", "1080"};
    });
    const LANGID previous = AfxGetUILanguage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Must come before Report(), as the page takes its texts when it is laid out.
        AfxSetUILanguage(c.language);
        Report(1, 90);
        // Copied now, because the second Report() below switches the page to the list layout and
        // refreshes the detection text.
        const CString first = EditText(IDC_ROTATION_FIRST_RADIO);
        const CString second = EditText(IDC_ROTATION_SECOND_RADIO);
        CString detection;
        page_.GetDlgItemText(IDC_ROTATION_DETECTION_TEXT, detection);
        Report(4, 0);
        CString lastEntry;
        List()->GetLBText(5, lastEntry);
        // The language outlives the page's layout, so the previous one is put back in each pass
        // before the comparisons, which use only the copied texts.
        AfxSetUILanguage(previous);
        EXPECT_EQ(CString(c.first), first);
        EXPECT_EQ(CString(c.second), second);
        EXPECT_EQ(CString(c.detection), detection);
        EXPECT_EQ(CString(c.lastEntry), lastEntry);
    }
}

} // namespace
