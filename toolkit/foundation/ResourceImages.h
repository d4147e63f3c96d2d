#pragma once
// Resource image sets: CKTKResourceImages, the process-wide keeper of the
// image set a resource theme draws from (an INI text of a TEXTFILE
// resource with the names, colours, sizes and margins, and the bitmaps it
// names), and CKTKResourceImage, one bitmap of the set held as 32-bit
// pixels, drawn stretched, as a nine-part frame or with a colour key.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsMap.h"
#include "framework/Gdi.h"
#include "toolkit/foundation/BitmapDC.h"
#include "toolkit/foundation/ResourceImageIni.h"

class CKTKNotifyConnection;
class CKTKResourceImages;

// Sent through the collection's connection after its image set reloaded.
constexpr DWORD KTK_NOTIFY_RESOURCEIMAGES_RELOAD = 10575;

// One part of a nine-part draw: where it goes and where it comes from.
struct KTKImagePart {
    CRect rcDest;
    CRect rcSrc;
};

// The parts of drawing the source (starting at row 0) into the destination
// with sizing margins (left, top, right, bottom), which a side as long as
// its source does not use: one part without margins, else nine in the
// order top left, top, top right, left, centre, right, bottom left, bottom,
// bottom right. bSwapColumns exchanges the destination columns for a
// right-to-left DC. Returns the part count.
int KTKSplitImageParts(const CRect& rcDest, const CRect& rcSrc, CRect rcMargins, BOOL bSwapColumns,
                       KTKImagePart* pParts);

// Shared by reference count; released with InternalRelease.
class CKTKResourceImage : public CCmdTarget {
public:
    explicit CKTKResourceImage(CKTKResourceImages* pImages);
    ~CKTKResourceImage() override;

    // The state slice (0, nState * h, width, (nState + 1) * h) with
    // h = height / nCount; an empty rectangle for a count below 1.
    CRect GetSource(int nState = 0, int nCount = 1) const;
    int GetWidth() const { return m_nWidth; }
    CSize GetExtent() const { return CSize(m_nWidth, m_nHeight); }
    BOOL IsAlphaImage() const { return m_bAlpha; }

    // Stretched, without margins.
    void DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc);
    // A frame: the margins keep their size, edges and centre stretch.
    void DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins);
    // Pixels of the key colour are left out (-1: none).
    void DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins, COLORREF clrTransparent);
    // With bit 0 of dwFlags the result is blended with the key colour's
    // pixels fully transparent and all others opaque.
    void DrawImage(CDC* pDC, const RECT& rcDest, CRect rcSrc, CRect rcSizingMargins, COLORREF clrTransparent,
                   DWORD dwFlags);

    // Loads the resource (a "PNG" resource first, then a bitmap).
    BOOL LoadFile(HMODULE hModule, LPCTSTR lpszResourceName);
    // Takes the bitmap's pixels and deletes the bitmap.
    void SetBitmap(HBITMAP hBitmap, BOOL bAlpha = FALSE);
    // Once per image, for alpha images.
    void PremultiplyAlpha();
    void MirrorBits();
    // An alpha image drawn into a right-to-left DC is mirrored first.
    void SetMirrorImage(BOOL bMirror) { m_bMirror = bMirror; }

private:
    BOOL ConvertToBits(HBITMAP hBitmap);
    void FreeBits();
    void DrawPart(CDC* pDC, HDC hdcSource, const CRect& rcDest, const CRect& rcSrc);

    DWORD* m_pBits = nullptr; // bottom-up rows
    BOOL m_bAlpha = FALSE;
    BOOL m_bPremultiplied = FALSE;
    BOOL m_bMirror = FALSE;
    BOOL m_bMirrored = FALSE;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CKTKResourceImages* m_pImages;
};

class CKTKResourceImages : public CCmdTarget {
public:
    using CBitmapDC = CKTKSelectedBitmapDC;
    static constexpr int kBufferSize = 512;

    // Takes the image set of the current instance module.
    CKTKResourceImages();
    ~CKTKResourceImages() override;

    // The module holding the INI text and the bitmaps; the INI resource's
    // name has '.' replaced by '_' (none: the first TEXTFILE resource).
    // With bFreeOnRelease the set takes over one load of the module and
    // frees it when the module is replaced or the set goes; a module given
    // again stays the set's to free.
    BOOL SetHandle(HMODULE hModule, LPCTSTR lpszIniName = nullptr, BOOL bFreeOnRelease = FALSE);
    BOOL LoadIni();

    // Loaded on first request and kept, a name that failed to load
    // included (as null), until RemoveAll.
    CKTKResourceImage* GetImage(LPCTSTR lpszName);
    void RemoveAll();

    CString GetImageValue(LPCTSTR lpszSection, LPCTSTR lpszKey) const;
    int GetImageInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault) const;
    // "red green blue"; missing numbers count 0.
    COLORREF GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey, COLORREF clrDefault) const;
    // "left top right bottom"; missing numbers count 0.
    CRect GetImageRect(LPCTSTR lpszSection, LPCTSTR lpszKey, CRect rcDefault) const;

    // Made on first request.
    CKTKNotifyConnection* GetConnection();

    const CString& GetIniName() const { return m_strIniName; }
    BOOL IsIniLoaded() const { return m_pIniBegin != nullptr; }
    // An image set is loaded: its INI text was found under the given or
    // the default name (a first TEXTFILE resource taken in their place
    // counts as none).
    BOOL IsLoaded() const { return m_bLoaded; }
    BOOL IsPremultiplyImages() const { return m_bPremultiplyImages; }

private:
    friend class CKTKResourceImage;

    HRSRC FindFirstIniResource();
    CString GetImageResourceName(LPCTSTR lpszName) const;

    CString m_strIniName;
    HMODULE m_hModule = nullptr;
    const char* m_pIniBegin = nullptr;
    const char* m_pIniEnd = nullptr;
    BOOL m_bLoaded = FALSE;
    BOOL m_bFreeModule = FALSE;
    CRITICAL_SECTION m_cs;
    BOOL m_bPremultiplyImages = FALSE;
    CBitmapDC m_dc;
    HBITMAP m_hbmBuffer = nullptr;
    DWORD* m_pBufferBits = nullptr; // bottom-up 512 x 512
    CKTKNotifyConnection* m_pConnection = nullptr;
    CKTKImageIniValues m_values;
    CMapStringToPtr m_mapImages;
};

// The process-wide image set, made on first use.
CKTKResourceImages* KTKGetResourceImages();
