#pragma once
// CKTKZipMemFile: a memory file with a compressed stored form. Written data
// is detached as a block "ZIP!", the uncompressed length (32 bits,
// little-endian) and a zlib stream, or unchanged when it is short or does
// not shrink; such blocks (or files holding them) are attached again,
// expanded, for reading.

#include "framework/MemFile.h"

class CKTKZipMemFile : public CMemFile {
public:
    CKTKZipMemFile();
    // Attaches the block; the block stays the caller's.
    CKTKZipMemFile(BYTE* lpBuffer, UINT nBufferSize);
    ~CKTKZipMemFile() override;

    // The file reads the block from position 0: expanded when it is a
    // compressed block, else as it stands (then owned by the file only with
    // bAutoDelete). With bAutoDelete a compressed block is freed at once.
    // A compressed block that does not expand to exactly its announced
    // length, or announces more than a stream of its size can hold, leaves
    // the file empty and gives FALSE.
    BOOL AttachCompressedBuffer(BYTE* lpBuffer, UINT nBufferSize, BOOL bAutoDelete = FALSE);

    // Takes the data written so far (up to the file position, and never past
    // the file's end) out of the file, compressed when that pays. The caller
    // frees the block with free().
    void DetachCompressedBuffer(BYTE*& lpBuffer, DWORD& dwBufferSize);

    // Reads a whole file and attaches it; FALSE when the file cannot be
    // opened or holds a damaged compressed block.
    BOOL OpenCompressedFile(LPCTSTR lpszFileName);

    // The signature at the start of a compressed block ("ZIP!").
    static constexpr DWORD kSignature = 0x2150495A;
    static constexpr UINT kHeaderSize = 8;
    // Blocks below this size are never compressed.
    static constexpr UINT kMinCompressSize = 20;
    // An announced length above this is refused whatever the stream size.
    static constexpr DWORD kMaxExpandedSize = 64 * 1024 * 1024;
};
