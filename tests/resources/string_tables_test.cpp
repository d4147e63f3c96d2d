// Every string of the program's string tables, English and Chinese: each id
// has both texts, the English text holds no Chinese characters, and both
// texts take the same format arguments in the same order. The check of one
// pair is shown first on small pairs, each with the fault it must find.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LayoutCheck.h"

namespace string_tables_test {
namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The printf conversions of `text` in order, "%%" among them; a '%' that
// starts none stands alone, so that a stray one must match too.
std::vector<std::wstring> FormatSpecifiers(std::wstring_view text)
{
    static const std::wregex conversion(
        LR"(%(%|[-+ #0]*(\d+|\*)?(\.(\d+|\*)?)?(hh|h|ll|l|L|I64|I32|I|z|j|t)?[diouxXeEfgGaAcCsSpn]))");
    std::vector<std::wstring> found;
    for (size_t at = text.find(L'%'); at != std::wstring_view::npos; at = text.find(L'%', at)) {
        std::match_results<std::wstring_view::const_iterator> match;
        if (std::regex_search(text.begin() + at, text.end(), match, conversion, std::regex_constants::match_continuous)) {
            found.emplace_back(match[0].first, match[0].second);
            at += match.length(0);
        } else {
            found.emplace_back(L"%");
            ++at;
        }
    }
    return found;
}

std::wstring Joined(const std::vector<std::wstring>& specifiers)
{
    std::wstring joined;
    for (const std::wstring& specifier : specifiers)
        joined += (joined.empty() ? L"" : L" ") + specifier;
    return L"[" + joined + L"]";
}

// What is wrong with one id's English and Chinese texts; none when sound.
std::vector<std::wstring> PairFaults(std::wstring_view english, std::wstring_view chinese)
{
    std::vector<std::wstring> faults;
    if (english.empty())
        faults.push_back(L"no English text");
    if (chinese.empty())
        faults.push_back(L"no Chinese text");
    // The names the program keeps in Chinese in every language (the routed
    // outputs' grid files, the Chinese-only dialogs) live in code and in
    // templates, so no English string may hold Chinese.
    if (layout_check::HasChinese(std::wstring(english)))
        faults.push_back(L"Chinese characters in the English text \"" + std::wstring(english) + L"\"");
    if (english.empty() || chinese.empty())
        return faults;
    const auto englishSpecifiers = FormatSpecifiers(english);
    const auto chineseSpecifiers = FormatSpecifiers(chinese);
    if (englishSpecifiers != chineseSpecifiers)
        faults.push_back(L"format specifiers differ: English " + Joined(englishSpecifiers) + L", Chinese " +
                         Joined(chineseSpecifiers));
    return faults;
}

struct PairCase {
    const char* name;
    const wchar_t* english;
    const wchar_t* chinese;
    const wchar_t* fault; // the start of the one expected fault, or nullptr for none
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class StringPair : public testing::TestWithParam<PairCase> {};

TEST_P(StringPair, FindsTheFault)
{
    const auto faults = PairFaults(GetParam().english, GetParam().chinese);
    if (!GetParam().fault) {
        for (const auto& fault : faults)
            ADD_FAILURE() << fault;
        return;
    }
    ASSERT_EQ(1u, faults.size());
    EXPECT_EQ(0u, faults[0].rfind(GetParam().fault, 0)) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, StringPair,
    testing::Values(
        PairCase{"SoundPair", L"Source %d", L"信号源 %d", nullptr},
        PairCase{"WidthsPrecisionsAndPercentSigns", L"%02d:%3.3f (100%%)", L"%02d：%3.3f（100%%）", nullptr},
        PairCase{"SameStrayPercentSign", L"%s is 50%!", L"%s为50%!", nullptr},
        PairCase{"NoChineseText", L"Save failed!", L"", L"no Chinese text"},
        PairCase{"NoEnglishText", L"", L"保存失败！", L"no English text"},
        PairCase{"ChineseWordInEnglish", L"Save 失败", L"保存失败", L"Chinese characters"},
        PairCase{"FullWidthMarkInEnglish", L"Save failed！", L"保存失败！", L"Chinese characters"},
        PairCase{"IdeographicSpaceInEnglish", L"Save\x3000" L"failed", L"保存失败", L"Chinese characters"},
        PairCase{"SpecifierMissing", L"Output %d", L"输出", L"format specifiers differ"},
        PairCase{"SpecifiersInAnotherOrder", L"%s board %d", L"板卡%d %s", L"format specifiers differ"},
        PairCase{"WidthDiffers", L"%02d", L"%2d", L"format specifiers differ"},
        PairCase{"EscapedPercentIsNoConversion", L"%%d done", L"%d 完成", L"format specifiers differ"},
        PairCase{"StrayPercentSignInOneText", L"%s is 50%!", L"%s为50!", L"format specifiers differ"},
        // printf reads "% d" as a conversion with the space flag.
        PairCase{"PercentSignBeforeASpacedWord", L"50% done", L"完成50%", L"format specifiers differ"}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The non-empty strings of the program's table in exactly `language`, by id.
std::map<UINT, std::wstring> StringTable(LANGID language)
{
    std::vector<WORD> blocks;
    ::EnumResourceNamesW(
        nullptr, RT_STRING,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<WORD>*>(found)->push_back(LOWORD(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&blocks));
    std::map<UINT, std::wstring> table;
    for (WORD block : blocks) {
        HRSRC found = ::FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(block), language);
        if (!found)
            continue;
        const auto* data = static_cast<const WCHAR*>(::LockResource(::LoadResource(nullptr, found)));
        const size_t units = ::SizeofResource(nullptr, found) / sizeof(WCHAR);
        // A block holds the counted strings of ids 16*(block-1) to 16*block-1.
        size_t at = 0;
        for (UINT id = (block - 1) * 16u; id < block * 16u && at < units; ++id) {
            const size_t length = data[at];
            if (length > units - at - 1) {
                ADD_FAILURE() << "string block " << block << " is cut short";
                break;
            }
            if (length)
                table[id] = std::wstring(data + at + 1, length);
            at += 1 + length;
        }
    }
    return table;
}

TEST(StringTables, HoldEveryTextInEnglishAndChineseWithTheSameFormatSpecifiers)
{
    const auto english = StringTable(kEnglish);
    const auto chinese = StringTable(kChinese);
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(chinese.empty());
    std::set<UINT> ids;
    for (const auto* table : {&english, &chinese})
        for (const auto& entry : *table)
            ids.insert(entry.first);
    for (UINT id : ids) {
        const auto englishText = english.find(id);
        const auto chineseText = chinese.find(id);
        for (const auto& fault : PairFaults(englishText == english.end() ? L"" : englishText->second,
                                            chineseText == chinese.end() ? L"" : chineseText->second))
            ADD_FAILURE() << "string " << id << ": " << fault;
    }
}

} // namespace
} // namespace string_tables_test
