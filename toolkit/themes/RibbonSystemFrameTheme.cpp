/*
 * Draws a window frame in the system's colours by rendering markup elements that it parses in
 * advance. RefreshMetrics reads the border and text colours and fills m_pMarkup, and DrawFrame and
 * DrawCaptionButton then only pick an element and a rectangle, so a refresh has to come before the
 * first drawing. The elements belong to this object together with the context they are parsed in.
 */
#include "toolkit/themes/RibbonSystemFrameTheme.h"

#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/markup/MarkupFunctions.h"

namespace {

// Glyphs are drawn in a box of this size, the small one on buttons up to
// kSmallButtonWidth pixels wide.
constexpr int kSmallGlyphBox = 9;
constexpr int kLargeGlyphBox = 11;
// The limit is inclusive: a button exactly 20 pixels wide still gets the small glyph, one of 21
// the large.
constexpr int kSmallButtonWidth = 20;

struct GlyphRow {
    int nId;
    KTKSystemFrameMarkup nSmall;
    KTKSystemFrameMarkup nLarge;
};

// Other commands get no glyph.
constexpr GlyphRow kGlyphs[] = {
    {SC_CLOSE, ktkFrameMarkupCloseSmall, ktkFrameMarkupCloseLarge},
    {SC_MINIMIZE, ktkFrameMarkupMinimizeSmall, ktkFrameMarkupMinimizeLarge},
    {SC_MAXIMIZE, ktkFrameMarkupMaximizeSmall, ktkFrameMarkupMaximizeLarge},
    {SC_RESTORE, ktkFrameMarkupRestoreSmall, ktkFrameMarkupRestoreLarge},
};

} // namespace

// Only the context is made here; the element slots stay null until RefreshMetrics parses the
// texts.
CKTKRibbonSystemFrameTheme::CKTKRibbonSystemFrameTheme(CKTKPaintManager* pPaintManager)
    : CKTKFramePaintManager(pPaintManager)
    , m_pMarkupContext(KTKCreateMarkupContext(nullptr))
{
}

CKTKRibbonSystemFrameTheme::~CKTKRibbonSystemFrameTheme()
{
    // The elements go first, while the context they were parsed with still exists.
    ReleaseMarkup();
    KTKReleaseMarkupContext(&m_pMarkupContext);
}

void CKTKRibbonSystemFrameTheme::ReleaseMarkup()
{
    // The loop variable is a reference, so the release call gets the address of the member slot
    // and not of a copy.
    for (CKTKMarkupUIElement*& pElement : m_pMarkup)
        KTKReleaseMarkupElement(&pElement);
}

void CKTKRibbonSystemFrameTheme::RefreshMetrics()
{
    RefreshFrameMetrics();
    CKTKColorManager* pColors = KTKGetColorManager();
    m_clrFrameBorderActive[0] = pColors->GetColor(COLOR_ACTIVECAPTION);
    m_clrFrameBorderInactive[0] = pColors->GetColor(COLOR_INACTIVECAPTION);
    // Entry 0 has the plain caption colour; entries 1 to 3 share the gradient caption colour.
    for (int i = 1; i < 4; i++) {
        m_clrFrameBorderActive[i] = pColors->GetColor(COLOR_GRADIENTACTIVECAPTION);
        m_clrFrameBorderInactive[i] = pColors->GetColor(COLOR_GRADIENTINACTIVECAPTION);
    }
    m_clrFrameCaptionTextActive = pColors->GetColor(COLOR_CAPTIONTEXT);
    m_clrFrameCaptionTextActiveTitle = m_clrFrameCaptionTextActive;
    m_clrFrameCaptionTextInActive = pColors->GetColor(COLOR_INACTIVECAPTIONTEXT);
    m_bFlatFrame = FALSE;
    m_bRibbonBarOnGlass = FALSE;

    // The old elements are released before their slots are overwritten, or each refresh would leak
    // a full set. Parsing again is what brings changed system colours into the caption and the
    // glyphs.
    ReleaseMarkup();
    for (int i = 0; i < ktkFrameMarkupCount; i++)
        m_pMarkup[i] = KTKParseMarkupText(m_pMarkupContext, KTKGetSystemFrameMarkup(static_cast<KTKSystemFrameMarkup>(i)));
}

void CKTKRibbonSystemFrameTheme::RenderMarkup(CDC* pDC, KTKSystemFrameMarkup nMarkup, const CRect& rc) const
{
    KTKRenderMarkupElement(m_pMarkup[nMarkup], pDC->GetSafeHdc(), rc);
}

void CKTKRibbonSystemFrameTheme::DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook)
{
    const CFrameLayout layout = CalcFrameLayout(pFrameHook);
    const CRect& rcWindow = layout.rcWindow;
    const CRect rcCaption(rcWindow.left, rcWindow.top, rcWindow.right, layout.nCaptionBottom);
    const KTKSystemFrameMarkup nCaption = layout.bActive ? ktkFrameMarkupActiveCaption : ktkFrameMarkupInactiveCaption;
    // With a standard caption the markup and the caption contents share one buffer, so they reach
    // the window together, over the borders drawn before.
    if (pFrameHook->IsStandardCaption()) {
        DrawFrameBorders(pDC, layout);
        CKTKBufferDC dc(pDC->GetSafeHdc(), rcCaption);
        RenderMarkup(&dc, nCaption, rcCaption);
        DrawCaptionContents(&dc, pFrameHook, layout);
        return;
    }
    // The ribbon draws the caption inside the borders. The markup goes
    // through memory: drawn straight on the window it would end at the
    // width of the client area and leave the right border unpainted.
    const int nSaved = pDC->SaveDC();
    // Keeps the ribbon's own area out of the clip. With a window from 0 to 800, both borders 4 and
    // a caption bottom of 30, x 4 to 796 and y 4 to 30 are left alone, and only the strips around
    // them are painted.
    pDC->ExcludeClipRect(CRect(rcWindow.left + layout.nBorder, rcWindow.top + pFrameHook->GetFrameBorder(),
                               rcWindow.right - layout.nBorder, layout.nCaptionBottom));
    {
        // The inner block ends the buffer's life before RestoreDC, so its output still meets the
        // clip set above.
        CKTKBufferDC dc(pDC->GetSafeHdc(), rcCaption);
        RenderMarkup(&dc, nCaption, rcCaption);
    }
    pDC->RestoreDC(nSaved);
    // The caption markup leaves its bottom row open: beside the ribbon the
    // borders run through it.
    CFrameLayout borders = layout;
    borders.nCaptionBottom -= 1;
    DrawFrameBorders(pDC, borders);
}

void CKTKRibbonSystemFrameTheme::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed, BOOL)
{
    // A button held down while no longer selected falls to the second branch and looks hot; with
    // neither flag the caption shows through.
    if (bPressed && bSelected)
        RenderMarkup(pDC, ktkFrameMarkupButtonPressed, rc);
    else if (bPressed || bSelected)
        RenderMarkup(pDC, ktkFrameMarkupButtonHot, rc);

    for (const GlyphRow& row : kGlyphs) {
        if (row.nId != nId)
            continue;
        const BOOL bSmall = rc.Width() <= kSmallButtonWidth;
        const int nBox = bSmall ? kSmallGlyphBox : kLargeGlyphBox;
        // For a button from x 100 to 120 the small box starts at (220 - 9) / 2 = 105 and ends at
        // 114, the odd pixel going to the right.
        const CPoint pt((rc.left + rc.right - nBox) / 2, (rc.top + rc.bottom - nBox) / 2);
        RenderMarkup(pDC, bSmall ? row.nSmall : row.nLarge, CRect(pt, CSize(nBox, nBox)));
    }
}

// Nothing here keeps the new object, so it is the caller's to delete.
CKTKFramePaintManager* KTKCreateSystemFrameTheme(CKTKPaintManager* pPaintManager)
{
    return new CKTKRibbonSystemFrameTheme(pPaintManager);
}
