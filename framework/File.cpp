/*
 * Turns open flags into Win32 arguments and runs synchronous reads, writes and seeks on one
 * handle. Open stores the handle, the full path and the ownership flag together, and only once the
 * system call has succeeded; Close and Abort reset all three. Position is kept by the system in
 * the handle, so Read, Write, Seek and SetLength affect one another. Failures become exceptions
 * through the last-error value, which has to be read before another system call can replace it.
 */
#include "framework/File.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// A result that fits excludes the terminator, while one that does not fit includes it. With size
// 260 and a 300-character path the first call gives 301, and the second, with size 301, gives 300
// and ends the loop. Failure gives 0, which also passes the test and returns an empty string.
CString AfxGetFullPath(LPCTSTR lpszPath)
{
    CString full;
    DWORD size = MAX_PATH;
    for (;;) {
        const DWORD length = GetFullPathNameW(lpszPath, size, full.GetBuffer(static_cast<int>(size)), nullptr);
        // A longer result is the size needed; the current folder may have
        // changed in between, so ask again until it fits.
        if (length < size) {
            full.ReleaseBuffer(static_cast<int>(length));
            return full;
        }
        full.ReleaseBuffer(0);
        size = length;
    }
}

namespace {

[[noreturn]] void ThrowLastError(const CString& fileName)
{
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

DWORD AccessFor(UINT flags)
{
    // Both access bits set (3) matches no case and falls back to read-only.
    switch (flags & 3) {
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

DWORD ShareFor(UINT flags)
{
    // The sharing mode is a number in bits 4 to 6, not separate flags: 0x30 is shareDenyRead, not
    // exclusive plus deny-write.
    switch (flags & 0x70) {
    case CFile::shareDenyWrite:
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: // compatibility and exclusive
        return 0;
    }
}

DWORD CreationFor(UINT flags)
{
    // Without modeCreate the file must exist already, and modeNoTruncate has no effect.
    if (flags & CFile::modeCreate)
        return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    return OPEN_EXISTING;
}

DWORD AttributesFor(UINT flags)
{
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (flags & CFile::osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (flags & CFile::osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (flags & CFile::osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (flags & CFile::osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
    return attributes;
}

void Report(CFileException* error, int cause, LONG osError, LPCTSTR fileName)
{
    if (!error)
        return;
    error->m_cause = cause;
    error->m_lOsError = osError;
    error->m_strFileName = fileName;
}

} // namespace

CFile::CFile()
    : m_hFile(hFileNull)
    , m_bCloseOnDelete(FALSE)
{
}

// The FALSE flag keeps the destructor and Open from closing the handle; an explicit Close or Abort
// closes it all the same.
CFile::CFile(HANDLE hFile)
    : m_hFile(hFile)
    , m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
    : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CFile::Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Opening again would leak the handle this object holds.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
    // Cleared before the checks, so a failed Open leaves the object closed. A wrapped handle is
    // let go here without being closed.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();

    if (!lpszFileName || !*lpszFileName) {
        Report(pError, CFileException::badPath, -1, lpszFileName);
        return FALSE;
    }
    const CString fullPath = AfxGetFullPath(lpszFileName);
    if (fullPath.IsEmpty()) {
        // Saved first, since copying strings into the report could change the last error.
        LONG osError = static_cast<LONG>(GetLastError());
        Report(pError, CFileException::badPath, osError, lpszFileName);
        return FALSE;
    }

    // Child processes can inherit the handle unless modeNoInherit is set; the null descriptor
    // means default security.
    SECURITY_ATTRIBUTES security {sizeof(security), nullptr, (nOpenFlags & modeNoInherit) == 0};
    HANDLE hFile = CreateFileW(lpszFileName, AccessFor(nOpenFlags), ShareFor(nOpenFlags), &security,
        CreationFor(nOpenFlags), AttributesFor(nOpenFlags), nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        LONG osError = static_cast<LONG>(GetLastError());
        Report(pError, CFileException::OsErrorToException(osError), osError, lpszFileName);
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    m_strFileName = fullPath;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero {};
    // Moving by zero from the current position reports it without changing it.
    LARGE_INTEGER position {};
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // begin, current and end equal FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom is passed on
    // unchanged.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER offset;
    offset.QuadPart = lOff;
    LARGE_INTEGER position {};
    if (!SetFilePointerEx(m_hFile, offset, &position, nFrom))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the current position, hence the seek first. The
    // position stays at the new end afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError(m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD read = 0;
    // Reading at the end of a file succeeds with zero bytes, so the result is 0, not an exception.
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        ThrowLastError(m_strFileName);
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        ThrowLastError(m_strFileName);
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

void CFile::Close()
{
    bool failed = false;
    LONG osError = 0;
    if (m_hFile != hFileNull && !CloseHandle(m_hFile)) {
        failed = true;
        osError = static_cast<LONG>(GetLastError());
    }
    // The name is copied for the exception, then the members are reset before throwing, so that
    // the destructor does not close the same handle again.
    CString fileName = m_strFileName;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (failed)
        CFileException::ThrowOsError(osError, fileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    // For "C:\dir\a.txt" the last separator is at index 6 and Mid(7) gives "a.txt"; with no
    // separator, -1 + 1 keeps the whole name.
    int slash = -1;
    for (int i = 0; i < m_strFileName.GetLength(); ++i) {
        wchar_t ch = m_strFileName[i];
        if (ch == L'\\' || ch == L'/' || ch == L':')
            slash = i;
    }
    return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}
