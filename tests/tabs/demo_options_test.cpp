// The tab demo's command line: options it does not take, or values it
// cannot read, are refused by name with the usage and exit code 2, and no
// window opens.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "running_demo.h"

namespace demo_options_test {

namespace {

TEST(TabsDemoOptions, RefusesWhatItCannotReadByName)
{
    const wchar_t* const refused[] = {
        L"--nothing",
        L"--workspace --extra",
        L"--ribbon --ribbon-look=foo",
        L"--ribbon --ribbon-width=abc",
        L"--ribbon --ribbon-width=",
        L"--ribbon --ribbon-width=12px",
        L"--ribbon --ribbon-width=-300",
        L"--ribbon --ribbon-width=99999999999",
    };
    for (const wchar_t* pszOptions : refused) {
        const std::wstring options(pszOptions);
        const std::string refusedOption(options.begin() + options.rfind(L' ') + 1, options.end());
        SCOPED_TRACE(refusedOption);
        demo_test::RunningDemo demo;
        DWORD dwCode = 0;
        std::string errors;
        std::string problem;
        ASSERT_TRUE(demo.RunToEnd(options, &dwCode, &errors, &problem)) << problem;
        EXPECT_EQ(2u, dwCode);
        EXPECT_NE(std::string::npos, errors.find("unknown option " + refusedOption)) << errors;
        EXPECT_NE(std::string::npos, errors.find("usage: tabs_demo")) << errors;
    }
}

} // namespace

} // namespace demo_options_test
