// Files written whole through a temporary file and a rename, and what the
// operator is told when one cannot be written.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CStringPrinter.h"
#include "TempFolder.h"
#include "core/FileReplace.h"
#include "framework/MessageBox.h"

namespace {

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FileReplace : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return std::filesystem::path(static_cast<LPCTSTR>(folder_.Path())); }
    static CString Told(const std::filesystem::path& path)
    {
        return L"The file " + CString(path.wstring().c_str()) +
               L" could not be written. Any earlier copy of it is kept as it was.";
    }

    test_support::TempFolder folder_;
    std::vector<CString> boxes_;
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request.text);
        return IDOK;
    }};
};

TEST_F(FileReplace, TheNewContentsReplaceTheOldWhole)
{
    const std::filesystem::path file = Folder() / L"网格.txt";
    std::ofstream(file, std::ios::binary) << "a longer earlier text\r\n";
    EXPECT_TRUE(ReplaceFileOrTell(CString(file.wstring().c_str()), "new\r\n"));
    EXPECT_EQ("new\r\n", FileText(file));
    EXPECT_FALSE(std::filesystem::exists(file.wstring() + L".tmp"));
    EXPECT_TRUE(boxes_.empty());
}

// Whatever stops the write, the earlier file stays whole, no temporary
// file is left, and the operator is told. Each case's trouble lasts while
// what it returns is held.
TEST_F(FileReplace, AFileThatCannotBeWrittenKeepsItsEarlierContentsAndIsTold)
{
    const auto earlier = [](const std::filesystem::path& path) { std::ofstream(path, std::ios::binary) << "earlier"; };
    const struct {
        const char* name;
        const wchar_t* file;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> trouble;
    } cases[] = {
        {"folder gone", L"gone\\grid.txt", [](const std::filesystem::path&) { return nullptr; }},
        {"read-only file", L"read-only.txt",
         [&](const std::filesystem::path& path) {
             earlier(path);
             ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
             return nullptr;
         }},
        {"temporary file's place taken", L"taken.txt",
         [&](const std::filesystem::path& path) {
             earlier(path);
             std::filesystem::create_directory(path.wstring() + L".tmp");
             return nullptr;
         }},
        // The temporary file is made, and the disk fills while it is written.
        {"disk full part way", L"full.txt",
         [&](const std::filesystem::path& path) {
             earlier(path);
             return std::make_shared<DiskRoomScope>(2);
         }},
        // The temporary file is written whole, and the rename over a file
        // another program holds open is refused.
        {"file held open", L"held.txt",
         [&](const std::filesystem::path& path) -> std::shared_ptr<void> {
             earlier(path);
             const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
             EXPECT_NE(INVALID_HANDLE_VALUE, held);
             return std::shared_ptr<void>(held, ::CloseHandle);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        const std::filesystem::path file = Folder() / c.file;
        {
            const std::shared_ptr<void> trouble = c.trouble(file);
            const bool existed = std::filesystem::exists(file);
            EXPECT_FALSE(ReplaceFileOrTell(CString(file.wstring().c_str()), "new"));
            EXPECT_EQ(existed ? "earlier" : "", FileText(file));
            EXPECT_FALSE(std::filesystem::is_regular_file(file.wstring() + L".tmp"));
            EXPECT_EQ(std::vector<CString>{Told(file)}, boxes_);
        }
        ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A file written at every point moved is told about once while it cannot
// be written, and again only after a write of it has succeeded.
TEST_F(FileReplace, AFailingFileIsToldOnceUntilItIsWrittenAgain)
{
    const std::filesystem::path file = Folder() / L"auto.grid";
    const CString path(file.wstring().c_str());
    std::filesystem::create_directory(file.wstring() + L".tmp");
    EXPECT_FALSE(ReplaceFileOrTell(path, "1"));
    EXPECT_FALSE(ReplaceFileOrTell(path, "2"));
    EXPECT_EQ(1u, boxes_.size());

    std::filesystem::remove(file.wstring() + L".tmp");
    EXPECT_TRUE(ReplaceFileOrTell(path, "3"));
    std::filesystem::create_directory(file.wstring() + L".tmp");
    EXPECT_FALSE(ReplaceFileOrTell(path, "4"));
    EXPECT_EQ((std::vector<CString>{Told(file), Told(file)}), boxes_);
    EXPECT_EQ("3", FileText(file));
}

} // namespace
