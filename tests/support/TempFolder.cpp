#include "TempFolder.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "framework/ModuleState.h"

namespace test_support {

namespace {

// Removes a folder with everything in it, read-only files too, however long
// the paths inside it (the standard library's removal stops at 260
// characters and leaves such a folder behind).
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                RemoveTree(path);
            } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                ::RemoveDirectoryW(path.c_str());
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

} // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, base);
    // The process id keeps test programs run side by side apart. Wine gives
    // a later run the same id, so what an ended run left is removed first.
    static int serial = 0;
    m_path.Format(L"%squadrelle-test-%lu-%d", base, ::GetCurrentProcessId(), ++serial);
    RemoveTree(m_path.GetString());
    std::filesystem::create_directories(std::filesystem::path(m_path.GetString()));
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path.GetString());
}

std::wstring TempFolder::Nested(int depth) const
{
    std::filesystem::path folder(m_path.GetString());
    for (int i = 0; i < depth; ++i)
        folder /= std::wstring(100, static_cast<wchar_t>(L'a' + i));
    std::filesystem::create_directories(folder);
    return folder.wstring();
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
