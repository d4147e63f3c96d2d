// The recent-file list: newest first without repeats, and the names a menu
// shows for its files.

#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"

namespace {

TEST(RecentFileListTest, NewestFirstWithoutRepeats)
{
    CRecentFileList list(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 3);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetSectionName(), CString(L"Recent File List"));
    struct Step {
        const wchar_t* added;
        const wchar_t* expected[3];
    } steps[] = {
        {L"C:\\a.txt", {L"C:\\a.txt", L"", L""}},
        {L"C:\\b.txt", {L"C:\\b.txt", L"C:\\a.txt", L""}},
        // The same file again moves up instead of being repeated.
        {L"c:\\A.TXT", {L"c:\\A.TXT", L"C:\\b.txt", L""}},
        {L"C:\\c.txt", {L"C:\\c.txt", L"c:\\A.TXT", L"C:\\b.txt"}},
        // A full list lets the oldest go.
        {L"C:\\d.txt", {L"C:\\d.txt", L"C:\\c.txt", L"c:\\A.TXT"}},
        {L"", {L"C:\\d.txt", L"C:\\c.txt", L"c:\\A.TXT"}},
    };
    // The steps share one list, so each row builds on the one before and their order matters.
    // Paths compare without regard to case, and the newest spelling replaces the old one. Adding
    // an empty path changes nothing.
    for (const Step& step : steps) {
        list.Add(step.added);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(list[i], CString(step.expected[i])) << step.added << " " << i;
    }
    // Removing the first entry moves the others up and leaves the last slot empty.
    list.Remove(0);
    EXPECT_EQ(list[0], CString(L"C:\\c.txt"));
    EXPECT_EQ(list[2], CString());
}

TEST(RecentFileListTest, DisplayNames)
{
    // Four slots, with display names limited to 16 characters. The newest file comes first, so
    // c.txt gets index 0, b.txt 1 and the long name 2; slot 3 stays empty.
    CRecentFileList list(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 4, 16);
    list.Add(L"D:\\Other\\A very long file name.txt");
    list.Add(L"D:\\Other\\b.txt");
    list.Add(L"c:\\work\\Sub\\c.txt");
    const wchar_t* curDir = L"C:\\Work\\";
    struct Case {
        int nIndex;
        BOOL bAtLeastName;
        BOOL bFound;
        const wchar_t* expected;
    } cases[] = {
        {0, TRUE, TRUE, L"Sub\\c.txt"},
        {1, TRUE, TRUE, L"D:\\Other\\b.txt"},
        {2, TRUE, TRUE, L"A very long file name.txt"},
        {2, FALSE, TRUE, L"A very long file"},
        {3, TRUE, FALSE, L""},
        {4, TRUE, FALSE, L""},
        {-1, TRUE, FALSE, L""},
    };
    for (const Case& c : cases) {
        CString strName;
        // The 8 is the length of curDir with its final backslash. A file below that directory,
        // compared without case, loses the prefix. The 14 characters of D:\Other\b.txt fit whole;
        // the long path shrinks to its file name, which is cut to 16 characters unless
        // bAtLeastName is set.
        EXPECT_EQ(list.GetDisplayName(strName, c.nIndex, curDir, 8, c.bAtLeastName), c.bFound) << c.nIndex;
        EXPECT_EQ(strName, CString(c.expected)) << c.nIndex;
    }
}

TEST(RecentFileListTest, TheApplicationOwnsItsList)
{
    CWinApp app(L"Recent Files");
    // The application has no list yet, so this call must do nothing.
    app.AddToRecentFileList(L"C:\\ignored.txt");
    // The application takes over the pointer, so the list must come from new and is not deleted
    // here.
    app.m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 2);
    app.AddToRecentFileList(L"C:\\kept.txt");
    EXPECT_EQ((*app.m_pRecentFileList)[0], CString(L"C:\\kept.txt"));
}

} // namespace
