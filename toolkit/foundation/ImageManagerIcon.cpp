/*
 * Keeps one command's picture in its several states and derives the faded, shadow and automatic
 * disabled images when they are asked for. The setters store user images and drop the derived
 * ones, so the next getter call builds them again from current pixels. A generator copies its
 * source into a separate work image, lets RewritePixels change it and copies the result into the
 * member, which stays empty on failure. The getters hand out references to members and mostly fall
 * back to another state's image when one is empty; drawing resolves a zero size first and then
 * paints the image the caller picked.
 */
#include "toolkit/foundation/ImageManagerIcon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// Reads a bitmap as bottom-up 32-bit pixels (0x00RRGGBB with the alpha
// byte on top).
BOOL ReadPixels(HBITMAP hBitmap, int nWidth, int nHeight, std::vector<DWORD>& pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // One DWORD per pixel: 32-bit rows need no padding, so the same index names the same pixel in
    // the colour and mask arrays.
    pixels.assign(static_cast<size_t>(nWidth) * nHeight, 0);
    HDC hScreen = ::GetDC(nullptr);
    const int nLines = ::GetDIBits(hScreen, hBitmap, 0, nHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    return nLines == nHeight;
}

// A new icon from the icon's mask and the rewritten colour pixels.
HICON BuildIcon(HBITMAP hbmMask, int nWidth, int nHeight, const std::vector<DWORD>& pixels)
{
    void* pBits = nullptr;
    HBITMAP hbmColor = KTKCreateDIBSection32(nullptr, nWidth, nHeight, &pBits);
    if (!hbmColor)
        return nullptr;
    std::copy(pixels.begin(), pixels.end(), static_cast<DWORD*>(pBits));
    ICONINFO iconInfo{TRUE, 0, 0, hbmMask, hbmColor};
    // CreateIconIndirect copies both bitmaps, so the colour section is deleted here while the mask
    // remains the caller's to delete.
    HICON hIcon = ::CreateIconIndirect(&iconInfo);
    ::DeleteObject(hbmColor);
    return hIcon;
}

// Rewrites a plain (manager-less) image pixel by pixel: an alpha image
// through its premultiplied pixels (blue, green, red, alpha bytes), an
// icon through the opaque pixels of its colour bitmap. FALSE when the
// image's pixels cannot be had.
template <class AlphaPixel, class OpaquePixel>
BOOL RewritePixels(CKTKImageManagerIconImage& image, AlphaPixel alphaPixel, OpaquePixel opaquePixel)
{
    const CSize size = image.GetExtent();
    if (image.IsEmpty())
        return FALSE;
    if (image.IsAlpha()) {
        // GetBits may replace the bitmap by a premultiplied copy, so no pixel pointer taken before
        // this call may be used after it.
        BYTE* pBits = image.GetBits();
        if (!pBits)
            return FALSE;
        ::GdiFlush();
        for (LONG i = 0; i < size.cx * size.cy; ++i)
            alphaPixel(pBits + i * 4);
        return TRUE;
    }

    ICONINFO iconInfo{};
    // GetIconInfo creates two bitmaps that belong to this function, hence the deletes at the end
    // whether or not the rewrite worked. A monochrome icon has no colour bitmap and ends as FALSE.
    if (!image.GetIcon() || !::GetIconInfo(image.GetIcon(), &iconInfo))
        return FALSE;
    BOOL bResult = FALSE;
    std::vector<DWORD> colors;
    std::vector<DWORD> mask;
    if (iconInfo.hbmColor && iconInfo.hbmMask && ReadPixels(iconInfo.hbmColor, size.cx, size.cy, colors)
        && ReadPixels(iconInfo.hbmMask, size.cx, size.cy, mask)) {
        for (size_t i = 0; i < colors.size(); ++i) {
            // A black mask pixel is opaque. Transparent pixels keep their colour, because an
            // icon's colour is XORed onto the screen there and a new value would show.
            if ((mask[i] & 0x00FFFFFF) == 0)
                opaquePixel(reinterpret_cast<BYTE*>(&colors[i]));
        }
        // The mask must still exist here. SetIcon then takes the new icon over and destroys the
        // one the work image held.
        if (HICON hIcon = BuildIcon(iconInfo.hbmMask, size.cx, size.cy, colors)) {
            image.SetIcon(hIcon);
            bResult = TRUE;
        }
    }
    if (iconInfo.hbmColor)
        ::DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask)
        ::DeleteObject(iconInfo.hbmMask);
    return bResult;
}

double Luminance(int nRed, int nGreen, int nBlue)
{
    // The weights add up to 1, so the result runs from 0 for black to 1 for white; pure red gives
    // 0.299.
    return (0.299 * nRed + 0.587 * nGreen + 0.114 * nBlue) / 255.0;
}

// The disabled colour of a pixel (blue, green, red bytes) of luminance L.
void DisabledColor(BYTE* pPixel, double fLuminance, BOOL bTwoColors, COLORREF clrLight, COLORREF clrDark)
{
    // A linear blend per channel: luminance 0 gives clrDark and 1 gives clrLight, so 0.5 between 0
    // and 200 gives 100.
    if (bTwoColors) {
        pPixel[0] = static_cast<BYTE>(GetBValue(clrDark) * (1 - fLuminance) + GetBValue(clrLight) * fLuminance);
        pPixel[1] = static_cast<BYTE>(GetGValue(clrDark) * (1 - fLuminance) + GetGValue(clrLight) * fLuminance);
        pPixel[2] = static_cast<BYTE>(GetRValue(clrDark) * (1 - fLuminance) + GetRValue(clrLight) * fLuminance);
    } else {
        // The square root lifts the darker tones: luminance 0.25 becomes 0.5, a grey of 127
        // instead of 63.
        const BYTE nGrey = static_cast<BYTE>(std::sqrt(fLuminance) * 255);
        pPixel[0] = pPixel[1] = pPixel[2] = nGrey;
    }
}

int ClampToInt(long long n)
{
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

} // namespace

CKTKImageManagerIcon::CKTKImageManagerIcon(UINT nID, int nWidth, int nHeight, CKTKImageManagerIconSet* pIconSet)
    : m_nID(nID)
    , m_nWidth(nWidth)
    , m_nHeight(nHeight)
    , m_pIconSet(pIconSet)
{
    // The manager has to be set before an image is stored, since Copy looks at it to choose
    // between a strip and handles of its own. Without a set the images keep their own handles.
    CKTKImageManager* pManager = pIconSet ? pIconSet->GetImageManager() : nullptr;
    for (CKTKImageManagerIconImage* pImage : {&m_imageNormal, &m_imageFaded, &m_imageShadow, &m_imageHot,
                                              &m_imageChecked, &m_imagePressed, &m_imageDisabled, &m_imageDisabledAuto})
        pImage->SetManager(pManager);
}

CKTKImageManagerIcon::~CKTKImageManagerIcon()
{
    Clear(TRUE);
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetHotIcon()
{
    // With no hot image the caller gets the normal member itself, so a change made through the
    // reference changes the normal image.
    return m_imageHot.IsEmpty() ? m_imageNormal : m_imageHot;
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetCheckedIcon()
{
    return m_imageChecked.IsEmpty() ? GetHotIcon() : m_imageChecked;
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetPressedIcon()
{
    return m_imagePressed.IsEmpty() ? GetHotIcon() : m_imagePressed;
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetDisabledIcon(BOOL bCreate)
{
    if (!m_imageDisabled.IsEmpty())
        return m_imageDisabled;
    if (m_imageDisabledAuto.IsEmpty() && bCreate)
        CreateDisabledIcon();
    // May be empty, either because bCreate was FALSE or because the image could not be made.
    return m_imageDisabledAuto;
}

BOOL CKTKImageManagerIcon::HasDisabledIcon() const
{
    return !m_imageDisabled.IsEmpty() || !m_imageDisabledAuto.IsEmpty();
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetFadedIcon()
{
    if (m_imageFaded.IsEmpty())
        CreateFadedIcon();
    return m_imageFaded.IsEmpty() ? m_imageNormal : m_imageFaded;
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetShadowIcon()
{
    // Emptiness is the sole sign that the image is missing, so a failed attempt is repeated at the
    // next request. Unlike the faded image, an empty shadow is returned as it is.
    if (m_imageShadow.IsEmpty())
        CreateShadowIcon();
    return m_imageShadow;
}

CKTKImageManagerIconImage& CKTKImageManagerIcon::GetStateIcon(int nState)
{
    switch (nState) {
    case ktkImageDisabled:
        return GetDisabledIcon(TRUE);
    case ktkImageHot:
        return GetHotIcon();
    case ktkImageChecked:
        return GetCheckedIcon();
    case ktkImagePressed:
        return GetPressedIcon();
    default:
        return m_imageNormal;
    }
}

BOOL CKTKImageManagerIcon::SetIcon(const CKTKImageManagerIconImage& image)
{
    // The source must not be one of this icon's own images: they are all emptied before the copy
    // is made.
    Clear(TRUE);
    m_imageNormal.Copy(image);
    const CSize size = m_imageNormal.GetExtent();
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    // Comes last, so the new image and size are in place when the set reacts.
    if (m_pIconSet)
        m_pIconSet->RefreshAll();
    return TRUE;
}

BOOL CKTKImageManagerIcon::SetHotIcon(const CKTKImageManagerIconImage& image)
{
    // The shadow is built from GetHotIcon, so a new hot image would leave the old shadow out of
    // date.
    ClearGeneratedIcons();
    m_imageHot.Copy(image);
    return TRUE;
}

BOOL CKTKImageManagerIcon::SetCheckedIcon(const CKTKImageManagerIconImage& image)
{
    ClearGeneratedIcons();
    m_imageChecked.Copy(image);
    return TRUE;
}

BOOL CKTKImageManagerIcon::SetPressedIcon(const CKTKImageManagerIconImage& image)
{
    ClearGeneratedIcons();
    m_imagePressed.Copy(image);
    return TRUE;
}

BOOL CKTKImageManagerIcon::SetDisabledIcon(const CKTKImageManagerIconImage& image)
{
    ClearGeneratedIcons();
    m_imageDisabled.Copy(image);
    return TRUE;
}

void CKTKImageManagerIcon::Clear(BOOL bNormal)
{
    // User images go as well, even when bNormal is FALSE; ClearGeneratedIcons is the call that
    // spares them.
    for (CKTKImageManagerIconImage* pImage : {&m_imageFaded, &m_imageShadow, &m_imageHot, &m_imageChecked,
                                              &m_imagePressed, &m_imageDisabled, &m_imageDisabledAuto})
        pImage->Clear();
    if (bNormal)
        m_imageNormal.Clear();
}

void CKTKImageManagerIcon::ClearGeneratedIcons()
{
    m_imageFaded.Clear();
    m_imageShadow.Clear();
    m_imageDisabledAuto.Clear();
}

void CKTKImageManagerIcon::CreateDisabledIcon(COLORREF clrLight, COLORREF clrDark)
{
    // To get other colours, call ClearGeneratedIcons first.
    if (!m_imageDisabledAuto.IsEmpty())
        return;
    const BOOL bTwoColors = clrLight != static_cast<COLORREF>(-1) && clrDark != static_cast<COLORREF>(-1);

    CKTKImageManagerIconImage work;
    // The copy leaves the normal image untouched and lifts a strip image out into a bitmap or icon
    // of its own, as GetBits has no pointer for a strip slot.
    work.Copy(m_imageNormal);
    const BOOL bDone = RewritePixels(
        work,
        [&](BYTE* p) {
            const int nAlpha = p[3];
            // Also keeps the division below from dividing by zero.
            if (nAlpha == 0)
                return;
            int rgChannel[3];
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication so that luminance is measured on the true colour:
                // 64 at alpha 128 becomes 127. The next line caps channels that exceed their
                // alpha.
                const int nValue = p[c] * 255 / nAlpha;
                rgChannel[c] = nValue > 255 ? 255 : nValue;
            }
            DisabledColor(p, Luminance(rgChannel[2], rgChannel[1], rgChannel[0]), bTwoColors, clrLight, clrDark);
            // DisabledColor wrote a plain colour, which must be multiplied by alpha again: 127 at
            // alpha 128 becomes 63.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(p[c] * nAlpha / 255);
        },
        [&](BYTE* p) { DisabledColor(p, Luminance(p[2], p[1], p[0]), bTwoColors, clrLight, clrDark); });
    if (bDone)
        m_imageDisabledAuto.Copy(work);
}

void CKTKImageManagerIcon::CreateFadedIcon()
{
    CKTKImageManagerIconImage work;
    work.Copy(m_imageNormal);
    const BOOL bLowColor = KTKIsLowColorDC(nullptr);
    const BOOL bDone = RewritePixels(
        work,
        [](BYTE* p) {
            const int nAlpha = p[3];
            if (nAlpha == 0)
                return;
            // Mixes 70% of the colour with 30% white. White premultiplied equals alpha, so nAlpha
            // stands where 255 would: 100 at alpha 200 becomes 70 + 60 = 130, still within its
            // alpha.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(p[c] * 0.7 + nAlpha * 0.3);
        },
        [bLowColor](BYTE* p) {
            // In low colour the pixels stay as they are, yet the rewrite succeeds and the faded
            // image is a plain copy. Alpha images are faded regardless.
            if (bLowColor)
                return;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(p[c] * 0.7 + 0.3 * 255);
        });
    if (bDone)
        m_imageFaded.Copy(work);
}

void CKTKImageManagerIcon::CreateShadowIcon()
{
    const COLORREF clrBase = KTKGetColorManager()->GetColor(31);
    // Stored blue first to match the byte order of the pixels, and darkened to three quarters: 200
    // becomes 150.
    const BYTE rgShadow[3] = {static_cast<BYTE>(GetBValue(clrBase) * 0.75),
                              static_cast<BYTE>(GetGValue(clrBase) * 0.75),
                              static_cast<BYTE>(GetRValue(clrBase) * 0.75)};

    CKTKImageManagerIconImage work;
    work.Copy(GetHotIcon());
    const BOOL bDone = RewritePixels(
        work,
        [&](BYTE* p) {
            // Scaling by alpha keeps the pixels premultiplied and the soft edges intact: 150 at
            // alpha 128 becomes 75.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(rgShadow[c] * p[3] / 255);
        },
        [&](BYTE* p) {
            for (int c = 0; c < 3; ++c)
                p[c] = rgShadow[c];
        });
    if (bDone)
        m_imageShadow.Copy(work);
}

CSize CKTKImageManagerIcon::ResolveSize(CSize size) const
{
    if (size.cx == 0)
        size.cx = m_nWidth;
    // Uses the width settled just above: a 32 by 16 icon asked for at width 48 gets 48 * 16 / 32 =
    // 24. The product is 64-bit so it cannot overflow, and a zero icon width gives 0 instead of a
    // division by zero.
    if (size.cy == 0)
        size.cy = m_nWidth ? ClampToInt(static_cast<long long>(size.cx) * m_nHeight / m_nWidth) : 0;
    return size;
}

void CKTKImageManagerIcon::Draw(CDC* pDC, CPoint pt)
{
    Draw(pDC, pt, m_imageNormal, CSize(0, 0));
}

void CKTKImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize size)
{
    Draw(pDC, pt, m_imageNormal, size);
}

void CKTKImageManagerIcon::Draw(CDC* pDC, CPoint pt, CKTKImageManagerIconImage& image, CSize size)
{
    // Resolved from the icon's width and height, not from the image passed in, so the states fill
    // the same area.
    size = ResolveSize(size);
    if (m_bDrawWithAlpha && image.GetIcon()) {
        KTKDrawIconWithAlpha(pDC, pt.x, pt.y, size.cx, size.cy, image.GetIcon());
        return;
    }
    image.Draw(pDC, pt.x, pt.y, size.cx, size.cy);
}

void CKTKImageManagerIcon::DrawMono(CDC* pDC, CPoint pt, CKTKImageManagerIconImage& image, CSize size, COLORREF clr)
{
    if (!pDC || image.IsAlpha())
        return;
    size = ResolveSize(size);
    if (size.cx <= 0 || size.cy <= 0)
        return;

    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, size.cx, size.cy))
        return;
    {
        CDC dcMemory;
        if (!dcMemory.CreateCompatibleDC(pDC))
            return;
        CBitmap* pOld = dcMemory.SelectObject(&bitmap);
        // DrawState leaves white out when it reduces the bitmap to one colour, so the untouched
        // background does not appear.
        dcMemory.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
        Draw(&dcMemory, CPoint(0, 0), image, size);
        // A bitmap can be selected into one DC at a time, so it has to leave this one, and the DC
        // goes with the block, before DrawState uses it.
        dcMemory.SelectObject(pOld);
    }
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::DrawState(pDC->m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(bitmap.m_hObject), 0, pt.x, pt.y, size.cx,
                size.cy, DST_BITMAP | DSS_MONO);
    ::DeleteObject(hBrush);
}
