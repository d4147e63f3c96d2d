// Explicit UTF-16 / UTF-8 / code page 936 conversions, whatever the
// machine's code page is (Wine's default is not 936).
#include <gtest/gtest.h>

#include "framework/Encoding.h"

#include <string>

namespace {

// One text in three encodings. The fields are strings rather than pointers, so a NUL inside a
// value counts towards its size.
struct EncodingCase {
    const char* name;
    std::wstring text;
    std::string utf8;
    std::string cp936;
};

class EncodingRoundTrip : public testing::TestWithParam<EncodingCase> {};

// Passes the length explicitly, because a pointer alone would end the text at its first NUL: the
// EmbeddedNul case must arrive as three characters, not one.
CString Wide(const std::wstring& text)
{
    return CString(text.data(), static_cast<int>(text.size()));
}

CStringA Bytes(const std::string& bytes)
{
    return CStringA(bytes.data(), static_cast<int>(bytes.size()));
}

TEST_P(EncodingRoundTrip, ConvertsBothWays)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(Bytes(c.utf8), Encoding::ToUtf8(Wide(c.text)));
    EXPECT_EQ(Bytes(c.cp936), Encoding::ToCp936(Wide(c.text)));
    EXPECT_EQ(Wide(c.text), Encoding::FromUtf8(Bytes(c.utf8)));
    EXPECT_EQ(Wide(c.text), Encoding::FromCp936(Bytes(c.cp936)));
}

using namespace std::string_literals;

// The literals ending in a separate "2" are split because a hex escape takes in every hex digit
// after it: \x93 followed directly by 2 would be read as one number.
INSTANTIATE_TEST_SUITE_P(Cases, EncodingRoundTrip, testing::Values(
    EncodingCase{"Empty", L"", "", ""},
    EncodingCase{"Ascii", L"<GOPS,1>", "<GOPS,1>", "<GOPS,1>"},
    EncodingCase{"Chinese", L"中文", "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
    EncodingCase{"FullWidthColon", L"：", "\xEF\xBC\x9A", "\xA3\xBA"},
    EncodingCase{"Mixed", L"独立通道2", "\xE7\x8B\xAC\xE7\xAB\x8B\xE9\x80\x9A\xE9\x81\x93" "2", "\xB6\xC0\xC1\xA2\xCD\xA8\xB5\xC0" "2"},
    EncodingCase{"EmbeddedNul", L"a\0中"s, "a\0\xE4\xB8\xAD"s, "a\0\xD6\xD0"s}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// The length counts units of the source, not characters: 5 bytes of code page 936 give two Chinese
// characters with a NUL between, and the first 3 of 6 UTF-8 bytes give one character.
TEST(Encoding, PointerFormsStopAtNulUnlessGivenALength)
{
    EXPECT_EQ(CString(L"中"), Encoding::FromCp936("\xD6\xD0\0\xCE\xC4"));
    EXPECT_EQ(3, Encoding::FromCp936("\xD6\xD0\0\xCE\xC4", 5).GetLength());
    EXPECT_EQ(CStringA("\xE4\xB8\xAD"), Encoding::ToUtf8(L"中\0文"));
    EXPECT_EQ(CString(L"文"), Encoding::FromUtf8("\xE6\x96\x87\xE4\xB8\xAD", 3));
    EXPECT_TRUE(Encoding::ToCp936(nullptr).IsEmpty());
    EXPECT_TRUE(Encoding::FromUtf8(nullptr).IsEmpty());
}

TEST(Encoding, UnrepresentableAndMalformedTextIsReplacedNotDropped)
{
    // Thai is not in code page 936.
    EXPECT_EQ(CStringA("a?b"), Encoding::ToCp936(L"a\u0E01b"));
    // 0xFF can't occur in UTF-8, so that one byte becomes U+FFFD and its neighbours survive.
    EXPECT_EQ(CString(L"a\uFFFDb"), Encoding::FromUtf8("a\xFF" "b"));
}

} // namespace
