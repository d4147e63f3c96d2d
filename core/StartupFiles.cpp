/*
 * Builds the settings file's path and creates the file when missing.
 */
#include "core/StartupFiles.h"

#include <windows.h>

#include <string>

#include "framework/ModuleState.h"

CString GetProgramFolder()
{
    return CString(AfxGetProgramFilesFolder().c_str());
}

CString GetSettingsFilePath()
{
    return GetProgramFolder() + L"TZQ71X.ini";
}

void CreateSettingsFileIfMissing(const CString& folder)
{
    // CREATE_NEW checks and creates in one step, so existing contents are never truncated.
    const HANDLE file = ::CreateFileW(folder + L"TZQ71X.ini", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
}
