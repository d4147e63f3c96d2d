#pragma once
// CKTKImageManagerIcon: one command's picture at one width, with its user
// images for the hot, checked, pressed and disabled states and the images
// it makes itself (faded, shadow, disabled). Image states: 0 normal,
// 1 disabled, 2 hot, 3 checked, 4 pressed.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "toolkit/foundation/ImageManagerIconImage.h"

class CKTKImageManagerIconSet;

enum KTKImageState {
    ktkImageNormal = 0,
    ktkImageDisabled = 1,
    ktkImageHot = 2,
    ktkImageChecked = 3,
    ktkImagePressed = 4,
};

class CKTKImageManagerIcon : public CCmdTarget {
public:
    // Every image goes into the strips of the set's manager.
    CKTKImageManagerIcon(UINT nID, int nWidth, int nHeight, CKTKImageManagerIconSet* pIconSet);
    ~CKTKImageManagerIcon() override;

    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    // The normal image's size.
    CSize GetExtent() const { return m_imageNormal.GetExtent(); }
    BOOL IsAlpha() const { return m_imageNormal.IsAlpha(); }

    CKTKImageManagerIconImage& GetNormalIcon() { return m_imageNormal; }
    // Each falls back as the states do: hot to normal, checked and pressed
    // to hot.
    CKTKImageManagerIconImage& GetHotIcon();
    CKTKImageManagerIconImage& GetCheckedIcon();
    CKTKImageManagerIconImage& GetPressedIcon();
    // The user's disabled image, else the generated one (made first when
    // bCreate); the generated record may still be empty.
    CKTKImageManagerIconImage& GetDisabledIcon(BOOL bCreate = TRUE);
    BOOL HasDisabledIcon() const;
    // Made on first request; the normal image when it cannot be made.
    CKTKImageManagerIconImage& GetFadedIcon();
    CKTKImageManagerIconImage& GetShadowIcon();
    CKTKImageManagerIconImage& GetStateIcon(int nState);

    // The normal image replaces every image of the icon; the set's other
    // icons drop their generated images.
    BOOL SetIcon(const CKTKImageManagerIconImage& image);
    BOOL SetHotIcon(const CKTKImageManagerIconImage& image);
    BOOL SetCheckedIcon(const CKTKImageManagerIconImage& image);
    BOOL SetPressedIcon(const CKTKImageManagerIconImage& image);
    BOOL SetDisabledIcon(const CKTKImageManagerIconImage& image);

    void Clear(BOOL bNormal = FALSE);
    void ClearGeneratedIcons();

    // Two-colour mode when neither colour is -1 (dark pixels take clrDark,
    // light ones clrLight), grey otherwise. Nothing when the generated
    // image exists.
    void CreateDisabledIcon(COLORREF clrLight = static_cast<COLORREF>(-1),
                            COLORREF clrDark = static_cast<COLORREF>(-1));

    // A size of 0 width is the icon width; a height of 0 keeps the icon's
    // proportions.
    void Draw(CDC* pDC, CPoint pt);
    void Draw(CDC* pDC, CPoint pt, CSize size);
    void Draw(CDC* pDC, CPoint pt, CKTKImageManagerIconImage& image, CSize size);
    // While set, an image held as a plain icon is drawn through a 32-bit
    // bitmap with alpha (so it stays visible on glass) instead of
    // DrawIconEx. The paint manager sets it around one drawing.
    void SetDrawWithAlpha(BOOL bDrawWithAlpha) { m_bDrawWithAlpha = bDrawWithAlpha; }
    BOOL IsDrawWithAlpha() const { return m_bDrawWithAlpha; }

    // A one-colour silhouette of a non-alpha image.
    void DrawMono(CDC* pDC, CPoint pt, CKTKImageManagerIconImage& image, CSize size, COLORREF clr);

    // The icon block: height, version, then the normal, user disabled, hot,
    // checked (after version 7) and pressed (after version 16) images, each
    // as two DIB blocks. Generated images are not kept.
    void Serialize(CArchive& ar) override;

private:
    void SerializeImage(CKTKImageManagerIconImage& image, CArchive& ar, DWORD nVersion);
    // A framework count of the BITMAPINFO bytes and the bytes, then a count
    // of the pixel bytes and the pixels; the single count 0 for a bitmap
    // that cannot be read.
    static void WriteDIB(CArchive& ar, HBITMAP hBitmap);
    // Consumes a DIB block; null when it holds no usable bitmap.
    static HBITMAP ReadDIB(CArchive& ar);

    void CreateFadedIcon();
    void CreateShadowIcon();
    CSize ResolveSize(CSize size) const;

    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    CKTKImageManagerIconImage m_imageNormal;
    CKTKImageManagerIconImage m_imageFaded;
    CKTKImageManagerIconImage m_imageShadow;
    CKTKImageManagerIconImage m_imageHot;
    CKTKImageManagerIconImage m_imageChecked;
    CKTKImageManagerIconImage m_imagePressed;
    CKTKImageManagerIconImage m_imageDisabled;
    CKTKImageManagerIconImage m_imageDisabledAuto;
    CKTKImageManagerIconSet* m_pIconSet;
    BOOL m_bDrawWithAlpha = FALSE;
};

// The bitmap's BITMAPINFO (the header and a colour table of 16 entries for
// 4-bit, 256 for 8-bit and 3 for other depths) and its bottom-up pixel rows,
// in two malloc blocks the caller frees.
BOOL KTKGetDIBData(HBITMAP hBitmap, LPVOID& lpBits, UINT& nBitsSize, LPBITMAPINFO& lpbi, UINT& nBitmapInfoSize);
