#include <gtest/gtest.h>

#include <windows.h>

#include <dbghelp.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include "core/CrashHandler.h"
#include "framework/MessageBox.h"
#include "TempFolder.h"

namespace {

const CString kNotice = L"Sorry for the software error. We are recording the error log.";

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool IsMinidump(const std::filesystem::path& path)
{
    return FileBytes(path).rfind("MDMP", 0) == 0;
}

template <typename T>
T ReadAt(const std::string& bytes, size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The exception code of a dump's exception stream; 0 when it has none.
DWORD DumpExceptionCode(const std::filesystem::path& path)
{
    const std::string bytes = FileBytes(path);
    const auto streams = ReadAt<ULONG32>(bytes, 8);
    const auto directory = ReadAt<ULONG32>(bytes, 12);
    for (ULONG32 i = 0; i < streams; ++i) {
        const size_t entry = directory + i * 12;
        if (ReadAt<ULONG32>(bytes, entry) == ExceptionStream)
            return ReadAt<ULONG32>(bytes, ReadAt<ULONG32>(bytes, entry + 8) + 8);
    }
    return 0;
}

class CrashDump : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return std::filesystem::path(folder_.Path().GetString()); }

    // The program's folder; the current folder is another one, as after a
    // file dialog.
    test_support::TempFolder folder_;
    test_support::ProgramFolderScope programFolder_{folder_.Path()};
    test_support::TempFolder elsewhere_;
    test_support::CurrentFolderScope current_{elsewhere_.Path()};
    std::vector<MessageBoxRequest> boxes_;
    bool dumpBeforeAnswer_ = false;
    CMessageBoxResponderScope responder_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        dumpBeforeAnswer_ = std::filesystem::exists(Folder() / "crashdump.dmp");
        return IDOK;
    }};
};

// The dump is on disk before the notice opens: a failure while it is open
// ends the process.
TEST_F(CrashDump, WritesTheDumpInTheProgramsFolderThenShowsTheNotice)
{
    WriteCrashDump(CaptureExceptionContext(0));
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(kNotice, boxes_[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes_[0].type & MB_TYPEMASK);
    EXPECT_TRUE(dumpBeforeAnswer_);
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(elsewhere_.Path().GetString()) / "crashdump.dmp"));
}

TEST_F(CrashDump, ReplacesAnEarlierDump)
{
    std::ofstream(Folder() / "crashdump.dmp") << "an older dump that is longer than nothing";
    WriteCrashDump(CaptureExceptionContext(0));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

TEST_F(CrashDump, UnwritableDumpStillShowsTheNotice)
{
    std::filesystem::create_directory(Folder() / "crashdump.dmp");
    WriteCrashDump(CaptureExceptionContext(0));
    EXPECT_EQ(1u, boxes_.size());
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "crashdump.dmp"));
}

// An allocation that fails inside the report ends it with an exception. The
// report is given up all the same: another thread's failure is then
// reported, not kept waiting for ever.
TEST_F(CrashDump, AReportEndedByAFailedAllocationLetsAnotherThreadReport)
{
    // No dump can be written: each report is quick.
    std::filesystem::create_directory(Folder() / "crashdump.dmp");
    {
        CMessageBoxResponderScope failing([](const MessageBoxRequest&) -> int { throw std::bad_alloc(); });
        EXPECT_THROW(WriteCrashDump(CaptureExceptionContext(0)), std::bad_alloc);
    }
    HANDLE other = ::CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            WriteCrashDump(CaptureExceptionContext(0));
            return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(other, 30000));
    ::CloseHandle(other);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(kNotice, boxes_[0].text);
}

TEST(CrashContext, RecordsTheCallersAddress)
{
    EXCEPTION_POINTERS* pointers = CaptureExceptionContext(0xE0000001);
    ASSERT_NE(nullptr, pointers);
    EXPECT_EQ(0xE0000001u, pointers->ExceptionRecord->ExceptionCode);
    EXPECT_NE(nullptr, pointers->ExceptionRecord->ExceptionAddress);
    EXPECT_EQ(reinterpret_cast<DWORD64>(pointers->ExceptionRecord->ExceptionAddress), pointers->ContextRecord->Rip);
    EXPECT_EQ(static_cast<DWORD>(CONTEXT_CONTROL), pointers->ContextRecord->ContextFlags);
}

// The probe beside this test program, run in a folder of its own.
class CrashingProgram : public ::testing::Test {
protected:
    DWORD Run(const wchar_t* failure)
    {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::filesystem::path probe = std::filesystem::path(self).parent_path() / "crash_probe.exe";
        std::wstring command = L"\"" + probe.wstring() + L"\" " + failure;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(probe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder_.Path().GetString(), &startup, &process)) {
            ADD_FAILURE() << "cannot start " << probe.string();
            return 0;
        }
        // Writing the dump takes the probe close to a minute on a loaded machine.
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.hProcess, 180000));
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return exitCode;
    }

    std::filesystem::path Folder() const { return std::filesystem::path(folder_.Path().GetString()); }

    test_support::TempFolder folder_;
};

TEST_F(CrashingProgram, AccessViolationShowsTheNoticeOnceAndLeavesADump)
{
    EXPECT_EQ(1u, Run(L"access"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    ASSERT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), DumpExceptionCode(Folder() / "crashdump.dmp"));
}

// The notice's own message loop runs a handler that fails again: the
// process ends there, as an unhandled fault (the runtime gives a signal's
// handler one fault only), with the first failure's dump already written.
TEST_F(CrashingProgram, AFailureWhileTheNoticeIsOpenEndsTheProcessWithTheDumpWritten)
{
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), Run(L"again"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    ASSERT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), DumpExceptionCode(Folder() / "crashdump.dmp"));
}

// Another thread failing while the notice is open waits: the first
// failure's report, notice and dump, is the one the process ends with.
TEST_F(CrashingProgram, AnotherThreadFailingWhileTheNoticeIsOpenLeavesTheFirstReport)
{
    EXPECT_EQ(1u, Run(L"thread"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    ASSERT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
    EXPECT_EQ(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), DumpExceptionCode(Folder() / "crashdump.dmp"));
}

TEST_F(CrashingProgram, TerminateEndsWithExitCodeOneAfterOneNotice)
{
    EXPECT_EQ(1u, Run(L"terminate"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

// An abort is reported once; the runtime then ends the process with code 3.
TEST_F(CrashingProgram, AbortEndsWithExitCodeThreeAfterOneNotice)
{
    EXPECT_EQ(3u, Run(L"abort"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

// The runtime ends the process after an abort's report: another thread that
// fails before it has ended waits, and the abort's dump stays.
TEST_F(CrashingProgram, AnotherThreadFailingAfterAnAbortsReportLeavesIt)
{
    EXPECT_EQ(3u, Run(L"abortthread")) << "4: the dump was rewritten";
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

// Returning from the signal would run the instruction again, and report again.
TEST_F(CrashingProgram, IllegalInstructionEndsWithExitCodeOneAfterOneNotice)
{
    EXPECT_EQ(1u, Run(L"illegal"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n", FileBytes(Folder() / "notice.txt"));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

TEST_F(CrashingProgram, EveryFailedAllocationIsReportedAndReachesItsCaller)
{
    EXPECT_EQ(3u, Run(L"allocation"));
    EXPECT_EQ("Sorry for the software error. We are recording the error log.\n"
              "Sorry for the software error. We are recording the error log.\n",
              FileBytes(Folder() / "notice.txt"));
    EXPECT_TRUE(IsMinidump(Folder() / "crashdump.dmp"));
}

} // namespace
