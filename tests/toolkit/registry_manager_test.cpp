// The registry manager: profile strings below the application's key,
// defaults and result codes, deleting entries and sections, and absolute
// paths below HKCU and HKLM.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "framework/WinApp.h"
#include "toolkit/foundation/RegistryManager.h"

namespace {

// These tests write through the manager and mostly check the result with plain Win32 registry
// calls, so a fault in its reading cannot hide one in its writing. They work on the real registry.
// The fixture's application object supplies the company key and the application name, below which
// relative sections are expected. Absolute sections name their own root and need neither. The
// registry is the state shared between tests, so the fixture removes the test keys after each one.
constexpr wchar_t kCompany[] = L"QuadrelleToolkitTests";
constexpr wchar_t kCompanyPath[] = L"Software\\QuadrelleToolkitTests";

// The REG_SZ value, or "<missing>" / "<type n>".
std::wstring ReadValue(HKEY root, const wchar_t* path, const wchar_t* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"<missing>";
    wchar_t buffer[256] = {};
    // The size is in bytes, 512 for 256 characters. Longer data makes the query fail and is
    // therefore reported as missing.
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    LONG result = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return L"<missing>";
    if (type != REG_SZ)
        return L"<type " + std::to_wstring(type) + L">";
    // The buffer starts zeroed, so a string stored without its terminator still ends correctly
    // when it is shorter than the buffer.
    return buffer;
}

// Tells a deleted section from an empty one, which ReadValue cannot do because it gives
// "<missing>" for both. A failed open for some other reason also counts as absent.
bool KeyExists(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

class RegistryManagerTest : public testing::Test {
protected:
    void SetUp() override { m_app.SetRegistryKey(kCompany); }
    // Results are ignored because a test usually creates just some of these keys. SHDeleteKeyW
    // removes the whole subtree, so a new test key outside these three paths needs its own line
    // here.
    void TearDown() override
    {
        ::SHDeleteKeyW(HKEY_CURRENT_USER, kCompanyPath);
        ::SHDeleteKeyW(HKEY_LOCAL_MACHINE, kCompanyPath);
        ::SHDeleteKeyW(HKEY_CURRENT_USER, L"QuadrelleToolkitSingle");
    }

    CWinApp m_app{L"ListApp"};
};

TEST_F(RegistryManagerTest, ValueLandsBelowCompanyApplicationAndSection)
{
    CKTKRegistryManager manager;
    EXPECT_TRUE(manager.SaveProfileString(L"Settings", L"Column Info", L"120,80,"));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, L"Software\\QuadrelleToolkitTests\\ListApp\\Settings", L"Column Info"),
              L"120,80,");
    // A fresh manager does the reading, so the value has to come from the registry and not from
    // state kept in the first one.
    EXPECT_STREQ(CKTKRegistryManager().ReadProfileString(L"Settings", L"Column Info", L"none"), L"120,80,");
}

TEST_F(RegistryManagerTest, MissingEntryGivesTheDefaultAndAnErrorCode)
{
    CKTKRegistryManager manager;
    EXPECT_STREQ(manager.ReadProfileString(L"Settings", L"Absent", L"fallback"), L"fallback");
    EXPECT_NE(manager.GetErrorCode(), ERROR_SUCCESS);
}

TEST_F(RegistryManagerTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    CKTKRegistryManager manager;
    const wchar_t* sectionPath = L"Software\\QuadrelleToolkitTests\\ListApp\\Settings";
    manager.SaveProfileString(L"Settings", L"A", L"1");
    manager.SaveProfileString(L"Settings", L"B", L"2");
    EXPECT_TRUE(manager.SaveProfileString(L"Settings", L"A", nullptr));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, sectionPath, L"A"), L"<missing>");
    // B is still there, so deleting one entry leaves its neighbours and the section alone.
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, sectionPath, L"B"), L"2");

    EXPECT_TRUE(manager.SaveProfileString(L"Settings", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, sectionPath));
    // A null section is refused even though the entry and the value are valid.
    EXPECT_FALSE(manager.SaveProfileString(nullptr, L"A", L"1"));
}

struct AbsoluteCase {
    const char* name;
    const wchar_t* section;
    HKEY root;
    const wchar_t* path;
};

const AbsoluteCase kAbsoluteCases[] = {
    {"MachineKeyWithParts", L"HKLM\\Software\\QuadrelleToolkitTests\\Deep\\Er", HKEY_LOCAL_MACHINE,
     L"Software\\QuadrelleToolkitTests\\Deep\\Er"},
    {"UserKeyOfOnePart", L"HKCU\\QuadrelleToolkitSingle", HKEY_CURRENT_USER, L"QuadrelleToolkitSingle"},
};

// Deriving from the fixture brings in its TearDown, which clears the keys written below both
// roots.
class AbsolutePaths : public RegistryManagerTest, public testing::WithParamInterface<AbsoluteCase> {};

TEST_P(AbsolutePaths, OpenBelowTheirRootWhateverTheNames)
{
    const AbsoluteCase& c = GetParam();
    // This application object has no registry key set, so a relative section would fail here; the
    // absolute ones must still work.
    CWinApp withoutNames(L"NoNames");
    CKTKRegistryManager manager;
    EXPECT_TRUE(manager.SaveProfileString(c.section, L"Value", L"x"));
    EXPECT_EQ(ReadValue(c.root, c.path, L"Value"), L"x");
    EXPECT_STREQ(manager.ReadProfileString(c.section, L"Value", L""), L"x");
}

INSTANTIATE_TEST_SUITE_P(Sections, AbsolutePaths, testing::ValuesIn(kAbsoluteCases),
                         [](const testing::TestParamInfo<AbsoluteCase>& info) { return info.param.name; });

TEST_F(RegistryManagerTest, WithoutNamesNothingIsReadOrWritten)
{
    CWinApp withoutNames(L"NoNames");
    CKTKRegistryManager manager;
    EXPECT_FALSE(manager.EnsureNames());
    EXPECT_FALSE(manager.SaveProfileString(L"Settings", L"A", L"1"));
    EXPECT_STREQ(manager.ReadProfileString(L"Settings", L"A", L"default"), L"default");
    // An unknown root prefix and a root with no key below it are both refused, so nothing is
    // written directly into a hive.
    EXPECT_FALSE(manager.SaveProfileString(L"HKXX\\Somewhere", L"A", L"1"));
    EXPECT_FALSE(manager.SaveProfileString(L"HKCU\\", L"A", L"1"));
}

} // namespace
