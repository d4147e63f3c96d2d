/*
 * Finds the picture that a source text names, sizes it and draws it. Loading is part of measuring:
 * MeasureOverride calls Load, which leaves an icon in m_pIcon, and ComputeSize turns the icon's
 * extent into a size. Arranging and drawing reuse that icon, so a measure must come first. Without
 * an icon the size is 0 by 0 and nothing is drawn. The element keeps a reference on both the
 * manager and the icon until Release gives them up.
 */
#include "toolkit/markup/MarkupImage.h"

#include "framework/ModuleState.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupShapes.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// A larger available size counts as no limit; exactly 32000 is still a limit.
constexpr int kImageUnboundedLimit = 32000;
constexpr COLORREF kMaskColor = RGB(0, 255, 0);

// Stores a loaded bitmap as the manager's icon 0 and gives the bitmap back.
BOOL StoreBitmap(CKTKImageManager* pManager, HBITMAP hBitmap, BOOL bAlpha)
{
    if (!hBitmap)
        return FALSE;
    // The CBitmap owns the handle from here and deletes it when the function returns, after the
    // manager has read it.
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    const UINT nId = 0;
    return pManager->SetIconsFromBitmap(bitmap, &nId, 1, CSize(info.bmWidth, info.bmHeight), ktkImageNormal, bAlpha);
}

// A manager of its own for a file or resource picture.
CKTKImageManager* NewPrivateManager()
{
    auto* pManager = new CKTKImageManager;
    pManager->SetMaskColor(kMaskColor);
    return pManager;
}

// The resource id a "#N" name gives: N read as a decimal number, or 0 when
// N is no resource id. Ids are 1 to 65535; a wider N, cut to 16 bits, would
// name another resource.
WORD ResourceIdFromNumber(LPCWSTR lpszNumber)
{
    // Reading stops where the number ends: "12ab" gives 12, and "ab" gives 0, which is no id. Text
    // too large for 64 bits saturates and fails the range test below.
    const long long n = std::wcstoll(lpszNumber, nullptr, 10);
    return n >= 1 && n <= 0xFFFF ? static_cast<WORD>(n) : 0;
}

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupImage::m_pSourceProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupImage::m_pStretchProperty = nullptr;

void CKTKMarkupImage::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // Affects measure because the picture is loaded while measuring.
    m_pSourceProperty = CKTKMarkupDependencyProperty::Register(L"Source", CKTKMarkupString::type, type,
                                                               new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pStretchProperty = CKTKMarkupDependencyProperty::Register(L"Stretch", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(CKTKMarkupShape::stretchNone), &CKTKMarkupBuilder::ConvertStretch,
                     Metadata::flagAffectsMeasure));
}

CKTKMarkupImage::~CKTKMarkupImage()
{
    Release();
}

void CKTKMarkupImage::Release()
{
    if (m_pIcon)
        m_pIcon->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pIcon = nullptr;
    m_pImageManager = nullptr;
}

void CKTKMarkupImage::Load(int nWidth)
{
    const CKTKMarkupObject* pSource = GetValue(m_pSourceProperty);
    if (!pSource)
        return;
    // The old picture goes first, so the early returns below leave no icon instead of the previous
    // one.
    Release();
    const CString strSource = static_cast<LPCWSTR>(*static_cast<const CKTKMarkupString*>(pSource));
    UINT nId = 0;
    if (strSource.Left(7) == L"file://") {
        m_pImageManager = NewPrivateManager();
        const CString strPath = strSource.Mid(7);
        BOOL bAlpha = FALSE;
        if (strPath.GetLength() >= 3 && strPath.Right(3).CompareNoCase(L"ico") == 0)
            m_pImageManager->SetIconFromIcoFile(strPath, 0);
        else
            StoreBitmap(m_pImageManager, KTKLoadBitmapFromFile(strPath, &bAlpha), bAlpha);
    } else if (strSource.Left(6) == L"res://") {
        const CString strName = strSource.Mid(6);
        // Points into strName, which has to live until the loading calls below are done.
        LPCWSTR lpszName = strName;
        if (strName.GetLength() > 1 && strName[0] == L'#') {
            const WORD nResourceId = ResourceIdFromNumber(static_cast<LPCWSTR>(strName) + 1);
            if (!nResourceId)
                return;
            lpszName = MAKEINTRESOURCEW(nResourceId);
        }
        m_pImageManager = NewPrivateManager();
        BOOL bAlpha = FALSE;
        // Three attempts in order: a bitmap through the current resource handle, a bitmap through
        // KTKLoadBitmapFromModuleResource, and, when StoreBitmap fails, an icon resource of the
        // same name or id.
        HBITMAP hBitmap = KTKLoadBitmapFromResource(AfxGetResourceHandle(), lpszName, &bAlpha);
        if (!hBitmap)
            hBitmap = KTKLoadBitmapFromModuleResource(lpszName, &bAlpha);
        if (!StoreBitmap(m_pImageManager, hBitmap, bAlpha))
            m_pImageManager->SetIconFromResource(lpszName, 0);
    } else {
        const int n = _wtoi(strSource);
        if (n <= 0)
            return;
        CKTKMarkupContext* pContext = GetMarkupContext();
        m_pImageManager = pContext ? pContext->GetImageManager() : nullptr;
        if (!m_pImageManager)
            return;
        // The context uses this manager too; the added reference balances the one that Release
        // drops.
        m_pImageManager->InternalAddRef();
        nId = static_cast<UINT>(n);
    }
    m_pIcon = m_pImageManager->GetImage(nId, nWidth);
    if (m_pIcon)
        m_pIcon->InternalAddRef();
}

// A picture of 200 by 100 in a space of 100 by 100 gives the scales 0.5 and 1.0: stretchUniform
// takes the smaller and yields 100 by 50, stretchUniformToFill takes the larger and yields 200 by
// 100, and the last branch scales each side alone to 100 by 100. Fractions are cut off.
SIZE CKTKMarkupImage::ComputeSize(int a, int b) const
{
    if (!m_pIcon)
        return {0, 0};
    const CSize extent = m_pIcon->GetExtent();
    const int iw = extent.cx, ih = extent.cy;
    const int nStretch = GetValue(m_pStretchProperty) ? int(*static_cast<const CKTKMarkupEnum*>(
                                                            GetValue(m_pStretchProperty)))
                                                      : CKTKMarkupShape::stretchNone;
    const bool bWidthBounded = a <= kImageUnboundedLimit, bHeightBounded = b <= kImageUnboundedLimit;
    // The zero tests guard the divisions below. With no stretch, or no limit on either side, the
    // picture keeps its own size.
    if (iw == 0 || ih == 0 || nStretch == CKTKMarkupShape::stretchNone || (!bWidthBounded && !bHeightBounded))
        return {iw, ih};
    const double sx = double(a) / iw, sy = double(b) / ih;
    double dScaleX, dScaleY;
    // With one side unlimited, the limited side sets both scales whatever the stretch mode: 200 by
    // 100 with only the width limited, to 100, gives 100 by 50.
    if (!bHeightBounded) {
        dScaleX = dScaleY = sx;
    } else if (!bWidthBounded) {
        dScaleX = dScaleY = sy;
    } else if (nStretch == CKTKMarkupShape::stretchUniform) {
        dScaleX = dScaleY = std::min(sx, sy);
    } else if (nStretch == CKTKMarkupShape::stretchUniformToFill) {
        dScaleX = dScaleY = std::max(sx, sy);
    } else {
        dScaleX = sx;
        dScaleY = sy;
    }
    return {static_cast<LONG>(iw * dScaleX), static_cast<LONG>(ih * dScaleY)};
}

SIZE CKTKMarkupImage::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int nAvailableWidth, int nAvailableHeight)
{
    Load(nAvailableWidth);
    return ComputeSize(nAvailableWidth, nAvailableHeight);
}

// The final size can differ from the measured one, so the scale is worked out again, using the
// icon already loaded.
SIZE CKTKMarkupImage::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    return ComputeSize(nFinalWidth, nFinalHeight);
}

void CKTKMarkupImage::OnRender(CKTKMarkupDrawingContext* pDC)
{
    if (!m_pIcon)
        return;
    HDC hDC = pDC->GetDC();
    // Scaled to the render size, which need not equal the icon's own extent.
    m_pIcon->Draw(CDC::FromHandle(hDC), CPoint(0, 0), CSize(m_szRenderSize.cx, m_szRenderSize.cy));
    pDC->ReleaseDC(hDC);
}
