// The ribbon look's bars: backgrounds, button states, text colours,
// separators, grippers, the expand button and the popup's resize grip.

#include "toolkit/ribbon/RibbonTheme.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/ResourceImages.h"

namespace {

// Paints the ribbon look's bar backgrounds, button and menu item states, separators, grippers and
// expand button. Each drawing method first sorts its case by bar type, position or glass, then
// picks a picture and slice for DrawSlice. Cases the look does not cover go to CKTKResourceTheme,
// and so do bar faces and the resize face when the set lacks their picture. Methods with a bDraw
// argument serve for layout as well, and then return a size or place the control without painting.
const CRect kNoMargins(0, 0, 0, 0);
const CRect kPopupFrameMargins(4, 4, 4, 4);
const CRect kBarFaceMargins(5, 5, 5, 5);
const CRect kButtonMargins(8, 8, 8, 8);
const CRect kMenuCheckedMargins(2, 2, 2, 2);
const CRect kMenuSelectedMargins(4, 4, 4, 4);
const CRect kExpandButtonMargins(3, 3, 3, 3);
const CRect kResizeFaceMargins(1, 1, 1, 1);

// Buttons higher than this take the large pictures.
constexpr int kSmallButtonHeight = 32;
// Menu items lower than this take the small pictures.
constexpr int kLargeMenuItemHeight = 33;
// Slice 0 is for a selected button, 1 for a pressed one, 2 for a checked or open one and 3 for one
// both checked and selected.
constexpr int kButtonSlices = 4;
// The expand button takes the bar's last pixels.
constexpr int kExpandButtonSize = 12;
// Drawn in the pixel row right below the popup separator's darker line.
constexpr COLORREF kSeparatorLight = RGB(245, 245, 245);

// Popups count as vertical here: their expand button lies along the bottom edge, as on a bar
// docked left or right.
BOOL IsVerticalOrPopup(KTKBarPosition position)
{
    return position == ktkBarLeft || position == ktkBarRight || position == ktkBarPopup;
}

// The button picture's slice for a state, or -1 for no background.
int GetButtonSlice(const KTKControlDrawState& state)
{
    // A disabled button shows a background while its selection is 2 or 3; under a plain selection
    // of 1 it stays bare.
    if (!state.bEnabled)
        return CKTKRibbonTheme::IsHeldState(state.bSelected) ? 0 : -1;
    // An open popup outranks the checked, pressed and selected states tested below.
    if (state.bPopuped)
        return 2;
    // A checked button that is being pressed falls through and draws as a pressed one.
    if (state.bChecked && !state.bPressed)
        return state.bSelected ? 3 : 2;
    if (CKTKRibbonTheme::IsHeldState(state.bPressed))
        return 1;
    // With a press of 1, a selected button takes slice 1; once the selection is gone but the press
    // remains, the last line gives slice 0.
    if (state.bSelected)
        return state.bPressed ? 1 : 0;
    return state.bPressed ? 0 : -1;
}

} // namespace

void CKTKRibbonTheme::FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    // Black is what glass shows through.
    if (IsTopBarOnGlass(pBar)) {
        pDC->FillSolidRect(rc, RGB(0, 0, 0));
        return;
    }
    // Popups use one frame picture; docked bars that are not flat use a face by orientation. Flat
    // bars, bars in other positions and docked bars without a face picture reach the base look at
    // the end.
    const KTKBarPosition position = pBar->GetPosition();
    if (position == ktkBarPopup) {
        DrawSlice(pDC, L"POPUPBARFRAME", rc, 0, 1, kPopupFrameMargins);
        return;
    }
    if (!IsFlatBar(pBar)) {
        LPCTSTR lpszFace = nullptr;
        if (position == ktkBarTop || position == ktkBarBottom)
            lpszFace = L"TOOLBARFACEHORIZONTAL";
        else if (position == ktkBarLeft || position == ktkBarRight)
            lpszFace = L"TOOLBARFACEVERTICAL";
        if (lpszFace && DrawSlice(pDC, lpszFace, rc, 0, 1, kBarFaceMargins))
            return;
    }
    CKTKResourceTheme::FillCommandBarEntry(pDC, pBar);
}

// The type and the position of the bar are tested separately: a bar of another type gets button
// pictures, while a popup-type bar gets menu pictures when it also stands in the popup position.
// What is left goes to the base look.
void CKTKRibbonTheme::DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state)
{
    if (state.barType != ktkBarTypePopup) {
        const int nSlice = GetButtonSlice(state);
        if (nSlice >= 0) {
            // A height of 32 still takes the small picture, 33 the large one. The last argument
            // turns colour keying off for these pictures.
            LPCTSTR lpszImage = rc.Height() > kSmallButtonHeight ? L"TOOLBARBUTTONS50" : L"TOOLBARBUTTONS22";
            DrawSlice(pDC, lpszImage, rc, nSlice, kButtonSlices, kButtonMargins, FALSE, TRUE);
        }
        return;
    }
    if (state.barPosition == ktkBarPopup) {
        // Tested before the selection, so a checked entry keeps its check picture when it is also
        // selected.
        if (state.bChecked) {
            DrawSlice(pDC, L"MENUCHECKEDITEM", rc, state.bEnabled ? 0 : 1, 2, kMenuCheckedMargins);
            return;
        }
        // A disabled item is highlighted when its selection is 2 or 3, and then with the disabled
        // pictures.
        if (state.bSelected && (state.bEnabled || IsHeldState(state.bSelected))) {
            const BOOL bSmall = rc.Height() < kLargeMenuItemHeight;
            LPCTSTR lpszImage = state.bEnabled ? (bSmall ? L"MENUSELECTEDITEM22" : L"MENUSELECTEDITEM54")
                                               : (bSmall ? L"MENUSELECTEDDISABLEDITEM22" : L"MENUSELECTEDDISABLEDITEM54");
            DrawSlice(pDC, lpszImage, rc, 0, 1, kMenuSelectedMargins);
            return;
        }
    }
    CKTKResourceTheme::DrawRectangle(pDC, rc, state);
}

COLORREF CKTKRibbonTheme::GetRectangleTextColor(const KTKControlDrawState& state)
{
    // The menu bar's own text colour is for idle, enabled entries; in any other state they use
    // entry 46 or 60 like tool bar buttons.
    const BOOL bPlain = !state.bSelected && !state.bPressed && !state.bChecked && !state.bPopuped;
    if (state.bEnabled && bPlain && state.barType == ktkBarTypeMenuBar)
        return m_clrMenuBarText;
    if (state.barType == ktkBarTypePopup)
        return GetColor(state.bEnabled ? 44 : 35);
    return GetColor(state.bEnabled ? 46 : 60);
}

CSize CKTKRibbonTheme::DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw)
{
    // The size is returned before pControl is touched, so measuring a popup needs no control here.
    if (pBar->GetType() == ktkBarTypePopup) {
        if (!bDraw)
            return CSize(2, 2);
        const CRect rc = pControl->GetRect();
        // A wrapped control starts a new column, so its separator is a vertical line to its left,
        // one pixel longer at both ends.
        if (pControl->GetWrap()) {
            pDC->FillSolidRect(CRect(rc.left - 2, rc.top - 1, rc.left - 1, rc.bottom + 1), m_clrPopupSeparator);
            return CSize(2, 2);
        }
        CRect rcBar;
        pBar->GetClientRect(&rcBar);
        // The line starts at the text, past the icon column: with a column of 24 and a padding of
        // 8 it begins 31 pixels right of the item's edge. Nothing is drawn if that lies beyond the
        // bar.
        const int x = rc.left + GetPopupIconColumnWidth(pBar) + m_nPopupBarTextPadding - 1;
        if (x < rcBar.right) {
            pDC->FillSolidRect(CRect(x, rc.top - 2, rcBar.right, rc.top - 1), m_clrPopupSeparator);
            pDC->FillSolidRect(CRect(x, rc.top - 1, rcBar.right, rc.top), kSeparatorLight);
        }
        return CSize(2, 2);
    }
    // On glass the separator takes no room of its own: it is painted in the three pixels from 4 to
    // 1 left of the control, over the height of its row, and wrapped controls get none.
    if (IsTopBarOnGlass(pBar)) {
        if (bDraw && !pControl->GetWrap()) {
            const CRect rc = pControl->GetRect();
            const CRect rcRow = pControl->GetRowRect();
            const CRect rcSeparator(rc.left - 4, rcRow.top + m_nSeparatorInset + 1, rc.left - 1,
                                    rcRow.bottom - m_nSeparatorInset + 1);
            DrawSlice(pDC, L"SYSTEMICONSEPARATOR", rcSeparator, 0, 1, kNoMargins, TRUE);
        }
        return CSize(0, 0);
    }
    return CKTKResourceTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
}

CSize CKTKRibbonTheme::DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw)
{
    if (!IsTopBarOnGlass(pBar))
        return CKTKResourceTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    if (!bDraw)
        return CSize(0, 0);
    CRect rc;
    pBar->GetClientRect(&rc);
    // Pairs of 2 x 2 dots, every 4 pixels down the bar's left edge.
    const int nBottom = rc.Height() - 7;
    // Bars of 12 pixels or less get no dots. At a height of 26, nBottom is 19 and the darker dots
    // start at rows 5, 9, 13 and 17.
    if (nBottom > 5) {
        for (int y = 8; y - 3 < nBottom; y += 4) {
            // The highlight goes first because the second dot, one pixel up and left, overlaps it
            // in one pixel and has to win there.
            if (!m_bNoGripperHighlight)
                FillAlphaBitmap(pDC, CRect(7, y - 2, 9, y), COLOR_WINDOW);
            FillAlphaBitmap(pDC, CRect(6, y - 3, 8, y - 1), 38);
        }
    }
    return CSize(0, 0);
}

// dwData has two meanings: when measuring it packs the bar's width and height into its low and
// high words, when drawing it is a flag for the glyph.
CSize CKTKRibbonTheme::DrawSpecialControl(CDC* pDC, KTKSpecialControl nKind, CKTKControl* pControl,
                                          CKTKCommandBar* pBar, BOOL bDraw, DWORD_PTR dwData)
{
    if (nKind != ktkSpecialToolBarExpand)
        return CKTKResourceTheme::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, dwData);
    const BOOL bVertical = IsVerticalOrPopup(pBar->GetPosition());
    if (!bDraw) {
        const int cx = LOWORD(dwData);
        const int cy = HIWORD(dwData);
        // The rectangle is stored in the control itself. A horizontal bar of 200 x 26 gives the
        // button columns 188 to 199 over the full height.
        pControl->SetRect(bVertical ? CRect(0, cy - kExpandButtonSize, cx, cy)
                                    : CRect(cx - kExpandButtonSize, 0, cx, cy));
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetRect();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bSelected = pControl->GetSelected() != 0;
    const int nSlice = bPopuped ? 2 : bSelected ? 1 : 0;
    if (IsTopBarOnGlass(pBar)) {
        const CSize sz = GetSliceSize(L"RIBBONQUICKACCESSBUTTON", 5);
        const CPoint pt(rc.left + (rc.Width() - sz.cx) / 2, rc.top + (rc.Height() - sz.cy) / 2);
        DrawSlice(pDC, L"RIBBONQUICKACCESSBUTTON", CRect(pt, sz), nSlice, 5, kExpandButtonMargins, TRUE);
        return CSize(0, 0);
    }
    DrawSlice(pDC, bVertical ? L"TOOLBAREXPANDBUTTONVERTICAL" : L"TOOLBAREXPANDBUTTONHORIZONTAL", rc, nSlice, 3,
              kExpandButtonMargins);
    // The highlight copy lies under the glyph and must be drawn before it; the two are offset by 2
    // and 1 pixels, so the light edge shows.
    DrawExpandButtonGlyph(pDC, rc + CPoint(1, 1), bVertical, dwData != 0, COLOR_3DHIGHLIGHT);
    const CRect rcGlyph = rc + (bVertical ? CPoint(0, -1) : CPoint(-1, 0));
    // Entry 45 is the text colour on a highlight; an open button uses the normal entry 46 even
    // when selected.
    DrawExpandButtonGlyph(pDC, rcGlyph, bVertical, dwData != 0, bSelected && !bPopuped ? 45 : 46);
    return CSize(0, 0);
}

int CKTKRibbonTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    // The face decides: without it the base look draws the whole gripper, with it the grip is laid
    // on top.
    if (!DrawSlice(pDC, L"POPUPBARRESIZEGRIPPERFACE", rc, 0, 1, kResizeFaceMargins))
        return CKTKResourceTheme::DrawResizeGripper(pDC, rc, nKind);
    // Kind 2 resizes the height only: its grip sits in the bottom edge's
    // middle; the other grip in the bottom-right corner.
    LPCTSTR lpszGrip = nKind == 2 ? L"POPUPBARRESIZEGRIPPERHEIGHT" : L"POPUPBARRESIZEGRIPPERWIDTH";
    const CSize sz = GetSliceSize(lpszGrip, 1);
    const int x = nKind == 2 ? rc.left + (rc.Width() - sz.cx) / 2 : rc.right - sz.cx;
    DrawSlice(pDC, lpszGrip, CRect(CPoint(x, rc.bottom - sz.cy), sz), 0, 1, kNoMargins);
    return 0;
}
