/*
 * Holds the colours, metrics and helper painters a look draws with, and answers sizes and colours
 * from them. The slider, gallery and progress painters are made with the manager, the frame and
 * ribbon painters on first request. RefreshMetrics brings everything up to date in a fixed order:
 * fonts and the colour table, then the colours derived from the table, then the helper painters.
 * Controls and bars are only asked for their properties here.
 */
#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include <vssym32.h>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/commandbars/ControlGalleryPaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ProgressPaintManager.h"
#include "toolkit/commandbars/ScrollBarPaintManager.h"
#include "toolkit/commandbars/ToolBarLayoutCache.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/ImageManagerIcon.h"
#include "toolkit/foundation/ShadowManager.h"

CKTKPaintManager::CKTKPaintManager()
    : m_themeStatusBar(new CKTKWinThemeWrapper(TRUE))
    , m_themeButton(new CKTKWinThemeWrapper(TRUE))
    , m_pShadowManager(new CKTKShadowManager)
{
    m_pSliderPaintManager = new CKTKSliderPaintManager(this);
    m_pGalleryPaintManager = new CKTKControlGalleryPaintManager(this);
    m_pProgressPaintManager = new CKTKProgressPaintManager(this);
    // USER32 is looked up among the loaded modules, so there is no handle to free. The pointer is
    // null when the function is not exported, so it needs a test before use.
    if (HMODULE hUser = ::GetModuleHandleW(L"USER32.DLL"))
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(::GetProcAddress(hUser, "SetLayeredWindowAttributes")));
    KTKGetImageManager()->RefreshAll();
}

CKTKPaintManager::~CKTKPaintManager()
{
    // The ribbon painter was made through the hooks and goes back through them. A non-null pointer
    // means that the hooks were there when it was made.
    if (m_pRibbonPaintManager)
        KTKGetRibbonPaintManagerHooks()->pfnRelease(m_pRibbonPaintManager);
    if (m_pFramePaintManager)
        m_pFramePaintManager->InternalRelease();
    m_pShadowManager->InternalRelease();
    delete m_pSliderPaintManager;
    delete m_pGalleryPaintManager;
    delete m_pProgressPaintManager;
    delete m_themeStatusBar;
    delete m_themeButton;
}

COLORREF CKTKPaintManager::GetColor(int nIndex) const
{
    // Values outside the table come back unchanged, so a caller may pass a finished colour in
    // place of an index. Small values are still read as indexes: 5 gives the COLOR_WINDOW entry.
    if (nIndex < 0 || nIndex >= kColorCount)
        return static_cast<COLORREF>(nIndex);
    return m_arrColor[nIndex];
}

void CKTKPaintManager::SetColors(int nCount, const int* pIndexes, const COLORREF* pColors)
{
    // Both arrays must hold nCount entries. A pair whose index is outside the table is skipped.
    for (int i = 0; i < nCount; ++i)
        if (pIndexes[i] >= 0 && pIndexes[i] < kColorCount)
            m_arrColor[pIndexes[i]].SetStandardValue(pColors[i]);
}

int CKTKPaintManager::GetMinimumControlHeight() const
{
    // A look that fixes its control height gives it in m_nEditHeight.
    return std::max(m_nEditHeight > 0 ? m_nEditHeight : m_nTextHeight, 22);
}

int CKTKPaintManager::GetTextBelowIconHeight() const
{
    // With no fixed edit height, a text height of 13 gives a band of 22 and a result of 27, and 24
    // gives 27 and 37. With a fixed edit height the text height counts alone, so 20 gives 23.
    const int nBand = m_nEditHeight > 0 ? m_nTextHeight : std::max(m_nTextHeight + 3, 22);
    return nBand * 2 - 17;
}

CSize CKTKPaintManager::GetAutoIconSize(BOOL bLarge) const
{
    if (!m_bAutoResizeIcons)
        return bLarge ? CSize(32, 32) : CSize(16, 16);
    const int h = GetMinimumControlHeight();
    // The side is rounded down to a multiple of 8 and is at least 16. A control height of 22 gives
    // 16 and 32 for small and large icons, and 30 gives 24 and 48.
    const int nSide = 8 * std::max(2, bLarge ? (2 * h - 8) / 8 : (h - 4) / 8);
    return CSize(nSide, nSide);
}

CSize CKTKPaintManager::GetControlIconSize(CKTKControl* pControl) const
{
    CKTKCommandBar* pBar = pControl->GetParent();
    // Popups that lay out large buttons (a ribbon group's) draw them as
    // their bar would.
    if (pControl->GetStyle() == ktkButtonIconAndCaptionBelow && pBar &&
        (pBar->GetType() != ktkBarTypePopup || (pBar->GetFlags() & ktkBarFlagLargeButtons)))
        return pBar->GetLargeIconSize(TRUE);
    return pControl->GetIconSize();
}

// Keeps the image's proportions inside the box. A 32 by 16 image in 100 by 40 would need a height
// of 50, so the height is held and the result is 80 by 40. One pixel of excess is let through: a
// box height of 49 gives 100 by 50. A missing or empty image gives the box itself, which also
// avoids a division by zero.
CSize CKTKPaintManager::FitImageSize(CKTKImageManagerIcon* pImage, int nWidth, int nHeight)
{
    if (!pImage)
        return CSize(nWidth, nHeight);
    const CSize szImage = pImage->GetExtent();
    if (szImage.cx <= 0 || szImage.cy <= 0)
        return CSize(nWidth, nHeight);
    const int nFitHeight = nWidth * szImage.cy / szImage.cx;
    if (nHeight + 1 < nFitHeight)
        return CSize(nHeight * szImage.cx / szImage.cy, nHeight);
    return CSize(nWidth, nFitHeight);
}

int CKTKPaintManager::GetCurrentColorScheme() const
{
    CKTKColorManager* pColorManager = KTKGetColorManager();
    // The settings 7 and 6 are resolved at each call through the colour manager, so the answer can
    // change while the setting stays the same. Other values are returned as they are.
    if (m_nColorScheme == 7)
        return pColorManager->IsLunaColorsDisabled() ? 0 : pColorManager->GetCurrentSystemTheme();
    if (m_nColorScheme == 6)
        return pColorManager->GetDetectedSystemTheme();
    return m_nColorScheme;
}

COLORREF CKTKPaintManager::GetControlEditBackColor(CKTKControl* pControl)
{
    return GetColor(pControl->GetEnabled() ? COLOR_WINDOW : COLOR_3DFACE);
}

void CKTKPaintManager::RefreshMetrics()
{
    // New fonts and metrics measure every bar afresh.
    CKTKToolBarLayoutCache::ForgetAll();
    // The colour table has to be filled before the GetColor calls below read it.
    UpdateFonts();
    UpdateColors();
    m_pShadowManager->SetShadowColor(0);

    m_clrText = GetColor(COLOR_BTNTEXT);
    m_clrDisabledText = GetColor(COLOR_GRAYTEXT);
    m_clrInfoText = GetColor(COLOR_INFOTEXT);
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_3DSHADOW));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_3DHIGHLIGHT));
    m_clrBackground.SetDefaultColors(GetColor(COLOR_3DFACE), GetColor(COLOR_3DSHADOW));

    // The old theme handle is closed before a new one is opened, and stays closed when the look
    // does not use the theme. The theme's text colour, if it can be read, replaces the button text
    // colour set above.
    m_themeStatusBar->CloseThemeData();
    if (m_bThemedStatusBar) {
        m_themeStatusBar->OpenThemeData(nullptr, L"STATUS");
        COLORREF clr = 0;
        if (m_themeStatusBar->GetThemeHandle() && SUCCEEDED(m_themeStatusBar->GetThemeColor(1, 0, TMT_TEXTCOLOR, &clr)))
            m_clrText = clr;
    }
    m_themeButton->CloseThemeData();
    if (m_bThemedCheckBox)
        m_themeButton->OpenThemeData(nullptr, L"BUTTON");

    m_pSliderPaintManager->RefreshMetrics();
    m_pGalleryPaintManager->RefreshMetrics();
    m_pProgressPaintManager->RefreshMetrics();
    // A frame painter not made yet is left out, as GetFramePaintManager refreshes it when it is
    // made.
    if (m_pFramePaintManager)
        m_pFramePaintManager->RefreshMetrics();
    if (m_pRibbonPaintManager)
        KTKGetRibbonPaintManagerHooks()->pfnRefreshMetrics(m_pRibbonPaintManager);
}

CRect CKTKPaintManager::GetCommandBarBorders(CKTKCommandBar*)
{
    // The four numbers are border widths for each side, not corner coordinates.
    return CRect(2, 2, 2, 2);
}

void CKTKPaintManager::SetCommandBarRegion(CKTKCommandBar*)
{
}

void CKTKPaintManager::FillPopupIconColumn(CDC*, int, int, int, int, BOOL)
{
}

void CKTKPaintManager::UpdateColors()
{
    CKTKColorManager* pColorManager = KTKGetColorManager();
    pColorManager->RefreshColors();
    // Every entry gets a new standard value, so colours put in through SetColors have to be set
    // again afterwards.
    for (int i = 0; i < kColorCount; ++i)
        m_arrColor[i].SetStandardValue(pColorManager->GetColor(i));
}

int CKTKPaintManager::GetPopupIconColumnWidth(CKTKCommandBar* pBar)
{
    if (!pBar || pBar->GetType() != ktkBarTypePopup)
        return 0;
    auto* pPopupBar = dynamic_cast<CKTKPopupBar*>(pBar);
    // A double gripper doubles the column. With a text height of 13 and 16 pixel icons the control
    // width is 20, which gives 21 for one column and 41 for two.
    const int n = pPopupBar && pPopupBar->GetDoubleGripper() ? 2 : 1;
    return n * GetPopupControlSize(pBar).cx + 1;
}

// The looks that own these arrive with the gallery, slider and progress
// controls; until then there are none.
CKTKControlGalleryPaintManager* CKTKPaintManager::GetGalleryPaintManager()
{
    return m_pGalleryPaintManager;
}

CKTKSliderPaintManager* CKTKPaintManager::GetSliderPaintManager()
{
    return m_pSliderPaintManager;
}

CKTKProgressPaintManager* CKTKPaintManager::GetProgressPaintManager()
{
    return m_pProgressPaintManager;
}

// Made on first use: the looks' layer hands in the frame look every look
// shares unless it makes its own.
CKTKFramePaintManager* CKTKPaintManager::GetFramePaintManager()
{
    // When creation gives null, callers receive null and the next call tries again.
    if (!m_pFramePaintManager) {
        m_pFramePaintManager = KTKCreateFramePaintManager(this);
        if (m_pFramePaintManager)
            m_pFramePaintManager->RefreshMetrics();
    }
    return m_pFramePaintManager;
}

CKTKRibbonPaintManager* CKTKPaintManager::GetRibbonPaintManager()
{
    const KTKRibbonPaintManagerHooks* pHooks = KTKGetRibbonPaintManagerHooks();
    // Without hooks the answer is null, and a later call can still make the painter once they are
    // set.
    if (!m_pRibbonPaintManager && pHooks)
        m_pRibbonPaintManager = pHooks->pfnCreate(this);
    return m_pRibbonPaintManager;
}

void CKTKPaintManager::FillWorkspace(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(COLOR_APPWORKSPACE));
}

BOOL CKTKPaintManager::IsFlatBar(CKTKCommandBar* pBar)
{
    return pBar->GetType() == ktkBarTypeMenuBar ? m_bFlatMenuBar : m_bFlatToolBar;
}

CSize CKTKPaintManager::GetPopupControlSize(CKTKCommandBar* pBar)
{
    const CSize szIcon = pBar->GetIconSize();
    // The width adds 4 to the larger of text and icon, while the height adds 6 to the icon alone.
    // Text of 13 with a 16 by 16 icon gives 20 by 22, and text of 26 gives 30 by 26.
    return CSize(std::max(m_nTextHeight, static_cast<int>(szIcon.cx)) + 4,
                 std::max(m_nTextHeight, static_cast<int>(szIcon.cy) + 6));
}
