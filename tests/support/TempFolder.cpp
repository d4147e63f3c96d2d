#include "TempFolder.h"

#include <windows.h>

#include <filesystem>

#include "framework/ModuleState.h"

namespace test_support {

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, base);
    // The process id keeps test programs run side by side apart.
    static int serial = 0;
    m_path.Format(L"%squadrelle-test-%lu-%d", base, ::GetCurrentProcessId(), ++serial);
    std::filesystem::create_directories(std::filesystem::path(m_path.GetString()));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(m_path.GetString()), ignored);
}

CurrentFolderScope::CurrentFolderScope(const CString& folder)
{
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    m_previous = current;
    ::SetCurrentDirectoryW(folder);
}

CurrentFolderScope::~CurrentFolderScope()
{
    ::SetCurrentDirectoryW(m_previous);
}

ProgramFolderScope::ProgramFolderScope(const CString& folder)
    : m_previous(AfxSetProgramFilesFolder(folder.GetString()))
{
}

ProgramFolderScope::~ProgramFolderScope()
{
    AfxSetProgramFilesFolder(m_previous);
}

} // namespace test_support
