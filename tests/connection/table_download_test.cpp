// Prepared warp and colour tables: parsing the untrusted text files and
// sending them to the current channel's output board in start, data and end
// frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "binary_frame.h"
#include "connection/TableFile.h"
#include "core/QUADRELLEApp.h"
#include "framework/CommonDialogSeam.h"
#include "operations_fixture.h"
#include "resources/operations_ids.h"

namespace connection_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for the parser tests. The file goes into a temporary folder that lives as long as the
// fixture, so a path returned by Write stays good until the test ends; a second Write replaces the
// first file.
class TableFiles : public testing::Test {
protected:
    CString Write(const std::string& text)
    {
        // Binary mode keeps the line ends as the case spells them. In text mode the "\r\n" case
        // would reach the parser as "\r\r\n".
        const std::filesystem::path path = std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"table.txt";
        std::ofstream(path, std::ios::binary) << text;
        return CString(path.wstring().c_str());
    }

    test_support::TempFolder folder_;
};

// One parser input and its outcome. The table is compared even where ok is false, so a refused
// file must also leave no bytes behind.
struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    Bytes table;
};

TEST_F(TableFiles, WarpTables)
{
    // Values are multiplied by the scale 16 and stored as 16-bit numbers, low byte first: 1.5
    // gives 24 (18 00) and 20 gives 320 (40 01). A line of n points yields n + 1, the extra one
    // being the last point with 1 added to both stored numbers: 160, 320 is followed by 161, 321.
    // For negatives, -0.5 gives -8 before rounding but -7 (F9 FF) in the table, and -1 gives -15,
    // as adding a half and cutting the fraction does.
    const std::vector<ParseCase> cases = {
        {"two points and the extra one", "2;1\n1.5,2.5;10,20\n", true,
         {0x18, 0x00, 0x28, 0x00, 0xA0, 0x00, 0x40, 0x01, 0xA1, 0x00, 0x41, 0x01}},
        {"a single value gives a zero point", "2;1\r\n7;10,20\r\n", true,
         {0x00, 0x00, 0x00, 0x00, 0xA0, 0x00, 0x40, 0x01, 0xA1, 0x00, 0x41, 0x01}},
        {"negative values round toward zero", "1;1\n-0.5,-1\n", true, {0xF9, 0xFF, 0xF1, 0xFF, 0xFA, 0xFF, 0xF2, 0xFF}},
        {"no data lines", "2;5\n", true, {}},
        {"a trailing separator is one field too many", "2;1\n1.5,2.5;10,20;\n", false, {}},
        {"header with one field", "2\n1,1;2,2\n", false, {}},
        {"header with three fields", "2;1;0\n1,1;2,2\n", false, {}},
        {"header that is not a number", "two;1\n1,1;2,2\n", false, {}},
        {"value that is not a number", "2;1\nabc,1;2,2\n", false, {}},
        {"value that is not finite", "2;1\n1,1;inf,2\n", false, {}},
        {"last field without two values", "2;1\n1,1;7\n", false, {}},
        {"entries beyond the table", "99999999;1\n", false, {}},
        {"lines beyond the table", "2;999999999\n", false, {}},
        {"overlong line", "1;1\n" + std::string(kMaxTableLineLength + 1, '1') + "\n", false, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TableParseResult result = ParseWarpTable(Write(c.text), 16);
        EXPECT_EQ(c.ok, result.ok);
        // A file that opens but does not fit is refused with unreadable left false. The download
        // tests below expect a different message for the two outcomes.
        EXPECT_FALSE(result.unreadable);
        EXPECT_EQ(c.table, result.table);
    }
}

TEST_F(TableFiles, ColourTables)
{
    // A colour line holds single values and gets no extra entry: at scale 16, "1;;2.5" becomes 16,
    // 0, 40. The empty field counts toward the three the header asks for, while a line with one
    // field too few is refused.
    const std::vector<ParseCase> cases = {
        {"values and an empty field", "3;1\n1;;2.5\n", true, {0x10, 0x00, 0x00, 0x00, 0x28, 0x00}},
        {"lines in order", "1;2\n1\n2\n", true, {0x10, 0x00, 0x20, 0x00}},
        {"wrong number of fields", "3;1\n1;2\n", false, {}},
        {"field that is not a number", "2;1\n1;x\n", false, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TableParseResult result = ParseColourTable(Write(c.text), 16);
        EXPECT_EQ(c.ok, result.ok);
        EXPECT_FALSE(result.unreadable);
        EXPECT_EQ(c.table, result.table);
    }
    // Scale 0 is not refused by the parser: two values come out as four zero bytes. Whoever reads
    // the scale has to stop before parsing or sending if it has none.
    EXPECT_EQ((Bytes{0, 0, 0, 0}), ParseColourTable(Write("2;1\n1;2\n"), 0).table);
    // The header "2;7" reports 3 entries per row because the extra point is counted, and 7 rows
    // although no data line follows.
    EXPECT_EQ(3, ParseWarpTable(Write("2;7\n"), 16).entriesPerRow);
    EXPECT_EQ(7, ParseWarpTable(Write("2;7\n"), 16).rows);
    const TableParseResult missing = ParseWarpTable(CString(L"Z:\\no\\such\\table.txt"), 16);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.unreadable);
}

// A read that fails after whole lines (a network folder gone) is no end of
// the file: the table is refused rather than sent short.
TEST_F(TableFiles, AReadThatFailsRefusesTheFile)
{
    // Both texts announce two lines and deliver one. A short file alone is no ground for refusal,
    // as the "no data lines" case shows, so the refusal here has to come from the failed read.
    const struct {
        const char* name;
        TableParseResult (*parse)(const CString&, int);
        std::string text;
    } cases[] = {
        {"warp", &ParseWarpTable, "2;2\n1,1;2,2\n"},
        {"colour", &ParseColourTable, "2;2\n1;2\n"},
    };
    const wchar_t* const pipeName = L"\\\\.\\pipe\\quadrelle-table-file-test";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The writer sends the lines, waits until they are read, then goes
        // away: the reader's next read fails.
        const HANDLE pipe = ::CreateNamedPipeW(pipeName, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                               4096, 0, nullptr);
        // This check must come before the thread starts: returning from the test with a joinable
        // std::thread would end the program.
        ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
        // The pipe already exists, so the parser may open it before or after the writer reaches
        // ConnectNamedPipe. FlushFileBuffers returns once the reader has taken the bytes; without
        // it the disconnect would throw away lines not yet read and the parser would see no whole
        // line.
        std::thread writer([&] {
            ::ConnectNamedPipe(pipe, nullptr);
            DWORD written = 0;
            ::WriteFile(pipe, c.text.data(), static_cast<DWORD>(c.text.size()), &written, nullptr);
            ::FlushFileBuffers(pipe);
            ::DisconnectNamedPipe(pipe);
        });
        const TableParseResult result = c.parse(CString(pipeName), 16);
        // Should the parser never have opened the pipe, the writer still waits.
        const HANDLE late = ::CreateFileW(pipeName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (late != INVALID_HANDLE_VALUE)
            ::CloseHandle(late);
        // The join comes before the pipe handle is closed, since the writer still uses that
        // handle. Closing the pipe at the end of each pass also frees its single instance for the
        // next case.
        writer.join();
        ::CloseHandle(pipe);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.unreadable);
        EXPECT_TRUE(result.table.empty());
    }
}

// One binary frame as the output board receives it.
struct SentFrame {
    int code;
    uint32_t address;
    Bytes payload;
};

// Fixture for downloads through the dialog's own handlers. The simulator records what was sent and
// the message boxes are collected, so a test compares both the frames and what the operator was
// told.
class TableDownload : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        Open();
        app_->m_currentChannel = 0;
        // The resolution goes into the start frame, low byte first: 1920 is 80 07 and 1080 is 38
        // 04, the first four bytes of kStartPayload.
        State().outputChannels[0].outputTiming.m_Hactive = 1920;
        State().outputChannels[0].outputTiming.m_Vactive = 1080;
    }

    // Runs a download button with `text` as the chosen file (none: Cancel).
    void Download(void (CQUADRELLEDlg::*handler)(), const std::string* text)
    {
        const std::filesystem::path path = std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())) / L"t.txt";
        if (text)
            std::ofstream(path, std::ios::binary) << *text;
        // The string made by wstring() lives until the end of this full expression, so its pointer
        // stays valid for the whole call. Storing the pointer in a variable first would leave it
        // dangling.
        DownloadNamed(handler, text ? path.wstring().c_str() : nullptr);
    }

    // Runs a download button with `name` typed into the file dialog (none:
    // Cancel).
    void DownloadNamed(void (CQUADRELLEDlg::*handler)(), const wchar_t* name)
    {
        // The responder stands in for the file dialog while the handler runs. Returning FALSE is
        // the operator's Cancel; returning TRUE with lpstrFile filled is a chosen name. The scope
        // object has to outlive the handler call below.
        CFileDialogResponderScope answer([&](OPENFILENAMEW& ofn, BOOL open) {
            EXPECT_TRUE(open);
            if (!name)
                return FALSE;
            wcsncpy(ofn.lpstrFile, name, ofn.nMaxFile);
            return TRUE;
        });
        (dlg_.get()->*handler)();
    }

    // Unpacks the recorded binary frames, which are nested: the outer frame is addressed to the
    // output board and its payload is a complete inner frame with the table's code, address and
    // bytes. Text commands, such as the scale query, are skipped. A frame that does not parse
    // fails the test and is left out, so the counts in the tests stay meaningful.
    std::vector<SentFrame> Sent() const
    {
        std::vector<SentFrame> sent;
        for (const procsim::RecordedFrame& frame : simulator_.Frames()) {
            if (frame.kind != procsim::FrameKind::Binary)
                continue;
            const auto outer = procsim::Parse(frame.bytes);
            EXPECT_TRUE(outer);
            const auto inner = outer ? procsim::Parse(outer->payload) : std::nullopt;
            EXPECT_TRUE(inner);
            if (!inner)
                continue;
            // Channel index 0 goes with board number 1 in the outer address.
            EXPECT_EQ(procsim::kOutputBoardTag | 1u, outer->address);
            sent.push_back({inner->code, inner->address, Bytes(inner->payload.begin(), inner->payload.end())});
        }
        return sent;
    }

    test_support::TempFolder folder_;
};

const Bytes kStartPayload = {0x80, 0x07, 0x38, 0x04, 0x01};

TEST_F(TableDownload, AWarpTableGoesOutInOneDataFrame)
{
    const std::string text = "2;1\n1.5,2.5;10,20\n";
    Download(&CQUADRELLEDlg::OnDownloadWarpTable, &text);
    // One table makes at least three frames: start, data, end. The start and end frames share code
    // 0x83 and differ in address and payload, and the data frame's address is the byte offset of
    // its block.
    const std::vector<SentFrame> sent = Sent();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(0x83, sent[0].code);
    EXPECT_EQ(0x00800001u, sent[0].address);
    EXPECT_EQ(kStartPayload, sent[0].payload);
    EXPECT_EQ(0x90, sent[1].code);
    EXPECT_EQ(0u, sent[1].address);
    EXPECT_EQ((Bytes{0x18, 0x00, 0x28, 0x00, 0xA0, 0x00, 0x40, 0x01, 0xA1, 0x00, 0x41, 0x01}), sent[1].payload);
    EXPECT_EQ(0x83, sent[2].code);
    EXPECT_EQ(0u, sent[2].address);
    // The first bytes of the last block, then 1.
    EXPECT_EQ((Bytes{0x18, 0x00, 0x28, 0x00, 0x01}), sent[2].payload);
    EXPECT_EQ(std::vector<CString>{Text(IDS_TABLE_SENT)}, BoxTexts());
}

TEST_F(TableDownload, ALargeTableGoesOutInBlocksOf2048Bytes)
{
    // 624 points + 1 per line, 2 lines: 5000 bytes.
    std::string line;
    // Separators go between points and not after the last one, because a trailing separator counts
    // as one field too many and the file would be refused.
    for (int i = 0; i < 624; ++i)
        line += (i ? ";" : "") + std::string("1,1");
    const std::string text = "624;2\n" + line + "\n" + line + "\n";
    Download(&CQUADRELLEDlg::OnDownloadWarpTable, &text);
    const std::vector<SentFrame> sent = Sent();
    ASSERT_EQ(5u, sent.size());
    // Offset and size of the data frames: 5000 bytes split into 2048 + 2048 + 904. The last block
    // is sent at its real length, without padding.
    const std::vector<std::pair<uint32_t, size_t>> blocks = {{0, 2048}, {2048, 2048}, {4096, 904}};
    for (size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(0x90, sent[b + 1].code);
        EXPECT_EQ(blocks[b].first, sent[b + 1].address);
        EXPECT_EQ(blocks[b].second, sent[b + 1].payload.size());
    }
}

TEST_F(TableDownload, AColourTableUsesItsOwnFramesAndTheBoardsScale)
{
    // The simulated output board answers scale 4.
    const std::string text = "2;1\n1;2.5\n";
    Download(&CQUADRELLEDlg::OnDownloadColourTable, &text);
    const std::vector<SentFrame> sent = Sent();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(0x98, sent[0].code);
    EXPECT_EQ(0x00800001u, sent[0].address);
    EXPECT_EQ(0xA8, sent[1].code);
    // At scale 4 the values 1 and 2.5 become 4 and 10. The warp tests expect scale 16, so these
    // bytes also show that the colour path uses the scale the board answered.
    EXPECT_EQ((Bytes{0x04, 0x00, 0x0A, 0x00}), sent[1].payload);
    EXPECT_EQ(0x98, sent[2].code);
    EXPECT_EQ(0u, sent[2].address);
}

// Without the board's scale every value would go out as 0: nothing is sent,
// and the operator reads that the table was not sent.
TEST_F(TableDownload, AColourTableWhoseScaleCannotBeReadIsNotSent)
{
    struct Case {
        const char* name;
        std::function<void()> arm;
    };
    // Two ways to have no usable scale: the board refuses the query, or it answers with two
    // numbers. The second case edits the simulated device itself, so it stands last.
    const Case cases[] = {
        {"refused", [this] { simulator_.ArmFault(procsim::Fault::Error(3).OnCommand("GFNS")); }},
        {"two values", [this] {
             simulator_.EditProfile(
                 [](procsim::DeviceProfile& p) { p.FindOutput(1)->answers["GFNS,518"] = procsim::Ints({518, 4}); });
         }},
    };
    const std::string text = "2;1\n1;2.5\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on one fixture, so the collected messages and the frame record are
        // emptied first; leftovers from the case before would spoil the exact comparisons below.
        boxes_.clear();
        simulator_.ClearRecord();
        c.arm();
        Download(&CQUADRELLEDlg::OnDownloadColourTable, &text);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(std::vector<CString>{Text(IDS_TABLE_SEND_FAILED)}, BoxTexts());
    }
}

TEST_F(TableDownload, ARefusedBlockEndsTheDataFramesAndIsReported)
{
    // The refusal hits the inner data frame. The table has three blocks, so counting a single 0x90
    // frame shows that the other two were held back after the first was refused.
    simulator_.ArmFault(procsim::Fault::Refused(procsim::FrameLevel::Inner).OnBinaryCode(0x90));
    std::string line;
    for (int i = 0; i < 624; ++i)
        line += (i ? ";" : "") + std::string("1,1");
    const std::string text = "624;2\n" + line + "\n" + line + "\n";
    Download(&CQUADRELLEDlg::OnDownloadWarpTable, &text);
    int dataFrames = 0;
    for (const SentFrame& frame : Sent())
        dataFrames += frame.code == 0x90;
    EXPECT_EQ(1, dataFrames);
    ASSERT_FALSE(BoxTexts().empty());
    // Only the last message is compared: the refusal may have been reported by other boxes before
    // it.
    EXPECT_EQ(Text(IDS_TABLE_SEND_FAILED), BoxTexts().back());
}

// Without a connection the download says so, once, as every command does;
// a link lost at the colour table's scale read is the reconnect question's
// to tell.
TEST_F(TableDownload, ALinkFailureIsTheOneMessage)
{
    // The last field is the string id of the single message expected: 257 for a link lost during
    // the scale read, 346 where there is no connection at all.
    const struct {
        const char* name;
        void (CQUADRELLEDlg::*download)();
        std::string text;
        bool connected;
        UINT told;
    } cases[] = {
        {"colour, link lost", &CQUADRELLEDlg::OnDownloadColourTable, "2;1\n1;2.5\n", true, 257},
        {"warp, not connected", &CQUADRELLEDlg::OnDownloadWarpTable, "2;1\n1.5,2.5;10,20\n", false, 346},
        {"colour, not connected", &CQUADRELLEDlg::OnDownloadColourTable, "2;1\n1;2.5\n", false, 346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        simulator_.ClearRecord();
        if (c.connected) {
            // With silence on every frame the scale query gets no answer. The reconnect question
            // is then answered with Cancel, so the download ends there instead of trying the link
            // again.
            simulator_.ArmFault(procsim::Fault::Silence().Times(procsim::kEveryFrame));
            boxAnswer_ = IDCANCEL;
        } else {
            app_->m_connectKind = kConnectNone;
        }
        {
            // The block ends the invocation object's scope before the results are checked and the
            // settings below are put back.
            CHandlerInvocation click;
            Download(c.download, &c.text);
        }
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(std::vector<CString>{Text(c.told)}, BoxTexts());
        // Puts back the connection kind, the box answer and the fault list in every pass, so that
        // the next case starts from a connected, answering simulator.
        app_->m_connectKind = kConnectEthernet;
        boxAnswer_ = IDOK;
        simulator_.ClearFaults();
    }
}

// A name that opens no file is told as such, not as a file that does not
// fit the table.
TEST_F(TableDownload, AFileThatCannotBeOpenedIsToldAsSuch)
{
    // The path lies in this test's own temporary folder, where no such file was written. The
    // folder itself exists, so just the file name is at fault.
    const std::wstring missing = std::wstring(static_cast<LPCTSTR>(folder_.Path())) + L"\\no such table.txt";
    const struct {
        const char* name;
        void (CQUADRELLEDlg::*download)();
    } cases[] = {
        {"warp", &CQUADRELLEDlg::OnDownloadWarpTable},
        {"colour", &CQUADRELLEDlg::OnDownloadColourTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        DownloadNamed(c.download, missing.c_str());
        EXPECT_EQ(std::vector<CString>{Text(IDS_TABLE_FILE_UNREADABLE)}, BoxTexts());
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(TableDownload, ARefusedFileOrACancelSendsNothing)
{
    // The same trailing separator that the parser test refuses. It must end in the message for a
    // file that does not fit, not the one for a file that cannot be opened.
    const std::string refused = "2;1\n1.5,2.5;10,20;\n";
    Download(&CQUADRELLEDlg::OnDownloadWarpTable, &refused);
    EXPECT_EQ(std::vector<CString>{Text(IDS_TABLE_FILE_REFUSED)}, BoxTexts());
    boxes_.clear();
    Download(&CQUADRELLEDlg::OnDownloadColourTable, nullptr);
    // Cancel is silent: no message and no frame. The frame record was not cleared in between, so
    // the last check covers the refused file as well.
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace connection_test
