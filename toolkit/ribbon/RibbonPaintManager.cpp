/*
 * Keeps the metrics and colours a ribbon is drawn with, and draws its background, its caption text
 * on glass and its frame icon. The constructor makes the tab paint manager first, because
 * RefreshMetrics writes a font and text colours into it. RefreshMetrics then gathers the owner's
 * font, the system metrics and the image set's values into members, so a change in any of these
 * shows only after it is called again. The owner may be null: each use of it here has a fallback.
 */
#include "toolkit/ribbon/RibbonPaintManager.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/commandbars/FramePaintManager.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/ImageManagerIconImage.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonPaintImages.h"
#include "toolkit/ribbon/RibbonPaintManagerSets.h"
#include "toolkit/tabs/TabPaintManager.h"

using namespace ktk_ribbon_paint;

namespace {

// The tab row of small controls, and what it adds above the control
// height otherwise.
constexpr int kMinTabsHeight = 23;
constexpr int kTabsExtra = 2;
constexpr int kMinCaptionHeight = 18;
constexpr int kMinGroupCaptionHeight = 17;
// Group captions scale a font height of at least 11 from 96 to 144 DPI.
constexpr int kMinCaptionFontHeight = 11;
constexpr int kDwmGlowSize = 8;
// The window class's caption parts.
constexpr int kPartCaption = 1;
constexpr int kPartMaxCaption = 5;

} // namespace

CKTKRibbonPaintManager::CKTKRibbonPaintManager(CKTKPaintManager* pOwner)
    : m_pOwner(pOwner)
{
    m_pTabPaintManager = CreateTabPaintManager();
    RefreshMetrics();
}

CKTKRibbonPaintManager::~CKTKRibbonPaintManager()
{
    m_pTabPaintManager->InternalRelease();
}

int CKTKRibbonPaintManager::GetControlHeight() const
{
    // The owner can raise the height but never bring it below kMinControlHeight.
    return m_pOwner ? std::max(kMinControlHeight, m_pOwner->GetMinimumControlHeight()) : kMinControlHeight;
}

void CKTKRibbonPaintManager::RefreshMetrics()
{
    NONCLIENTMETRICS metrics{};
    KTKFillNonClientMetrics(&metrics);
    // LOGFONT gives a character height as a negative number; only its size matters here.
    const int nMenuFontHeight = std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight));

    LOGFONT lf{};
    if (m_pOwner && m_pOwner->m_fontRegular.GetSafeHandle())
        m_pOwner->m_fontRegular.GetLogFont(&lf);
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A caption font that is not the standard one and has a handle is left alone, so a font set
    // from outside survives a refresh.
    if (m_fontGroupCaption.IsStandardFont() || !m_fontGroupCaption.GetFont().GetSafeHandle())
        m_fontGroupCaption.SetStandardFont(&lf);

    const int nControlHeight = GetControlHeight();
    // At the minimum control height the row is 23 pixels; above it the row follows the controls,
    // so a height of 30 gives 32.
    m_nTabsHeight = nControlHeight <= kMinControlHeight ? kMinTabsHeight : nControlHeight + kTabsExtra;
    m_nGroupCaptionHeight = CalcGroupCaptionHeight(lf.lfHeight, nMenuFontHeight);

    m_clrRibbonFace = Color(L"RibbonFace");
    // The active face is the default here, so it has to be read first.
    m_clrRibbonInactiveFace = Color(L"RibbonInactiveFace", m_clrRibbonFace);

    m_pTabPaintManager->RefreshMetrics();
    m_pTabPaintManager->SetFontIndirect(&lf, TRUE);
    CKTKTabPaintManagerColorSet* pColorSet = m_pTabPaintManager->GetColorSet();
    pColorSet->m_clrNormalText.SetStandardValue(Color(L"TabNormalText"));
    // Hot text falls back to the normal text colour, which must therefore be set on the line
    // before.
    pColorSet->m_clrHotText.SetStandardValue(Color(L"TabHighlightText", pColorSet->m_clrNormalText));
    pColorSet->m_clrSelectedText.SetStandardValue(Color(L"TabSelectedText"));

    m_clrGroupCaptionText = Color(L"GroupCaptionText");
    m_clrMinimizedFrameEdgeHighlight = Color(L"MinimizedFrameEdgeHighLight");
    m_clrMinimizedFrameEdgeShadow = Color(L"MinimizedFrameEdgeShadow");
    m_clrRecentFileListEdgeShadow = Color(L"RecentFileListEdgeShadow");
    m_clrRecentFileListEdgeHighlight = Color(L"RecentFileListEdgeHighLight");

    m_nCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, kMinCaptionHeight);

    CKTKResourceImages* pImages = KTKGetResourceImages();
    m_nGroupSpacing = pImages->GetImageInt(L"Ribbon", L"GroupSpacing", 2);
    m_bFlatFrame = pImages->GetImageInt(L"Window", L"FlatFrame", 0);
    m_clrFileButtonText = Color(L"FileButtonText");
    m_rcFileButtonMargin = pImages->GetImageRect(L"Ribbon", L"FileButtonMargin", CRect(0, 0, 0, 0));
    m_nFileButtonImageCount = pImages->GetImageInt(L"Ribbon", L"FileButtonImageCount", 3);
}

int CKTKRibbonPaintManager::CalcGroupCaptionHeight(int nFontHeight, int nMenuFontHeight)
{
    // The font height arrives with its LOGFONT sign, so a negative one fails this test and the
    // menu font's height is used. Heights up to 12 then count as 11: 12 gives 11 * 144 / 96 = 16,
    // raised to 17, while 15 gives 22.
    int h = nFontHeight > kMinCaptionFontHeight ? nFontHeight : nMenuFontHeight;
    if (h <= 12)
        h = kMinCaptionFontHeight;
    return std::max(kMinGroupCaptionHeight, h * 144 / 96);
}

CKTKTabPaintManager* CKTKRibbonPaintManager::CreateTabPaintManager()
{
    auto* pTabPaintManager = new CKTKTabPaintManager;
    // This runs inside the constructor, before RefreshMetrics, so the appearance set must not read
    // metrics from the pointer while it is being built.
    pTabPaintManager->SetAppearanceSet(new CRibbonAppearanceSet(this));
    pTabPaintManager->SetLayout(ktkTabLayoutSizeToFit);
    pTabPaintManager->SetColorSet(new CRibbonColorSet);
    pTabPaintManager->m_bFillBackground = FALSE;
    pTabPaintManager->m_bHotTracking = TRUE;
    pTabPaintManager->m_nClientFrame = 1;
    pTabPaintManager->m_bNoPrefix = FALSE;
    pTabPaintManager->m_rcButtonMargin.SetRect(0, 2, 0, 2);
    pTabPaintManager->m_rcCaptionPadding.SetRect(4, 0, 4, 0);
    pTabPaintManager->m_nExtraItemWidth = 21;
    pTabPaintManager->m_bEndEllipsis = FALSE;
    pTabPaintManager->m_bDrawFocusRect = FALSE;
    pTabPaintManager->m_nToolTipMode = ktkTabToolTipShrinkedOnly;
    pTabPaintManager->m_bClearType = m_pOwner ? m_pOwner->m_bClearTypeTextQuality : FALSE;
    pTabPaintManager->m_bClipToHeader = FALSE;
    return pTabPaintManager;
}

void CKTKRibbonPaintManager::FillBackground(CDC* pDC, CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    // With no face colour in the image set (-1), the client area keeps the pixels it had.
    FillIfColor(pDC, rc, m_clrRibbonFace);
}

void CKTKRibbonPaintManager::DrawDwmCaptionText(CDC* pDC, CRect rc, const CString& strText, CWnd* pSite,
                                                BOOL bActive)
{
    // Plain GDI text leaves zero alpha, which glass shows as transparent. The text is therefore
    // drawn by the theme into a buffer holding a copy of what lies under it; without a theme or a
    // buffer it falls back to DrawText.
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const BOOL bMaximized = pSite && pSite->IsZoomed();
    if (bMaximized && !KTKGetWindowsVersion()->IsWin7OrGreater()) {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    // Black is for the DrawText fallbacks; DrawThemeTextEx gets no DTT_TEXTCOLOR and takes its
    // colour from the theme.
    pDC->SetTextColor(0);
    CKTKWinThemeWrapper theme;
    theme.OpenThemeData(nullptr, L"WINDOW");
    if (!theme.GetThemeHandle()) {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    CRect rcBuffer = rc;
    // Leaves room for the glow beyond the ends of the text, which is still laid out in rc.
    rcBuffer.InflateRect(5, 0);
    BP_PAINTPARAMS params{};
    params.cbSize = sizeof(params);
    HDC hBufferDC = nullptr;
    HPAINTBUFFER hBuffer = theme.BeginBufferedPaint(pDC->m_hDC, rcBuffer, BPBF_TOPDOWNDIB, &params, &hBufferDC);
    if (!hBuffer || !hBufferDC) {
        // A buffer without a DC must still be ended; FALSE drops its content instead of copying it
        // to the target.
        if (hBuffer)
            theme.EndBufferedPaint(hBuffer, FALSE);
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    ::BitBlt(hBufferDC, rcBuffer.left, rcBuffer.top, rcBuffer.Width(), rcBuffer.Height(), pDC->m_hDC, rcBuffer.left,
             rcBuffer.top, SRCCOPY);
    CKTKFramePaintManager* pFramePaintManager = m_pOwner ? m_pOwner->GetFramePaintManager() : nullptr;
    // The buffer's DC does not inherit the font selected in pDC, so one is selected here: the
    // frame's caption font, or else pDC's current font.
    HGDIOBJ hOldFont = ::SelectObject(
        hBufferDC, pFramePaintManager ? static_cast<HGDIOBJ>(pFramePaintManager->GetCaptionFont()->GetSafeHandle())
                                      : ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
    DTTOPTS options{};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_COMPOSITED | DTT_GLOWSIZE;
    options.iGlowSize = kDwmGlowSize;
    // The buffer's DC uses the target's coordinates, so rc needs no shift. State 1 is the active
    // caption and 2 the inactive one.
    theme.DrawThemeTextEx(hBufferDC, bMaximized ? kPartMaxCaption : kPartCaption, bActive ? 1 : 2, strText, -1, nFormat,
                          rc, &options);
    ::SelectObject(hBufferDC, hOldFont);
    // TRUE copies the buffer to pDC. The DC goes away with the buffer, so its old font is put back
    // first.
    theme.EndBufferedPaint(hBuffer, TRUE);
}

void CKTKRibbonPaintManager::DrawFrameIcon(CDC* pDC, CKTKRibbonBar* pRibbonBar, CRect rc, HICON hIcon)
{
    if (pRibbonBar->IsDwmEnabled()) {
        // The alpha test is repeated only when the icon handle changes, not at every paint.
        if (m_hCachedIcon != hIcon) {
            m_hCachedIcon = hIcon;
            m_bCachedIconAlpha = KTKIsAlphaIcon(hIcon);
        }
        // On glass an icon without alpha would come out transparent if drawn by DrawIconEx, so it
        // takes its own path; icons with alpha go on to the common call below.
        if (!m_bCachedIconAlpha) {
            KTKDrawIconWithAlpha(pDC, rc.left, rc.top, rc.Width(), rc.Height(), hIcon);
            return;
        }
    }
    ::DrawIconEx(pDC->GetSafeHdc(), rc.left, rc.top, hIcon, rc.Width(), rc.Height(), 0, nullptr, DI_NORMAL);
}

CString KTKGetContextColorName(int nColor)
{
    static const wchar_t* const kNames[] = {L"BLUE", L"YELLOW", L"GREEN", L"RED", L"PURPLE", L"CYAN", L"ORANGE"};
    // Colours count from 1: 3 gives GREEN, while 0 or 8 gives an empty string.
    return nColor >= 1 && nColor <= 7 ? CString(kNames[nColor - 1]) : CString();
}

COLORREF KTKGetContextColor(int nColor)
{
    // In the same order as the names in KTKGetContextColorName; a colour added to one table must
    // be added to the other and to both range checks.
    static const COLORREF kColors[] = {RGB(83, 141, 213), RGB(226, 184, 45), RGB(112, 173, 71), RGB(210, 75, 75),
                                       RGB(145, 96, 190), RGB(60, 170, 190), RGB(237, 125, 49)};
    // Out of range gives -1, the value FillIfColor takes as nothing to fill.
    return nColor >= 1 && nColor <= 7 ? kColors[nColor - 1] : static_cast<COLORREF>(-1);
}
