// The skin package reader: INI texts from the test program's resources
// (the program's package and line-end texts), from a module file and from
// a folder.

#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// Only a false return ends the loop. An empty line is returned as a success, so it is kept in the
// result.
std::vector<CString> ReadAll(CKTKSkinManagerResourceFile& reader)
{
    std::vector<CString> lines;
    CString line;
    while (reader.ReadString(line))
        lines.push_back(line);
    return lines;
}

// A null module means the running test program, whose own resources hold the skin texts. If the
// call fails, the zeroed buffer gives an empty string.
CString ModulePath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

class SkinReader : public testing::Test {
protected:
    CKTKSkinManager m_manager;
    // Refers to the reader that the manager hands out, so the manager must be declared first. Each
    // test gets a new pair, and no module handle or open text carries over.
    CKTKSkinManagerResourceFile& m_reader = *m_manager.GetResourceFile();
};

TEST_F(SkinReader, ProgramSkinTextStartsWithAnEmptyLine)
{
    // With a module set, Open needs no path and finds the text by its INI name in that module's
    // resources.
    m_reader.SetModuleHandle(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(m_reader.Open(nullptr, L"NormalBlue.ini"));
    CString line;
    // The line end at the very start must come back as an empty line and not be skipped; the
    // section header is therefore the second line.
    ASSERT_TRUE(m_reader.ReadString(line));
    EXPECT_EQ(line, CString());
    ASSERT_TRUE(m_reader.ReadString(line));
    EXPECT_EQ(line, CString(L"[Documentation]"));
}

struct LineEndCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    LPCWSTR iniName;
    std::vector<LPCWSTR> lines;
};

class SkinReaderLineEnds : public SkinReader, public testing::WithParamInterface<LineEndCase> {};

TEST_P(SkinReaderLineEnds, SplitsTheTextIntoLines)
{
    m_reader.SetModuleHandle(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(m_reader.Open(nullptr, GetParam().iniName));
    // Converted to CString so that the vectors compare the text and not the pointers.
    std::vector<CString> expected(GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(ReadAll(m_reader), expected);
    CString line;
    // Reading again past the end must go on failing, not start the text over.
    EXPECT_FALSE(m_reader.ReadString(line));
}

// CR LF counts as one line end, a lone CR or LF as one each. The four ends of EmptyLines are six
// characters and must give four lines, not six.
INSTANTIATE_TEST_SUITE_P(Texts, SkinReaderLineEnds,
                         testing::Values(LineEndCase{"CrLfOnce", L"CrLf.ini", {L"one", L"two"}},
                                         LineEndCase{"LoneCr", L"Cr.ini", {L"one", L"two"}},
                                         LineEndCase{"LoneLf", L"Lf.ini", {L"one", L"two"}},
                                         // CR LF, CR, CR LF, LF
                                         LineEndCase{"EmptyLines", L"EmptyLines.ini", {L"", L"", L"", L""}},
                                         LineEndCase{"NulEndsTheText", L"Nul.ini", {L"one", L"two"}}),
                         [](const testing::TestParamInfo<LineEndCase>& info) { return info.param.name; });

TEST_F(SkinReader, LastLineEndsAtTheEndOfTheText)
{
    HRSRC resource = ::FindResourceW(nullptr, L"UNENDED_INI", L"TEXTFILE");
    ASSERT_NE(resource, nullptr);
    // Pins the exact length of the resource first, so that characters added to its end fail here
    // and don't let the reading below pass for another reason.
    ASSERT_EQ(::SizeofResource(nullptr, resource), 9u * sizeof(wchar_t));

    m_reader.SetModuleHandle(::GetModuleHandleW(nullptr));
    // The name is looked up as Unended_ini, which finds UNENDED_INI because resource names ignore
    // case.
    ASSERT_TRUE(m_reader.Open(nullptr, L"Unended.ini"));
    EXPECT_EQ(ReadAll(m_reader), (std::vector<CString>{L"one", L"two"}));
}

TEST_F(SkinReader, OpenFailures)
{
    struct Case {
        const char* what;
        // Chooses how Open looks for the text: TRUE searches the module already set and leaves the
        // path unused, FALSE makes the path the source.
        BOOL setModule;
        LPCWSTR path;
        LPCWSTR iniName;
    };
    const Case cases[] = {
        {"set module, empty INI name", TRUE, nullptr, L""},
        {"set module, null INI name", TRUE, L"C:\\ignored", nullptr},
        {"set module, no such text", TRUE, nullptr, L"Missing.ini"},
        {"no set module, empty path", FALSE, L"", L"NormalBlue.ini"},
        {"no set module, no such module", FALSE, L"C:\\no-such-folder\\none.dll", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one reader, so the handle is set or cleared each time; otherwise a row
        // would inherit the one before it.
        m_reader.SetModuleHandle(c.setModule ? ::GetModuleHandleW(nullptr) : nullptr);
        EXPECT_FALSE(m_reader.Open(c.path, c.iniName));
        CString line;
        // A failed Open must leave nothing to read.
        EXPECT_FALSE(m_reader.ReadString(line));
    }
}

TEST_F(SkinReader, ModulePackageTakesTheIniFromItsIndex)
{
    // No module is set and the INI name is empty, so the path is opened as a module and the
    // package's own index supplies the name, already in its resource form with an underscore.
    ASSERT_TRUE(m_reader.Open(ModulePath(), L""));
    EXPECT_EQ(m_reader.GetIniFileName(), CString(L"NormalBlue_ini"));
    EXPECT_EQ(m_reader.FindIniFileName(), CString(L"NormalBlue_ini"));
    std::vector<CString> lines = ReadAll(m_reader);
    // Stops the test before the second line is indexed. The first is the empty one that opens this
    // text.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], CString(L"[Documentation]"));
    m_reader.Close();
    // Close must also let go of the module that Open loaded from the path.
    EXPECT_EQ(m_reader.GetModuleHandle(), nullptr);
}

TEST_F(SkinReader, FolderPackageReadsTheIniFile)
{
    test_support::TempFolder folder;
    FILE* file = _wfopen(folder.Path() + L"\\Folder.ini", L"wb");
    ASSERT_NE(file, nullptr);
    fputs("[Globals]\r\nTextColor = 1 2 3\r\n", file);
    fclose(file);

    ASSERT_TRUE(m_reader.Open(folder.Path(), L"Folder.ini"));
    // The final CR LF ends the second line and doesn't start an empty third one.
    EXPECT_EQ(ReadAll(m_reader), (std::vector<CString>{L"[Globals]", L"TextColor = 1 2 3"}));
    CString line;
    EXPECT_FALSE(m_reader.ReadString(line));

    // A folder without the INI is taken for a module file, and is none.
    EXPECT_FALSE(m_reader.Open(folder.Path(), L"Other.ini"));
}

// The function is static, so the test needs no manager or reader. Letter case passes through
// unchanged.
TEST(SkinResourceName, DotsAndBackslashesBecomeUnderscores)
{
    EXPECT_EQ(CKTKSkinManagerResourceFile::GetResourceName(L"Blue\\Button.png"), CString(L"Blue_Button_png"));
    EXPECT_EQ(CKTKSkinManagerResourceFile::GetResourceName(L"NormalBlue.ini"), CString(L"NormalBlue_ini"));
}

} // namespace
