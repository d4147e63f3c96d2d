#pragma once
// CStdioFile: a buffered file read and written line by line. Lines are
// UTF-8 on disk. In text mode (the default; typeBinary turns it off)
// WriteString writes each line feed as CR LF and ReadString takes CR LF as
// a line end; a lone CR stays. ReadString also drops a UTF-8 byte-order
// mark at the file's start. Read and Write move bytes unchanged.

#include "framework/File.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile();
    // Opens the file or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    // modeCreate with modeNoTruncate, or modeWrite without modeCreate,
    // appends: every write goes to the end of the file.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end. FALSE, with an empty string, when
    // the file has no more text; a last line without a line end is a line.
    virtual BOOL ReadString(CString& rString);
    virtual void WriteString(LPCTSTR lpsz);

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    FILE* m_pStream;

private:
    BOOL m_bTextMode;
};
