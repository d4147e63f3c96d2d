/*
 * Turns PNG data from a file, a resource or a stream into a DIB section owned by the bitmap
 * object. The three loaders meet in LoadFromStream, which has the decoder pull bytes through
 * ReadFromFile, converts the decoded rows into a bitmap and attaches it. The pixel block between
 * these two steps comes from malloc and is freed here.
 */
#include "toolkit/foundation/GraphicBitmapPng.h"

#include <cstdlib>
#include <cstring>

#include "framework/File.h"
#include "framework/MemFile.h"
#include "toolkit/foundation/PngDecode.h"

namespace {

// The decoder's read function: a framework file error becomes a short
// read, so no exception reaches the decoder's C frames.
size_t ReadFromFile(void* pContext, unsigned char* pData, size_t nLength)
{
    auto* pFile = static_cast<CFile*>(pContext);
    size_t nDone = 0;
    try {
        while (nDone < nLength) {
            size_t nChunk = nLength - nDone;
            // CFile::Read takes a UINT, so a 64-bit length is read in pieces of at most 1 GiB and
            // the cast cannot cut it short.
            if (nChunk > 0x40000000)
                nChunk = 0x40000000;
            UINT nRead = pFile->Read(pData + nDone, static_cast<UINT>(nChunk));
            // End of file: the caller sees it as a count below nLength.
            if (nRead == 0)
                break;
            nDone += nRead;
        }
    } catch (CException* e) {
        // Framework exceptions are thrown by pointer, and the handler must dispose of them. Bytes
        // read before the error still count.
        e->Delete();
    } catch (...) {
    }
    return nDone;
}

} // namespace

BOOL KTKReadPng(CFile* pFile, BYTE** ppBuffer, int* pnWidth, int* pnHeight, int* pnChannels)
{
    std::free(*ppBuffer);
    *ppBuffer = nullptr;

    KTKPngImage image;
    if (!KTKPngDecode(ReadFromFile, pFile, &image))
        return FALSE;
    *ppBuffer = image.pPixels;
    *pnWidth = static_cast<int>(image.nWidth);
    *pnHeight = static_cast<int>(image.nHeight);
    *pnChannels = image.nChannels;
    // The pixel block now belongs to the caller.
    return TRUE;
}

HBITMAP CKTKGraphicBitmapPng::ConvertToBitmap(const BYTE* pPixels, int nWidth, int nHeight, int nChannels)
{
    if (!pPixels || nWidth <= 0 || nHeight <= 0 || (nChannels != 3 && nChannels != 4))
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the DIB top-down, so its rows lie in the same order as the decoded
    // ones.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap || !pBits) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return nullptr;
    }

    BYTE* pDest = static_cast<BYTE*>(pBits);
    // Source rows are packed without padding: 5 pixels of 3 channels take 15 bytes. The 32-bit
    // destination rows need no padding either, so pDest simply runs on from row to row.
    const size_t nSourceStride = static_cast<size_t>(nWidth) * nChannels;
    for (int y = 0; y < nHeight; ++y) {
        const BYTE* pSource = pPixels + y * nSourceStride;
        for (int x = 0; x < nWidth; ++x, pSource += nChannels, pDest += 4) {
            // PNG order is red, green, blue; the DIB wants blue first, so 10, 20, 30 is stored as
            // 30, 20, 10.
            pDest[0] = pSource[2];
            pDest[1] = pSource[1];
            pDest[2] = pSource[0];
            // Without an alpha channel this byte is 0, which alpha blending would take as fully
            // transparent; IsAlpha tells the two cases apart.
            pDest[3] = nChannels == 4 ? pSource[3] : 0;
        }
    }
    return hBitmap;
}

// Starts every load, so a failed one leaves neither the previous image nor its alpha flag behind,
// and Attach finds the object empty.
void CKTKGraphicBitmapPng::Reset()
{
    m_bAlpha = FALSE;
    DeleteObject();
}

BOOL CKTKGraphicBitmapPng::LoadFromFile(LPCTSTR lpszFileName)
{
    Reset();
    CFile file;
    if (!file.Open(lpszFileName, CFile::modeRead))
        return FALSE;
    return LoadFromStream(&file);
}

BOOL CKTKGraphicBitmapPng::LoadFromResource(HINSTANCE hModule, HRSRC hRes)
{
    Reset();
    if (!hRes)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hModule, hRes);
    if (!hGlobal)
        return FALSE;
    BYTE* pData = static_cast<BYTE*>(::LockResource(hGlobal));
    DWORD nSize = ::SizeofResource(hModule, hRes);
    if (!pData || nSize <= 9)
        return FALSE;
    CMemFile file(pData, nSize);
    return LoadFromStream(&file);
}

BOOL CKTKGraphicBitmapPng::LoadFromStream(CFile* pFile)
{
    Reset();
    BYTE* pPixels = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nChannels = 0;
    if (!KTKReadPng(pFile, &pPixels, &nWidth, &nHeight, &nChannels))
        return FALSE;
    HBITMAP hBitmap = ConvertToBitmap(pPixels, nWidth, nHeight, nChannels);
    // Freed before the result is tested, so the failure path releases it too.
    std::free(pPixels);
    if (!hBitmap)
        return FALSE;
    m_bAlpha = nChannels == 4;
    Attach(hBitmap);
    return TRUE;
}
