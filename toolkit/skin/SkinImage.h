#pragma once
// CKTKSkinImage: one image of the skin package, a strip of equally sized
// state cells, drawn into any rectangle in nine pieces (sizing margins,
// edges and centre stretched or tiled), with a transparent colour or
// per-pixel alpha, right-to-left mirroring and the skin's colour filters.
// Uniform pieces are found once and later drawn as solid fills.
// CKTKSkinImages: a skin class's cache of images by file name, owning them.

#include <windows.h>

#include "framework/Collections.h"
#include "framework/Gdi.h"

class CKTKSkinManagerResourceFile;

// A colour the skin leaves unset (no transparent colour, no fill).
constexpr COLORREF kSkinNoColor = static_cast<COLORREF>(-1);

// How the edges and the centre follow the destination.
enum KTKSkinSizingType {
    ktkSizingTrueSize = 0,
    ktkSizingStretch = 1,
    ktkSizingTile = 2,
};

class CKTKSkinImage {
public:
    // A uniform piece: source rectangle and its colour (red in the low
    // byte; for an alpha image the alpha value in the top byte).
    struct SOLIDRECT {
        RECT rc;
        COLORREF clr;
    };

    CKTKSkinImage() = default;
    virtual ~CKTKSkinImage();

    CKTKSkinImage(const CKTKSkinImage&) = delete;
    CKTKSkinImage& operator=(const CKTKSkinImage&) = delete;

    BOOL LoadFile(LPCTSTR lpszPath);
    BOOL LoadFromResource(HMODULE hModule, LPCTSTR lpszResourceName);

    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // The size the bitmap itself reports; (0, 0) without one.
    CSize GetBitmapSize() const;
    BOOL IsAlphaImage() const { return m_bAlpha; }
    HBITMAP GetBitmap() const { return m_hBitmap; }

    // Set before each background drawing from the part's MirrorImage.
    void SetMirrorAllowed(BOOL bMirrorAllowed) { m_bMirrorAllowed = bMirrorAllowed; }

    // Records the uniform cells and pieces of a vertical strip (or of a
    // single cell), once, before any colour filter changed the pixels.
    void CreateSolidRectArray(int nCount, BOOL bHorizontal, const RECT& rcSizingMargins);
    int GetSolidRectCount() const { return static_cast<int>(m_arrSolidRects.GetSize()); }
    const SOLIDRECT& GetSolidRect(int nIndex) const { return m_arrSolidRects[nIndex]; }

    // Draws the source rectangle of the bitmap into the destination.
    // clrTransparent -1: no transparent colour.
    void DrawImage(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const RECT& rcSizingMargins,
                   COLORREF clrTransparent, int nSizingType, BOOL bBorderOnly);

private:
    BOOL SetLoadedBitmap(HBITMAP hBitmap, BOOL bAlpha);
    BOOL CheckSolidRect(const DWORD* pBits, const RECT& rc);
    const SOLIDRECT* FindSolidRect(const RECT& rcSrc) const;
    void ApplyColorFilters(COLORREF clrExcept);
    void MirrorImage();
    // TRUE when the solid shortcut drew the piece (or decided to draw
    // nothing); bFillAlways fills a non-alpha piece even in the
    // transparent colour.
    BOOL DrawSolid(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, BOOL bFillAlways);
    void DrawImagePart(CDC* pDC, const RECT& rcDest, const RECT& rcSrc, const RECT& rcSizingMargins,
                       int nSizingType, BOOL bBorderOnly);
    void DrawImageTile(CDC* pDC, HDC hdcSrc, const RECT& rcDest, const RECT& rcSrc, int nTileMode);
    void DrawImageExact(CDC* pDC, HDC hdcSrc, const RECT& rcDest, const RECT& rcSrc);

    BOOL m_bMirrorAllowed = TRUE;
    HBITMAP m_hBitmap = nullptr;
    BOOL m_bAlpha = FALSE;
    BOOL m_bFiltered = FALSE;
    BOOL m_bMirrored = FALSE;
    BOOL m_bSolidRectsDone = FALSE;
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_clrTransparent = static_cast<COLORREF>(-1);
    CArray<SOLIDRECT, const SOLIDRECT&> m_arrSolidRects;
};

class CKTKSkinImages {
public:
    CKTKSkinImages() = default;
    ~CKTKSkinImages();

    CKTKSkinImages(const CKTKSkinImages&) = delete;
    CKTKSkinImages& operator=(const CKTKSkinImages&) = delete;

    // The cached image of the file, loaded through the reader on first
    // use; a failed load is not cached, so it is tried again next time.
    CKTKSkinImage* GetImage(CKTKSkinManagerResourceFile* pResourceFile, LPCTSTR lpszFileName);
    // (0, 0) when the image cannot be had.
    CSize GetExtent(CKTKSkinManagerResourceFile* pResourceFile, LPCTSTR lpszFileName);
    void RemoveAll();

private:
    CMapStringToPtr m_mapImages;
};

