/*
 * Keeps command images in two levels of maps, from command id to icon set and from width to icon,
 * along with the strips shared by images of one size. SetIcon finds or creates the set, which
 * finds or creates the icon of that width and hands it the image for the given state. GetImage
 * goes the same way back and settles for the nearest width. The maps hold plain pointers, so
 * RemoveAll at each level must release the objects before it empties the map. The blits at the end
 * choose between the system functions and the toolkit's own fallbacks.
 */
#include "toolkit/foundation/ImageManager.h"

#include <cstdlib>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/DCLayout.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/WindowsVersion.h"

namespace {

// Calls fn with each key and value of a map.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE, typename Fn>
void ForEachAssoc(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& map, Fn fn)
{
    POSITION pos = map.GetStartPosition();
    while (pos) {
        KEY key = 0;
        VALUE value = nullptr;
        // The position moves on before fn runs, so fn may release the object behind value, but it
        // must not add or remove map entries.
        map.GetNextAssoc(pos, key, value);
        fn(key, value);
    }
}

} // namespace

CKTKImageManagerIconSet::CKTKImageManagerIconSet(UINT nID, CKTKImageManager* pManager)
    : m_mapIcons(10)
    , m_nID(nID)
    , m_pManager(pManager)
{
}

CKTKImageManagerIconSet::~CKTKImageManagerIconSet()
{
    RemoveAll();
}

CKTKImageManagerIcon* CKTKImageManagerIconSet::GetIcon(UINT nWidth, BOOL bScaled)
{
    // 0 and 1 are requests, not widths, and skip the exact lookup. With icons of 16, 24 and 32, 0
    // gives 16, 1 gives 32, and 30 gives 32, being 2 away rather than 6; with bScaled FALSE, 30
    // gives null.
    if (nWidth != 0 && nWidth != 1) {
        CKTKImageManagerIcon* pIcon = nullptr;
        if (m_mapIcons.Lookup(nWidth, pIcon))
            return pIcon;
        if (!bScaled)
            return nullptr;
    }

    CKTKImageManagerIcon* pChosen = nullptr;
    UINT nChosenWidth = 0;
    ForEachAssoc(m_mapIcons, [&](UINT nIconWidth, CKTKImageManagerIcon* pIcon) {
        // The first icon met is taken unconditionally, so the result is null only for an empty
        // map. The distances are computed as signed values because an unsigned 16 - 24 would wrap
        // to a huge number.
        BOOL bBetter = !pChosen;
        if (!bBetter) {
            if (nWidth == 0)
                bBetter = nIconWidth < nChosenWidth;
            else if (nWidth == 1)
                bBetter = nIconWidth > nChosenWidth;
            else
                bBetter = std::abs(static_cast<int>(nIconWidth) - static_cast<int>(nWidth))
                          < std::abs(static_cast<int>(nChosenWidth) - static_cast<int>(nWidth));
        }
        if (bBetter) {
            pChosen = pIcon;
            nChosenWidth = nIconWidth;
        }
    });
    return pChosen;
}

CKTKImageManagerIcon* CKTKImageManagerIconSet::CreateIcon(UINT nWidth)
{
    CKTKImageManagerIcon* pIcon = nullptr;
    // An existing icon is reused, so images of several states gather in one icon per width. The
    // state setters come through here too: a hot image of width 32 for a command that has only a
    // 16 wide icon creates a second icon, on which no normal image has been set.
    if (!m_mapIcons.Lookup(nWidth, pIcon)) {
        pIcon = new CKTKImageManagerIcon(m_nID, static_cast<int>(nWidth), 15, this);
        m_mapIcons.SetAt(nWidth, pIcon);
    }
    return pIcon;
}

void CKTKImageManagerIconSet::SetIcon(const CKTKImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetIcon(image);
}

void CKTKImageManagerIconSet::SetDisabledIcon(const CKTKImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetDisabledIcon(image);
}

void CKTKImageManagerIconSet::SetHotIcon(const CKTKImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetHotIcon(image);
}

void CKTKImageManagerIconSet::SetCheckedIcon(const CKTKImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetCheckedIcon(image);
}

void CKTKImageManagerIconSet::SetPressedIcon(const CKTKImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetPressedIcon(image);
}

void CKTKImageManagerIconSet::RemoveAll()
{
    ForEachAssoc(m_mapIcons, [](UINT, CKTKImageManagerIcon* pIcon) {
        // Cleared before the release because an icon that is still referenced elsewhere outlives
        // it. The map's pointers may dangle from here until it is emptied below.
        pIcon->Clear(TRUE);
        pIcon->InternalRelease();
    });
    m_mapIcons.RemoveAll();
}

void CKTKImageManagerIconSet::RefreshAll()
{
    // The icons stay in the map, so pointers handed out by GetIcon remain valid.
    ForEachAssoc(m_mapIcons, [](UINT, CKTKImageManagerIcon* pIcon) { pIcon->ClearGeneratedIcons(); });
}

CKTKImageManager::CKTKImageManager()
    : m_mapImages(10)
{
    m_mapImages.InitHashTable(127, FALSE);
}

CKTKImageManager::~CKTKImageManager()
{
    RemoveAll();
}

CKTKImageManager* KTKGetImageManager()
{
    static CKTKImageManager manager;
    return &manager;
}

CKTKImageManagerIconSet* CKTKImageManager::GetIconSet(UINT nCommand) const
{
    CKTKImageManagerIconSet* pSet = nullptr;
    return m_mapImages.Lookup(nCommand, pSet) ? pSet : nullptr;
}

CKTKImageManagerIcon* CKTKImageManager::GetImage(UINT nCommand, int nWidth)
{
    CKTKImageManagerIconSet* pSet = GetIconSet(nCommand);
    return pSet ? pSet->GetIcon(static_cast<UINT>(nWidth), TRUE) : nullptr;
}

BOOL CKTKImageManager::HasImage(UINT nCommand, int nWidth)
{
    CKTKImageManagerIconSet* pSet = GetIconSet(nCommand);
    // FALSE rules out the nearest match, but widths of 0 and 1 still accept any icon in the set.
    return pSet && pSet->GetIcon(static_cast<UINT>(nWidth), FALSE);
}

BOOL CKTKImageManager::SetIcon(const CKTKImageManagerIconImage& image, UINT nCommand, CSize size, int nState)
{
    if (image.IsEmpty())
        return FALSE;
    // The image's own extent stands in for a missing size; if that is 0 x 0 as well, there is no
    // width to file the image under.
    if (size == CSize(0, 0))
        size = image.GetExtent();
    if (size == CSize(0, 0))
        return FALSE;
    // Only the width becomes the key, so a 16 x 15 and a 16 x 16 image of one command go to the
    // same icon.
    const UINT nWidth = static_cast<UINT>(size.cx);

    if (CKTKImageManagerIconSet* pSet = GetIconSet(nCommand)) {
        switch (nState) {
        case ktkImageNormal:
            pSet->SetIcon(image, nWidth);
            break;
        case ktkImageDisabled:
            pSet->SetDisabledIcon(image, nWidth);
            break;
        case ktkImageHot:
            pSet->SetHotIcon(image, nWidth);
            break;
        case ktkImageChecked:
            pSet->SetCheckedIcon(image, nWidth);
            break;
        case ktkImagePressed:
            pSet->SetPressedIcon(image, nWidth);
            break;
        default:
            break;
        }
        return TRUE;
    }

    // State images need a normal image first.
    if (nState != ktkImageNormal)
        return FALSE;
    auto* pSet = new CKTKImageManagerIconSet(nCommand, this);
    // Filled before it enters the map, so a lookup does not find the new set without an icon.
    pSet->SetIcon(image, nWidth);
    m_mapImages.SetAt(nCommand, pSet);
    return TRUE;
}

COLORREF CKTKImageManager::SetMaskColor(COLORREF clrMask)
{
    const COLORREF clrPrevious = m_clrMask;
    m_clrMask = clrMask;
    return clrPrevious;
}

BOOL CKTKImageManager::IsDrawReverse(CDC* pDC) const
{
    if (m_nDrawReverse == 1)
        return TRUE;
    if (m_nDrawReverse == 2)
        return KTKIsRightToLeftDC(pDC);
    return FALSE;
}

CKTKImageManagerResource* CKTKImageManager::GetResource(int cx, int cy)
{
    // Height in the upper 16 bits, width in the lower: 16 x 24 gives 0x00180010. The mask stops a
    // width beyond 16 bits from spilling into the height.
    const DWORD dwKey = (static_cast<DWORD>(cy) << 16) | (static_cast<DWORD>(cx) & 0xFFFF);
    CKTKImageManagerResource* pResource = nullptr;
    if (!m_mapResources.Lookup(dwKey, pResource)) {
        pResource = new CKTKImageManagerResource(this, CSize(cx, cy));
        m_mapResources.SetAt(dwKey, pResource);
    }
    return pResource;
}

void CKTKImageManager::RefreshAll()
{
    ForEachAssoc(m_mapImages, [](UINT, CKTKImageManagerIconSet* pSet) { pSet->RefreshAll(); });
}

void CKTKImageManager::RemoveAll()
{
    ForEachAssoc(m_mapImages, [](UINT, CKTKImageManagerIconSet* pSet) {
        pSet->RemoveAll();
        pSet->InternalRelease();
    });
    m_mapImages.RemoveAll();

    // The strips go last, so they still exist while the icons are being cleared. Pointers obtained
    // from GetResource are invalid after this.
    ForEachAssoc(m_mapResources, [](DWORD, CKTKImageManagerResource* pResource) { delete pResource; });
    m_mapResources.RemoveAll();
}

BOOL CKTKImageManager::AlphaBlend(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc)
{
    CKTKWindowsVersion* pVersion = KTKGetWindowsVersion();
    // The fallback covers three cases: a DC with a layout set on Win9x, no system function
    // available, and, before Windows 2000, a source not starting at 0, 0 or a destination above
    // the top. The missing pointer has to be ruled out before the call below.
    if (KTKGetLayout(hdcDest) != 0 && pVersion->IsWin9x())
        return KTKAlphaBlendFallback(hdcDest, rcDest, hdcSrc, rcSrc);
    CKTKDrawHelpers::PFNALPHABLEND pfnAlphaBlend = KTKGetDrawHelpers()->m_pfnAlphaBlend;
    if (!pfnAlphaBlend)
        return KTKAlphaBlendFallback(hdcDest, rcDest, hdcSrc, rcSrc);
    if (!pVersion->IsWin2KOrGreater() && (rcSrc.left != 0 || rcSrc.top != 0 || rcDest.top < 0))
        return KTKAlphaBlendFallback(hdcDest, rcDest, hdcSrc, rcSrc);

    // A constant alpha of 255 leaves the per-pixel alpha as the only weight.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The system call takes extents, not corners: a destination from 10 to 26 is passed as 10 and
    // 16. Source and destination extents may differ, which scales the image.
    return pfnAlphaBlend(hdcDest, rcDest.left, rcDest.top, rcDest.right - rcDest.left, rcDest.bottom - rcDest.top,
                         hdcSrc, rcSrc.left, rcSrc.top, rcSrc.right - rcSrc.left, rcSrc.bottom - rcSrc.top, blend);
}

BOOL CKTKImageManager::TransparentBlt(HDC hdcDest, const RECT& rcDest, HDC hdcSrc, const RECT& rcSrc,
                                      COLORREF clrTransparent)
{
    CKTKDrawHelpers::PFNTRANSPARENTBLT pfnTransparentBlt = KTKGetDrawHelpers()->m_pfnTransparentBlt;
    // Both conditions must hold, so an older system uses the fallback even when the function was
    // found.
    if (KTKGetWindowsVersion()->IsWin2KOrGreater() && pfnTransparentBlt) {
        return pfnTransparentBlt(hdcDest, rcDest.left, rcDest.top, rcDest.right - rcDest.left,
                                 rcDest.bottom - rcDest.top, hdcSrc, rcSrc.left, rcSrc.top, rcSrc.right - rcSrc.left,
                                 rcSrc.bottom - rcSrc.top, clrTransparent);
    }
    return KTKTransparentBltFallback(hdcDest, rcDest, hdcSrc, rcSrc, clrTransparent);
}
