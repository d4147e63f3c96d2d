/*
 * Starts a program with its error output redirected to errors.txt in the given folder, waits for
 * it to end and reads the file back. The exit code and the errors are filled in only when it ended
 * in time; otherwise the reason is set, and a program still running is terminated.
 */
#include "RefusedRun.h"

namespace test_support {

namespace {

// Bounds the wait after TerminateProcess, which returns before the process is gone.
constexpr DWORD kEndMs = 10000;

std::string ReadAll(const std::wstring& path)
{
    std::string text;
    HANDLE hRead = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hRead == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD dwRead = 0;
    // A successful read of zero bytes marks the end of the file.
    while (::ReadFile(hRead, buffer, sizeof(buffer), &dwRead, nullptr) && dwRead > 0)
        text.append(buffer, dwRead);
    ::CloseHandle(hRead);
    return text;
}

} // namespace

bool RunUntilRefused(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder,
                     DWORD timeoutMs, RefusedRun* run, std::string* problem)
{
    const std::wstring errorsPath = folder + L"\\errors.txt";
    // TRUE makes the handle inheritable; the child can write to it because CreateProcessW is told
    // to pass such handles on.
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE hErrors = ::CreateFileW(errorsPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hErrors == INVALID_HANDLE_VALUE) {
        *problem = "no file for the program's error output";
        return false;
    }
    // CreateProcessW may write into its command line, so it gets a string of its own; the quotes
    // keep a path with spaces one argument.
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = hErrors;
    PROCESS_INFORMATION process{};
    const BOOL bStarted = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                           folder.c_str(), &startup, &process);
    ::CloseHandle(hErrors);
    if (!bStarted) {
        *problem = "the program does not start";
        return false;
    }
    const bool bEnded = ::WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
    if (bEnded) {
        ::GetExitCodeProcess(process.hProcess, &run->dwExitCode);
        run->errors = ReadAll(errorsPath);
    } else {
        *problem = "the program keeps running";
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, kEndMs);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return bEnded;
}

} // namespace test_support
