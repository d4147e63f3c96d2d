/*
 * Lays out and draws the simple containers: those with a single child, a canvas that places
 * children by attached offsets, and a holder for a real window. Measuring comes first and records
 * what each child wants; arranging then hands out rectangles, and the canvas relies on the sizes
 * recorded before. The border reads its sides through the same clamping helper in measuring,
 * arranging and drawing, so that child, frame and background agree. The window holder draws
 * nothing itself: its window is moved and shown while rendering, and hidden when rendering is
 * skipped and no part of it is left in view.
 */
#include "toolkit/markup/MarkupDecorator.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>

namespace {

// A border's thickness, padding or corner radii with the sides below 0
// counted as none: a negative side would report a negative size, and a
// negative side or radius would spread the frame or the background past
// the border. Takes the reference given.
CKTKMarkupPtr<CKTKMarkupThickness> NoneBelowZero(CKTKMarkupThickness* pThickness)
{
    // Owning the reference at once means it is released on the second path too, where a different
    // object is returned.
    CKTKMarkupPtr<CKTKMarkupThickness> held(pThickness);
    if (held->left >= 0 && held->top >= 0 && held->right >= 0 && held->bottom >= 0)
        return held;
    // A new object is made and the given one left as it is, since that may be the value the
    // property itself holds. Sides of -5, 3, 0, 2 become 0, 3, 0, 2.
    return CKTKMarkupPtr<CKTKMarkupThickness>(new CKTKMarkupThickness(
        std::max(0, held->left), std::max(0, held->top), std::max(0, held->right), std::max(0, held->bottom)));
}

} // namespace

// Detaches the child as well as releasing it: a child kept alive by another reference must not
// point to a destroyed parent.
CKTKMarkupDecorator::~CKTKMarkupDecorator()
{
    SetChild(nullptr);
}

// Takes over the caller's reference to pChild: none is added here, and it is released when the
// child is replaced or the decorator destroyed. The old child is let go before the new one is
// stored, so handing in the current child again takes a reference of its own. Null just removes
// the child.
void CKTKMarkupDecorator::SetChild(CKTKMarkupUIElement* pChild)
{
    if (m_pChild) {
        m_pChild->SetLogicalParent(nullptr);
        m_pChild->Release();
    }
    m_pChild = pChild;
    if (m_pChild)
        m_pChild->SetLogicalParent(this);
}

// Adds the content found in markup. pContent must not be null. Both checks rely on
// ThrowBuilderException not returning, since the code after them casts and stores the object. On
// success the reference to pContent passes to the decorator through SetChild.
void CKTKMarkupDecorator::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    LPCWSTR lpszClass = GetType()->GetClassName();
    if (!pContent->IsKindOf(CKTKMarkupUIElement::type)) {
        pBuilder->ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CKTKMarkupUIElement'",
            pContent->GetType()->GetClassName(), lpszClass);
    }
    // SetChild would quietly replace the first child, so a second one in the markup has to be
    // refused here.
    if (m_pChild) {
        pBuilder->ThrowBuilderException(L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.",
                                        lpszClass, pContent->GetType()->GetClassName(), lpszClass);
    }
    SetChild(static_cast<CKTKMarkupUIElement*>(pContent));
}

// The page adds nothing of its own: the child is offered all the room, and its wish becomes the
// page's.
SIZE CKTKMarkupPage::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    if (!m_pChild)
        return {0, 0};
    m_pChild->Measure(pDC, nAvailableWidth, nAvailableHeight);
    return m_pChild->GetDesiredSize();
}

// The child gets the whole page whatever size it asked for.
SIZE CKTKMarkupPage::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    if (m_pChild)
        m_pChild->Arrange({0, 0, nFinalWidth, nFinalHeight});
    return {nFinalWidth, nFinalHeight};
}

// Null until RegisterProperties has run, which must happen before any border is measured, arranged
// or drawn, as all of these read values through them.
CKTKMarkupDependencyProperty* CKTKMarkupBorder::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupBorder::m_pPaddingProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupBorder::m_pBorderThicknessProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupBorder::m_pBorderBrushProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupBorder::m_pCornerRadiusProperty = nullptr;

// Padding and border thickness change the room left for the child, so they call for a new measure.
// Brushes and corner radii change only the picture, so a repaint is enough. The brushes default to
// null, which means that part is not painted.
void CKTKMarkupBorder::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pBackgroundProperty = CKTKMarkupDependencyProperty::Register(L"Background", CKTKMarkupBrush::type, type,
        new Metadata(nullptr, Metadata::flagAffectsRender));
    m_pPaddingProperty = CKTKMarkupDependencyProperty::Register(L"Padding", CKTKMarkupThickness::type, type,
        new Metadata(CKTKMarkupThickness::CreateZeroValue(), Metadata::flagAffectsMeasure));
    m_pBorderThicknessProperty = CKTKMarkupDependencyProperty::Register(L"BorderThickness",
        CKTKMarkupThickness::type, type,
        new Metadata(CKTKMarkupThickness::CreateZeroValue(), Metadata::flagAffectsMeasure));
    m_pBorderBrushProperty = CKTKMarkupDependencyProperty::Register(L"BorderBrush", CKTKMarkupBrush::type, type,
        new Metadata(nullptr, Metadata::flagAffectsRender));
    // A thickness object is reused to hold four radii: left is the top left corner, top the top
    // right, right the bottom right and bottom the bottom left.
    m_pCornerRadiusProperty = CKTKMarkupDependencyProperty::Register(L"CornerRadius", CKTKMarkupThickness::type,
        type, new Metadata(CKTKMarkupThickness::CreateZeroValue(), Metadata::flagAffectsRender));
}

// The child is measured in what border and padding leave over, and both are added back to its
// wish. With a border of 1 and padding of 4 on each side, ew is 10: of 100 available the child is
// offered 90, and if it wants 50 the result is 60.
SIZE CKTKMarkupBorder::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    const auto border = NoneBelowZero(GetThickness(m_pBorderThicknessProperty));
    const auto padding = NoneBelowZero(GetThickness(m_pPaddingProperty));
    // In 64 bits: sides set in code may be anywhere in the int range.
    const int ew = KTKClampToInt(0LL + border->left + border->right + padding->left + padding->right);
    const int eh = KTKClampToInt(0LL + border->top + border->bottom + padding->top + padding->bottom);
    // Without a child the border still asks for the room of its own sides.
    if (!m_pChild)
        return {ew, eh};
    // Sides thicker than the available room leave the child 0, never a negative size.
    m_pChild->Measure(pDC, std::max(0, nAvailableWidth - ew), std::max(0, nAvailableHeight - eh));
    const SIZE sz = m_pChild->GetDesiredSize();
    return {KTKClampToInt(0LL + sz.cx + ew), KTKClampToInt(0LL + sz.cy + eh)};
}

SIZE CKTKMarkupBorder::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    if (m_pChild) {
        const auto border = NoneBelowZero(GetThickness(m_pBorderThicknessProperty));
        const auto padding = NoneBelowZero(GetThickness(m_pPaddingProperty));
        // Border first, then padding, from the same clamped sides as in measuring, so the child
        // gets the place that was reckoned for it.
        const RECT rc = DeflateRect(DeflateRect({0, 0, nFinalWidth, nFinalHeight}, border.Get()), padding.Get());
        m_pChild->Arrange(rc);
    }
    return {nFinalWidth, nFinalHeight};
}

// Draws the frame first and then the background inside it. The order matters for the radii too:
// the frame needs the outer ones, which are reduced in place afterwards for the background.
void CKTKMarkupBorder::OnRender(CKTKMarkupDrawingContext* pDC)
{
    const int w = m_szRenderSize.cx;
    const int h = m_szRenderSize.cy;
    auto* pBorderBrush = static_cast<CKTKMarkupBrush*>(GetValue(m_pBorderBrushProperty));
    auto* pBackground = static_cast<CKTKMarkupBrush*>(GetValue(m_pBackgroundProperty));
    if (w <= 0 || h <= 0 || (!pBorderBrush && !pBackground))
        return;
    const auto corners = NoneBelowZero(GetThickness(m_pCornerRadiusProperty));
    const auto border = NoneBelowZero(GetThickness(m_pBorderThicknessProperty));
    const bool bRounded = corners->left || corners->top || corners->right || corners->bottom;
    // Each corner's radius twice (horizontal and vertical), clockwise from the top left.
    double radii[8] = {double(corners->left),  double(corners->left),  double(corners->top),    double(corners->top),
                       double(corners->right), double(corners->right), double(corners->bottom), double(corners->bottom)};
    const bool bFramed = border->left || border->top || border->right || border->bottom;
    if (bFramed && pBorderBrush)
        pDC->DrawFrame({0, 0, w, h}, pBorderBrush, border.Get(), bRounded ? radii : nullptr);
    // The background stays inside the border's sides even when there is no border brush; that band
    // is then left unpainted.
    const RECT rcInner{border->left, border->top, w - border->right, h - border->bottom};
    // Sides that together reach the full width or height leave no inner area to fill.
    if (!pBackground || rcInner.right <= rcInner.left || rcInner.bottom <= rcInner.top)
        return;
    if (bRounded) {
        // Each radius shrinks by half the left side, in whole pixels, and stops at 0. A radius of
        // 8 becomes 6 with a side of 4, and 7 with a side of 3, since 3 / 2 is 1. The left side
        // serves for all four corners.
        for (double& radius : radii)
            radius = std::max(0.0, radius - border->left / 2);
    }
    pDC->FillRectangle(rcInner, pBackground, bRounded ? radii : nullptr);
}

// A border without a background is not a mouse target in itself; one with any background brush is.
// The position plays no part here.
CKTKMarkupInputElement* CKTKMarkupBorder::InputHitTestOverride(int /*x*/, int /*y*/)
{
    return GetValue(m_pBackgroundProperty) ? this : nullptr;
}

CKTKMarkupDependencyProperty* CKTKMarkupCanvas::m_pTopProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupCanvas::m_pRightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupCanvas::m_pLeftProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupCanvas::m_pBottomProperty = nullptr;

// Attached properties, set on the children and not on the canvas. They are registered without
// metadata, and ArrangeOverride takes a null value to mean that the offset was not set.
void CKTKMarkupCanvas::RegisterProperties()
{
    m_pTopProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Top", CKTKMarkupInt::type, type);
    m_pRightProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Right", CKTKMarkupInt::type, type);
    m_pLeftProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Left", CKTKMarkupInt::type, type);
    m_pBottomProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"Bottom", CKTKMarkupInt::type, type);
}

// Children are measured without a limit, and the results are needed later, when ArrangeOverride
// reads their desired sizes. The canvas itself asks for no room, so its children never enlarge it.
SIZE CKTKMarkupCanvas::MeasureOverride(CKTKMarkupDrawingContext* pDC, int /*nAvailableWidth*/,
                                       int /*nAvailableHeight*/)
{
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        if (CKTKMarkupUIElement* pChild = GetChild(i))
            pChild->Measure(pDC, INT_MAX, INT_MAX);
    }
    return {0, 0};
}

SIZE CKTKMarkupCanvas::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    // Offsets are clamped as other lengths are, and edges are added in 64
    // bits, so a child's far edge never wraps before its near one.
    auto place = [](const CKTKMarkupObject* pNear, const CKTKMarkupObject* pFar, int nFinal, int nSize) {
        // The near offset wins: with both Left and Right set, Right is ignored and the child is
        // not stretched between them.
        if (pNear)
            return KTKClampMarkupLength(MarkupIntOf(pNear, 0));
        // Measured back from the far side: in a width of 200, a child 50 wide with Right at 10
        // starts at 200 - 10 - 50 = 140. The sum is done in double so that extreme values cannot
        // overflow an int.
        if (pFar)
            return KTKClampMarkupLength(double(nFinal) - KTKClampMarkupLength(MarkupIntOf(pFar, 0)) - nSize);
        return 0;
    };
    auto farEdge = [](int nNear, int nSize) {
        return KTKClampToInt(static_cast<long long>(nNear) + nSize);
    };
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupUIElement* pChild = GetChild(i);
        if (!pChild)
            continue;
        const SIZE sz = pChild->GetDesiredSize();
        const int x = place(pChild->GetValue(m_pLeftProperty), pChild->GetValue(m_pRightProperty), nFinalWidth, sz.cx);
        const int y = place(pChild->GetValue(m_pTopProperty), pChild->GetValue(m_pBottomProperty), nFinalHeight, sz.cy);
        pChild->Arrange({x, y, farEdge(x, sz.cx), farEdge(y, sz.cy)});
    }
    return {nFinalWidth, nFinalHeight};
}

// Only records the window and its wished size. The window is moved and shown at the next OnRender,
// and the one held before is left as it is.
void CKTKMarkupWindowContainer::SetWindow(HWND hWnd, int nDesiredWidth, int nDesiredHeight)
{
    m_hWnd = hWnd;
    m_nDesiredWidth = nDesiredWidth;
    m_nDesiredHeight = nDesiredHeight;
    InvalidateMeasure();
}

SIZE CKTKMarkupWindowContainer::MeasureOverride(CKTKMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                                int /*nAvailableHeight*/)
{
    return {m_nDesiredWidth, m_nDesiredHeight};
}

// Puts the window where the element lies in the host's client area. It is shown each time, because
// OnRenderSkipped may have hidden it, and never activated, so that a repaint does not take the
// focus.
void CKTKMarkupWindowContainer::OnRender(CKTKMarkupDrawingContext* pDC)
{
    if (!m_hWnd || !m_pMarkupContext)
        return;
    const RECT rc = m_pMarkupContext->GetClientBoundingRect(this);
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;
    if (pDC->m_hDWP) {
        // DeferWindowPos may return a different handle, which must replace the old one for the
        // next window in the batch.
        pDC->m_hDWP = ::DeferWindowPos(pDC->m_hDWP, m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left,
                                       rc.bottom - rc.top, kFlags);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, kFlags);
    }
}

// Carries the element's rectangle up the visual tree, cutting it at each level, and returns TRUE
// once nothing is left. A window 100 by 20 at offset 0, 300 in a parent that clips to 200 by 200
// becomes 0, 300, 100, 320 there, misses the clip and counts as clipped out.
BOOL CKTKMarkupWindowContainer::IsClippedOut() const
{
    RECT rc{0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    for (const CKTKMarkupVisual* pVisual = this; pVisual; pVisual = pVisual->GetVisualParent()) {
        RECT rcClip{};
        // The clip is applied before the offset, because it is in the visual's own coordinates and
        // the offset moves the rectangle into those of the parent.
        if (pVisual->GetLayoutClip(&rcClip)) {
            RECT rcInside{};
            if (!::IntersectRect(&rcInside, &rc, &rcClip))
                return TRUE;
            // The narrowed rectangle goes on, so that clips further up act only on the part still
            // visible.
            rc = rcInside;
        }
        const POINT pt = pVisual->GetVisualOffset();
        ::OffsetRect(&rc, pt.x, pt.y);
    }
    // The host's client area clips the tree last.
    HWND hWndOwner = m_pMarkupContext ? m_pMarkupContext->GetOwnerWindow() : nullptr;
    RECT rcClient{};
    if (hWndOwner && ::GetClientRect(hWndOwner, &rcClient)) {
        RECT rcInside{};
        return !::IntersectRect(&rcInside, &rc, &rcClient);
    }
    // Without a host client area to compare with, only an empty rectangle counts as out of view.
    return ::IsRectEmpty(&rc);
}

// The counterpart of OnRender, which shows the window again. The hiding takes effect at once,
// outside any deferred batch, and leaves size and position alone.
void CKTKMarkupWindowContainer::OnRenderSkipped(CKTKMarkupDrawingContext* /*pDC*/)
{
    // Outside the area being repainted is not outside the view: the window
    // stays where it is until it is really clipped or scrolled out, or has
    // left the host's client area.
    if (m_hWnd && IsClippedOut()) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
    }
}
