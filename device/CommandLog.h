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

// The log file's path under `appData`, per device when the code is not empty.
CString CommandLogPathUnder(const CString& appData, const CString& deviceCode);

// Creates every folder of the path that is missing; the last component (a
// file name) is not created. Failures are not reported.
void CreateFoldersOfPath(const CString& path);

// One log line: "[h:m:s] text" and a line feed, the time fields without
// leading zeros.
CString FormatCommandLogLine(const SYSTEMTIME& time, const CString& text);
