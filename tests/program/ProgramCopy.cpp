#include "ProgramCopy.h"

#include <windows.h>

#include <fstream>
#include <system_error>

namespace program_test {

namespace {

std::filesystem::path NewFolder()
{
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = temp /
            (L"quadrelle-program-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(::GetTickCount() + attempt));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error))
            return folder;
    }
    return {};
}

// What run.sh writes: TCP to one address, connect at start-up.
void WriteSettings(const std::filesystem::path& file, const std::string& address)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[LASTIP]\nip=" << address << "\n[LASTPORT]\ncom=COM1\n[LASTCONNECT]\ncon=2\n[USEUDP]\nuse=0\n"
        << "[HISTORYIP]\nip=:" << address << "\n[CONNECT]\nhas_con=1\n";
}

} // namespace

std::filesystem::path BuiltProgramFolder()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / PROGRAM_FOLDER).lexically_normal();
}

ProgramCopy::ProgramCopy(const std::string& address)
{
    const std::filesystem::path built = BuiltProgramFolder();
    if (!std::filesystem::exists(built / L"QUADRELLE.exe")) {
        m_problem = "no program in " + built.string();
        return;
    }
    m_folder = NewFolder();
    if (m_folder.empty()) {
        m_problem = "no temporary folder";
        return;
    }
    // The debug information beside the program (90 MB) is for debuggers
    // only; the program runs without it.
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built, error)) {
        if (entry.path().filename() == L"QUADRELLE.debug")
            continue;
        std::filesystem::copy(entry.path(), m_folder / entry.path().filename(),
                              std::filesystem::copy_options::recursive, error);
        if (error) {
            m_problem = "copying " + entry.path().string() + ": " + error.message();
            return;
        }
    }
    if (error) {
        m_problem = "listing " + built.string() + ": " + error.message();
        return;
    }
    // Whatever settings a run by hand left in the build are replaced.
    WriteSettings(m_folder / L"TZQ71X.ini", address);
}

ProgramCopy::~ProgramCopy()
{
    if (m_folder.empty())
        return;
    // A program that just ended may hold its files for a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        if (!error)
            return;
        ::Sleep(100);
    }
}

} // namespace program_test
