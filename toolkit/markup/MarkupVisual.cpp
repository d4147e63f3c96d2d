/*
 * Hit-tests, draws and bounds a tree of visuals by recursion, each level moving from its parent's
 * coordinates to its own by taking off m_ptVisualOffset. InputHitTest and Render both drop a whole
 * subtree when the point or the clip box misses m_rcBoundRect. UpdateBoundingRect therefore has to
 * run after a size, an offset or the set of children changes, or visible parts are neither drawn
 * nor hit.
 */
#include "toolkit/markup/MarkupVisual.h"

#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>

namespace {

// A rectangle moved by an offset, in 64 bits: edges that pass an end of the
// int range stop there, so that what lies wholly beyond becomes empty.
RECT MovedRect(const RECT& rc, long long dx, long long dy)
{
    return {KTKClampToInt(rc.left + dx), KTKClampToInt(rc.top + dy), KTKClampToInt(rc.right + dx),
            KTKClampToInt(rc.bottom + dy)};
}

} // namespace

void CKTKMarkupVisual::SetVisualOffset(long long x, long long y)
{
    m_ptVisualOffset = {static_cast<LONG>(std::clamp<long long>(x, -INT_MAX, INT_MAX)),
                        static_cast<LONG>(std::clamp<long long>(y, -INT_MAX, INT_MAX))};
}

CKTKMarkupInputElement* CKTKMarkupVisual::InputHitTestOverride(int /*x*/, int /*y*/)
{
    return this;
}

CKTKMarkupInputElement* CKTKMarkupVisual::InputHitTest(int x, int y)
{
    // A point and an offset at opposite ends of the int range lie further
    // apart than an int holds: such a point is outside every element.
    const long long px = 0LL + x - m_ptVisualOffset.x;
    const long long py = 0LL + y - m_ptVisualOffset.y;
    if (px != KTKClampToInt(px) || py != KTKClampToInt(py))
        return nullptr;
    const POINT pt{static_cast<LONG>(px), static_cast<LONG>(py)};
    if (!::PtInRect(&m_rcBoundRect, pt))
        return nullptr;
    RECT rcClip{};
    if (GetLayoutClip(&rcClip) && !::PtInRect(&rcClip, pt))
        return nullptr;
    // Render draws children in ascending order, so the last one lies on top and is asked first.
    for (int i = GetVisualChildrenCount() - 1; i >= 0; --i) {
        CKTKMarkupVisual* pChild = GetVisualChild(i);
        if (CKTKMarkupInputElement* pHit = pChild ? pChild->InputHitTest(pt.x, pt.y) : nullptr)
            return pHit;
    }
    // The bounding rectangle may reach beyond the element because of its children; the element
    // itself is hit only within its render size. PtInRect leaves out the right and bottom edges,
    // so a width of 100 takes x from 0 to 99.
    const RECT rcRender{0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    return ::PtInRect(&rcRender, pt) ? InputHitTestOverride(pt.x, pt.y) : nullptr;
}

void CKTKMarkupVisual::OnRenderSkipped(CKTKMarkupDrawingContext* pDC)
{
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        if (CKTKMarkupVisual* pChild = GetVisualChild(i))
            pChild->OnRenderSkipped(pDC);
    }
}

void CKTKMarkupVisual::Render(CKTKMarkupDrawingContext* pDC)
{
    // A clip box from 0 to 100 and an offset of 30 give a visible range of -30 to 70 in local
    // coordinates.
    const RECT rcVisible = MovedRect(pDC->GetClipBox(), -m_ptVisualOffset.x, -m_ptVisualOffset.y);
    RECT rcTest{};
    if (!::IntersectRect(&rcTest, &m_rcBoundRect, &rcVisible)) {
        OnRenderSkipped(pDC);
        return;
    }
    RECT rcClip{};
    const BOOL bClip = GetLayoutClip(&rcClip);
    if (bClip) {
        RECT rcClipped{};
        // An empty layout clip hides the element and its children. The skipped paths return before
        // the origin moves, so they have nothing to undo.
        if (::IsRectEmpty(&rcClip) || !::IntersectRect(&rcClipped, &rcVisible, &rcClip) ||
            !::IntersectRect(&rcTest, &rcClipped, &m_rcBoundRect)) {
            OnRenderSkipped(pDC);
            return;
        }
    }
    pDC->OffsetOrigin(m_ptVisualOffset);
    HRGN hSaved = nullptr;
    if (bClip) {
        hSaved = pDC->SaveClip();
        pDC->IntersectClip(rcClip);
    }
    OnRender(pDC);
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        if (CKTKMarkupVisual* pChild = GetVisualChild(i))
            pChild->Render(pDC);
    }
    // The focus visual comes after the children, so it is drawn over them, but still under the
    // layout clip.
    const CKTKMarkupObject* pFocused = GetValue(m_pIsKeyboardFocusedProperty);
    if (pFocused && BOOL(*static_cast<const CKTKMarkupBool*>(pFocused)))
        OnRenderFocusVisual(pDC);
    if (bClip)
        pDC->RestoreClip(hSaved);
    pDC->OffsetOrigin({-m_ptVisualOffset.x, -m_ptVisualOffset.y});
}

void CKTKMarkupVisual::UpdateBoundingRect()
{
    m_rcBoundRect = {0, 0, m_szRenderSize.cx, m_szRenderSize.cy};
    for (int i = 0; i < GetVisualChildrenCount(); ++i) {
        CKTKMarkupVisual* pChild = GetVisualChild(i);
        if (!pChild)
            continue;
        // The child's rectangle must be current before it is moved into this element's coordinates
        // and joined. UnionRect ignores an empty rectangle, so a child without area does not
        // stretch the result.
        pChild->UpdateBoundingRect();
        const RECT rcChild = MovedRect(pChild->m_rcBoundRect, pChild->m_ptVisualOffset.x, pChild->m_ptVisualOffset.y);
        RECT rcUnion{};
        ::UnionRect(&rcUnion, &m_rcBoundRect, &rcChild);
        m_rcBoundRect = rcUnion;
    }
}

CKTKMarkupVisual* CKTKMarkupVisual::GetVisualParent() const
{
    for (CKTKMarkupObject* pObject = m_pLogicalParent; pObject; pObject = pObject->GetLogicalParent()) {
        if (pObject->IsKindOf(type))
            return static_cast<CKTKMarkupVisual*>(pObject);
    }
    return nullptr;
}
