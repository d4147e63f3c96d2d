/*
 * Reads a settings file whole and rewrites it with changed values. Each write starts from a fresh
 * read, passes the text through SetSettingsValue once per value and hands the result to
 * ReplaceFileContents once, so a refused read ends the write before the disk is touched.
 */
#include "core/SettingsFile.h"

#include <windows.h>

#include "core/FileReplace.h"
#include "core/SettingsFileNotice.h"
#include "core/SettingsText.h"

namespace {

// Closes the handle when the scope ends.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (IsOpen())
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

bool IsUtf16(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

} // namespace

std::optional<std::string> ReadSettingsFile(const CString& path, SettingsFileRefusal* refusal)
{
    SettingsFileRefusal ignored;
    SettingsFileRefusal& why = refusal ? *refusal : ignored;
    // Stands for the plain failures below until a later check replaces it. A successful read
    // leaves it at Unreadable too, so callers must test the returned optional first.
    why = SettingsFileRefusal::Unreadable;
    FileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        const DWORD error = ::GetLastError();
        // A missing file counts as empty text, which lets WriteSettingsValues build the first
        // contents from nothing.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::string();
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0)
        return std::nullopt;
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxSettingsFileBytes) {
        why = SettingsFileRefusal::TooLarge;
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file needs no read. A short read, as when the file shrinks after being measured, is
    // refused instead of returning zero bytes at the end.
    if (!bytes.empty() && (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        return std::nullopt;
    if (IsUtf16(bytes)) {
        why = SettingsFileRefusal::Utf16;
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadSettingsFileOrTell(const CString& path)
{
    SettingsFileRefusal why;
    std::optional<std::string> bytes = ReadSettingsFile(path, &why);
    if (!bytes)
        TellSettingsFileRefused(path, why);
    return bytes;
}

bool WriteSettingsValues(const CString& path, const std::vector<SettingsValue>& values)
{
    std::optional<std::string> text = ReadSettingsFileOrTell(path);
    if (!text)
        return false;
    // Each pass edits the previous result, so of two values for one key the later wins.
    for (const SettingsValue& value : values)
        *text = SetSettingsValue(*text, value.section, value.key, value.value);
    return ReplaceFileContents(path, *text);
}
