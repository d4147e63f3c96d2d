#pragma once
// CMemFile: a file in a memory block. A growing file reallocates its block
// in steps of the grow size; an attached block of grow size 0 is a fixed
// file that cannot grow (writing past it throws CMemoryException). Blocks
// come from the C allocator: Detach hands the block to the caller, who
// frees it with free().

#include "framework/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)

public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Works on the caller's block, which stays the caller's.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Uses the caller's block from position 0 (a block held before is
    // released first). With grow size 0 the file is the whole block;
    // otherwise it starts empty and the block must come from malloc.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Takes the block out; the file is then empty.
    BYTE* Detach();

    ULONGLONG GetPosition() const override { return m_nPosition; }
    // Seeking past the end is allowed; a write there fills the gap with 0.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    // Frees an owned block and empties the file (it can no longer grow).
    void Close() override;
    void Abort() override { Close(); }

protected:
    void GrowFile(SIZE_T dwNewLen);

    UINT m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete; // the block is freed by Close and the destructor
};
