/*
 * Shows one content element through a viewport that may be smaller than the content, with scroll
 * bars and a corner gripper made on demand. Measuring decides which bars exist and creates or
 * releases them; arranging then gives the bars their range, cuts offsets that are too large and
 * places the content shifted back by the offsets. Scroll commands and wheel turns end in
 * SetOffset, which stores the new offset and invalidates the arrangement, so the content moves
 * only with the next arrange. Arranging relies on the bars and desired sizes left by the measure
 * before it.
 */
#include "toolkit/markup/MarkupScrollBar.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupRoutedEvent.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace {

constexpr int kLineStep = 16;
// Three line steps, applied once per wheel event whatever the size of its delta.
constexpr int kWheelStep = 48;

// Drops a bar or the gripper that is no longer shown.
template <class T>
void ReleaseChild(T*& pChild)
{
    if (!pChild)
        return;
    // The parent link is cut while our reference still stands. The pointer is cleared last,
    // because the other methods take null to mean that the child is not shown.
    pChild->SetLogicalParent(nullptr);
    pChild->Release();
    pChild = nullptr;
}

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupScrollViewer::m_pVerticalScrollBarVisibilityProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupScrollViewer::m_pHorizontalScrollBarVisibilityProperty = nullptr;

// No default values are given here. MeasureOverride supplies the fallbacks: visible for the
// vertical bar, disabled for the horizontal one.
void CKTKMarkupScrollViewer::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pVerticalScrollBarVisibilityProperty = CKTKMarkupDependencyProperty::Register(L"VerticalScrollBarVisibility",
        CKTKMarkupEnum::type, type,
        new Metadata(nullptr, &CKTKMarkupBuilder::ConvertScrollBarVisibility, Metadata::flagAffectsMeasure));
    m_pHorizontalScrollBarVisibilityProperty = CKTKMarkupDependencyProperty::Register(
        L"HorizontalScrollBarVisibility", CKTKMarkupEnum::type, type,
        new Metadata(nullptr, &CKTKMarkupBuilder::ConvertScrollBarVisibility, Metadata::flagAffectsMeasure));
}

CKTKMarkupScrollViewer::CKTKMarkupScrollViewer()
{
    // Content is arranged at its full size, which may exceed the viewer, so without clipping it
    // would paint outside.
    SetValue(m_pClipToBoundsProperty, CKTKMarkupBool::CreateTrueValue());
}

CKTKMarkupScrollViewer::~CKTKMarkupScrollViewer()
{
    ReleaseChild(m_pVerticalBar);
    ReleaseChild(m_pHorizontalBar);
    ReleaseChild(m_pGripper);
}

CKTKMarkupUIElement* CKTKMarkupScrollViewer::GetContent() const
{
    // The content property may hold an object that is no UI element; it is then treated as no
    // content.
    CKTKMarkupObject* pContent = GetValue(m_pContentProperty);
    return pContent && pContent->IsKindOf(CKTKMarkupUIElement::type) ? static_cast<CKTKMarkupUIElement*>(pContent)
                                                                       : nullptr;
}

int CKTKMarkupScrollViewer::GetVisualChildrenCount() const
{
    // Must count the same four slots that GetVisualChild walks.
    return (GetContent() ? 1 : 0) + (m_pVerticalBar ? 1 : 0) + (m_pHorizontalBar ? 1 : 0) + (m_pGripper ? 1 : 0);
}

CKTKMarkupVisual* CKTKMarkupScrollViewer::GetVisualChild(int nIndex) const
{
    // Absent children are skipped, so indexes have no gaps: with content and only a horizontal
    // bar, index 1 is that bar. An index out of range gives null.
    CKTKMarkupVisual* children[] = {GetContent(), m_pVerticalBar, m_pHorizontalBar, m_pGripper};
    for (CKTKMarkupVisual* pChild : children) {
        if (!pChild)
            continue;
        if (nIndex-- == 0)
            return pChild;
    }
    return nullptr;
}

CKTKMarkupScrollBar* CKTKMarkupScrollViewer::EnsureBar(CKTKMarkupScrollBar*& pBar, BOOL bVertical)
{
    // An existing bar is kept with its state. The orientation is set only on creation, and pBar
    // refers to the member itself, so the new bar is stored there.
    if (!pBar) {
        pBar = m_pMarkupContext ? static_cast<CKTKMarkupScrollBar*>(m_pMarkupContext->CreateObject(
                                      CKTKMarkupScrollBar::type))
                                : new CKTKMarkupScrollBar;
        pBar->SetVertical(bVertical);
        pBar->SetLogicalParent(this);
    }
    return pBar;
}

int CKTKMarkupScrollViewer::GetMaxOffset(const CKTKMarkupScrollBar* pBar)
{
    if (!pBar)
        return 0;
    const SCROLLINFO& info = pBar->GetScrollInfo();
    // The range ends at the last pixel, so content of 500 in a viewport of 200 has nMax 499 and
    // nPage 200, and the greatest offset is 499 - 199 = 300. A page of 0 is treated like a page of
    // 1.
    return std::max(info.nMax - std::max(int(info.nPage) - 1, 0), 0);
}

void CKTKMarkupScrollViewer::Scroll(BOOL bVertical, int nCommand, int nPosition)
{
    CKTKMarkupScrollBar* pBar = bVertical ? m_pVerticalBar : m_pHorizontalBar;
    if (!pBar)
        return;
    const SCROLLINFO& info = pBar->GetScrollInfo();
    const int p = info.nPos;
    const int g = int(info.nPage);
    const int m = GetMaxOffset(pBar);
    // Commands not listed below leave the bar's present position as the target.
    int nOffset = p;
    switch (nCommand) {
    case SB_LINEUP:
        nOffset = std::max(p - kLineStep, 0);
        break;
    case SB_LINEDOWN:
        // Added in 64 bits, as a position near the end of the int range would overflow.
        nOffset = static_cast<int>(std::min(0LL + p + kLineStep, 0LL + m));
        break;
    case SB_PAGEUP:
        nOffset = std::max(p - g, 0);
        break;
    case SB_PAGEDOWN:
        nOffset = std::min(p + g, m);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Taken as given; SetOffset and the next arrange bring it into range.
        nOffset = nPosition;
        break;
    case SB_TOP:
        nOffset = 0;
        break;
    case SB_BOTTOM:
        nOffset = m;
        break;
    default:
        break;
    }
    if (bVertical)
        SetVerticalOffset(nOffset);
    else
        SetHorizontalOffset(nOffset);
}

void CKTKMarkupScrollViewer::SetOffset(int& nOffset, const CKTKMarkupScrollBar* pBar, int nValue)
{
    // Before the first arrange the bars know no range yet.
    if (!m_bNeverArranged && !m_bArrangeDirty)
        nValue = std::min(nValue, GetMaxOffset(pBar));
    // The lower limit is applied even when the upper one has to wait for arrangeBar to cut the
    // stored offset.
    nValue = std::max(nValue, 0);
    if (nValue == nOffset)
        return;
    nOffset = nValue;
    // The content's size does not depend on the offset, so no new measure is asked for.
    InvalidateArrange();
}

void CKTKMarkupScrollViewer::SetVerticalOffset(int nOffset)
{
    SetOffset(m_nVerticalOffset, m_pVerticalBar, nOffset);
}

void CKTKMarkupScrollViewer::SetHorizontalOffset(int nOffset)
{
    SetOffset(m_nHorizontalOffset, m_pHorizontalBar, nOffset);
}

void CKTKMarkupScrollViewer::OnMouseWheel(CKTKMarkupMouseWheelEventArgs* pArgs)
{
    // Only the sign of the delta counts: a negative one moves 48 pixels down.
    const long long nOffset = 0LL + m_nVerticalOffset + (pArgs->m_nDelta < 0 ? kWheelStep : -kWheelStep);
    SetVerticalOffset(KTKClampToInt(nOffset));
    // Set even when the offset is already at its end and nothing moves.
    pArgs->m_bHandled = TRUE;
}

SIZE CKTKMarkupScrollViewer::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth,
                                             int nAvailableHeight)
{
    CKTKMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return {0, 0};
    const int nVertical = GetEnumValue(m_pVerticalScrollBarVisibilityProperty, visibilityVisible);
    int v = nVertical;
    int h = GetEnumValue(m_pHorizontalScrollBarVisibilityProperty, visibilityDisabled);
    // e and f are the width and height offered to the content; g and k below are what the bars
    // take from them.
    int e = h != visibilityDisabled ? kUnbounded : nAvailableWidth;
    // Content that may scroll, as an Auto viewer's may, is offered its
    // whole height, as it is its whole width when it may scroll sideways.
    int f = nVertical != visibilityDisabled ? kUnbounded : nAvailableHeight;

    // A trial measure at unbounded height tells whether the content is too tall. Content exactly
    // as tall as the viewer gets no bar.
    if (v == visibilityAuto) {
        pContent->Measure(pDC, e, kUnbounded);
        v = pContent->GetDesiredSize().cy > nAvailableHeight ? visibilityVisible : visibilityDisabled;
    }
    int g = 0;
    if (v == visibilityVisible) {
        EnsureBar(m_pVerticalBar, TRUE)->Measure(pDC, nAvailableWidth, nAvailableHeight);
        g = m_pVerticalBar->GetDesiredSize().cx;
        if (e != kUnbounded)
            e = std::max(e - g, 0);
    } else {
        ReleaseChild(m_pVerticalBar);
        // Without a bar the user could not scroll back, so the content returns to its start.
        m_nVerticalOffset = 0;
    }

    // Decided after the vertical bar, whose width is already lost: with 200 available and a bar of
    // 17, content wider than 183 needs the horizontal bar.
    if (h == visibilityAuto) {
        pContent->Measure(pDC, e, f);
        h = pContent->GetDesiredSize().cx > nAvailableWidth - g ? visibilityVisible : visibilityDisabled;
    }
    int k = 0;
    if (h == visibilityVisible) {
        EnsureBar(m_pHorizontalBar, FALSE)->Measure(pDC, nAvailableWidth, nAvailableHeight);
        k = m_pHorizontalBar->GetDesiredSize().cy;
        if (f != kUnbounded)
            f = std::max(f - k, 0);
    } else {
        ReleaseChild(m_pHorizontalBar);
        m_nHorizontalOffset = 0;
    }

    if (m_pVerticalBar && m_pHorizontalBar) {
        if (!m_pGripper) {
            m_pGripper = m_pMarkupContext ? static_cast<CKTKMarkupScrollBarGripper*>(m_pMarkupContext->CreateObject(
                                                CKTKMarkupScrollBarGripper::type))
                                          : new CKTKMarkupScrollBarGripper;
            m_pGripper->SetLogicalParent(this);
        }
    } else {
        ReleaseChild(m_pGripper);
    }

    // The trial measures may have used other limits, so the content is measured again with the
    // final ones. ArrangeOverride reads the size this leaves.
    pContent->Measure(pDC, e, f);
    const SIZE szContent = pContent->GetDesiredSize();
    return {int(std::min<long long>(nAvailableWidth, (long long)szContent.cx + g)),
            int(std::min<long long>(nAvailableHeight, (long long)szContent.cy + k))};
}

SIZE CKTKMarkupScrollViewer::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CKTKMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return {nFinalWidth, nFinalHeight};
    const SIZE szContent = pContent->GetDesiredSize();
    const int nBarWidth = m_pVerticalBar ? m_pVerticalBar->GetDesiredSize().cx : 0;
    const int nBarHeight = m_pHorizontalBar ? m_pHorizontalBar->GetDesiredSize().cy : 0;
    const int vw = nFinalWidth - nBarWidth;
    const int vh = nFinalHeight - nBarHeight;

    // nOffset refers to the member, so the correction lasts: with content 500, viewport 200 and
    // offset 350 it becomes 300. Content smaller than the viewport brings it to 0.
    auto arrangeBar = [](CKTKMarkupScrollBar* pBar, int& nOffset, int nContent, int nViewport, const RECT& rc) {
        if (nOffset > 0 && 0LL + nOffset + nViewport > nContent)
            nOffset = KTKClampToInt(std::max(0LL + nContent - nViewport, 0LL));
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, nContent - 1, UINT(std::max(nViewport, 0)), nOffset, 0};
        pBar->SetScrollInfo(info);
        pBar->Arrange(rc);
    };
    // Both bars stop short of the corner, which the gripper fills.
    if (m_pVerticalBar)
        arrangeBar(m_pVerticalBar, m_nVerticalOffset, szContent.cy, vh, {nFinalWidth - nBarWidth, 0, nFinalWidth, vh});
    if (m_pHorizontalBar) {
        arrangeBar(m_pHorizontalBar, m_nHorizontalOffset, szContent.cx, vw,
                   {0, nFinalHeight - nBarHeight, vw, nFinalHeight});
    }
    if (m_pGripper)
        m_pGripper->Arrange({nFinalWidth - nBarWidth, nFinalHeight - nBarHeight, nFinalWidth, nFinalHeight});
    // The content gets at least the whole viewport. This must follow arrangeBar, which may have
    // lowered the offsets used for the shift.
    RECT rcContent{0, 0, std::max(vw, int(szContent.cx)), std::max(vh, int(szContent.cy))};
    ::OffsetRect(&rcContent, -m_nHorizontalOffset, -m_nVerticalOffset);
    pContent->Arrange(rcContent);
    return {nFinalWidth, nFinalHeight};
}
