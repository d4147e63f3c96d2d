/*
 * Lays out framework elements in two passes and works out how their drawing is clipped.
 * MeasureCore takes the margin off the offered space, applies the size limits and asks
 * MeasureOverride for the content size; ArrangeCore then fits that result into the final rectangle
 * and sets the element's offset. Measuring has to come first, because it refreshes the limits and
 * the unclipped size that arranging reads. GetLayoutClip relies on what both passes leave behind.
 * Property changes restart the pass that their metadata flags name.
 */
#include "toolkit/markup/MarkupVisual.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

// Available sizes from here up count as unbounded.
constexpr int kUnboundedAvailable = 1073741824;

// Margins set in code may be anywhere in the int range: sums and
// differences with them are made in 64 bits and stop at the ends of the
// range instead of wrapping.
int MarginSum(int nFirst, int nSecond)
{
    // Widening one operand makes the whole addition 64-bit: 2147483000 + 1000 gives 2147484000,
    // which is then held at 2147483647.
    return KTKClampToInt(static_cast<long long>(nFirst) + nSecond);
}

int LessMargin(long long nLength, int nMargin)
{
    return KTKClampToInt(nLength - nMargin);
}

} // namespace

// These pointers are null until RegisterProperties has run, and the layout code below reads values
// through them.
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pMarginProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pHorizontalAlignmentProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pVerticalAlignmentProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pMinWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pMinHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pMaxWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pMaxHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupFrameworkElement::m_pTagProperty = nullptr;

// Sizes and alignments are registered with a null default, so an unset one can read as null and
// each reader supplies its own fallback, such as 0 for a minimum and INT_MAX for a maximum.
void CKTKMarkupFrameworkElement::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pMarginProperty = CKTKMarkupDependencyProperty::Register(L"Margin", CKTKMarkupThickness::type, type,
        new Metadata(CKTKMarkupThickness::CreateZeroValue(), Metadata::flagAffectsMeasure));
    // Alignment affects arranging only: MeasureCore does not read it, so a change needs no new
    // measure.
    m_pHorizontalAlignmentProperty = CKTKMarkupDependencyProperty::Register(L"HorizontalAlignment",
        CKTKMarkupEnum::type, type,
        new Metadata(nullptr, &CKTKMarkupBuilder::ConvertHorizontalAlignment, Metadata::flagAffectsArrange));
    m_pVerticalAlignmentProperty = CKTKMarkupDependencyProperty::Register(L"VerticalAlignment",
        CKTKMarkupEnum::type, type,
        new Metadata(nullptr, &CKTKMarkupBuilder::ConvertVerticalAlignment, Metadata::flagAffectsArrange));
    const struct {
        CKTKMarkupDependencyProperty** ppProperty;
        LPCWSTR lpszName;
    } sizes[] = {
        {&m_pWidthProperty, L"Width"},       {&m_pHeightProperty, L"Height"},
        {&m_pMinWidthProperty, L"MinWidth"}, {&m_pMinHeightProperty, L"MinHeight"},
        {&m_pMaxWidthProperty, L"MaxWidth"}, {&m_pMaxHeightProperty, L"MaxHeight"},
    };
    for (const auto& size : sizes) {
        *size.ppProperty = CKTKMarkupDependencyProperty::Register(size.lpszName, CKTKMarkupInt::type, type,
            new Metadata(nullptr, &CKTKMarkupBuilder::ConvertFontSize, Metadata::flagAffectsMeasure));
    }
    m_pTagProperty = CKTKMarkupDependencyProperty::Register(L"Tag", CKTKMarkupObject::type, type);
}

// The cast is unchecked, so the property must be one registered with the CKTKMarkupInt type.
int CKTKMarkupFrameworkElement::GetIntValue(const CKTKMarkupDependencyProperty* pProperty, int nDefault) const
{
    const CKTKMarkupObject* pValue = GetValue(pProperty);
    return pValue ? int(*static_cast<const CKTKMarkupInt*>(pValue)) : nDefault;
}

int CKTKMarkupFrameworkElement::GetEnumValue(const CKTKMarkupDependencyProperty* pProperty, int nDefault) const
{
    const CKTKMarkupObject* pValue = GetValue(pProperty);
    return pValue ? int(*static_cast<const CKTKMarkupEnum*>(pValue)) : nDefault;
}

// Gives the caller a reference to release in both cases, and never null for a missing value or one
// of another type. The layout methods can therefore read the sides without a test.
CKTKMarkupThickness* CKTKMarkupFrameworkElement::GetThickness(CKTKMarkupDependencyProperty* pProperty) const
{
    CKTKMarkupObject* pValue = GetValue(pProperty);
    if (pValue && pValue->IsKindOf(CKTKMarkupThickness::type)) {
        pValue->AddRef();
        return static_cast<CKTKMarkupThickness*>(pValue);
    }
    return CKTKMarkupThickness::CreateZeroValue();
}

RECT CKTKMarkupFrameworkElement::DeflateRect(RECT rc, const CKTKMarkupThickness* pThickness)
{
    if (!pThickness)
        return rc;
    // In 64 bits: sides set in code may be anywhere in the int range.
    rc.left = KTKClampToInt(0LL + rc.left + pThickness->left);
    rc.top = KTKClampToInt(0LL + rc.top + pThickness->top);
    // Uses the left edge already moved above, so the rectangle shrinks to nothing but does not
    // turn inside out: 0 to 10 with 8 on both sides gives left 8 and right max(8, 2) = 8.
    rc.right = KTKClampToInt(std::max(0LL + rc.left, 0LL + rc.right - pThickness->right));
    rc.bottom = KTKClampToInt(std::max(0LL + rc.top, 0LL + rc.bottom - pThickness->bottom));
    return rc;
}

// Places a size within the available space. With 100 available and a size of 60, centre gives 20
// and right gives 40; with only 50 available they give -5 and -10, and the element sticks out of
// its slot.
POINT CKTKMarkupFrameworkElement::GetAlignmentOffset(int nAvailableWidth, int nAvailableHeight, int nWidth,
                                                     int nHeight) const
{
    auto offset = [](int nAlignment, int nAvailable, int nSize) {
        // A stretched element that is too large stays at the near edge, so its beginning remains
        // visible. One kept smaller by its maximum is centred instead.
        if (nAlignment == alignStretch && nAvailable < nSize)
            nAlignment = alignLeft;
        switch (nAlignment) {
        case alignCenter:
        case alignStretch:
            return (nAvailable - nSize) / 2;
        case alignRight:
            return nAvailable - nSize;
        default:
            return 0;
        }
    };
    return {offset(GetEnumValue(m_pHorizontalAlignmentProperty, alignStretch), nAvailableWidth, nWidth),
            offset(GetEnumValue(m_pVerticalAlignmentProperty, alignStretch), nAvailableHeight, nHeight)};
}

// Folds the size, minimum and maximum into one range per axis. Height 50 with MinHeight 20 and
// MaxHeight 40 gives 40 to 40; without Height it gives 20 to 40. The minimum beats the maximum:
// MinHeight 60 with MaxHeight 40 gives 60 to 60.
void CKTKMarkupFrameworkElement::UpdateSizeLimits()
{
    // "Auto" (2147483647) reads as no size at all.
    auto size = [this](const CKTKMarkupDependencyProperty* pProperty, int nAbsent) {
        // The fallback depends on the side being computed: INT_MAX leaves the upper limit open,
        // and 0 leaves the lower one to the minimum.
        const int nValue = GetIntValue(pProperty, nAbsent);
        return nValue == INT_MAX ? nAbsent : nValue;
    };
    const int nMinHeight = GetIntValue(m_pMinHeightProperty, 0);
    m_nMaxHeight = std::max(nMinHeight, std::min(size(m_pHeightProperty, INT_MAX), GetIntValue(m_pMaxHeightProperty, INT_MAX)));
    m_nMinHeight = std::max(nMinHeight, std::min(m_nMaxHeight, size(m_pHeightProperty, 0)));
    const int nMinWidth = GetIntValue(m_pMinWidthProperty, 0);
    m_nMaxWidth = std::max(nMinWidth, std::min(size(m_pWidthProperty, INT_MAX), GetIntValue(m_pMaxWidthProperty, INT_MAX)));
    m_nMinWidth = std::max(nMinWidth, std::min(m_nMaxWidth, size(m_pWidthProperty, 0)));
}

// Returns the desired size with the margin included, held between zero and the available size.
// With 100 available, margins of 10 on each side and content that wants 120, it offers 80, notes
// 120 as the unclipped width and returns 100 instead of 140.
SIZE CKTKMarkupFrameworkElement::MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth,
                                             int nAvailableHeight)
{
    CKTKMarkupPtr<CKTKMarkupThickness> margin(GetThickness(m_pMarginProperty));
    const int mh = MarginSum(margin->left, margin->right);
    const int mv = MarginSum(margin->top, margin->bottom);
    auto room = [](int nAvailable, int nMargin) {
        // An unbounded offer stays unbounded; taking the margin off would turn it into an ordinary
        // large number.
        return nAvailable >= kUnboundedAvailable ? INT_MAX : std::max(0, LessMargin(nAvailable, nMargin));
    };
    // Must run before the offers are computed, since they are held to the limits it sets.
    UpdateSizeLimits();
    const int nOfferedWidth = std::max(m_nMinWidth, std::min(room(nAvailableWidth, mh), m_nMaxWidth));
    const int nOfferedHeight = std::max(m_nMinHeight, std::min(room(nAvailableHeight, mv), m_nMaxHeight));
    const SIZE sz = MeasureOverride(pDC, nOfferedWidth, nOfferedHeight);
    // Raised to the minimum but not yet cut to the maximum, so that the full content size can be
    // kept for arranging.
    const int cw = std::max(m_nMinWidth, int(sz.cx));
    const int ch = std::max(m_nMinHeight, int(sz.cy));
    // 64-bit sums: a margin next to an unbounded size must not wrap.
    const long long nDesiredWidth = static_cast<long long>(std::min(cw, m_nMaxWidth)) + mh;
    const long long nDesiredHeight = static_cast<long long>(std::min(ch, m_nMaxHeight)) + mv;
    m_bNeedsClip = FALSE;
    m_bUnclippedDesiredSizeValid = FALSE;
    // Clipping is expected when the content exceeds the space or its maximum, or when negative
    // margins pull the total below zero. The returned size then no longer shows what the content
    // needs, so that is stored separately.
    if (nAvailableWidth < nDesiredWidth || nAvailableHeight < nDesiredHeight || cw > m_nMaxWidth ||
        ch > m_nMaxHeight || nDesiredWidth < 0 || nDesiredHeight < 0) {
        m_bNeedsClip = TRUE;
        m_bUnclippedDesiredSizeValid = TRUE;
        m_nUnclippedDesiredWidth = cw;
        m_nUnclippedDesiredHeight = ch;
    }
    return {static_cast<LONG>(std::max(0LL, std::min<long long>(nAvailableWidth, nDesiredWidth))),
            static_cast<LONG>(std::max(0LL, std::min<long long>(nAvailableHeight, nDesiredHeight)))};
}

// Arranges the content at no less than its measured size, even in a smaller slot, and leaves the
// excess to the clip. Raises m_bNeedsClip but does not clear it; MeasureCore does that.
void CKTKMarkupFrameworkElement::ArrangeCore(const RECT& rcFinal)
{
    CKTKMarkupPtr<CKTKMarkupThickness> margin(GetThickness(m_pMarginProperty));
    const int mh = MarginSum(margin->left, margin->right);
    const int mv = MarginSum(margin->top, margin->bottom);
    const int nSlotWidth = std::max(0, LessMargin(static_cast<long long>(rcFinal.right) - rcFinal.left, mh));
    const int nSlotHeight = std::max(0, LessMargin(static_cast<long long>(rcFinal.bottom) - rcFinal.top, mv));
    int w = nSlotWidth;
    int h = nSlotHeight;
    // Without a stored unclipped size, the desired size less the margin is what the content asked
    // for.
    const int uw = m_bUnclippedDesiredSizeValid ? m_nUnclippedDesiredWidth : LessMargin(m_szDesiredSize.cx, mh);
    const int uh = m_bUnclippedDesiredSizeValid ? m_nUnclippedDesiredHeight : LessMargin(m_szDesiredSize.cy, mv);
    if (w < uw) {
        m_bNeedsClip = TRUE;
        w = uw;
    }
    if (h < uh) {
        m_bNeedsClip = TRUE;
        h = uh;
    }
    // Only a stretched element fills its slot; other alignments use the measured size and leave
    // the rest to the offset.
    if (GetEnumValue(m_pHorizontalAlignmentProperty, alignStretch) != alignStretch)
        w = uw;
    if (GetEnumValue(m_pVerticalAlignmentProperty, alignStretch) != alignStretch)
        h = uh;
    // A maximum stops the stretching: with a slot of 80, a measured 30 and a maximum of 50, the
    // width becomes 50. Content measured larger than the maximum keeps its measured size.
    if (w > std::max(m_nMaxWidth, uw)) {
        m_bNeedsClip = TRUE;
        w = std::max(m_nMaxWidth, uw);
    }
    if (h > std::max(m_nMaxHeight, uh)) {
        m_bNeedsClip = TRUE;
        h = std::max(m_nMaxHeight, uh);
    }
    const SIZE szUsed = ArrangeOverride(w, h);
    // Stored before the cut to the maximum, because GetLayoutClip compares this size with the
    // limits.
    m_szRenderSize = szUsed;
    const int cw = std::min(int(szUsed.cx), m_nMaxWidth);
    const int ch = std::min(int(szUsed.cy), m_nMaxHeight);
    if (szUsed.cx > m_nMaxWidth || szUsed.cy > m_nMaxHeight || cw > nSlotWidth || ch > nSlotHeight)
        m_bNeedsClip = TRUE;
    // Aligns the size after the limit, so the visible part is what gets centred or moved right,
    // not the part that is clipped away.
    const POINT ptOffset = GetAlignmentOffset(nSlotWidth, nSlotHeight, cw, ch);
    // The leading 0LL makes these sums 64-bit, so large margins cannot overflow on the way to
    // SetVisualOffset.
    SetVisualOffset(0LL + rcFinal.left + margin->left + ptOffset.x, 0LL + rcFinal.top + margin->top + ptOffset.y);
}

// Returns TRUE with a rectangle in the element's own coordinates, or FALSE with pClip untouched
// when no clip applies. An element that is not visible is left to the base class.
BOOL CKTKMarkupFrameworkElement::GetLayoutClip(RECT* pClip) const
{
    if (GetVisibility() != visibilityVisible)
        return CKTKMarkupUIElement::GetLayoutClip(pClip);
    const CKTKMarkupObject* pClipToBounds = GetValue(m_pClipToBoundsProperty);
    const BOOL bClipToBounds = pClipToBounds && *static_cast<const CKTKMarkupBool*>(pClipToBounds);
    // m_bNeedsClip only says that a clip may be needed; the sizes are compared again below and can
    // still lead to FALSE.
    if (!bClipToBounds && !m_bNeedsClip)
        return FALSE;
    // With no maximum, the render size stands in for it, so that axis does not count as limited.
    const int nLimitWidth = m_nMaxWidth == INT_MAX ? int(m_szRenderSize.cx) : m_nMaxWidth;
    const int nLimitHeight = m_nMaxHeight == INT_MAX ? int(m_szRenderSize.cy) : m_nMaxHeight;
    const BOOL bLimited = bClipToBounds || nLimitWidth < m_szRenderSize.cx || nLimitHeight < m_szRenderSize.cy;
    const int cw = std::min(int(m_szRenderSize.cx), m_nMaxWidth);
    const int ch = std::min(int(m_szRenderSize.cy), m_nMaxHeight);
    CKTKMarkupPtr<CKTKMarkupThickness> margin(GetThickness(m_pMarginProperty));
    const int nSlotWidth = std::max(
        0, LessMargin(static_cast<long long>(m_rcFinalRect.right) - m_rcFinalRect.left, MarginSum(margin->left, margin->right)));
    const int nSlotHeight = std::max(
        0, LessMargin(static_cast<long long>(m_rcFinalRect.bottom) - m_rcFinalRect.top, MarginSum(margin->top, margin->bottom)));
    const BOOL bOverflow = bClipToBounds || cw > nSlotWidth || ch > nSlotHeight;
    if (!bOverflow) {
        if (!bLimited)
            return FALSE;
        ::SetRect(pClip, 0, 0, nLimitWidth, nLimitHeight);
        return TRUE;
    }
    // Slot edges are shifted back by the offset. Content of 120 centred in a slot of 80 has offset
    // -20, so the clip runs from 20 to 100, the middle of the content.
    const POINT ptOffset = GetAlignmentOffset(nSlotWidth, nSlotHeight, cw, ch);
    ::SetRect(pClip, -ptOffset.x, -ptOffset.y, nSlotWidth - ptOffset.x, nSlotHeight - ptOffset.y);
    // When the maximum applies too, only the part inside both the slot and the limit is left.
    if (bLimited) {
        const RECT rcLimit{0, 0, nLimitWidth, nLimitHeight};
        RECT rcSlot = *pClip;
        ::IntersectRect(pClip, &rcSlot, &rcLimit);
    }
    return TRUE;
}

SIZE CKTKMarkupFrameworkElement::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                                 int /*nAvailableHeight*/)
{
    // An element without content asks for nothing; MeasureCore still raises this to the minimum
    // size.
    return {0, 0};
}

SIZE CKTKMarkupFrameworkElement::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    // Accepts the whole size offered, which then becomes the render size.
    return {nFinalWidth, nFinalHeight};
}

// The base class and the triggers see the new value before layout is invalidated. The flags are
// tested separately, so one property can ask for several kinds of update.
void CKTKMarkupFrameworkElement::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty,
                                                   CKTKMarkupObject* pOldValue, CKTKMarkupObject* pNewValue)
{
    CKTKMarkupUIElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    UpdateTriggers(pProperty, pNewValue);
    const DWORD dwFlags = pProperty->GetFlags();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsMeasure)
        InvalidateMeasure();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsArrange)
        InvalidateArrange();
    if (dwFlags & CKTKMarkupPropertyMetadata::flagAffectsRender)
        InvalidateVisual();
}
