/*
 * Lays a C stream over the handle that CFile::Open obtained and does the file's work through that
 * stream. Open turns the handle into a descriptor and the descriptor into m_pStream; from then on
 * closing the stream closes all three, so Close and Abort only clear m_hFile. ReadString and
 * WriteString convert between UTF-8 and CString and treat line ends themselves. Read, Write, Seek,
 * GetPosition and GetLength need an open stream.
 */
#include "framework/StdioFile.h"

#include "framework/Encoding.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The C runtime mode for the open flags. The stream itself is always
// binary: line ends are translated here, not by the runtime.
std::string StreamMode(UINT flags)
{
    // modeCreate with modeWrite gives "wb", modeCreate with modeReadWrite "w+b", modeReadWrite
    // alone "r+b" and modeWrite alone "ab".
    std::string mode;
    if (flags & CFile::modeCreate)
        mode = (flags & CFile::modeNoTruncate) ? "a" : "w";
    else if (flags & CFile::modeWrite)
        mode = "a";
    else
        mode = "r";
    // Reading and writing both need '+' whatever the first letter is.
    if ((mode == "r" && (flags & CFile::modeReadWrite)) || (mode != "r" && !(flags & CFile::modeWrite)))
        mode += '+';
    return mode + 'b';
}

} // namespace

CStdioFile::CStdioFile()
    : m_pStream(nullptr)
    , m_bTextMode(TRUE)
{
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
    : CStdioFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort ignores a failing fclose, whereas Close would throw out of the destructor. With
    // m_bCloseOnDelete off the stream stays open.
    if (m_pStream && m_bCloseOnDelete)
        CStdioFile::Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream && m_bCloseOnDelete)
        Abort();
    m_pStream = nullptr;
    if (!CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError))
        return FALSE;

    m_bTextMode = (nOpenFlags & typeBinary) == 0;
    std::string mode = StreamMode(nOpenFlags);
    int lowFlags = _O_BINARY;
    if (!(nOpenFlags & (modeWrite | modeReadWrite)))
        lowFlags |= _O_RDONLY;
    // With _O_APPEND the runtime moves to the file's end before each write to the descriptor,
    // wherever Seek left the position.
    if (mode[0] == 'a')
        lowFlags |= _O_APPEND;

    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), lowFlags);
    if (fd != -1) {
        m_pStream = _fdopen(fd, mode.c_str());
        if (!m_pStream) {
            // The descriptor owns the handle now; closing it closes both.
            _close(fd);
            m_hFile = hFileNull;
        }
    }
    if (!m_pStream) {
        if (pError) {
            pError->m_cause = CFileException::genericException;
            pError->m_lOsError = _doserrno;
            pError->m_strFileName = lpszFileName;
        }
        // Only after a failed _open_osfhandle does m_hFile still hold the handle; after a failed
        // _fdopen it is already reset, so the handle is not closed twice.
        CFile::Abort();
        return FALSE;
    }
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    if (!m_pStream)
        AfxThrowFileException(CFileException::fileNotFound, -1, m_strFileName);

    // Has to be asked before fgets moves the position; only the first line can carry the
    // byte-order mark.
    const bool atStart = _ftelli64(m_pStream) == 0;
    std::string line;
    char chunk[512];
    for (;;) {
        if (!std::fgets(chunk, sizeof(chunk), m_pStream)) {
            if (std::ferror(m_pStream)) {
                std::clearerr(m_pStream);
                AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
            }
            break;
        }
        // fgets delivers at most 511 bytes, so a line of 1200 bytes is put together from pieces of
        // 511, 511 and 178.
        line += chunk;
        if (!line.empty() && line.back() == '\n')
            break;
    }
    // Nothing was read at all. A blank line still holds its '\n' here and so counts as a line.
    if (line.empty())
        return FALSE;

    size_t length = line.size();
    if (line[length - 1] == '\n') {
        // In text mode "ab\r\n" shrinks from 4 to 3 to 2 bytes; in binary mode it stops at 3 and
        // keeps the '\r'.
        --length;
        if (m_bTextMode && length > 0 && line[length - 1] == '\r')
            --length;
    }
    size_t first = 0;
    if (atStart && length >= 3 && std::memcmp(line.data(), "\xEF\xBB\xBF", 3) == 0)
        first = 3;
    rString = Encoding::FromUtf8(line.data() + first, static_cast<int>(length - first));
    return TRUE;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    CStringA bytes = Encoding::ToUtf8(lpsz);
    // Callers pass bare line feeds: "a\r\n" would go out as "a\r\r\n".
    if (m_bTextMode)
        bytes.Replace("\n", "\r\n");
    Write(bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
}

ULONGLONG CStdioFile::GetPosition() const
{
    __int64 position = _ftelli64(m_pStream);
    if (position < 0)
        AfxThrowFileException(CFileException::invalidFile, _doserrno, m_strFileName);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // nFrom is the index here, so the order must match begin, current and end.
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (nFrom > end)
        AfxThrowInvalidArgException();
    if (_fseeki64(m_pStream, lOff, origins[nFrom]) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const
{
    // The length is found by going to the end, so the old position is kept and restored for the
    // next read or write.
    __int64 current = _ftelli64(m_pStream);
    if (current < 0 || _fseeki64(m_pStream, 0, SEEK_END) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    __int64 length = _ftelli64(m_pStream);
    if (length < 0 || _fseeki64(m_pStream, current, SEEK_SET) != 0)
        AfxThrowFileException(CFileException::badSeek, _doserrno, m_strFileName);
    return static_cast<ULONGLONG>(length);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    size_t read = std::fread(lpBuf, 1, nCount, m_pStream);
    // A short count without an error is just the end of the file.
    if (read < nCount && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
    }
    return static_cast<UINT>(read);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        AfxThrowFileException(CFileException::genericException, _doserrno, m_strFileName);
}

void CStdioFile::Flush()
{
    if (m_pStream && std::fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, m_strFileName);
}

void CStdioFile::Close()
{
    int result = 0;
    if (m_pStream)
        result = std::fclose(m_pStream);
    m_pStream = nullptr;
    // The name is saved for the exception: the object is reset before the throw, because the
    // stream is gone even when fclose fails.
    CString fileName = m_strFileName;
    // fclose closed the handle too.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (result != 0)
        AfxThrowFileException(CFileException::diskFull, _doserrno, fileName);
}

// fclose still writes out what is buffered; unlike Close, a failure is not reported.
void CStdioFile::Abort()
{
    if (m_pStream)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
