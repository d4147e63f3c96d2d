/*
 * Feeds command icons to the image manager from icon resources, .ico files, bitmaps, image lists
 * and toolbar resources. The toolbar route reads a list of command ids, loads a bitmap and cuts it
 * up: an alpha bitmap is split into cells, another kind becomes a masked image list whose pictures
 * are fetched as icons. Each route ends in SetIcon, called per picture with its command, size and
 * state. A size of 0 x 0 takes all sizes of an icon group or file, and for bitmaps and image lists
 * has the cell size worked out.
 */
#include <windows.h>

#include <cstring>
#include <vector>

#include "framework/File.h"
#include "framework/ModuleState.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/IconResourceData.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

const LPCTSTR kToolBarResourceType = MAKEINTRESOURCE(241);
// An id list may mark a separator with this value or with 0; the strip loaders treat both alike.
constexpr UINT kSeparatorId = 0xDEADBEAF;

// Read straight from the file, so field order and sizes must match the disk layout. Unlike a group
// resource entry, which names its image by id, this one gives a byte offset from the start of the
// file.
struct IcoFileEntry {
    BYTE bWidth;
    BYTE bHeight;
    BYTE bColorCount;
    BYTE bReserved;
    WORD wPlanes;
    WORD wBitCount;
    DWORD dwBytesInRes;
    DWORD dwImageOffset;
};
static_assert(sizeof(IcoFileEntry) == 16, ".ico entries are 16 bytes");

// A null module finds nothing here, not the program's own resources.
const BYTE* ResourceBytes(HINSTANCE hInstance, LPCTSTR lpszName, LPCTSTR lpszType, DWORD* pnSize)
{
    return KTKResourceBytes(hInstance, hInstance ? ::FindResource(hInstance, lpszName, lpszType) : nullptr, pnSize);
}

// Folds a short read and a thrown file exception into one FALSE, so callers need no handler of
// their own. The exception is caught by pointer and has to be deleted here.
BOOL ReadExactly(CFile& file, void* pData, UINT nCount)
{
    try {
        return file.Read(pData, nCount) == nCount;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace

// Tries the name as an icon group first and as a single icon only when there is no such group. For
// a group, TRUE says that it was found, not that an entry matched the size; the first entry that
// fails to load or store ends the loop, and earlier ones stay.
BOOL CKTKImageManager::SetIconFromResource(LPCTSTR lpszName, UINT nCommand, CSize size, int nState)
{
    HINSTANCE hGroupModule = AfxFindResourceHandle(lpszName, RT_GROUP_ICON);
    DWORD nGroupSize = 0;
    const BYTE* pGroup = ResourceBytes(hGroupModule, lpszName, RT_GROUP_ICON, &nGroupSize);
    if (pGroup) {
        const DWORD nCount = KTKGroupIconEntryCount(pGroup, nGroupSize);
        for (DWORD i = 0; i < nCount; ++i) {
            const KTKGroupIconEntry entry = KTKGroupIconEntryAt(pGroup, i);
            const CSize entrySize(KTKIconEntryExtent(entry.bWidth), KTKIconEntryExtent(entry.bHeight));
            if (size != CSize(0, 0) && size != entrySize)
                continue;
            CKTKImageManagerIconImage image;
            // The entry's id names one plain icon in the module that holds the group, hence the
            // same module handle and FALSE for the group lookup.
            if (!image.LoadIconResource(hGroupModule, MAKEINTRESOURCE(entry.nId), entrySize.cx, entrySize.cy, FALSE)
                || !SetIcon(image, nCommand, entrySize, nState))
                break;
        }
        return TRUE;
    }

    CKTKImageManagerIconImage image;
    image.LoadIconResource(AfxFindResourceHandle(lpszName, RT_ICON), lpszName, size.cx, size.cy, FALSE);
    return SetIcon(image, nCommand, size, nState);
}

// Adds the file's images that match the size, or all of them for 0 x 0. A bad header or a
// truncated directory fails the whole call, while a bad entry is only passed over; the result is
// TRUE once at least one image was stored.
BOOL CKTKImageManager::SetIconFromIcoFile(LPCTSTR lpszPath, UINT nCommand, CSize size, int nState)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;

    KTKIconDirectoryHeader header{};
    // Type 1 marks an icon file; cursor files share the layout but carry type 2.
    if (!ReadExactly(file, &header, sizeof(header)) || header.wType != 1 || header.wCount == 0)
        return FALSE;
    std::vector<IcoFileEntry> entries(header.wCount);
    if (!ReadExactly(file, entries.data(), static_cast<UINT>(entries.size() * sizeof(IcoFileEntry))))
        return FALSE;

    // The length is fetched once, before the loop, because each entry's range is tested against
    // it. That sum is done in 64 bits: offset 0xFFFFFFF0 plus 0x20 bytes would wrap to 0x10 in 32
    // bits and pass.
    ULONGLONG nFileLength = 0;
    try {
        nFileLength = file.GetLength();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }

    BOOL bAdded = FALSE;
    for (const IcoFileEntry& entry : entries) {
        const CSize entrySize(KTKIconEntryExtent(entry.bWidth), KTKIconEntryExtent(entry.bHeight));
        if (size != CSize(0, 0) && size != entrySize)
            continue;
        // An entry pointing beyond the file is skipped, not allocated.
        if (entry.dwBytesInRes == 0 || static_cast<ULONGLONG>(entry.dwImageOffset) + entry.dwBytesInRes > nFileLength)
            continue;
        std::vector<BYTE> data(entry.dwBytesInRes);
        try {
            file.Seek(entry.dwImageOffset, CFile::begin);
        } catch (CException* e) {
            e->Delete();
            continue;
        }
        if (!ReadExactly(file, data.data(), entry.dwBytesInRes))
            continue;
        CKTKImageManagerIconImage image;
        if (image.LoadIconData(data.data(), entry.dwBytesInRes, entrySize.cx, entrySize.cy)
            && SetIcon(image, nCommand, entrySize, nState))
            bAdded = TRUE;
    }
    return bAdded;
}

// Missing measures are derived from the bitmap: 160 x 16 with 10 commands gives cells of 16 x 16,
// and a width of 16 with no count gives 10 pictures. With neither a size nor a count the width
// stays 0 and the call fails.
BOOL CKTKImageManager::SetIconsFromBitmap(CBitmap& bmp, const UINT* pCommands, int nCount, CSize size, int nState,
                                          BOOL bAlpha)
{
    BITMAP bm{};
    if (!bmp.m_hObject || !bmp.GetBitmap(&bm))
        return FALSE;
    if (size == CSize(0, 0) && nCount > 0)
        size = CSize(bm.bmWidth / nCount, bm.bmHeight);
    else if (nCount == 0 && size.cx > 0)
        nCount = bm.bmWidth / size.cx;
    if (size.cx <= 0)
        return FALSE;

    if (bAlpha)
        return SetIconsFromAlphaStrip(static_cast<HBITMAP>(bmp.m_hObject), pCommands, nCount, size, nState);

    COLORREF clrMask = m_clrMask;
    // Without a set mask colour the top left pixel is taken as transparent. The bitmap must be
    // selected into a DC to read it, and out again before the image list can use it.
    if (clrMask == static_cast<COLORREF>(-1)) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc, bmp.m_hObject);
        clrMask = ::GetPixel(dc, 0, 0);
        ::SelectObject(dc, hOld);
    }
    CImageList imageList;
    if (!imageList.Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 0, 1))
        return FALSE;
    ::ImageList_AddMasked(imageList.m_hImageList, static_cast<HBITMAP>(bmp.m_hObject), clrMask);
    return SetIconsFromImageList(&imageList, pCommands, nCount, size, nState);
}

// Needs size.cx above 0, which SetIconsFromBitmap has checked, and a width that is a whole number
// of cells. TRUE means that the strip was split; results of the single SetIcon calls are not
// reported.
BOOL CKTKImageManager::SetIconsFromAlphaStrip(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize size,
                                              int nState)
{
    BITMAP bm{};
    ::GetObject(hBitmap, sizeof(bm), &bm);
    if (bm.bmWidth % size.cx != 0)
        return FALSE;
    const int nCells = bm.bmWidth / size.cx;
    std::vector<HBITMAP> cells(nCells);
    if (nCells == 0 || !KTKSplitAlphaBitmap(hBitmap, nCells, cells.data()))
        return FALSE;

    int nCell = 0;
    // Commands and cells advance separately. With ids 101, 0, 102 and two cells, the 0 is passed
    // over and 102 gets the second cell; with three cells the counts agree and the 0 takes one
    // too. Commands left when the cells run out get no picture.
    for (int j = 0; j < nCount && nCell < nCells; ++j) {
        const UINT nCommand = pCommands ? pCommands[j] : static_cast<UINT>(j);
        // Separators in a list shorter than the strip take no cell.
        if (pCommands && nCount != nCells && (nCommand == 0 || nCommand == kSeparatorId))
            continue;
        CKTKImageManagerIconImage image;
        // Attach leaves ownership here, so the loop at the end deletes all cells, used or not.
        image.Attach(cells[nCell]);
        SetIcon(image, nCommand, size, nState);
        ++nCell;
    }
    for (HBITMAP hCell : cells)
        ::DeleteObject(hCell);
    return TRUE;
}

// Follows the same separator rule as the alpha strip. A null command list numbers the pictures
// from 0, and with a count of 0 it covers the whole image list.
BOOL CKTKImageManager::SetIconsFromImageList(CImageList* pImageList, const UINT* pCommands, int nCount, CSize size,
                                             int nState)
{
    if (!pImageList || !pImageList->GetSafeHandle())
        return FALSE;
    const int nImages = pImageList->GetImageCount();
    if (!pCommands && nCount == 0)
        nCount = nImages;
    if (size == CSize(0, 0) && nCount > 0) {
        IMAGEINFO info{};
        if (pImageList->GetImageInfo(0, &info))
            size = CRect(info.rcImage).Size();
    }

    const BOOL bFull = nCount == nImages;
    int nImage = 0;
    for (int j = 0; j < nCount; ++j) {
        const UINT nCommand = pCommands ? pCommands[j] : static_cast<UINT>(j);
        if (pCommands && !bFull && (nCommand == 0 || nCommand == kSeparatorId))
            continue;
        // Each call creates a new icon that must be destroyed here. A null icon, as when more
        // commands than pictures remain, ends the call with FALSE, but icons stored before it
        // stay.
        HICON hIcon = ::ImageList_GetIcon(pImageList->m_hImageList, nImage, ILD_NORMAL);
        if (!hIcon)
            return FALSE;
        {
            // The inner block ends the image's life before the icon it refers to is destroyed.
            CKTKImageManagerIconImage image;
            image.Attach(hIcon);
            SetIcon(image, nCommand, size, nState);
        }
        ::DestroyIcon(hIcon);
        ++nImage;
    }
    return TRUE;
}

BOOL CKTKImageManager::SetIconsFromBitmapResource(UINT nIDBitmap, const UINT* pCommands, int nCount, CSize size,
                                                  int nState)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = KTKLoadBitmapFromModuleResource(MAKEINTRESOURCE(nIDBitmap), &bAlpha);
    if (!hBitmap)
        return FALSE;
    CBitmap bitmap;
    // From here the CBitmap owns the handle and deletes it on return, whichever route is taken.
    bitmap.Attach(hBitmap);
    return SetIconsFromBitmap(bitmap, pCommands, nCount, size, nState, bAlpha);
}

BOOL CKTKImageManager::SetIcons(UINT nIDToolBar, UINT nIDBitmap, int nState)
{
    CArray<UINT, UINT> arrCommands;
    if (!KTKLoadToolBarResource(nIDToolBar, arrCommands))
        return FALSE;
    // The cell width comes from the number of commands: four ids and a 64 x 15 bitmap give cells
    // of 16 x 15. An empty list gives no width, so the call fails.
    return SetIconsFromBitmapResource(nIDBitmap, arrCommands.GetData(), static_cast<int>(arrCommands.GetSize()),
                                      CSize(0, 0), nState);
}

BOOL CKTKImageManager::SetIcons(UINT nIDToolBar, int nState)
{
    return SetIcons(nIDToolBar, nIDToolBar, nState);
}

// Reads four header words, the last being the item count, then one id word per item. Zero ids are
// dropped, so the array holds buttons only and may be empty even on TRUE. On FALSE it is empty as
// well.
BOOL KTKLoadToolBarResource(UINT nIDToolBar, CArray<UINT, UINT>& arrCommands)
{
    arrCommands.RemoveAll();
    if (nIDToolBar == 0)
        return FALSE;
    LPCTSTR lpszName = MAKEINTRESOURCE(nIDToolBar);
    DWORD nSize = 0;
    const BYTE* pData =
        ResourceBytes(AfxFindResourceHandle(lpszName, kToolBarResourceType), lpszName, kToolBarResourceType, &nSize);
    if (!pData || nSize < 4 * sizeof(WORD))
        return FALSE;
    WORD rgWords[4];
    std::memcpy(rgWords, pData, sizeof(rgWords));
    // The size check above keeps this subtraction from wrapping. The stored count is capped by the
    // data present: 14 bytes hold 7 words, so 3 items are read even if the header says 5.
    const DWORD nAvailable = nSize / sizeof(WORD) - 4;
    const DWORD nItems = rgWords[3] < nAvailable ? rgWords[3] : nAvailable;
    for (DWORD i = 0; i < nItems; ++i) {
        WORD nCommand = 0;
        std::memcpy(&nCommand, pData + (4 + i) * sizeof(WORD), sizeof(nCommand));
        if (nCommand != 0)
            arrCommands.Add(nCommand);
    }
    return TRUE;
}
