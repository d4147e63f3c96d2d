/*
 * Exercises the file classes against real files in a temporary folder, and the memory file against
 * plain memory blocks. The fixture gives each test its own folder; WriteBytes lays down exact
 * content, the class under test works on it, and ReadBytes fetches the raw result for comparison.
 * Tests close a written file, explicitly or by leaving a scope, before reading it back. FileCause
 * turns a thrown file exception into a number, so that failures can be compared in one expression.
 */
#include "framework/File.h"
#include "framework/FileFind.h"
#include "framework/MemFile.h"
#include "framework/StdioFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the action and returns the cause of the CFileException it throws
// (-1 when it throws none).
int FileCause(const std::function<void()>& action)
{
    // Only file exceptions are turned into a cause; others pass through to the test. The cause is
    // copied first because Delete may free the object.
    try {
        action();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GetTempPathW returns a path ending in a backslash, so none is added. Process id and tick
        // count keep parallel or repeated runs apart, and CreateDirectoryW fails if the folder
        // already exists, which stops the test.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_dir = std::wstring(temp) + L"fwobj_file_" + std::to_wstring(GetCurrentProcessId()) + L"_"
            + std::to_wstring(GetTickCount64());
        ASSERT_TRUE(CreateDirectoryW(m_dir.c_str(), nullptr));
    }
    void TearDown() override
    {
        // RemoveDirectoryW needs an empty folder, so the files go first. The listing includes the
        // "." and ".." entries, on which DeleteFileW merely fails. The search handle is closed
        // before the removal because it keeps the folder in use. Subfolders aren't handled, so
        // tests must create files only.
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((m_dir + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do
                DeleteFileW((m_dir + L"\\" + data.cFileName).c_str());
            while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(m_dir.c_str());
    }

    std::wstring Path(const wchar_t* name) const { return m_dir + L"\\" + name; }

    void WriteBytes(const wchar_t* name, const std::string& bytes) const
    {
        // Plain CFile writes bytes untranslated, so line ends and byte order marks reach the disk
        // exactly as given. The destructor closes the file on return.
        CFile file(Path(name).c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }

    std::string ReadBytes(const wchar_t* name) const
    {
        CFile file(Path(name).c_str(), CFile::modeRead | CFile::shareDenyNone);
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        // Also checks that the whole file came back in one read, so a short read isn't mistaken
        // for wrong content.
        EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
        return bytes;
    }

    std::wstring m_dir;
};

TEST_F(FileTest, OpenModesCreateTruncateOrKeep)
{
    // Each row starts again from the 7 bytes "oldfile" and writes 3 bytes at the start. A
    // truncating open leaves "new"; one that keeps the content leaves "new" followed by the old
    // "file".
    struct Case {
        UINT flags;
        std::string expected;
    };
    const Case cases[] = {
        {CFile::modeCreate | CFile::modeWrite, "new"},
        {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "newfile"},
        {CFile::modeWrite, "newfile"},
        {CFile::modeReadWrite, "newfile"},
    };
    for (const Case& c : cases) {
        WriteBytes(L"modes.bin", "oldfile");
        CFile file;
        ASSERT_TRUE(file.Open(Path(L"modes.bin").c_str(), c.flags));
        file.Write("new", 3);
        file.Close();
        EXPECT_EQ(ReadBytes(L"modes.bin"), c.expected) << std::hex << c.flags;
    }
}

TEST_F(FileTest, OpenFailuresReportCauseAndName)
{
    CFile file;
    // With an error object passed in, Open returns FALSE and fills it; the constructor has no such
    // way out and throws instead, as the FileCause check below expects.
    CFileException error;
    std::wstring missing = Path(L"missing.bin");
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(error.m_strFileName, missing.c_str());
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    EXPECT_EQ(FileCause([&] { CFile thrown(missing.c_str(), CFile::modeRead); }), CFileException::fileNotFound);
    EXPECT_EQ(FileCause([&] { CFile::Remove(missing.c_str()); }), CFileException::fileNotFound);

    // A second opener is refused while the first denies writing.
    WriteBytes(L"shared.bin", "x");
    // Stays open for the rest of the test, since its sharing mode is what refuses the writer. The
    // second reader asks only for reading, which that mode permits.
    CFile reader(Path(L"shared.bin").c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CFile writer;
    EXPECT_FALSE(writer.Open(Path(L"shared.bin").c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    CFile secondReader;
    EXPECT_TRUE(secondReader.Open(Path(L"shared.bin").c_str(), CFile::modeRead | CFile::shareDenyNone));
}

// A path made full from the current folder, however long the result.
TEST_F(FileTest, FullPathOfAnyLength)
{
    // 150 + 1 + 150 + 9 = 310 characters, already beyond MAX_PATH before the folder is added.
    // Nothing is created at these paths.
    const std::wstring deep = std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e') + L"\\file.txt";
    const struct {
        std::wstring path;
        std::wstring expected;
    } cases[] = {
        {L"file.txt", m_dir + L"\\file.txt"},
        {L"sub\\..\\file.txt", m_dir + L"\\file.txt"},
        {deep, m_dir + L"\\" + deep},
        {m_dir + L"\\" + deep, m_dir + L"\\" + deep},
    };
    // Must precede the loop: the first three rows are relative and resolve against this folder,
    // while the last is already full and must come back unchanged.
    test_support::CurrentFolderScope current(m_dir.c_str());
    for (const auto& c : cases)
        EXPECT_EQ(AfxGetFullPath(c.path.c_str()), CString(c.expected.c_str())) << c.path.size();
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile file(Path(L"data.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetFileName(), CString(L"data.bin"));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    // Seek returns the new position: 10 - 4 = 6, which leaves 4 bytes for the 8-byte read below.
    // The zeroed buffer terminates the string after them.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4u); // short read at the end
    EXPECT_STREQ(buffer, "6789");
    file.SeekToBegin();
    file.Write("ab", 2);
    EXPECT_EQ(file.SeekToEnd(), 10u);
    // Keeps the first 4 bytes, "ab" just written over "01" and then the old "23", which is what
    // the final comparison expects.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(FileCause([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.Close();
    EXPECT_EQ(ReadBytes(L"data.bin"), "ab23");
}

TEST_F(FileTest, ReadStringSplitsLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        UINT extraFlags;
        std::vector<std::wstring> lines;
    };
    const std::string longLine(1500, 'x');
    // Extra flags of 0 leave the file in text mode, where CR LF and LF both end a line and a
    // leading UTF-8 mark is dropped. In binary mode only the LF is removed, so the CR stays in the
    // line.
    const Case cases[] = {
        {"CR LF", "12;3\r\n4,5\r\n", 0, {L"12;3", L"4,5"}},
        {"LF", "a\nb\n", 0, {L"a", L"b"}},
        {"last line without end", "a\r\nlast", 0, {L"a", L"last"}},
        {"empty lines", "\r\n\nx\r\n", 0, {L"", L"", L"x"}},
        {"lone CR stays", "a\rb\r\n", 0, {L"a\rb"}},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xE7\xBD\x91\xE6\xA0\xBC\r\n", 0, {L"\u7F51\u683C"}},
        {"long line", longLine + "\r\n", 0, {std::wstring(1500, L'x')}},
        {"binary keeps CR", "a\r\nb", CFile::typeBinary, {L"a\r", L"b"}},
        {"empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        WriteBytes(L"lines.txt", c.bytes);
        CStdioFile file(Path(L"lines.txt").c_str(), CFile::modeRead | c.extraFlags);
        std::vector<std::wstring> lines;
        CString line;
        // An empty line still returns TRUE, so the loop ends only when nothing is left to read.
        // The failing call also clears the string, and further calls keep failing.
        while (file.ReadString(line))
            lines.emplace_back(line.GetString());
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_TRUE(line.IsEmpty()) << c.name;
        EXPECT_FALSE(file.ReadString(line)) << c.name;
    }
}

TEST_F(FileTest, WriteStringWritesUtf8AndTranslatesLineEnds)
{
    {
        // Text mode turns each LF into CR LF, and the character U+7F51 becomes three UTF-8 bytes.
        // The enclosing scope closes the file before it is read back.
        CStdioFile file(Path(L"out.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(L"45497\n");
        file.WriteString(L"\u7F51\n");
    }
    EXPECT_EQ(ReadBytes(L"out.txt"), "45497\r\n\xE7\xBD\x91\r\n");

    {
        CStdioFile file(Path(L"out.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString(L"a\nb");
    }
    EXPECT_EQ(ReadBytes(L"out.txt"), "a\nb");

    // Creating without truncation appends, whatever the position says.
    {
        CStdioFile file(Path(L"out.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // Would overwrite the "a" if the position counted. Instead the 3 bytes of "+" CR LF land
        // after the existing 3, giving length 6.
        file.SeekToBegin();
        file.WriteString(L"+\n");
        EXPECT_EQ(file.GetLength(), 6u);
    }
    EXPECT_EQ(ReadBytes(L"out.txt"), "a\nb+\r\n");
}

TEST(MemFileTest, GrowsWhileWriting)
{
    // Grows in steps of 4 bytes, so the first write of 6 already needs more than one step.
    CMemFile file(4);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    // Bytes 6 to 9 form the gap and "z" lands at offset 10, hence the length of 11.
    file.Seek(10, CFile::begin); // past the end: the gap reads as zero bytes
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 11u);

    file.SeekToBegin();
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 11u);
    EXPECT_EQ(std::string(buffer, 11), std::string("abcdef\0\0\0\0z", 11));
    EXPECT_EQ(file.Read(buffer, 1), 0u);

    EXPECT_EQ(file.GetPosition(), 11u);
    // Detach hands the block to the caller, who must release it with free, and leaves the file
    // empty at position 0.
    BYTE* block = file.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 6), "abcdef");
    std::free(block);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(MemFileTest, AttachedBlockIsFixedAndStaysTheCallers)
{
    BYTE block[4] = {'w', 'x', 'y', 'z'};
    {
        // Without a grow size the file takes the block's 4 bytes as content and can't extend it.
        // After "AB" the position is 2, so 3 more bytes would need 5 and the write throws.
        CMemFile file(block, sizeof(block));
        EXPECT_EQ(file.GetLength(), 4u);
        char buffer[4];
        EXPECT_EQ(file.Read(buffer, 4), 4u);
        file.SeekToBegin();
        file.Write("AB", 2);
        bool outOfMemory = false;
        try {
            file.Write("CDE", 3);
        } catch (CMemoryException* e) {
            outOfMemory = true;
            e->Delete();
        }
        EXPECT_TRUE(outOfMemory);
        // From a length of 4, -5 lands before the start, which is refused as it is for a disk
        // file.
        EXPECT_EQ(FileCause([&] { file.Seek(-5, CFile::end); }), CFileException::badSeek);
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "AByz"); // the refused write wrote nothing

    // With a grow size the block is a write buffer that starts empty.
    BYTE* heap = static_cast<BYTE*>(std::malloc(2));
    // The block comes from malloc because growing may reallocate it. Writing 3 bytes into 2 forces
    // that, so the old pointer must not be used afterwards; only the one from Detach is freed.
    CMemFile growing;
    growing.Attach(heap, 2, 8);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("123", 3);
    EXPECT_EQ(growing.GetLength(), 3u);
    BYTE* grown = growing.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grown), 3), "123");
    std::free(grown);
}

TEST_F(FileTest, FindFileWalksMatches)
{
    WriteBytes(L"a.txt", "");
    WriteBytes(L"b.txt", "");
    WriteBytes(L"c.dat", "");

    CFileFind finder;
    std::vector<std::wstring> names;
    BOOL more = finder.FindFile(Path(L"*.txt").c_str());
    EXPECT_TRUE(more);
    while (more) {
        // FindNextFile makes a match current and returns whether another follows. The name is
        // therefore read even after FALSE: with two matches the calls return TRUE, then FALSE, and
        // both names are collected.
        more = finder.FindNextFile();
        names.emplace_back(finder.GetFileName().GetString());
        EXPECT_EQ(finder.GetFilePath(), CString(Path(finder.GetFileName()).c_str()));
    }
    // The order of matches depends on the file system, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring> {L"a.txt", L"b.txt"}));

    EXPECT_FALSE(finder.FindFile(Path(L"missing.txt").c_str()));
    EXPECT_TRUE(finder.FindFile(m_dir.c_str()));
    // FindFile alone doesn't make the match current; this call must come before the attributes are
    // queried. Its result is FALSE for a single match and isn't needed.
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
}

} // namespace
