/*
 * Checks the application object in three areas: which object is current, how the program entry
 * drives it, and where its profile is stored. A global application exists for the whole run, and
 * tests build local ones that take its place until they are destroyed, which is how AfxWinMain
 * reaches a test's own object. The entry tests count the virtual calls and compare exit codes. The
 * profile tests write through the application and read the registry or INI file directly, or the
 * other way round, so that a matching error in both directions cannot hide.
 */
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "framework/ModuleState.h"
#include "tests/framework/winapp_test_resources.h"

namespace winapp_test {

// The test program's application object, built like the program's own (no
// name) but without the program entry: gtest's main runs instead.
CWinApp g_testApp;

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// Switches the interface language for one scope and restores the previous one, so later tests are
// not affected.
class UILanguageScope {
public:
    // The member initializer saves the old language before the body changes it.
    explicit UILanguageScope(LANGID language) : m_previous(AfxGetUILanguage()) { AfxSetUILanguage(language); }
    ~UILanguageScope() { AfxSetUILanguage(m_previous); }

private:
    LANGID m_previous;
};

TEST(WinAppTest, GlobalApplicationWorksWithoutTheProgramEntry)
{
    EXPECT_EQ(AfxGetApp(), &g_testApp);
    EXPECT_EQ(AfxGetThread(), &g_testApp);
    EXPECT_EQ(g_testApp.m_hInstance, ::GetModuleHandleW(nullptr));
    // The names come from the executable without its extension, and the profile name adds .INI to
    // it.
    EXPECT_STREQ(g_testApp.m_pszExeName, L"framework_tests");
    EXPECT_STREQ(g_testApp.m_pszAppName, L"framework_tests");
    EXPECT_STREQ(AfxGetAppName(), L"framework_tests");
    EXPECT_EQ(g_testApp.m_pszRegistryKey, nullptr);
    EXPECT_STREQ(g_testApp.m_pszProfileName, L"framework_tests.INI");
}

TEST(WinAppTest, ApplicationBuiltLaterStandsInUntilDestroyed)
{
    {
        CWinApp local(L"Stand-in");
        EXPECT_EQ(AfxGetApp(), &local);
        EXPECT_EQ(AfxGetThread(), &local);
        EXPECT_STREQ(AfxGetAppName(), L"Stand-in");
    }
    // Destroying the local object must bring back both the application and the thread object that
    // were current before it.
    EXPECT_EQ(AfxGetApp(), &g_testApp);
    EXPECT_EQ(AfxGetThread(), &g_testApp);
}

TEST(WinAppTest, LoadIconFindsProgramIconsOnly)
{
    EXPECT_NE(g_testApp.LoadIcon(IDI_TEST_ICON), nullptr);
    // An unknown identifier gives null, not a substitute icon.
    EXPECT_EQ(g_testApp.LoadIcon(IDI_TEST_ICON + 1), nullptr);
}

// Records the program entry's calls.
class EntryApp : public CWinApp {
public:
    EntryApp(LPCTSTR name, BOOL initResult) : CWinApp(name), m_initResult(initResult) {}
    BOOL InitInstance() override
    {
        ++initCalls;
        // The quit message is queued before Run begins, so the loop ends at once with 7.
        if (m_initResult)
            ::PostQuitMessage(7);
        return m_initResult;
    }
    int ExitInstance() override
    {
        ++exitCalls;
        // The base class returns the loop's quit code; the 4 marks the path where no loop ran.
        return m_initResult ? CWinApp::ExitInstance() : 4;
    }
    int Run() override
    {
        ++runCalls;
        return CWinApp::Run();
    }
    int initCalls = 0;
    int exitCalls = 0;
    int runCalls = 0;

private:
    BOOL m_initResult;
};

TEST(WinAppEntryTest, FailedInitInstanceEndsWithExitInstanceAndNoLoop)
{
    EntryApp app(L"Entry", FALSE);
    // A writable array, because the entry takes a non-const command line.
    wchar_t commandLine[] = L"/x";
    // The entry is given no application object; it works on the current one, which is `app` since
    // it was built last.
    EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWMINIMIZED), 4);
    EXPECT_EQ(app.initCalls, 1);
    EXPECT_EQ(app.runCalls, 0);
    EXPECT_EQ(app.exitCalls, 1);
    // Compares addresses, not text: the application keeps the caller's pointer.
    EXPECT_EQ(app.m_lpCmdLine, commandLine);
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMINIMIZED);
}

TEST(WinAppEntryTest, SuccessfulInitInstanceRunsTheLoopUntilQuit)
{
    EntryApp app(L"Entry", TRUE);
    wchar_t commandLine[] = L"";
    EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW), 7);
    EXPECT_EQ(app.initCalls, 1);
    EXPECT_EQ(app.runCalls, 1);
    EXPECT_EQ(app.exitCalls, 1);
}

TEST(WinAppEntryTest, EntryRecordsTheInstanceInTheModuleState)
{
    EntryApp app(L"Entry", FALSE);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Cleared first, so the check below shows that the entry sets the resource handle itself.
    AfxGetModuleState()->m_hCurrentResourceHandle = nullptr;
    wchar_t commandLine[] = L"";
    AfxWinMain(instance, nullptr, commandLine, SW_SHOW);
    EXPECT_EQ(AfxGetInstanceHandle(), instance);
    EXPECT_EQ(AfxGetResourceHandle(), instance);
    EXPECT_EQ(app.m_hInstance, instance);
}

TEST(WinAppEntryTest, UnnamedApplicationTakesTheTitleInTheSelectedLanguage)
{
    struct Case {
        LANGID language;
        LPCWSTR constructorName;
        LPCWSTR expected;
    };
    const Case cases[] = {
        {kEnglish, nullptr, L"Test Title"},
        {kChinese, nullptr, L"测试标题"},
        {kChinese, L"Given Name", L"Given Name"},
    };
    for (const Case& c : cases) {
        // Has to be in force before the entry runs, because the title is looked up then. A name
        // given to the constructor wins in any case, as the third row shows.
        UILanguageScope language(c.language);
        // With FALSE the entry returns without a loop, and no quit message is needed.
        EntryApp app(c.constructorName, FALSE);
        wchar_t commandLine[] = L"";
        AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW);
        EXPECT_STREQ(app.m_pszAppName, c.expected);
    }
}

// An application with a registry key of its own, removed afterwards.
class ProfileTest : public testing::Test {
protected:
    // The Chinese characters make sure that key names pass through as Unicode.
    static constexpr LPCWSTR kRegistryKey = L"Quadrelle Framework Test 应用程序";
    static constexpr LPCWSTR kAppName = L"Profile App";

    void SetUp() override
    {
        DeleteTestKey();
        m_app.SetRegistryKey(kRegistryKey);
    }
    void TearDown() override { DeleteTestKey(); }

    static void DeleteTestKey()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kRegistryKey).c_str());
    }
    static std::wstring SectionPath(LPCWSTR section)
    {
        // Profile data lies under Software, then the registry key, the application name and the
        // section.
        return std::wstring(L"Software\\") + kRegistryKey + L"\\" + kAppName + L"\\" + section;
    }
    static bool KeyExists(const std::wstring& path)
    {
        HKEY key = nullptr;
        // Any failure to open the key counts as absent, not just a missing key.
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }
    // Writes past the application, to store values it would not write itself. The function returns
    // void because ASSERT_EQ requires that; a failure leaves this function but not the calling
    // test.
    static void SetRawValue(LPCWSTR section, LPCWSTR entry, DWORD type, const void* data, DWORD size)
    {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, SectionPath(section).c_str(), entry, type, data, size),
                  ERROR_SUCCESS);
    }

    CWinApp m_app{kAppName};
};

TEST_F(ProfileTest, RegistryKeyMakesTheApplicationNameTheProfileName)
{
    EXPECT_STREQ(m_app.m_pszRegistryKey, kRegistryKey);
    EXPECT_STREQ(m_app.m_pszProfileName, kAppName);
}

TEST_F(ProfileTest, IntegersRoundTripAsDwordValues)
{
    for (const int value : {0, 1, -5, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(m_app.WriteProfileInt(L"Numbers", L"Value", value));
        // GetProfileInt returns an unsigned value, so -5 comes back as 4294967291 until it is
        // cast.
        EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"Numbers", L"Value", 99)), value);

        DWORD stored = 0;
        DWORD size = sizeof(stored);
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, SectionPath(L"Numbers").c_str(), L"Value", RRF_RT_REG_DWORD,
                                 nullptr, &stored, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(static_cast<int>(stored), value);
    }
}

TEST_F(ProfileTest, StringsRoundTripAsStringValues)
{
    const std::wstring longText(5000, L'x');
    for (const LPCWSTR value : {L"", L"plain", L"中文 and text", longText.c_str()}) {
        ASSERT_TRUE(m_app.WriteProfileString(L"Texts", L"Value", value));
        // The default differs from every stored value, so an empty string that was stored is told
        // apart from a missing entry.
        EXPECT_STREQ(m_app.GetProfileString(L"Texts", L"Value", L"default"), value);

        std::wstring stored(6000, L'\0');
        // The registry counts in bytes: 6000 characters are 12000 bytes, room for the 5000
        // characters and their terminator.
        DWORD size = static_cast<DWORD>(stored.size() * sizeof(wchar_t));
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, SectionPath(L"Texts").c_str(), L"Value", RRF_RT_REG_SZ,
                                 nullptr, stored.data(), &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(stored.c_str(), value);
    }
}

TEST_F(ProfileTest, MissingEntriesGiveTheDefault)
{
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"Nowhere", L"Value", -3)), -3);
    EXPECT_STREQ(m_app.GetProfileString(L"Nowhere", L"Value", L"fallback"), L"fallback");
    EXPECT_STREQ(m_app.GetProfileString(L"Nowhere", L"Value"), L"");
}

TEST_F(ProfileTest, ValuesOfAnotherKindGiveTheDefault)
{
    const wchar_t text[] = L"12";
    const BYTE shortBinary[] = {1, 2};
    const DWORD number = 12;
    SetRawValue(L"Mixed", L"TextAsInt", REG_SZ, text, sizeof(text));
    // Two bytes are too few for a DWORD, and the type is wrong as well.
    SetRawValue(L"Mixed", L"BinaryAsInt", REG_BINARY, shortBinary, sizeof(shortBinary));
    SetRawValue(L"Mixed", L"IntAsText", REG_DWORD, &number, sizeof(number));

    // The text "12" is not converted to a number; the stored type decides.
    EXPECT_EQ(m_app.GetProfileInt(L"Mixed", L"TextAsInt", 5), 5u);
    EXPECT_EQ(m_app.GetProfileInt(L"Mixed", L"BinaryAsInt", 5), 5u);
    EXPECT_STREQ(m_app.GetProfileString(L"Mixed", L"IntAsText", L"d"), L"d");
}

TEST_F(ProfileTest, StoredTextWithoutTerminatorIsReadExactly)
{
    // Three characters and no terminator: the registry stores the 6 bytes as given, so the reader
    // has to end the string itself.
    const wchar_t text[] = {L'a', L'b', L'c'};
    SetRawValue(L"Raw", L"Unterminated", REG_SZ, text, sizeof(text));
    EXPECT_STREQ(m_app.GetProfileString(L"Raw", L"Unterminated"), L"abc");
}

TEST_F(ProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    ASSERT_TRUE(m_app.WriteProfileString(L"Bar", L"Keep", L"k"));
    ASSERT_TRUE(m_app.WriteProfileString(L"Bar", L"Drop", L"d"));
    // A null value deletes this one entry; the other entry in the section must survive.
    EXPECT_TRUE(m_app.WriteProfileString(L"Bar", L"Drop", nullptr));
    EXPECT_STREQ(m_app.GetProfileString(L"Bar", L"Drop", L"gone"), L"gone");
    EXPECT_STREQ(m_app.GetProfileString(L"Bar", L"Keep"), L"k");

    // A subkey makes the deletion harder, since a plain key deletion refuses a key that has
    // subkeys. The whole tree has to go.
    SetRawValue(L"Bar\\Nested", L"Inner", REG_SZ, L"i", sizeof(L"i"));
    EXPECT_TRUE(m_app.WriteProfileString(L"Bar", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(SectionPath(L"Bar")));
    EXPECT_FALSE(m_app.WriteProfileString(L"Bar", nullptr, nullptr)) << "nothing left to delete";
}

TEST_F(ProfileTest, AppRegistryKeyIsTheApplicationsKey)
{
    // The caller receives an open key and has to close it.
    HKEY key = m_app.GetAppRegistryKey();
    ASSERT_NE(key, nullptr);
    const DWORD value = 77;
    EXPECT_EQ(::RegSetValueExW(key, L"Direct", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
              ERROR_SUCCESS);
    ::RegCloseKey(key);

    DWORD stored = 0;
    DWORD size = sizeof(stored);
    // The path stops at the application name, with no section, which shows which level the
    // returned key stands for.
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kRegistryKey + L"\\" + kAppName).c_str(),
                             L"Direct", RRF_RT_REG_DWORD, nullptr, &stored, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(stored, value);
}

TEST(ProfileIniTest, WithoutRegistryKeyTheProfileIsAnIniFile)
{
    CWinApp app(L"Ini App");
    // Without a registry key there is no application key to open, so null is returned.
    EXPECT_EQ(app.GetAppRegistryKey(), nullptr);

    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"framework_profile_test.ini";
    ::DeleteFileW(path.c_str());
    // The string is owned by the application and is replaced with one from the same allocator. The
    // full path keeps the test file in the temporary folder.
    free(const_cast<LPWSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _wcsdup(path.c_str());

    EXPECT_TRUE(app.WriteProfileInt(L"Section", L"Number", -12));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"Section", L"Number", 0)), -12);
    const std::wstring longText(1000, L'y');
    EXPECT_TRUE(app.WriteProfileString(L"Section", L"Text", longText.c_str()));
    EXPECT_STREQ(app.GetProfileString(L"Section", L"Text"), longText.c_str());
    EXPECT_STREQ(app.GetProfileString(L"Section", L"Missing", L"dflt"), L"dflt");

    wchar_t direct[16] = {};
    ::GetPrivateProfileStringW(L"Section", L"Number", L"", direct, 16, path.c_str());
    // Reading past the application shows that the number is stored as signed decimal text.
    EXPECT_STREQ(direct, L"-12");
    ::DeleteFileW(path.c_str());
}

} // namespace

} // namespace winapp_test
