// Installs the crash handlers as the program does at start-up, with the
// current folder as the program's folder, answers the notice by appending
// its text to "notice.txt" in the current folder, then fails the way its
// argument names: "access" (write through a null pointer), "again" (the same,
// and again while the notice is open), "thread" (the same, and another
// thread fails in another way while the notice is open), "terminate" (std::terminate), "abort"
// (std::abort), "abortthread" (an abort's report, then another thread fails
// before the process ends as the runtime ends an abort: exit code 3, or 4
// when the abort's dump was touched meanwhile), "illegal" (an undefined
// instruction) or "allocation" (two
// allocations the system cannot satisfy, each caught; the probe then ends
// with exit code 3).

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "core/CrashHandler.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"

namespace {

void WriteThroughNull()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* failure = argc > 1 ? argv[1] : "";
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    AfxSetProgramFilesFolder(std::wstring(current) + L"\\");
    CCrashHandler handler;
    handler.InstallProcessHandlers();
    handler.InstallThreadHandlers();
    static const bool failAgain = std::strcmp(failure, "again") == 0;
    static const bool failOnThread = std::strcmp(failure, "thread") == 0;
    AfxSetMessageBoxResponder([](const MessageBoxRequest& request) {
        if (FILE* notice = std::fopen("notice.txt", "ab")) {
            const CStringA text = Encoding::ToUtf8(request.text);
            std::fprintf(notice, "%s\n", text.GetString());
            std::fclose(notice);
        }
        if (failAgain)
            WriteThroughNull();
        if (failOnThread) {
            // Time enough for that thread's report to start, were it not held.
            HANDLE other = ::CreateThread(
                nullptr, 0, [](void*) -> DWORD { __builtin_trap(); }, nullptr, 0, nullptr);
            ::WaitForSingleObject(other, 5000);
        }
        return IDOK;
    });
    if (std::strcmp(failure, "access") == 0 || failAgain || failOnThread) {
        WriteThroughNull();
    } else if (std::strcmp(failure, "terminate") == 0) {
        std::terminate();
    } else if (std::strcmp(failure, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(failure, "abortthread") == 0) {
        // What std::abort does: the signal's handler, then the end of the
        // process, here held open for another thread's failure. A report of
        // that failure would start by rewriting the dump.
        std::raise(SIGABRT);
        WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
        ::GetFileAttributesExW(L"crashdump.dmp", GetFileExInfoStandard, &before);
        HANDLE other = ::CreateThread(
            nullptr, 0, [](void*) -> DWORD { __builtin_trap(); }, nullptr, 0, nullptr);
        ::WaitForSingleObject(other, 2000);
        ::GetFileAttributesExW(L"crashdump.dmp", GetFileExInfoStandard, &after);
        const bool touched = std::memcmp(&before, &after, sizeof before) != 0;
        _exit(touched ? 4 : 3);
    } else if (std::strcmp(failure, "illegal") == 0) {
        __builtin_trap();
    } else if (std::strcmp(failure, "allocation") == 0) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                volatile size_t huge = size_t{1} << 60;
                delete[] new char[huge];
            } catch (const std::bad_alloc&) {
            }
        }
        return 3;
    }
    return 2;
}
