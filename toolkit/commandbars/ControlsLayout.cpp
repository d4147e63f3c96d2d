// Where the controls of a bar go: the tool-bar layout (rows that wrap, hide
// or stretch, docked horizontally or vertically, or floating) and the
// popup layout (columns).

#include "toolkit/commandbars/Controls.h"

#include <algorithm>

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/HeldReference.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

// Widest and narrowest wraps bracket the width searches.
constexpr int kMaxLayoutWidth = 32767;

// Callers pass the negated flag to get the depth across the row instead of the length along it.
int Extent(CSize sz, BOOL bVertical)
{
    return bVertical ? sz.cy : sz.cx;
}

} // namespace

// The popup width cap of controls, as a share of the work area's right
// coordinate; 0 or below switches it off.
double g_dKTKPopupControlWidthFactor = 1.0 / 3.0;

// Marks the first control of each row after the first with bWrap, or hides what does not fit, and
// returns the number of rows. The width excludes the borders. Four controls 30 wide without gaps
// in a width of 100 add up to 30, 60, 90 and 120, so the fourth wraps and the result is 2. Only
// the marks and bit 1 of the mode change; rectangles come from CalcRowsSize.
int CKTKControls::WrapControls(CLayout& layout, int nWidth, DWORD& dwMode) const
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    const int nSeparator = Extent(layout.szSeparator, bVertical);
    int nRows = 1;
    int nTotal = 0;
    int nRowFirst = -1;
    BOOL bHiding = FALSE;
    const int nCount = static_cast<int>(layout.records.GetSize());
    for (int i = 0; i < nCount; i++) {
        CLayoutRecord& r = layout.records[i];
        // The width searches run this again and again over the same records, so marks of the
        // previous pass must go first.
        r.bWrap = FALSE;
        r.bHidden = FALSE;
        if (!r.bVisible)
            continue;
        const BOOL bBreak = (r.pControl->GetFlags() & ktkFlagWrapRow) != 0;
        // Once a row has overflowed in hiding mode, everything after it stays hidden until a
        // control with a forced break opens a new row.
        if (bHiding && !bBreak) {
            r.bHidden = TRUE;
            continue;
        }
        bHiding = FALSE;
        const int nExtent = Extent(r.szControl, bVertical);
        // The first visible control is taken whatever its width, so a control wider than the bar
        // still gets a row.
        if (nRowFirst == -1) {
            nRowFirst = i;
            nTotal = nExtent;
            continue;
        }
        // A forced break adds a row but does not set bit 1 of the mode: nothing ran out of room.
        if (bBreak) {
            r.bWrap = TRUE;
            nRows++;
            nRowFirst = i;
            nTotal = nExtent;
            continue;
        }
        nTotal += nExtent + (r.bBeginGroup ? nSeparator : layout.nControlGap);
        // In a floating bar a group starts a new row even when there is room left; the search
        // below then stops at once at this control.
        const BOOL bOverflow = nTotal > nWidth || ((dwMode & ktkLayoutFloating) && r.bBeginGroup);
        if (!bOverflow)
            continue;
        if (dwMode & ktkLayoutHideWrapped) {
            // The rest of the row goes to the expand popup.
            r.bHidden = TRUE;
            bHiding = TRUE;
            dwMode |= 1;
            continue;
        }
        // The row breaks before the group of the overflowing control, so
        // that the group stays together.
        int nBreak = i;
        // The row's own first control is left out, as a break there would leave an empty row
        // behind. With a width of 100, a separator of 6, no gaps and controls of 30, 30, 20
        // (beginning a group) and 30, the total reaches 116 at the fourth; the row breaks before
        // the third.
        for (int j = i; j > nRowFirst; j--) {
            if (layout.records[j].bVisible && layout.records[j].bBeginGroup) {
                nBreak = j;
                break;
            }
        }
        layout.records[nBreak].bWrap = TRUE;
        nRows++;
        dwMode |= 1;
        nRowFirst = nBreak;
        nTotal = 0;
        // The new row already holds the controls from the break up to this one, so its length is
        // added up afresh, without a gap before the first: 20 + 30 = 50 in the example above.
        for (int j = nBreak; j <= i; j++) {
            const CLayoutRecord& rj = layout.records[j];
            if (!rj.bVisible)
                continue;
            nTotal += Extent(rj.szControl, bVertical);
            if (j != nBreak)
                nTotal += rj.bBeginGroup ? nSeparator : layout.nControlGap;
        }
        // The controls before the overflowing one fitted in the old row, so
        // they fit in the new one; a group still too long for the width
        // breaks again before the overflowing control.
        if (nTotal > nWidth && nBreak != i) {
            r.bWrap = TRUE;
            nRows++;
            nRowFirst = i;
            nTotal = nExtent;
        }
    }
    return nRows;
}

// Turns the marks of the last WrapControls pass into rectangles, so that pass must come first. The
// size and the rectangles exclude the borders.
CSize CKTKControls::CalcRowsSize(CLayout& layout, BOOL bVertical) const
{
    // Along the row x, across it y; vertical bars swap them at the end and
    // build their columns leftwards.
    int nAlong = 0;
    int nAcross = 0;
    int nRowDepth = 0;
    int nMaxAlong = 0;
    BOOL bFirstInRow = TRUE;
    const int nSeparatorAlong = Extent(layout.szSeparator, bVertical);
    const int nSeparatorAcross = Extent(layout.szSeparator, !bVertical);
    for (INT_PTR i = 0; i < layout.records.GetSize(); i++) {
        CLayoutRecord& r = layout.records[i];
        if (!r.bVisible || r.bHidden)
            continue;
        if (r.bWrap && !bFirstInRow) {
            // A row that begins with a group is set off by the separator's depth in place of the
            // row gap.
            nAcross += nRowDepth + (r.bBeginGroup ? nSeparatorAcross : layout.nRowGap);
            nAlong = 0;
            nRowDepth = 0;
            bFirstInRow = TRUE;
        }
        if (!bFirstInRow)
            nAlong += r.bBeginGroup ? nSeparatorAlong : layout.nControlGap;
        const int nExtent = Extent(r.szControl, bVertical);
        const int nDepth = Extent(r.szControl, !bVertical);
        // Columns run from 0 into negative x. Two columns 22 deep with a row gap of 2 lie at -22
        // to 0 and -46 to -24, total 46; ArrangeRows adds that total, which gives 24 to 46 and 0
        // to 22, the first column rightmost.
        if (bVertical)
            r.rc = CRect(-nAcross - nDepth, nAlong, -nAcross, nAlong + nExtent);
        else
            r.rc = CRect(nAlong, nAcross, nAlong + nExtent, nAcross + nDepth);
        nAlong += nExtent;
        nRowDepth = std::max(nRowDepth, nDepth);
        nMaxAlong = std::max(nMaxAlong, nAlong);
        bFirstInRow = FALSE;
    }
    const int nTotalAcross = nAcross + nRowDepth;
    return bVertical ? CSize(nTotalAcross, nMaxAlong) : CSize(nMaxAlong, nTotalAcross);
}

void CKTKControls::SizeControls(CLayout& layout, int nLength, DWORD& dwMode) const
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    // The trial passes report into a copy, so that a width which is only tried cannot set the
    // wrapped bit in the caller's mode.
    DWORD dwProbe = dwMode;
    if (dwMode & LM_LENGTHY) {
        // The narrowest width whose height fits the length; the widest
        // when none does.
        int nLow = 0;
        int nHigh = kMaxLayoutWidth;
        // Halving the range takes 15 passes for the 32768 possible widths. It relies on the height
        // not growing when the width does.
        while (nLow < nHigh) {
            const int nMid = (nLow + nHigh) / 2;
            WrapControls(layout, nMid, dwProbe);
            if (CalcRowsSize(layout, bVertical).cy > nLength)
                nLow = nMid + 1;
            else
                nHigh = nMid;
        }
        // The records hold the marks of the last width tried, which need not be the one found, so
        // they are wrapped once more, now with the real mode.
        WrapControls(layout, nHigh, dwMode);
        return;
    }
    // As many rows as the length gives, balanced: the narrowest width with
    // that number of rows.
    const int nRows = WrapControls(layout, nLength, dwProbe);
    int nLow = 0;
    int nHigh = std::max(nLength, 0);
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        dwProbe = dwMode;
        if (WrapControls(layout, nMid, dwProbe) > nRows)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    dwProbe = dwMode;
    WrapControls(layout, nHigh, dwProbe);
    const CSize sz = CalcRowsSize(layout, bVertical);
    // A control wider than the width found makes its row longer than that width, so the final pass
    // uses the measured length. With controls of 50, 20 and 20, no gaps and a length of 30, the
    // search ends at 0 and measures 50; at 50 the last two share a row.
    WrapControls(layout, Extent(sz, bVertical), dwMode);
}

// Finds the narrowest width at which the rows are no taller than wide. Nine controls of 20 by 20
// without gaps or groups give 40 by 100 at a width of 59, but 60 by 60 at 60, so 60 is chosen.
void CKTKControls::FindSquareWidth(CLayout& layout, DWORD& dwMode) const
{
    DWORD dwProbe = dwMode;
    int nLow = 0;
    int nHigh = kMaxLayoutWidth;
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        dwProbe = dwMode;
        WrapControls(layout, nMid, dwProbe);
        const CSize sz = CalcRowsSize(layout, FALSE);
        if (sz.cy > sz.cx)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    WrapControls(layout, nHigh, dwMode);
}

void CKTKControls::AlignRow(CLayout& layout, int nFirst, int nLast, CSize sz, const CRect& rcBorder,
                            BOOL bVertical) const
{
    // ArrangeRows passes -1 when it meets the first row, as there is no finished row before it.
    if (nFirst < 0)
        return;
    CRect rcRow;
    BOOL bEmpty = TRUE;
    for (int i = nFirst; i <= nLast; i++) {
        const CLayoutRecord& r = layout.records[i];
        if (!r.bVisible || r.bHidden)
            continue;
        if (bEmpty)
            rcRow = r.rc;
        else
            rcRow.UnionRect(&rcRow, &r.rc);
        bEmpty = FALSE;
    }
    if (bEmpty)
        return;
    // The union supplies only the row's depth; along the row the rectangle covers the whole bar
    // between the borders. The size must therefore still exclude the borders here.
    if (bVertical)
        rcRow = CRect(rcRow.left, rcBorder.top, rcRow.right, rcBorder.top + sz.cy);
    else
        rcRow = CRect(rcBorder.left, rcRow.top, rcBorder.left + sz.cx, rcRow.bottom);
    for (int i = nFirst; i <= nLast; i++) {
        CLayoutRecord& r = layout.records[i];
        if (!r.bVisible || r.bHidden)
            continue;
        r.rcRow = rcRow;
        // Centred across the row; large buttons keep their column places.
        if (m_pParent && (m_pParent->GetFlags() & ktkBarFlagLargeButtons))
            continue;
        // The last term takes back the control's present offset in the row, so the result does not
        // depend on where it stood. In a row 30 high a control 22 high at the top moves down by 4.
        if (bVertical)
            r.rc.OffsetRect((rcRow.Width() - r.rc.Width()) / 2 - (r.rc.left - rcRow.left), 0);
        else
            r.rc.OffsetRect(0, (rcRow.Height() - r.rc.Height()) / 2 - (r.rc.top - rcRow.top));
    }
}

// Takes the size without the borders and hands it back with them. Rectangles are placed only on a
// commit; a mere measurement skips that work.
void CKTKControls::ArrangeRows(CLayout& layout, CSize& sz, const CRect& rcBorder, DWORD dwMode) const
{
    if (dwMode & LM_COMMIT) {
        const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
        const CPoint ptOffset(rcBorder.left + (bVertical ? sz.cx : 0), rcBorder.top);
        int nRowFirst = -1;
        const int nCount = static_cast<int>(layout.records.GetSize());
        for (int i = 0; i < nCount; i++) {
            CLayoutRecord& r = layout.records[i];
            if (!r.bVisible || r.bHidden)
                continue;
            r.rc.OffsetRect(ptOffset);
            // A row is aligned when the next one starts, because only then have all its rectangles
            // been shifted. The call after the loop handles the last row.
            if (r.bWrap || nRowFirst == -1) {
                AlignRow(layout, nRowFirst, i - 1, sz, rcBorder, bVertical);
                nRowFirst = i;
            }
        }
        AlignRow(layout, nRowFirst, nCount - 1, sz, rcBorder, bVertical);
    }
    // The borders are added last, as AlignRow and the offset above work with the size between
    // them.
    sz.cx += rcBorder.left + rcBorder.right;
    sz.cy += rcBorder.top + rcBorder.bottom;
}

// Runs after ArrangeRows: the size now includes the borders and the rectangles are in their final
// rows. Vertical bars are left as they are.
void CKTKControls::JustifyRows(CLayout& layout, CSize sz, const CRect& rcBorder, DWORD dwMode) const
{
    if (dwMode & LM_VERTDOCK)
        return;
    const int nCount = static_cast<int>(layout.records.GetSize());
    // Trailing right-aligned controls move to the right end.
    int nRight = sz.cx - rcBorder.right;
    for (int i = nCount - 1; i >= 0; i--) {
        CLayoutRecord& r = layout.records[i];
        if (!r.bVisible || r.bHidden)
            continue;
        // The walk from the end stops at the first control that is not right-aligned, or when the
        // room runs out. With a width of 300, a right border of 4, a gap of 2 and controls of 50
        // and 40, the last lands at 256 to 296 and the one before it at 204 to 254.
        if (!(r.pControl->GetFlags() & ktkFlagRightAlign) || nRight - r.rc.Width() < rcBorder.left)
            break;
        r.rc.OffsetRect(nRight - r.rc.right, 0);
        nRight = r.rc.left - layout.nControlGap;
        // This control starts the last row; the rows above it are not moved.
        if (r.bWrap)
            break;
    }
    // Stretched controls share the free space at the end of their row.
    int nRowFirst = -1;
    // The extra round at nCount closes the last row, which no wrapped control follows.
    for (int i = 0; i <= nCount; i++) {
        const BOOL bEnd = i == nCount;
        if (!bEnd) {
            const CLayoutRecord& r = layout.records[i];
            if (!r.bVisible || r.bHidden)
                continue;
            if (nRowFirst == -1) {
                nRowFirst = i;
                continue;
            }
            if (!r.bWrap)
                continue;
        }
        if (nRowFirst == -1)
            break;
        int nLast = nRowFirst;
        int nStretched = 0;
        for (int j = nRowFirst; j < i; j++) {
            const CLayoutRecord& rj = layout.records[j];
            if (!rj.bVisible || rj.bHidden)
                continue;
            nLast = j;
            if (rj.pControl->GetFlags() & ktkFlagControlStretched)
                nStretched++;
        }
        int nFree = sz.cx - rcBorder.right - layout.records[nLast].rc.right;
        int nShift = 0;
        for (int j = nRowFirst; j < i; j++) {
            CLayoutRecord& rj = layout.records[j];
            if (!rj.bVisible || rj.bHidden)
                continue;
            rj.rc.OffsetRect(nShift, 0);
            if ((rj.pControl->GetFlags() & ktkFlagControlStretched) && nStretched > 0 && nFree > 0) {
                // Dividing what is left by the controls still to come spends the rounding
                // remainder too: 10 free units for three controls become 3, 3 and 4. Controls
                // further along the row move by the growth so far.
                const int nGrow = nFree / nStretched;
                rj.rc.right += nGrow;
                nShift += nGrow;
                nFree -= nGrow;
                nStretched--;
            }
        }
        nRowFirst = i;
    }
}

// Prepares the controls, measures them into records, wraps and places the records, and writes them
// back to the controls only with LM_COMMIT. The length and the minimum include the borders, and so
// does the result.
CSize CKTKControls::CalcDynamicSize(CDC* pDC, int nLength, DWORD& dwMode, const CRect& rcBorder, int nMinLength)
{
    // Bit 1 of the mode is both LM_STRETCH asked for and the report of
    // wrapped controls: decide by the request.
    const DWORD dwRequest = dwMode;
    // A list control makes its items afresh here, and may leave fewer: the
    // layout counts the controls only after every control is done. Taking
    // back a selected item tells the site, which may let this list go with
    // its bar: nothing is laid out then.
    {
        const CKTKHeldReference holdThis(this);
        for (int i = GetCount() - 1; i >= 0; i--) {
            if (CKTKControl* pControl = GetAt(i))
                pControl->OnCalcDynamicSize(dwMode);
            if (holdThis.IsLast())
                return CSize(0, 0);
        }
    }
    const int nCount = GetCount();

    CLayout layout;
    BOOL bAnyVisible = FALSE;
    for (int i = 0; i < nCount; i++) {
        CKTKControl* pControl = GetAt(i);
        CLayoutRecord r;
        r.pControl = pControl;
        r.rc = pControl->GetRect();
        r.bVisible = pControl->IsVisible(ktkHideWrap);
        r.bBeginGroup = pControl->GetBeginGroup();
        if (r.bVisible) {
            r.style = pControl->GetStyle();
            r.szControl = pControl->GetSize(pDC);
            bAnyVisible = TRUE;
        }
        layout.records.Add(r);
    }
    // A bar without visible controls keeps a small area of 23 by 22 plus its borders. Nothing is
    // committed on this path.
    if (!bAnyVisible) {
        CSize sz(rcBorder.left + rcBorder.right + 23, rcBorder.top + rcBorder.bottom + 22);
        if (dwMode & LM_HORZDOCK)
            sz.cy = std::max<LONG>(sz.cy, nMinLength);
        else
            sz.cx = std::max<LONG>(sz.cx, nMinLength);
        return sz;
    }
    // Without a parent bar the separator and both gaps stay 0.
    if (m_pParent) {
        if (CKTKPaintManager* pPaintManager = m_pParent->GetPaintManager())
            layout.szSeparator = pPaintManager->DrawCommandBarSeparator(pDC, m_pParent, nullptr, FALSE);
        layout.nControlGap = m_pParent->GetControlGap();
        layout.nRowGap = m_pParent->GetRowGap();
        if (dwMode & LM_MRUWIDTH)
            nLength = m_pParent->GetMRUWidth();
    }

    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    const BOOL bLargeButtons = m_pParent && (m_pParent->GetFlags() & ktkBarFlagLargeButtons);
    CSize sz;
    if (bLargeButtons) {
        const int nBorders = bVertical ? rcBorder.top + rcBorder.bottom : rcBorder.left + rcBorder.right;
        sz = LayoutLargeButtons(pDC, layout, nLength - nBorders, dwMode);
    } else if (dwMode & ktkLayoutFloating) {
        const int nMRUWidth = m_pParent ? m_pParent->GetMRUWidth() : kMaxLayoutWidth;
        // An MRU width below 1 puts each control in a row of its own. Ten controls of 20 by 20
        // then measure 20 by 200, more than three times as tall as wide, and the square search
        // takes over; otherwise the rows are wrapped again at their measured width.
        WrapControls(layout, nMRUWidth, dwMode);
        const CSize sz = CalcRowsSize(layout, FALSE);
        if (sz.cy > 3 * sz.cx && nMRUWidth < 1)
            FindSquareWidth(layout, dwMode);
        else
            WrapControls(layout, sz.cx, dwMode);
    } else if (dwMode & LM_HORZDOCK) {
        WrapControls(layout, nLength - rcBorder.left - rcBorder.right, dwMode);
    } else if (dwMode & LM_VERTDOCK) {
        WrapControls(layout, nLength - rcBorder.top - rcBorder.bottom, dwMode);
    } else {
        const int nBorders = (dwMode & LM_LENGTHY) ? rcBorder.top + rcBorder.bottom : rcBorder.left + rcBorder.right;
        SizeControls(layout, nLength - nBorders, dwMode);
    }
    // The wrap passes above end with marks only, so the rectangles and the size are taken here
    // from the final ones. The large-button layout has already filled in both.
    if (!bLargeButtons)
        sz = CalcRowsSize(layout, bVertical);

    if (nMinLength > 0) {
        if (dwMode & LM_HORZDOCK)
            sz.cy = std::max<LONG>(sz.cy, nMinLength - rcBorder.top - rcBorder.bottom);
        else
            sz.cx = std::max<LONG>(sz.cx, nMinLength - rcBorder.left - rcBorder.right);
    }
    // The size grows before ArrangeRows, so that row rectangles and the shift of vertical columns
    // follow the stretched size.
    if (dwRequest & LM_STRETCH) {
        if (bVertical)
            sz.cy = std::max<LONG>(sz.cy, nLength - rcBorder.top - rcBorder.bottom);
        else
            sz.cx = std::max<LONG>(sz.cx, nLength - rcBorder.left - rcBorder.right);
    }
    ArrangeRows(layout, sz, rcBorder, dwMode);

    if (dwMode & LM_COMMIT) {
        if (!bLargeButtons)
            JustifyRows(layout, sz, rcBorder, dwMode);
        // Invisible controls have records too: they get back the rectangle read above and lose
        // ktkHideWrap and their wrap mark. A control hidden by wrapping keeps its former
        // rectangle.
        for (int i = 0; i < nCount; i++) {
            const CLayoutRecord& r = layout.records[i];
            CKTKControl* pControl = r.pControl;
            const DWORD dwHide = pControl->GetHideFlags();
            pControl->SetHideFlags(r.bHidden ? dwHide | ktkHideWrap : dwHide & ~static_cast<DWORD>(ktkHideWrap));
            pControl->SetRowRect(r.rcRow);
            if (!r.bHidden)
                pControl->SetRect(r.rc);
            pControl->SetWrap(r.bWrap);
        }
    }
    return sz;
}

// Moves only the right edges, from nFirst to nLast inclusive; with nLast below nFirst nothing
// happens. The parent and visibility tests match those of CalcPopupSize, so that controls it did
// not place are not resized.
void CKTKControls::SetColumnWidth(int nFirst, int nLast, int nWidth)
{
    for (int i = nFirst; i <= nLast; i++) {
        CKTKControl* pControl = GetAt(i);
        if (pControl->GetParent() != m_pParent || !pControl->IsVisible())
            continue;
        CRect rc = pControl->GetRect();
        rc.right = rc.left + nWidth;
        pControl->SetRect(rc);
    }
}

// Unlike CalcDynamicSize this has no trial mode: each call writes rectangles, wrap marks and hide
// bits straight into the controls.
CSize CKTKControls::CalcPopupSize(CDC* pDC, int nMaxHeight, int nFixedWidth, const CRect& rcBorder)
{
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    CKTKPaintManager* pPaintManager = m_pParent ? m_pParent->GetPaintManager() : nullptr;
    // The bar's font must be selected before any control is measured with this device context; the
    // old one goes back at the end.
    CFont* pOldFont = pPaintManager ? pDC->SelectObject(pPaintManager->GetCommandBarFont(m_pParent)) : nullptr;
    const CSize szSeparator =
        pPaintManager ? pPaintManager->DrawCommandBarSeparator(pDC, m_pParent, nullptr, FALSE) : CSize(0, 0);
    if (m_pParent)
        m_pParent->SetMultiColumn(FALSE);
    const BOOL bCapWidth = (!m_pParent || m_pParent->GetResizeGripperKind() == 0) && g_dKTKPopupControlWidthFactor > 0;
    // A work area whose right edge is at 1920 gives a cap of about 640 with the factor 1/3.
    const int nMaxControlWidth = static_cast<int>(rcWork.right * g_dKTKPopupControlWidthFactor);

    int x = rcBorder.left;
    int y = rcBorder.top;
    int nColumnWidth = 0;
    int nColumnFirst = 0;
    int nTallest = 0;
    int nTotalWidth = 0;
    BOOL bFirst = TRUE;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++) {
        CKTKControl* pControl = GetAt(i);
        if (pControl->GetParent() != m_pParent)
            continue;
        // The bit is cleared before the visibility test, which would otherwise still see it from
        // an earlier state.
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(ktkHidePopup));
        if (!pControl->IsVisible())
            continue;
        CSize sz = pControl->GetSize(pDC);
        pControl->SetWrap(FALSE);
        const BOOL bBreak = !bFirst && (pControl->GetFlags() & ktkFlagWrapRow);
        // A maximum height of 0 or less means no limit, and the first control is placed however
        // tall it is. With a maximum of 100, borders of 2 and controls 22 high, the fourth ends at
        // 90; the fifth would end at 112, above 98, and opens a new column.
        const BOOL bFull = nMaxHeight > 0 && !bFirst && y + sz.cy > nMaxHeight - rcBorder.bottom;
        if (bBreak || bFull) {
            // The finished column gets its common width now, before its first index and width are
            // reset for the next one.
            SetColumnWidth(nColumnFirst, i - 1, nColumnWidth);
            x += nColumnWidth + (pControl->GetBeginGroup() ? szSeparator.cx : 0);
            y = rcBorder.top;
            nColumnWidth = 0;
            nColumnFirst = i;
            pControl->SetWrap(TRUE);
            if (m_pParent)
                m_pParent->SetMultiColumn(TRUE);
        } else if (pControl->GetBeginGroup() && !bFirst) {
            y += szSeparator.cy;
        }
        if (bCapWidth)
            sz.cx = std::min<LONG>(sz.cx, nMaxControlWidth);
        pControl->SetRect(CRect(x, y, x + sz.cx, y + sz.cy));
        y += sz.cy;
        nTallest = std::max<int>(nTallest, y - rcBorder.top);
        nColumnWidth = std::max<int>(nColumnWidth, sz.cx);
        nTotalWidth = x + nColumnWidth - rcBorder.left;
        bFirst = FALSE;
    }
    // The fixed width includes the borders and replaces the width of the last column only, as
    // earlier ones are already set. With 200 and borders of 3 on each side, a single column
    // becomes 194 wide and the result is 200 again.
    if (nFixedWidth > 0 && nFixedWidth < 30000) {
        nColumnWidth = nFixedWidth - rcBorder.left - rcBorder.right;
        nTotalWidth = x + nColumnWidth - rcBorder.left;
    }
    SetColumnWidth(nColumnFirst, nCount - 1, nColumnWidth);
    for (int i = 0; i < nCount; i++) {
        CKTKControl* pControl = GetAt(i);
        if (pControl->GetParent() != m_pParent)
            continue;
        const CRect rc = pControl->GetRect();
        // The row rectangle spans the tallest column, so controls in shorter columns get the same
        // height.
        pControl->SetRowRect(CRect(rc.left, rcBorder.top, rc.right, rcBorder.top + nTallest));
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    // A popup with no visible control still measures at least 24 by 22 plus its borders.
    return CSize(std::max(nTotalWidth, 24) + rcBorder.left + rcBorder.right,
                 (nTallest > 0 ? nTallest : 22) + rcBorder.top + rcBorder.bottom);
}
