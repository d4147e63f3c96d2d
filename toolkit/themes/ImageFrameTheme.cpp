/*
 * Paints a window frame from the pictures and colours of the shared resource image set.
 * RefreshMetrics stores the border colours, caption text colours and flat-frame flag, so it has to
 * run before drawing and again when the set changes. DrawFrame then computes one layout and passes
 * it to each step: borders, the caption or just its edges, the status-bar edges and the bottom
 * corners. Pictures are looked up by name at each draw, and one that is not found is skipped, so a
 * partial set still gives a frame. Caption buttons are drawn through a separate entry that picks
 * its pictures by command, size and state.
 */
#include "toolkit/themes/ImageFrameTheme.h"

#include <climits>

#include "framework/String.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

constexpr COLORREF kFrameKeyColor = RGB(255, 0, 255);
// Marks a colour the set does not define. Its top byte is set, which RGB() leaves at zero, so it
// cannot equal a colour built that way.
constexpr COLORREF kNoFrameColor = static_cast<COLORREF>(-1);
// The caption pictures keep their top and bottom rows; the rest stretches.
const CRect kCaptionMargins(0, 5, 0, 3);
const CRect kCaptionButtonMargins(3, 3, 3, 3);
const CRect kNoFrameMargins(0, 0, 0, 0);
// Caption pictures and bottom corners: the active state, then the inactive.
constexpr int kFrameStates = 2;
// Glyph pictures hold five state slices, of which normal, hot, pressed
// and disabled are drawn; button backgrounds hold hot and pressed.
constexpr int kGlyphStates = 5;
constexpr int kButtonStates = 2;

// lpszPart is spliced into picture names, so it must match the set's spelling: CLOSE gives
// FRAMECAPTIONCLOSEBUTTON for the background and FRAMECAPTIONCLOSE17 for a glyph.
struct CaptionButtonPart {
    int nId;
    LPCTSTR lpszPart;
};

// Any other command shows the restore glyph.
constexpr CaptionButtonPart kButtonParts[] = {
    {SC_CLOSE, L"CLOSE"},
    {SC_MINIMIZE, L"MINIMIZE"},
    {SC_MAXIMIZE, L"MAXIMIZE"},
};

// Glyphs come in three sizes, chosen by the button's width.
struct GlyphSizeRow {
    int nWidthBelow;
    int nGlyph;
};
// The first row whose limit exceeds the width wins, so the limits must ascend and the INT_MAX row
// must stay last. A width of 14 picks 13, 15 and 26 pick 17, and 27 picks 23.
constexpr GlyphSizeRow kGlyphSizes[] = {{15, 13}, {27, 17}, {INT_MAX, 23}};

// Callers test the result for null and leave that picture out.
CKTKResourceImage* GetFrameImage(LPCTSTR lpszName)
{
    return KTKGetResourceImages()->GetImage(lpszName);
}

COLORREF GetWindowColor(LPCTSTR lpszKey)
{
    return KTKGetResourceImages()->GetImageColor(L"Window", lpszKey, kNoFrameColor);
}

// A caption text colour of the set, else the system's that goes with the
// system caption colour filled under missing pictures.
COLORREF GetCaptionTextColor(LPCTSTR lpszKey, int nSystemColor)
{
    const COLORREF clr = GetWindowColor(lpszKey);
    return clr != kNoFrameColor ? clr : KTKGetColorManager()->GetColor(nSystemColor);
}

// Skipping empty rectangles lets callers pass strips that vanish on thin frames: with a border of
// 1, the strip from left + 1 to left + border has no width.
void FillIfColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoFrameColor && !rc.IsRectEmpty())
        pDC->FillSolidRect(rc, clr);
}

} // namespace

void CKTKImageFrameTheme::RefreshMetrics()
{
    // The shared frame metrics come first, so that the values assigned below are the ones that
    // stand.
    RefreshFrameMetrics();
    // A key the set lacks leaves kNoFrameColor in its slot, so code using these arrays has to
    // allow for that value.
    for (int i = 0; i < 4; i++) {
        CString strKey;
        strKey.Format(L"BorderActive%d", i);
        m_clrFrameBorderActive[i] = GetWindowColor(strKey);
        strKey.Format(L"BorderInactive%d", i);
        m_clrFrameBorderInactive[i] = GetWindowColor(strKey);
    }
    m_clrFrameCaptionTextActiveTitle = GetCaptionTextColor(L"CaptionTextActiveTitle", COLOR_CAPTIONTEXT);
    m_clrFrameCaptionTextInActive = GetCaptionTextColor(L"CaptionTextInActive", COLOR_INACTIVECAPTIONTEXT);
    m_clrFrameCaptionTextActive = GetCaptionTextColor(L"CaptionTextActive", COLOR_CAPTIONTEXT);
    m_bFlatFrame = KTKGetResourceImages()->GetImageInt(L"Window", L"FlatFrame", 0) != 0;
    // A flat frame has no edge between caption and tab row: the tab row
    // joins the glass.
    m_bRibbonBarOnGlass = m_bFlatFrame;
}

// The borders go down first because the later pictures overlap them, and the corners come last so
// that they lie over the borders and the status-bar edges. Without a status bar the corners appear
// only if m_bRoundedCornersAlways is set.
void CKTKImageFrameTheme::DrawFrame(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook)
{
    const CFrameLayout layout = CalcFrameLayout(pFrameHook);
    DrawFrameBorders(pDC, layout);
    if (pFrameHook->IsStandardCaption())
        DrawStandardCaption(pDC, pFrameHook, layout);
    else
        DrawCaptionEdges(pDC, pFrameHook, layout);
    if (layout.nStatusBar)
        DrawStatusBarEdges(pDC, layout);
    if (layout.nStatusBar || m_bRoundedCornersAlways)
        DrawBottomCorners(pDC, layout);
}

// The whole caption is composed in a buffer, so anything added here must draw to dc and not to
// pDC. The caption contents go over the pictures, and the flat frame's line goes over both.
void CKTKImageFrameTheme::DrawStandardCaption(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook,
                                              const CFrameLayout& layout)
{
    const CRect& rcWindow = layout.rcWindow;
    const CRect rcCaption(rcWindow.left, rcWindow.top, rcWindow.right, layout.nCaptionBottom);
    CKTKBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    const int nState = layout.bActive ? 0 : 1;
    // The buffer starts blank: a picture the set lacks, or every picture
    // while no set is loaded, leaves the system's caption colour.
    dc.FillSolidRect(rcCaption,
                     KTKGetColorManager()->GetColor(layout.bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));

    CKTKResourceImage* pLeft = GetFrameImage(L"FRAMETOPLEFT");
    CKTKResourceImage* pRight = GetFrameImage(L"FRAMETOPRIGHT");
    CKTKResourceImage* pCenter = GetFrameImage(L"FRAMETOPCENTER");
    // The end pictures keep their own width and the centre one fills what is left: in a caption
    // 400 wide with ends of 8, it spans 8 to 392. A missing end counts as zero, so the centre then
    // reaches the window's edge.
    const int nLeft = pLeft ? pLeft->GetWidth() : 0;
    const int nRight = pRight ? pRight->GetWidth() : 0;
    if (pLeft)
        pLeft->DrawImage(&dc, CRect(rcCaption.left, rcCaption.top, rcCaption.left + nLeft, rcCaption.bottom),
                         pLeft->GetSource(nState, kFrameStates), kCaptionMargins);
    if (pRight)
        pRight->DrawImage(&dc, CRect(rcCaption.right - nRight, rcCaption.top, rcCaption.right, rcCaption.bottom),
                          pRight->GetSource(nState, kFrameStates), kCaptionMargins);
    if (pCenter)
        pCenter->DrawImage(&dc,
                           CRect(rcCaption.left + nLeft, rcCaption.top, rcCaption.right - nRight, rcCaption.bottom),
                           pCenter->GetSource(nState, kFrameStates), kCaptionMargins);

    DrawCaptionContents(&dc, pFrameHook, layout);
    // A flat frame gets a one-pixel line in the caption's last row, between the side borders.
    if (m_bFlatFrame)
        FillIfColor(&dc,
                    CRect(rcWindow.left + layout.nBorder, layout.nCaptionBottom - 1, rcWindow.right - layout.nBorder,
                          layout.nCaptionBottom),
                    GetBorderColor(layout, 3));
}

void CKTKImageFrameTheme::DrawCaptionEdges(CDC* pDC, CKTKCommandBarsFrameHook* pFrameHook, const CFrameLayout& layout)
{
    const CRect& rc = layout.rcWindow;
    const int b = layout.nBorder;
    const int nState = layout.bActive ? 0 : 1;
    if (CKTKResourceImage* pLeft = GetFrameImage(L"FRAMETOPLEFT")) {
        CRect rcSrc = pLeft->GetSource(nState, kFrameStates);
        // Source and destination are both b wide, so the border columns are not stretched
        // sideways. With a border of 8 and a picture 30 wide, the left side uses columns 0 to 8
        // and the right side below uses 22 to 30.
        rcSrc.right = rcSrc.left + b;
        pLeft->DrawImage(pDC, CRect(rc.left, rc.top, rc.left + b, layout.nCaptionBottom), rcSrc, kCaptionMargins);
    }
    if (CKTKResourceImage* pRight = GetFrameImage(L"FRAMETOPRIGHT")) {
        CRect rcSrc = pRight->GetSource(nState, kFrameStates);
        rcSrc.left = rcSrc.right - b;
        pRight->DrawImage(pDC, CRect(rc.right - b, rc.top, rc.right, layout.nCaptionBottom), rcSrc, kCaptionMargins);
    }
    if (CKTKResourceImage* pCenter = GetFrameImage(L"FRAMETOPCENTER")) {
        const int nBorder = pFrameHook->GetFrameBorder();
        CRect rcSrc = pCenter->GetSource(nState, kFrameStates);
        // Only the top rows of the centre picture are used, as many as the strip is high; the
        // strip is stretched across the width alone.
        rcSrc.bottom = rcSrc.top + nBorder;
        pCenter->DrawImage(pDC, CRect(rc.left + b, rc.top, rc.right - b, rc.top + nBorder), rcSrc);
    }
}

void CKTKImageFrameTheme::DrawStatusBarEdges(CDC* pDC, const CFrameLayout& layout)
{
    const CRect& rc = layout.rcWindow;
    const int b = layout.nBorder;
    const int bb = layout.nBottomBorder;
    // The edges start level with the status bar, which sits above the bottom border: a window
    // bottom of 600, a bar of 22 and a border of 8 give 570.
    const int nTop = rc.bottom - layout.nStatusBar - bb;
    if (m_bFlatFrame) {
        // The strips leave out the window's outermost column on each side, and run one row into
        // the bottom border.
        FillIfColor(pDC, CRect(rc.left + 1, nTop, rc.left + b, rc.bottom - bb + 1), GetBorderColor(layout, 2));
        FillIfColor(pDC, CRect(rc.right - b, nTop, rc.right - 1, rc.bottom - bb + 1), GetBorderColor(layout, 2));
        // The innermost column of each strip is painted again in border colour 3. This has to
        // follow the fills above, which cover the same column, and it stops at the bottom of the
        // status bar.
        if (bb > 1) {
            FillIfColor(pDC, CRect(rc.left + b - 1, nTop, rc.left + b, nTop + layout.nStatusBar),
                        GetBorderColor(layout, 3));
            FillIfColor(pDC, CRect(rc.right - b, nTop, rc.right - b + 1, nTop + layout.nStatusBar),
                        GetBorderColor(layout, 3));
        }
        return;
    }
    struct Edge {
        LPCTSTR lpszImage;
        CRect rcDest;
    };
    // Each edge is b - 1 wide, the same as the source rectangle used below, so the pictures
    // stretch only in height.
    const Edge edges[] = {
        {L"STATUSBARLIGHT", CRect(rc.left + 1, nTop, rc.left + b, rc.bottom - bb)},
        {L"STATUSBARDARK", CRect(rc.right - b, nTop, rc.right - 1, rc.bottom - bb)},
    };
    for (const Edge& edge : edges) {
        if (CKTKResourceImage* pImage = GetFrameImage(edge.lpszImage))
            pImage->DrawImage(pDC, edge.rcDest, CRect(0, 0, b - 1, pImage->GetExtent().cy));
    }
}

// Corners keep their natural size and are anchored to the window's bottom corners. Frames with a
// border of 3 or less get none.
void CKTKImageFrameTheme::DrawBottomCorners(CDC* pDC, const CFrameLayout& layout)
{
    if (layout.nBorder <= 3)
        return;
    const int nState = layout.bActive ? 0 : 1;
    const CRect& rc = layout.rcWindow;
    if (CKTKResourceImage* pLeft = GetFrameImage(L"FRAMEBOTTOMLEFT")) {
        const CRect rcSrc = pLeft->GetSource(nState, kFrameStates);
        pLeft->DrawImage(pDC, CRect(CPoint(rc.left, rc.bottom - rcSrc.Height()), rcSrc.Size()), rcSrc, kNoFrameMargins,
                         kFrameKeyColor);
    }
    if (CKTKResourceImage* pRight = GetFrameImage(L"FRAMEBOTTOMRIGHT")) {
        const CRect rcSrc = pRight->GetSource(nState, kFrameStates);
        pRight->DrawImage(pDC, CRect(CPoint(rc.right - rcSrc.Width(), rc.bottom - rcSrc.Height()), rcSrc.Size()),
                          rcSrc, kNoFrameMargins, kFrameKeyColor);
    }
}

void CKTKImageFrameTheme::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bSelected, BOOL bPressed, BOOL bEnabled)
{
    // The result is a slice index into the glyph picture: 0 normal, 1 hot, 2 pressed, 3 disabled.
    // Disabled outranks the rest, and a pressed button that is no longer selected falls back to
    // hot.
    const int nState = !bEnabled ? 3 : bPressed ? (bSelected ? 2 : 1) : bSelected ? 1 : 0;
    int nGlyph = 0;
    for (const GlyphSizeRow& row : kGlyphSizes) {
        if (rc.Width() < row.nWidthBelow) {
            nGlyph = row.nGlyph;
            break;
        }
    }
    LPCTSTR lpszPart = L"RESTORE";
    for (const CaptionButtonPart& part : kButtonParts) {
        if (part.nId == nId)
            lpszPart = part.lpszPart;
    }

    CString strName;
    // An idle button has no background of its own, so the caption shows through around its glyph.
    // The picture made for the command is tried first, then the one shared by all buttons.
    if (bSelected || bPressed) {
        strName.Format(L"FRAMECAPTION%sBUTTON", lpszPart);
        CKTKResourceImage* pBackground = GetFrameImage(strName);
        if (!pBackground)
            pBackground = GetFrameImage(L"FRAMECAPTIONBUTTON");
        if (pBackground)
            pBackground->DrawImage(pDC, rc, pBackground->GetSource(bPressed && bSelected ? 1 : 0, kButtonStates),
                                   kCaptionButtonMargins, kFrameKeyColor);
    }
    strName.Format(L"FRAMECAPTION%s%d", lpszPart, nGlyph);
    if (CKTKResourceImage* pGlyph = GetFrameImage(strName)) {
        const CRect rcSrc = pGlyph->GetSource(nState, kGlyphStates);
        // The glyph is centred at its natural size, never scaled: a slice 21 wide in a button of
        // 27 starts 3 pixels in.
        const CPoint pt(rc.left + (rc.Width() - rcSrc.Width()) / 2, rc.top + (rc.Height() - rcSrc.Height()) / 2);
        pGlyph->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, kNoFrameMargins, kFrameKeyColor);
    }
}
