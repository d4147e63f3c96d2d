/*
 * Starts the browser through a bash script and ties its life to a loopback socket. Start makes a
 * profile folder, listens on a free port, launches the shell, waits for it to connect back and
 * then polls the folder for the browser's port file. The shell blocks on reading the socket, so
 * closing it in Stop is enough to set off the clean-up part of the script. Each failure after the
 * first step of Start goes through Stop.
 */
#include <winsock2.h>

#include "cef/BrowserProcess.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "cef/WineHost.h"

namespace {
// Chromium's options for a window-less, quiet browser that opens local files.
const char* const kBrowserOptions[] = {
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--remote-debugging-address=127.0.0.1",
    "--remote-debugging-port=0",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-extensions",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--mute-audio",
    "--hide-scrollbars",
    "--allow-file-access-from-files",
};

// Inside single quotes the shell takes every character as it is, except the quote itself. That one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Returns a folder that this call has created, or an empty string. CreateDirectoryW fails for a
// name that exists, so a taken name leads to the next attempt, with the number at its end one
// higher.
std::wstring NewProfileFolder()
{
    // Asked for its size first, the temporary folder comes whole; without
    // one (the system refuses a path too long for it) there is no profile.
    const DWORD size = GetTempPathW(0, nullptr);
    std::wstring temp(size, L'\0');
    const DWORD length = size ? GetTempPathW(size, temp.data()) : 0;
    if (length == 0 || length >= size)
        return {};
    temp.resize(length);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring folder = temp + L"quadrelle-browser-" + std::to_wstring(GetCurrentProcessId()) +
            L"-" + std::to_wstring(GetTickCount() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
    }
    return {};
}

std::string ReadFile(const std::wstring& path)
{
    // The browser may still have the file open, so all kinds of sharing are allowed; a narrower
    // mode could make the open fail.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // A single read of at most 4096 bytes, enough for the short port and pid files. A failed read
    // leaves the count at 0 and so gives an empty string.
    std::string text(4096, '\0');
    DWORD read = 0;
    ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
}
} // namespace

bool CBrowserProcess::Start(const std::string& browserPath, int timeoutMs)
{
    m_profileFolder = NewProfileFolder();
    std::string profile = UnixPathOf(m_profileFolder);
    std::wstring shell = WindowsPathOf("/bin/bash");
    unsigned short watchPort = ListenForWatcher();
    if (m_profileFolder.empty() || profile.empty() || shell.empty() || !watchPort) {
        Stop();
        return false;
    }

    // The environment comes from Windows, so the search path is set first.
    // The browser gets a session (and process group) of its own, so that the
    // watcher can end it with all its children.
    std::ostringstream script;
    // The /dev/tcp path is a feature of bash itself, so another shell would not do. If the
    // connection fails the script exits before any browser is started.
    script << "PATH=/usr/local/bin:/usr/bin:/bin; export PATH; exec 3<>/dev/tcp/127.0.0.1/" << watchPort
           << " || exit 1; setsid " << Quoted(browserPath);
    for (const char* option : kBrowserOptions)
        script << ' ' << option;
    // $! is also the id of the new process group, hence the minus sign in the kill commands. cat
    // returns when this process's end of the socket closes. The group then gets TERM, up to 30
    // checks 0.1 seconds apart (about 3 seconds), and KILL. The folder goes last, since a living
    // browser could still write to it.
    script << ' ' << Quoted("--user-data-dir=" + profile) << " about:blank </dev/null >/dev/null 2>&1 3<&- & p=$!; "
           << "echo $p > " << Quoted(profile + "/browser.pid") << "; cat <&3 >/dev/null; "
           << "kill -TERM -$p 2>/dev/null; i=0; "
           << "while kill -0 -$p 2>/dev/null && [ $i -lt 30 ]; do sleep 0.1; i=$((i+1)); done; "
           << "kill -KILL -$p 2>/dev/null; rm -rf " << Quoted(profile);

    // No other shell reads this line first, so $p and $! reach bash as written. The double quotes
    // make the script one argument, which is why the script itself quotes with single ones.
    std::string commandLine = "bash -c \"" + script.str() + "\"";
    std::wstring wideCommand(commandLine.begin(), commandLine.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write to its command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(
            shell.c_str(), wideCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        Stop();
        return false;
    }
    // Closing the handles does not end the shell; from here on it is steered through the socket
    // alone.
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    if (!AcceptWatcher(timeoutMs)) {
        Stop();
        return false;
    }

    // This wait counts timeoutMs anew, after the one in AcceptWatcher: 1000 gives 20 tries, 50 ms
    // apart.
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (ReadEndpoint())
            return true;
        Sleep(50);
    }
    Stop();
    return false;
}

unsigned short CBrowserProcess::ListenForWatcher()
{
    // Winsock stays started for the process (the DevTools connection uses it).
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 0;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listener == INVALID_SOCKET)
        return 0;
    // The port stays 0, so bind picks a free one and getsockname reads it back. A socket left open
    // by a failure here is closed by Stop, which Start calls on a result of 0.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 1) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool CBrowserProcess::AcceptWatcher(int timeoutMs)
{
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(m_listener, &ready);
    // Split into seconds and microseconds: 2500 ms becomes 2 and 500000.
    timeval timeout = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    if (select(0, &ready, nullptr, nullptr, &timeout) != 1)
        return false;
    m_watcher = accept(m_listener, nullptr, nullptr);
    // One connection is all that is needed, so the port is closed to others once the accept has
    // been tried.
    closesocket(m_listener);
    m_listener = INVALID_SOCKET;
    return m_watcher != INVALID_SOCKET;
}

bool CBrowserProcess::ReadEndpoint()
{
    // The file holds the port and then the path. While it is absent or only partly written, the
    // extraction or the checks fail and Start tries again.
    std::istringstream active(ReadFile(m_profileFolder + L"\\DevToolsActivePort"));
    int port = 0;
    std::string path;
    if (!(active >> port >> path) || port <= 0 || path.empty())
        return false;
    m_port = static_cast<unsigned short>(port);
    m_endpointPath = path;
    // A Unix process id, written by the script. If its file cannot be read, atoi turns the empty
    // text into 0.
    m_processId = std::atoi(ReadFile(m_profileFolder + L"\\browser.pid").c_str());
    return true;
}

// Can be called repeatedly, as the destructor does after an explicit call: closed sockets are
// marked invalid and skipped.
void CBrowserProcess::Stop()
{
    for (uintptr_t* socket : {&m_listener, &m_watcher}) {
        if (*socket == INVALID_SOCKET)
            continue;
        closesocket(*socket);
        *socket = INVALID_SOCKET;
    }
    m_port = 0;
    m_processId = 0;
}
