#pragma once
// CKTKImageManager: the toolkit's command images, for every command id an
// icon set with one icon per width, filled from icon resources, .ico files,
// bitmap strips, tool-bar resources and image lists. It owns the shared
// strips of every image size and offers the alpha-blend and
// transparent-blit services. Bitmap loaders for files and resources.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsArray.h"
#include "framework/CollectionsMap.h"
#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/foundation/ImageManagerResource.h"

class CKTKImageManager;
class CKTKPropExchange;

class CKTKImageManagerIconSet : public CCmdTarget {
public:
    using CIconMap = CMap<UINT, UINT, CKTKImageManagerIcon*, CKTKImageManagerIcon*>;

    CKTKImageManagerIconSet(UINT nID, CKTKImageManager* pManager);
    ~CKTKImageManagerIconSet() override;

    // The icon of that width; for widths other than 0 and 1 without an
    // exact one, the nearest (bScaled) or null. 0 asks for the smallest
    // width, 1 for the largest. Ties go to the icon met first in the map's
    // order.
    CKTKImageManagerIcon* GetIcon(UINT nWidth, BOOL bScaled = TRUE);
    // Created when missing, with a provisional height of 15.
    CKTKImageManagerIcon* CreateIcon(UINT nWidth);

    void SetIcon(const CKTKImageManagerIconImage& image, UINT nWidth);
    void SetDisabledIcon(const CKTKImageManagerIconImage& image, UINT nWidth);
    void SetHotIcon(const CKTKImageManagerIconImage& image, UINT nWidth);
    void SetCheckedIcon(const CKTKImageManagerIconImage& image, UINT nWidth);
    void SetPressedIcon(const CKTKImageManagerIconImage& image, UINT nWidth);

    // Clears and releases every icon.
    void RemoveAll();
    // Drops the generated images of every icon.
    void RefreshAll();

    UINT GetID() const { return m_nID; }
    CKTKImageManager* GetImageManager() const { return m_pManager; }

private:
    friend class CKTKImageManager;

    CIconMap m_mapIcons;
    UINT m_nID;
    CKTKImageManager* m_pManager;
};

class CKTKImageManager : public CCmdTarget {
public:
    CKTKImageManager();
    ~CKTKImageManager() override;

    // Any icon of the command, the nearest in width; null without a set.
    CKTKImageManagerIcon* GetImage(UINT nCommand, int nWidth = 0);
    // An icon of exactly that width (0 and 1: any).
    BOOL HasImage(UINT nCommand, int nWidth = 0);
    CKTKImageManagerIconSet* GetIconSet(UINT nCommand) const;

    // Each copies the image it is given. A size of 0 x 0 is the image's
    // own; images of states other than 0 need a normal image first.
    BOOL SetIcon(const CKTKImageManagerIconImage& image, UINT nCommand, CSize size = CSize(0, 0),
                 int nState = ktkImageNormal);
    BOOL SetIconFromResource(LPCTSTR lpszName, UINT nCommand, CSize size = CSize(0, 0), int nState = ktkImageNormal);
    BOOL SetIconFromIcoFile(LPCTSTR lpszPath, UINT nCommand, CSize size = CSize(0, 0), int nState = ktkImageNormal);
    // Ids 0 and 0xDEADBEAF in a list shorter than the strip are separators
    // and take no cell.
    BOOL SetIconsFromBitmap(CBitmap& bmp, const UINT* pCommands, int nCount, CSize size, int nState, BOOL bAlpha);
    BOOL SetIconsFromBitmapResource(UINT nIDBitmap, const UINT* pCommands, int nCount, CSize size,
                                    int nState = ktkImageNormal);
    BOOL SetIcons(UINT nIDToolBar, UINT nIDBitmap, int nState = ktkImageNormal);
    BOOL SetIcons(UINT nIDToolBar, int nState = ktkImageNormal);
    BOOL SetIconsFromImageList(CImageList* pImageList, const UINT* pCommands, int nCount, CSize size,
                               int nState = ktkImageNormal);

    // Returns the previous mask colour; -1 takes each strip's top-left
    // pixel.
    COLORREF SetMaskColor(COLORREF clrMask);
    // Mode 0 never mirrors images, 1 always, 2 on right-to-left DCs.
    BOOL IsDrawReverse(CDC* pDC) const;
    int m_nDrawReverse = 2;

    // The shared strip of the size, made on first use.
    CKTKImageManagerResource* GetResource(int cx, int cy);

    // Generated images are made again from current colours.
    void RefreshAll();
    void RemoveAll();

    // Blends premultiplied source pixels onto the destination through
    // msimg32, or by the toolkit's own blend where msimg32 cannot be used.
    BOOL AlphaBlend(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc);
    BOOL TransparentBlt(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc, COLORREF clrTransparent);

    // Every icon set, as a list "IconSet" of sections with the command "Id"
    // and the set. Loading replaces every set.
    void DoPropExchange(CKTKPropExchange* pPX);
    // One command's set in the exchange's section: the check value
    // "CheckSum" (an archive exception badClass when another one loads) and
    // a list "Icon" of sections with "Width" and the icon block "Data".
    void ExchangeIconSet(UINT nCommand, CKTKPropExchange* pPX);
    void Serialize(CArchive& ar) override;
    // The highest command id seen, raised by every exchanged set.
    UINT GetMaxCommand() const { return m_nMaxCommand; }

private:
    BOOL SetIconsFromAlphaStrip(HBITMAP hBitmap, const UINT* pCommands, int nCount, CSize size, int nState);

    COLORREF m_clrMask = static_cast<COLORREF>(-1);
    UINT m_nMaxCommand = 0x10AAA;
    CMap<UINT, UINT, CKTKImageManagerIconSet*, CKTKImageManagerIconSet*> m_mapImages;
    CMap<DWORD, DWORD, CKTKImageManagerResource*, CKTKImageManagerResource*> m_mapResources;
};

// The process-wide image manager, made on first use.
CKTKImageManager* KTKGetImageManager();

// Bitmap loaders: a new bitmap the caller owns, or null. *pbAlpha (when
// given) tells whether the bitmap carries an alpha channel.
HBITMAP KTKLoadBitmapFromFile(LPCTSTR lpszPath, BOOL* pbAlpha);
HBITMAP KTKLoadBitmapFromResource(HINSTANCE hModule, LPCTSTR lpszName, BOOL* pbAlpha);
HBITMAP KTKLoadBitmapFromModuleResource(LPCTSTR lpszName, BOOL* pbAlpha);
// A "PNG" resource of the name that starts with the PNG signature.
BOOL KTKIsPngResource(HINSTANCE hModule, LPCTSTR lpszName);
// The non-separator command ids of a tool-bar resource of the module that
// holds it; FALSE for id 0 or a missing resource.
BOOL KTKLoadToolBarResource(UINT nIDToolBar, CArray<UINT, UINT>& arrCommands);
