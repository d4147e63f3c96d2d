// Optional libraries: found or loaded, freed only when loaded here, entry
// points refused below a minimum version, and the version query.
#include <gtest/gtest.h>

#include <windows.h>

#include "toolkit/foundation/ModuleHandle.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

// The test library beside the test program; it tells version 5.82.
constexpr wchar_t kTestModule[] = L"toolkit_test_module.dll";

using AnswerFunction = int(WINAPI*)();

TEST(ModuleHandle, HoldsNothingUntilInitialised)
{
    CKTKModuleHandle module;
    // A junk non-null start value makes the null check below meaningful: it holds only if the
    // refused lookup clears the caller's pointer.
    AnswerFunction pfn = reinterpret_cast<AnswerFunction>(1);
    EXPECT_FALSE(module.GetProcAddress(pfn, "TestModuleAnswer"));
    EXPECT_EQ(pfn, nullptr);
    EXPECT_EQ(module.GetDllVersion(), 0u);
    // Releasing with nothing held counts as success, so callers need not test for a handle first.
    EXPECT_TRUE(module.FreeLibrary());
}

TEST(ModuleHandle, MissingLibraryFails)
{
    CKTKModuleHandle module;
    EXPECT_FALSE(module.Init(L"no_such_library_here.dll"));
    EXPECT_EQ(module.GetHandle(), nullptr);
    EXPECT_TRUE(module.GetName().IsEmpty());
}

struct GateCase {
    const char* name;
    // Packed as MAKELONG(minor, major), with the major number in the high word, so a plain integer
    // comparison orders versions. 5.82 is 0x00050052: 4.10 (0x0004000A) lies below it and is
    // accepted, 6.0 (0x00060000) lies above and is refused although its minor number is smaller.
    DWORD minVersion;
    bool found;
};

class ModuleVersionGate : public testing::TestWithParam<GateCase> {};

// The constructor takes the library at once, and the test library's own version decides whether
// the export is handed out. When the minimum is too high the export exists all the same, yet the
// pointer must come back null.
TEST_P(ModuleVersionGate, EntryPointOnlyFromTheMinimumVersion)
{
    CKTKModuleHandle module(kTestModule);
    ASSERT_NE(module.GetHandle(), nullptr);
    AnswerFunction pfn = reinterpret_cast<AnswerFunction>(1);
    EXPECT_EQ(module.GetProcAddress(pfn, "TestModuleAnswer", GetParam().minVersion) != FALSE, GetParam().found);
    if (GetParam().found) {
        ASSERT_NE(pfn, nullptr);
        EXPECT_EQ(pfn(), 42);
    } else {
        EXPECT_EQ(pfn, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(ModuleHandle, ModuleVersionGate, testing::Values(
    GateCase{"NoMinimum", 0, true},
    GateCase{"Version580", MAKELONG(80, 5), true},
    GateCase{"ExactVersion582", MAKELONG(82, 5), true},
    GateCase{"Version583", MAKELONG(83, 5), false},
    GateCase{"Version600", MAKELONG(0, 6), false},
    GateCase{"Version410", MAKELONG(10, 4), true}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST(ModuleHandle, MissingEntryPointIsNull)
{
    CKTKModuleHandle module(kTestModule);
    AnswerFunction pfn = reinterpret_cast<AnswerFunction>(1);
    EXPECT_FALSE(module.GetProcAddress(pfn, "NoSuchExport"));
    EXPECT_EQ(pfn, nullptr);
}

TEST(ModuleHandle, VersionOfTheLibrary)
{
    CKTKModuleHandle module(kTestModule);
    EXPECT_EQ(module.GetDllVersion(), static_cast<DWORD>(MAKELONG(82, 5)));
}

TEST(ModuleHandle, LibraryWithoutVersionEntryHasVersionZero)
{
    CKTKModuleHandle module(L"kernel32.dll");
    ASSERT_NE(module.GetHandle(), nullptr);
    // Checks the premise: without it a zero version could come from a failing call instead of a
    // missing entry point.
    ASSERT_EQ(::GetProcAddress(module.GetHandle(), "DllGetVersion"), nullptr);
    EXPECT_EQ(module.GetDllVersion(), 0u);
    // The two version queries differ for such a library: the handle tells 0, while this one falls
    // back to 4.0, which is 0x00040000.
    EXPECT_EQ(CKTKWindowsVersion::ReadComCtlVersion(L"kernel32.dll"), static_cast<DWORD>(MAKELONG(0, 4)));
}

TEST(ModuleHandle, LibraryItLoadedIsFreed)
{
    // The library must not be in the process yet. Otherwise the object would find it instead of
    // loading it, and its destructor would have nothing to free.
    ASSERT_EQ(::GetModuleHandleW(kTestModule), nullptr);
    {
        CKTKModuleHandle module(kTestModule);
        ASSERT_NE(module.GetHandle(), nullptr);
        EXPECT_EQ(module.GetName(), CString(kTestModule));
    }
    EXPECT_EQ(::GetModuleHandleW(kTestModule), nullptr);
}

TEST(ModuleHandle, LibraryFoundLoadedIsKept)
{
    HMODULE loaded = ::LoadLibraryW(kTestModule);
    ASSERT_NE(loaded, nullptr);
    {
        CKTKModuleHandle module(kTestModule);
        EXPECT_EQ(module.GetHandle(), loaded);
    }
    // The object left the reference of LoadLibraryW alone; that one is dropped by hand below.
    EXPECT_EQ(::GetModuleHandleW(kTestModule), loaded);
    ::FreeLibrary(loaded);
}

TEST(ModuleHandle, TakingAnotherLibraryReleasesTheFirst)
{
    CKTKModuleHandle module(kTestModule);
    ASSERT_NE(module.GetHandle(), nullptr);
    // This lookup succeeds because kernel32.dll is already in the process. It replaces the held
    // library, which the constructor had loaded, so that one is unloaded.
    EXPECT_TRUE(module.GetModuleHandle(L"kernel32.dll"));
    EXPECT_EQ(::GetModuleHandleW(kTestModule), nullptr);
    // The test library is no longer loaded and this call doesn't load it. The failure also gives
    // up the kernel32.dll handle instead of keeping the old one.
    EXPECT_FALSE(module.GetModuleHandle(kTestModule));
    EXPECT_EQ(module.GetHandle(), nullptr);
}

TEST(ModuleHandle, CommonControlsVersionIsKnown)
{
    DWORD version = CKTKWindowsVersion::GetComCtlVersion();
    EXPECT_GE(HIWORD(version), 4u);
    EXPECT_EQ(CKTKWindowsVersion::GetComCtlVersion(), version);
}

} // namespace
