#pragma once
// Files start-up looks after beside the program.

#include "framework/String.h"

// The folder of the files the program keeps beside itself, with the
// trailing separator (AfxGetProgramFilesFolder): the program file's folder.
CString GetProgramFolder();

// The settings file "TZQ71X.ini" in the program folder: the one path every
// reader and writer of the settings uses, whatever the current directory.
CString GetSettingsFilePath();

// Creates an empty "TZQ71X.ini" in `folder` (ending in a separator) when
// none exists; an existing file is left untouched. Failures are not reported.
void CreateSettingsFileIfMissing(const CString& folder);
