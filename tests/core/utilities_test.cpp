/*
 * Exercises the helpers of core/Utilities.h one by one: rounding, path and text conversion, the
 * splice-mode table, free file numbers and the resizing of child windows. The file-number tests
 * work on real files in a temporary folder that each test gets anew, and the resizing test works
 * on real but hidden windows. The splice-mode test fills a shared global table, which later tests
 * in the same process will find filled.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "core/StaticTables.h"
#include "CStringPrinter.h"
#include "core/Utilities.h"
#include "TempFolder.h"

namespace {

TEST(Utilities, RoundToIntRoundsHalvesUp)
{
    struct Case {
        double x;
        int expected;
    };
    // Halves go towards positive infinity, not away from zero: -0.5 gives 0 and -2.5 gives -2,
    // where std::round would give -1 and -3.
    const Case cases[] = {{0.49999, 0}, {0.5, 1}, {-0.5, 0}, {-0.51, -1}, {2.5, 3}, {-2.5, -2}, {7.0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, RoundToInt(c.x)) << c.x;
}

TEST(Utilities, JoinPathPutsOneBackslashBetween)
{
    EXPECT_EQ(CString(L"C:\\data\\grid.txt"), JoinPath(L"C:\\data", L"grid.txt"));
    EXPECT_EQ(CString(L"C:\\data\\grid.txt"), JoinPath(L"C:\\data\\", L"grid.txt"));
}

TEST(Utilities, ExeDirectoryHasNoTrailingSeparator)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::filesystem::path expected = std::filesystem::path(path).parent_path();
    const std::string folder = GetExeDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE('\\', folder.back());
    // The folder comes back as UTF-8 bytes. Going through u8string makes the path decode them as
    // such; a plain std::string would be read in the ANSI code page.
    EXPECT_EQ(expected.wstring(), std::filesystem::path(std::u8string(folder.begin(), folder.end())).wstring());
}

TEST(Utilities, WideToAnsiKeepsPlainText)
{
    EXPECT_EQ("grid 1.txt", WideToAnsi(L"grid 1.txt"));
    EXPECT_EQ("", WideToAnsi(L""));
}

TEST(Utilities, SpliceModeResolutionsStayTheSameWhenFilledTwice)
{
    InitSpliceModeResolutions();
    InitSpliceModeResolutions();
    ASSERT_EQ(7u, SpliceModeResolutions.size());
    for (const char* twoScreens : {"1*2", "2*1"}) {
        // operator[] adds a missing key with an empty list, so the size check that follows also
        // catches a mode that is absent.
        const std::vector<std::string>& list = SpliceModeResolutions[twoScreens];
        ASSERT_EQ(7u, list.size()) << twoScreens;
        EXPECT_EQ("1920*1200*60", list.front());
        EXPECT_EQ("1024*768*60", list.back());
    }
    for (const char* wide : {"1*4", "1*3", "2*2", "3*1", "4*1"}) {
        const std::vector<std::string>& list = SpliceModeResolutions[wide];
        ASSERT_EQ(5u, list.size()) << wide;
        EXPECT_EQ("1920*1200*30", list.front());
    }
}

class FreeNumberedFileName : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of the statement, which leaves an empty file
    // behind.
    void Touch(const wchar_t* name) { std::ofstream(std::filesystem::path(Path(name).GetString())); }
    CString Path(const wchar_t* name) const { return JoinPath(folder_.Path(), name); }

    test_support::TempFolder folder_;
};

TEST_F(FreeNumberedFileName, SkipsExistingFilesAndFolders)
{
    EXPECT_EQ(1, MakeFreeNumberedFileName(Path(L"grid.txt")));
    Touch(L"grid01.txt");
    Touch(L"grid02.txt");
    EXPECT_EQ(3, MakeFreeNumberedFileName(Path(L"grid.txt")));
    // A folder takes up a name just as a file does, so number 3 is skipped.
    std::filesystem::create_directory(std::filesystem::path(Path(L"grid03.txt").GetString()));
    EXPECT_EQ(4, MakeFreeNumberedFileName(Path(L"grid.txt")));
}

TEST_F(FreeNumberedFileName, NameWithoutExtensionGetsTheNumberAppended)
{
    Touch(L"name01");
    EXPECT_EQ(2, MakeFreeNumberedFileName(Path(L"name")));
}

TEST_F(FreeNumberedFileName, NumbersFromHundredHaveNoLeadingZero)
{
    for (int n = 1; n < 100; ++n) {
        CString name;
        name.Format(L"grid%02d.txt", n);
        Touch(name);
    }
    // A decoy: number 100 is looked for as "grid100.txt", so this name must not make 100 count as
    // taken.
    Touch(L"grid0100.txt");
    EXPECT_EQ(100, MakeFreeNumberedFileName(Path(L"grid.txt")));
    Touch(L"grid100.txt");
    EXPECT_EQ(101, MakeFreeNumberedFileName(Path(L"grid.txt")));
}

TEST(Utilities, ResizeChildToRectKeepsThePosition)
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    HWND first = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 5, 6, 10, 10, parent, nullptr, nullptr, nullptr);
    HWND second = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 20, 30, 10, 10, parent, nullptr, nullptr, nullptr);
    // The size wanted is 200 by 100, from 210 - 10 and 120 - 20; the left and top values must not
    // move the children.
    const RECT client{10, 20, 210, 120};
    ::EnumChildWindows(parent, ResizeChildToRect, reinterpret_cast<LPARAM>(&client));
    for (HWND child : {first, second}) {
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(200, r.right - r.left);
        EXPECT_EQ(100, r.bottom - r.top);
    }
    RECT r{};
    ::GetWindowRect(second, &r);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.top);
    ::DestroyWindow(parent);
}

} // namespace
