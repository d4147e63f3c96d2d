#include "core/SettingsFileNotice.h"

#include <windows.h>

#include <mutex>
#include <set>
#include <string>

#include "framework/MessageBox.h"

namespace {

// "The settings file %s was not read (%s). It is kept as it is, and no
// setting is stored in it until it can be read."
constexpr UINT kStringSettingsFileRefused = 18211;
// The reasons, by SettingsFileRefusal.
constexpr UINT kStringUnreadable = 18212;
constexpr UINT kStringTooLarge = 18213;
constexpr UINT kStringUtf16 = 18214;
// "The settings were not stored: the settings file %s cannot be read or
// written."
constexpr UINT kStringNotStored = 18215;

// A file is told about once in each state it is refused in (its size and
// time of writing): read again unchanged, it is not told again; changed and
// still refused, it is. Reads come from the user-interface thread only; the
// lock keeps the record sound should that change.
bool FirstTimeFor(const CString& path, SettingsFileRefusal why)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(path.GetString(), GetFileExInfoStandard, &data);
    std::wstring state = path.GetString();
    const FILETIME& written = data.ftLastWriteTime;
    for (DWORD part : {static_cast<DWORD>(why), data.nFileSizeHigh, data.nFileSizeLow, written.dwHighDateTime,
                       written.dwLowDateTime})
        state += L"|" + std::to_wstring(part);
    static std::mutex lock;
    static std::set<std::wstring> told;
    std::lock_guard<std::mutex> hold(lock);
    return told.insert(state).second;
}

UINT ReasonString(SettingsFileRefusal why)
{
    switch (why) {
    case SettingsFileRefusal::TooLarge:
        return kStringTooLarge;
    case SettingsFileRefusal::Utf16:
        return kStringUtf16;
    case SettingsFileRefusal::Unreadable:
        break;
    }
    return kStringUnreadable;
}

} // namespace

void TellSettingsFileRefused(const CString& path, SettingsFileRefusal why)
{
    if (!FirstTimeFor(path, why))
        return;
    CString format;
    format.LoadString(kStringSettingsFileRefused);
    CString reason;
    reason.LoadString(ReasonString(why));
    CString text;
    text.Format(format, path.GetString(), reason.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

void TellSettingsNotStored(const CString& path)
{
    CString format;
    format.LoadString(kStringNotStored);
    CString text;
    text.Format(format, path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}
