// The program's skin package as the resources hold it.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring ResourceText(LPCWSTR name)
{
    HRSRC resource = FindResourceW(nullptr, name, L"TEXTFILE");
    if (!resource)
        return {};
    auto bytes = static_cast<const wchar_t*>(LockResource(LoadResource(nullptr, resource)));
    return std::wstring(bytes, SizeofResource(nullptr, resource) / sizeof(wchar_t));
}

TEST(SkinPackage, TextsAreUtf16WithByteOrderMarkAndLeadingLineEnd)
{
    for (LPCWSTR name : {L"THEMES_INI", L"NORMALBLUE_INI"}) {
        SCOPED_TRACE(testing::Message() << name);
        std::wstring text = ResourceText(name);
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.substr(0, 3), L"\xFEFF\r\n");
        EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
    }
}

} // namespace
