// The INI file image under the INI-file exchange: it reads what the Windows
// profile functions wrote (blanks, quotes, comments, any case, each text
// encoding), writes what they read back, keeps the file's other sections and
// its encoding, and writes the file once, when the last exchange on it goes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "toolkit/foundation/IniFileImage.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

namespace {

// Also true for a folder, since it asks for attributes and opens nothing; the write tests use it
// to see that no ".tmp" stays beside the file.
bool PathExists(const CString& strPath)
{
    return ::GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES;
}

// The tests put exact bytes on disk with WriteBytes and look at them with ReadBytes, so encodings
// and line ends stay visible. ProfileValue and ImageValue ask two different readers about that
// same file and share the "<missing>" answer, so their results can be compared directly.
class IniFileImageTest : public testing::Test {
protected:
    // Given with its folder, because the profile functions look for a bare file name in the
    // Windows folder.
    CString FilePath() const { return m_folder.Path() + L"\\image.ini"; }

    void WriteBytes(const std::string& bytes) const
    {
        // CREATE_ALWAYS empties an existing file, so a loop can call this once per pass and start
        // from the given bytes alone.
        HANDLE hFile = ::CreateFileW(FilePath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD nWritten = 0;
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);
    }
    // Gives an empty string when the file cannot be opened, which also happens while a test still
    // holds it with share mode 0; such handles have to be closed before this is called.
    std::string ReadBytes() const
    {
        std::string bytes;
        HANDLE hFile = ::CreateFileW(FilePath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[4096];
        DWORD nRead = 0;
        // At the end of the file ReadFile succeeds with zero bytes, so the count has to end the
        // loop; the return value alone would keep it running.
        while (::ReadFile(hFile, buffer, sizeof(buffer), &nRead, nullptr) && nRead)
            bytes.append(buffer, nRead);
        ::CloseHandle(hFile);
        return bytes;
    }
    // What the profile functions read, or "<missing>".
    CString ProfileValue(LPCTSTR pszSection, LPCTSTR pszKey) const
    {
        // Room for 4095 characters and the terminator; a longer value would come back cut.
        std::vector<wchar_t> buffer(4096);
        ::GetPrivateProfileStringW(pszSection, pszKey, L"<missing>", buffer.data(), static_cast<DWORD>(buffer.size()),
                                   FilePath());
        return buffer.data();
    }
    // What the image reads, or "<missing>".
    CString ImageValue(LPCTSTR pszSection, LPCTSTR pszKey) const
    {
        // A new image for each call, so nothing set or cached in an earlier one can colour the
        // answer.
        CKTKIniFileImage image(FilePath());
        CString strValue;
        // The return value tells a missing key from an empty one, which strValue alone could not.
        return image.GetValue(pszSection, pszKey, strValue) ? strValue : CString(L"<missing>");
    }

    test_support::TempFolder m_folder;
};

// No expected values are written down: what the profile functions answer on the running system is
// the reference, and the image has to agree with it case by case.
TEST_F(IniFileImageTest, ReadsWhatTheProfileFunctionsRead)
{
    // Quotes that do not pair, a line without a sign, a key given twice and a section given twice
    // are here because a reader has to choose what to do with them. Line ends change from CR LF to
    // LF and back within the one file.
    WriteBytes("; a comment line\r\n"
               "[Plain]\r\n"
               "Key=value\r\n"
               "  Spaced  =   with blanks   \r\n"
               "Quoted=\"in quotes\"\r\n"
               "Single='one'\r\n"
               "HalfQuoted=\"open\r\n"
               "Empty=\r\n"
               "not a key\r\n"
               "\r\n"
               "[Upper\\Child]\n"
               "Twice=first\n"
               "Twice=second\n"
               "[Plain]\r\n"
               "Later=in a second section of the same name\r\n");
    struct Case {
        const char* name;
        const wchar_t* pszSection;
        const wchar_t* pszKey;
    };
    const Case cases[] = {
        {"plain value", L"Plain", L"Key"},
        {"blanks around key and value", L"Plain", L"Spaced"},
        {"double quotes", L"Plain", L"Quoted"},
        {"single quotes", L"Plain", L"Single"},
        {"one quote only", L"Plain", L"HalfQuoted"},
        {"empty value", L"Plain", L"Empty"},
        {"a line without a value", L"Plain", L"not a key"},
        {"names in another case", L"PLAIN", L"key"},
        {"line feeds alone", L"upper\\child", L"Twice"},
        {"second section of a name", L"Plain", L"Later"},
        {"missing key", L"Plain", L"None"},
        {"missing section", L"None", L"Key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageValue(c.pszSection, c.pszKey), ProfileValue(c.pszSection, c.pszKey));
    }
}

// Each pass writes the same text in another encoding, lets the image add a section, then checks
// that the start of the file, the old value and the new value all survived.
TEST_F(IniFileImageTest, KeepsEachTextEncoding)
{
    struct Case {
        const char* name;
        std::string bom;
        bool bWide;
        UINT nCodePage;
    };
    const Case cases[] = {
        {"ANSI", "", false, CP_ACP},
        {"UTF-8", "\xEF\xBB\xBF", false, CP_UTF8},
        {"UTF-16", "\xFF\xFE", true, 0},
    };
    // A hex escape runs on as long as hex digits follow. Here a backslash ends each one; a letter
    // from a to f put right behind would become part of the character.
    const std::wstring text = L"[Old]\r\nKey=Gr\x00FC\x00DF\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bom;
        if (c.bWide) {
            // wchar_t has two bytes on Windows and the text lies in memory as little-endian
            // UTF-16, so its bytes can be copied as they are.
            bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        } else {
            char buffer[64];
            // The length is passed, so no terminator is written and n counts text bytes alone. The
            // 17 characters need 19 bytes in UTF-8, well within the 64.
            const int n = ::WideCharToMultiByte(c.nCodePage, 0, text.data(), static_cast<int>(text.size()), buffer,
                                                sizeof(buffer), nullptr, nullptr);
            bytes.append(buffer, n);
        }
        WriteBytes(bytes);
        {
            // There is no Flush here: the block ends the image before the file is looked at, and
            // its end is what writes the new section.
            CKTKIniFileImage image(FilePath());
            image.SetValue(L"New", L"Key", L"\x00E4");
        }
        EXPECT_EQ(ReadBytes().compare(0, c.bom.size(), c.bom), 0);
        EXPECT_EQ(ProfileValue(L"Old", L"Key"), CString(L"Gr\x00FC\x00DF"));
        EXPECT_EQ(ProfileValue(L"New", L"Key"), CString(L"\x00E4"));
    }
}

TEST_F(IniFileImageTest, TheProfileFunctionsReadWhatItWrites)
{
    ::WritePrivateProfileStringW(L"Other", L"Kept", L"1", FilePath());
    ::WritePrivateProfileStringW(L"Tree", L"Old", L"gone", FilePath());
    ::WritePrivateProfileStringW(L"Tree\\Leaf", L"Old", L"gone", FilePath());
    ::WritePrivateProfileStringW(L"TreeTop", L"Kept", L"2", FilePath());
    {
        CKTKIniFileImage image(FilePath());
        // Has to come before the values for Tree\Leaf are set, or it would take them away again.
        // It must match Tree and Tree\Leaf but not TreeTop, where no backslash follows the name.
        image.DeleteSectionTree(L"Tree");
        // The first equal sign ends the key, so the second one has to come back as part of the
        // value.
        image.SetValue(L"Tree\\Leaf", L"New", L"C:\\path with = sign");
        image.SetValue(L"Other", L"Added", L"3");
        // Must change the existing Kept from 1 to 4. A second section or key in the other spelling
        // would leave the old line to be found first.
        image.SetValue(L"other", L"kept", L"4");
        // Set and deleted within one image, in two spellings, so the key must be gone before
        // anything reaches the file.
        image.SetValue(L"Other", L"Deleted", L"5");
        image.DeleteKey(L"Other", L"deleted");
    }
    struct Case {
        const char* name;
        const wchar_t* pszSection;
        const wchar_t* pszKey;
        const wchar_t* pszValue;
    };
    const Case cases[] = {
        {"a section of the tree, emptied", L"Tree", L"Old", L"<missing>"},
        {"a section below it, emptied and written", L"Tree\\Leaf", L"Old", L"<missing>"},
        {"a value with a sign", L"Tree\\Leaf", L"New", L"C:\\path with = sign"},
        {"a section that only starts alike", L"TreeTop", L"Kept", L"2"},
        {"an added key", L"Other", L"Added", L"3"},
        {"a key set in another case", L"Other", L"Kept", L"4"},
        {"a deleted key", L"Other", L"Deleted", L"<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileValue(c.pszSection, c.pszKey), CString(c.pszValue));
    }
}

// A profile that cannot be read whole is never rewritten from the empty
// image: its other sections survive, and storing into it says so.
TEST_F(IniFileImageTest, AFileThatCannotBeReadWholeIsNeverWritten)
{
    const std::string original = "[Other]\r\nKept=1\r\n";
    // Locked makes the opening fail; TooLarge can be opened but exceeds the size limit by one
    // byte.
    enum class Trouble { Locked, TooLarge };
    for (Trouble trouble : {Trouble::Locked, Trouble::TooLarge}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        WriteBytes(original);
        HANDLE hHeld = INVALID_HANDLE_VALUE;
        if (trouble == Trouble::Locked) {
            // Share mode 0 refuses any other opening of the file for as long as this handle lives.
            hHeld = ::CreateFileW(FilePath(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
        } else {
            HANDLE hFile = ::CreateFileW(FilePath(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
            LARGE_INTEGER size;
            // Moving the end of the file makes it grow without writing the bytes between, so the
            // original text stays at the front for the comparison below.
            size.QuadPart = static_cast<LONGLONG>(kMaxIniFileSize) + 1;
            ::SetFilePointerEx(hFile, size, nullptr, FILE_BEGIN);
            ::SetEndOfFile(hFile);
            ::CloseHandle(hFile);
        }
        {
            // FALSE makes the exchange store; the last test in this file passes TRUE to load.
            CKTKPropExchangeIniFile px(FALSE, nullptr, L"Root");
            px.SetFileName(FilePath());
            int nValue = 7;
            EXPECT_FALSE(PX_Int(&px, L"Value", nValue, 0));
            CKTKPropExchange* pSection = px.GetSection(L"Child");
            // A section's exchange must refuse as its parent does, or a caller working on the
            // child would take the value for kept.
            EXPECT_FALSE(PX_Int(pSection, L"Value", nValue, 0));
            pSection->InternalRelease();
            EXPECT_FALSE(px.Commit());
        }
        // Closed after px has gone, so even the end of the exchange meets the locked file, and
        // before ReadBytes, which could not open it otherwise.
        if (hHeld != INVALID_HANDLE_VALUE)
            ::CloseHandle(hHeld);
        const std::string after = ReadBytes();
        if (trouble == Trouble::Locked) {
            EXPECT_EQ(after, original);
        } else {
            EXPECT_EQ(after.size(), kMaxIniFileSize + 1);
            EXPECT_EQ(after.compare(0, original.size(), original), 0);
        }
        EXPECT_EQ(ProfileValue(L"Root", L"Value"), CString(L"<missing>"));
    }
}

// A whole-file write goes through a temporary file; one that fails leaves
// the file as it was and reaches the caller. Here the temporary file's place
// is taken by a folder and the file is held by another handle, so neither a
// rewrite nor an append can be made.
TEST_F(IniFileImageTest, AFailedWriteLeavesTheFileAsItWasAndIsReported)
{
    const std::string original = "[Root]\r\nOld=1\r\n[Other]\r\nKept=1\r\n";
    WriteBytes(original);
    {
        // First a write that works, to show that the rewrite changes Old, keeps the other section
        // and leaves no temporary file behind.
        CKTKIniFileImage image(FilePath());
        image.SetValue(L"Root", L"Old", L"2");
        EXPECT_TRUE(image.Flush());
        EXPECT_FALSE(image.HasFailed());
    }
    EXPECT_EQ(ProfileValue(L"Root", L"Old"), CString(L"2"));
    EXPECT_EQ(ProfileValue(L"Other", L"Kept"), CString(L"1"));
    EXPECT_FALSE(PathExists(FilePath() + L".tmp"));

    // The failing passes are measured against this, which already holds Old=2, and not against the
    // original text.
    const std::string written = ReadBytes();
    ASSERT_TRUE(::CreateDirectoryW(FilePath() + L".tmp", nullptr));
    // The existing section Root needs a rewrite, which the folder blocks. The section New could
    // simply be appended, which the held handle blocks.
    for (bool bNewSection : {false, true}) {
        SCOPED_TRACE(bNewSection);
        CKTKPropExchangeIniFile px(FALSE, nullptr, bNewSection ? L"New" : L"Root");
        px.SetFileName(FilePath());
        int nValue = 3;
        // Still succeeds, because the value is taken into memory and no write has been tried yet.
        EXPECT_TRUE(PX_Int(&px, L"Old", nValue, 0));
        // Taken after the first value on purpose: held any earlier, the file could not be read at
        // all, and the refusal would come from reading instead of writing.
        HANDLE hHeld = ::CreateFileW(FilePath(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(px.Commit());
        // Known now: later values are not kept either.
        EXPECT_FALSE(PX_Int(&px, L"Next", nValue, 0));
        ::CloseHandle(hHeld);
        EXPECT_EQ(ReadBytes(), written);
    }
    ::RemoveDirectoryW(FilePath() + L".tmp");
}

// Emptying a section writes at once; when that write fails the values stored
// after it are refused, so a later write that works must neither take the
// old section away without them nor report them kept.
TEST_F(IniFileImageTest, AFailedEmptyingKeepsTheSectionAndCommitSaysSo)
{
    const std::string original = "[Root]\r\nOld=1\r\n[Other]\r\nKept=1\r\n";
    WriteBytes(original);
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Root");
        px.SetFileName(FilePath());
        // The folder must stand before EmptySection, which writes at once; a folder made later
        // would not disturb that write.
        ASSERT_TRUE(::CreateDirectoryW(FilePath() + L".tmp", nullptr));
        px.EmptySection();
        int nValue = 3;
        EXPECT_FALSE(PX_Int(&px, L"New", nValue, 0));
        ::RemoveDirectoryW(FilePath() + L".tmp");
        // The folder is gone, so a write could work again, yet Commit still has to report the
        // value refused above.
        EXPECT_FALSE(px.Commit());
    }
    // Read after px has gone, so a write made at its end would show here too.
    EXPECT_EQ(ReadBytes(), original);
    EXPECT_EQ(ProfileValue(L"Root", L"Old"), CString(L"1"));
}

// Through the profile functions 200 sections of 12 keys took 43 s under
// Wine, each key rewriting the whole file; sections stored one after the
// other are appended, so many sections stay quick.
TEST_F(IniFileImageTest, SectionsStoredOneAfterAnotherAreAppended)
{
    constexpr int kSections = 500;
    constexpr int kKeys = 12;
    constexpr DWORD kGenerousMilliseconds = 10000;
    ::WritePrivateProfileStringW(L"Other", L"Kept", L"1", FilePath());
    const DWORD dwStart = ::GetTickCount();
    {
        CKTKPropExchangeIniFile px(FALSE, nullptr, L"Root");
        px.SetFileName(FilePath());
        for (int i = 0; i < kSections; ++i) {
            // Taken before the section is opened, to be compared with the file after its release.
            const std::string before = ReadBytes();
            CString strSection;
            strSection.Format(L"Section%d", i);
            CKTKPropExchange* pSection = px.GetSection(strSection);
            for (int n = 0; n < kKeys; ++n) {
                CString strKey;
                strKey.Format(L"Key%d", n);
                // n stays below 100, so each key has a number of its own: section 123, key 4 gives
                // 12304, and section 499, key 11 gives 49911.
                int nValue = i * 100 + n;
                PX_Int(pSection, strKey, nValue, -1);
            }
            // The checks below read the file while px is still open, so the section's keys must be
            // on disk once it is released, without a Commit.
            pSection->InternalRelease();
            if (i % 100 == 0) {
                SCOPED_TRACE(i);
                const std::string after = ReadBytes();
                EXPECT_GT(after.size(), before.size());
                // The earlier content must be the unchanged beginning of the new file, as an
                // append leaves it.
                EXPECT_EQ(after.compare(0, before.size(), before), 0);
                EXPECT_EQ(ProfileValue(L"Root\\" + strSection, L"Key3"), CString(std::to_wstring(i * 100 + 3).c_str()));
            }
        }
        // A key for a section written before means the whole file again.
        int nValue = 5;
        PX_Int(&px, L"Late", nValue, 0);
    }
    // The difference of two unsigned tick counts stays right when the counter wraps. The time
    // includes reading the file back once for each section.
    EXPECT_LT(::GetTickCount() - dwStart, kGenerousMilliseconds);
    EXPECT_EQ(ProfileValue(L"Other", L"Kept"), CString(L"1"));
    EXPECT_EQ(ProfileValue(L"Root", L"Late"), CString(L"5"));
    EXPECT_EQ(ProfileValue(L"Root\\Section499", L"Key11"), CString(L"49911"));

    CKTKPropExchangeIniFile px(TRUE, nullptr, L"Root");
    px.SetFileName(FilePath());
    CKTKPropExchange* pSection = px.GetSection(L"Section123");
    int nValue = 0;
    // The default is -1 and the variable starts at 0, so neither can be mistaken for the stored
    // 12304.
    EXPECT_TRUE(PX_Int(pSection, L"Key4", nValue, -1));
    EXPECT_EQ(nValue, 12304);
    pSection->InternalRelease();
}

} // namespace
