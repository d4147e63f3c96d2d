/*
 * Implements the exception classes, the helpers that throw them as pointers, and the translation
 * of whatever a handler has caught into a CException pointer. Most helpers allocate a new object,
 * which the final handler frees through Delete; the memory exception and the one for unknown
 * errors are shared statics that Delete leaves alone. File errors pass through a table that
 * reduces system codes to a few causes, while the original code stays in the exception.
 */
#include "framework/Exceptions.h"

#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

struct OsErrorCause {
    DWORD error;
    int cause;
};

// Several system codes may share a cause: ERROR_HANDLE_DISK_FULL and ERROR_DISK_FULL both become
// diskFull. Each code appears once, so the order of the rows does not affect the result; a
// duplicate added later would be ignored, since the first match wins.
constexpr OsErrorCause kOsErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::fileNotFound},
    {ERROR_BAD_FORMAT, CFileException::invalidFile},
    {ERROR_INVALID_ACCESS, CFileException::accessDenied},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_NOT_SAME_DEVICE, CFileException::badPath},
    {ERROR_NO_MORE_FILES, CFileException::fileNotFound},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_BAD_UNIT, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_BAD_COMMAND, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_BAD_LENGTH, CFileException::badSeek},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NOT_DOS_DISK, CFileException::invalidFile},
    {ERROR_SECTOR_NOT_FOUND, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::accessDenied},
    {ERROR_READ_FAULT, CFileException::badSeek},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_WRONG_DISK, CFileException::badPath},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::tooManyOpenFiles},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_NETWORK_BUSY, CFileException::accessDenied},
    {ERROR_DEV_NOT_EXIST, CFileException::badPath},
    {ERROR_NETNAME_DELETED, CFileException::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::accessDenied},
    {ERROR_INVALID_PASSWORD, CFileException::accessDenied},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_BUFFER_OVERFLOW, CFileException::badPath},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_LOCK_FAILED, CFileException::lockViolation},
    {ERROR_BUSY, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_OPERATION_ABORTED, CFileException::hardIO},
    {ERROR_IO_INCOMPLETE, CFileException::hardIO},
    {ERROR_IO_PENDING, CFileException::hardIO},
};

// Built with FALSE so that Delete never frees it. It exists before it is needed, which lets it be
// thrown when no memory is left. Every thrower shares this object, so it must not carry details of
// a single failure.
CMemoryException g_memoryException(FALSE);
// Stands for exceptions the framework knows nothing about.
CException g_unknownException(FALSE);

} // namespace

CException::CException(BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete)
{
}

// Frees the object only when it was made with auto-delete, which requires that it came from new.
// The caller must not use the pointer afterwards in either case, as it cannot tell which kind it
// held.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The answer for classes without a text of their own, here the file, archive and OLE exceptions,
// which do not override it. The outputs are still reset, so a caller that ignores the result reads
// an empty string.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (lpszError && nMaxError > 0)
        *lpszError = L'\0';
    if (pnHelpContext)
        *pnHelpContext = 0;
    return FALSE;
}

// Only the pointer is kept, so the text must outlive the exception; the derived classes below pass
// string literals.
CSimpleException::CSimpleException(LPCTSTR message, BOOL bAutoDelete)
    : CException(bAutoDelete)
    , m_message(message)
{
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // Without room for even the terminator nothing is written, and the result is FALSE although a
    // text exists.
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // The size counts the terminating NUL: a buffer of 4 receives "Out" from "Out of memory."
    lstrcpynW(lpszError, m_message, static_cast<int>(nMaxError));
    return TRUE;
}

CMemoryException::CMemoryException(BOOL bAutoDelete)
    : CSimpleException(L"Out of memory.", bAutoDelete)
{
}

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete)
    : CSimpleException(L"An unsupported operation was attempted.", bAutoDelete)
{
}

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(L"Encountered an improper argument.", bAutoDelete)
{
}

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(L"A required resource was unavailable.", bAutoDelete)
{
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause)
    , m_lOsError(lOsError)
    , m_strFileName(lpszArchiveName)
{
}

// Searches the table from the top and falls back to genericException. The default m_lOsError of -1
// becomes 0xFFFFFFFF in the cast, matches no row and so also ends there.
int CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& entry : kOsErrorCauses) {
        if (entry.error == static_cast<DWORD>(lOsError))
            return entry.cause;
    }
    return genericException;
}

// Stores both the derived cause and the untouched system code, so a handler can still tell apart
// errors that share a cause.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause)
    , m_strFileName(lpszArchiveName)
{
}

COleException::COleException(SCODE sc)
    : m_sc(sc)
{
}

// IsKindOf also accepts derived classes, so a subclass of COleException reports its own m_sc. The
// pointer must not be null.
SCODE COleException::Process(const CException* pAnyException)
{
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    return E_UNEXPECTED;
}

CException* AfxTranslateCurrentException()
{
    try {
        // Rethrows the exception being handled just to sort it by type. With none being handled,
        // this statement ends the program through std::terminate, hence the need to call from
        // inside a catch block.
        throw;
    } catch (CException* e) {
        // Catches pointers to derived classes too. The object itself is not copied, so the caller
        // takes over the duty to call Delete.
        return e;
    } catch (const std::bad_alloc&) {
        return &g_memoryException;
    } catch (...) {
        return &g_unknownException;
    }
}

void AfxThrowMemoryException()
{
    throw &g_memoryException;
}

void AfxThrowNotSupportedException()
{
    // If this allocation fails, std::bad_alloc leaves instead, which AfxTranslateCurrentException
    // turns into the shared memory exception. The same holds for the other helpers that use new.
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
