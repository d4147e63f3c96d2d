/*
 * Sorts the running Windows into a generation number and combines it with the desktop theme to
 * answer how owner-drawn menus should look. Version numbers become a generation by table lookup,
 * and the theme is judged by the ending of a registry string. Both results are worked out on first
 * use and kept in function-local statics, so a theme change while the program runs does not reach
 * the style questions.
 */
#include "controls/MenuStyle.h"

#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Plus!\\Themes\\Current";
constexpr wchar_t kClassicThemeEnding[] = L"Windows Classic.theme";
constexpr DWORD kThemeValueBytes = 260;

struct NtVersion {
    DWORD major;
    DWORD minor; // ~0u: any minor version
    int generation;
};

constexpr NtVersion kNtVersions[] = {
    {4, ~0u, kOsNt4},
    {5, 0, kOsWin2000},
    {5, 1, kOsWinXp},
};

struct Win9xVersion {
    DWORD major;
    DWORD minor;
    int generation;
};

constexpr Win9xVersion kWin9xVersions[] = {
    {4, 10, kOsWin98},
    {4, 90, kOsWinMe},
};

} // namespace

int OsGenerationFromVersion(DWORD getVersionResult, const OSVERSIONINFOA& version)
{
    // The family has to be settled first, because major version 4 belongs to both NT 4 and Windows
    // 9x. GetVersion sets the top bit for the non-NT family.
    const bool win9xFamily = (getVersionResult & 0x80000000u) != 0;
    if (!win9xFamily) {
        for (const NtVersion& nt : kNtVersions)
            if (version.dwMajorVersion == nt.major && (nt.minor == ~0u || version.dwMinorVersion == nt.minor))
                return nt.generation;
        // Versions without a row end here: 5.2 and 6.1, for example, both give kOsNtOther.
        return kOsNtOther;
    }
    // The low byte of GetVersion's result is the major version, so a 3 there gives kOsWin3.
    if (LOBYTE(LOWORD(getVersionResult)) < 4)
        return kOsWin3;
    for (const Win9xVersion& w : kWin9xVersions)
        if (version.dwMajorVersion == w.major && version.dwMinorVersion == w.minor)
            return w.generation;
    return kOsWin95Other;
}

int DetectOsGeneration()
{
    const DWORD result = ::GetVersion();
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExA(&version);
#pragma GCC diagnostic pop
    return OsGenerationFromVersion(result, version);
}

int CurrentOsGeneration()
{
    static const int generation = DetectOsGeneration();
    return generation;
}

bool IsClassicThemeFile(LPCWSTR themePath)
{
    if (!themePath)
        return false;
    const std::wstring path(themePath);
    const std::wstring ending(kClassicThemeEnding);
    // Without this check the subtraction below would wrap around for a short path and substr would
    // throw.
    if (path.size() < ending.size())
        return false;
    const std::wstring tail = path.substr(path.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i)
        if (std::towlower(tail[i]) != std::towlower(ending[i]))
            return false;
    return true;
}

bool ReadClassicDesktopTheme()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // 260 bytes are 130 characters, and the array has 131. The zeroed last one ends the string
    // even when the registry data was stored without a terminator.
    wchar_t value[kThemeValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD type = 0;
    DWORD size = kThemeValueBytes;
    const LONG status = ::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    // A value longer than the buffer also arrives here as a failure and counts as not classic.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    return IsClassicThemeFile(value);
}

BOOL IsClassicDesktopTheme()
{
    static const bool classic = ReadClassicDesktopTheme();
    return classic;
}

bool HasThreeDimensionalMenus()
{
    // Depends on the order of the enumeration: kOsWin3 (0) and kOsNtOther (1) must stay below
    // kOsWin95Other (2).
    return CurrentOsGeneration() >= kOsWin95Other;
}

bool IsThemedXp()
{
    return CurrentOsGeneration() == kOsWinXp && !IsClassicDesktopTheme();
}

bool UseFlatStyle()
{
    return IsThemedXp();
}

COLORREF BlendTowardWhite(COLORREF color, double factor)
{
    // Written as a negated range test so that a NaN factor, which fails every comparison, is
    // turned away too.
    if (!(factor > 0.0 && factor <= 1.0))
        return color;
    // A channel of 100 with factor 0.5 becomes 100 + 155 * 0.5 = 177.5, cut to 177; 255 stays 255.
    const auto lift = [factor](int channel) { return static_cast<int>(channel + (255 - channel) * factor); };
    return RGB(lift(GetRValue(color)), lift(GetGValue(color)), lift(GetBValue(color)));
}
