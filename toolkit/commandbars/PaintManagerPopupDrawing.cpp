// Controls in popup bars: caption after the icon column, the shortcut at
// the right, or caption and description for the large menu items.

#include "toolkit/commandbars/PaintManager.h"

#include <algorithm>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/DCScopes.h"

namespace {

// Width of a single line as DrawText lays it out with the format.
int LineWidth(CDC* pDC, const CString& strText, UINT nFormat)
{
    // DT_CALCRECT draws nothing and widens the empty rectangle to fit the text. The format matters
    // because an ampersand counts towards the width only with DT_NOPREFIX.
    CRect rc(0, 0, 0, 0);
    pDC->DrawText(strText, rc, nFormat | DT_CALCRECT | DT_SINGLELINE);
    return rc.Width();
}

} // namespace

// Lays out and measures in one pass: bDraw only switches the output on, and the size is worked out
// either way. The icon isn't drawn here, although room is kept for its column.
CSize CKTKPaintManager::DrawControlInPopup(CDC* pDC, CKTKControl* pControl, BOOL bDraw)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    CSize szCell = GetPopupControlSize(pBar);
    int nColumn = GetPopupIconColumnWidth(pBar) - 1;
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = IsControlDrawnEnabled(pControl);
    const KTKButtonStyle buttonStyle = pControl->GetStyle();
    if (pControl->GetType() == ktkControlLabel) {
        // A label without an icon moves to the left edge unless labels are set to keep the icon
        // column.
        if (!m_bPopupLabelIconColumn && !pControl->IsIconVisible())
            nColumn = 0;
        if (buttonStyle == ktkButtonCaption)
            szCell.cy = m_nTextHeight;
    }

    const CRect rc = pControl->GetRect();
    CRect rcText(rc.left + nColumn + m_nPopupBarTextPadding, rc.top, rc.right, rc.bottom);
    CRect rcShortcut(rc.left + nColumn + 8, rc.top, rc.right - 19, rc.bottom);

    CKTKFontDC font(pDC, GetControlFont(pControl));
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = pDC->SetTextColor(GetControlTextColor(pControl));

    const CString strShortcut = pControl->GetType() == ktkControlButton ? pControl->GetShortcutText() : CString();
    const int cxShortcut = strShortcut.IsEmpty() ? 0 : LineWidth(pDC, strShortcut, DT_NOPREFIX);
    // Keeps the caption clear of the shortcut. With a right edge of 200 and a shortcut 40 wide,
    // the caption ends at 141, just where the right-aligned shortcut begins (200 - 19 - 40).
    if (!strShortcut.IsEmpty())
        rcText.right -= cxShortcut + 19;

    CString strCaption = pControl->GetCaption();
    UINT nFormat = 0;
    // With the cues hidden, the same stripped text and format go into measuring and drawing, so
    // the widths agree.
    if (!IsKeyboardCuesShown(pControl)) {
        StripMnemonics(strCaption);
        nFormat |= DT_NOPREFIX;
    }

    CSize sz;
    const CString strDescription = pControl->GetDescription();
    if (buttonStyle == ktkButtonCaptionAndDescription && !strDescription.IsEmpty()) {
        font.SetFont(&m_fontRegularBold);
        const int cxCaption = LineWidth(pDC, strCaption, nFormat);
        // Measured again because this layout draws the shortcut in bold, which is usually wider.
        const int cxBoldShortcut = strShortcut.IsEmpty() ? 0 : LineWidth(pDC, strShortcut, DT_NOPREFIX);
        const int cyCaption = DrawTextWithState(pDC, strCaption, rcText, nFormat, FALSE, bSelected, bEnabled);
        if (bDraw) {
            // The caption's line ends here and the description hangs from it. With a top of 100
            // and text 15 high the bottom is 125, and the description starts at 123.
            rcText.bottom = rcShortcut.bottom = rcText.top + pDC->GetTextExtent(CString(L" ")).cy + 10;
            DrawTextWithState(pDC, strCaption, rcText, DT_END_ELLIPSIS | nFormat, TRUE, bSelected, bEnabled);
            DrawTextWithState(pDC, strShortcut, rcShortcut, DT_RIGHT, TRUE, bSelected, bEnabled);
        }
        // Back to the control's font, whatever the DC held before.
        font.SetFont(GetControlFont(pControl));
        if (bDraw) {
            CRect rcDescription(rcText.left, rcText.bottom - 2, rc.right - 10, rc.bottom);
            pDC->DrawText(strDescription, rcDescription, DT_WORDBREAK | DT_NOPREFIX);
        }
        // Has to follow the font change above, since the description is drawn in the control's
        // font.
        const int cxDescription = LineWidth(pDC, strDescription, DT_NOPREFIX);
        CRect rcTwoLines(0, 0, (cxDescription + 20) / 2, 0);
        // Measures the height of two lines whatever the description says, so each such item
        // reserves the same space for it.
        pDC->DrawText(CString(L"1\n2"), rcTwoLines, DT_CALCRECT | DT_WORDBREAK);
        const int nPadding = m_nPopupBarTextPadding + nColumn + 32;
        // The description is expected to wrap into two lines and counts with half its width. A
        // description of 300 with a padding of 70 needs 220, a caption of 120 without shortcut
        // 190, so 220 is used.
        sz.cx = std::max<int>(cxDescription / 2 + nPadding, cxBoldShortcut + cxCaption + nPadding);
        sz.cy = std::max<int>(cyCaption + rcTwoLines.Height() + 19, szCell.cy);
    } else {
        if (bDraw) {
            DrawTextWithState(pDC, strCaption, rcText, nFormat, TRUE, bSelected, bEnabled);
            if (!strShortcut.IsEmpty())
                DrawTextWithState(pDC, strShortcut, rcShortcut, DT_RIGHT, TRUE, bSelected, bEnabled);
        }
        // The same sum as above without a description: shortcut, caption, icon column and margins.
        sz.cx = cxShortcut + m_nPopupBarTextPadding + LineWidth(pDC, strCaption, nFormat) + nColumn + 32;
        sz.cy = szCell.cy;
    }
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(nBkMode);
    // The measured size is only a proposal; a custom size of the control is applied to it last.
    return ApplyControlCustomSize(pControl, sz.cx, sz.cy, FALSE);
}
