/*
 * Converts paths with two functions that Wine adds to kernel32, looked up by name at run time
 * because Windows itself does not export them. A failed lookup or conversion gives an empty
 * string.
 */
#include "cef/WineHost.h"

#include <windows.h>

namespace {
using UnixNameFunction = char*(CDECL*)(LPCWSTR);
using DosNameFunction = WCHAR*(CDECL*)(LPCSTR);

void* WineFunction(const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name));
}
} // namespace

std::string UnixPathOf(const std::wstring& windowsPath)
{
    auto convert = reinterpret_cast<UnixNameFunction>(WineFunction("wine_get_unix_file_name"));
    if (!convert)
        return {};
    char* unixPath = convert(windowsPath.c_str());
    if (!unixPath)
        return {};
    std::string result = unixPath;
    // Wine allocates the returned name on the process heap and leaves freeing it to the caller,
    // hence the copy first.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::wstring WindowsPathOf(const std::string& unixPath)
{
    auto convert = reinterpret_cast<DosNameFunction>(WineFunction("wine_get_dos_file_name"));
    if (!convert)
        return {};
    WCHAR* dosPath = convert(unixPath.c_str());
    if (!dosPath)
        return {};
    std::wstring result = dosPath;
    HeapFree(GetProcessHeap(), 0, dosPath);
    // Long-path prefix off: programs are started by their plain path.
    if (result.rfind(L"\\\\?\\", 0) == 0)
        result.erase(0, 4);
    return result;
}
