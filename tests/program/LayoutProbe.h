#pragma once
// The layout check of the running program's live windows: a probe library
// hooked into the program's window thread checks a window when asked and
// hands its findings back through a file in the program's folder.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace program_test {

struct LayoutFinding {
    std::wstring window, controlId, text, fault;
};

class LayoutProbe {
public:
    // Hooks the probe into thread `threadId` of the program in `programFolder`.
    LayoutProbe(DWORD processId, DWORD threadId, const std::filesystem::path& programFolder);
    ~LayoutProbe();
    LayoutProbe(const LayoutProbe&) = delete;
    LayoutProbe& operator=(const LayoutProbe&) = delete;

    // Empty when the probe is hooked in.
    const std::string& Problem() const { return m_problem; }

    // Checks `window` and what it shows; false, with the reason, when no
    // findings come back within `timeoutMs`.
    bool Check(HWND window, DWORD timeoutMs, std::vector<LayoutFinding>* findings, std::string* problem);

private:
    DWORD m_processId;
    std::filesystem::path m_folder;
    HMODULE m_library = nullptr;
    HHOOK m_hook = nullptr;
    WPARAM m_requests = 0;
    std::string m_problem;
};

} // namespace program_test
