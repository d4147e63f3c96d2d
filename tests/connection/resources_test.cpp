// The windows' templates, icon and strings exist in both languages of the
// program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/connection_ids.h"
#include "resources/mainwin_ids.h"

namespace connection_test {
namespace {

constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

class DialogTemplates : public testing::TestWithParam<UINT> {};

TEST_P(DialogTemplates, ExistInEnglishAndChinese)
{
    for (WORD language : {kEnglish, kChinese})
        EXPECT_NE(nullptr, ::FindResourceExW(nullptr, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(GetParam()), language))
            << "language " << language;
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogTemplates,
                         testing::Values(IDD_ABOUTBOX, IDD_QUADRELLE_DIALOG, IDD_T610_MAIN, IDD_MAIN_FUNC_MENU,
                                         IDD_OUTPUT_SET_MENU, IDD_OTHER_MENU, IDD_SPLIT_WINDOW, IDD_BLEND_SET,
                                         IDD_RESET_DEVICE, IDD_4POINT, IDD_IMAGE_TEST));

TEST(ApplicationIcon, IsAnIconGroupOfTheProgram)
{
    EXPECT_NE(nullptr, ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(14)));
    EXPECT_NE(nullptr, ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME)));
}

// The string `id` of the string table in `language`.
std::wstring StringIn(UINT id, WORD language)
{
    HRSRC block = ::FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
    if (!block)
        return {};
    const auto* text = static_cast<const WCHAR*>(::LockResource(::LoadResource(nullptr, block)));
    for (UINT i = 0; i < id % 16; ++i)
        text += 1 + *text;
    return std::wstring(text + 1, *text);
}

struct StringCase {
    UINT id;
    const wchar_t* english;
    const wchar_t* chinese;
};

class StringTables : public testing::TestWithParam<StringCase> {};

TEST_P(StringTables, HoldTheTextInBothLanguages)
{
    EXPECT_EQ(GetParam().english, StringIn(GetParam().id, kEnglish));
    EXPECT_EQ(GetParam().chinese, StringIn(GetParam().id, kChinese));
}

INSTANTIATE_TEST_SUITE_P(Texts, StringTables, testing::Values(
    StringCase{151, L"Main function", L"主功能"},
    StringCase{154, L"Other settings", L"其他设置"},
    StringCase{182, L"Multi-point calibration", L"多点校正"},
    StringCase{186, L"Grid Settings", L"网格设置"},
    StringCase{346, L"Device not connected!", L"设备未连接！"},
    StringCase{IDS_CONNECT_PARAMETERS_INVALID, L"The network parameters are not well formed!", L"网络参数格式错误！"}));

// The administrator question's two answers each start a line: after tabs
// the message box would wrap "[No]" onto the end of the "[Yes]" line.
TEST(StringTables, GiveEachAnswerOfTheAdministratorQuestionALine)
{
    const std::wstring question = StringIn(330, kEnglish);
    EXPECT_EQ(std::wstring::npos, question.find(L'\t'));
    const size_t yes = question.find(L"\n[Yes] Exit the program!");
    ASSERT_NE(std::wstring::npos, yes);
    EXPECT_EQ(L"\n[Yes] Exit the program!\n[No] Continue running the program!", question.substr(yes));
}

// The string blocks of the program's string table.
std::vector<WORD> StringBlocks()
{
    std::vector<WORD> blocks;
    ::EnumResourceNamesW(
        nullptr, RT_STRING,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(found)->push_back(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&blocks));
    return blocks;
}

// A block found in the program's language (English) hides the language-neutral
// block of the same sixteen ids, so a neutral string that shares its block
// with English strings must be in the English block too.
TEST(StringTables, KeepNoNeutralTextHiddenByTheEnglishBlock)
{
    constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    const std::vector<WORD> blocks = StringBlocks();
    ASSERT_FALSE(blocks.empty());
    for (WORD block : blocks) {
        const UINT first = (block - 1) * 16u;
        if (!::FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(block), kNeutral))
            continue;
        if (!::FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(block), kEnglish))
            continue;
        for (UINT id = first; id < first + 16; ++id)
            if (!StringIn(id, kNeutral).empty()) {
                EXPECT_FALSE(StringIn(id, kEnglish).empty()) << "string " << id;
            }
    }
}

} // namespace
} // namespace connection_test
