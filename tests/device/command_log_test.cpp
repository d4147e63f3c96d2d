// The command log: where it lives, the line format, appending, held open.
#include "link_fixture.h"
#include "device/CommandLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace devicetest {
namespace {

// Covers how a log line is formatted, how the log's path is built from a device code, and how
// lines reach the file. BuildCommandLogPath makes the folders and returns the path; that path is
// set on the app or its link, and AppendCommandLog stamps the text and writes it there as UTF-8.
// The app and the link share the path, and the thread tests change it or write through it from two
// threads at once. The file tests work below the folder of a LocalAppDataScope.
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

// The folder the system keeps for the user's local application data.
TEST(CommandLogFolder, WithoutAnOverrideItIsTheUsersLocalApplicationData)
{
    // Called with no buffer, the function returns the size needed, terminating null included; 0
    // would mean failure, such as a missing variable.
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    ASSERT_GT(length, 0u);
    CString expected;
    ::GetEnvironmentVariableW(L"LOCALAPPDATA", expected.GetBuffer(static_cast<int>(length)), length);
    // Writing through GetBuffer does not update the CString's length. ReleaseBuffer finds the null
    // and sets it, or the comparison would use a wrong length.
    expected.ReleaseBuffer();
    EXPECT_EQ(expected, GetLocalAppDataFolder());
}

class CommandLogFile : public ::testing::Test {
protected:
    // Declared before `app_`, so it is in place when the app is constructed and goes only after
    // the app is destroyed.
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

// The device code comes from the processor: whatever it holds, the log stays
// one folder below DeviceInfo.
TEST_F(CommandLogFile, AHostileDeviceCodeStaysOneFolderBelowTheLogFolder)
{
    const CString base = folder_.Path() + L"\\Halvorn\\DeviceInfo\\";
    // Separators, wildcards and the non-ASCII characters each become '_'. So does a dot at the
    // start, and a dot or space at the end: ".." gives "__". A reserved name such as CON gets '_'
    // in front when it is the whole part before the first dot, so "COM1.1-2-3" changes and
    // "LPT9-1-2-3" does not.
    const struct {
        const wchar_t* code;
        const wchar_t* folder;
    } cases[] = {
        {L"12-34-56-78", L"12-34-56-78"},
        {L"..", L"__"},
        {L".", L"_"},
        {L"..-..-..-..", L"_.-..-..-._"},
        {L"..\\..\\..\\Temp", L"_._.._.._Temp"},
        {L"../../x", L"_._.._x"},
        {L"C:\\Windows", L"C__Windows"},
        {L"\\\\server\\share", L"__server_share"},
        {L"1-2-3-4 ", L"1-2-3-4_"},
        {L"a:b*c?d\"e<f>g|h", L"a_b_c_d_e_f_g_h"},
        {L"CON", L"_CON"},
        {L"nul.txt", L"_nul.txt"},
        {L"com1", L"_com1"},
        {L"LPT9-1-2-3", L"LPT9-1-2-3"},
        {L"COM1.1-2-3", L"_COM1.1-2-3"},
        {L"设备-1", L"__-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.code)));
        const CString path = app_.BuildCommandLogPath(c.code);
        EXPECT_EQ(base + c.folder + L"\\CommandLog.txt", path);
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(CString(base + c.folder).GetString())));
    }
    // A code with no bad characters is still cut when too long: 300 digits come back as
    // kMaxFolderNameLength of them.
    const CString longCode(L'7', 300);
    EXPECT_EQ(base + CString(L'7', kMaxFolderNameLength) + L"\\CommandLog.txt", app_.BuildCommandLogPath(longCode));
    // Nothing was made beside the log folder or above it.
    const std::filesystem::path root(folder_.Path().GetString());
    const std::filesystem::path logFolder = root / L"Halvorn" / L"DeviceInfo";
    std::vector<std::wstring> made;
    // Device folders sit directly in DeviceInfo and are skipped. The rest is listed, so a stray
    // folder above, or anything inside a device folder, would join the two expected names and fail
    // the match.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().parent_path() != logFolder)
            made.push_back(entry.path().lexically_relative(root).wstring());
    EXPECT_THAT(made, ::testing::UnorderedElementsAre(L"Halvorn", L"Halvorn\\DeviceInfo"));
}

TEST_F(CommandLogFile, LinesAreAppendedWithLineEndsAndTheFileComesBack)
{
    app_.m_commandLogPath = app_.BuildCommandLogPath(L"1-2-3-4");
    app_.AppendCommandLog("<GVER>");
    app_.AppendCommandLog(L"数据发出");
    const std::string text = ReadFileBytes(app_.m_commandLogPath);
    // MatchesRegex covers the whole text, so nothing may stand before the first '['. The wide text
    // comes out as UTF-8, and the formatted line's single line feed as CR LF.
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
        // While the hold lives, each line must still be readable from outside at once, which is
        // why the files are read inside this scope.
        CommandLogHold hold(app_.m_deviceLink);
        app_.AppendCommandLog("<RMVR,5128>");
        EXPECT_THAT(ReadFileBytes(general), ::testing::MatchesRegex(line + "<RMVR,5128>\r\n"));
        // Changing the path under the hold sends the next line to the new file; the general log
        // keeps its single line.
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

// Device initialisation changes the path on the user-interface thread while
// the warp thread may be logging an exchange: every line lands whole in one
// of the two files.
TEST_F(CommandLogFile, APathChangedWhileAnotherThreadLogsLosesNoLine)
{
    const CString paths[] = {app_.BuildCommandLogPath(L"1-1-1-1"), app_.BuildCommandLogPath(L"2-2-2-2")};
    app_.m_deviceLink.SetCommandLogPath(paths[0]);
    constexpr int kLines = 1500;
    std::atomic<bool> done{false};
    std::thread logger([&] {
        for (int i = 0; i < kLines; ++i)
            app_.AppendCommandLog("<GDST>");
        done = true;
    });
    // Adding an empty CString builds a new string on each pass, where a plain copy would share the
    // buffer of `paths`.
    for (int i = 0; !done; ++i)
        app_.m_deviceLink.SetCommandLogPath(paths[i % 2] + CString());
    logger.join();
    int lines = 0;
    for (const CString& path : paths) {
        const std::string text = ReadFileBytes(path);
        // Each pass takes the text up to the next CR LF and moves on past both characters. Two
        // lines mixed together would fail the pattern.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            EXPECT_THAT(text.substr(start, end - start), ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <GDST>"));
            ++lines;
        }
        // The loop ignores a tail with no line end, so it is caught here. Either text may be
        // empty, since timing decides where the lines go.
        EXPECT_TRUE(text.ends_with("\r\n") || text.empty());
    }
    EXPECT_EQ(kLines, lines);
}

// The wall page logs on the user-interface thread while the warp thread
// logs its own exchanges: lines written at the same moment both land whole.
TEST_F(CommandLogFile, TwoThreadsLoggingAtOnceLoseNoLine)
{
    app_.m_deviceLink.SetCommandLogPath(app_.BuildCommandLogPath(L"3-3-3-3"));
    constexpr int kLines = 1000;
    const auto log = [this](const char* text) {
        for (int i = 0; i < kLines; ++i)
            app_.AppendCommandLog(text);
    };
    std::thread wall(log, "<SIZE,1A,1,0,0,0,99,99>");
    std::thread warp(log, "<1Y,COUT,1920,1080,60>");
    wall.join();
    warp.join();
    const std::string text = ReadFileBytes(app_.m_commandLogPath);
    int lines = 0;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        // GoogleTest's own simple regex engine, used on Windows, has no '|', so each form has its
        // matcher.
        EXPECT_THAT(text.substr(start, end - start),
                    ::testing::AnyOf(::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <SIZE,1A,1,0,0,0,99,99>"),
                                     ::testing::MatchesRegex("\\[\\d+:\\d+:\\d+\\] <1Y,COUT,1920,1080,60>")));
        ++lines;
    }
    EXPECT_EQ(2 * kLines, lines);
}

TEST_F(CommandLogFile, DeviceTextIsCodePage936)
{
    app_.m_commandLogPath = app_.BuildCommandLogPath();
    // "<STRG:中>" as the processor sends it.
    app_.AppendCommandLog("<STRG:\xD6\xD0>");
    // 0xD6 0xD0 is one character in code page 936 and three bytes, E4 B8 AD, in UTF-8.
    EXPECT_THAT(ReadFileBytes(app_.m_commandLogPath), ::testing::EndsWith("<STRG:\xE4\xB8\xAD>\r\n"));
}

TEST_F(CommandLogFile, AnUnwritableLogDropsTheLineQuietly)
{
    // No BuildCommandLogPath call made this folder, and appending does not make it either: the
    // line is lost and no exception reaches the caller.
    app_.m_commandLogPath = folder_.Path() + L"\\missing\\folder\\CommandLog.txt";
    app_.AppendCommandLog("<GVER>");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(app_.m_commandLogPath.GetString())));
}

} // namespace
} // namespace devicetest
