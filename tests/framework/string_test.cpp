// CString and CStringA: the MFC behaviours the program's code relies on.
#include <gtest/gtest.h>

#include "framework/String.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <type_traits>

// The two widths never meet implicitly (that would go through a code page).
static_assert(!std::is_constructible_v<CString, const char*>);
static_assert(!std::is_constructible_v<CStringA, const wchar_t*>);
// is_constructible above rules out explicit construction too, while is_convertible looks at
// implicit conversion between the two classes.
static_assert(!std::is_convertible_v<CStringA, CString>);
static_assert(!std::is_convertible_v<CString, CStringA>);
static_assert(std::is_convertible_v<CString, LPCTSTR>);

namespace {

// The call is stored as a function because the number and types of the format arguments differ
// from row to row.
struct WideFormatCase {
    const char* name;
    std::function<void(CString&)> format;
    const wchar_t* expected;
};

class WideFormat : public testing::TestWithParam<WideFormatCase> {};

// The string starts as "previous", so a row shows whether the old text is replaced, as with
// Format, or kept, as with AppendFormat.
TEST_P(WideFormat, FollowsTheMicrosoftRuntime)
{
    CString text(L"previous");
    GetParam().format(text);
    EXPECT_STREQ(GetParam().expected, text.GetString());
}

// Short sizes keep the low bits: 70000 - 65536 = 4464, -1 becomes 65535 and 511 becomes 255. A
// trailing %d in several rows shows that the arguments before it were consumed one for one; the
// unknown %y consumes none, so 5 goes to %d. A negative star width means left alignment, which
// turns -4 and 2 into "2   ". When the string is its own argument, the result must be complete
// before the old text is overwritten. The expected SIZE_MAX and the 16 pointer digits hold for a
// 64-bit build.
INSTANTIATE_TEST_SUITE_P(Cases, WideFormat, testing::Values(
    WideFormatCase{"PercentSIsWide", [](CString& s) { s.Format(L"%s%s", L"独立", L"通道"); }, L"独立通道"},
    WideFormatCase{"CapitalSIsNarrowUtf8", [](CString& s) { s.Format(L"%S|%hs", "\xE4\xB8\xAD", "ab"); }, L"中|ab"},
    WideFormatCase{"LongSIsWideEitherCase", [](CString& s) { s.Format(L"%ls|%lS|%ws", L"a", L"b", L"c"); }, L"a|b|c"},
    WideFormatCase{"CharacterWidths", [](CString& s) { s.Format(L"%c%C%hc%lc", L'中', 'A', 'b', L'文'); }, L"中Ab文"},
    WideFormatCase{"NullStringPrintsNull", [](CString& s) { s.Format(L"%s|%S", static_cast<const wchar_t*>(nullptr), static_cast<const char*>(nullptr)); }, L"(null)|(null)"},
    WideFormatCase{"StringWidthPrecisionAndZeroPad", [](CString& s) { s.Format(L"[%5s][%-5s][%.2s][%05s]", L"ab", L"ab", L"abc", L"ab"); }, L"[   ab][ab   ][ab][000ab]"},
    WideFormatCase{"IntegerFlags", [](CString& s) { s.Format(L"%d|%5d|%-5d|%05d|%+d|% d|%i", -42, 42, 42, -42, 7, 7, 3); }, L"-42|   42|42   |-0042|+7| 7|3"},
    WideFormatCase{"HexAndOctal", [](CString& s) { s.Format(L"%x|%X|%02X|%#x|%o|%0.2x", 255u, 255u, 10u, 255u, 8u, 5u); }, L"ff|FF|0A|0xff|10|05"},
    WideFormatCase{"ShortSizesTruncate", [](CString& s) { s.Format(L"%hu|%hd|%hhu", -1, 70000, 511); }, L"65535|4464|255"},
    WideFormatCase{"LongIs32Bits", [](CString& s) { s.Format(L"%ld|%lu|%d", -1L, 0xFFFFFFFFUL, 5); }, L"-1|4294967295|5"},
    WideFormatCase{"SixtyFourBitSizes", [](CString& s) { s.Format(L"%I64d|%lld|%I64u|%I64X|%d", INT64_MIN, -2LL, UINT64_MAX, 0xABCDEF0123ULL, 9); },
                   L"-9223372036854775808|-2|18446744073709551615|ABCDEF0123|9"},
    WideFormatCase{"PointerSizedSizes", [](CString& s) { s.Format(L"%Iu|%zu|%Id|%I32d|%d", SIZE_MAX, size_t{3}, intptr_t{-4}, -5, 6); },
                   L"18446744073709551615|3|-4|-5|6"},
    WideFormatCase{"Floats", [](CString& s) { s.Format(L"%.1f|%3.3f|%14.9f|%.15g|%g|%e|%.2f", 2.26, 1.0, 3.5, 0.1, 1e10, 12345.678, -0.004); },
                   L"2.3|1.000|   3.500000000|0.1|1e+10|1.234568e+04|-0.00"},
    WideFormatCase{"StarWidthAndPrecision", [](CString& s) { s.Format(L"[%*d][%*d][%.*f]", 4, 1, -4, 2, 2, 3.14159); }, L"[   1][2   ][3.14]"},
    WideFormatCase{"Percent", [](CString& s) { s.Format(L"100%%"); }, L"100%"},
    WideFormatCase{"PointerIsSixteenUpperHexDigits", [](CString& s) { s.Format(L"%p", reinterpret_cast<void*>(0xBEEF)); }, L"000000000000BEEF"},
    WideFormatCase{"UnknownConversionKeptAsWritten", [](CString& s) { s.Format(L"%y|%d", 5); }, L"%y|5"},
    WideFormatCase{"StringObjectArgument", [](CString& s) { const CString name(L"输出"); s.Format(L"%s%d", name, 2); }, L"输出2"},
    WideFormatCase{"ThisStringAsArgument", [](CString& s) { s.Format(L"<%s>", s); }, L"<previous>"},
    WideFormatCase{"AppendFormatKeepsText", [](CString& s) { s.AppendFormat(L"-%d", 1); }, L"previous-1"},
    WideFormatCase{"EmptyResult", [](CString& s) { s.Format(L""); }, L""}),
    [](const testing::TestParamInfo<WideFormatCase>& info) { return std::string(info.param.name); });

TEST(NarrowFormat, PercentSIsNarrowAndCapitalSConvertsWideToUtf8)
{
    CStringA frame;
    // In the narrow class %s takes narrow text and %S wide text, the reverse of CString, while %ls
    // is wide in both. A single wide character given to %C can grow to several bytes: 文 becomes
    // the three bytes E6 96 87.
    frame.Format("<%dB,%s,%S,%ls,%c,%C>", 3, "GOPS", L"中", L"x", 'A', L'文');
    EXPECT_STREQ("<3B,GOPS,\xE4\xB8\xAD,x,A,\xE6\x96\x87>", frame.GetString());
}

TEST(NarrowFormat, PrecisionNeverSplitsAUtf8Character)
{
    CStringA text;
    // The precision counts UTF-8 bytes of output, not wide characters. "a" takes one byte and 中
    // three, so 4 admits both. With 3 just two bytes remain after "a", and 中 is dropped whole
    // instead of being cut.
    text.Format("[%.4S]", L"a中b");
    EXPECT_STREQ("[a\xE4\xB8\xAD]", text.GetString());
    text.Format("[%.3S]", L"a中b");
    EXPECT_STREQ("[a]", text.GetString());
}

// A null pointer behaves as an empty string in construction, assignment, appending, concatenation
// and comparison, so callers may pass on a null text without checking it first.
TEST(CString, NullPointersActAsEmptyText)
{
    const wchar_t* none = nullptr;
    CString text(none);
    EXPECT_TRUE(text.IsEmpty());
    text = L"a";
    text += none;
    EXPECT_EQ(CString(L"a"), text + none);
    EXPECT_EQ(0, CString().Compare(none));
    text = none;
    EXPECT_EQ(0, text.GetLength());
}

TEST(CString, ConcatenationOperators)
{
    const CString a(L"独立");
    EXPECT_EQ(CString(L"独立通道"), a + L"通道");
    EXPECT_EQ(CString(L"通道独立"), L"通道" + a);
    EXPECT_EQ(CString(L"独立%"), a + L'%');
    EXPECT_EQ(CString(L"#独立"), L'#' + a);
    CString b = a;
    b += a;
    b += L'!';
    EXPECT_EQ(CString(L"独立独立!"), b);
    // The character comes first and the repeat count second; swapping the two would still compile,
    // because both convert to each other's type.
    EXPECT_EQ(3, CString(L'x', 3).GetLength());
}

// Results are exactly -1, 0 or 1, not just a sign. Compare goes by code unit, so "a" (0x61) sorts
// after "B" (0x42), and a string that is a prefix of another sorts before it.
TEST(CString, ComparisonIsOrdinalAndCaseBlindFoldsAsciiToLower)
{
    EXPECT_EQ(-1, CString(L"abc").Compare(L"abd"));
    EXPECT_EQ(1, CString(L"abc").Compare(L"ab"));
    EXPECT_EQ(1, CString(L"a").Compare(L"B"));
    EXPECT_EQ(0, CString(L"HeLLo").CompareNoCase(L"hello"));
    EXPECT_EQ(-1, CString(L"ab").CompareNoCase(L"ABC"));
    // Folding to lower case puts '_' before letters.
    EXPECT_EQ(-1, CString(L"_").CompareNoCase(L"A"));
    EXPECT_EQ(0, CString(L"负Z").CompareNoCase(L"负z"));
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(L"a" < CString(L"b"));
    EXPECT_TRUE(CString(L"b") >= L"b");
    EXPECT_TRUE(CString(L"x") == L"x");
    EXPECT_TRUE(L"x" != CString(L"y"));
}

// The search is a function so that one table can cover Find, ReverseFind and FindOneOf with their
// different arguments.
struct FindCase {
    const wchar_t* text;
    std::function<int(const CString&)> find;
    int expected;
};

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, ReturnsIndexOrMinusOne)
{
    EXPECT_EQ(GetParam().expected, GetParam().find(CString(GetParam().text)));
}

// Indexes count from the start of the text even when the search starts later: looking for ',' from
// 2 in "a,b,c" gives 3. A negative start finds nothing rather than being moved to 0. An empty
// search string matches at the length itself (3 in "abc") but not beyond it. FindOneOf returns the
// earliest position in the text, whatever the order of the set: in "key=value;" the '=' at 3 wins
// over the ';' at 9, although ';' is listed first.
INSTANTIATE_TEST_SUITE_P(Cases, Find, testing::Values(
    FindCase{L"a,b,c", [](const CString& s) { return s.Find(L','); }, 1},
    FindCase{L"a,b,c", [](const CString& s) { return s.Find(L',', 2); }, 3},
    FindCase{L"a,b,c", [](const CString& s) { return s.Find(L',', 4); }, -1},
    FindCase{L"a,b,c", [](const CString& s) { return s.Find(L'a', -1); }, -1},
    FindCase{L"a,b,c", [](const CString& s) { return s.Find(L'c', 5); }, -1},
    FindCase{L"abcabc", [](const CString& s) { return s.Find(L"bc", 2); }, 4},
    FindCase{L"abcabc", [](const CString& s) { return s.Find(L"bc", -1); }, -1},
    FindCase{L"abc", [](const CString& s) { return s.Find(L"", 3); }, 3},
    FindCase{L"abc", [](const CString& s) { return s.Find(L"", 4); }, -1},
    FindCase{L"abc", [](const CString& s) { return s.Find(static_cast<const wchar_t*>(nullptr)); }, -1},
    FindCase{L"a.b.c", [](const CString& s) { return s.ReverseFind(L'.'); }, 3},
    FindCase{L"abc", [](const CString& s) { return s.ReverseFind(L'.'); }, -1},
    FindCase{L"key=value;", [](const CString& s) { return s.FindOneOf(L";="); }, 3},
    FindCase{L"abc", [](const CString& s) { return s.FindOneOf(L""); }, -1}));

struct ExtractCase {
    std::function<CString(const CString&)> extract;
    const wchar_t* expected;
};

class Extract : public testing::TestWithParam<ExtractCase> {};

// Every row works on "abcdef", so the expected text can be checked against the arguments alone.
TEST_P(Extract, ClampsLikeMfc)
{
    EXPECT_STREQ(GetParam().expected, GetParam().extract(CString(L"abcdef")).GetString());
}

// Out-of-range arguments are clamped, never rejected. A negative start becomes 0 and leaves the
// count as it is, so Mid(-3, 2) gives "ab" and not an empty text. A negative count gives an empty
// string. With Mid(1, INT_MAX) the sum of start and count exceeds the range of int, so the bounds
// check must not depend on adding them as ints.
INSTANTIATE_TEST_SUITE_P(Cases, Extract, testing::Values(
    ExtractCase{[](const CString& s) { return s.Mid(2); }, L"cdef"},
    ExtractCase{[](const CString& s) { return s.Mid(2, 2); }, L"cd"},
    ExtractCase{[](const CString& s) { return s.Mid(-3, 2); }, L"ab"},
    ExtractCase{[](const CString& s) { return s.Mid(4, 100); }, L"ef"},
    ExtractCase{[](const CString& s) { return s.Mid(10); }, L""},
    ExtractCase{[](const CString& s) { return s.Mid(1, -1); }, L""},
    ExtractCase{[](const CString& s) { return s.Mid(1, INT_MAX); }, L"bcdef"},
    ExtractCase{[](const CString& s) { return s.Left(2); }, L"ab"},
    ExtractCase{[](const CString& s) { return s.Left(-1); }, L""},
    ExtractCase{[](const CString& s) { return s.Left(100); }, L"abcdef"},
    ExtractCase{[](const CString& s) { return s.Right(2); }, L"ef"},
    ExtractCase{[](const CString& s) { return s.Right(-1); }, L""},
    ExtractCase{[](const CString& s) { return s.Right(100); }, L"abcdef"}));

// What expectedResult means depends on the operation: Replace and Remove report how many matches
// they handled, while Insert and Delete report the new length. MakeUpper and MakeLower rows return
// GetLength themselves to fit the same table.
struct EditCase {
    const wchar_t* text;
    std::function<int(CString&)> edit;
    int expectedResult;
    const wchar_t* expectedText;
};

class Edit : public testing::TestWithParam<EditCase> {};

TEST_P(Edit, ReturnsCountOrLengthAndEdits)
{
    CString text(GetParam().text);
    EXPECT_EQ(GetParam().expectedResult, GetParam().edit(text));
    EXPECT_STREQ(GetParam().expectedText, text.GetString());
}

// Replacement text is not searched again: "aa" with "a" replaced by "aa" gives two replacements
// and "aaaa", where a rescan would never end. An empty search text changes nothing, and a null
// replacement deletes the matches. Insert clamps its position, -5 to the front and 99 to the end.
// Delete moves a negative start to 0 but keeps the count, so Delete(-2, 3) removes "abc". Starting
// at the length, or with a count of 0, it leaves the text alone.
INSTANTIATE_TEST_SUITE_P(Cases, Edit, testing::Values(
    EditCase{L"a-b-c", [](CString& s) { return s.Replace(L'-', L'+'); }, 2, L"a+b+c"},
    EditCase{L"a--b--", [](CString& s) { return s.Replace(L"--", L"："); }, 2, L"a：b："},
    EditCase{L"aa", [](CString& s) { return s.Replace(L"a", L"aa"); }, 2, L"aaaa"},
    EditCase{L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, 0, L"abc"},
    EditCase{L"abc", [](CString& s) { return s.Replace(L"b", nullptr); }, 1, L"ac"},
    EditCase{L"abc", [](CString& s) { return s.Replace(L"x", L"y"); }, 0, L"abc"},
    EditCase{L"a b c", [](CString& s) { return s.Remove(L' '); }, 2, L"abc"},
    EditCase{L"abc", [](CString& s) { return s.Insert(1, L'X'); }, 4, L"aXbc"},
    EditCase{L"abc", [](CString& s) { return s.Insert(-5, L"XY"); }, 5, L"XYabc"},
    EditCase{L"abc", [](CString& s) { return s.Insert(99, L"XY"); }, 5, L"abcXY"},
    EditCase{L"abcdef", [](CString& s) { return s.Delete(1, 2); }, 4, L"adef"},
    EditCase{L"abcdef", [](CString& s) { return s.Delete(4, 10); }, 4, L"abcd"},
    EditCase{L"abcdef", [](CString& s) { return s.Delete(-2, 3); }, 3, L"def"},
    EditCase{L"abcdef", [](CString& s) { return s.Delete(6); }, 6, L"abcdef"},
    EditCase{L"abcdef", [](CString& s) { return s.Delete(1, 0); }, 6, L"abcdef"},
    EditCase{L"Mixed 中文 Text", [](CString& s) { s.MakeUpper(); return s.GetLength(); }, 13, L"MIXED 中文 TEXT"},
    EditCase{L"Mixed 中文 Text", [](CString& s) { s.MakeLower(); return s.GetLength(); }, 13, L"mixed 中文 text"}));

struct TrimCase {
    const wchar_t* text;
    std::function<void(CString&)> trim;
    const wchar_t* expected;
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesOnlyTheGivenCharactersAtTheEnds)
{
    CString text(GetParam().text);
    GetParam().trim(text);
    EXPECT_STREQ(GetParam().expected, text.GetString());
}

// The argument is a set of characters, not a prefix or suffix: trimming "0x" from the left of
// "0x00FF" removes 0, x, 0 and 0 and leaves "FF". Trimming stops at the first character outside
// the set, so the ", " inside "a, b" survives. An empty set removes nothing, whereas no argument
// at all means white space, including \v and \f.
INSTANTIATE_TEST_SUITE_P(Cases, Trim, testing::Values(
    TrimCase{L" \t\r\n\v\fa b\f\v\n\r\t ", [](CString& s) { s.Trim(); }, L"a b"},
    TrimCase{L"  a  ", [](CString& s) { s.TrimLeft(); }, L"a  "},
    TrimCase{L"  a  ", [](CString& s) { s.TrimRight(); }, L"  a"},
    TrimCase{L"   ", [](CString& s) { s.Trim(); }, L""},
    TrimCase{L"000120", [](CString& s) { s.TrimLeft(L'0'); }, L"120"},
    TrimCase{L"1.500", [](CString& s) { s.TrimRight(L'0'); }, L"1.5"},
    TrimCase{L"xxx", [](CString& s) { s.TrimRight(L'x'); }, L""},
    TrimCase{L", ;a, b;, ", [](CString& s) { s.Trim(L", ;"); }, L"a, b"},
    TrimCase{L"0x00FF", [](CString& s) { s.TrimLeft(L"0x"); }, L"FF"},
    TrimCase{L"ab\r\n", [](CString& s) { s.TrimRight(L"\r\n"); }, L"ab"},
    TrimCase{L" a ", [](CString& s) { s.Trim(L""); }, L" a "},
    TrimCase{L"【a】", [](CString& s) { s.Trim(L"【】"); }, L"a"}));

TEST(CString, ReleaseBufferTakesLengthToFirstNulOrAsGiven)
{
    CString text(L"abc");
    // The string holds three characters, so room for the longer text has to be requested before it
    // is written. The recorded length follows only with ReleaseBuffer, which is why that call
    // precedes every look at the string.
    wcscpy(text.GetBuffer(10), L"hello");
    text.ReleaseBuffer();
    EXPECT_EQ(CString(L"hello"), text);
    EXPECT_EQ(5, text.GetLength());

    text.GetBuffer()[1] = L'E';
    // An explicit length cuts the text there without looking for a terminator: "hEllo" becomes
    // "hE".
    text.ReleaseBuffer(2);
    EXPECT_EQ(CString(L"hE"), text);

    // A length beyond the buffer is clamped to it.
    text.GetBuffer(4);
    text.ReleaseBuffer(1000);
    // The string had two characters before, so the 4 comes from the size requested from GetBuffer,
    // not from the old text.
    EXPECT_EQ(4, text.GetLength());
}

TEST(CString, GetBufferSetLengthFixesTheLength)
{
    CString text(L"abcdef");
    // The length is set by the call itself, so no ReleaseBuffer follows. The first three
    // characters are kept, and writing one of them turns "abc" into "xbc".
    wchar_t* buffer = text.GetBufferSetLength(3);
    EXPECT_EQ(3, text.GetLength());
    buffer[0] = L'x';
    EXPECT_EQ(CString(L"xbc"), text);
}

TEST(CString, BufferFilledByWin32)
{
    CString path;
    // The size passed to the API includes the terminator, while the returned length leaves it out.
    // That return value should therefore equal what ReleaseBuffer finds by scanning for the
    // terminator. Zero means the call failed.
    const DWORD length = GetModuleFileNameW(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH);
    path.ReleaseBuffer();
    ASSERT_GT(length, 0u);
    EXPECT_EQ(static_cast<int>(length), path.GetLength());
    EXPECT_EQ(0, path.Right(4).CompareNoCase(L".exe"));
}

TEST(CString, AllocSysStringCopiesEveryCharacter)
{
    // The length is given explicitly because the text contains a NUL, at which a scan would stop
    // after one character. For the same reason the copy is checked with SysStringLen and wmemcmp.
    // The returned BSTR belongs to the caller, who frees it with SysFreeString.
    const CString text(L"a\0中", 3);
    BSTR bstr = text.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_EQ(3u, SysStringLen(bstr));
    EXPECT_EQ(0, wmemcmp(bstr, L"a\0中", 3));
    SysFreeString(bstr);
}

TEST(CStringA, HoldsBytesIncludingNulAndHighBytes)
{
    // The second byte is NUL, so the length of 4 must be passed in. Appending and searching go by
    // that length too: '\xD0' is found at index 3, past the NUL at index 1.
    CStringA frame("\x02\x00\xD6\xD0", 4);
    EXPECT_EQ(4, frame.GetLength());
    frame += '\x03';
    EXPECT_EQ(5, frame.GetLength());
    EXPECT_EQ('\xD6', frame[2]);
    EXPECT_EQ(3, frame.Find('\xD0'));
}

TEST(CStringA, CaseMappingLeavesNonAsciiBytesAlone)
{
    // C3 A9 is one character in UTF-8. Mapping its bytes one by one through a code page could
    // break the sequence, so only ASCII letters change.
    CStringA text("ab\xC3\xA9z");
    text.MakeUpper();
    EXPECT_STREQ("AB\xC3\xA9Z", text.GetString());
    EXPECT_EQ(0, text.CompareNoCase("ab\xC3\xA9Z"));
    // Bytes compare as unsigned values: 0xC3 is 195 and sorts after 'a' (97). As a signed char it
    // would be -61 and the result would flip.
    EXPECT_EQ(1, CStringA("\xC3").CompareNoCase("a"));
}

struct ExtractSubStringCase {
    const wchar_t* full;
    int index;
    wchar_t separator;
    BOOL expectedResult;
    const wchar_t* expectedText;
};

class ExtractSubString : public testing::TestWithParam<ExtractSubStringCase> {};

// The field starts as "stale" so that a failed extraction is seen to clear it, not leave the old
// value behind.
TEST_P(ExtractSubString, CopiesTheNumberedField)
{
    const ExtractSubStringCase& c = GetParam();
    CString field(L"stale");
    EXPECT_EQ(c.expectedResult, AfxExtractSubString(field, c.full, c.index, c.separator));
    EXPECT_STREQ(c.expectedText, field.GetString());
}

// Fields are numbered from 0, and an empty field still counts: in "120,80,,60" field 2 is empty
// but present, while field 4 does not exist. Both leave an empty text, so only the return value
// tells them apart. A trailing separator opens one more empty field, and an empty text has exactly
// one field, number 0. A null text or a negative index fails.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractSubString, testing::Values(
    ExtractSubStringCase{L"120,80,,60", 0, L',', TRUE, L"120"},
    ExtractSubStringCase{L"120,80,,60", 1, L',', TRUE, L"80"},
    ExtractSubStringCase{L"120,80,,60", 2, L',', TRUE, L""},
    ExtractSubStringCase{L"120,80,,60", 3, L',', TRUE, L"60"},
    ExtractSubStringCase{L"120,80,,60", 4, L',', FALSE, L""},
    ExtractSubStringCase{L"a,", 1, L',', TRUE, L""},
    ExtractSubStringCase{L"", 0, L',', TRUE, L""},
    ExtractSubStringCase{L"one\ntwo", 1, L'\n', TRUE, L"two"},
    ExtractSubStringCase{nullptr, 0, L',', FALSE, L""},
    ExtractSubStringCase{L"a", -1, L',', FALSE, L""}));

TEST(ExtractSubString, SeparatorDefaultsToNewline)
{
    CString field;
    EXPECT_TRUE(AfxExtractSubString(field, L"Open\nOpens a file", 1));
    EXPECT_EQ(CString(L"Opens a file"), field);
}

} // namespace
