/*
 * Sizes and places the children of four kinds of panel in two passes. While measuring, a panel
 * offers its children a size, reads back what they desire and returns the total it needs; while
 * arranging, it gives them rectangles built from those desired sizes, so measuring has to come
 * first. Settings are read through static property pointers, which stay null until the class's
 * RegisterProperties has run. The uniform grid alone carries results between the passes in its own
 * members; the others work their layout out again from the children.
 */
#include "toolkit/markup/MarkupPanels.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Stack and wrap panels share these values but fall back to different ones: a stack panel to
// vertical, a wrap panel to horizontal.
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

// A wrap panel's item size when set, clamped as other lengths are, so that
// lines of items add up without wrapping.
int ItemLength(const CKTKMarkupObject* pValue, int nDefault)
{
    return pValue ? KTKClampMarkupLength(MarkupIntOf(pValue, 0)) : nDefault;
}

// Dock is set on a child but matters to its parent, so a change has to invalidate the parent's
// measure. Objects that are not elements, and elements whose visual parent is missing or is no
// dock panel, are ignored; the type tests must stay ahead of the casts.
void OnDockChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* /*e*/)
{
    if (!pObject->IsKindOf(CKTKMarkupUIElement::type))
        return;
    CKTKMarkupVisual* pParent = static_cast<CKTKMarkupUIElement*>(pObject)->GetVisualParent();
    if (pParent && pParent->IsKindOf(CKTKMarkupDockPanel::type))
        static_cast<CKTKMarkupDockPanel*>(pParent)->InvalidateMeasure();
}

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupDockPanel::m_pLastChildFillProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupDockPanel::m_pDockProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupStackPanel::m_pOrientationProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupWrapPanel::m_pOrientationProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupWrapPanel::m_pItemHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupWrapPanel::m_pItemWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUniformGrid::m_pFirstColumnProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUniformGrid::m_pColumnsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUniformGrid::m_pRowsProperty = nullptr;

void CKTKMarkupDockPanel::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // Filling changes where children go, not how much room is asked for: MeasureOverride does not
    // read this value, so the flag covers arranging only.
    m_pLastChildFillProperty = CKTKMarkupDependencyProperty::Register(L"LastChildFill", CKTKMarkupBool::type, type,
        new Metadata(CKTKMarkupBool::CreateTrueValue(), Metadata::flagAffectsArrange));
    // No layout flag is given, because the layout to redo is the parent's; OnDockChanged sees to
    // that.
    m_pDockProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Dock", CKTKMarkupEnum::type, type,
        new Metadata(CKTKMarkupEnum::CreateValue(dockLeft), &CKTKMarkupBuilder::ConvertDock, &OnDockChanged));
}

// Walks the children in order, offering each one what the earlier ones left. u is the width taken
// by left and right children and v the height taken by top and bottom ones; m and n are the
// largest totals reached when a child's other dimension is added. A left child of 30x100 followed
// by a top child of 50x20 gives u 30 and n 100, then m 80 and v 20, so the panel asks for 80x100.
SIZE CKTKMarkupDockPanel::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    int u = 0, v = 0, m = 0, n = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        pChild->Measure(pDC, std::max(0, nAvailableWidth - u), std::max(0, nAvailableHeight - v));
        const SIZE sz = pChild->GetDesiredSize();
        switch (MarkupEnumOf(pChild->GetValue(m_pDockProperty), dockLeft)) {
        case dockTop:
        case dockBottom:
            m = std::max(m, int(u + sz.cx));
            v += sz.cy;
            break;
        case dockLeft:
        case dockRight:
            u += sz.cx;
            n = std::max(n, int(v + sz.cy));
            break;
        // A value that names no edge is measured but adds nothing to the size; ArrangeOverride
        // likewise gives such a child the remaining room without using it up.
        default:
            break;
        }
    }
    return {std::max(u, m), std::max(v, n)};
}

// l, t, r and b are the amounts already taken at the four edges, so child order decides who gets
// the corners. In a width of 100, a left child of 30 spans 0 to 30, a right child of 20 then spans
// 80 to 100, and the next child is left with 30 to 80.
SIZE CKTKMarkupDockPanel::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    const CKTKMarkupObject* pFill = GetValue(m_pLastChildFillProperty);
    const BOOL bLastChildFill = pFill && *static_cast<const CKTKMarkupBool*>(pFill);
    const int nLast = GetVisualChildrenCount() - 1;
    int l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i <= nLast; ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        const SIZE sz = pChild->GetDesiredSize();
        // Once the edges have used up more than the panel has, the remaining width or height is 0
        // instead of negative, so the rectangle is not inverted.
        const RECT rcRemaining{l, t, l + std::max(0, nFinalWidth - r - l), t + std::max(0, nFinalHeight - b - t)};
        RECT rc = rcRemaining;
        // A filling last child keeps the whole remaining rectangle, whatever its Dock value and
        // desired size.
        if (!(bLastChildFill && i == nLast)) {
            switch (MarkupEnumOf(pChild->GetValue(m_pDockProperty), dockLeft)) {
            case dockLeft:
                rc = {l, t, l + sz.cx, rcRemaining.bottom};
                l += sz.cx;
                break;
            case dockTop:
                rc = {l, t, rcRemaining.right, t + sz.cy};
                t += sz.cy;
                break;
            case dockRight: {
                r += sz.cx;
                // Counted back from the far edge after this child's width is added to r. Held at
                // 0, so a panel too narrow for its right children does not place them at negative
                // positions.
                const int x = std::max(0, nFinalWidth - r);
                rc = {x, t, x + sz.cx, rcRemaining.bottom};
                break;
            }
            case dockBottom: {
                b += sz.cy;
                const int y = std::max(0, nFinalHeight - b);
                rc = {l, y, rcRemaining.right, y + sz.cy};
                break;
            }
            default:
                break;
            }
        }
        pChild->Arrange(rc);
    }
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupStackPanel::RegisterProperties()
{
    // The null default leaves the choice to the two layout passes, which both name vertical as
    // their fallback and have to agree on it.
    m_pOrientationProperty = CKTKMarkupDependencyProperty::Register(L"Orientation", CKTKMarkupEnum::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertOrientation,
                                       CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

// Offers children unlimited length along the stack, written as INT_MAX, and the panel's own size
// across it. The result is the sum along and the largest across: vertical children of 40x20 and
// 60x30 give 60x50.
SIZE CKTKMarkupStackPanel::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    const bool bVertical = MarkupEnumOf(GetValue(m_pOrientationProperty), kVertical) == kVertical;
    // Children's lengths are summed in 64 bits and the sum stops at the end
    // of the range.
    long long nAlong = 0;
    int nAcross = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        if (bVertical)
            pChild->Measure(pDC, nAvailableWidth, INT_MAX);
        else
            pChild->Measure(pDC, INT_MAX, nAvailableHeight);
        const SIZE sz = pChild->GetDesiredSize();
        nAlong += bVertical ? sz.cy : sz.cx;
        nAcross = std::max(nAcross, int(bVertical ? sz.cx : sz.cy));
    }
    const int nTotal = KTKClampToInt(nAlong);
    return bVertical ? SIZE{nAcross, nTotal} : SIZE{nTotal, nAcross};
}

// Each child starts where the previous one ended and keeps its desired length. Across the stack it
// is stretched to the panel, or keeps its own size when that is larger. Heights of 20 and 30
// become 0 to 20 and 20 to 50.
SIZE CKTKMarkupStackPanel::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    const bool bVertical = MarkupEnumOf(GetValue(m_pOrientationProperty), kVertical) == kVertical;
    long long nOffset = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        const SIZE sz = pChild->GetDesiredSize();
        // Taken before this child's length is added. The edges are clamped but the running offset
        // is not, so children beyond the range become empty rectangles at its end.
        const int nNear = KTKClampToInt(nOffset);
        if (bVertical) {
            nOffset += sz.cy;
            pChild->Arrange({0, nNear, std::max(int(sz.cx), nFinalWidth), KTKClampToInt(nOffset)});
        } else {
            nOffset += sz.cx;
            pChild->Arrange({nNear, 0, KTKClampToInt(nOffset), std::max(int(sz.cy), nFinalHeight)});
        }
    }
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupWrapPanel::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pOrientationProperty = CKTKMarkupDependencyProperty::Register(L"Orientation", CKTKMarkupEnum::type, type,
        new Metadata(nullptr, &CKTKMarkupBuilder::ConvertOrientation, Metadata::flagAffectsMeasure));
    m_pItemHeightProperty = CKTKMarkupDependencyProperty::Register(L"ItemHeight", CKTKMarkupInt::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pItemWidthProperty = CKTKMarkupDependencyProperty::Register(L"ItemWidth", CKTKMarkupInt::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
}

BOOL CKTKMarkupWrapPanel::IsHorizontal() const
{
    return MarkupEnumOf(GetValue(m_pOrientationProperty), kHorizontal) == kHorizontal;
}

// Turns width and height into along (cx) and across (cy), so that line breaking is written once
// for both orientations. An item 40 wide and 10 high is {40, 10} in a horizontal panel and {10,
// 40} in a vertical one. A set ItemWidth or ItemHeight takes the place of the desired size.
SIZE CKTKMarkupWrapPanel::GetItemExtent(const CKTKMarkupUIElement* pChild) const
{
    const SIZE sz = pChild->GetDesiredSize();
    const int w = ItemLength(GetValue(m_pItemWidthProperty), sz.cx);
    const int h = ItemLength(GetValue(m_pItemHeightProperty), sz.cy);
    return IsHorizontal() ? SIZE{w, h} : SIZE{h, w};
}

// g is the length of the current line and f its thickness; h is the longest finished line and t
// the thickness of the finished lines. Three items of 40x10 within 100 reach 80, then 120, which
// breaks the line: h becomes 80, t 10 and g 40, and the panel asks for 80x20.
SIZE CKTKMarkupWrapPanel::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    const BOOL bHorizontal = IsHorizontal();
    // Without a set item size a child is offered the panel's whole available size and not the rest
    // of the line, since it may start a new one.
    const int nChildWidth = ItemLength(GetValue(m_pItemWidthProperty), nAvailableWidth);
    const int nChildHeight = ItemLength(GetValue(m_pItemHeightProperty), nAvailableHeight);
    const int nLimit = bHorizontal ? nAvailableWidth : nAvailableHeight;
    long long g = 0, t = 0;
    int f = 0, h = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        pChild->Measure(pDC, nChildWidth, nChildHeight);
        const SIZE extent = GetItemExtent(pChild);
        g += extent.cx;
        // An item that exactly reaches the limit stays on the line. When the very first item is
        // too long, h and t grow by 0, so no empty line is counted.
        if (g > nLimit) {
            h = std::max<long long>(h, g - extent.cx);
            t += f;
            g = extent.cx;
            f = extent.cy;
        } else {
            f = std::max(f, int(extent.cy));
        }
    }
    // No break closes the last line, so it is added here. The cast loses nothing: a line is either
    // within the limit or holds a single item.
    const int nLongest = static_cast<int>(std::max<long long>(h, g));
    const int nTotal = KTKClampToInt(t + f);
    return bHorizontal ? SIZE{nLongest, nTotal} : SIZE{nTotal, nLongest};
}

// Repeats the line breaking of MeasureOverride against the final size, so lines may break
// elsewhere than they did while measuring. A line's thickness is known only once it is complete,
// so items are gathered from nFirst on and placed together when the next one does not fit.
SIZE CKTKMarkupWrapPanel::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    const int nLimit = IsHorizontal() ? nFinalWidth : nFinalHeight;
    int d = 0, nFirst = 0;
    long long s = 0, e = 0;
    const int nCount = GetVisualChildrenCount();
    for (int i = 0; i < nCount; ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        const SIZE extent = GetItemExtent(pChild);
        e += extent.cx;
        if (e > nLimit) {
            // The range excludes i, which opens the next line. If i is 0 the range is empty and d
            // is still 0, so nothing is placed and s does not move.
            ArrangeLine(nFirst, i, KTKClampToInt(s), d);
            s += d;
            d = extent.cy;
            nFirst = i;
            e = extent.cx;
        } else {
            d = std::max(d, int(extent.cy));
        }
    }
    // Nothing follows the last line to break it; without this call its children would not be
    // arranged.
    ArrangeLine(nFirst, nCount, KTKClampToInt(s), d);
    return {nFinalWidth, nFinalHeight};
}

// Places the children from nFirst up to but not including nEnd. Each gets its own length and the
// full thickness of the line, so thinner items are given as much room across as the thickest one.
void CKTKMarkupWrapPanel::ArrangeLine(int nFirst, int nEnd, int nOffset, int nThickness)
{
    const BOOL bHorizontal = IsHorizontal();
    const int nFarOffset = KTKClampToInt(static_cast<long long>(nOffset) + nThickness);
    long long p = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        const int nLength = GetItemExtent(pChild).cx;
        const int nNear = KTKClampToInt(p);
        const int nFar = KTKClampToInt(p + nLength);
        if (bHorizontal)
            pChild->Arrange({nNear, nOffset, nFar, nFarOffset});
        else
            pChild->Arrange({nOffset, nNear, nFarOffset, nFar});
        p += nLength;
    }
}

void CKTKMarkupUniformGrid::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pFirstColumnProperty = CKTKMarkupDependencyProperty::Register(L"FirstColumn", CKTKMarkupInt::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pColumnsProperty = CKTKMarkupDependencyProperty::Register(L"Columns", CKTKMarkupInt::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pRowsProperty = CKTKMarkupDependencyProperty::Register(L"Rows", CKTKMarkupInt::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
}

// Settles the grid's shape for a layout. With both counts set, the children are not counted. With
// one set, the other is rounded up until the children that are not collapsed have a cell each;
// with neither, the smallest square that holds them is used.
void CKTKMarkupUniformGrid::UpdateComputedValues()
{
    // Counts of 0 or below are unset, so no count can end up 0.
    int nColumns = std::max(0, MarkupIntOf(GetValue(m_pColumnsProperty), 0));
    int nRows = std::max(0, MarkupIntOf(GetValue(m_pRowsProperty), 0));
    const int nFirst = MarkupIntOf(GetValue(m_pFirstColumnProperty), 0);
    // Tested against the set column count, before one is derived, so FirstColumn has an effect
    // only when Columns is set and larger than it.
    m_nFirstColumn = nFirst >= 0 && nFirst < nColumns ? nFirst : 0;
    if (nRows == 0 || nColumns == 0) {
        int n = 0;
        for (int i = 0; i < GetVisualChildrenCount(); ++i) {
            const CKTKMarkupUIElement* pChild = GetChild(i);
            if (pChild && pChild->GetVisibility() != visibilityCollapsed)
                ++n;
        }
        // A grid without countable children is treated as having one, which keeps derived counts
        // at 1 or more.
        n = std::max(n, 1);
        // In 64 bits: a count set near the end of the range would wrap.
        if (nRows != 0) {
            // Rounds up: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
            nColumns = static_cast<int>((static_cast<long long>(n) + nRows - 1) / nRows);
        } else if (nColumns > 0) {
            // The cells skipped in the first row count as used: 5 children from column 2 in 3
            // columns give (2 + 5 + 3 - 1) / 3 = 3 rows.
            nRows = static_cast<int>((static_cast<long long>(m_nFirstColumn) + n + nColumns - 1) / nColumns);
        } else {
            // For 7 children the root is cut to 2; 2 * 2 is below 7, so r goes up to 3 and the
            // grid is 3 by 3.
            int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
            if (r * r < n)
                ++r;
            nRows = nColumns = r;
        }
    }
    m_nColumns = std::max(nColumns, 1);
    m_nRows = std::max(nRows, 1);
}

SIZE CKTKMarkupUniformGrid::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    // Has to come first: the divisions below and the later ArrangeOverride use the counts it
    // stores.
    UpdateComputedValues();
    const int nCellWidth = nAvailableWidth / m_nColumns;
    const int nCellHeight = nAvailableHeight / m_nRows;
    int nMaxWidth = 0, nMaxHeight = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        pChild->Measure(pDC, nCellWidth, nCellHeight);
        nMaxWidth = std::max(nMaxWidth, int(pChild->GetDesiredSize().cx));
        nMaxHeight = std::max(nMaxHeight, int(pChild->GetDesiredSize().cy));
    }
    // Cells are equal, so the widest and the tallest child, perhaps two different ones, set the
    // size for all. With 3 columns, 2 rows and maxima of 40 and 25 the panel asks for 120x50.
    const long long nWidth = static_cast<long long>(nMaxWidth) * m_nColumns;
    const long long nHeight = static_cast<long long>(nMaxHeight) * m_nRows;
    return {static_cast<LONG>(std::min<long long>(nWidth, INT_MAX)), static_cast<LONG>(std::min<long long>(nHeight, INT_MAX))};
}

// Works with the counts left by the last MeasureOverride and does not bring them up to date
// itself.
SIZE CKTKMarkupUniformGrid::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    // Cells are placed in 64 bits: children past the last row go on below
    // it, and their rows may pass the end of the range.
    const long long cw = nFinalWidth / m_nColumns;
    const long long ch = nFinalHeight / m_nRows;
    // Only the first row starts at the first column; later rows start at 0.
    long long x = cw * m_nFirstColumn;
    long long y = 0;
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        pChild->Arrange({KTKClampToInt(x), KTKClampToInt(y), KTKClampToInt(x + cw), KTKClampToInt(y + ch)});
        // A collapsed child is arranged but leaves its cell to the next one, in step with
        // UpdateComputedValues, which does not count it.
        if (pChild->GetVisibility() == visibilityCollapsed)
            continue;
        x += cw;
        if (x + cw > nFinalWidth) {
            x = 0;
            y += ch;
        }
    }
    return {nFinalWidth, nFinalHeight};
}
