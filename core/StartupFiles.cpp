#include "core/StartupFiles.h"

#include <windows.h>

#include <string>

#include "framework/ModuleState.h"

CString GetProgramFolder()
{
    const std::wstring path = AfxGetModuleFilePath();
    return CString(path.substr(0, path.find_last_of(L"\\/") + 1).c_str());
}

CString GetSettingsFilePath()
{
    return GetProgramFolder() + L"TZQ71X.ini";
}

void CreateSettingsFileIfMissing(const CString& folder)
{
    const HANDLE file = ::CreateFileW(folder + L"TZQ71X.ini", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
}
