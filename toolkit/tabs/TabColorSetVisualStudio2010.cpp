/*
 * Paints the Visual Studio 2010 look from fixed colours, with a patterned header and, from Vista
 * on, a two-part face on selected tabs. The constructor builds the header brush once, while
 * RefreshMetrics stores the colours and can run again at any time without touching the brush. The
 * fill methods combine both, and m_bLightSelected switches selected tabs to plain white in the
 * stored colour as well as in the painting.
 */
#include "toolkit/tabs/TabColorSetVisualStudio2010.h"

#include <cstring>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/tabs/TabManager.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"
#include "toolkit/tabs/TabOrientedRect.h"

namespace {

constexpr COLORREF kPaleText = RGB(206, 212, 221);
constexpr COLORREF kHotButtonFace = RGB(255, 252, 244);
constexpr COLORREF kPressedButtonFace = RGB(255, 232, 166);

// The header pattern's pixels as 0x00RRGGBB, rows from the bottom.
constexpr DWORD kA = 0x293956; // 41, 57, 86
constexpr DWORD kB = 0x2D3F5C; // 45, 63, 92
constexpr DWORD kC = 0x35496A; // 53, 73, 106
constexpr DWORD kPattern[16] = {
    kA, kB, kB, kB,
    kC, kB, kB, kB,
    kB, kB, kA, kB,
    kB, kB, kC, kB,
};

} // namespace

// A failed bitmap leaves the brush without a handle, which FillHeader tests before using it.
CKTKTabPaintManager::CColorSetVisualStudio2010::CColorSetVisualStudio2010(BOOL bLightSelected)
    : m_bLightSelected(bLightSelected)
{
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 4, 4, &pBits);
    if (!hBitmap)
        return;
    // The sizes match exactly: 4 x 4 pixels of 4 bytes are 64 bytes, as are the 16 DWORDs, and
    // 32-bit rows need no padding.
    std::memcpy(pBits, kPattern, sizeof(kPattern));
    CBitmap bitmap;
    // The local CBitmap now owns the handle and deletes it on return. The brush stays valid, since
    // GDI does not need the bitmap once the pattern brush exists.
    bitmap.Attach(hBitmap);
    m_brushHeader.CreatePatternBrush(&bitmap);
}

void CKTKTabPaintManager::CColorSetVisualStudio2010::RefreshMetrics()
{
    CKTKTabPaintManagerColorSet::RefreshMetrics();
    m_clrSelectedText.SetStandardValue(0);
    m_clrHotText.SetStandardValue(RGB(255, 255, 255));
    m_clrNormalText.SetStandardValue(RGB(255, 255, 255));
    m_clrInactiveText.SetStandardValue(kPaleText);
    m_clrDisabledText.SetStandardValue(kPaleText);
    m_clrNormalFace.SetStandardValue(RGB(74, 93, 128));
    m_clrSelectedFace.SetStandardValue(RGB(255, 232, 166));
    m_clrHotFace.SetStandardValue(RGB(95, 107, 117));
    m_clrPressedFace.SetStandardValue(RGB(255, 232, 166));
    m_grcHeader.SetDefaultColors(RGB(45, 63, 92));
    m_grcHeaderAlternate.SetDefaultColors(RGB(45, 63, 92));
    m_clrNavigateButtonBorder.SetCustomValue(RGB(229, 195, 101));
    m_clrFrameBorder.SetStandardValue(RGB(47, 65, 95));
    m_clrSelectedTabBorder.SetStandardValue(RGB(47, 65, 95));
    m_clrHotTabBorder.SetStandardValue(RGB(155, 167, 183));
    m_clrTabBorder.SetStandardValue(RGB(155, 167, 183));
    m_clrTabInnerLight.SetStandardValue(RGB(41, 58, 86));
    m_clrTabInnerLight2.SetStandardValue(RGB(41, 58, 86));
    // Before Vista the selected face is filled flat, with no gradient over it, and these shades
    // replace the ones above.
    if (!KTKGetWindowsVersion()->IsWinVistaOrGreater()) {
        m_clrHotFace.SetStandardValue(RGB(74, 93, 115));
        m_clrNormalFace.SetStandardValue(RGB(57, 81, 115));
        m_clrSelectedFace.SetStandardValue(RGB(255, 243, 206));
    }
    // Comes last so that white wins over both the Vista and the older selected face.
    if (m_bLightSelected)
        m_clrSelectedFace.SetStandardValue(RGB(255, 255, 255));
}

// The first match decides, so a disabled item looks disabled even when it is selected, and a
// selected one ignores the highlight.
void CKTKTabPaintManager::CColorSetVisualStudio2010::SetTextColor(CDC* pDC, const CKTKTabManagerItem* pItem)
{
    COLORREF clr = m_clrNormalText;
    if (!pItem->IsEnabled())
        clr = m_clrDisabledText;
    else if (pItem->IsSelected())
        clr = m_clrSelectedText;
    else if (pItem->IsHighlighted())
        clr = m_clrHotText;
    pDC->SetTextColor(clr);
}

// The solid fallback is RGB(45, 63, 92), the colour of 12 of the pattern's 16 pixels, so the
// header looks much the same without the brush.
void CKTKTabPaintManager::CColorSetVisualStudio2010::FillHeader(CDC* pDC, CRect rc, CKTKTabManager*)
{
    if (m_brushHeader.GetSafeHandle())
        pDC->FillRect(rc, &m_brushHeader);
    else
        pDC->FillSolidRect(rc, m_grcHeader.clrDark);
}

COLORREF CKTKTabPaintManager::CColorSetVisualStudio2010::FillTabFace(CDC* pDC, CRect rc,
                                                                      const CKTKTabManagerItem* pItem)
{
    if (pItem->IsSelected()) {
        // Covers the whole tab first, because the gradient below is painted over just part of it.
        pDC->FillSolidRect(rc, m_clrSelectedFace);
        if (KTKGetWindowsVersion()->IsWinVistaOrGreater() && !m_bLightSelected) {
            TabPosition position = GetPosition();
            // The depth of the tab is its width at a vertical position and its height otherwise. A
            // tab 25 pixels deep passes 12 as the inset, as the division rounds down. rc is a
            // copy, so shrinking it does not affect the caller.
            int nExtent = KTKIsVerticalTabPosition(position) ? rc.Width() : rc.Height();
            KTKDeflateRectOriented(rc, 0, 0, 0, nExtent / 2, position);
            GradientByPosition(pDC, rc, RGB(255, 252, 242), RGB(255, 243, 207));
        }
        return m_clrHotFace;
    }
    if (pItem->IsHighlighted()) {
        GradientByPosition(pDC, rc, RGB(109, 117, 118), m_clrHotFace);
        return m_clrHotFace;
    }
    // Neither selected nor highlighted: a flat fill in the item's own colour, with no separate
    // pressed look.
    COLORREF clr = GetItemColor(pItem);
    pDC->FillSolidRect(rc, clr);
    return clr;
}

void CKTKTabPaintManager::CColorSetVisualStudio2010::FillNavigateButton(CDC* pDC,
                                                                        CKTKTabManagerNavigateButton* pButton,
                                                                        CRect& rc)
{
    // The pale colour stays for a button without an item and for one whose item is highlighted but
    // not selected; the other two cases replace it below.
    COLORREF clrIdle = kPaleText;
    if (CKTKTabManagerItem* pItem = pButton->GetItem()) {
        if (pItem->IsSelected())
            clrIdle = RGB(117, 99, 61);
        else if (!pItem->IsHighlighted())
            clrIdle = RGB(41, 56, 82);
    }
    BOOL bHot = pButton->IsHighlighted();
    BOOL bPressed = pButton->IsPressed();
    // Idle and disabled buttons draw no face, so what was painted beneath them remains visible.
    if (!pButton->IsEnabled() || !(bHot || bPressed)) {
        pDC->SetTextColor(clrIdle);
        return;
    }
    // The pressed face needs the highlight as well; pressed without it shows the hot face.
    pDC->FillSolidRect(rc, bHot && bPressed ? kPressedButtonFace : kHotButtonFace);
    pDC->Draw3dRect(rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
    pDC->SetTextColor(0);
}
