// The command log: where it lives, the line format, appending, held open.
#include "link_fixture.h"
#include "device/CommandLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace devicetest {
namespace {

TEST(CommandLogLine, TimeFieldsHaveNoLeadingZeros)
{
    SYSTEMTIME time{};
    time.wHour = 9;
    time.wMinute = 5;
    time.wSecond = 3;
    EXPECT_EQ(CString(L"[9:5:3] <GVER>\n"), FormatCommandLogLine(time, L"<GVER>"));
    time.wHour = 23;
    time.wMinute = 59;
    time.wSecond = 0;
    EXPECT_EQ(CString(L"[23:59:0] <RTOK>\n"), FormatCommandLogLine(time, L"<RTOK>"));
}

class CommandLogFile : public ::testing::Test {
protected:
    link_test::LocalAppDataScope folder_;
    CQUADRELLEApp app_;
};

TEST_F(CommandLogFile, GeneralAndPerDevicePathsAreCreated)
{
    const CString base = folder_.Path() + L"\\Halvorn\\DeviceInfo\\";
    EXPECT_EQ(base + L"CommandLog.txt", app_.BuildCommandLogPath());
    EXPECT_EQ(base + L"CommandLog.txt", app_.BuildCommandLogPath(L""));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(base.GetString())));
    EXPECT_EQ(base + L"12-34-56-78\\CommandLog.txt", app_.BuildCommandLogPath(L"12-34-56-78"));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(CString(base + L"12-34-56-78").GetString())));
}

TEST_F(CommandLogFile, LinesAreAppendedWithLineEndsAndTheFileComesBack)
{
    app_.m_commandLogPath = app_.BuildCommandLogPath(L"1-2-3-4");
    app_.AppendCommandLog("<GVER>");
    app_.AppendCommandLog(L"数据发出");
    const std::string text = ReadFileBytes(app_.m_commandLogPath);
    EXPECT_THAT(text, ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <GVER>\r\n"
                                              "\\[\\d+:\\d+:\\d+\\] \xE6\x95\xB0\xE6\x8D\xAE\xE5\x8F\x91\xE5\x87\xBA\r\n"));

    std::filesystem::remove(std::filesystem::path(app_.m_commandLogPath.GetString()));
    app_.AppendCommandLog("<RTOK>");
    EXPECT_THAT(ReadFileBytes(app_.m_commandLogPath), ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <RTOK>\r\n"));
}

TEST_F(CommandLogFile, AHeldLogHasEachLineAtOnceFollowsAPathChangeAndIsClosedWhenReleased)
{
    const CString general = app_.BuildCommandLogPath();
    const CString device = app_.BuildCommandLogPath(L"1-2-3-4");
    const std::string line = "\\[\\d+:\\d+:\\d+\\] ";
    app_.m_commandLogPath = general;
    {
        CommandLogHold hold(app_.m_deviceLink);
        app_.AppendCommandLog("<RMVR,5128>");
        EXPECT_THAT(ReadFileBytes(general), ::testing::MatchesRegex(line + "<RMVR,5128>\r\n"));
        app_.m_commandLogPath = device;
        app_.AppendCommandLog("<RDID>");
        app_.AppendCommandLog(L"数据发出");
        EXPECT_THAT(ReadFileBytes(general), ::testing::MatchesRegex(line + "<RMVR,5128>\r\n"));
        EXPECT_THAT(ReadFileBytes(device),
                    ::testing::MatchesRegex(line + "<RDID>\r\n" + line +
                                            "\xE6\x95\xB0\xE6\x8D\xAE\xE5\x8F\x91\xE5\x87\xBA\r\n"));
    }
    // Released: the file is closed (it can be removed), and the next line
    // makes it again.
    EXPECT_TRUE(std::filesystem::remove(std::filesystem::path(device.GetString())));
    app_.AppendCommandLog("<RNET>");
    EXPECT_THAT(ReadFileBytes(device), ::testing::MatchesRegex(line + "<RNET>\r\n"));
}

TEST_F(CommandLogFile, DeviceTextIsCodePage936)
{
    app_.m_commandLogPath = app_.BuildCommandLogPath();
    // "<STRG:中>" as the processor sends it.
    app_.AppendCommandLog("<STRG:\xD6\xD0>");
    EXPECT_THAT(ReadFileBytes(app_.m_commandLogPath), ::testing::EndsWith("<STRG:\xE4\xB8\xAD>\r\n"));
}

TEST_F(CommandLogFile, AnUnwritableLogDropsTheLineQuietly)
{
    app_.m_commandLogPath = folder_.Path() + L"\\missing\\folder\\CommandLog.txt";
    app_.AppendCommandLog("<GVER>");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(app_.m_commandLogPath.GetString())));
}

} // namespace
} // namespace devicetest
