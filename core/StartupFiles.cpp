#include "core/StartupFiles.h"

#include <windows.h>

#include <string>

CString GetProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return CString(path.substr(0, path.find_last_of(L"\\/") + 1).c_str());
}

void CreateSettingsFileIfMissing(const CString& folder)
{
    const HANDLE file = ::CreateFileW(folder + L"TZQ71X.ini", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
}
