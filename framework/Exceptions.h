#pragma once
// The framework's exceptions. They are thrown as pointers of their own class
// (AfxThrow*) and caught as `catch (CException* e)` or a derived pointer;
// the handler ends with e->Delete(), which frees the object unless it is a
// shared static one.

#include "framework/Object.h"
#include "framework/String.h"

#include <windows.h>

class CException : public CObject {
    DECLARE_DYNAMIC(CException)

public:
    explicit CException(BOOL bAutoDelete = TRUE);

    void Delete();

    // Copies a text describing the error into the buffer (cut to fit);
    // FALSE, with an empty buffer, when the exception has no text.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;

    BOOL m_bAutoDelete;
};

// An exception whose only content is a fixed text.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)

public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

protected:
    CSimpleException(LPCTSTR message, BOOL bAutoDelete);

private:
    LPCTSTR m_message;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)

public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)

public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE);
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)

public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE);
};

// A Windows resource (a DC, a GDI object) could not be had.
class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)

public:
    explicit CResourceException(BOOL bAutoDelete = TRUE);
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)

public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr);

    // The cause for a system error code (GetLastError); genericException
    // for codes without a closer cause.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8,
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;
};

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)

public:
    explicit COleException(SCODE sc);

    // The status code an exception stands for: its own for an OLE
    // exception, E_OUTOFMEMORY for a memory exception, E_UNEXPECTED else.
    static SCODE Process(const CException* pAnyException);

    SCODE m_sc;
};

// From inside a catch handler: the framework exception standing for the one
// being handled, so that the places where exceptions must stop (window and
// dialog procedures, DoModal, UpdateData) report every kind alike: a
// CException* as it is, std::bad_alloc as the shared memory exception,
// anything else as an exception without a text. End with e->Delete().
CException* AfxTranslateCurrentException();

// Throws the shared memory exception (no allocation needed).
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowOleException(SCODE sc);
