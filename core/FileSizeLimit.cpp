#include "core/FileSizeLimit.h"

#include <windows.h>

#include "framework/MessageBox.h"

namespace {

// "The file %s is larger than %u MB, more than any file of its kind, and was not read."
constexpr UINT kStringFileTooLarge = 18201;

} // namespace

bool IsFileLargerThan(const CString& path, std::uint64_t limit)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.GetString(), GetFileExInfoStandard, &data))
        return false;
    const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size > limit;
}

bool RefuseOversizedFile(const CString& path, std::uint64_t limit)
{
    if (!IsFileLargerThan(path, limit))
        return false;
    CString format;
    format.LoadString(kStringFileTooLarge);
    CString text;
    text.Format(format, path.GetString(), static_cast<unsigned>(limit / kMebibyte));
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return true;
}
