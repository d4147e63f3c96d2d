/*
 * Lays out markup elements in two cached passes. Measure asks MeasureCore for the desired size and
 * Arrange gives ArrangeCore the final rectangle; both skip the work when nothing has changed since
 * the last call. InvalidateMeasure and InvalidateArrange redo a pass with the sizes remembered
 * from it, so they do nothing before the first one. A changed desired size climbs from parent to
 * parent until one keeps its size, or the top is reached and the context is told.
 */
#include "toolkit/markup/MarkupVisual.h"

#include <optional>

#include "framework/Exceptions.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

namespace {

// Runs a measure in a measuring context of its own. Without a DC (GDI
// exhausted) nothing is measured now, as the convenience functions measure
// nothing: these measures start inside window procedures, where a throw
// would become one error box per paint.
template <class Measure>
BOOL MeasureInOwnContext(CKTKMarkupContext* pContext, Measure measure)
{
    // Optional so that only the constructor stands inside the try: an exception from the measure
    // itself passes through.
    std::optional<CKTKMarkupDrawingContext> dc;
    try {
        dc.emplace(pContext);
    } catch (CResourceException* e) {
        e->Delete();
        return FALSE;
    }
    measure(&*dc);
    return TRUE;
}

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupUIElement::m_pClipToBoundsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUIElement::m_pVisibilityProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUIElement::m_pFocusableProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupUIElement::m_pIsEnabledProperty = nullptr;

void CKTKMarkupUIElement::RegisterProperties()
{
    m_pClipToBoundsProperty = CKTKMarkupDependencyProperty::Register(L"ClipToBounds", CKTKMarkupBool::type, type);
    m_pVisibilityProperty = CKTKMarkupDependencyProperty::Register(L"Visibility", CKTKMarkupEnum::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertVisibility,
                                       CKTKMarkupPropertyMetadata::flagAffectsMeasure));
    m_pFocusableProperty = CKTKMarkupDependencyProperty::Register(L"Focusable", CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateFalseValue()));
    m_pIsEnabledProperty = CKTKMarkupDependencyProperty::Register(L"IsEnabled", CKTKMarkupBool::type, type,
        new CKTKMarkupPropertyMetadata(CKTKMarkupBool::CreateTrueValue()));
}

int CKTKMarkupUIElement::GetVisibility() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pVisibilityProperty);
    return pValue ? int(*static_cast<const CKTKMarkupEnum*>(pValue)) : visibilityVisible;
}

// FALSE means no clip; an element that is not visible gets an empty one, so nothing of it shows.
BOOL CKTKMarkupUIElement::GetLayoutClip(RECT* pClip) const
{
    if (GetVisibility() == visibilityVisible)
        return FALSE;
    ::SetRectEmpty(pClip);
    return TRUE;
}

void CKTKMarkupUIElement::ArrangeCore(const RECT& rcFinal)
{
    m_szRenderSize = {rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top};
}

SIZE CKTKMarkupUIElement::MeasureCore(CKTKMarkupDrawingContext* /*pDC*/, int /*nAvailableWidth*/,
                                      int /*nAvailableHeight*/)
{
    return {0, 0};
}

void CKTKMarkupUIElement::Measure(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    if (GetVisibility() == visibilityCollapsed) {
        m_szDesiredSize = {0, 0};
        m_szPreviousAvailableSize = {nAvailableWidth, nAvailableHeight};
        // Left dirty so that the element is really measured once it is shown again, even at the
        // same available size; that size is stored for InvalidateMeasureCore to measure with.
        m_bMeasureDirty = TRUE;
        m_bNeverMeasured = FALSE;
        return;
    }
    // After a normal measure at 200 by 100, a second call with 200 by 100 returns here, while one
    // with 180 by 100 goes on.
    if (!m_bMeasureDirty && !m_bNeverMeasured && nAvailableWidth == m_szPreviousAvailableSize.cx &&
        nAvailableHeight == m_szPreviousAvailableSize.cy && !pDC->ForceRemeasure())
        return;
    m_bNeverMeasured = FALSE;
    // A new measure can change the layout inside an unchanged rectangle, so the next Arrange must
    // not skip.
    m_bArrangeDirty = TRUE;
    m_bMeasureInProgress = TRUE;
    m_szDesiredSize = MeasureCore(pDC, nAvailableWidth, nAvailableHeight);
    m_szPreviousAvailableSize = {nAvailableWidth, nAvailableHeight};
    m_bMeasureInProgress = FALSE;
    // A forced measure doesn't count as cached: the element stays dirty and the next Measure runs
    // again.
    m_bMeasureDirty = pDC->ForceRemeasure();
}

void CKTKMarkupUIElement::Arrange(const RECT& rcFinal)
{
    if (GetVisibility() == visibilityCollapsed) {
        m_bNeverArranged = FALSE;
    } else {
        // An element arranged before its first measure is measured to the rectangle's size. If no
        // drawing context can be made, arranging goes on with the desired size it has.
        if (m_bNeverMeasured) {
            MeasureInOwnContext(m_pMarkupContext, [&](CKTKMarkupDrawingContext* pDC) {
                Measure(pDC, rcFinal.right - rcFinal.left, rcFinal.bottom - rcFinal.top);
            });
        }
        if (m_bArrangeDirty || m_bNeverArranged || !::EqualRect(&rcFinal, &m_rcFinalRect)) {
            m_bNeverArranged = FALSE;
            m_bArrangeInProgress = TRUE;
            ArrangeCore(rcFinal);
            m_bArrangeInProgress = FALSE;
            UpdateBoundingRect();
        }
    }
    m_bArrangeDirty = FALSE;
    m_rcFinalRect = rcFinal;
}

void CKTKMarkupUIElement::InvalidateArrange()
{
    // A call from within ArrangeCore is ignored, as it would start the same arrange again.
    if (m_bArrangeInProgress || m_bNeverArranged)
        return;
    m_bArrangeDirty = TRUE;
    Arrange(m_rcFinalRect);
    InvalidateVisual();
}

void CKTKMarkupUIElement::InvalidateVisual()
{
    if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateVisual(this);
}

void CKTKMarkupUIElement::InvalidateMeasure()
{
    // Elements the builder is still filling have nothing to lay out again.
    if (m_bMeasureInProgress || m_bNeverMeasured)
        return;
    if (MeasureInOwnContext(m_pMarkupContext, [this](CKTKMarkupDrawingContext* pDC) { InvalidateMeasureCore(pDC); }))
        return;
    // Not measured now: this element and every parent are marked, so that
    // the next layout from the root reaches the change, and the host is
    // asked for that layout.
    CKTKMarkupUIElement* pElement = this;
    for (;;) {
        pElement->MarkMeasureDirty();
        CKTKMarkupVisual* pParent = pElement->GetVisualParent();
        if (!pParent || !pParent->IsKindOf(type))
            break;
        pElement = static_cast<CKTKMarkupUIElement*>(pParent);
    }
    // pElement is now the topmost element of the chain.
    if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateArrange(pElement);
}

void CKTKMarkupUIElement::MarkMeasureDirty()
{
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
}

// Measures at the last available size. If a text grows from 40 by 16 to 60 by 16 and its panel
// still wants 200 by 100, the panel is arranged in its old rectangle and repainted, and the climb
// ends there.
void CKTKMarkupUIElement::InvalidateMeasureCore(CKTKMarkupDrawingContext* pDC)
{
    if (m_bMeasureInProgress || m_bNeverMeasured)
        return;
    const SIZE szOld = m_szDesiredSize;
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    Measure(pDC, m_szPreviousAvailableSize.cx, m_szPreviousAvailableSize.cy);
    if (szOld.cx == m_szDesiredSize.cx && szOld.cy == m_szDesiredSize.cy) {
        Arrange(m_rcFinalRect);
        InvalidateVisual();
        return;
    }
    // Set again after Measure, which normally clears the measure mark, so that the parent's own
    // measure and arrange don't skip this element.
    m_bMeasureDirty = TRUE;
    m_bArrangeDirty = TRUE;
    CKTKMarkupVisual* pParent = GetVisualParent();
    if (pParent && pParent->IsKindOf(type))
        static_cast<CKTKMarkupUIElement*>(pParent)->InvalidateMeasureCore(pDC);
    else if (m_pMarkupContext)
        m_pMarkupContext->OnInvalidateArrange(this);
}
