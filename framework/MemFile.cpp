/*
 * Implements a file's reads, writes and seeks on one memory block, described by three numbers:
 * position, length and capacity. Write and SetLength call GrowFile before they touch the block, so
 * the length never exceeds the capacity. The position may lie beyond the length, which is why Read
 * and Write compare the two before using them.
 */
#include "framework/MemFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes)
    , m_nPosition(0)
    , m_nBufferSize(0)
    , m_nFileSize(0)
    , m_lpBuffer(nullptr)
    , m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : CMemFile(nGrowBytes)
{
    // The delegated constructor has already nulled the buffer, so Attach finds no old block to
    // release.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (!lpBuffer && nBufferSize != 0)
        AfxThrowInvalidArgException();
    // Close must run before the fields are set: it decides by the old ownership flag whether to
    // free, and it zeroes the grow size.
    if (m_lpBuffer)
        Close();
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A 100-byte block attached with grow size 0 has length 100; with grow size 64 it has length 0
    // and capacity 100.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return buffer;
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T newSize = m_nBufferSize;
    // Rounds up in whole steps: from capacity 0 with grow size 1024, a length of 1500 gives 2048.
    while (newSize < dwNewLen)
        newSize += m_nGrowBytes;
    // The result stays in a local until it is checked, because a failed realloc leaves the old
    // block valid and still held.
    void* grown = m_lpBuffer ? std::realloc(m_lpBuffer, newSize) : std::malloc(newSize);
    if (!grown)
        AfxThrowMemoryException();
    m_lpBuffer = static_cast<BYTE*>(grown);
    m_nBufferSize = newSize;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG position;
    switch (nFrom) {
    case begin:
        position = lOff;
        break;
    case current:
        position = static_cast<LONGLONG>(m_nPosition) + lOff;
        break;
    case end:
        position = static_cast<LONGLONG>(m_nFileSize) + lOff;
        break;
    default:
        AfxThrowInvalidArgException();
    }
    if (position < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(position);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    SIZE_T newLength = static_cast<SIZE_T>(dwNewLen);
    GrowFile(newLength);
    // Clears bytes that are new from the allocator as well as those left behind by an earlier
    // shortening.
    if (newLength > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, newLength - m_nFileSize);
    if (m_nPosition > newLength)
        m_nPosition = newLength;
    m_nFileSize = newLength;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Also keeps the subtraction below from wrapping when the position was moved past the end.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    SIZE_T available = m_nFileSize - m_nPosition;
    UINT read = available < nCount ? static_cast<UINT>(available) : nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, read);
    m_nPosition += read;
    return read;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    // Keeps the sum passed to GrowFile from wrapping round to a small length.
    if (m_nPosition > static_cast<SIZE_T>(-1) - nCount)
        AfxThrowFileException(CFileException::badSeek);
    GrowFile(m_nPosition + nCount);
    // Bytes between the old end and a position seeked beyond it read as 0.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
    // Overwriting inside the file keeps its length: 3 bytes written at position 4 of a 10-byte
    // file leave it at 10.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Close()
{
    if (m_lpBuffer && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nGrowBytes = 0;
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
}
