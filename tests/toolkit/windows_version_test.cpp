// Windows version predicates on given version records.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "toolkit/foundation/WindowsVersion.h"

namespace {

// The record is value-initialised first, so the build number is zero and the service pack text
// empty; only platform, major and minor tell one case from another.
OSVERSIONINFOA Version(DWORD platform, DWORD major, DWORD minor)
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwPlatformId = platform;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    return info;
}

// The predicates as bits of one set.
constexpr unsigned Win9x = 1u << 0;
constexpr unsigned Win95 = 1u << 1;
constexpr unsigned Win98 = 1u << 2;
constexpr unsigned WinNT4 = 1u << 3;
constexpr unsigned Win2K = 1u << 4;
constexpr unsigned WinXP = 1u << 5;
constexpr unsigned Win2KOrGreater = 1u << 6;
constexpr unsigned WinXPOrGreater = 1u << 7;
constexpr unsigned ClearType = 1u << 8;
constexpr unsigned VistaOrGreater = 1u << 9;
constexpr unsigned Win7OrGreater = 1u << 10;

// Folds eleven predicates into one mask, so a single comparison checks the ones that must be false
// as well as those that must be true. A new predicate needs its own bit and its own term here, or
// no case will notice it.
unsigned Predicates(const CKTKWindowsVersion& v)
{
    return (v.IsWin9x() ? Win9x : 0) | (v.IsWin95() ? Win95 : 0) | (v.IsWin98() ? Win98 : 0)
        | (v.IsWinNT4() ? WinNT4 : 0) | (v.IsWin2K() ? Win2K : 0) | (v.IsWinXP() ? WinXP : 0)
        | (v.IsWin2KOrGreater() ? Win2KOrGreater : 0) | (v.IsWinXPOrGreater() ? WinXPOrGreater : 0)
        | (v.IsClearTypeTextQualitySupported() ? ClearType : 0) | (v.IsWinVistaOrGreater() ? VistaOrGreater : 0)
        | (v.IsWin7OrGreater() ? Win7OrGreater : 0);
}

// The expected mask is complete: a bit left out asserts that its predicate is false. Windows Me,
// 4.90, expects Win9x alone, so it must count neither as 95 nor as 98.
struct VersionCase {
    const char* name;
    OSVERSIONINFOA info;
    unsigned expected;
};

class WindowsVersionPredicates : public testing::TestWithParam<VersionCase> {};

TEST_P(WindowsVersionPredicates, MatchTheRecord)
{
    EXPECT_EQ(Predicates(CKTKWindowsVersion(GetParam().info)), GetParam().expected);
}

// Shared by the records from NT 6.1 upwards. It holds no exact-version bit, because WinXP and
// Win2K must turn false once the version moves on.
constexpr unsigned kModern = Win2KOrGreater | WinXPOrGreater | ClearType | VistaOrGreater | Win7OrGreater;

// Neighbouring records pin each boundary. From 5.1 to 5.2 the WinXP bit drops while WinXPOrGreater
// and ClearType stay, and 4.0 gives Win95 or WinNT4 depending on the platform alone.
INSTANTIATE_TEST_SUITE_P(WindowsVersion, WindowsVersionPredicates, testing::Values(
    VersionCase{"Windows95", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 0), Win9x | Win95},
    VersionCase{"Windows98", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10), Win9x | Win98},
    VersionCase{"WindowsMe", Version(VER_PLATFORM_WIN32_WINDOWS, 4, 90), Win9x},
    VersionCase{"WindowsNT4", Version(VER_PLATFORM_WIN32_NT, 4, 0), WinNT4},
    VersionCase{"Windows2000", Version(VER_PLATFORM_WIN32_NT, 5, 0), Win2K | Win2KOrGreater},
    VersionCase{"WindowsXP", Version(VER_PLATFORM_WIN32_NT, 5, 1), WinXP | Win2KOrGreater | WinXPOrGreater | ClearType},
    VersionCase{"WindowsServer2003", Version(VER_PLATFORM_WIN32_NT, 5, 2),
                Win2KOrGreater | WinXPOrGreater | ClearType},
    VersionCase{"WindowsVista", Version(VER_PLATFORM_WIN32_NT, 6, 0),
                Win2KOrGreater | WinXPOrGreater | ClearType | VistaOrGreater},
    VersionCase{"Windows7", Version(VER_PLATFORM_WIN32_NT, 6, 1), kModern},
    VersionCase{"Windows10", Version(VER_PLATFORM_WIN32_NT, 10, 0), kModern}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST(WindowsVersion, ExactAndMinimumVersions)
{
    CKTKWindowsVersion v(Version(VER_PLATFORM_WIN32_NT, 6, 1));
    EXPECT_TRUE(v.IsVersion(6, 1));
    EXPECT_FALSE(v.IsVersion(6, 0));
    EXPECT_TRUE(v.IsVersionOrGreater(6, 1));
    // The minor number counts only when the majors are equal: 6.1 passes for 5.9 although 1 is
    // less than 9.
    EXPECT_TRUE(v.IsVersionOrGreater(5, 9));
    EXPECT_FALSE(v.IsVersionOrGreater(6, 2));
    EXPECT_FALSE(v.IsVersionOrGreater(7, 0));
}

TEST(WindowsVersion, ProcessWideObjectReadsTheSystem)
{
    const OSVERSIONINFOA& info = KTKGetWindowsVersion()->GetVersionInfo();
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_TRUE(KTKGetWindowsVersion()->IsWinXPOrGreater());
    // Repeated calls must return the same pointer, not a fresh object each time.
    EXPECT_EQ(KTKGetWindowsVersion(), KTKGetWindowsVersion());
}

} // namespace
