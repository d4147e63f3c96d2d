// The running state page: the debug messages of the system board and of
// every present input and output board, collected into one text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "connection/DevRunningState.h"
#include "framework/Encoding.h"
#include "resources/deviceinfo_ids.h"
#include "simulator.h"

namespace {

const char* const kSimulatorAddress = QUADRELLE_TEST_ADDRESS(100);

// Numbers start at 1 to match the message numbers on the page: Texts(3, "in1-") gives in1-1, in1-2
// and in1-3, shown as messages 01 to 03.
std::vector<std::string> Texts(int count, const std::string& stem)
{
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i)
        texts.push_back(stem + std::to_string(i));
    return texts;
}

// A test calls Open once to start the simulator and create the page, then Collect to press the
// read button; Requests tells what the simulator was asked meanwhile.
class RunningStateTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override { OpenApp(link_test::ShortTcpTimings()); }

    // Goes from the inside out: the page before its parent host_, then the application's side of
    // the connection, and the simulator last.
    void TearDown() override
    {
        if (page_.GetSafeHwnd())
            page_.DestroyWindow();
        if (host_.GetSafeHwnd())
            host_.DestroyWindow();
        CloseApp();
        simulator_.Stop();
    }

    // A processor with the given system texts and boards (number, texts);
    // the presence tables list exactly those boards.
    void Open(std::vector<std::string> systemTexts, std::vector<std::pair<int, std::vector<std::string>>> inputs,
              std::vector<std::pair<int, std::vector<std::string>>> outputs)
    {
        procsim::SimulatorOptions options;
        options.address = kSimulatorAddress;
        procsim::DeviceProfile& p = options.profile;
        p.debugTexts = std::move(systemTexts);
        // Boards the profile may already have are removed, so that simulator and presence tables
        // agree on exactly the boards given.
        p.inputs.clear();
        p.outputs.clear();
        for (auto& [number, texts] : inputs) {
            p.inputs.push_back(procsim::MakeInputBoard(number));
            p.inputs.back().debugTexts = texts;
            // Board numbers start at 1 and the table at 0, so board 1 is entry 0; a number of 0
            // would write before the table.
            app_->m_deviceState.inputPresent[number - 1] = 1;
        }
        for (auto& [number, texts] : outputs) {
            p.outputs.push_back(procsim::MakeOutputBoard(number));
            p.outputs.back().debugTexts = texts;
            app_->m_deviceState.outputPresent[number - 1] = 1;
        }
        std::string error;
        ASSERT_TRUE(simulator_.Start(options, &error)) << error;
        ConnectAppTcp(kSimulatorAddress);
        ASSERT_TRUE(host_.CreateEx(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(page_.Create(IDD_RUNNING_STATE, &host_));
        // Frames from connecting and from creating the page are dropped, so Requests sees only
        // what a collection sends.
        simulator_.ClearRecord();
    }

    std::string Collect()
    {
        ::SendMessageW(page_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_RUNNING_STATE_READ, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page_.GetSafeHwnd(), IDC_RUNNING_STATE_READ)));
        // SendMessageW has returned only after the click was handled, so the collection is
        // complete when the text is read.
        CString text;
        page_.GetDlgItemText(IDC_RUNNING_STATE_TEXT, text);
        return std::string(Encoding::ToUtf8(text));
    }

    // The GDRS requests the processor received, as sent.
    std::vector<std::string> Requests() const
    {
        // A search for the command name catches both forms, "<GDRS,0>" to the system board and
        // "<1X,GDRS,0>" to a numbered one.
        std::vector<std::string> requests;
        for (const procsim::RecordedFrame& frame : simulator_.Frames())
            if (frame.bytes.find("GDRS") != std::string::npos)
                requests.push_back(frame.bytes);
        return requests;
    }

    // Counts matches that do not overlap. The piece must not be empty, because the search would
    // then find the same position forever.
    size_t CountOf(const std::string& text, const std::string& piece) const
    {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
            ++count;
        return count;
    }

    procsim::Simulator simulator_;
    CWnd host_;
    CDevRunningState page_;
};

TEST_F(RunningStateTest, WithoutBoardsEveryBoardNumberStillEndsALine)
{
    Open({}, {}, {});
    const std::string text = Collect();
    EXPECT_EQ(std::string::npos, text.find("Sys:"));
    // One after the (empty) system section, then one per board number, inputs then outputs.
    EXPECT_EQ(1u + 1214u, CountOf(text, "\r\n"));
    std::string onlyLineBreaks;
    for (int i = 0; i < 1 + 1214; ++i)
        onlyLineBreaks += "\r\n";
    EXPECT_EQ(onlyLineBreaks, text);
    // The system board has no texts and refuses its first request, which ends its section; absent
    // boards are not asked at all.
    EXPECT_EQ(std::vector<std::string>{"<GDRS,0>"}, Requests());
}

TEST_F(RunningStateTest, EachBoardIsAskedUntilItRefusesOrGaveFiveMessages)
{
    // The three ways a section ends: the system board and boards 1 and 3 run out of texts and
    // refuse, while input board 2 has seven and is cut off after five.
    Open({"boot ok", "fan normal"}, {{1, Texts(3, "in1-")}, {2, Texts(7, "in2-")}}, {{3, Texts(2, "out3-")}});
    const std::string text = Collect();

    EXPECT_NE(std::string::npos,
              text.find("Sys: Debug Msg: 01 -- boot ok\r\nSys: Debug Msg: 02 -- fan normal\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("InPut 01: Debug Msg: 01 -- in1-1\r\n"
                                           "InPut 01: Debug Msg: 02 -- in1-2\r\n"
                                           "InPut 01: Debug Msg: 03 -- in1-3\r\n\r\n"));
    EXPECT_EQ(3u, CountOf(text, "InPut 01:"));
    EXPECT_EQ(5u, CountOf(text, "InPut 02:"));
    EXPECT_NE(std::string::npos, text.find("InPut 02: Debug Msg: 05 -- in2-5\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("OutPut 03: Debug Msg: 02 -- out3-2\r\n\r\n"));
    // One line break for each message, 2 + 3 + 5 + 2, plus one closing the system section and one
    // for each of the 1214 board numbers.
    EXPECT_EQ(1u + 2u + 3u + 5u + 2u + 1214u, CountOf(text, "\r\n"));

    const std::vector<std::string> requests = Requests();
    const auto asked = [&](const std::string& frame) {
        return std::find(requests.begin(), requests.end(), frame) != requests.end();
    };
    // Requests count from 0 while the page counts from 01. With two texts, 0 and 1 are answered
    // and request 2 is the refused one that ends the section.
    EXPECT_TRUE(asked("<GDRS,2>"));
    EXPECT_TRUE(asked("<1X,GDRS,3>"));
    // Board 1 refused request 3, so nothing further is sent to it.
    EXPECT_FALSE(asked("<1X,GDRS,4>"));
    EXPECT_TRUE(asked("<2X,GDRS,4>"));
    EXPECT_FALSE(asked("<2X,GDRS,5>")) << "a sixth request";
    // Input boards are addressed with X and output boards with Y, so board 3 must be asked under Y
    // only.
    EXPECT_TRUE(asked("<3Y,GDRS,0>"));
    EXPECT_FALSE(asked("<3X,GDRS,0>"));
}

TEST_F(RunningStateTest, ASystemBoardThatNeverRefusesStopsAtTheBound)
{
    // Twenty texts more than the bound, so the simulator has no reason to refuse and only the
    // page's own limit can end the section.
    Open(Texts(kMaxSystemDebugMessages + 20, "msg"), {}, {});
    const std::string text = Collect();
    EXPECT_EQ(static_cast<size_t>(kMaxSystemDebugMessages), CountOf(text, "Sys: Debug Msg:"));
    // The empty line straight after message 100 shows that it was the last one.
    EXPECT_NE(std::string::npos, text.find("Sys: Debug Msg: 100 -- msg100\r\n\r\n"));
    // As many requests as messages: the page stops at the bound without sending one more to see
    // whether it is refused.
    EXPECT_EQ(static_cast<size_t>(kMaxSystemDebugMessages), Requests().size());
}

// A text longer than the page's 400-byte buffer is refused by the sender: the
// board's lines end before it and the collection goes on with the next board.
TEST_F(RunningStateTest, ATextLongerThanTheBufferEndsItsBoardOnly)
{
    Open({}, {{1, {"short", std::string(450, 'x'), "after"}}, {2, {"next board"}}}, {});
    const std::string text = Collect();
    EXPECT_NE(std::string::npos, text.find("InPut 01: Debug Msg: 01 -- short\r\n\r\n"));
    EXPECT_EQ(std::string::npos, text.find("xxx"));
    EXPECT_EQ(std::string::npos, text.find("after"));
    EXPECT_NE(std::string::npos, text.find("InPut 02: Debug Msg: 01 -- next board\r\n"));
}

TEST_F(RunningStateTest, EnterAndEscapeLeaveThePageAsItIs)
{
    Open({"boot ok"}, {}, {});
    const std::string before = Collect();
    // These are the commands a dialog receives for Enter and Escape, and the stock CDialog
    // handlers would close the page on either.
    for (int id : {IDOK, IDCANCEL})
        ::SendMessageW(page_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    CString after;
    page_.GetDlgItemText(IDC_RUNNING_STATE_TEXT, after);
    EXPECT_EQ(before, std::string(Encoding::ToUtf8(after)));
    EXPECT_TRUE(::IsWindow(page_.GetSafeHwnd()));
}

} // namespace
