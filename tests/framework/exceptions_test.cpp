/*
 * Checks the exception classes by throwing, catching and querying them: cause numbers, the data
 * they carry, and their translation from Windows error codes and to OLE status codes. The throw
 * helpers raise pointers, so handlers catch by pointer and call Delete once they have read what
 * they need. The memory exception differs: one object serves each throw and stays usable after
 * Delete. Exceptions built directly on the stack are passed by address and take no Delete.
 */
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Compares each enumerator with a literal, so reordering or inserting causes fails here instead of
// silently changing what a plain number means elsewhere.
TEST(ExceptionsTest, CauseNumbersAreFixed)
{
    // Callers throw and compare these as plain numbers.
    struct Case {
        int cause;
        int number;
    };
    const Case cases[] = {
        {CArchiveException::none, 0},
        {CArchiveException::genericException, 1},
        {CArchiveException::readOnly, 2},
        {CArchiveException::endOfFile, 3},
        {CArchiveException::writeOnly, 4},
        {CArchiveException::badIndex, 5},
        {CArchiveException::badClass, 6},
        {CArchiveException::badSchema, 7},
        {CArchiveException::bufferFull, 8},
        {CFileException::fileNotFound, 2},
        {CFileException::accessDenied, 5},
        {CFileException::badSeek, 9},
        {CFileException::sharingViolation, 11},
        {CFileException::diskFull, 13},
        {CFileException::endOfFile, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, c.number);
}

TEST(ExceptionsTest, ThrownAsTheirOwnClass)
{
    try {
        AfxThrowFileException(CFileException::badSeek, 131, L"grid.txt");
    } catch (CFileException* e) {
        // The fields are read before Delete, which may end the object's life.
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        EXPECT_EQ(e->m_lOsError, 131);
        EXPECT_EQ(e->m_strFileName, L"grid.txt");
        e->Delete();
    }
    try {
        // Caught through the base class on purpose: the runtime class information must still
        // identify the derived type, and the downcast below relies on that check.
        AfxThrowArchiveException(CArchiveException::badClass);
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        EXPECT_EQ(static_cast<CArchiveException*>(e)->m_cause, CArchiveException::badClass);
        e->Delete();
    }
    EXPECT_THROW(AfxThrowNotSupportedException(), CNotSupportedException*);
}

TEST(ExceptionsTest, MemoryExceptionIsSharedAndNeverFreed)
{
    // Both addresses outlive their handlers so that they can be compared, and the object used,
    // after Delete.
    CException* first = nullptr;
    CException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        second = e;
        e->Delete();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    wchar_t text[64];
    // This call comes after two Deletes and works only because neither freed the object.
    EXPECT_TRUE(second->GetErrorMessage(text, 64));
    EXPECT_STREQ(text, L"Out of memory.");
    EXPECT_EQ(COleException::Process(second), E_OUTOFMEMORY);
}

TEST(ExceptionsTest, SystemErrorsMapToCauses)
{
    struct Case {
        LONG error;
        int cause;
    };
    // ERROR_NOT_ENOUGH_MEMORY stands for errors without a file cause of their own, which end as
    // genericException.
    const Case cases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;
}

TEST(ExceptionsTest, OleStatusOfAnyException)
{
    COleException ole(DISP_E_TYPEMISMATCH);
    CArchiveException archive(CArchiveException::endOfFile);
    EXPECT_EQ(COleException::Process(&ole), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(COleException::Process(&archive), E_UNEXPECTED);

    // Starts non-empty, so the last check shows that a failed GetErrorMessage still clears the
    // buffer.
    wchar_t text[8] = L"x";
    EXPECT_FALSE(archive.GetErrorMessage(text, 8));
    EXPECT_STREQ(text, L"");
}

} // namespace
