/*
 * Paints galleries and their scroll bars from the images, colours and font of the owning
 * CKTKResourceTheme, and hands over to the base paint manager when a needed image or a known style
 * is absent. RefreshMetrics has to run before painting, because FillControl and DrawScrollButtons
 * use the colours and button heights it stores. The column buttons and the scroll bar share one
 * scheme: the hit code and tracking state of the scroll base become a pressed part and a hot part,
 * and ButtonState turns these into an image slice. DrawScrollBar picks the table of one
 * orientation and DrawImageBar paints back to front from it.
 */
#include "toolkit/themes/ControlGalleryResourceTheme.h"

#include <initializer_list>
#include <utility>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/ScrollBase.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/themes/ResourceTheme.h"

namespace {

constexpr COLORREF kNoGalleryColor = CKTKResourceTheme::kNoColor;
constexpr COLORREF kGalleryKey = CKTKResourceTheme::kImageKeyColor;
// Used for the line under a gallery and under a label, whatever colours the image set has.
constexpr COLORREF kGalleryLine = RGB(197, 197, 197);

// Colour-table entries of the owning look.
constexpr int kGalleryPopupFace = 41;
constexpr int kGalleryLabelFace = 56;
constexpr int kGalleryLabelText = 44;
constexpr int kGalleryLabelInset = 10;

// The button column beside a gallery that owns a popup.
constexpr int kImageColumnWidth = 15;
// The more button has no height of its own: it gets what the up and down buttons leave, so a
// gallery 60 high gives it 60 - 21 - 19 = 20.
constexpr int kUpButtonHeight = 21;
constexpr int kDownButtonHeight = 19;
constexpr int kButtonSlices = 5;
// Slices count from 0, so this is the last of the five. The scroll bar's arrows have only four,
// and DrawImageBar must not pass this value on to them.
constexpr int kButtonDisabled = 4;
const CRect kButtonMargins(3, 3, 3, 3);

// The scroll bar's images: arrow buttons of 4 states, a background of 2
// (plain, pressed page), thumbs and grippers of 3, and a column of 9 x 9
// glyphs.
constexpr int kArrowSlices = 4;
constexpr int kBackgroundSlices = 2;
constexpr int kThumbSlices = 3;
constexpr int kGlyphSize = 9;
// A glyph's neighbours in the column: the active one, then the disabled
// one two further.
constexpr int kActiveGlyph = 1;
// Counted from the glyph's plain row, not from the active one: plain row 5 has its active form in
// row 6 and its disabled form in row 8.
constexpr int kDisabledGlyph = 3;
const CRect kArrowMargins(3, 3, 3, 3);
const CRect kThumbMargins(5, 5, 5, 5);
// Thumbs up to this long have no gripper.
constexpr int kMinGripperThumb = 10;

// 4 disabled, 3 pressed on it, 2 hot on it, 1 while another part is hot
// or pressed, else 0.
int ButtonState(BOOL bEnabled, int nCode, int nPressed, int nHot)
{
    // Tested first, so a disabled button looks disabled even while it is pressed or under the
    // pointer.
    if (!bEnabled)
        return kButtonDisabled;
    if (nPressed == nCode)
        return 3;
    if (nHot == nCode)
        return 2;
    // Code 0 means that no part is pressed or hot. With the down arrow pressed, the up arrow gets
    // 1; with both values 0 it gets 0.
    return nPressed || nHot ? 1 : 0;
}

} // namespace

// What differs between the two orientations of a scroll bar.
struct CKTKControlGalleryResourceTheme::BarImages {
    // Index 0 or 1 follows from bDark in DrawImageBar. The gripper has a single image that serves
    // both.
    LPCTSTR lpszBackground[2]; // light, dark
    LPCTSTR lpszArrows[2];
    LPCTSTR lpszThumb[2];
    LPCTSTR lpszGripper;
    // Rows of the glyph column counted from 1, each the plain form of its arrow. DrawImageBar adds
    // the offset for the active or disabled form.
    int nFirstGlyph;
    int nSecondGlyph;
    CRect rcBackgroundMargins;
    // The buttons and the thumb lie in the bar shrunk by this across it.
    CSize szInset;
    // The gripper's square around the thumb's centre.
    CRect rcGripper;
};

namespace {

using BarImages = CKTKControlGalleryResourceTheme::BarImages;

// The first arrow uses glyph rows 1, 2 and 4, the second rows 5, 6 and 8. The inset of 1 is
// horizontal, so the background stays visible along both long sides.
const BarImages kVertical = {
    {L"CONTROLGALLERYSCROLLVERTICALLIGHT", L"CONTROLGALLERYSCROLLVERTICALDARK"},
    {L"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT", L"CONTROLGALLERYSCROLLARROWSVERTICALDARK"},
    {L"CONTROLGALLERYSCROLLTHUMBVERTICAL", L"CONTROLGALLERYSCROLLTHUMBVERTICALDARK"},
    L"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL",
    1,
    5,
    CRect(1, 0, 1, 0),
    CSize(1, 0),
    CRect(-4, -4, 4, 4),
};

// Continues in the same glyph column with rows 9, 10 and 12, then 13, 14 and 16. The gripper is 8
// x 8 as in the vertical bar, but lies one pixel further right of the thumb's centre.
const BarImages kHorizontal = {
    {L"CONTROLGALLERYSCROLLHORIZONTALLIGHT", L"CONTROLGALLERYSCROLLHORIZONTALDARK"},
    {L"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT", L"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK"},
    {L"CONTROLGALLERYSCROLLTHUMBHORIZONTAL", L"CONTROLGALLERYSCROLLTHUMBHORIZONTALDARK"},
    L"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL",
    9,
    13,
    CRect(0, 1, 0, 1),
    CSize(0, 1),
    CRect(-3, -4, 5, 4),
};

} // namespace

// The theme is kept as a plain pointer that is used without a null check and not deleted here, so
// it must outlive its use by this object.
CKTKControlGalleryResourceTheme::CKTKControlGalleryResourceTheme(CKTKResourceTheme* pTheme)
    : CKTKControlGalleryPaintManager(pTheme)
    , m_pTheme(pTheme)
{
}

void CKTKControlGalleryResourceTheme::RefreshMetrics()
{
    // The base goes first so that the values set below replace any it stores in the same members.
    CKTKControlGalleryPaintManager::RefreshMetrics();
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cyPopupUp = kUpButtonHeight;
    m_cyPopupDown = kDownButtonHeight;
    CKTKResourceImages* pImages = m_pTheme->GetImages();
    // These are copies. After the image set changes, this method has to run again before the new
    // colours show.
    m_clrSelectedBackground = pImages->GetImageColor(L"Toolbar", L"ControlGallerySelected", kNoGalleryColor);
    m_clrNormalBackground = pImages->GetImageColor(L"Toolbar", L"ControlGalleryNormal", kNoGalleryColor);
    m_clrBorder = pImages->GetImageColor(L"Toolbar", L"ControlGalleryBorder", kNoGalleryColor);
}

void CKTKControlGalleryResourceTheme::FillControl(CDC* pDC, CKTKControlGallery* pGallery, CRect rc)
{
    // A transparent gallery skips only the fill; its border and the line at its foot are still
    // drawn.
    if (!pGallery->IsTransparent()) {
        CKTKCommandBar* pBar = pGallery->GetParent();
        // Both the type and the position must say popup. A popup-type bar in another position gets
        // the set's selected or normal colour.
        const BOOL bInPopup = pBar && pBar->GetType() == ktkBarTypePopup && pBar->GetPosition() == ktkBarPopup;
        if (bInPopup)
            CKTKResourceTheme::FillSolid(pDC, rc, m_pTheme->GetColor(kGalleryPopupFace));
        else if (pGallery->GetSelected() && pGallery->GetEnabled())
            CKTKResourceTheme::FillSolid(pDC, rc, m_clrSelectedBackground);
        else
            CKTKResourceTheme::FillSolid(pDC, rc, m_clrNormalBackground);
    }
    // A border colour equal to kNoGalleryColor means that no border is drawn.
    if (pGallery->IsShowBorders() && m_clrBorder != kNoGalleryColor)
        pDC->Draw3dRect(rc, m_clrBorder, m_clrBorder);
    // The line takes the last row but one: with rc.bottom at 100 it lies in row 98, just above the
    // border's row 99.
    if (pGallery->HasControlsBelow())
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, kGalleryLine);
}

void CKTKControlGalleryResourceTheme::DrawLabel(CDC* pDC, CKTKGalleryItem* pLabel, CRect rc)
{
    // The face is filled first and the line drawn into its last row; the other order would cover
    // the line.
    CKTKResourceTheme::FillSolid(pDC, rc, m_pTheme->GetColor(kGalleryLabelFace));
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, kGalleryLine);
    // A named object, so that it lives until the function returns and the font is in place for
    // DrawText.
    CKTKFontDC font(pDC, &m_pTheme->m_fontRegularBold);
    const COLORREF clrOldText = pDC->SetTextColor(m_pTheme->GetColor(kGalleryLabelText));
    // Transparent mode keeps the label face visible behind the letters. The old mode and text
    // colour go back in at the end, because the DC belongs to the caller.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText = rc;
    // Takes 10 pixels off each side, so a label 100 wide leaves 80 for the caption before the
    // ellipsis sets in.
    rcText.DeflateRect(kGalleryLabelInset, 0);
    pDC->DrawText(pLabel->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

void CKTKControlGalleryResourceTheme::DrawScrollButtons(CDC* pDC, CKTKControlGallery* pGallery)
{
    // Without the set's buttons, those of the system's colours.
    if (!m_pTheme->GetImage(L"CONTROLGALLERYUP")) {
        // Only the up image decides this. If another of the three is missing, the loop below
        // leaves that button out and still draws the rest.
        CKTKControlGalleryPaintManager::DrawScrollButtons(pDC, pGallery);
        return;
    }
    const CRect rc = pGallery->GetRect();
    const int nCode = pGallery->GetScrollBarPosInfo()->ht;
    // A press runs the scroll base's tracking loop.
    const int nPressed = pGallery->GetScrollBarTrackInfo() ? nCode : 0;
    // A pressed part rules out a hot one, so during a press the other buttons get state 1 and none
    // gets state 2.
    int nHot = nPressed ? 0 : nCode;
    const BOOL bEnabled = pGallery->GetEnabled();
    // Entered from the keyboard with no item highlighted: the more button
    // takes the highlight.
    const int nSelected = pGallery->GetSelected();
    if (!nHot && bEnabled && (nSelected == 2 || nSelected == 3) && pGallery->GetSelectedIndex() == -1)
        nHot = CKTKScrollBase::htPopup;

    // The column is laid out from the right edge and the top. For a rectangle from (0, 0) to (100,
    // 60), the buttons start at x = 85 and cover rows 0 to 21, 21 to 40 and 40 to 60.
    const int x = rc.right - kImageColumnWidth;
    const int yDown = rc.top + m_cyPopupUp;
    const int yMore = yDown + m_cyPopupDown;
    const struct {
        LPCTSTR lpszImage;
        int nCode;
        CRect rc;
    } buttons[] = {
        {L"CONTROLGALLERYUP", CKTKScrollBase::htFirstArrow, CRect(x, rc.top, rc.right, yDown)},
        {L"CONTROLGALLERYDOWN", CKTKScrollBase::htSecondArrow, CRect(x, yDown, rc.right, yMore)},
        {L"CONTROLGALLERYPOPUP", CKTKScrollBase::htPopup, CRect(x, yMore, rc.right, rc.bottom)},
    };
    for (const auto& button : buttons) {
        CKTKResourceImage* pImage = m_pTheme->GetImage(button.lpszImage);
        if (!pImage)
            continue;
        // The more button needs nothing to scroll. An arrow that cannot scroll its way is drawn
        // disabled even in an enabled gallery.
        const BOOL bScrolls = button.nCode == CKTKScrollBase::htPopup || pGallery->CanScroll(button.nCode);
        const int nState = ButtonState(bEnabled && bScrolls, button.nCode, nPressed, nHot);
        pImage->DrawImage(pDC, button.rc, pImage->GetSource(nState, kButtonSlices), kButtonMargins, kGalleryKey);
    }
}

void CKTKControlGalleryResourceTheme::DrawScrollBar(CDC* pDC, CKTKScrollBase* pScrollBar)
{
    const int nStyle = pScrollBar->GetScrollBarStyle();
    // Only these two styles have images here; the base class draws the others.
    if (nStyle != CKTKScrollBase::styleResource && nStyle != kStyleDark) {
        CKTKControlGalleryPaintManager::DrawScrollBar(pDC, pScrollBar);
        return;
    }
    const SCROLLBAR_POSINFO& spi = *pScrollBar->GetScrollBarPosInfo();
    if (spi.pxRight - spi.pxLeft < 1)
        return;
    // The orientation comes from the position data, so one routine serves both kinds of bar
    // through its table.
    DrawImageBar(pDC, pScrollBar, spi.fVert ? kVertical : kHorizontal, nStyle == kStyleDark);
}

void CKTKControlGalleryResourceTheme::DrawImageBar(CDC* pDC, CKTKScrollBase* pScrollBar, const BarImages& images,
                                                   BOOL bDark)
{
    const auto image = [this](LPCTSTR lpszName) { return m_pTheme->GetImage(lpszName); };
    // Dark glyphs may be missing, in which case the light ones serve. The background has no such
    // substitute: a set without the dark one gets the base class's bar.
    CKTKResourceImage* pGlyphs = bDark ? image(L"CONTROLGALLERYSCROLLARROWGLYPHSDARK") : nullptr;
    if (!pGlyphs)
        pGlyphs = image(L"CONTROLGALLERYSCROLLARROWGLYPHS");
    CKTKResourceImage* pBackground = image(images.lpszBackground[bDark ? 1 : 0]);
    // Without the set's glyphs or background, the bar of the system's
    // colours.
    if (!pGlyphs || !pBackground) {
        CKTKControlGalleryPaintManager::DrawScrollBar(pDC, pScrollBar);
        return;
    }

    // A local copy whose pressed and hot parts are replaced below, so they follow the same hit
    // code as the button column.
    Parts parts = GetParts(pScrollBar);
    // While the scroll base tracks, its part shows pressed wherever the
    // pointer is.
    const int nCode = pScrollBar->GetScrollBarPosInfo()->ht;
    const BOOL bTracking = pScrollBar->GetScrollBarTrackInfo() != nullptr;
    parts.nPressed = bTracking ? nCode : 0;
    parts.nHot = bTracking ? 0 : nCode;
    // Turns the disabled state into 0, because the arrow and thumb images have no slice for it. An
    // inactive bar shows only through its arrow glyphs.
    const auto state = [&parts](int nPart) {
        const int nState = ButtonState(parts.bActive, nPart, parts.nPressed, parts.nHot);
        return nState == kButtonDisabled ? 0 : nState;
    };

    CRect rcBar;
    // The arrows lie at the two ends, so the rectangle around both covers the track between them
    // as well.
    rcBar.UnionRect(parts.rcFirstArrow, parts.rcSecondArrow);
    pBackground->DrawImage(pDC, rcBar, pBackground->GetSource(0, kBackgroundSlices), images.rcBackgroundMargins, kGalleryKey);

    // Arrows have no light substitute either. Without them the bar ends here as a bare background.
    CKTKResourceImage* pArrows = image(images.lpszArrows[bDark ? 1 : 0]);
    if (!pArrows)
        return;
    const struct {
        int nCode;
        CRect rc;
        int nGlyph;
    } arrows[] = {
        {CKTKScrollBase::htFirstArrow, parts.rcFirstArrow, images.nFirstGlyph},
        {CKTKScrollBase::htSecondArrow, parts.rcSecondArrow, images.nSecondGlyph},
    };
    for (const auto& arrow : arrows) {
        CRect rcButton = arrow.rc;
        rcButton.DeflateRect(images.szInset);
        const int nState = state(arrow.nCode);
        pArrows->DrawImage(pDC, rcButton, pArrows->GetSource(nState, kArrowSlices), kArrowMargins, kGalleryKey);
        // Any state but 0 selects the active glyph, even state 1, where another part is hot. For
        // plain row 5 that gives row 6, or row 8 when the bar is inactive.
        const int nGlyph = arrow.nGlyph + (!parts.bActive ? kDisabledGlyph : nState ? kActiveGlyph : 0);
        // Converts the row, counted from 1, to pixels: row 8 covers y from 63 to 72.
        const CRect rcGlyph(0, kGlyphSize * (nGlyph - 1), kGlyphSize, kGlyphSize * nGlyph);
        // Centres the glyph: in a button 15 wide it starts (15 - 9) / 2 = 3 pixels in.
        const CPoint ptGlyph(rcButton.left + (rcButton.Width() - kGlyphSize) / 2,
                             rcButton.top + (rcButton.Height() - kGlyphSize) / 2);
        pGlyphs->DrawImage(pDC, CRect(ptGlyph, CSize(kGlyphSize, kGlyphSize)), rcGlyph, CRect(0, 0, 0, 0), kGalleryKey);
    }

    if (parts.rcTrack.IsRectEmpty())
        return;
    for (const auto& page : {std::make_pair(CKTKScrollBase::htPageBefore, parts.rcPageBefore),
                             std::make_pair(CKTKScrollBase::htPageAfter, parts.rcPageAfter)}) {
        // Only a page area that is being pressed is painted, over the plain background. A hot one
        // looks no different.
        if (state(page.first) == 3)
            pBackground->DrawImage(pDC, page.second, pBackground->GetSource(1, kBackgroundSlices),
                                   images.rcBackgroundMargins, kGalleryKey);
    }

    CRect rcThumb = parts.rcThumb;
    rcThumb.DeflateRect(images.szInset);
    if (rcThumb.IsRectEmpty())
        return;
    // The dark thumb falls back on the light one; with neither, the thumb and its gripper are left
    // out.
    CKTKResourceImage* pThumb = bDark ? image(images.lpszThumb[1]) : nullptr;
    if (!pThumb)
        pThumb = image(images.lpszThumb[0]);
    if (!pThumb)
        return;
    const int nThumbState = state(CKTKScrollBase::htThumb);
    // Fits four states to three slices: 0 and 1 share slice 0, 2 gives 1 and 3 gives 2. The
    // gripper uses the same slice, so both change together.
    const int nSlice = nThumbState ? nThumbState - 1 : 0;
    pThumb->DrawImage(pDC, rcThumb, pThumb->GetSource(nSlice, kThumbSlices), kThumbMargins);
    // The length is measured along the bar. A thumb of 10 gets no gripper, one of 11 does.
    const int nLength = pScrollBar->GetScrollBarPosInfo()->fVert ? rcThumb.Height() : rcThumb.Width();
    CKTKResourceImage* pGripper = nLength > kMinGripperThumb ? image(images.lpszGripper) : nullptr;
    if (pGripper) {
        CRect rcGripper = images.rcGripper;
        // The table holds the square relative to (0, 0). With the thumb's centre at (8, 40), the
        // vertical one lands at (4, 36) to (12, 44).
        rcGripper.OffsetRect(rcThumb.CenterPoint());
        pGripper->DrawImage(pDC, rcGripper, pGripper->GetSource(nSlice, kThumbSlices));
    }
}
