#pragma once
// CKTKImageManagerIconImage: one picture of an icon, an HICON or a 32-bit
// alpha bitmap, either held by handle or kept in a cell of the image
// manager's shared strip of its size. Free functions on icons.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKImageManager;
class CKTKImageManagerResource;
struct KTK_IMAGERESOURCE_INFO;

class CKTKImageManagerIconImage {
public:
    // Without a manager the image keeps its own handles; with one, copies
    // go into the manager's strips.
    explicit CKTKImageManagerIconImage(CKTKImageManager* pManager = nullptr)
        : m_pManager(pManager)
    {
    }
    ~CKTKImageManagerIconImage();

    CKTKImageManagerIconImage(const CKTKImageManagerIconImage&) = delete;
    CKTKImageManagerIconImage& operator=(const CKTKImageManagerIconImage&) = delete;

    // Refers to a handle the caller keeps owning.
    void Attach(HBITMAP hBitmap);
    void Attach(HICON hIcon);
    // Takes the handle over.
    void SetBitmap(HBITMAP hBitmap);
    void SetIcon(HICON hIcon);
    void Clear();
    // This image becomes an owned copy of the other, in a strip when this
    // image has a manager. Copying an alpha bitmap into a strip
    // premultiplies the source's pixels in place.
    void Copy(const CKTKImageManagerIconImage& image);

    // The premultiplied pixels: for a bitmap not known to be premultiplied
    // the image is replaced by a premultiplied copy first. Null for an icon
    // or a strip image.
    BYTE* GetBits();

    CSize GetExtent() const { return CSize(m_cx, m_cy); }
    void CalcExtent();
    HICON GetIcon() const { return m_hIcon; }
    // The own bitmap, else the bitmap of the strip the image lives in.
    HBITMAP GetBitmap() const;
    const KTK_IMAGERESOURCE_INFO* GetSlot() const { return m_pSlot; }
    BOOL IsOwned() const { return m_bOwned; }
    CKTKImageManager* GetManager() const { return m_pManager; }
    void SetManager(CKTKImageManager* pManager) { m_pManager = pManager; }

    BOOL IsEmpty() const;
    BOOL IsAlpha() const;

    void Draw(CDC* pDC, int x, int y, int cx, int cy);

    // Loads a single icon resource of the size (a 32-bit one as an alpha
    // bitmap); with bGroup, the member of that exact size of the icon
    // group of the name. TRUE when the image is not empty afterwards.
    BOOL LoadIconResource(HINSTANCE hInstance, LPCTSTR lpszName, int cx, int cy, BOOL bGroup);
    // The same from the bytes of an icon image (a BITMAPINFOHEADER, the
    // colour bits and the mask, as icon resources and .ico files hold it).
    BOOL LoadIconData(const BYTE* pData, DWORD nSize, int cx, int cy);

private:
    friend class CKTKImageManagerIcon;
    friend class CKTKImageManagerResource;

    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    BOOL m_bOwned = FALSE;
    CKTKImageManager* m_pManager = nullptr;
    KTK_IMAGERESOURCE_INFO* m_pSlot = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

// The icon's size from its mask (half the mask's height for a monochrome
// icon); 0 x 0 for null or an icon without information.
CSize KTKGetIconSize(HICON hIcon);
// Any pixel of the icon's colour bitmap has a non-zero alpha.
BOOL KTKIsAlphaIcon(HICON hIcon);
// A new icon of width cxNew and proportional height; the caller owns it.
HICON KTKScaleIcon(HICON hIcon, int cxOld, int cyOld, int cxNew);
