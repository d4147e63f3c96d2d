#pragma once
// The program started as a process of its own, watched from outside: its
// windows, its end and exit code, and what it leaves running.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace program_test {

class RunningProgram {
public:
    RunningProgram() = default;
    // A program still running is ended (the test has failed by then).
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Starts `program` in `startIn`, as from a shortcut whose start-in
    // folder it is; empty: the program's own folder.
    bool Start(const std::filesystem::path& program, std::string* problem,
               const std::filesystem::path& startIn = {});

    HANDLE Process() const { return m_process.hProcess; }
    DWORD Id() const { return m_process.dwProcessId; }
    bool Ended() const;

    // The program's visible top-level windows.
    std::vector<HWND> Windows() const;
    // Waits until `find` gives a window; null when the time runs out or the
    // program ends first, with the reason (and the windows it shows) in
    // *problem.
    HWND WaitFor(const std::function<HWND()>& find, DWORD timeoutMs, const std::string& what, std::string* problem) const;
    // The first visible window of the program that `match` accepts.
    HWND Find(const std::function<bool(HWND)>& match) const;
    // The same among all its top-level windows, hidden ones too.
    HWND FindAny(const std::function<bool(HWND)>& match) const;
    // The visible windows, each as class "text", for failure messages.
    std::string Describe() const;

    // Waits for the end; false when the program still runs after timeoutMs.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode) const;
    // What the program started that still runs: Windows processes whose
    // parent it is, and Linux processes of its browser (whose profile folder
    // is named after the program's process id).
    std::vector<std::string> LeftoverProcesses() const;

private:
    PROCESS_INFORMATION m_process{};
};

} // namespace program_test
