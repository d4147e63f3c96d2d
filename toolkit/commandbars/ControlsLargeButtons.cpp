// The large-button layout of a bar: a control is a large button (its icon
// above its caption) where a large icon exists, else it stacks with others
// in columns as high as a large button; the styles shrink step by step
// until the bar's length holds them.

#include "toolkit/commandbars/Controls.h"

#include <algorithm>
#include <vector>

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

// Extra space before a column that begins a group.
constexpr int kGroupSpace = 6;

// Moves those of three controls that have one style to another; TRUE when
// a control's style changed (its own style may hold it).
BOOL Restyle(CKTKControl* const (&controls)[3], KTKButtonStyle from, KTKButtonStyle to)
{
    BOOL bChanged = FALSE;
    for (CKTKControl* pControl : controls) {
        if (pControl->GetStyle() != from)
            continue;
        pControl->SetParentStyle(to);
        // The style is read back because a control may keep its own in spite of SetParentStyle. A
        // FALSE result from here ends the shrinking loop in LayoutLargeButtons.
        bChanged |= pControl->GetStyle() != from;
    }
    return bChanged;
}

} // namespace

// Needs a parent bar; CalcDynamicSize takes this path only when there is one. The records are left
// alone: they still hold the style last measured, and the difference makes CalcLargeButtonSize
// measure the control again.
void CKTKControls::AssignLargeButtonStyles(CLayout& layout) const
{
    const int nLargeWidth = m_pParent->GetLargeIconSize(TRUE).cx;
    for (INT_PTR i = 0; i < layout.records.GetSize(); i++) {
        const CLayoutRecord& r = layout.records[i];
        if (!r.bVisible)
            continue;
        CKTKControl* pControl = r.pControl;
        const BOOL bLarge =
            pControl->GetImageManager()->HasImage(static_cast<UINT>(pControl->GetIconId()), nLargeWidth);
        pControl->SetParentStyle(bLarge ? ktkButtonIconAndCaptionBelow : ktkButtonIconAndCaption);
    }
}

CSize CKTKControls::CalcLargeButtonSize(CDC* pDC, CLayout& layout) const
{
    // With an icon 32 high and a text height of 27 the column is 66 high: three small controls of
    // 22 fill it exactly, as 66 is not above 66, and a fourth starts the next column.
    const int nColumnHeight =
        m_pParent->GetLargeIconSize(TRUE).cy + m_pParent->GetPaintManager()->GetTextBelowIconHeight() + 7;
    int x = 0;
    int y = 0;
    int nColumnWidth = 0;
    int nHeight = nColumnHeight;
    BOOL bFirst = TRUE;
    for (INT_PTR i = 0; i < layout.records.GetSize(); i++) {
        CLayoutRecord& r = layout.records[i];
        r.bWrap = FALSE;
        r.bHidden = FALSE;
        if (!r.bVisible)
            continue;
        const KTKButtonStyle style = r.pControl->GetStyle();
        if (style != r.style) {
            r.style = style;
            r.szControl = r.pControl->GetSize(pDC);
        }
        const BOOL bNewColumn =
            style == ktkButtonIconAndCaptionBelow || r.bBeginGroup || y + r.szControl.cy > nColumnHeight;
        // The first visible control opens the column at 0, so it gets neither a wrap mark nor the
        // space before a group.
        if (bNewColumn && !bFirst) {
            x += nColumnWidth + (r.bBeginGroup ? kGroupSpace : 0);
            r.bWrap = TRUE;
        }
        if (bNewColumn || bFirst) {
            y = 0;
            nColumnWidth = 0;
        }
        // Places count from 0,0 without the borders; ArrangeRows shifts them when the layout is
        // committed.
        r.rc = CRect(x, y, x + r.szControl.cx, y + r.szControl.cy);
        y += r.szControl.cy;
        nColumnWidth = std::max<int>(nColumnWidth, r.szControl.cx);
        nHeight = std::max(nHeight, y);
        bFirst = FALSE;
    }
    return CSize(x + nColumnWidth, nHeight);
}

BOOL CKTKControls::ShrinkLargeButtons(CLayout& layout) const
{
    // The steps choose by the styles in the records, not by those of the controls.
    // CalcLargeButtonSize must therefore run after each step, or the next one would pick the same
    // three again.
    std::vector<const CLayoutRecord*> visible;
    for (INT_PTR i = 0; i < layout.records.GetSize(); i++)
        if (layout.records[i].bVisible)
            visible.push_back(&layout.records[i]);
    const auto all = [&](int i, KTKButtonStyle style) {
        return visible[i]->style == style && visible[i + 1]->style == style && visible[i + 2]->style == style;
    };
    const auto restyle = [&](int i, KTKButtonStyle from, KTKButtonStyle to) {
        CKTKControl* const controls[3] = {visible[i]->pControl, visible[i + 1]->pControl, visible[i + 2]->pControl};
        return Restyle(controls, from, to);
    };
    // With fewer than three visible controls this is negative, no loop runs and the result is
    // FALSE.
    const int nLast = static_cast<int>(visible.size()) - 3;
    for (int i = nLast; i >= 0; i--) {
        if (all(i, ktkButtonIconAndCaptionBelow) && !visible[i + 1]->bBeginGroup && !visible[i + 2]->bBeginGroup)
            return restyle(i, ktkButtonIconAndCaptionBelow, ktkButtonIconAndCaption);
    }
    // Groups do not matter in this pass, and Restyle passes over those of the three that are not
    // large.
    for (int i = nLast; i >= 0; i--) {
        if (visible[i]->style == ktkButtonIconAndCaptionBelow)
            return restyle(i, ktkButtonIconAndCaptionBelow, ktkButtonIconAndCaption);
    }
    for (int i = nLast; i >= 0; i--) {
        if (all(i, ktkButtonIconAndCaption))
            return restyle(i, ktkButtonIconAndCaption, ktkButtonIcon);
    }
    return FALSE;
}

CSize CKTKControls::LayoutLargeButtons(CDC* pDC, CLayout& layout, int nLength, DWORD& dwMode) const
{
    AssignLargeButtonStyles(layout);
    CSize sz = CalcLargeButtonSize(pDC, layout);
    if (sz.cx <= nLength)
        return sz;
    while (sz.cx > nLength && ShrinkLargeButtons(layout))
        sz = CalcLargeButtonSize(pDC, layout);
    // Still too long: the last controls become icons one by one.
    for (INT_PTR i = layout.records.GetSize() - 1; i >= 0 && sz.cx > nLength; i--) {
        // This loop needs no set of three, so it also serves bars with one or two controls and
        // goes on where a control that holds its style stopped the steps above. Each control is
        // tried once, so the loop ends even if nothing shrinks.
        const CLayoutRecord& r = layout.records[i];
        if (!r.bVisible || r.style == ktkButtonIcon)
            continue;
        r.pControl->SetParentStyle(ktkButtonIcon);
        sz = CalcLargeButtonSize(pDC, layout);
    }
    // The bit reports that the first layout was too long, even when the shrunk controls now fit.
    dwMode |= 1;
    return sz;
}
