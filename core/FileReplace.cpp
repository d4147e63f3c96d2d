#include "core/FileReplace.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "framework/MessageBox.h"

namespace {

// "The file %s could not be written. Any earlier copy of it is kept as it was."
constexpr UINT kStringFileNotWritten = 18216;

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

// The bytes a DiskRoomScope leaves room for; no limit otherwise.
std::atomic<std::size_t> g_diskRoom{SIZE_MAX};
// Writes that waited for the disk since the last DiskWaitCounter was made.
std::atomic<int> g_diskWaits{0};

bool WriteWhole(HANDLE file, std::string_view bytes, DiskWait wait)
{
    const std::size_t room = g_diskRoom;
    if (bytes.size() > room) {
        WriteWhole(file, bytes.substr(0, room), DiskWait::None);
        return false;
    }
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    if (wait == DiskWait::None)
        return true;
    ++g_diskWaits;
    return ::FlushFileBuffers(file) != FALSE;
}

// Records whether the file's last write failed; true when that is news, so
// that a file written at every point moved is told about once, not at each.
bool FailureIsNew(const CString& path, bool failed)
{
    static std::mutex lock;
    static std::set<std::wstring> failing;
    std::lock_guard<std::mutex> hold(lock);
    if (!failed) {
        failing.erase(path.GetString());
        return false;
    }
    return failing.insert(path.GetString()).second;
}

bool IsReadOnlyFile(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace

bool ReplaceFileContents(const CString& path, std::string_view bytes, DiskWait wait)
{
    // A file made read-only is not written over, which a rename alone would
    // do where the file system lets it.
    if (IsReadOnlyFile(path))
        return false;
    const CString temporary = path + L".tmp";
    bool written = false;
    {
        FileHandle file(::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        if (!file.IsOpen())
            return false;
        written = WriteWhole(file.Get(), bytes, wait);
    }
    const DWORD rename = MOVEFILE_REPLACE_EXISTING | (wait == DiskWait::UntilWritten ? MOVEFILE_WRITE_THROUGH : 0);
    if (written && ::MoveFileExW(temporary, path, rename))
        return true;
    ::DeleteFileW(temporary);
    return false;
}

void TellFileNotWritten(const CString& path)
{
    CString format;
    format.LoadString(kStringFileNotWritten);
    CString text;
    text.Format(format, path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

bool ReplaceFileOrTell(const CString& path, std::string_view bytes, DiskWait wait)
{
    const bool replaced = ReplaceFileContents(path, bytes, wait);
    if (FailureIsNew(path, !replaced))
        TellFileNotWritten(path);
    return replaced;
}

void TellFileRefused(const CString& path)
{
    if (FailureIsNew(path, true))
        TellFileNotWritten(path);
}

void TellFileRefused(const CString& path, const CString& reason)
{
    if (FailureIsNew(path, true))
        AfxMessageBox(reason, MB_OK | MB_ICONWARNING);
}

DiskWaitCounter::DiskWaitCounter()
{
    g_diskWaits = 0;
}

DiskWaitCounter::~DiskWaitCounter()
{
    g_diskWaits = 0;
}

int DiskWaitCounter::Count() const
{
    return g_diskWaits;
}

DiskRoomScope::DiskRoomScope(std::size_t room)
{
    g_diskRoom = room;
}

DiskRoomScope::~DiskRoomScope()
{
    g_diskRoom = SIZE_MAX;
}
