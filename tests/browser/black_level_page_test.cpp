// The multi-point black level page: the light-leakage reads, the page's data
// and calls, and its keys, against the simulated processor.

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "BrowserTestSupport.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "UiTestSupport.h"
#include "blend/BlackLevelAdvSetDlg.h"
#include "browser/BrowserApp.h"
#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "resources/browser_ids.h"
#include "simulator.h"

using namespace browser_test;

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(121);
// The band under test: it indexes leakWidths and is the first value after the code in the RLKW and
// WLKW frames.
constexpr int kSide = 2;

// Runs from 3 to 99 and starts over every 97 points. Since 256 is no multiple of 97, the second
// block starts with 65 (256 % 97 + 3) and not with 3, so a block put at the wrong offset shows in
// a comparison.
std::vector<int> Widths(int count)
{
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(i % 97 + 3);
    return widths;
}

// The page with the calls it receives kept.
class RecordingLeakDlg : public CBlackLevelAdvSetDlg {
public:
    // Recorded first, then handed to the page's own handler, so that the buttons the probe presses
    // still have their real effect.
    void OnPageCall(const std::string& name, const std::vector<std::string>& args) override
    {
        calls.push_back({name, args, GetCurrentThreadId()});
        CBlackLevelAdvSetDlg::OnPageCall(name, args);
    }
    std::vector<PageCall> calls;
};

class BlackLevelPageTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    // The tests that loop over cases also call this at the end of each round, and the framework
    // calls it once more after the last one, so both steps must bear being repeated. The
    // application closes while the simulator is still there to talk to.
    void TearDown() override
    {
        CloseApp();
        simulator_.Stop();
    }

    // Output 1 (channel 0) has `count` points on the tested side and 10 on
    // the top band.
    void Connect(int count, const std::function<void(procsim::OutputBoard&)>& edit = {})
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        procsim::OutputBoard& output = *options.profile.FindOutput(1);
        output.leakWidths[1] = Widths(10);
        output.leakWidths[kSide] = Widths(count);
        // The edit comes after the default widths, so it can override them, and before Start, so
        // the simulator has the final profile from its first frame on.
        if (edit)
            edit(output);
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        OpenApp(link_test::ShortTcpTimings());
        ConnectAppTcp(kSimulatorAddress);
        // Drops the frames of connecting, so that the tests can compare complete frame lists and
        // counts.
        simulator_.ClearRecord();
    }

    std::vector<std::string> FramesWith(const std::string& code) const
    {
        std::vector<std::string> frames;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.bytes.find(code) != std::string::npos)
                frames.push_back(frame.bytes);
        return frames;
    }

    std::vector<int> StoredWidths()
    {
        std::vector<int> widths;
        // The widths are copied out inside the callback; the reference to the profile is not kept
        // beyond it.
        simulator_.EditProfile([&](procsim::DeviceProfile& p) { widths = p.FindOutput(1)->leakWidths[kSide]; });
        return widths;
    }

    procsim::Simulator simulator_;
};

// A block frame carries side, first point and number of points: 300 points give 256 from 0 and 44
// from 256. An exact multiple such as 768 must not add an empty fourth block, and 0 points succeed
// without any frame.
TEST_F(BlackLevelPageTest, WidthsAreReadInBlocksOfAtMost256Points)
{
    struct Case {
        int count;
        std::vector<std::string> frames;
    } cases[] = {
        {768, {"<1Y,RLKW,2,0,256>", "<1Y,RLKW,2,256,256>", "<1Y,RLKW,2,512,256>"}},
        {300, {"<1Y,RLKW,2,0,256>", "<1Y,RLKW,2,256,44>"}},
        {200, {"<1Y,RLKW,2,0,200>"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Connect(c.count);
        CBlackLevelAdvSetDlg dlg;
        ASSERT_TRUE(dlg.ReadLeakPointCounts());
        EXPECT_EQ(dlg.GetPointCount(kSide), c.count);
        // The other side keeps its own count, so the counts are not mixed up between sides.
        EXPECT_EQ(dlg.GetPointCount(1), 10);
        std::vector<int32_t> widths;
        EXPECT_TRUE(dlg.ReadLeakPoints(kSide, widths));
        EXPECT_EQ(FramesWith("RLKW"), c.frames);
        EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), Widths(c.count));
        EXPECT_TRUE(BoxTexts().empty());
        TearDown();
    }
}

TEST_F(BlackLevelPageTest, OutputWithoutPointsOrWithAFailedCountReadIsNotSupported)
{
    struct Case {
        const char* what;
        int channel;
    } cases[] = {{"no points on any side", 1}, {"no such output", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(0, [](procsim::OutputBoard& output) { output.leakWidths[1].clear(); });
        boxes_.clear();
        CBlackLevelAdvSetDlg dlg;
        dlg.m_channel = c.channel;
        EXPECT_FALSE(dlg.ReadLeakPointCounts());
        ShowBlackLevelAdvSetPage(c.channel, kSide, nullptr);
        // Compares the whole list: the direct count read and the page call together may show just
        // this one message.
        EXPECT_EQ(std::vector<CString>{Text(348)}, BoxTexts());
        EXPECT_TRUE(FramesWith("RLKW").empty());
        TearDown();
    }
}

// The 300 points need two blocks, but the first answer is already bad. The single RLKW frame shows
// that reading stops there and does not go on to the second block.
TEST_F(BlackLevelPageTest, FailedBlockEndsWithAMessageAndNoPage)
{
    struct Case {
        const char* what;
        procsim::Answer answer;
    } cases[] = {
        {"too few widths", procsim::Ints({2, 0, 5, 1})},
        // More values than a reply may carry: refused, nothing written past the buffer.
        {"more than 259 values", procsim::Ints(std::vector<int>(300, 7))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connect(300, [&](procsim::OutputBoard& output) { output.answers["RLKW"] = c.answer; });
        RecordingLeakDlg dlg;
        dlg.m_side = kSide;
        ASSERT_TRUE(dlg.ReadLeakPointCounts());
        // The callback leaves the dialog alone, so the failed read itself has to end it.
        EXPECT_EQ(ui_test::RunModal(
                      dlg, [](CDialog&) {}, kBrowserWaitMs),
            IDCANCEL);
        // Asserted because back() on an empty list is undefined. Only the last message is
        // compared, so others may come before it.
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts().back(), Text(331));
        EXPECT_EQ(FramesWith("RLKW").size(), 1u);
        TearDown();
    }
}

TEST_F(BlackLevelPageTest, ReplyLongerThanTheBlockBufferIsRefusedWithoutWritingPastIt)
{
    Connect(
        300, [](procsim::OutputBoard& output) { output.answers["RLKW"] = procsim::Ints(std::vector<int>(300, 7)); });
    // The page's buffer (259 values) followed by a guard.
    std::array<int, 259 + 3> values = {kSide, 0, 256};
    values[259] = values[260] = values[261] = -1;
    // The span ends at 259 values, 3 for the request and 256 for the widths, though the array goes
    // on. A reply of 300 values copied unchecked would run 41 past that end and hit the guard
    // first.
    int result = GetQuadrelleApp()->SendDeviceCommand("RLKW", std::span<int>(values.data(), 259), 3, 1, 0, 0);
    EXPECT_EQ(result, CMD_BAD_FRAME);
    EXPECT_EQ(values[259], -1);
    EXPECT_EQ(values[261], -1);
}

TEST_F(BlackLevelPageTest, PageShowsTheWidthsAndSendsItsEditsBack)
{
    Connect(300);
    // Declares the report function that the probe below calls. The probe looks every 20 ms until
    // the title has text, then stops its timer, so it reports and edits once. It reports before it
    // clicks, so the reported points are still the unedited ones.
    RegisterReportExtension();
    // Once canvasApp has drawn, the probe reports what the page holds, then
    // sets point 5 to 77 and sends the points with the page's own buttons.
    GetBrowserApp().RegisterExtension("v8/probe",
        "var probe = setInterval(function() {"
        "  var title = document.getElementById('title');"
        "  if (!title || !title.textContent) return;"
        "  clearInterval(probe);"
        "  report(JSON.stringify(Points.GetPoints()), String(Direct.GetDirect()), String(app.GetActive()),"
        "         title.textContent);"
        "  document.getElementById('index').value = '5';"
        "  document.getElementById('width').value = '77';"
        "  document.getElementById('set').click();"
        "  document.getElementById('send').click();"
        "}, 20);");
    RecordingLeakDlg dlg;
    dlg.m_side = kSide;
    ASSERT_TRUE(ui_test::ShowModeless(dlg, IDD_BLACK_LEVEL_ADV_SET));
    EXPECT_EQ(GetBrowserApp().m_leakCount, 300);
    EXPECT_EQ(GetBrowserApp().m_leakSide, kSide);
    EXPECT_EQ(GetBrowserApp().m_leakChannel, 0);
    // Sending 300 points takes two frames, 256 and 44, so the second WLKW frame marks the end of
    // the sending.
    ASSERT_TRUE(ui_test::PumpUntil([&] { return FramesWith("WLKW").size() == 2; }, kBrowserWaitMs));

    // Builds the text JSON.stringify gives for the points, "[3,4,5,...]"; the comma is left out
    // while the string holds only the bracket.
    std::string widths = "[";
    for (int w : Widths(300))
        widths += (widths.size() > 1 ? "," : "") + std::to_string(w);
    widths += "]";
    ASSERT_FALSE(dlg.calls.empty());
    EXPECT_EQ(dlg.calls.front().name, "report");
    EXPECT_EQ(
        dlg.calls.front().args, (std::vector<std::string> {widths, "2", "1", "Output 1, Right band, 300 points"}));
    std::vector<int> expected = Widths(300);
    // Points count from 0: the sixth width changes from 8 to 77, which is why the first frame
    // below reads 3,4,5,6,7,77.
    expected[5] = 77;
    EXPECT_EQ(StoredWidths(), expected);
    std::vector<std::string> frames = FramesWith("WLKW");
    EXPECT_EQ(frames[0].rfind("<1Y,WLKW,2,0,256,3,4,5,6,7,77,", 0), 0u) << frames[0];
    EXPECT_EQ(frames[1].rfind("<1Y,WLKW,2,256,44,", 0), 0u) << frames[1];
    dlg.DestroyWindow();
}

TEST_F(BlackLevelPageTest, EnterKeepsThePageOpenAndEscapeClosesIt)
{
    Connect(200);
    RecordingLeakDlg dlg;
    dlg.m_side = kSide;
    bool openAfterEnter = false;
    INT_PTR result = ui_test::RunModal(
        dlg,
        [&](CDialog& d) {
            // The keys go to the browser's window, not the dialog's, so that child must exist
            // first. A failure here leaves only the callback; openAfterEnter then stays false and
            // fails the test below as well.
            ASSERT_TRUE(ui_test::PumpUntil([&] { return ::GetWindow(d.GetSafeHwnd(), GW_CHILD) != nullptr; }));
            HWND browser = ::GetWindow(d.GetSafeHwnd(), GW_CHILD);
            ::SetFocus(browser);
            ui_test::PostKey(browser, VK_RETURN);
            ui_test::PumpPending(300);
            // Sampled between the two keys, because after Escape the dialog is expected to be gone
            // and could no longer tell what Enter did.
            openAfterEnter = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;
            ui_test::PostKey(browser, VK_ESCAPE);
            ui_test::PumpPending(300);
        },
        kBrowserWaitMs);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
