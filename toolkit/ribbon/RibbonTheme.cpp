// The ribbon look's switches, colours, fonts and metrics, its picture
// helpers and its place in the looks' factory.

#include "toolkit/ribbon/RibbonTheme.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/ShadowManager.h"
#include "toolkit/themes/ImageFrameTheme.h"
#include "toolkit/themes/ThemeFactory.h"

// Sets up the ribbon look and supplies the picture tools its drawing code shares. A creator
// function is registered during static initialization; the constructor then attaches an image
// frame theme and gives start values. RefreshMetrics reloads the inherited metrics, reads colours
// and the flat-group switch from the image set and passes the switch on to the frame theme.
// UpdateFonts derives the fonts and item heights from one font size. DrawSlice, DrawSliceCentred
// and GetSliceSize treat a named picture as a number of equal slices, and IsDrawnOnGlass tells
// callers whether a picture has to be drawn opaque.
IMPLEMENT_DYNAMIC(CKTKRibbonTheme, CKTKResourceTheme)

namespace {

constexpr COLORREF kGreyText = RGB(141, 141, 141);
constexpr COLORREF kPopupDisabledText = RGB(167, 167, 167);
constexpr COLORREF kPopupBorder = RGB(134, 134, 134);
constexpr COLORREF kPopupFace = RGB(250, 250, 250);
constexpr COLORREF kRoundGlyph = RGB(233, 238, 238);
// Popups cast their shadow also where they touch their control.
constexpr DWORD kShadowTouchingControl = 1;

// The smallest command-bar font and the one that stands for smaller ones.
constexpr int kMinFontSize = 13;
constexpr int kSmallFontSize = 11;
constexpr int kMinItemHeight = 22;
constexpr int kMinSplitWidth = 12;

// The member pointer lets ReadRibbonColors fill the theme's public colour fields in one loop.
struct ColorRow {
    LPCTSTR lpszSection;
    LPCTSTR lpszKey;
    COLORREF CKTKRibbonTheme::*pColor;
    COLORREF clrDefault;
};

// Rows with kNoColor as default mark a colour the set may lack: GetControlEditBackColor and
// GetControlTextColor test for it and fall back to the base look.
const ColorRow kColorRows[] = {
    {L"Ribbon", L"ControlEditNormal", &CKTKRibbonTheme::m_clrEditNormal, CKTKResourceTheme::kNoColor},
    {L"Ribbon", L"ControlEditSelected", &CKTKRibbonTheme::m_clrEditSelected, RGB(255, 255, 255)},
    {L"Ribbon", L"RibbonText", &CKTKRibbonTheme::m_clrRibbonText, CKTKResourceTheme::kNoColor},
    {L"Ribbon", L"RibbonGrayText", &CKTKRibbonTheme::m_clrRibbonGrayText, kGreyText},
    {L"Ribbon", L"MenuPopupSeparator", &CKTKRibbonTheme::m_clrPopupSeparator, RGB(197, 197, 197)},
    {L"Ribbon", L"MenuPopupGripperShadow", &CKTKRibbonTheme::m_clrIconColumnShadow, RGB(197, 197, 197)},
};

// Colour-table entries whose default the set gives ("Ribbon" section).
struct IndexRow {
    int nIndex;
    LPCTSTR lpszKey;
};

const IndexRow kIndexRows[] = {
    {46, L"GroupClientText"},
    {44, L"MenuPopupText"},
    {45, L"ControlHighlightText"},
};

// Colour-table entries the look fixes.
struct FixedRow {
    int nIndex;
    COLORREF clr;
};

// GetRectangleTextColor takes 60 and 35 for disabled text on bars and in popups;
// GetControlEditBackColor takes 41 for idle edits in popups.
const FixedRow kFixedRows[] = {
    {60, kGreyText}, {35, kPopupDisabledText}, {43, kPopupBorder}, {41, kPopupFace},
};

CKTKPaintManager* CreateRibbonTheme()
{
    return new CKTKRibbonTheme;
}

} // namespace

// The comma expression runs the registration while statics are initialized and leaves 1 as the
// constant's value.
const int KTKRibbonThemeRegistration = (KTKSetRibbonThemeCreator(&CreateRibbonTheme), 1);

CKTKRibbonTheme::CKTKRibbonTheme()
{
    m_pFramePaintManager = new CKTKImageFrameTheme(this);
    m_pFramePaintManager->RefreshMetrics();
    // A start value: RefreshMetrics later sets it to the opposite of m_bFlatGroups.
    m_pFramePaintManager->m_bFrameStatusBar = TRUE;

    m_bClearTypeTextQuality = TRUE;
    // Also a start value, replaced in UpdateFonts by half the popup item height.
    m_nSplitButtonDropDownWidth = 12;
    m_nSplitButtonPopupWidth = 26;
    m_strOfficeFont = L"Segoe UI";
    m_bUseOfficeFont = TRUE;
    // Labels without an icon start at the item's left edge.
    m_bPopupLabelIconColumn = FALSE;
    // The flag is added to those already set, so the shadow manager's other flags stay.
    m_pShadowManager->SetFlags(m_pShadowManager->GetFlags() | kShadowTouchingControl);
}

void CKTKRibbonTheme::ReadRibbonColors()
{
    CKTKResourceImages* pImages = GetImages();
    for (const ColorRow& row : kColorRows)
        this->*row.pColor = pImages->GetImageColor(row.lpszSection, row.lpszKey, row.clrDefault);
    // The default is the colour table's entry 53, so the base look must have filled the table
    // before this runs; RefreshMetrics keeps that order.
    m_clrEditDisabledBorder = pImages->GetImageColor(L"Toolbar", L"ControlEditDisabledBorder", GetColor(53));
    for (const IndexRow& row : kIndexRows)
        GetColorEntry(row.nIndex).SetStandardValue(pImages->GetImageColor(L"Ribbon", row.lpszKey, kNoColor));
    for (const FixedRow& row : kFixedRows)
        GetColorEntry(row.nIndex).SetStandardValue(row.clr);

    m_grcIconColumn.SetDefaultColors(pImages->GetImageColor(L"Ribbon", L"MenuPopupGripper", kNoColor));
    m_grcExpandedIconColumn.SetDefaultColors(
        pImages->GetImageColor(L"Ribbon", L"MenuPopupExpandedGripperLight", kNoColor),
        pImages->GetImageColor(L"Ribbon", L"MenuPopupExpandedGripperDark", kNoColor), 0.5f);
    m_grcRoundGlyph.SetDefaultColors(kRoundGlyph, kRoundGlyph, 0.5f);
}

void CKTKRibbonTheme::RefreshMetrics()
{
    CKTKResourceTheme::RefreshMetrics();
    // A set without the key yields -1 and counts as not flat; an explicit 0 is needed to switch
    // flat groups on.
    m_bFlatGroups = GetImages()->GetImageInt(L"Ribbon", L"GroupSpacing", -1) == 0;
    ReadRibbonColors();
    m_pShadowManager->SetShadowColor(RGB(0, 0, 0));
    // m_bFlatGroups has to be read before this point, since both frame switches follow from it:
    // flat groups take the status bar out of the frame and round its corners.
    if (m_pFramePaintManager) {
        m_pFramePaintManager->m_bFrameStatusBar = !m_bFlatGroups;
        m_pFramePaintManager->m_bRoundedCornersAlways = m_bFlatGroups;
    }
    RebuildRoundGlyph();
}

void CKTKRibbonTheme::UpdateFonts()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    KTKFillNonClientMetrics(&ncm);
    const BYTE nCharSet = KTKGetResourceManager()->GetFontCharset();
    const BOOL bClearType = UseClearType();

    LOGFONT lf = ncm.lfMessageFont;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = nCharSet;
    if (bClearType) {
        lf.lfQuality = CLEARTYPE_QUALITY;
        ncm.lfSmCaptionFont.lfQuality = CLEARTYPE_QUALITY;
        ncm.lfStatusFont.lfQuality = CLEARTYPE_QUALITY;
    }
    // An own font height counts from 12 up; otherwise the system's message font decides. LOGFONT
    // heights are negative when they give the character height, hence the absolute value. A size
    // of 12 is below kMinFontSize and becomes 11, while 13 stays.
    int s = m_nFontHeight >= 12 ? m_nFontHeight : std::abs(static_cast<int>(lf.lfHeight));
    if (s < kMinFontSize)
        s = kSmallFontSize;
    // Without the face installed, lf keeps the system's message font face.
    if (m_bUseOfficeFont && FontExists(m_strOfficeFont))
        lstrcpynW(lf.lfFaceName, m_strOfficeFont, LF_FACESIZE);
    // Positive, so GDI takes it as the cell height: a size of 16 gives 20, and 11 gives 13 after
    // integer division.
    lf.lfHeight = s * 120 / 96;
    if (m_bUseStandardFont)
        SetFonts(&lf, TRUE);

    // The popup item height; the control height the ribbon's groups are
    // built of.
    m_nTextHeight = std::max(kMinItemHeight, s * 144 / 96 + 6);
    // A size of 16 gives a control height of 32 and an item height of 30; a size of 11 gives 22
    // for both.
    m_nEditHeight = std::max(kMinItemHeight, s * 195 / 96);
    // An item height of 30 makes the drop-down part 15 wide; the smallest one, 22, would give 11
    // and is raised to 12.
    m_nSplitButtonDropDownWidth = std::max(kMinSplitWidth, m_nTextHeight / 2);

    // A font that already has a handle is kept, because CreateFontIndirect must not be called on
    // an object that still holds one.
    if (!m_fontRegular.m_hObject)
        m_fontRegular.CreateFontIndirect(&lf);
    if (!m_fontRegularBold.m_hObject) {
        LOGFONT lfBold = lf;
        lfBold.lfWeight = FW_BOLD;
        m_fontRegularBold.CreateFontIndirect(&lfBold);
    }
    ncm.lfSmCaptionFont.lfCharSet = nCharSet;
    ncm.lfStatusFont.lfCharSet = nCharSet;
    // The edit labels' icon-title fonts follow the system as in every look.
    LOGFONT lfIcon{};
    KTKGetIconTitleLogFont(&lfIcon);
    lfIcon.lfCharSet = nCharSet;
    if (bClearType)
        lfIcon.lfQuality = CLEARTYPE_QUALITY;
    LOGFONT lfIconBold = lfIcon;
    lfIconBold.lfWeight = FW_BOLD;
    // Replaces a font that is still the standard one or has no handle yet; a font set by the
    // application survives a refresh.
    const auto refresh = [](CKTKPaintManagerFont& font, const LOGFONT& lfSystem) {
        if (font.IsStandardFont() || !font.GetFont().m_hObject)
            font.SetStandardFont(&lfSystem);
    };
    refresh(m_fontSmCaption, ncm.lfSmCaptionFont);
    refresh(m_fontStatus, ncm.lfStatusFont);
    refresh(m_fontIconCaption, lfIcon);
    refresh(m_fontIconBoldCaption, lfIconBold);
}

BOOL CKTKRibbonTheme::IsDrawnOnGlass(CKTKCommandBar* pBar, const CRect& rc) const
{
    // DrawExpandArrow passes null when it has no control, and IsTopBarOnGlass dereferences the bar
    // at once, so this test comes first.
    if (!pBar)
        return FALSE;
    if (IsTopBarOnGlass(pBar))
        return TRUE;
    // A ribbon knows whether composition is on and where its caption is.
    return pBar->IsRibbonType() && pBar->IsCompositedRect(rc);
}

BOOL CKTKRibbonTheme::IsTopBarOnGlass(const CKTKCommandBar* pBar)
{
    CKTKCommandBarsCollection* pCommandBars = pBar->GetCommandBars();
    return pBar->GetPosition() == ktkBarTop && pCommandBars && pCommandBars->IsTopDockBarOnGlass();
}

// Joins three rectangles in window coordinates. For a window of 100 x 50, rows 0 and 49 cover
// columns 1 to 98 and rows 1 to 48 the full width, because a region's right and bottom edges are
// exclusive.
void CKTKRibbonTheme::SetRoundedRegion(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    const int w = rc.Width();
    const int h = rc.Height();
    HRGN hRegion = ::CreateRectRgn(1, 0, w - 1, 1);
    const RECT rcRest[] = {{0, 1, w, h - 1}, {1, h - 1, w - 1, h}};
    // CombineRgn copies the part into hRegion, so each part is deleted here by its creator.
    for (const RECT& r : rcRest) {
        HRGN hPart = ::CreateRectRgnIndirect(&r);
        ::CombineRgn(hRegion, hRegion, hPart, RGN_OR);
        ::DeleteObject(hPart);
    }
    // The window owns the region from here.
    pWnd->SetWindowRgn(hRegion, FALSE);
}

// Applies to popups whose window exists, as the region is measured from the window and set on it.
void CKTKRibbonTheme::SetCommandBarRegion(CKTKCommandBar* pBar)
{
    if (pBar->GetPosition() == ktkBarPopup && pBar->GetSafeHwnd())
        SetRoundedRegion(pBar);
}

// The FALSE result lets callers fall back to the base look's drawing. nSlice is not checked
// against nSlices here, so callers pass a valid index.
BOOL CKTKRibbonTheme::DrawSlice(CDC* pDC, LPCTSTR lpszName, const CRect& rc, int nSlice, int nSlices,
                                const CRect& rcMargins, BOOL bGlass, BOOL bNoKey)
{
    CKTKResourceImage* pImage = GetImage(lpszName);
    if (!pImage)
        return FALSE;
    pImage->DrawImage(pDC, rc, pImage->GetSource(nSlice, nSlices), rcMargins, bNoKey ? kNoColor : kImageKeyColor,
                      bGlass ? 1 : 0);
    return TRUE;
}

// A slice 9 wide in a rectangle 17 wide starts 4 pixels in; a slice larger than rc hangs over its
// edges.
BOOL CKTKRibbonTheme::DrawSliceCentred(CDC* pDC, LPCTSTR lpszName, const CRect& rc, int nSlice, int nSlices,
                                       BOOL bGlass)
{
    const CSize sz = GetSliceSize(lpszName, nSlices);
    if (sz.cx <= 0)
        return FALSE;
    const CPoint pt(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2);
    return DrawSlice(pDC, lpszName, CRect(pt, sz), nSlice, nSlices, CRect(0, 0, 0, 0), bGlass);
}

// Slice 0 stands for all of them, so the slices of one picture must be equal in size.
CSize CKTKRibbonTheme::GetSliceSize(LPCTSTR lpszName, int nSlices) const
{
    CKTKResourceImage* pImage = GetImage(lpszName);
    return pImage ? pImage->GetSource(0, nSlices).Size() : CSize(0, 0);
}
