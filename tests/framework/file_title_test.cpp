// The title of a file as menus show it: the name without its folder, the
// size a caller must allow, and names the shell refuses.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "framework/FileTitle.h"

namespace {

TEST(FileTitleTest, TheNameWithoutItsFolder)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    };
    const Case cases[] = {
        {L"C:\\Shows\\Lobby wall.qdl", L"Lobby wall.qdl"},
        {L"C:\\R&D\\Plan & budget.txt", L"Plan & budget.txt"},
        {L"relative\\name.txt", L"name.txt"},
        {L"plain.txt", L"plain.txt"},
        {L"D:drive.txt", L"drive.txt"},
        // The shell refuses wild cards; the name part stands in.
        {L"C:\\docs\\what*.txt", L"what*.txt"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        WCHAR szTitle[MAX_PATH] = {};
        EXPECT_EQ(AfxGetFileTitle(c.path, szTitle, MAX_PATH), 0u);
        EXPECT_STREQ(szTitle, c.title);
        // Without a buffer: the room the title needs with its terminator.
        EXPECT_EQ(AfxGetFileTitle(c.path, nullptr, 0), std::wstring(c.title).size() + 1);
    }
}

TEST(FileTitleTest, ASmallBufferGetsAsMuchAsFits)
{
    WCHAR szTitle[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(AfxGetFileTitle(L"C:\\a\\longname.txt", szTitle, 5), 0u);
    EXPECT_STREQ(szTitle, L"long");
}

} // namespace
