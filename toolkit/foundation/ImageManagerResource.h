#pragma once
// CKTKImageManagerResource: the shared strip of one image size. Every image
// of that size lives in a cell of one wide 32-bit bitmap with a matching
// monochrome mask; freed cells are reused before the strip grows, and the
// strip's bitmaps go as soon as its last cell is freed. Every operation
// holds the strip's lock.

#include <windows.h>

#include "framework/CollectionsArray.h"
#include "framework/Gdi.h"
#include "toolkit/foundation/BitmapDC.h"

class CKTKImageManager;
class CKTKImageManagerIconImage;
class CKTKImageManagerResource;

// One cell of a strip.
struct KTK_IMAGERESOURCE_INFO {
    BOOL bAlpha; // premultiplied alpha pixels; otherwise colour plus mask
    RECT rc; // the cell in the strip
    CKTKImageManagerResource* pResource;
};

class CKTKImageManagerResource {
public:
    using CBitmapDC = CKTKSelectedBitmapDC;

    CKTKImageManagerResource(CKTKImageManager* pManager, CSize szCell);
    ~CKTKImageManagerResource();

    CKTKImageManagerResource(const CKTKImageManagerResource&) = delete;
    CKTKImageManagerResource& operator=(const CKTKImageManagerResource&) = delete;

    // Null for an empty image, one of another size, or one without icon
    // or bitmap. An alpha bitmap's pixels are premultiplied in the image
    // itself first.
    KTK_IMAGERESOURCE_INFO* Add(CKTKImageManagerIconImage& image);
    KTK_IMAGERESOURCE_INFO* AllocSlot();
    void FreeSlot(KTK_IMAGERESOURCE_INFO* pSlot);
    void Draw(CDC* pDC, const KTK_IMAGERESOURCE_INFO* pSlot, int x, int y, int cx, int cy);
    // The target becomes an owned copy of the cell: an alpha bitmap, or an
    // icon built from the cell's colour and mask.
    void ExtractImage(CKTKImageManagerIconImage& target, const KTK_IMAGERESOURCE_INFO* pSlot);
    void Clear();

    CSize GetExtent() const { return CSize(m_cxCell, m_cyCell); }
    int GetStripWidth() const { return m_nStripWidth; }
    HBITMAP GetColorStrip() const { return m_hbmColor; }
    HBITMAP GetMaskStrip() const { return m_hbmMask; }

private:
    BOOL GrowStrip();
    BOOL CreateStrip();
    // Copies cell-sized bottom-up rows into the cell.
    void CopyIntoCell(const KTK_IMAGERESOURCE_INFO* pSlot, const BYTE* pRows);

    HBITMAP m_hbmColor = nullptr;
    HBITMAP m_hbmMask = nullptr;
    CBitmapDC m_dc;
    BYTE* m_pBits = nullptr;
    CKTKImageManager* m_pManager;
    int m_cxCell;
    int m_cyCell;
    int m_nStripWidth = 0;
    CArray<KTK_IMAGERESOURCE_INFO*, KTK_IMAGERESOURCE_INFO*> m_arrUsed;
    CArray<KTK_IMAGERESOURCE_INFO*, KTK_IMAGERESOURCE_INFO*> m_arrFree;
    CRITICAL_SECTION m_cs;
};
