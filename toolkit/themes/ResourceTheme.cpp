// The image-set look: its switches, its painters of galleries, sliders and
// progress bars, and the colours it fixes after reading the set.

#include "toolkit/themes/ResourceTheme.h"

#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/themes/ControlGalleryResourceTheme.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/ProgressResourceTheme.h"
#include "toolkit/themes/SliderResourceTheme.h"

IMPLEMENT_DYNAMIC(CKTKResourceTheme, CKTKOffice2003Theme)

namespace {

// Both shadow options: popups get rectangle shadows.
constexpr DWORD kShadowFlags = 3;

// Colour-table entries the look fixes whatever the set says.
constexpr COLORREF kPopupFaceColor = RGB(246, 246, 246);
constexpr COLORREF kGreyText = RGB(141, 141, 141);
constexpr int kBlackEntries[] = {44, 45, 46, 47};
constexpr int kGreyEntries[] = {35, 58, 60};

} // namespace

CKTKResourceTheme::CKTKResourceTheme()
    : m_pImages(KTKGetResourceImages())
{
    m_pShadowManager->SetFlags(kShadowFlags);
    // The set's colours replace any palette.
    m_nColorScheme = ktkSystemThemeNone;
    m_bThemedStatusBar = TRUE;
    m_bOffsetPopupLabelText = TRUE;

    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = new CKTKControlGalleryResourceTheme(this);
    delete m_pSliderPaintManager;
    m_pSliderPaintManager = new CKTKSliderResourceTheme(this);
    delete m_pProgressPaintManager;
    m_pProgressPaintManager = new CKTKProgressResourceTheme(this);
}

CKTKResourceTheme::~CKTKResourceTheme()
{
    m_pImages->RemoveAll();
}

void CKTKResourceTheme::FillSolid(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoColor)
        pDC->FillSolidRect(rc, clr);
}

void CKTKResourceTheme::FrameRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoColor)
        pDC->Draw3dRect(rc, clr, clr);
}

CKTKResourceImage* CKTKResourceTheme::GetImage(LPCTSTR lpszName) const
{
    return m_pImages->GetImage(lpszName);
}

CKTKFramePaintManager* CKTKResourceTheme::GetFramePaintManager()
{
    // The picture frame needs the set's pictures: without a set, the
    // frame of the system's colours, until a set is loaded.
    if (!m_pImages->IsLoaded())
        return CKTKOffice2003Theme::GetFramePaintManager();
    if (m_pFramePaintManager && !dynamic_cast<CKTKImageFrameTheme*>(m_pFramePaintManager)) {
        m_pFramePaintManager->InternalRelease();
        m_pFramePaintManager = nullptr;
    }
    if (!m_pFramePaintManager) {
        m_pFramePaintManager = new CKTKImageFrameTheme(this);
        m_pFramePaintManager->RefreshMetrics();
    }
    return m_pFramePaintManager;
}

COLORREF CKTKResourceTheme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    const BOOL bPlain = !state.bSelected && !state.bPressed && !state.bChecked && !state.bPopuped;
    if (state.bEnabled && bPlain && state.barType == ktkBarTypeMenuBar)
        return m_clrMenuBarText;
    return CKTKOffice2003Theme::GetRectangleTextColor(state);
}

void CKTKResourceTheme::RefreshMetrics()
{
    CKTKOffice2003Theme::RefreshMetrics();
    ReadImageColors();

    GetColorEntry(41).SetStandardValue(kPopupFaceColor);
    for (int nIndex : kBlackEntries)
        GetColorEntry(nIndex).SetStandardValue(RGB(0, 0, 0));
    for (int nIndex : kGreyEntries)
        GetColorEntry(nIndex).SetStandardValue(kGreyText);
    m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
    // The state drawing takes the hot, checked and pressed gradients just
    // read.
    m_bPaletteApplied = TRUE;
    m_grcRoundGlyph = m_grcOpenButton;

    // Check and radio boxes are framed in the set's tool-bar shadow; without
    // one they keep the system's, which stands out from the bar.
    if (m_pImages->GetImageColor(L"Toolbar", L"ToolbarFaceShadow", kNoColor) != kNoColor)
        GetColorEntry(52).SetStandardValue(m_clrToolBarShadow);
    RebuildRoundGlyph();
}
