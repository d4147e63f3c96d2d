#pragma once
// The settings file TZQ71X.ini on disk: read whole, changed key by key
// (core/SettingsText.h) and replaced through a temporary file and a rename
// (core/FileReplace.h), so that a failed write leaves the old file whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/String.h"

// Far above any real settings file, which holds a few dozen short keys.
constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// Why a settings file was not taken.
enum class SettingsFileRefusal { Unreadable, TooLarge, Utf16 };

// The file's bytes: empty when there is no file; nothing when it cannot be
// read, is larger than kMaxSettingsFileBytes, or is UTF-16 text (which the
// profile calls may write and which this reader does not take apart). The
// reason of a refusal goes to `refusal` when given.
std::optional<std::string> ReadSettingsFile(const CString& path, SettingsFileRefusal* refusal = nullptr);

// ReadSettingsFile for the program's readers and writers: a refused file is
// told to the operator once per run and file (TellSettingsFileRefused).
std::optional<std::string> ReadSettingsFileOrTell(const CString& path);

struct SettingsValue {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// Sets the values in the file, keeping every other line. A file that could
// not be read is not written over: false, and the file stays as it was (the
// refusal told as by ReadSettingsFileOrTell).
bool WriteSettingsValues(const CString& path, const std::vector<SettingsValue>& values);
