#pragma once
// CKTKGraphicBitmapPng: one PNG image decoded into a 32-bit top-down DIB
// section (blue, green, red, alpha bytes, not premultiplied) that the
// object owns as a bitmap. Malformed or truncated data gives FALSE and no
// bitmap, never an exception.

#include <windows.h>

#include "framework/Gdi.h"

class CFile;

class CKTKGraphicBitmapPng : public CBitmap {
public:
    CKTKGraphicBitmapPng() = default;

    BOOL LoadFromFile(LPCTSTR lpszFileName);
    // Resources of 9 bytes or fewer are refused before decoding.
    BOOL LoadFromResource(HINSTANCE hModule, HRSRC hRes);
    BOOL LoadFromStream(CFile* pFile);

    // The decoded image had an alpha channel (four channels).
    BOOL IsAlpha() const { return m_bAlpha; }

    // A top-down 32-bit DIB section from rows of width * channels bytes
    // (three or four channels); null when it cannot be created.
    static HBITMAP ConvertToBitmap(const BYTE* pPixels, int nWidth, int nHeight, int nChannels);

private:
    void Reset();

    BOOL m_bAlpha = FALSE;
};

// Decodes the PNG at the file's position into a malloc block of rows, top
// to bottom, 8 bits per channel, RGB or RGBA. A block the caller passes in
// is freed first; on failure the pointer becomes null. The caller frees the
// block with free().
BOOL KTKReadPng(CFile* pFile, BYTE** ppBuffer, int* pnWidth, int* pnHeight, int* pnChannels);
