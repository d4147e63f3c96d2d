// The settings file read and changed key by key: what a lookup finds, what a
// change leaves of the rest of the text, and the file that cannot be read.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "CStringPrinter.h"
#include "core/SettingsFile.h"
#include "core/SettingsText.h"
#include "framework/MessageBox.h"

namespace {

// Each row is one lookup. Where keys repeat, the first match in the text wins, and the search goes
// on through later sections of the same name.
TEST(SettingsText, LookupReadsAsTheProfileCallsDo)
{
    struct Case {
        const char* what;
        const char* text;
        const char* section;
        const char* key;
        // No value means the key was not found; an empty string means it is there with nothing
        // after the '='.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"plain", "[LASTIP]\r\nip=10.0.0.7\r\n", "LASTIP", "ip", "10.0.0.7"},
        {"line feeds only, no last break", "[A]\nx=1\n[LASTIP]\nip=2", "LASTIP", "ip", "2"},
        {"names without regard to case", "[lastip]\nIP=3\n", "LASTIP", "ip", "3"},
        {"blanks around names and value", "  [ LASTIP ]  \n\t ip \t=  4 \n", "LASTIP", "ip", "4"},
        {"first of duplicate keys", "[LASTIP]\nip=5\nip=6\n", "LASTIP", "ip", "5"},
        {"key in a later section of the same name", "[LASTIP]\nx=1\n[OTHER]\nip=0\n[LASTIP]\nip=7\n", "LASTIP",
         "ip", "7"},
        {"empty value", "[LASTIP]\nip=\n", "LASTIP", "ip", ""},
        {"value holding '=' and ';'", "[H]\nip=a=b;c\n", "H", "ip", "a=b;c"},
        {"byte-order mark", "\xEF\xBB\xBF[LASTIP]\nip=8\n", "LASTIP", "ip", "8"},
        {"commented key", "[LASTIP]\n;ip=9\n", "LASTIP", "ip", std::nullopt},
        {"key before any section", "ip=1\n[LASTIP]\n", "LASTIP", "ip", std::nullopt},
        {"line without '='", "[LASTIP]\nip\n", "LASTIP", "ip", std::nullopt},
        {"other section", "[LASTPORT]\nip=1\n", "LASTIP", "ip", std::nullopt},
        {"unclosed section line", "[LASTIP\nip=1\n", "LASTIP", "ip", std::nullopt},
        {"empty text", "", "LASTIP", "ip", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, FindSettingsValue(c.text, c.section, c.key)) << c.what;
}

// Each row sets the key ip in section LASTIP and compares the whole text, so a change to any other
// line would fail.
TEST(SettingsText, ChangeKeepsEveryOtherLine)
{
    struct Case {
        const char* what;
        const char* text;
        const char* value;
        const char* expected;
    };
    // A rewritten line takes the key as the caller spells it, so "Ip = old" becomes "Ip=new" only
    // in its value part when the spelling matches the text's own. New lines use the line break
    // already found in the text, and \r\n where there is none. A key added to a section goes
    // before the blank line that ends it.
    const Case cases[] = {
        {"first key line rewritten, its duplicate kept", "; mine\r\n[LASTIP]\r\nIp = old\r\nip=dup\r\n",
         "new", "; mine\r\n[LASTIP]\r\nIp=new\r\nip=dup\r\n"},
        {"added after the section's last line", "[LASTIP]\nx=1\n\n[B]\ny=2\n", "new",
         "[LASTIP]\nx=1\nip=new\n\n[B]\ny=2\n"},
        {"added to a last line without a break", "[LASTIP]\r\nx=1", "new", "[LASTIP]\r\nx=1\r\nip=new"},
        {"section added at the end", "junk line\n[B]\ny=2", "new", "junk line\n[B]\ny=2\n[LASTIP]\nip=new\n"},
        {"empty text", "", "new", "[LASTIP]\r\nip=new\r\n"},
        {"byte-order mark only", "\xEF\xBB\xBF", "new", "\xEF\xBB\xBF[LASTIP]\r\nip=new\r\n"},
        {"line breaks of the value dropped", "[LASTIP]\nip=old\n", "a\r\n[X]\nb", "[LASTIP]\nip=a[X]b\n"},
    };
    for (const Case& c : cases) {
        // Dropping the breaks keeps a value on one line: "a\r\n[X]\nb" is stored as a[X]b and
        // cannot start a section.
        const std::string changed = SetSettingsValue(c.text, "LASTIP", "ip", c.value);
        EXPECT_EQ(c.expected, changed) << c.what;
    }
}

// Binary mode keeps \r\n as it stands, which the comparisons rely on; text mode on Windows would
// turn it into \n.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the code under test opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return std::filesystem::path(static_cast<LPCTSTR>(path_)); }

    // The order of the members matters: the path is built from the folder, and the responder
    // writes to the list of boxes, so each must be declared after what it uses.
    test_support::TempFolder folder_;
    CString path_ = folder_.Path() + L"\\TZQ71X.ini";
    // A refused file is told in a message box.
    std::vector<CString> boxes_;
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request.text);
        return IDOK;
    }};
};

TEST_F(SettingsFileTest, ValuesAreWrittenThroughATemporaryFile)
{
    // A missing file reads as empty text and not as a failure, which lets the first write create
    // it.
    EXPECT_EQ(std::optional<std::string>(""), ReadSettingsFile(path_));
    ASSERT_TRUE(WriteSettingsValues(path_, {{"CONNECT", "has_con", "1"}}));
    EXPECT_EQ("[CONNECT]\r\nhas_con=1\r\n", ReadBytes(File()));
    WriteBytes(File(), "; kept\n[LOGICSUBSCREEN]\ncols1=2\ncols1=3\n");
    // One call changes two sections: rows1 goes after the last line of the section that exists,
    // and LASTIP is added at the end. The repeated cols1 line stays.
    ASSERT_TRUE(WriteSettingsValues(path_, {{"LASTIP", "ip", "10.0.0.7"}, {"LOGICSUBSCREEN", "rows1", "4"}}));
    EXPECT_EQ("; kept\n[LOGICSUBSCREEN]\ncols1=2\ncols1=3\nrows1=4\n[LASTIP]\nip=10.0.0.7\n", ReadBytes(File()));
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

// A file the reader cannot take apart, or cannot read at all, is never
// written over.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAsItIs)
{
    // The length is given because the text holds zero bytes, at which a plain string literal would
    // be cut. FF FE is the UTF-16 little-endian byte-order mark.
    const std::string utf16("\xFF\xFE[\0A\0]\0", 8);
    WriteBytes(File(), utf16);
    EXPECT_EQ(std::nullopt, ReadSettingsFile(path_));
    EXPECT_FALSE(WriteSettingsValues(path_, {{"CONNECT", "has_con", "1"}}));
    EXPECT_EQ(utf16, ReadBytes(File()));

    // One byte over the limit, the smallest size that is refused.
    const std::string large(kMaxSettingsFileBytes + 1, ';');
    WriteBytes(File(), large);
    EXPECT_EQ(std::nullopt, ReadSettingsFile(path_));
    EXPECT_FALSE(WriteSettingsValues(path_, {{"CONNECT", "has_con", "1"}}));
    EXPECT_EQ(large.size(), std::filesystem::file_size(File()));
}

// A refused file is told to the operator with its name and why, once for as
// long as it stays as it is; a missing or readable file is not told.
TEST_F(SettingsFileTest, ARefusedFileIsToldOnceWithItsNameAndWhy)
{
    std::vector<CString>& boxes = boxes_;
    EXPECT_EQ(std::optional<std::string>(""), ReadSettingsFileOrTell(path_));
    WriteBytes(File(), "[A]\nx=1\n");
    // Tests that a value came back, whatever its text.
    EXPECT_TRUE(ReadSettingsFileOrTell(path_));
    EXPECT_TRUE(boxes.empty());

    enum class Trouble { Utf16, TooLarge, Locked };
    const struct {
        Trouble trouble;
        const wchar_t* why;
    } cases[] = {
        {Trouble::Utf16, L"it is UTF-16 text"},
        {Trouble::TooLarge, L"it is larger than 1 MB"},
        {Trouble::Locked, L"it cannot be opened or read whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trouble));
        // The list is emptied for each case, while the file is changed to a new trouble, which has
        // to be told again.
        boxes.clear();
        if (c.trouble == Trouble::Utf16)
            WriteBytes(File(), std::string("\xFF\xFE[\0A\0]\0", 8));
        else if (c.trouble == Trouble::TooLarge)
            WriteBytes(File(), std::string(kMaxSettingsFileBytes + 1, ';'));
        else
            WriteBytes(File(), "[A]\nx=1\n");
        // Read before the file is locked, as it could not be opened afterwards.
        const std::string before = ReadBytes(File());
        // A share mode of 0 makes other attempts to open the file fail for as long as this handle
        // is held.
        HANDLE held = c.trouble == Trouble::Locked
                          ? ::CreateFileW(path_, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                          : INVALID_HANDLE_VALUE;
        // Two reads and a write are refused in a row, and together they may show one box.
        EXPECT_EQ(std::nullopt, ReadSettingsFileOrTell(path_));
        EXPECT_FALSE(WriteSettingsValues(path_, {{"CONNECT", "has_con", "1"}}));
        EXPECT_EQ(std::nullopt, ReadSettingsFileOrTell(path_));
        // Closed before the bytes are compared, since that comparison has to open the file again.
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
        CString text;
        text.Format(L"The settings file %s was not read (%s). It is kept as it is, and no setting is stored in it "
                    L"until it can be read.",
                    path_.GetString(), c.why);
        EXPECT_EQ(std::vector<CString>{text}, boxes);
        EXPECT_EQ(before, ReadBytes(File()));
    }
}

// The rename replaces the file only once the new text is whole: a write that
// cannot finish leaves the old file.
TEST_F(SettingsFileTest, AFailedWriteLosesNothing)
{
    WriteBytes(File(), "[A]\nx=1\n");
    // The temporary file's place is taken by a folder, so it cannot be made.
    ASSERT_TRUE(std::filesystem::create_directory(File().string() + ".tmp"));
    // The write fails while making the temporary file, before the rename is reached, so the old
    // text is still in place.
    EXPECT_FALSE(WriteSettingsValues(path_, {{"B", "y", "2"}}));
    EXPECT_EQ("[A]\nx=1\n", ReadBytes(File()));
}

} // namespace
