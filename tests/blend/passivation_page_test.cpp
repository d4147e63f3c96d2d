// The image passivation page on the virtual display against the in-process
// simulator: a channel's stored value shown without a write, writes only
// on the operator's actions and only for a known value, and the coloured
// status text that goes after a second.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "RealInput.h"
#include "UiTestSupport.h"
#include "blend/PassivationDlg.h"
#include "resources/blacklevel_ids.h"
#include "simulated_app.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PassivationPage : public blend_test::SimulatedPage<CPassivationDlg> {
protected:
    PassivationPage() : SimulatedPage(QUADRELLE_TEST_ADDRESS(153)) {}

    void SetUp() override
    {
        SimulatedApp::SetUp();
        if (HasFatalFailure())
            return;
        for (int channel : {0, 1, 2})
            app_->m_deviceState.outputPresent[channel] = 1;
        Record(0).filterValue = 12;
        Record(1).filterValue = 28;
        Record(2).filterValue = -1;
        ASSERT_TRUE(ShowPage(IDD_PASSIVATION, 1000, 600));
        ui_test::PumpPending();
        ClearRecord();
    }

    ChannelState& Record(int channel) { return app_->m_deviceState.outputChannels[channel]; }
    HWND Item(int id) { return page_.GetDlgItem(id)->GetSafeHwnd(); }
    int SliderPosition() { return static_cast<int>(::SendMessageW(Item(IDC_PASSIVATION_SLIDER), TBM_GETPOS, 0, 0)); }
    bool StatusShown() { return ::IsWindowVisible(Item(IDC_PASSIVATION_STATUS)) != FALSE; }

    CString TextOf(int id)
    {
        CString text;
        page_.GetDlgItemText(id, text);
        return text;
    }

    bool ControlsEnabled()
    {
        return ::IsWindowEnabled(Item(IDC_PASSIVATION_SLIDER)) && ::IsWindowEnabled(Item(IDC_PASSIVATION_EDIT)) &&
               ::IsWindowEnabled(Item(IDC_PASSIVATION_SPIN));
    }

    void Spin(int delta) { ui_test::SendSpinDelta(page_, IDC_PASSIVATION_SPIN, delta); }

    void Scroll(int code, int position)
    {
        ::SendMessageW(Item(IDC_PASSIVATION_SLIDER), TBM_SETPOS, TRUE, position);
        page_.SendMessage(WM_HSCROLL, MAKEWPARAM(code, position),
                          reinterpret_cast<LPARAM>(Item(IDC_PASSIVATION_SLIDER)));
    }

    void Repaint()
    {
        for (HWND hwnd : {page_.GetSafeHwnd(), Item(IDC_PASSIVATION_SLIDER)})
            ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ui_test::PumpPending();
    }

    int ReadBack(int board)
    {
        int values[4] = {};
        EXPECT_EQ(1, app_->SendDeviceCommand("RFLI", std::span<int>(values), 0, board, 0, 0));
        return values[0];
    }
};

TEST_F(PassivationPage, StoredValueIsShownWithoutAWrite)
{
    EXPECT_FALSE(ControlsEnabled());
    page_.SetChannel(0);
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(12, SliderPosition());
    EXPECT_EQ(CString(L"12"), TextOf(IDC_PASSIVATION_EDIT));
    EXPECT_FALSE(StatusShown());

    // A channel whose value is unknown keeps what was shown, red, and
    // cannot be changed.
    for (int unknown : {-1, 45}) {
        Record(2).filterValue = unknown;
        page_.SetChannel(2);
        EXPECT_FALSE(ControlsEnabled()) << unknown;
        EXPECT_EQ(12, SliderPosition()) << unknown;
        EXPECT_TRUE(StatusShown()) << unknown;
        EXPECT_EQ(CString(L"The passivation value could not be read"), TextOf(IDC_PASSIVATION_STATUS));
        EXPECT_EQ(CPassivationDlg::kFailureColour, page_.GetStatusColour());
        Spin(-1);
        Repaint();
    }
    EXPECT_THAT(AsciiFrames(), IsEmpty());

    page_.SelectFirstChannel();
    EXPECT_EQ(0, page_.GetChannel());
    EXPECT_TRUE(ControlsEnabled());
}

// The up-down has no buddy: a click on it leaves the focus where it was,
// also in the edit, whose text the step changes. Each step writes once.
TEST_F(PassivationPage, UpDownRaisesOnceAndStopsAtTheTop)
{
    for (const bool editFocused : {false, true}) {
        SCOPED_TRACE(editFocused ? "edit focused" : "edit not focused");
        Record(1).filterValue = 28;
        page_.SetChannel(1);
        ::SetFocus(editFocused ? Item(IDC_PASSIVATION_EDIT) : Item(IDC_PASSIVATION_SLIDER));
        ClearRecord();
        Spin(-1);
        Spin(-1);
        EXPECT_EQ(29, SliderPosition());
        EXPECT_EQ(CString(L"29"), TextOf(IDC_PASSIVATION_EDIT));
        EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WFLI,29>"));
        EXPECT_EQ(29, Record(1).filterValue);
        EXPECT_EQ(29, ReadBack(2));

        ClearRecord();
        Spin(1);
        EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WFLI,28>"));
    }
}

// A write the processor refuses is said by the red status line alone; one
// that cannot reach it also by the link's message. The controls show the
// value the processor keeps: each step starts from it.
TEST_F(PassivationPage, AFailedWriteIsToldAndTheProcessorsValueShown)
{
    const HWND edit = Item(IDC_PASSIVATION_EDIT);
    const struct {
        const char* name;
        std::function<void()> change;
        const char* sent;
    } changes[] = {
        {"slider let go at 5", [&] { Scroll(TB_ENDTRACK, 5); }, "<1Y,WFLI,5>"},
        {"slider let go at 6", [&] { Scroll(TB_ENDTRACK, 6); }, "<1Y,WFLI,6>"},
        {"up-down", [&] { Spin(-1); }, "<1Y,WFLI,13>"},
        {"typed digit",
         [&] {
             ::SetFocus(edit);
             ::SendMessageW(edit, EM_SETSEL, 0, -1);
             ui_test::PostChars(edit, L"4");
             ui_test::PumpPending();
         },
         "<1Y,WFLI,4>"},
    };
    page_.SetChannel(0);
    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WFLI").Times(procsim::kEveryFrame));
    for (const bool connected : {true, false}) {
        app_->m_connectKind = connected ? kConnectEthernet : kConnectNone;
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.name) + (connected ? ", refused" : ", not connected"));
            ClearRecord();
            c.change();
            ui_test::PumpPending();
            if (connected)
                EXPECT_THAT(AsciiFrames(), ElementsAre(c.sent));
            else
                EXPECT_THAT(AsciiFrames(), IsEmpty());
            if (connected)
                EXPECT_THAT(BoxTexts(), IsEmpty());
            else
                EXPECT_THAT(BoxTexts(), ElementsAre(Text(346)));
            EXPECT_EQ(12, Record(0).filterValue);
            EXPECT_EQ(12, SliderPosition());
            EXPECT_EQ(CString(L"12"), TextOf(IDC_PASSIVATION_EDIT));
            EXPECT_EQ(Text(IDS_PASSIVATION_WRITE_FAILED), TextOf(IDC_PASSIVATION_STATUS));
        }
    }
}

// Whatever the processor answers in place of its acknowledgement over a
// working link is the write's refusal, told by the red status line, not as
// a link that failed.
TEST_F(PassivationPage, AnyAnswerButTheAcknowledgementIsTheWritesRefusal)
{
    const struct {
        const char* name;
        procsim::Fault fault;
    } answers[] = {
        {"refused with a code", procsim::Fault::Error(4)},
        {"an error without a code", procsim::Fault::Error(-1)},
        {"not supported without a code", procsim::Fault::NotSupported(-1)},
        {"an answer with values", procsim::Fault::Answer("<1Y,WFLI,0,1>")},
    };
    page_.SetChannel(0);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        boxes_.clear();
        simulator_.ArmFault(procsim::Fault(a.fault).OnCommand("WFLI"));
        Spin(-1);
        ui_test::PumpPending();
        EXPECT_THAT(BoxTexts(), IsEmpty());
        EXPECT_EQ(12, Record(0).filterValue);
        EXPECT_EQ(CString(L"12"), TextOf(IDC_PASSIVATION_EDIT));
        EXPECT_EQ(Text(IDS_PASSIVATION_WRITE_FAILED), TextOf(IDC_PASSIVATION_STATUS));
        EXPECT_EQ(CPassivationDlg::kFailureColour, page_.GetStatusColour());
    }
}

// One click on the up-down's arrow, whatever comes of its write, sends once
// and says at most once: a question asked while the button is down takes
// its release as a real box would, and the arrow does not go on stepping.
TEST_F(PassivationPage, OneClickOnTheUpDownSendsOnceAndSaysAtMostOnce)
{
    const struct {
        const char* name;
        procsim::Fault fault;
        int times;
        std::size_t boxes;
    } cases[] = {
        {"every write refused", procsim::Fault::Error(4), procsim::kEveryFrame, 0},
        {"refused once, then accepted", procsim::Fault::Error(4), 1, 0},
        {"link lost", procsim::Fault::Close(), 1, 1},
    };
    const HWND spin = Item(IDC_PASSIVATION_SPIN);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!app_->m_deviceLink.IsConnectionOpen())
            ConnectAppTcp(address_);
        Record(0).filterValue = 12;
        page_.SetChannel(0);
        ui_test::PumpPending();
        ClearRecord();
        simulator_.ArmFault(procsim::Fault(c.fault).OnCommand("WFLI").Times(c.times));
        // Answered after a while of the box's own loop, which takes the
        // button's release; a box asked meanwhile at once.
        bool answering = false;
        const CMessageBoxResponderScope answer([&](const MessageBoxRequest& box) {
            boxes_.push_back(box);
            if (!std::exchange(answering, true)) {
                ui_test::PumpUntil([] { return false; }, 300);
                answering = false;
            }
            return IDCANCEL;
        });
        RECT arrows;
        ::GetWindowRect(spin, &arrows);
        real_input::ClickAt(POINT{arrows.right - 3, (arrows.top + arrows.bottom) / 2});
        ui_test::PumpUntil([] { return false; }, 1500);
        simulator_.ClearFaults();
        EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WFLI,13>"));
        EXPECT_EQ(c.boxes, boxes_.size());
        EXPECT_EQ(Text(IDS_PASSIVATION_WRITE_FAILED), TextOf(IDC_PASSIVATION_STATUS));
    }
}

TEST_F(PassivationPage, StatusShowsTheResultForOneSecond)
{
    page_.SetChannel(0);
    const DWORD start = ::GetTickCount();
    Spin(-1);
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Text(IDS_PASSIVATION_WRITE_OK), TextOf(IDC_PASSIVATION_STATUS));
    EXPECT_EQ(CPassivationDlg::kSuccessColour, page_.GetStatusColour());
    EXPECT_TRUE(ui_test::PumpUntil([&] { return !StatusShown(); }, 3000));
    EXPECT_GE(::GetTickCount() - start, 900u);

    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WFLI"));
    Spin(-1);
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(Text(IDS_PASSIVATION_WRITE_FAILED), TextOf(IDC_PASSIVATION_STATUS));
    EXPECT_EQ(CPassivationDlg::kFailureColour, page_.GetStatusColour());
    EXPECT_EQ(13, Record(0).filterValue);
    EXPECT_TRUE(ui_test::PumpUntil([&] { return !StatusShown(); }, 3000));
}

TEST_F(PassivationPage, SliderWritesWhenLetGoAndRepaintingNeverSends)
{
    page_.SetChannel(0);
    Scroll(TB_THUMBTRACK, 20);
    EXPECT_EQ(CString(L"20"), TextOf(IDC_PASSIVATION_EDIT));
    Repaint();
    EXPECT_THAT(AsciiFrames(), IsEmpty());
    Scroll(TB_ENDTRACK, 20);
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WFLI,20>"));

    // After a failed write the slider shows the stored value again; its
    // repaints still send nothing.
    ClearRecord();
    simulator_.ArmFault(procsim::Fault::Error(4).OnCommand("WFLI"));
    Scroll(TB_THUMBTRACK, 7);
    Scroll(TB_ENDTRACK, 7);
    Repaint();
    Repaint();
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WFLI,7>"));
    EXPECT_EQ(20, SliderPosition());

    // A key on the slider: one write when the key is let go.
    ClearRecord();
    ::SetFocus(Item(IDC_PASSIVATION_SLIDER));
    ui_test::PostKey(Item(IDC_PASSIVATION_SLIDER), VK_RIGHT);
    ui_test::PumpPending();
    EXPECT_THAT(AsciiFrames(), ElementsAre("<1Y,WFLI,21>"));
}

TEST_F(PassivationPage, TypedDigitsWriteFromTheFocusedEditOnly)
{
    page_.SetChannel(1);
    page_.SetDlgItemText(IDC_PASSIVATION_EDIT, L"5");
    EXPECT_THAT(AsciiFrames(), IsEmpty());

    const HWND edit = Item(IDC_PASSIVATION_EDIT);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* digit : {L"4", L"5"}) {
        ui_test::PostChars(edit, digit);
        ui_test::PumpPending();
    }
    EXPECT_THAT(AsciiFrames(), ElementsAre("<2Y,WFLI,4>", "<2Y,WFLI,29>"));
    EXPECT_EQ(CString(L"29"), TextOf(IDC_PASSIVATION_EDIT));
    EXPECT_EQ(29, SliderPosition());
    // The framework's range message for 45.
    EXPECT_EQ(1u, boxes_.size());
}

} // namespace
