/*
 * Installs a message hook from a library in a thread of another process, then asks it for window
 * checks one at a time. The constructor loads the library and hooks it in; a failure there is kept
 * as text and returned by each later check. A check posts a numbered message to the window, polls
 * for the file named after that number, parses its lines into findings and deletes it. Process,
 * folder and number together form the file name, so both sides must build it alike.
 */
#include "LayoutProbe.h"

#include <fstream>
#include <sstream>

#include "LayoutProbeProtocol.h"

namespace program_test {

namespace {

constexpr DWORD kPollMs = 50;

std::filesystem::path ProbeLibrary()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / L"layout_probe.dll";
}

std::wstring Wide(const std::string& text)
{
    // The first call only measures and the second converts. The length is passed explicitly, so no
    // terminator is counted, and an empty text gives an empty result.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(size, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::vector<std::wstring> Fields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    std::wistringstream stream(line);
    // An empty field between two tabs is kept, but a tab at the end of the line yields no further
    // field: "a\t\tb" gives three fields, "a\t" gives one.
    for (std::wstring field; std::getline(stream, field, L'\t');)
        fields.push_back(field);
    return fields;
}

} // namespace

LayoutProbe::LayoutProbe(DWORD processId, DWORD threadId, const std::filesystem::path& programFolder)
    : m_processId(processId), m_folder(programFolder)
{
    const std::filesystem::path library = ProbeLibrary();
    // A hook on another process's thread must live in a library the system can load there. It is
    // loaded here too, to obtain the module handle and the procedure's address.
    m_library = ::LoadLibraryW(library.c_str());
    // Through the generic function pointer type: the hook's own type differs from FARPROC.
    const auto procedure = m_library ? reinterpret_cast<void (*)()>(::GetProcAddress(m_library, kLayoutProbeHookName))
                                     : nullptr;
    const auto hook = reinterpret_cast<HOOKPROC>(procedure);
    // This kind of hook sees messages as the thread takes them from its queue, which is why Check
    // posts its message instead of sending it.
    if (hook)
        m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, hook, m_library, threadId);
    if (!m_hook)
        m_problem = "the layout probe " + library.string() + " is not hooked in, error " +
                    std::to_string(::GetLastError());
}

LayoutProbe::~LayoutProbe()
{
    // The hook goes first, because its procedure lies in the library released next.
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    if (m_library)
        ::FreeLibrary(m_library);
}

bool LayoutProbe::Check(HWND window, DWORD timeoutMs, std::vector<LayoutFinding>* findings, std::string* problem)
{
    // A fresh number for each request keeps the late file of a check that timed out from being
    // taken for the answer to a later one.
    const WPARAM number = ++m_requests;
    const std::filesystem::path file = LayoutProbeFile(m_folder.wstring(), m_processId, number);
    if (!m_hook || !::PostMessageW(window, LayoutProbeMessage(), number, 0)) {
        *problem = m_hook ? "the probe's message cannot be posted" : m_problem;
        return false;
    }
    const ULONGLONG start = ::GetTickCount64();
    std::error_code error;
    // With the error argument a failed lookup counts as "not there yet" instead of throwing. The
    // file is looked for before the clock, so even a timeout of 0 looks once.
    while (!std::filesystem::exists(file, error)) {
        if (::GetTickCount64() - start >= timeoutMs) {
            *problem = "no layout findings within " + std::to_string(timeoutMs) + " ms";
            return false;
        }
        ::Sleep(kPollMs);
    }
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::wstring> fields = Fields(Wide(line));
        // Lines with another number of fields are skipped. Findings are added to what the caller's
        // vector already holds, and an empty file still counts as a successful check.
        if (fields.size() == 4)
            findings->push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    // Windows would refuse to delete the file while this stream holds it open.
    in.close();
    std::filesystem::remove(file, error);
    return true;
}

} // namespace program_test
