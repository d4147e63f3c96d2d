// The layout check run inside the program: the program test hooks this
// library into the program's window thread, and a posted probe message makes
// it check the window it was posted to. Inside the program the controls' own
// fonts and their item texts can be read, which no other process can do.
// The findings go to a file in the program's folder.

#include <windows.h>

#include <string>

#include "LayoutCheck.h"
#include "LayoutProbeProtocol.h"

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// A field holds no tab or line break of its own.
std::wstring Field(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\r' || c == L'\n')
            c = L' ';
    return text;
}

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

void WriteWhole(const std::wstring& path, const std::string& contents)
{
    const std::wstring partial = path + L".part";
    HANDLE file = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const bool whole = ::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                       written == contents.size();
    ::CloseHandle(file);
    if (whole)
        ::MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void Check(HWND window, WPARAM number)
{
    wchar_t name[256] = {};
    ::GetWindowTextW(window, name, 256);
    // Every Chinese text is reported; the test knows which ones the program
    // keeps.
    layout_check::Options options;
    std::string lines;
    for (const auto& finding : layout_check::CheckWindow(window, name, options))
        lines += Utf8(Field(finding.window) + L"\t" + std::to_wstring(finding.controlId) + L"\t" + Field(finding.text) +
                      L"\t" + Field(finding.fault)) +
                 "\n";
    WriteWhole(program_test::LayoutProbeFile(ProgramFolder(), ::GetCurrentProcessId(), number), lines);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK LayoutProbeHook(int code, WPARAM removal, LPARAM data)
{
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == program_test::LayoutProbeMessage()) {
        Check(message->hwnd, message->wParam);
        message->message = WM_NULL;
    }
    return ::CallNextHookEx(nullptr, code, removal, data);
}
