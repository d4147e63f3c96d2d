#pragma once
// The connection keys of the settings file TZQ71X.ini in the program folder,
// read and written key by key (core/SettingsFile.h), so every other line of
// the file (the wall layout page's section, comments) stays as it was.

#include <optional>
#include <vector>

#include "framework/String.h"

// What the connection dialog restores; a key that is missing or unreadable
// stays empty, independently of the others.
struct ConnectionSettings {
    std::optional<CString> lastIp;       // LASTIP.ip
    std::optional<CString> lastPort;     // LASTPORT.com
    std::optional<CString> lastConnect;  // LASTCONNECT.con: "1" serial, "2" network, "3" USB HID
    std::optional<CString> useUdp;       // USEUDP.use
    std::optional<CString> history;      // HISTORYIP.ip: ":a:b:..."
};

// Reads every connection key; a missing or unreadable file gives no values.
ConnectionSettings ReadConnectionSettings();

// Writes the given keys (an empty lastConnect is left out) into the file,
// keeping every other line. False when the file could not be written, or
// could not be read and so is left as it is.
bool WriteConnectionSettings(const ConnectionSettings& settings);

// CONNECT.has_con is "0": the program does not connect by itself at start-up.
bool IsAutoConnectDisabled();
// Writes CONNECT.has_con = "1".
bool SaveConnectFlag();

// The addresses of a history text, in order, without empty entries.
std::vector<CString> SplitAddressHistory(const CString& history);
// Whether the history holds the address as a whole entry.
bool HistoryContains(const CString& history, const CString& address);
