#pragma once
// Where the command log lives: the user's local application-data folder,
// "Halvorn\DeviceInfo", an optional per-device folder and "CommandLog.txt".

#include "framework/String.h"

// The user's local (non-roaming) application-data folder, or the folder set
// in its place.
CString GetLocalAppDataFolder();
// A non-empty folder takes the place of the user's (tests keep their logs
// in a folder of their own); an empty one restores the user's.
void SetLocalAppDataFolderOverride(const CString& folder);

// The longest folder name made from a device's text.
constexpr int kMaxFolderNameLength = 64;

// A text from the device as one folder name that stays inside its parent:
// ASCII letters and digits, "-", "_" and inner dots are kept, anything else
// becomes "_"; a system device name (CON, COM1, ...) gets a leading "_";
// at most kMaxFolderNameLength characters.
CString SafeFolderName(const CString& text);

// The log file's path under `appData`, per device when the code is not empty
// (the code made a safe folder name).
CString CommandLogPathUnder(const CString& appData, const CString& deviceCode);

// Creates every folder of the path that is missing; the last component (a
// file name) is not created. Failures are not reported.
void CreateFoldersOfPath(const CString& path);

// One log line: "[h:m:s] text" and a line feed, the time fields without
// leading zeros.
CString FormatCommandLogLine(const SYSTEMTIME& time, const CString& text);
