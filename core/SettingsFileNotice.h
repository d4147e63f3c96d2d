#pragma once
// What the operator is told about the settings file TZQ71X.ini when it is
// refused (it is then kept as it is) and when values could not be stored.

#include "core/SettingsFile.h"
#include "framework/String.h"

// Tells the operator, in a message box, the file's name and why it was not
// read; once for each state of the file (its size and time of writing),
// however often it is read in that state.
void TellSettingsFileRefused(const CString& path, SettingsFileRefusal why);

// Tells the operator that the values just saved were not stored in the file.
void TellSettingsNotStored(const CString& path);
