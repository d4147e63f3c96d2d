/*
 * Turns image files and module resources into bitmap handles that the caller owns. The loaders
 * look at the leading bytes first: PNG data goes to the PNG class, and for the rest the bit count
 * in the info header decides how the bitmap is made, so that 32-bit pixels keep their alpha. Files
 * that LoadImage rejects get a last try through OLE, which resources do not.
 */
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "framework/File.h"
#include "framework/ModuleState.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/GraphicBitmapPng.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

const LPCTSTR kPngResourceType = L"PNG";
const BYTE kPngSignature[4] = {0x89, 'P', 'N', 'G'};

BOOL ReadFileStart(LPCTSTR lpszPath, void* pData, UINT nCount)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        // A file shorter than nCount counts as a failure, so callers do not examine a partly
        // filled buffer.
        return file.Read(pData, nCount) == nCount;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL IsPngFile(LPCTSTR lpszPath)
{
    BYTE signature[4];
    return ReadFileStart(lpszPath, signature, sizeof(signature))
           && std::memcmp(signature, kPngSignature, sizeof(signature)) == 0;
}

// The bitmap file's info header says 32 bits per pixel.
BOOL IsAlphaBitmapFile(LPCTSTR lpszPath)
{
    BYTE header[sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)];
    if (!ReadFileStart(lpszPath, header, sizeof(header)))
        return FALSE;
    // Copied out because offset 14, just after the file header, is not aligned for a
    // BITMAPINFOHEADER.
    BITMAPINFOHEADER info;
    std::memcpy(&info, header + sizeof(BITMAPFILEHEADER), sizeof(info));
    return info.biBitCount == 32;
}

const BYTE* BitmapResource(HINSTANCE hModule, LPCTSTR lpszName, DWORD* pnSize)
{
    // A bitmap resource starts at its info header, without the BITMAPFILEHEADER a file has. The
    // returned pointer leads into the loaded module and must not be freed.
    HRSRC hResource = ::FindResource(hModule, lpszName, RT_BITMAP);
    HGLOBAL hGlobal = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    if (!hGlobal)
        return nullptr;
    *pnSize = ::SizeofResource(hModule, hResource);
    return static_cast<const BYTE*>(::LockResource(hGlobal));
}

BOOL IsAlphaBitmapResource(HINSTANCE hModule, LPCTSTR lpszName)
{
    DWORD nSize = 0;
    const BYTE* pData = BitmapResource(hModule, lpszName, &nSize);
    if (!pData || nSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER info;
    std::memcpy(&info, pData, sizeof(info));
    return info.biBitCount == 32;
}

// A DIB section from a 32-bit bitmap resource; null when the resource is
// shorter than its header and pixels.
HBITMAP CreateDIBFromBitmapResource(HINSTANCE hModule, LPCTSTR lpszName)
{
    DWORD nSize = 0;
    const BYTE* pData = BitmapResource(hModule, lpszName, &nSize);
    if (!pData || nSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, pData, sizeof(BITMAPINFOHEADER));
    const LONG nWidth = info.bmiHeader.biWidth;
    const LONG nHeight = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
    // With BI_BITFIELDS three 4-byte masks follow a 40-byte header. A 16 x 16 bitmap then has its
    // pixels at offset 52 and needs 52 + 1024 = 1076 bytes.
    const size_t nOffset = info.bmiHeader.biSize + (info.bmiHeader.biCompression == BI_BITFIELDS ? 12 : 0);
    const ULONGLONG nPixelBytes = static_cast<ULONGLONG>(nWidth) * nHeight * 4;
    // nOffset is checked against nSize before the subtraction, which is unsigned and would
    // otherwise wrap to a huge size.
    if (nWidth <= 0 || nHeight == 0 || info.bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || nOffset > nSize
        || nPixelBytes > nSize - nOffset)
        return nullptr;
    // The section gets a plain header, but biHeight keeps its sign, so the rows can be copied in
    // their stored order.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap || !pBits) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    std::memcpy(pBits, pData + nOffset, static_cast<size_t>(nPixelBytes));
    return hBitmap;
}

// Anything OLE can read, rendered upright on the button face colour.
HBITMAP LoadPictureFile(LPCTSTR lpszPath)
{
    IPicture* pPicture = nullptr;
    BSTR bstrPath = ::SysAllocString(lpszPath);
    HRESULT hr = ::OleLoadPicturePath(bstrPath, nullptr, 0, 0, IID_IPicture, reinterpret_cast<void**>(&pPicture));
    ::SysFreeString(bstrPath);
    if (FAILED(hr) || !pPicture)
        return nullptr;

    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    pPicture->get_Width(&hmWidth);
    pPicture->get_Height(&hmHeight);

    HBITMAP hBitmap = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // OLE gives sizes in hundredths of a millimetre, 2540 to the inch: 5080 at 96 dots per inch is
    // 192 pixels.
    const int nWidth = ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSX), hmWidth, 2540);
    const int nHeight = ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), hmHeight, 2540);
    if (nWidth > 0 && nHeight > 0)
        hBitmap = KTKCreateDIBSection32(nullptr, nWidth, nHeight, nullptr);
    if (hBitmap) {
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        RECT rc = {0, 0, nWidth, nHeight};
        ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        // The picture's y axis runs upwards, so it is taken from its top edge with a negative
        // height.
        pPicture->Render(hDC, 0, 0, nWidth, nHeight, 0, hmHeight, hmWidth, -hmHeight, nullptr);
        ::SelectObject(hDC, hOld);
    }
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    pPicture->Release();
    return hBitmap;
}

} // namespace

BOOL KTKIsPngResource(HINSTANCE hModule, LPCTSTR lpszName)
{
    HRSRC hResource = ::FindResource(hModule, lpszName, kPngResourceType);
    HGLOBAL hGlobal = hResource ? ::LoadResource(hModule, hResource) : nullptr;
    const BYTE* pData = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    // The size is tested before the comparison, so a resource shorter than the signature is not
    // read past its end.
    return pData && ::SizeofResource(hModule, hResource) >= sizeof(kPngSignature)
           && std::memcmp(pData, kPngSignature, sizeof(kPngSignature)) == 0;
}

HBITMAP KTKLoadBitmapFromFile(LPCTSTR lpszPath, BOOL* pbAlpha)
{
    if (IsPngFile(lpszPath)) {
        CKTKGraphicBitmapPng png;
        // Once the signature matches, a decoding failure ends the load; no other loader is tried.
        if (!png.LoadFromFile(lpszPath))
            return nullptr;
        if (pbAlpha)
            *pbAlpha = png.IsAlpha();
        // Detach hands the bitmap over, so it outlives png.
        return static_cast<HBITMAP>(png.Detach());
    }

    const BOOL bAlpha = IsAlphaBitmapFile(lpszPath);
    // LR_CREATEDIBSECTION keeps the file's own 32-bit pixels instead of converting them to a
    // display-compatible bitmap.
    UINT nFlags = LR_LOADFROMFILE | LR_DEFAULTSIZE | (bAlpha ? LR_CREATEDIBSECTION : 0);
    if (HANDLE hImage = ::LoadImage(nullptr, lpszPath, IMAGE_BITMAP, 0, 0, nFlags)) {
        if (pbAlpha)
            *pbAlpha = bAlpha;
        return static_cast<HBITMAP>(hImage);
    }
    // This path does not write *pbAlpha, so the caller's value stands.
    return LoadPictureFile(lpszPath);
}

HBITMAP KTKLoadBitmapFromResource(HINSTANCE hModule, LPCTSTR lpszName, BOOL* pbAlpha)
{
    if (KTKIsPngResource(hModule, lpszName)) {
        CKTKGraphicBitmapPng png;
        if (!png.LoadFromResource(hModule, ::FindResource(hModule, lpszName, kPngResourceType)))
            return nullptr;
        if (pbAlpha)
            *pbAlpha = png.IsAlpha();
        return static_cast<HBITMAP>(png.Detach());
    }

    const BOOL bAlpha = IsAlphaBitmapResource(hModule, lpszName);
    if (pbAlpha)
        *pbAlpha = bAlpha;
    // *pbAlpha is already set at this point, so it can be TRUE even when the load returns null.
    if (bAlpha)
        return CreateDIBFromBitmapResource(hModule, lpszName);
    return static_cast<HBITMAP>(::LoadImage(hModule, lpszName, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE));
}

HBITMAP KTKLoadBitmapFromModuleResource(LPCTSTR lpszName, BOOL* pbAlpha)
{
    return KTKLoadBitmapFromResource(AfxGetResourceHandle(), lpszName, pbAlpha);
}
