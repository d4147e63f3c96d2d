// The archive block of one icon: its images as DIB blocks.
#include "toolkit/foundation/ImageManagerIcon.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/Archive.h"
#include "framework/Exceptions.h"

namespace {

constexpr DWORD kIconBlockVersion = 38;
// Blocks of later versions hold the checked, the pressed image, and
// premultiplied alpha pixels.
constexpr DWORD kLastVersionWithoutChecked = 7;
constexpr DWORD kLastVersionWithoutPressed = 16;
constexpr DWORD kLastVersionNotPremultiplied = 24;

// A bitmap read from the block, deleted unless taken: a later read that
// throws leaves nothing behind.
struct BitmapDeleter {
    void operator()(HBITMAP hBitmap) const { ::DeleteObject(hBitmap); }
};
using BitmapPtr = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

constexpr UINT kHeaderSize = sizeof(BITMAPINFOHEADER);
// Room for any colour table a header may ask for.
constexpr UINT kLargestBitmapInfo = kHeaderSize + 256 * sizeof(RGBQUAD);
constexpr UINT kReadChunk = 64 * 1024;

UINT ColorTableEntries(WORD nBitCount)
{
    switch (nBitCount) {
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 3;
    }
}

// Takes nCount bytes from the archive; the block grows only as the bytes
// arrive, so a damaged count ends at the end of the data, not in a huge
// allocation.
void ReadBytes(CArchive& ar, DWORD_PTR nCount, std::vector<BYTE>& bytes)
{
    bytes.clear();
    while (bytes.size() < nCount) {
        const size_t nDone = bytes.size();
        const UINT nChunk = static_cast<UINT>(std::min<DWORD_PTR>(nCount - nDone, kReadChunk));
        bytes.resize(nDone + nChunk);
        ar.EnsureRead(bytes.data() + nDone, nChunk);
    }
}

// A DIB section made from a stored BITMAPINFO and its pixels; null when
// the header is unusable.
HBITMAP CreateBitmap(const std::vector<BYTE>& info, const std::vector<BYTE>& pixels)
{
    if (info.size() < kHeaderSize || pixels.empty())
        return nullptr;
    std::vector<BYTE> header(std::max<size_t>(info.size(), kLargestBitmapInfo), 0);
    std::copy(info.begin(), info.end(), header.begin());
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(header.data());
    if (pInfo->bmiHeader.biSize != kHeaderSize || pInfo->bmiHeader.biClrUsed > 256)
        return nullptr;
    if (pInfo->bmiHeader.biSizeImage == 0)
        pInfo->bmiHeader.biSizeImage = static_cast<DWORD>(pixels.size());

    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap)
        return nullptr;
    DIBSECTION dib{};
    if (::GetObject(hBitmap, sizeof(dib), &dib) != sizeof(dib) || !pBits) {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    // Never more than the section really holds, whatever the header says.
    const size_t nSectionBytes = static_cast<size_t>(dib.dsBm.bmWidthBytes) * dib.dsBm.bmHeight;
    const size_t nCopy = std::min({pixels.size(), static_cast<size_t>(pInfo->bmiHeader.biSizeImage), nSectionBytes});
    std::memcpy(pBits, pixels.data(), nCopy);
    return hBitmap;
}

} // namespace

BOOL KTKGetDIBData(HBITMAP hBitmap, LPVOID& lpBits, UINT& nBitsSize, LPBITMAPINFO& lpbi, UINT& nBitmapInfoSize)
{
    lpBits = nullptr;
    lpbi = nullptr;
    if (!hBitmap)
        return FALSE;
    HDC hDC = ::GetDC(nullptr);
    // GetDIBits may add masks or a colour table after the header.
    std::vector<BYTE> header(kLargestBitmapInfo, 0);
    BITMAPINFO* pHeader = reinterpret_cast<BITMAPINFO*>(header.data());
    pHeader->bmiHeader.biSize = kHeaderSize;
    BOOL bResult = FALSE;
    if (::GetDIBits(hDC, hBitmap, 0, 0, nullptr, pHeader, DIB_RGB_COLORS) && pHeader->bmiHeader.biHeight != 0) {
        const BITMAPINFOHEADER& bih = pHeader->bmiHeader;
        const UINT nHeight = static_cast<UINT>(bih.biHeight < 0 ? -bih.biHeight : bih.biHeight);
        nBitsSize = bih.biSizeImage ? bih.biSizeImage : static_cast<UINT>(bih.biWidth) * nHeight * 4;
        nBitmapInfoSize = kHeaderSize + ColorTableEntries(bih.biBitCount) * sizeof(RGBQUAD);
        lpBits = std::malloc(nBitsSize);
        lpbi = static_cast<LPBITMAPINFO>(std::calloc(1, std::max(nBitmapInfoSize, kLargestBitmapInfo)));
        if (lpBits && lpbi) {
            std::memcpy(lpbi, pHeader, kHeaderSize);
            bResult = ::GetDIBits(hDC, hBitmap, 0, nHeight, lpBits, lpbi, DIB_RGB_COLORS) == static_cast<int>(nHeight);
        }
    }
    ::ReleaseDC(nullptr, hDC);
    if (!bResult) {
        std::free(lpBits);
        std::free(lpbi);
        lpBits = nullptr;
        lpbi = nullptr;
    }
    return bResult;
}

void CKTKImageManagerIcon::WriteDIB(CArchive& ar, HBITMAP hBitmap)
{
    LPVOID lpBits = nullptr;
    UINT nBitsSize = 0;
    LPBITMAPINFO lpbi = nullptr;
    UINT nInfoSize = 0;
    if (!KTKGetDIBData(hBitmap, lpBits, nBitsSize, lpbi, nInfoSize)) {
        ar.WriteCount(0);
        return;
    }
    ar.WriteCount(nInfoSize);
    ar.Write(lpbi, nInfoSize);
    ar.WriteCount(nBitsSize);
    ar.Write(lpBits, nBitsSize);
    std::free(lpBits);
    std::free(lpbi);
}

HBITMAP CKTKImageManagerIcon::ReadDIB(CArchive& ar)
{
    const DWORD_PTR nInfoSize = ar.ReadCount();
    if (nInfoSize == 0)
        return nullptr;
    std::vector<BYTE> info;
    ReadBytes(ar, nInfoSize, info);
    std::vector<BYTE> pixels;
    ReadBytes(ar, ar.ReadCount(), pixels);
    return CreateBitmap(info, pixels);
}

void CKTKImageManagerIcon::SerializeImage(CKTKImageManagerIconImage& image, CArchive& ar, DWORD nVersion)
{
    if (ar.IsStoring()) {
        CKTKImageManagerIconImage plain;
        plain.Copy(image);
        if (plain.IsEmpty()) {
            ar.WriteCount(0);
            ar.WriteCount(0);
        } else if (plain.IsAlpha()) {
            plain.GetBits();
            WriteDIB(ar, plain.GetBitmap());
            ar.WriteCount(0);
        } else {
            ICONINFO iconInfo{};
            if (!::GetIconInfo(plain.GetIcon(), &iconInfo)) {
                ar.WriteCount(0);
                ar.WriteCount(0);
                return;
            }
            WriteDIB(ar, iconInfo.hbmColor);
            WriteDIB(ar, iconInfo.hbmMask);
            if (iconInfo.hbmColor)
                ::DeleteObject(iconInfo.hbmColor);
            if (iconInfo.hbmMask)
                ::DeleteObject(iconInfo.hbmMask);
        }
        return;
    }

    BitmapPtr color(ReadDIB(ar));
    BitmapPtr mask(ReadDIB(ar));
    CKTKImageManagerIconImage result;
    if (color && !mask) {
        HBITMAP hColor = color.release();
        result.SetBitmap(hColor);
        if (nVersion > kLastVersionNotPremultiplied) {
            // Only 32-bit rows are the premultiplied pixels, which images
            // copy as such; a section of another depth is no image.
            DIBSECTION dib{};
            if (::GetObject(hColor, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBitsPixel == 32)
                result.m_pBits = static_cast<BYTE*>(dib.dsBm.bmBits);
        }
    } else if (color && mask) {
        BITMAP bm{};
        ::GetObject(color.get(), sizeof(bm), &bm);
        HIMAGELIST hImageList = ::ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (hImageList) {
            if (::ImageList_Add(hImageList, color.get(), mask.get()) == 0)
                result.SetIcon(::ImageList_GetIcon(hImageList, 0, ILD_NORMAL));
            ::ImageList_Destroy(hImageList);
        }
    }
    image.Copy(result);
}

void CKTKImageManagerIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nHeight) << kIconBlockVersion;
        for (CKTKImageManagerIconImage* pImage :
             {&m_imageNormal, &m_imageDisabled, &m_imageHot, &m_imageChecked, &m_imagePressed})
            SerializeImage(*pImage, ar, kIconBlockVersion);
        return;
    }

    LONG nHeight = 0;
    DWORD nVersion = 0;
    ar >> nHeight >> nVersion;
    if (nHeight < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Read whole before any of it is taken: a damaged block leaves the
    // icon as it was.
    CKTKImageManagerIconImage normal, disabled, hot, checked, pressed;
    SerializeImage(normal, ar, nVersion);
    SerializeImage(disabled, ar, nVersion);
    SerializeImage(hot, ar, nVersion);
    if (nVersion > kLastVersionWithoutChecked)
        SerializeImage(checked, ar, nVersion);
    if (nVersion > kLastVersionWithoutPressed)
        SerializeImage(pressed, ar, nVersion);
    ClearGeneratedIcons();
    m_imageNormal.Copy(normal);
    m_imageDisabled.Copy(disabled);
    m_imageHot.Copy(hot);
    if (nVersion > kLastVersionWithoutChecked)
        m_imageChecked.Copy(checked);
    if (nVersion > kLastVersionWithoutPressed)
        m_imagePressed.Copy(pressed);
    m_nHeight = nHeight;
}
