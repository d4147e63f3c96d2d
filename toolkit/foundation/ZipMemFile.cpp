/*
 * A memory file whose content can be stored packed: a header with a signature and the plain
 * length, then a zlib stream. Opening a file reads it whole and passes it to
 * AttachCompressedBuffer, which expands it so that reads and writes work on plain bytes.
 * DetachCompressedBuffer goes the other way and gives up the buffer, packed when that is possible.
 */
#include "toolkit/foundation/ZipMemFile.h"

#include <algorithm>
#include <cstdlib>

#include <zlib.h>

namespace {

// Assembled byte by byte, so neither alignment nor the machine's byte order matters: 78 56 34 12
// reads as 0x12345678.
DWORD ReadLittleEndian32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16)
        | (static_cast<DWORD>(p[3]) << 24);
}

void WriteLittleEndian32(BYTE* p, DWORD value)
{
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
    p[2] = static_cast<BYTE>(value >> 16);
    p[3] = static_cast<BYTE>(value >> 24);
}

// Deflate never expands data by more than this factor.
constexpr ULONGLONG kMaxDeflateRatio = 1032;

} // namespace

CKTKZipMemFile::CKTKZipMemFile()
    : CMemFile(1024)
{
}

CKTKZipMemFile::CKTKZipMemFile(BYTE* lpBuffer, UINT nBufferSize)
    : CMemFile(1024)
{
    AttachCompressedBuffer(lpBuffer, nBufferSize, FALSE);
}

CKTKZipMemFile::~CKTKZipMemFile() = default;

// Data without the signature is attached as it stands and counts as success. Packed data is
// expanded into a new buffer that the file owns; with bAutoDelete the packed one is freed on
// success and failure alike, so it must come from malloc. On failure the file is left empty.
BOOL CKTKZipMemFile::AttachCompressedBuffer(BYTE* lpBuffer, UINT nBufferSize, BOOL bAutoDelete)
{
    if (!lpBuffer || nBufferSize < kHeaderSize + 4 || ReadLittleEndian32(lpBuffer) != kSignature) {
        Attach(lpBuffer, nBufferSize, 0);
        m_bAutoDelete = bAutoDelete;
        return TRUE;
    }

    const DWORD dwAnnounced = ReadLittleEndian32(lpBuffer + 4);
    const UINT nStreamSize = nBufferSize - kHeaderSize;
    BYTE* lpExpanded = nullptr;
    BOOL bExpanded = FALSE;
    // The announced length is checked before memory is taken for it: a 10-byte stream may announce
    // at most 10320 bytes. The factor is 64 bits wide, so the product cannot wrap.
    if (dwAnnounced <= kMaxExpandedSize && dwAnnounced <= nStreamSize * kMaxDeflateRatio) {
        // malloc may return null for 0 bytes, which would look like a failure, so at least 1 is
        // asked for.
        lpExpanded = static_cast<BYTE*>(std::malloc(dwAnnounced ? dwAnnounced : 1));
        if (lpExpanded) {
            uLongf nProduced = dwAnnounced;
            // A stream that yields fewer bytes than announced is rejected too.
            bExpanded = uncompress(lpExpanded, &nProduced, lpBuffer + kHeaderSize, nStreamSize) == Z_OK
                && nProduced == dwAnnounced;
        }
    }
    if (bAutoDelete)
        std::free(lpBuffer);

    if (!bExpanded) {
        std::free(lpExpanded);
        Attach(nullptr, 0, 0);
        return FALSE;
    }
    Attach(lpExpanded, dwAnnounced, 0);
    m_bAutoDelete = TRUE;
    return TRUE;
}

// The data ends at the current position, not at the file's length: after writing 500 bytes and
// seeking back to 100, 100 bytes are handed out. The caller takes over the buffer.
void CKTKZipMemFile::DetachCompressedBuffer(BYTE*& lpBuffer, DWORD& dwBufferSize)
{
    // A seek past the end moves the position beyond the data.
    const DWORD dwSize = static_cast<DWORD>(std::min(GetPosition(), GetLength()));
    BYTE* lpPlain = Detach();
    lpBuffer = lpPlain;
    dwBufferSize = dwSize;
    if (dwSize < kMinCompressSize)
        return;

    BYTE* lpCompressed = static_cast<BYTE*>(std::malloc(dwSize + kHeaderSize));
    if (!lpCompressed)
        return;
    // The output room equals the plain size, so compress fails when the stream would be larger
    // than the data. The plain buffer, already set as the result, is then handed out.
    uLongf nStreamSize = dwSize;
    if (compress(lpCompressed + kHeaderSize, &nStreamSize, lpPlain, dwSize) != Z_OK) {
        std::free(lpCompressed);
        return;
    }
    WriteLittleEndian32(lpCompressed, kSignature);
    WriteLittleEndian32(lpCompressed + 4, dwSize);
    std::free(lpPlain);
    lpBuffer = lpCompressed;
    dwBufferSize = kHeaderSize + static_cast<DWORD>(nStreamSize);
}

BOOL CKTKZipMemFile::OpenCompressedFile(LPCTSTR lpszFileName)
{
    CFile file;
    if (!file.Open(lpszFileName, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return FALSE;
    const UINT nLength = static_cast<UINT>(file.GetLength());
    BYTE* lpBuffer = static_cast<BYTE*>(std::malloc(nLength ? nLength : 1));
    if (!lpBuffer)
        AfxThrowMemoryException();
    // Until it is attached the buffer belongs to this method, so a failed read frees it before the
    // exception goes on. After that AttachCompressedBuffer takes it over.
    UINT nRead = 0;
    try {
        nRead = file.Read(lpBuffer, nLength);
        file.Close();
    } catch (...) {
        std::free(lpBuffer);
        throw;
    }
    return AttachCompressedBuffer(lpBuffer, nRead, TRUE);
}
