// The blend-curve editor on the virtual display against the simulator:
// where its handles start, the ramp and the 0x28 frames a value drag sends,
// the single entry of the independent point, the edits' and spins' limits,
// the arrow keys, a band narrower than the start indices, and its picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "binary_frame.h"
#include "blend/AdvancedBlendParamSetDlg.h"
#include "blend/AdvancedBlendParamView.h"
#include "device/ConnectionWindow.h"
#include "resources/mpblend_ids.h"
#include "simulator.h"

namespace curve_editor_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(144);

// What the link asks of the connection window after a lost exchange.
class FakeConnectionWindow : public IConnectionWindow {
public:
    void Disconnect() override { calls.push_back("Disconnect"); }
    void ShowConnectionDialog() override { calls.push_back("ShowConnectionDialog"); }

    // Kept in call order and compared as a whole list, so a connection dialog offered twice would
    // show as extra entries.
    std::vector<std::string> calls;
};

using Step = std::function<void(CAdvancedBlendParamSetDlg&)>;

// Steps run one at a time from the editor's own message loop.
struct StepRun {
    // Not owned: the dialog and this run both live on the stack of RunFromPage.
    CAdvancedBlendParamSetDlg* dialog = nullptr;
    std::vector<Step> steps;
    // Index of the step to run next; it equals steps.size() once the last one has been started.
    size_t next = 0;
    bool closing = false;
};

// A timer callback gets no pointer from its creator, so the current run is passed through here.
// RunFromPage sets it before the timer starts and clears it after the timer is killed.
thread_local StepRun* t_stepRun = nullptr;

// A thread timer ticks only when the loop has no other message left: what
// the previous step posted has been handled.
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    // Ticks can still come while the editor closes. They must not run a step on a dialog without a
    // window, nor post a second WM_CLOSE.
    StepRun* run = t_stepRun;
    if (!run || run->closing || !run->dialog->GetSafeHwnd())
        return;
    if (run->next < run->steps.size()) {
        // next is raised before the step is called, so a tick that arrives while a step pumps
        // messages goes on to the following step instead of repeating this one.
        run->steps[run->next++](*run->dialog);
        return;
    }
    // Closing waits for a tick of its own, so what the last step posted has been handled by then.
    run->closing = true;
    run->dialog->PostMessage(WM_CLOSE);
}

// One 0x28 frame as the processor received it.
struct CurveWrite {
    int side = 0;
    int set = 0;
    int start = 0;
    std::vector<int> values{};
};

// Each test runs the editor dialog inside the app, linked over TCP to a simulated processor. The
// harness base supplies the app and the record of message boxes, Writes() the curve frames that
// arrived and StoredCurve() what the processor kept. A test drives the dialog through Run or
// RunFromPage and can then compare the editor's curve with both.
class CurveEditor : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        std::string error;
        // The simulator has to be up before the app connects. Both records are cleared last, so
        // frames and boxes that come from connecting do not count in a test.
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        simulator_.ClearRecord();
        boxes_.clear();
    }

    void TearDown() override
    {
        // The app closes first, while the simulator is still there to answer it.
        CloseApp();
        simulator_.Stop();
    }

    // Opens the editor on the right band, pure-white set, of channel 0.
    INT_PTR Run(int width, const BlendCurve& curve, const std::function<void(CAdvancedBlendParamSetDlg&)>& script)
    {
        CAdvancedBlendParamSetDlg dialog;
        // Set before the window opens, because the handles and edits take their first contents
        // from these members.
        dialog.m_channel = 0;
        dialog.m_bandWidth = width;
        dialog.m_paramSet = kBlendPureWhite;
        dialog.m_gain = 0.5;
        dialog.m_p = 2.0;
        dialog.m_gamma = 2.2;
        dialog.m_side = kBlendRight;
        dialog.m_curve = curve;
        return ui_test::RunModal(dialog, [&](CDialog&) {
            script(dialog);
            // A script that pressed Escape may have closed the editor already, hence the check for
            // a window. Otherwise this close ends the modal loop, so that Run can return.
            if (dialog.GetSafeHwnd())
                dialog.SendMessage(WM_CLOSE);
        });
    }

    // Opens the editor as the blend page's button does, inside that
    // handler's operation, and runs the steps from the editor's own message
    // loop: a step posts its input and returns, the loop handles it as it
    // handles the operator's, and the next step follows once it has.
    void RunFromPage(int width, const BlendCurve& curve, std::vector<Step> steps)
    {
        CAdvancedBlendParamSetDlg dialog;
        dialog.m_channel = 0;
        dialog.m_bandWidth = width;
        dialog.m_paramSet = kBlendPureWhite;
        dialog.m_side = kBlendRight;
        dialog.m_curve = curve;
        StepRun run{&dialog, std::move(steps)};
        t_stepRun = &run;
        UINT_PTR timer = 0;
        {
            // Stands for the page button's handler and has to live through the whole modal run, so
            // that the editor's keys are handled inside an operation already under way.
            CHandlerInvocation buttonHandler;
            // The script only starts the timer and returns, which leaves the editor in its modal
            // loop. With no window given, the timer belongs to the thread, and the id returned is
            // the one KillTimer needs.
            ui_test::RunModal(dialog, [&](CDialog&) { timer = ::SetTimer(nullptr, 0, 20, &RunNextStep); });
        }
        ::KillTimer(nullptr, timer);
        t_stepRun = nullptr;
        // If the editor closed early, the expectations inside the remaining steps would be skipped
        // without a failure; this count reports it.
        EXPECT_EQ(run.steps.size(), run.next) << "steps run before the editor closed";
    }

    std::vector<CurveWrite> Writes() const
    {
        std::vector<CurveWrite> writes;
        for (const procsim::RecordedFrame& frame : simulator_.Frames()) {
            if (frame.kind != procsim::FrameKind::Binary)
                continue;
            // A curve write is a frame within a frame: the outer one addresses the output board,
            // the inner one carries the code. What does not parse or has another code is passed
            // over. An attempt the processor refuses or leaves unanswered still counts as a write.
            const auto outer = procsim::Parse(frame.bytes);
            const auto inner = outer ? procsim::Parse(outer->payload) : std::nullopt;
            if (!inner || inner->code != 0x28)
                continue;
            // Channel 0 in the editor is output 1 on the board.
            EXPECT_EQ(procsim::kOutputBoardTag | 1u, outer->address);
            // The inner address packs the side in bits 0 to 7, the set in bits 8 to 15 and the
            // first entry from bit 16 up, so a frame that starts at entry 266 has 266 << 16 in it.
            CurveWrite write{static_cast<int>(inner->address & 0xFF), static_cast<int>((inner->address >> 8) & 0xFF),
                             static_cast<int>(inner->address >> 16)};
            // Two bytes a value, low byte first: 500 arrives as F4 01. Without the unsigned cast a
            // signed F4 would extend to a negative number and spoil the result. An odd last byte
            // is ignored.
            for (size_t k = 0; k + 1 < inner->payload.size(); k += 2)
                write.values.push_back(static_cast<unsigned char>(inner->payload[k]) |
                                       static_cast<unsigned char>(inner->payload[k + 1]) << 8);
            writes.push_back(write);
        }
        return writes;
    }

    // The simulated processor's right pure-white curve.
    std::vector<std::uint16_t> StoredCurve() const
    {
        // Held in a local because curves refers into it; with a temporary the reference would
        // dangle.
        const procsim::DeviceProfile profile = simulator_.Profile();
        const auto& curves = profile.FindOutput(1)->blendCurves;
        // The key is the lower 16 bits of a write's inner address: set above side.
        const auto found = curves.find(kBlendPureWhite << 8 | kBlendRight);
        // A curve not yet written counts as zeros. Where a test expects 0 although the editor's
        // entry is not 0, it shows that no frame covered that entry.
        return found == curves.end() ? std::vector<std::uint16_t>(kBlendCurveLength) : found->second;
    }

    // Read as signed. Text that is not a number comes back as 0, since no success flag is asked
    // for.
    static int Number(CDialog& dlg, int id) { return static_cast<int>(dlg.GetDlgItemInt(id, nullptr, TRUE)); }

    // Typed into an edit and confirmed with Enter.
    static void Enter(CDialog& dlg, int id, int number)
    {
        // Setting the text changes only the edit; the editor takes the number on Enter. Some tests
        // rely on this to leave a number typed but not taken. The pump at the end lets the change,
        // with its upload or message box, finish before the return.
        dlg.SetDlgItemInt(id, number, TRUE);
        CWnd* edit = dlg.GetDlgItem(id);
        edit->SetFocus();
        ui_test::PostKey(edit->GetSafeHwnd(), VK_RETURN);
        ui_test::PumpPending();
    }

    static void Keys(CDialog& dlg, UINT key, int times)
    {
        // The keys go to the dialog itself, not to an edit, and are queued together before the
        // first is handled.
        for (int k = 0; k < times; ++k)
            ui_test::PostKey(dlg.GetSafeHwnd(), key);
        ui_test::PumpPending();
    }

    // The delta has the up-down control's sign: +1 lowers the number and -1 raises it, so a spin
    // of 1 takes the upper handle from 15 to 14.
    static void Spin(CDialog& dlg, int id, int delta) { ui_test::SendSpinDelta(dlg, id, delta); }

    // A drag with the left button from one view point to another.
    static void Drag(CAdvancedBlendParamView& view, CPoint from, CPoint to)
    {
        // One move straight to the target, so a value drag changes the curve once and makes one
        // upload.
        const HWND hwnd = view.GetSafeHwnd();
        ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        ui_test::PumpPending();
    }

    static CPoint HandlePoint(const CAdvancedBlendParamView& view, int index)
    {
        // The spot of the value part, taken from the curve as it is now. It has to be asked for
        // again after a change, because the point moves with the value.
        return view.Plot().PointOf(index, view.GetCurve()[index]);
    }

    // Selects a handle by clicking its value part.
    static void Select(CAdvancedBlendParamView& view, int index)
    {
        // A press and release with no move between them selects the handle and uploads nothing.
        const CPoint at = HandlePoint(view, index);
        ::PostMessageW(view.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::PostMessageW(view.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        ui_test::PumpPending();
    }

    procsim::Simulator simulator_;
};

BlendCurve Rising()
{
    // Entry k holds k, so an entry that was left alone or put back can be told by its index.
    BlendCurve curve{};
    for (int k = 0; k < kBlendCurveLength; ++k)
        curve[k] = k;
    return curve;
}

TEST_F(CurveEditor, HandlesStartWhereTheEditsSayAndNothingIsSent)
{
    Run(700, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        EXPECT_EQ(CurveHandles({0, 64, 32}), dlg.GetView()->GetHandles());
        // The position edits count from 1 and the handles from 0, so index 64 reads 65. The value
        // edits give the curve entry as it is.
        const int shown[] = {Number(dlg, IDC_ABP_LOWER_POINT),       Number(dlg, IDC_ABP_LOWER_VALUE),
                             Number(dlg, IDC_ABP_UPPER_POINT),       Number(dlg, IDC_ABP_UPPER_VALUE),
                             Number(dlg, IDC_ABP_INDEPENDENT_POINT), Number(dlg, IDC_ABP_INDEPENDENT_VALUE)};
        EXPECT_THAT(shown, ElementsAre(1, 0, 65, 64, 33, 32));
    });
    EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(CurveEditor, UpperValueDragRampsAndUploadsTheRangeInFrames)
{
    Run(400, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        // Typed 301 and 11 become indices 300 and 10. Moving a handle changes no curve entry, so
        // no frame is expected yet.
        Enter(dlg, IDC_ABP_UPPER_POINT, 301);
        Enter(dlg, IDC_ABP_LOWER_POINT, 11);
        CAdvancedBlendParamView& view = *dlg.GetView();
        ASSERT_EQ(CurveHandles({10, 300, 32}), view.GetHandles());
        EXPECT_THAT(Writes(), IsEmpty());

        const CPoint from = HandlePoint(view, 300);
        Drag(view, from, view.Plot().PointOf(300, 800));
        EXPECT_EQ(kCurveUpperValue, view.GetSelected());
        const int value = view.GetCurve()[300];
        // The value is read back from a pixel row and so only comes near 800; the edit and the
        // curve still have to agree exactly.
        EXPECT_NEAR(800, value, 8);
        EXPECT_EQ(value, Number(dlg, IDC_ABP_UPPER_VALUE));
        // The ramp reaches the upper value one entry before the upper handle, and that entry is
        // the last one uploaded.
        EXPECT_EQ(value, view.GetCurve()[299]);
    });
    const std::vector<CurveWrite> writes = Writes();
    // Entries 10 to 299 are 290 values, cut into 256 and 34.
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(10, writes[0].start);
    EXPECT_EQ(256u, writes[0].values.size());
    EXPECT_EQ(266, writes[1].start);
    EXPECT_EQ(34u, writes[1].values.size());
    EXPECT_EQ(kBlendRight, writes[0].side);
    EXPECT_EQ(kBlendPureWhite, writes[0].set);
    // The processor holds the ramp from entry 10 (value 10) upwards.
    const std::vector<std::uint16_t> stored = StoredCurve();
    EXPECT_EQ(10, stored[10]);
    EXPECT_EQ(writes[1].values.back(), stored[299]);
    EXPECT_LT(stored[100], stored[200]);
    // The upper handle's own entry lies outside the uploaded range, so the processor still has 0
    // there.
    EXPECT_EQ(0, stored[300]);
}

TEST_F(CurveEditor, ADragThatLosesTheCaptureSendsNothingMore)
{
    Run(400, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        CAdvancedBlendParamView& view = *dlg.GetView();
        const CPoint from = HandlePoint(view, view.GetHandles().IndexOf(kCurveUpperValue));
        // Sent rather than posted, so the press has been handled before the capture is taken away.
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // Alt+Tab: the release goes to another window.
        ::SetCapture(dlg.GetSafeHwnd());
        ::ReleaseCapture();
        const CPoint to = view.Plot().PointOf(view.GetHandles().IndexOf(kCurveUpperValue), 800);
        // The target is another value of the same entry: a drag still going on would change the
        // curve and upload it.
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(to.x, to.y));
        ui_test::PumpPending();
    });
    EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(CurveEditor, IndependentValueSendsOneEntry)
{
    Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        Enter(dlg, IDC_ABP_INDEPENDENT_VALUE, 500);
        // The value part now stands at 500, and the click has to go there. It adds no write of its
        // own, which leaves one for the typed value and one for the key.
        Select(*dlg.GetView(), 32);
        EXPECT_EQ(kCurveIndependentValue, dlg.GetView()->GetSelected());
        Keys(dlg, VK_UP, 1);
        EXPECT_EQ(501, Number(dlg, IDC_ABP_INDEPENDENT_VALUE));
    });
    const std::vector<CurveWrite> writes = Writes();
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(32, writes[0].start);
    EXPECT_THAT(writes[0].values, ElementsAre(500));
    EXPECT_EQ(32, writes[1].start);
    EXPECT_THAT(writes[1].values, ElementsAre(501));
}

TEST_F(CurveEditor, LowerAndUpperValuesRampTheEntriesBetween)
{
    Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        // Set directly, because typing 6 would be refused: an edit wants more than lower + 5, and
        // index 5 is exactly that.
        dlg.GetView()->SetHandle(kCurveUpperPosition, 5);
        Enter(dlg, IDC_ABP_UPPER_VALUE, 1000);
        // The lower value is 0 already, yet confirming it ramps and uploads again, which makes the
        // second write.
        Enter(dlg, IDC_ABP_LOWER_VALUE, 0);
        const BlendCurve& curve = dlg.GetView()->GetCurve();
        EXPECT_THAT(std::vector<int32_t>(curve.begin(), curve.begin() + 6), ElementsAre(0, 250, 500, 750, 1000, 1000));
    });
    const std::vector<CurveWrite> writes = Writes();
    ASSERT_EQ(2u, writes.size());
    EXPECT_EQ(0, writes[1].start);
    // Five values for entries 0 to 4; entry 5 is the upper handle's and is not sent.
    EXPECT_THAT(writes[1].values, ElementsAre(0, 250, 500, 750, 1000));
}

TEST_F(CurveEditor, PositionLimitsOfEditsSpinsAndKeys)
{
    Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        CAdvancedBlendParamView& view = *dlg.GetView();
        Enter(dlg, IDC_ABP_LOWER_POINT, 10);
        // Enter wants more than lower + 5; the spin comes down to it.
        Enter(dlg, IDC_ABP_UPPER_POINT, 15);
        // Typed 10 put the lower handle at index 9. Typed 15 is index 14, exactly 9 + 5, and is
        // refused; typed 16 gives index 15 and is taken.
        EXPECT_EQ(64, view.GetHandles().upper);
        Enter(dlg, IDC_ABP_UPPER_POINT, 16);
        EXPECT_EQ(15, view.GetHandles().upper);
        Spin(dlg, IDC_ABP_UPPER_POINT_SPIN, 1);
        EXPECT_EQ(14, view.GetHandles().upper);
        // Already at the limit, the spin stays there without a message box, unlike a typed number.
        Spin(dlg, IDC_ABP_UPPER_POINT_SPIN, 1);
        EXPECT_EQ(14, view.GetHandles().upper);
        EXPECT_EQ(15, Number(dlg, IDC_ABP_UPPER_POINT));
        Spin(dlg, IDC_ABP_LOWER_VALUE_SPIN, -1);
        EXPECT_EQ(10, Number(dlg, IDC_ABP_LOWER_VALUE));

        // The upper point moved left by keys stops at lower + 5.
        Enter(dlg, IDC_ABP_UPPER_POINT, 30);
        Select(view, 29);
        EXPECT_EQ(kCurveUpperValue, view.GetSelected());
        // Fifteen presses lead from 29 to 14; the other fifteen must do nothing.
        Keys(dlg, VK_LEFT, 30);
        EXPECT_EQ(14, view.GetHandles().upper);

        // Both numbers are one past the end: a band of 100 has positions 1 to 100, and values end
        // at 1024.
        Enter(dlg, IDC_ABP_INDEPENDENT_POINT, 101);
        Enter(dlg, IDC_ABP_LOWER_VALUE, 1025);
    });
    // One box each for the typed 15, 101 and 1025; the spins and keys that stopped at a limit add
    // none.
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CURVE_UPPER_POSITION), Text(IDS_CURVE_INDEPENDENT_POSITION),
                                        Text(IDS_CURVE_VALUE_RANGE)));
    // The spun value is the one upload here: moved positions and refused numbers send nothing.
    EXPECT_EQ(1u, Writes().size());
}

TEST_F(CurveEditor, ValueSpinArrowsKeepStepping)
{
    Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        const HWND spin = dlg.GetDlgItem(IDC_ABP_LOWER_VALUE_SPIN)->GetSafeHwnd();
        CRect rc;
        ::GetClientRect(spin, &rc);
        const int start = Number(dlg, IDC_ABP_LOWER_VALUE);
        // Each click lands in the upper half, on the up arrow. 120 clicks are more than the 100
        // steps of an up-down control's default range, so a spin that halted at the end of its own
        // range would fall short.
        for (int k = 0; k < 120; ++k)
            ui_test::PostClick(spin, CPoint(rc.Width() / 2, rc.Height() / 4));
        ui_test::PumpPending();
        EXPECT_EQ(start + 120, Number(dlg, IDC_ABP_LOWER_VALUE));
    });
}

TEST_F(CurveEditor, NarrowBandKeepsRampsAndUploadsInside)
{
    BlendCurve curve = Rising();
    // The band ends at entry 39, and 777 marks what lies behind it, so a ramp that ran too far
    // would be seen.
    for (int k = 40; k < kBlendCurveLength; ++k)
        curve[k] = 777;
    Run(40, curve, [&](CAdvancedBlendParamSetDlg& dlg) {
        CAdvancedBlendParamView& view = *dlg.GetView();
        EXPECT_EQ(40, Number(dlg, IDC_ABP_UPPER_POINT));
        EXPECT_EQ(33, Number(dlg, IDC_ABP_INDEPENDENT_POINT));
        Drag(view, HandlePoint(view, 39), view.Plot().PointOf(39, 600));
        // The upper handle is at the band's last index, so Right moves and sends nothing. Down
        // then lowers its value by one and uploads, which with the drag makes two writes.
        Keys(dlg, VK_RIGHT, 1);
        EXPECT_EQ(39, view.GetHandles().upper);
        Keys(dlg, VK_DOWN, 1);
        for (int k = 40; k < kBlendCurveLength; ++k)
            ASSERT_EQ(777, view.GetCurve()[k]) << k;
    });
    const std::vector<CurveWrite> writes = Writes();
    ASSERT_EQ(2u, writes.size());
    for (const CurveWrite& write : writes) {
        EXPECT_EQ(0, write.start);
        // Entries 0 to 38, without the upper handle's entry 39.
        EXPECT_EQ(39u, write.values.size());
    }
    const std::vector<std::uint16_t> stored = StoredCurve();
    EXPECT_EQ(0, stored[39]);
}

TEST_F(CurveEditor, EnterKeepsItOpenEscapeClosesItAndThePlotIsPainted)
{
    bool openAfterEnter = false;
    bool openAfterEscape = true;
    const INT_PTR result = Run(200, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        Keys(dlg, VK_RETURN, 1);
        openAfterEnter = dlg.IsWindowVisible() != FALSE;

        CAdvancedBlendParamView& view = *dlg.GetView();
        const ui_test::WindowImage image = ui_test::CaptureScreen(view.GetSafeHwnd());
        const CRect plot = view.Plot().area;
        // The curve and the handles cover some of the plot, so its background only has to fill
        // more than 0.8 of it.
        EXPECT_GT(image.ShareOf(RGB(238, 238, 227), plot), 0.8);
        EXPECT_EQ(RGB(64, 0, 0), image.At(0, 0));
        // No handle stands at entry 100, so this pixel shows the curve's own colour.
        const CPoint middle = HandlePoint(view, 100);
        EXPECT_EQ(RGB(150, 180, 90), image.At(middle.x, middle.y));
        // 25 pixels above the lower point is its position part, clear of the value part on the
        // point itself.
        const CPoint lower = HandlePoint(view, 0);
        EXPECT_EQ(RGB(19, 80, 180), image.At(lower.x, lower.y - 25));

        Keys(dlg, VK_ESCAPE, 1);
        openAfterEscape = dlg.IsWindowVisible() != FALSE;
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_FALSE(openAfterEscape);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_THAT(Writes(), IsEmpty());
}

// A point typed or spun is checked against where the handles are, not
// against what another edit holds typed but not taken: the handles never
// cross, and every value change after goes to the processor.
TEST_F(CurveEditor, PointsAreCheckedAgainstTheHandlesNotTheOtherEdit)
{
    Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
        CAdvancedBlendParamView& view = *dlg.GetView();
        // 100 typed for the upper point, without Enter: the handle stays at 65.
        dlg.SetDlgItemInt(IDC_ABP_UPPER_POINT, 100, TRUE);
        // Typed 90 is index 89. It would fit below the 100 waiting in the other edit, but it is
        // past the upper handle at 64 and is refused.
        Enter(dlg, IDC_ABP_LOWER_POINT, 90);
        EXPECT_EQ(CurveHandles({0, 64, 32}), view.GetHandles());
        // The spin steps the upper handle from where it is.
        Spin(dlg, IDC_ABP_UPPER_POINT_SPIN, 1);
        // One step down from 64, not from the typed 100; the edit is rewritten to match and that
        // number is dropped.
        EXPECT_EQ(CurveHandles({0, 63, 32}), view.GetHandles());
        EXPECT_EQ(64, Number(dlg, IDC_ABP_UPPER_POINT));

        // The lower handle at 50: 1 typed for it leaves the upper's limit there.
        Enter(dlg, IDC_ABP_LOWER_POINT, 51);
        dlg.SetDlgItemInt(IDC_ABP_LOWER_POINT, 1, TRUE);
        // Index 39 would do if the lower handle were at the typed 1, but it is at 50, and an edit
        // then wants more than 55.
        Enter(dlg, IDC_ABP_UPPER_POINT, 40);
        EXPECT_EQ(CurveHandles({50, 63, 32}), view.GetHandles());

        simulator_.ClearRecord();
        Enter(dlg, IDC_ABP_UPPER_VALUE, 700);
    });
    EXPECT_THAT(BoxTexts(), ElementsAre(Text(IDS_CURVE_LOWER_POSITION), Text(IDS_CURVE_UPPER_POSITION)));
    const std::vector<CurveWrite> writes = Writes();
    ASSERT_EQ(1u, writes.size());
    // Entries 50 to 62, without the upper one at 63. Crossed handles would have given no frames,
    // and so no write to find here.
    EXPECT_EQ(50, writes[0].start);
    EXPECT_EQ(13u, writes[0].values.size());
}

// A value change that cannot reach the processor (no connection, or one it
// refuses) is told, once for the change, and the curve keeps what the
// processor holds; the handles' positions are the editor's own.
TEST_F(CurveEditor, AChangeTheProcessorDoesNotTakeIsToldAndUndone)
{
    const struct {
        const char* name;
        bool connected;
        CString told;
    } cases[] = {
        {"not connected", false, Text(346)},
        {"refused", true, Text(331)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        // Armed for every 0x28 frame and not cleared within this test, so the refused case has to
        // stay last in the table.
        if (c.connected)
            simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner).OnBinaryCode(0x28).Times(
                procsim::kEveryFrame));
        Run(100, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
            // The app is only told that it has no connection; the kind is put back after the
            // changes, so the next case can use the link again.
            app_->m_connectKind = c.connected ? kConnectEthernet : kConnectNone;
            CAdvancedBlendParamView& view = *dlg.GetView();
            const struct {
                const char* name;
                std::function<void()> change;
            } changes[] = {
                {"typed value", [&] { Enter(dlg, IDC_ABP_UPPER_VALUE, 700); }},
                {"spun value", [&] { Spin(dlg, IDC_ABP_LOWER_VALUE_SPIN, -1); }},
                {"drag",
                 [&] {
                     const CPoint from = HandlePoint(view, 64);
                     const HWND hwnd = view.GetSafeHwnd();
                     ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
                     // Two moves, each asking for a new value, while one box is expected: the drag
                     // as a whole may report its failure just once.
                     for (int value : {800, 900})
                         ::PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON,
                                        MAKELPARAM(from.x, view.Plot().PointOf(64, value).y));
                     ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y));
                     ui_test::PumpPending();
                 }},
                {"arrow key",
                 [&] {
                     Select(view, 32);
                     Keys(dlg, VK_UP, 1);
                 }},
            };
            for (const auto& change : changes) {
                SCOPED_TRACE(change.name);
                // Cleared for each change, so the list below holds the boxes of that change alone.
                boxes_.clear();
                change.change();
                EXPECT_THAT(BoxTexts(), ElementsAre(c.told));
                // The whole curve is compared, because a changed lower or upper value also ramps
                // the entries between; putting back the handle's entry alone would not be enough.
                EXPECT_TRUE(Rising() == view.GetCurve());
                EXPECT_EQ(64, Number(dlg, IDC_ABP_UPPER_VALUE));
                EXPECT_EQ(32, Number(dlg, IDC_ABP_INDEPENDENT_VALUE));
            }
            app_->m_connectKind = kConnectEthernet;
        });
        // Refused frames reached the processor; without a connection none went.
        EXPECT_EQ(c.connected, !Writes().empty());
        simulator_.ClearRecord();
    }
}

// The editor's keys run inside the operation of the page's button that
// opened it. Each key is an operation of its own: a key that loses the link
// offers the connection once and the next key goes out again, and without a
// connection every key says so.
TEST_F(CurveEditor, EachKeyIsAnOperationOfItsOwn)
{
    const struct {
        const char* name;
        // Called once the handle is selected, just before the first key.
        std::function<void()> fail;
        // With the link lost, the first Up sends 33 and is undone to 32, so the second Up sends 33
        // again; the typed 500 follows.
        std::vector<int> written; // independent values the processor heard
        std::vector<CString> told;
        std::vector<std::string> offered;
        int kept; // the independent value afterwards
    } cases[] = {
        {"link lost at the first key",
         [&] { simulator_.ArmFault(procsim::Fault::Silence().OnBinaryCode(0x28)); },
         {33, 33, 500},
         {},
         {"Disconnect", "ShowConnectionDialog"},
         500},
        {"not connected", [&] { app_->m_connectKind = kConnectNone; }, {}, {Text(346), Text(346), Text(346)}, {}, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeConnectionWindow connectionWindow;
        // The hook hands out a pointer to the local window, so it has to be taken out again before
        // that window goes out of scope.
        app_->m_deviceLink.SetConnectionWindowHook([&] { return &connectionWindow; });
        simulator_.ClearRecord();
        boxes_.clear();
        // Stays -1 if the last step does not run.
        int shown = -1;
        RunFromPage(100, Rising(),
                    {[&](CAdvancedBlendParamSetDlg& dlg) {
                         // The independent point's value, selected by a click.
                         CAdvancedBlendParamView& view = *dlg.GetView();
                         // Posted without the pump that Select has, because the editor's own loop
                         // must handle the click between this step and the next.
                         const CPoint at = HandlePoint(view, 32);
                         view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
                         view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
                     },
                     [&](CAdvancedBlendParamSetDlg& dlg) {
                         EXPECT_EQ(kCurveIndependentValue, dlg.GetView()->GetSelected());
                         c.fail();
                         ui_test::PostKey(dlg.GetSafeHwnd(), VK_UP);
                     },
                     [&](CAdvancedBlendParamSetDlg& dlg) { ui_test::PostKey(dlg.GetSafeHwnd(), VK_UP); },
                     [&](CAdvancedBlendParamSetDlg& dlg) {
                         // Done by hand instead of with Enter(), whose pump would handle the key
                         // inside the step.
                         dlg.SetDlgItemInt(IDC_ABP_INDEPENDENT_VALUE, 500, TRUE);
                         CWnd* edit = dlg.GetDlgItem(IDC_ABP_INDEPENDENT_VALUE);
                         edit->SetFocus();
                         ui_test::PostKey(edit->GetSafeHwnd(), VK_RETURN);
                     },
                     [&](CAdvancedBlendParamSetDlg& dlg) {
                         // Read one step later, when Enter has been handled and a failed change
                         // has been undone.
                         shown = Number(dlg, IDC_ABP_INDEPENDENT_VALUE);
                         EXPECT_EQ(c.kept, dlg.GetView()->GetCurve()[32]);
                     }});
        // Both settings go back before the next case starts and before TearDown closes the app.
        app_->m_connectKind = kConnectEthernet;
        app_->m_deviceLink.SetConnectionWindowHook({});
        std::vector<int> written;
        for (const CurveWrite& write : Writes()) {
            EXPECT_EQ(32, write.start);
            written.insert(written.end(), write.values.begin(), write.values.end());
        }
        EXPECT_EQ(c.written, written);
        EXPECT_EQ(c.told, BoxTexts());
        // A lost link is told by this offer alone, with no message box; a connection that is not
        // there gives a box for each key and no offer.
        EXPECT_EQ(c.offered, connectionWindow.calls);
        EXPECT_EQ(c.kept, shown);
    }
}

// An upload of several frames that fails part way keeps the entries the
// processor took and puts back the rest: the editor, its edits included,
// shows what the processor holds.
TEST_F(CurveEditor, AnUploadThatFailsPartWayKeepsWhatTheProcessorTook)
{
    const struct {
        const char* name;
        // Only a pattern: each run arms a copy that has the frame code and the count added.
        procsim::Fault fault;
        std::vector<CString> told;
    } failures[] = {
        {"second frame refused", procsim::Fault::Refused(procsim::FrameLevel::Inner), {Text(331)}},
        {"link lost at the second frame", procsim::Fault::Silence(), {}},
    };
    const struct {
        const char* name;
        std::function<void(CAdvancedBlendParamSetDlg&)> change;
    } changes[] = {
        {"typed", [](CAdvancedBlendParamSetDlg& dlg) { Enter(dlg, IDC_ABP_LOWER_VALUE, 500); }},
        {"dragged",
         [](CAdvancedBlendParamSetDlg& dlg) {
             CAdvancedBlendParamView& view = *dlg.GetView();
             Drag(view, HandlePoint(view, 10), view.Plot().PointOf(10, 500));
         }},
    };
    for (const auto& failure : failures)
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(failure.name) + ", " + change.name);
            Run(400, Rising(), [&](CAdvancedBlendParamSetDlg& dlg) {
                Enter(dlg, IDC_ABP_UPPER_POINT, 301);
                Enter(dlg, IDC_ABP_LOWER_POINT, 11);
                simulator_.ClearRecord();
                boxes_.clear();
                // After(1) lets the first frame through, entries 10 to 265, and strikes the
                // second.
                simulator_.ArmFault(procsim::Fault(failure.fault).OnBinaryCode(0x28).After(1));
                // Entries 10 .. 299 ramp from about 500 to 300: frames from 10 and 266.
                change.change(dlg);
                EXPECT_EQ(failure.told, BoxTexts());
                // One write for each frame: the one that failed is not sent a second time.
                ASSERT_EQ(2u, Writes().size());

                const BlendCurve& curve = dlg.GetView()->GetCurve();
                const std::vector<std::uint16_t> stored = StoredCurve();
                for (int k = 10; k < 266; ++k)
                    ASSERT_EQ(stored[k], curve[k]) << k;
                // About 500 and not the old 10, so the entries of the first frame were kept, not
                // put back.
                EXPECT_GT(curve[10], 400);
                // For the typed 500 the ramp had about 322 at entry 266, so finding k here means
                // that the old values came back.
                for (int k = 266; k <= 300; ++k)
                    ASSERT_EQ(k, curve[k]) << k;
                // The lower edit follows the entry that was kept, the upper edit the one that did
                // not change.
                EXPECT_EQ(curve[10], Number(dlg, IDC_ABP_LOWER_VALUE));
                EXPECT_EQ(300, Number(dlg, IDC_ABP_UPPER_VALUE));
            });
            // Keeps the fault of one run from striking the next.
            simulator_.ClearFaults();
        }
}

} // namespace

} // namespace curve_editor_test
