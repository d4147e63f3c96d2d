// The background of property pages: the skin's tab-page texture as a
// pattern brush, made once per metrics refresh.

#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/skin/SkinImage.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinObjectFrame.h"

namespace {

constexpr int kTabPartBody = 10;
// Property number under which the body part is asked for the name of its image file.
constexpr int kPropStockImageFile = 3007;

// A pattern brush of the whole image; null when it cannot be made.
HBRUSH CreateImageBrush(HWND hWnd, CKTKSkinImage* pImage)
{
    HDC hWindowDC = ::GetWindowDC(hWnd);
    HDC hDestDC = ::CreateCompatibleDC(hWindowDC);
    HDC hSourceDC = ::CreateCompatibleDC(hWindowDC);
    // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and would
    // give a monochrome copy.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, pImage->GetWidth(), pImage->GetHeight());
    HGDIOBJ hOldDest = ::SelectObject(hDestDC, hBitmap);
    HGDIOBJ hOldSource = ::SelectObject(hSourceDC, pImage->GetBitmap());
    ::BitBlt(hDestDC, 0, 0, pImage->GetWidth(), pImage->GetHeight(), hSourceDC, 0, 0, SRCCOPY);
    ::SelectObject(hSourceDC, hOldSource);
    ::SelectObject(hDestDC, hOldDest);
    // The brush keeps its own copy of the pattern, so the bitmap can go at once. The caller owns
    // the brush.
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hSourceDC);
    ::DeleteDC(hDestDC);
    ::ReleaseDC(hWnd, hWindowDC);
    return hBrush;
}

} // namespace

// Returns the brush for a control or page background and prepares the DC for its text. The
// returned brushes belong to the metrics or the system, so callers must not delete them.
HBRUSH CKTKSkinObjectFrame::GetTabPageBrush(HDC hDC, HWND hWndCtl, int nCtlType)
{
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    if (!pMetrics)
        return ::GetSysColorBrush(COLOR_BTNFACE);
    if (m_nDialogKind != KTK_SKIN_FRAME_PROPERTYPAGE) {
        CWnd::GrayCtlColor(hDC, hWndCtl, static_cast<UINT>(nCtlType), pMetrics->m_brushDialog,
                           GetColor(COLOR_BTNTEXT));
        return pMetrics->m_brushDialog;
    }
    // Kept in the metrics and so shared by all pages that use them. A failed attempt stores
    // nothing: the dialog brush is returned and the next call tries again.
    if (!pMetrics->m_brushTabControl) {
        CKTKSkinManagerSchema* pSchema = GetSchema();
        CKTKSkinManagerClass* pTabClass = m_pManager->GetSkinClass(L"TAB", pSchema);
        const CString strFile = pTabClass ? pTabClass->GetThemeString(kTabPartBody, 0, kPropStockImageFile) : CString();
        // A missing class leaves strFile empty, so pTabClass is not null where it is used here.
        CKTKSkinImage* pImage = strFile.IsEmpty() || !pSchema
                                    ? nullptr
                                    : pTabClass->GetImages()->GetImage(pSchema->GetResourceFile(), strFile);
        if (!pImage || !pImage->GetBitmap())
            return pMetrics->m_brushDialog;
        pMetrics->m_brushTabControl = CreateImageBrush(m_hWnd, pImage);
        if (!pMetrics->m_brushTabControl)
            return pMetrics->m_brushDialog;
    }
    // Lines the pattern up with the page: for a page at (100, 100) and a control at (130, 150) on
    // screen the origin becomes (-30, -50), and the texture runs on through the control without a
    // seam.
    if (hWndCtl && hWndCtl != m_hWnd) {
        CRect rcPage;
        CRect rcControl;
        ::GetWindowRect(m_hWnd, &rcPage);
        ::GetWindowRect(hWndCtl, &rcControl);
        ::SetBrushOrgEx(hDC, rcPage.left - rcControl.left, rcPage.top - rcControl.top, nullptr);
    }
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetColor(COLOR_BTNTEXT));
    return pMetrics->m_brushTabControl;
}
