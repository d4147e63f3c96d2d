/*
 * Paints a gallery's background, group labels and button column, with colours and button faces
 * taken from the owning paint manager. RefreshMetrics sets the button heights by which
 * DrawScrollButtons divides the column. Hot, pressed and enabled states are read from the gallery
 * at each draw, so no drawing state is kept here between calls.
 */
#include "toolkit/commandbars/ControlGalleryPaintManager.h"

#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/DCScopes.h"

namespace {

// Colour-table entries of the owning paint manager.
constexpr int kGalleryBackground = 41;
constexpr int kGalleryBorder = 52;
// HorizontalLine is given the table index itself, while the CDC calls need the colour that
// GetColor returns for it.
constexpr int kControlsBelowLine = 39;
constexpr int kLabelBackground = 56;
constexpr int kLabelText = 44;
constexpr int kButtonColumn = 30;
// A label's caption keeps this far from its ends.
constexpr int kLabelTextInset = 10;

// In a literal colour: the look's glyph colour may be dark enough to read
// as a colour-table index.
void FillGlyphTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    // Declared before the two scopes so that it is destroyed after them: a pen must not be deleted
    // while a device context still has it selected.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clr);
    CKTKPenDC penDC(pDC, &pen);
    CKTKBrushDC brushDC(pDC->GetSafeHdc(), clr);
    const POINT pts[3] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
}

} // namespace

CKTKControlGalleryPaintManager::CKTKControlGalleryPaintManager(CKTKPaintManager* pPaintManager,
                                                               CKTKWinThemeFunctionTable* pThemeTable)
    : CKTKScrollBarPaintManager(pPaintManager, pThemeTable)
{
}

void CKTKControlGalleryPaintManager::RefreshMetrics()
{
    // The base goes first so that the button column's values stand. Changes made to these three
    // fields last only until the next refresh.
    CKTKScrollBarPaintManager::RefreshMetrics();
    m_cyPopupUp = kScrollButtonHeight;
    m_cyPopupDown = kScrollButtonHeight;
    m_cxPopup = kButtonColumnWidth;
}

void CKTKControlGalleryPaintManager::FillControl(CDC* pDC, CKTKControlGallery* pGallery, CRect rc)
{
    CKTKPaintManager* pPaintManager = m_pPaintManager;
    if (!pGallery->IsTransparent())
        pDC->FillSolidRect(rc, pPaintManager->GetColor(kGalleryBackground));
    if (pGallery->IsShowBorders())
        pDC->Draw3dRect(rc, pPaintManager->GetColor(kGalleryBorder), pPaintManager->GetColor(kGalleryBorder));
    // Drawn last, just inside the border: for a rectangle ending at 100 the border's bottom row is
    // 99 and this line is at 98.
    if (pGallery->HasControlsBelow())
        pPaintManager->HorizontalLine(pDC, rc.left, rc.bottom - 2, rc.right, kControlsBelowLine);
}

void CKTKControlGalleryPaintManager::DrawLabel(CDC* pDC, CKTKGalleryItem* pLabel, CRect rc)
{
    CKTKPaintManager* pPaintManager = m_pPaintManager;
    pDC->FillSolidRect(rc, pPaintManager->GetColor(kLabelBackground));
    // A rectangle's bottom is exclusive, so a label at 40 to 60 has its line on row 59, the last
    // one filled.
    pPaintManager->HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.right, kGalleryBorder);
    CKTKFontDC font(pDC, &pPaintManager->m_fontRegularBold);
    const COLORREF clrOldText = pDC->SetTextColor(pPaintManager->GetColor(kLabelText));
    // Transparent mode keeps the label's fill visible behind the text. Mode and text colour are
    // both put back below, since the caller goes on using the device context.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText = rc;
    rcText.DeflateRect(kLabelTextInset, 0);
    pDC->DrawText(pLabel->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOldText);
}

void CKTKControlGalleryPaintManager::DrawScrollButtons(CDC* pDC, CKTKControlGallery* pGallery)
{
    CKTKPaintManager* pPaintManager = m_pPaintManager;
    const CRect rcScroll = pGallery->GetScrollBarRect();
    pDC->FillSolidRect(rcScroll, pPaintManager->GetColor(kButtonColumn));
    const Parts parts = GetParts(pGallery);
    const BOOL bEnabled = pGallery->GetEnabled();
    struct Button {
        int nCode;
        CRect rc;
    };
    // The last button takes what the first two leave: with heights of 19, a column from 0 to 57
    // splits at 19 and 38.
    const int yDown = rcScroll.top + m_cyPopupUp;
    const int yMore = yDown + m_cyPopupDown;
    const Button buttons[] = {
        {CKTKScrollBase::htFirstArrow, CRect(rcScroll.left, rcScroll.top, rcScroll.right, yDown)},
        {CKTKScrollBase::htSecondArrow, CRect(rcScroll.left, yDown, rcScroll.right, yMore)},
        {CKTKScrollBase::htPopup, CRect(rcScroll.left, yMore, rcScroll.right, rcScroll.bottom)},
    };
    for (const Button& button : buttons) {
        KTKControlDrawState state;
        // An arrow is disabled once the gallery cannot scroll its way, but the popup button
        // depends only on the gallery. A disabled button is never shown pressed or hot, and a
        // pressed one also counts as selected.
        state.bEnabled = bEnabled && (button.nCode == CKTKScrollBase::htPopup || pGallery->CanScroll(button.nCode));
        state.bPressed = state.bEnabled && parts.nPressed == button.nCode;
        state.bSelected = state.bEnabled && (state.bPressed || parts.nHot == button.nCode);
        state.barType = ktkBarTypeNormal;
        state.barPosition = ktkBarPopup;
        pPaintManager->DrawRectangle(pDC, button.rc, state);
        // Taken for the same state as the button face, so that the glyph suits the face it is
        // drawn on.
        const COLORREF clrGlyph = pPaintManager->GetRectangleTextColor(state);
        const int cx = button.rc.CenterPoint().x;
        const int cy = button.rc.CenterPoint().y;
        if (button.nCode == CKTKScrollBase::htFirstArrow) {
            FillGlyphTriangle(pDC, CPoint(cx - 4, cy + 2), CPoint(cx + 4, cy + 2), CPoint(cx, cy - 2), clrGlyph);
        } else if (button.nCode == CKTKScrollBase::htSecondArrow) {
            FillGlyphTriangle(pDC, CPoint(cx - 4, cy - 2), CPoint(cx + 4, cy - 2), CPoint(cx, cy + 2), clrGlyph);
        } else {
            // The triangle sits one pixel lower than the down arrow's to make room for the bar.
            // The bar covers rows cy - 4 and cy - 3, row cy - 2 stays free, and its width of 9
            // matches the triangle's span from cx - 4 to cx + 4.
            FillGlyphTriangle(pDC, CPoint(cx - 4, cy - 1), CPoint(cx + 4, cy - 1), CPoint(cx, cy + 3), clrGlyph);
            pDC->FillSolidRect(cx - 4, cy - 4, 9, 2, clrGlyph);
        }
    }
}
