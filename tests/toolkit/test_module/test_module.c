/* A library for the toolkit's module and visual-style tests. */
#include <windows.h>
#include <shlwapi.h>

/* Refuses a null pointer and a structure whose caller-set cbSize is too small, before writing
   anything. The version reported is 5.82. */
HRESULT WINAPI DllGetVersion(DLLVERSIONINFO* info)
{
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 82;
    info->dwBuildNumber = 1;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    return S_OK;
}

int WINAPI TestModuleAnswer(void)
{
    return 42;
}

/* Has the name and signature of the uxtheme function, so a function table pointed at this library
   finds it by name. */
BOOL WINAPI IsThemeActive(void)
{
    return TRUE;
}

/* Null buffers are skipped. lstrcpynW cuts each name to its buffer and terminates it. */
HRESULT WINAPI GetCurrentThemeName(LPWSTR file, int fileChars, LPWSTR color, int colorChars, LPWSTR size,
                                   int sizeChars)
{
    if (file)
        lstrcpynW(file, L"C:\\TestThemes\\TestModule.msstyles", fileChars);
    if (color)
        lstrcpynW(color, L"TestModuleColor", colorChars);
    if (size)
        lstrcpynW(size, L"TestModuleSize", sizeChars);
    return S_OK;
}
