/*
 * Holds one image as an icon handle, a bitmap or a slot in a manager's strip, and lets callers
 * copy, measure and draw it without knowing which. Attach borrows a handle, while SetBitmap,
 * SetIcon and Copy leave the record owning what it holds; all of them go through Clear, which
 * frees owned content. Bitmaps are premultiplied late, by GetBits, and a non-null m_pBits marks
 * that this has happened. The loaders turn 32-bit icon data into alpha bitmaps and leave other
 * formats to Windows. The free functions measure, test and scale bare icons.
 */
#include "toolkit/foundation/ImageManagerIconImage.h"

#include <commctrl.h>

#include <cstring>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/IconResourceData.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerResource.h"
#include "toolkit/foundation/WindowsVersion.h"

CKTKImageManagerIconImage::~CKTKImageManagerIconImage()
{
    Clear();
}

void CKTKImageManagerIconImage::Clear()
{
    // Borrowed handles are merely forgotten. m_pBits needs no release, since it points into the
    // bitmap's own memory, and m_pManager is kept so that the record goes on using the same
    // strips.
    if (m_bOwned) {
        if (m_hIcon)
            ::DestroyIcon(m_hIcon);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        if (m_pSlot)
            m_pSlot->pResource->FreeSlot(m_pSlot);
    }
    m_hIcon = nullptr;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_pSlot = nullptr;
    m_bOwned = FALSE;
    m_cx = 0;
    m_cy = 0;
}

void CKTKImageManagerIconImage::Attach(HBITMAP hBitmap)
{
    // Clear leaves m_bOwned FALSE, so the caller keeps the handle and must not delete it while
    // this record uses it.
    Clear();
    m_hBitmap = hBitmap;
    CalcExtent();
}

void CKTKImageManagerIconImage::Attach(HICON hIcon)
{
    Clear();
    m_hIcon = hIcon;
    CalcExtent();
}

void CKTKImageManagerIconImage::SetBitmap(HBITMAP hBitmap)
{
    Clear();
    m_hBitmap = hBitmap;
    // m_pBits is still null here, so the pixels count as not yet premultiplied until GetBits
    // converts them.
    m_bOwned = TRUE;
    CalcExtent();
}

void CKTKImageManagerIconImage::SetIcon(HICON hIcon)
{
    Clear();
    m_hIcon = hIcon;
    m_bOwned = TRUE;
    CalcExtent();
}

void CKTKImageManagerIconImage::CalcExtent()
{
    // Stays 0 by 0 when the handle cannot be measured, and IsEmpty then reports the record as
    // empty although it holds a handle.
    CSize size(0, 0);
    if (m_pSlot) {
        size = m_pSlot->pResource->GetExtent();
    } else if (m_hIcon) {
        size = KTKGetIconSize(m_hIcon);
    } else if (m_hBitmap) {
        BITMAP bm{};
        if (::GetObject(m_hBitmap, sizeof(bm), &bm))
            size = CSize(bm.bmWidth, bm.bmHeight);
    }
    m_cx = size.cx;
    m_cy = size.cy;
}

BOOL CKTKImageManagerIconImage::IsEmpty() const
{
    return (!m_hIcon && !m_hBitmap && !m_pSlot) || (m_cx == 0 && m_cy == 0);
}

BOOL CKTKImageManagerIconImage::IsAlpha() const
{
    return m_hBitmap || (m_pSlot && m_pSlot->bAlpha);
}

HBITMAP CKTKImageManagerIconImage::GetBitmap() const
{
    if (m_hBitmap)
        return m_hBitmap;
    // For a slot this is the colour bitmap of the whole strip, not of the single image.
    return m_pSlot ? m_pSlot->pResource->GetColorStrip() : nullptr;
}

BYTE* CKTKImageManagerIconImage::GetBits()
{
    // Premultiplying a second time would darken the colours, so pixels already converted are
    // returned as they are.
    if (m_pBits)
        return m_pBits;
    if (!m_hBitmap)
        return nullptr;
    BYTE* pBits = nullptr;
    HBITMAP hPremultiplied = KTKPreMultiplyAlphaBitmap(m_hBitmap, nullptr, &pBits);
    if (!hPremultiplied)
        return nullptr;
    // The old bitmap is the source of the conversion, so it is released after success; on failure
    // the record is unchanged. A borrowed bitmap is left to its owner and the record now owns the
    // copy.
    Clear();
    m_hBitmap = hPremultiplied;
    m_pBits = pBits;
    m_bOwned = TRUE;
    CalcExtent();
    return m_pBits;
}

void CKTKImageManagerIconImage::Copy(const CKTKImageManagerIconImage& image)
{
    // Clear would otherwise destroy the source before it is read.
    if (&image == this)
        return;
    Clear();

    if (m_pManager && !image.IsEmpty()) {
        CKTKImageManagerResource* pStrip = m_pManager->GetResource(image.m_cx, image.m_cy);
        if (pStrip) {
            if (!image.m_pSlot) {
                // The strip keeps premultiplied pixels: the source is
                // premultiplied in place on the way in.
                m_pSlot = pStrip->Add(const_cast<CKTKImageManagerIconImage&>(image));
            } else {
                // An image already in a strip is first extracted: plain has no manager, so this
                // inner Copy takes the ExtractImage branch and goes no deeper.
                CKTKImageManagerIconImage plain;
                plain.Copy(image);
                m_pSlot = pStrip->Add(plain);
            }
        }
    } else if (image.m_pSlot) {
        image.m_pSlot->pResource->ExtractImage(*this, image.m_pSlot);
    } else {
        if (image.m_hIcon)
            m_hIcon = ::CopyIcon(image.m_hIcon);
        if (image.m_hBitmap) {
            void* pBits = nullptr;
            m_hBitmap = KTKCopyAlphaBitmap(image.m_hBitmap, &pBits);
            // Carried over just when the source is premultiplied; otherwise GetBits must still
            // convert the copy.
            if (image.m_pBits)
                m_pBits = static_cast<BYTE*>(pBits);
        }
    }
    // Set even if a copy failed, as Clear skips null handles. The record then has a size but no
    // content, which is why IsEmpty tests the handles too.
    m_bOwned = TRUE;
    m_cx = image.m_cx;
    m_cy = image.m_cy;
}

void CKTKImageManagerIconImage::Draw(CDC* pDC, int x, int y, int cx, int cy)
{
    if (!pDC || IsEmpty())
        return;
    if (m_pSlot) {
        m_pSlot->pResource->Draw(pDC, m_pSlot, x, y, cx, cy);
        return;
    }
    if (m_hIcon) {
        CKTKImageManager* pManager = m_pManager ? m_pManager : KTKGetImageManager();
        if (pManager->IsDrawReverse(pDC)) {
            // Mirrors the icon by starting at the right edge with a negative width: x 10 and cx 16
            // become 26 and -16.
            x += cx;
            cx = -cx;
        }
        ::DrawIconEx(pDC->m_hDC, x, y, m_hIcon, cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!GetBits())
        return;
    // Limited to unscaled height, where one target row is one source row. With y -5 and cy 16, 11
    // rows are drawn at 0, starting from source row 5.
    if (y < 0 && cy == m_cy) {
        // The rows above the DC's origin are left out.
        const int nVisible = y + cy;
        if (nVisible <= 0)
            return;
        KTKDrawAlphaBitmap(pDC, m_hBitmap, CPoint(x, 0), CSize(cx, nVisible), CPoint(0, -y), CSize(m_cx, nVisible));
        return;
    }
    KTKDrawAlphaBitmap(pDC, m_hBitmap, CPoint(x, y), CSize(cx, cy), CPoint(0, 0), CSize(m_cx, m_cy));
}

BOOL CKTKImageManagerIconImage::LoadIconData(const BYTE* pData, DWORD nSize, int cx, int cy)
{
    Clear();
    if (!pData || nSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, pData, sizeof(header));
    if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biBitCount == 32 && header.biWidth > 0
        && header.biHeight > 1) {
        const int nWidth = header.biWidth;
        // Icon data counts the colour rows and the mask rows together, so a height of 64 means an
        // image of 32.
        const int nHeight = header.biHeight / 2;
        // Computed in 64 bits so that large header values cannot wrap and pass the size check. The
        // subtraction cannot go below zero after the test at the top.
        const ULONGLONG nColorBytes = static_cast<ULONGLONG>(nWidth) * nHeight * 4;
        if (nColorBytes > nSize - sizeof(BITMAPINFOHEADER))
            return FALSE;
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, nWidth, nHeight, &pBits);
        if (!hBitmap)
            return FALSE;
        // The mask rows behind the colour rows are not read; transparency comes from the alpha
        // bytes. The image keeps the size in its header, whatever cx and cy ask for.
        std::memcpy(pBits, pData + sizeof(BITMAPINFOHEADER), static_cast<size_t>(nColorBytes));
        SetBitmap(hBitmap);
    } else {
        HICON hIcon = ::CreateIconFromResourceEx(const_cast<BYTE*>(pData), nSize, TRUE, 0x30000, cx, cy, 0);
        if (hIcon)
            SetIcon(hIcon);
    }
    return !IsEmpty();
}

BOOL CKTKImageManagerIconImage::LoadIconResource(HINSTANCE hInstance, LPCTSTR lpszName, int cx, int cy, BOOL bGroup)
{
    Clear();
    if (!bGroup) {
        DWORD nSize = 0;
        const BYTE* pData = KTKResourceBytes(hInstance, ::FindResource(hInstance, lpszName, RT_ICON), &nSize);
        return pData && LoadIconData(pData, nSize, cx, cy);
    }

    DWORD nGroupSize = 0;
    const BYTE* pGroup = KTKResourceBytes(hInstance, ::FindResource(hInstance, lpszName, RT_GROUP_ICON), &nGroupSize);
    if (!pGroup || nGroupSize < sizeof(KTKIconDirectoryHeader))
        return FALSE;
    const int nCount = static_cast<int>(KTKGroupIconEntryCount(pGroup, nGroupSize));
    // Searched from the end, so the last of several entries of one size wins. The size must match
    // exactly, and if the chosen entry fails to load no other is tried.
    for (int i = nCount - 1; i >= 0; --i) {
        const KTKGroupIconEntry entry = KTKGroupIconEntryAt(pGroup, static_cast<DWORD>(i));
        if (KTKIconEntryExtent(entry.bWidth) != cx || KTKIconEntryExtent(entry.bHeight) != cy)
            continue;
        DWORD nSize = 0;
        const BYTE* pData =
            KTKResourceBytes(hInstance, ::FindResource(hInstance, MAKEINTRESOURCE(entry.nId), RT_ICON), &nSize);
        return pData && LoadIconData(pData, nSize, cx, cy);
    }
    return FALSE;
}

CSize KTKGetIconSize(HICON hIcon)
{
    ICONINFO iconInfo{};
    if (!hIcon || !::GetIconInfo(hIcon, &iconInfo))
        return CSize(0, 0);
    CSize size(0, 0);
    BITMAP bm{};
    // An icon without a colour bitmap stacks two masks in one bitmap, so a 32 by 64 mask belongs
    // to a 32 by 32 icon.
    if (iconInfo.hbmMask && ::GetObject(iconInfo.hbmMask, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, iconInfo.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
    if (iconInfo.hbmColor)
        ::DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask)
        ::DeleteObject(iconInfo.hbmMask);
    return size;
}

BOOL KTKIsAlphaIcon(HICON hIcon)
{
    if (!hIcon)
        return FALSE;
    if (!KTKIsComCtl6OrGreater() && !KTKGetWindowsVersion()->IsWinXPOrGreater())
        return FALSE;
    ICONINFO iconInfo{};
    if (!::GetIconInfo(hIcon, &iconInfo))
        return FALSE;
    int nAlpha = -1;
    if (iconInfo.hbmColor) {
        // Called for the alpha result alone; the bitmap it makes is deleted at once. Without a
        // colour bitmap nAlpha stays -1 and the answer is FALSE.
        HBITMAP hPremultiplied = KTKPreMultiplyAlphaBitmap(iconInfo.hbmColor, &nAlpha);
        if (hPremultiplied)
            ::DeleteObject(hPremultiplied);
        ::DeleteObject(iconInfo.hbmColor);
    }
    if (iconInfo.hbmMask)
        ::DeleteObject(iconInfo.hbmMask);
    return nAlpha == 1;
}

HICON KTKScaleIcon(HICON hIcon, int cxOld, int cyOld, int cxNew)
{
    if (!hIcon || cxNew == 0 || (cxOld == 0 && cyOld == 0))
        return nullptr;
    if (cxNew == cxOld)
        return ::CopyIcon(hIcon);
    // Keeps the proportions: 32 by 16 scaled to width 48 gives a height of 24.
    const int cyNew = ::MulDiv(cyOld, cxNew, cxOld);
    HIMAGELIST hImageList = ::ImageList_Create(cxNew, cyNew, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (!hImageList)
        return nullptr;
    HICON hScaled = nullptr;
    // The image list stretches the icon to its own image size on the way in. ImageList_GetIcon
    // makes a separate icon, which outlives the list and is the caller's to destroy.
    if (::ImageList_ReplaceIcon(hImageList, -1, hIcon) >= 0)
        hScaled = ::ImageList_GetIcon(hImageList, 0, ILD_NORMAL);
    ::ImageList_Destroy(hImageList);
    return hScaled;
}
