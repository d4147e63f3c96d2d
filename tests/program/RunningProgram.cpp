/*
 * Starts the program under test, watches it from outside and reports what it leaves behind. Start
 * fills m_process, and the other methods work from its handle or process id. Window searches list
 * the top-level windows again on each call, so WaitFor can poll a caller's search until it yields
 * a window, the program ends or time runs out. Failures are returned as text, with Describe adding
 * what is on screen. The process handle stays open until the destructor, so the exit code and
 * leftovers can still be read after the program has ended.
 */
#include "RunningProgram.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>
#include <sstream>

#include "OtherProcessWindows.h"

namespace program_test {

namespace {

constexpr DWORD kPollMs = 50;

std::string Narrow(const std::wstring& text)
{
    // The length -1 makes the size include the terminating null: "ab" gives 3, so the string gets
    // 2 characters. An empty text gives 1 and skips the second call; a failed conversion gives 0
    // and an empty string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
    bool hiddenToo = false;
};

BOOL CALLBACK CollectTopWindow(HWND window, LPARAM search)
{
    auto* found = reinterpret_cast<WindowSearch*>(search);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // Hidden windows are left out unless asked for, since a dialog may exist long before it shows
    // or stay hidden after use.
    if (owner == found->processId && (found->hiddenToo || ::IsWindowVisible(window)))
        found->windows.push_back(window);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

std::string ReadWholeFile(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    // Reads until nothing more comes instead of asking for the size, because files under /proc
    // report a size of 0. The limit is tested before each read, so the text may pass 65536 bytes
    // by less than one chunk.
    while (text.size() < 65536 && ::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        text.append(chunk, read);
    ::CloseHandle(file);
    return text;
}

// The Unix path of this Wine prefix's temporary folder, ending in '/'. The
// program started from here makes its browser profiles in it; a program of
// another prefix (each pointer slot has its own, with its own Wine server)
// may have the same process id.
std::string UnixTempFolder()
{
    using UnixNameFunction = char*(CDECL*)(LPCWSTR);
    // Only Wine's kernel32 exports this function; elsewhere the pointer is null and the folder
    // comes back empty.
    const auto convert = reinterpret_cast<UnixNameFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    // A length above MAX_PATH is the size the buffer would have needed, not a path that was
    // written.
    if (!convert || length == 0 || length > MAX_PATH)
        return {};
    char* unixPath = convert(temp);
    if (!unixPath)
        return {};
    // Copied first, because the converted path lives on the process heap and is freed on the next
    // line.
    std::string folder = unixPath;
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Linux processes seen through drive Z: whose command line holds `marker`.
std::vector<std::string> LinuxProcessesWith(const std::string& marker)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::wstring name = entry.cFileName;
        // Processes are the entries named by digits alone; this passes over "self", "meminfo" and
        // the like.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](wchar_t c) { return std::iswdigit(c); }))
            continue;
        // A process that ended since the listing reads as empty text and so does not match.
        std::string line = ReadWholeFile(L"Z:\\proc\\" + name + L"\\cmdline");
        if (line.find(marker) == std::string::npos)
            continue;
        // The arguments in cmdline are separated by null bytes, which would cut the line short in
        // a printed message.
        std::replace(line.begin(), line.end(), '\0', ' ');
        found.push_back("linux process " + Narrow(name) + ": " + line.substr(0, 200));
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return found;
}

} // namespace

RunningProgram::~RunningProgram()
{
    if (!m_process.hProcess)
        return;
    // Termination is only requested by the first call, hence the wait. The fixture declares its
    // ProgramCopy before this object, so the program is ended here before its folder is removed.
    if (!Ended()) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, 10000);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

bool RunningProgram::Start(const std::filesystem::path& program, std::string* problem,
                           const std::filesystem::path& startIn)
{
    // The quotes keep a path with spaces in one argument. The string is not const because
    // CreateProcessW may write into the command line it is given.
    std::wstring command = L"\"" + program.wstring() + L"\"";
    const std::wstring folder = (startIn.empty() ? program.parent_path() : startIn).wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                         &m_process))
        return true;
    *problem = "cannot start " + Narrow(program.wstring()) + ", error " + std::to_string(::GetLastError());
    return false;
}

bool RunningProgram::Ended() const
{
    // A timeout of 0 asks for the state without waiting.
    return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0;
}

std::vector<HWND> RunningProgram::Windows() const
{
    WindowSearch search{m_process.dwProcessId, {}};
    ::EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

HWND RunningProgram::FindAny(const std::function<bool(HWND)>& match) const
{
    WindowSearch search{m_process.dwProcessId, {}, true};
    ::EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.windows)
        if (match(window))
            return window;
    return nullptr;
}

HWND RunningProgram::Find(const std::function<bool(HWND)>& match) const
{
    for (HWND window : Windows())
        if (match(window))
            return window;
    return nullptr;
}

HWND RunningProgram::WaitFor(
    const std::function<HWND()>& find, DWORD timeoutMs, const std::string& what, std::string* problem) const
{
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        // The search comes before both checks, so it runs at least once even with a timeout of 0.
        // It may also act: AnswerMessageBox repeats an untaken click from inside its search.
        if (HWND window = find())
            return window;
        if (Ended()) {
            DWORD code = 0;
            ::GetExitCodeProcess(m_process.hProcess, &code);
            std::ostringstream text;
            // Hexadecimal makes crash codes recognisable, such as 0xc0000005 for an access
            // violation.
            text << "the program ended (exit code 0x" << std::hex << code << ") before " << what;
            *problem = text.str();
            return nullptr;
        }
        if (::GetTickCount64() - start >= timeoutMs) {
            *problem = "no " + what + " within " + std::to_string(timeoutMs) + " ms; the program shows " + Describe();
            return nullptr;
        }
        ::Sleep(kPollMs);
    }
}

std::string RunningProgram::Describe() const
{
    std::string text;
    for (HWND window : Windows()) {
        text += text.empty() ? "" : ", ";
        text += Narrow(ClassOf(window)) + " \"" + Narrow(TextOf(window)) + "\"";
        if (IsMessageBox(window))
            text += " saying \"" + Narrow(MessageBoxText(window)) + "\"";
    }
    if (text.empty())
        return "no window";
    // Where the keys go: the foreground window, and the focus of its thread.
    const auto name = [](HWND window) {
        if (!window)
            return std::string("none");
        return Narrow(ClassOf(window)) + " \"" + Narrow(TextOf(window)) + "\" id " +
               std::to_string(::GetDlgCtrlID(window)) + (::IsWindowEnabled(window) ? "" : " (disabled)");
    };
    HWND foreground = ::GetForegroundWindow();
    DWORD foregroundProcess = 0;
    const DWORD foregroundThread = ::GetWindowThreadProcessId(foreground, &foregroundProcess);
    GUITHREADINFO info{};
    // The call fails unless the size is set; the zeroed fields then read as "none".
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(Windows().front(), nullptr), &info);
    text += "; foreground " + name(foreground) +
            (foregroundProcess == m_process.dwProcessId ? "" : " of another process (thread " +
                                                                   std::to_string(foregroundThread) + ")");
    text += "; active " + name(info.hwndActive) + ", focus " + name(info.hwndFocus) + ", capture " +
            name(info.hwndCapture);
    return text;
}

bool RunningProgram::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    // On a timeout exitCode keeps the caller's value.
    if (::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    ::GetExitCodeProcess(m_process.hProcess, exitCode);
    return true;
}

std::vector<std::string> RunningProgram::LeftoverProcesses() const
{
    std::vector<std::string> found;
    // Wine starts the process behind the desktop window on behalf of the
    // first program that needs one, so it may be the program's child; it
    // belongs to the desktop, not to the program.
    DWORD desktopProcess = 0;
    ::GetWindowThreadProcessId(::GetDesktopWindow(), &desktopProcess);
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W entry{};
        // Process32FirstW fails if the size is not set beforehand.
        entry.dwSize = sizeof entry;
        // A child keeps its parent's id after the parent has ended, and the open process handle
        // keeps that id from being reused, so this also works after the exit.
        for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
            if (entry.th32ParentProcessID == m_process.dwProcessId && entry.th32ProcessID != desktopProcess)
                found.push_back("windows process " + std::to_string(entry.th32ProcessID) + ": " + Narrow(entry.szExeFile));
        ::CloseHandle(snapshot);
    }
    // The closing dash keeps process 312 from matching the profile folder of process 3120.
    const std::vector<std::string> browsers =
        LinuxProcessesWith(UnixTempFolder() + "quadrelle-browser-" + std::to_string(m_process.dwProcessId) + "-");
    found.insert(found.end(), browsers.begin(), browsers.end());
    return found;
}

} // namespace program_test
