// The command bars demo's command line: an option it does not take, or a
// value it cannot read, is refused by name with the usage and exit code 2,
// and no window opens.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "RefusedRun.h"
#include "TempFolder.h"

namespace demo_options_test {

namespace {

// Wine starts a program slowly on a loaded machine.
constexpr DWORD kEndMs = 60000;

std::wstring DemoPath()
{
    wchar_t szPath[MAX_PATH] = {};
    const DWORD nLength = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, nLength);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"commandbars_demo.exe";
}

// What the refusal names: the rest of its line.
std::string RefusedName(const std::string& errors)
{
    constexpr char kRefusal[] = "commandbars_demo: unknown option ";
    const size_t nStart = errors.find(kRefusal);
    if (nStart == std::string::npos)
        return "(no refusal)";
    const size_t nName = nStart + sizeof(kRefusal) - 1;
    return errors.substr(nName, errors.find_first_of("\r\n", nName) - nName);
}

TEST(CommandBarsDemoOptions, RefusesWhatItCannotReadByName)
{
    const struct {
        const wchar_t* arguments;
        const char* refused;
    } cases[] = {
        {L"--nothing", "--nothing"},
        {L"--look", "--look"},
        {L"--look 42x", "--look 42x"},
        {L"--look x", "--look x"},
        {L"--look 3.5", "--look 3.5"},
        {L"--look -1", "--look -1"},
        {L"--look 99999999999", "--look 99999999999"},
        // Theme ids past the last look the usage lists.
        {L"--look 10", "--look 10"},
        {L"--look 42", "--look 42"},
        // The last look is read: the option after it is the one refused.
        {L"--look 9 --nothing", "--nothing"},
        {L"--look 2 --look 3", "--look"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        test_support::TempFolder folder;
        test_support::RefusedRun run;
        std::string problem;
        ASSERT_TRUE(test_support::RunUntilRefused(DemoPath(), c.arguments, folder.Path().GetString(), kEndMs, &run,
                                                  &problem))
            << problem;
        EXPECT_EQ(run.dwExitCode, 2u);
        EXPECT_EQ(RefusedName(run.errors), c.refused) << run.errors;
        EXPECT_NE(run.errors.find("usage: commandbars_demo"), std::string::npos) << run.errors;
    }
}

} // namespace

} // namespace demo_options_test
