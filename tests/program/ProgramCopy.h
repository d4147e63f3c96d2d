#pragma once
// The built program copied into a folder of its own under the temporary
// folder, with a settings file that names the processor to connect to.

#include <filesystem>
#include <string>

namespace program_test {

class ProgramCopy {
public:
    // Copies the program's folder; `address` is the processor's IPv4 address
    // (TCP, connect at start-up).
    explicit ProgramCopy(const std::string& address);
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // Empty when the copy could not be made.
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path Program() const { return m_folder / L"QUADRELLE.exe"; }
    const std::string& Problem() const { return m_problem; }

private:
    std::filesystem::path m_folder;
    std::string m_problem;
};

// The folder the build puts the program in.
std::filesystem::path BuiltProgramFolder();

} // namespace program_test
