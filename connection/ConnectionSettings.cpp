/*
 * Moves the connection keys between the settings file and optional strings, converting from and to
 * UTF-8 on the way. A read loads the file text once and looks the keys up in it; a write gathers
 * the values that are present and hands them over in one call. The history helpers work on the
 * colon-separated text alone and do not touch the file.
 */
#include "connection/ConnectionSettings.h"

#include <string>
#include <vector>

#include "core/SettingsFile.h"
#include "core/SettingsText.h"
#include "core/StartupFiles.h"
#include "framework/Encoding.h"

namespace {

// The whole file; empty when it is missing or refused (told once).
std::string ReadText()
{
    return ReadSettingsFileOrTell(GetSettingsFilePath()).value_or(std::string());
}

std::optional<CString> Value(const std::string& text, const char* section, const char* key)
{
    if (const std::optional<std::string> value = FindSettingsValue(text, section, key))
        return Encoding::FromUtf8(value->c_str());
    return std::nullopt;
}

} // namespace

ConnectionSettings ReadConnectionSettings()
{
    // All five lookups share this one text, so they describe the same state of the file.
    const std::string text = ReadText();
    ConnectionSettings settings;
    settings.lastIp = Value(text, "LASTIP", "ip");
    settings.lastPort = Value(text, "LASTPORT", "com");
    settings.lastConnect = Value(text, "LASTCONNECT", "con");
    settings.useUdp = Value(text, "USEUDP", "use");
    settings.history = Value(text, "HISTORYIP", "ip");
    return settings;
}

bool WriteConnectionSettings(const ConnectionSettings& settings)
{
    std::vector<SettingsValue> values;
    // A key without a value is not put in the list, so saving does not replace what the file holds
    // for it.
    const auto put = [&values](const char* section, const char* key, const std::optional<CString>& value) {
        if (value)
            values.push_back({section, key, std::string(Encoding::ToUtf8(*value))});
    };
    put("LASTIP", "ip", settings.lastIp);
    // The emptiness test applies to this key alone: an address, port, UDP flag or history that is
    // present but empty is still passed on for writing.
    if (settings.lastConnect && !settings.lastConnect->IsEmpty())
        put("LASTCONNECT", "con", settings.lastConnect);
    put("USEUDP", "use", settings.useUdp);
    put("LASTPORT", "com", settings.lastPort);
    put("HISTORYIP", "ip", settings.history);
    return WriteSettingsValues(GetSettingsFilePath(), values);
}

bool IsAutoConnectDisabled()
{
    // Just the exact text "0" disables it; a missing key or an unreadable file leaves automatic
    // connection on.
    const std::optional<CString> flag = Value(ReadText(), "CONNECT", "has_con");
    return flag && *flag == L"0";
}

bool SaveConnectFlag()
{
    return WriteSettingsValues(GetSettingsFilePath(), {{"CONNECT", "has_con", "1"}});
}

std::vector<CString> SplitAddressHistory(const CString& history)
{
    // For ":a::b" the empty pieces at positions 0 and 3 fail end > start, "a" is taken from 1 to
    // 2, and "b" runs to the end because no further colon is found. Setting start one past end
    // then finishes the loop.
    std::vector<CString> addresses;
    int start = 0;
    while (start <= history.GetLength()) {
        int end = history.Find(L':', start);
        if (end < 0)
            end = history.GetLength();
        if (end > start)
            addresses.push_back(history.Mid(start, end - start));
        start = end + 1;
    }
    return addresses;
}

// Comparing split entries instead of searching the text keeps "a1" from matching inside ":a12:".
bool HistoryContains(const CString& history, const CString& address)
{
    for (const CString& entry : SplitAddressHistory(history))
        if (entry == address)
            return true;
    return false;
}
