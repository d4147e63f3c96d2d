// Strings and other resources load in the language the application selected,
// not in the language the machine (here: the thread) is set to.
#include <gtest/gtest.h>

#include "framework/ModuleState.h"
#include "framework/String.h"
#include "tests/framework/string_resource_test.h"

#include <string>

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr LANGID kTaiwan = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL);
constexpr LANGID kFrench = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);

// The selected language, the resource handle and the thread's language settings all outlast a
// single test, so TearDown puts them back. A test that left Chinese selected would otherwise
// change what the next one loads.
class ResourceLanguage : public testing::Test {
protected:
    void TearDown() override
    {
        AfxSetUILanguage(0);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        SetThreadUILanguage(m_savedUILanguage);
        SetThreadLocale(m_savedLocale);
    }

    // Gives the calling thread one language and the application another, so a lookup that follows
    // the thread returns the wrong text. Both the thread's UI language and its locale are changed,
    // since either could steer a resource search.
    void Select(LANGID selected, LANGID machine)
    {
        SetThreadUILanguage(machine);
        SetThreadLocale(MAKELCID(machine, SORT_DEFAULT));
        AfxSetUILanguage(selected);
    }

private:
    // These initialisers run while the fixture is being constructed, before a test body can call
    // Select, so they hold the thread's original settings.
    LANGID m_savedUILanguage = GetThreadUILanguage();
    LCID m_savedLocale = GetThreadLocale();
};

struct LanguageCase {
    const char* name;
    LANGID selected;
    LANGID machine;
    const wchar_t* greeting;
    const char* data;
};

class SelectedLanguage : public ResourceLanguage, public testing::WithParamInterface<LanguageCase> {};

TEST_P(SelectedLanguage, PicksStringsAndResources)
{
    const LanguageCase& c = GetParam();
    Select(c.selected, c.machine);

    CString text(L"stale");
    EXPECT_TRUE(text.LoadString(IDS_RES_GREETING));
    EXPECT_STREQ(c.greeting, text.GetString());

    HRSRC data = AfxFindUIResource(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_RES_LANGUAGE_DATA), RT_RCDATA);
    ASSERT_NE(nullptr, data);
    // The raw data has no terminator, so its size is asserted before two bytes are read and the
    // string is built with an explicit length.
    ASSERT_EQ(2u, SizeofResource(AfxGetInstanceHandle(), data));
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(AfxGetInstanceHandle(), data)));
    EXPECT_EQ(c.data, std::string(bytes, 2));
}

// kTaiwan shares only its primary language with the Chinese resources, yet gets them ahead of
// English. kFrench matches nothing and gets English although the thread is Chinese, so the
// thread's language must not decide the fallback.
INSTANTIATE_TEST_SUITE_P(Cases, SelectedLanguage, testing::Values(
    LanguageCase{"EnglishOnChineseMachine", kEnglish, kChinese, L"Hello", "EN"},
    LanguageCase{"ChineseOnEnglishMachine", kChinese, kEnglish, L"你好", "ZH"},
    LanguageCase{"SamePrimaryLanguageBeforeOthers", kTaiwan, kEnglish, L"你好", "ZH"},
    LanguageCase{"AbsentLanguageFallsBackToTheFirstTheModuleHas", kFrench, kChinese, L"Hello", "EN"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceLanguage, LoadedTextServesAsFormat)
{
    Select(kChinese, kEnglish);
    CString format;
    ASSERT_TRUE(format.LoadString(IDS_RES_RESOLUTION));
    CString text;
    text.Format(format, 1920, 1080, 60);
    EXPECT_EQ(CString(L"分辨率：1920x1080 @ 60Hz"), text);
}

TEST_F(ResourceLanguage, AResourceIdConstructsItsString)
{
    Select(kChinese, kEnglish);
    // MAKEINTRESOURCEW puts the id in the low 16 bits of a pointer, so the constructor has to
    // recognise an id and load it instead of reading text at that address.
    EXPECT_EQ(CString(L"独立通道"), CString(MAKEINTRESOURCEW(IDS_RES_CHINESE_ONLY)));
    EXPECT_TRUE(CString(MAKEINTRESOURCEW(IDS_RES_MISSING)).IsEmpty());
}

TEST_F(ResourceLanguage, BlockInAnotherLanguageOnlyIsStillFound)
{
    Select(kEnglish, kEnglish);
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_RES_CHINESE_ONLY));
    EXPECT_EQ(CString(L"独立通道"), text);
}

TEST_F(ResourceLanguage, MissingStringFailsAndEmpties)
{
    Select(kEnglish, kEnglish);
    CString text(L"stale");
    EXPECT_FALSE(text.LoadString(IDS_RES_MISSING));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(nullptr, AfxFindStringResourceHandle(IDS_RES_MISSING));
}

TEST_F(ResourceLanguage, EntryTheChosenTableLacksFallsBackToEnglish)
{
    // String blocks cover 16 ids: 40102 / 16 + 1 is block 2507, which also holds 40100. The
    // Chinese block is therefore found but has no text for this id, so finding a block is not
    // enough to end the search.
    for (LANGID selected : {kChinese, kTaiwan, kFrench}) {
        Select(selected, kChinese);
        CString text;
        EXPECT_TRUE(text.LoadString(IDS_RES_ENGLISH_ONLY)) << selected;
        EXPECT_EQ(CString(L"Run as administrator?"), text) << selected;
        EXPECT_EQ(AfxGetInstanceHandle(), AfxFindStringResourceHandle(IDS_RES_ENGLISH_ONLY)) << selected;
    }
    Select(kChinese, kEnglish);
    CString missing(L"stale");
    EXPECT_FALSE(missing.LoadString(IDS_RES_MISSING));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(ResourceLanguage, ExplicitLanguageOverridesTheSelection)
{
    Select(kEnglish, kEnglish);
    CString text;
    EXPECT_TRUE(text.LoadString(AfxGetInstanceHandle(), IDS_RES_GREETING, kChinese));
    EXPECT_EQ(CString(L"你好"), text);
}

TEST_F(ResourceLanguage, ResourceModuleWithoutTheStringFallsBackToTheProgram)
{
    Select(kEnglish, kChinese);
    // GetModuleHandleW adds no reference, so nothing is freed here. The DLL only has to be a
    // loaded module that lacks these ids.
    HINSTANCE other = GetModuleHandleW(L"oleaut32.dll");
    ASSERT_NE(nullptr, other);
    AfxSetResourceHandle(other);
    EXPECT_EQ(other, AfxGetResourceHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), AfxFindStringResourceHandle(IDS_RES_GREETING));
    EXPECT_EQ(AfxGetInstanceHandle(), AfxFindResourceHandle(MAKEINTRESOURCEW(IDR_RES_LANGUAGE_DATA), RT_RCDATA));
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_RES_GREETING));
    EXPECT_EQ(CString(L"Hello"), text);
}

TEST_F(ResourceLanguage, CountsRunningPastTheBlockAreRejected)
{
    Select(kEnglish, kEnglish);
    // Block 2600 covers ids (2600 - 1) * 16 = 41584 to 41599. Asserting that it exists shows that
    // the failures below come from its contents. Entries are reached by stepping over the counts
    // before them, so a bad first count also spoils the last id.
    ASSERT_NE(nullptr, FindResourceExW(AfxGetInstanceHandle(), RT_STRING, MAKEINTRESOURCEW(IDS_RES_TRUNCATED_BLOCK), kEnglish));
    for (UINT id : {IDS_RES_TRUNCATED_FIRST, IDS_RES_TRUNCATED_FIRST + 1, IDS_RES_TRUNCATED_LAST}) {
        CString text;
        EXPECT_FALSE(text.LoadString(id)) << id;
        EXPECT_TRUE(text.IsEmpty()) << id;
    }
}

TEST(ModuleState, HandlesStartAsTheProgramFile)
{
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetModuleState()->m_hCurrentInstanceHandle);
}

} // namespace
