#pragma once
// The layers between input elements and framework elements. A visual has
// an offset in its parent, a render size, a bounding rectangle over itself
// and its visual children, is drawn by a recursive render walk and hit-
// tested from its topmost child down. A UI element adds the two-pass
// layout: measure to a desired size, arrange into a final rectangle, with
// dirty flags, so that unchanged parts are not laid out again, and
// invalidation that ends in the host window.

#include "toolkit/markup/MarkupInputElement.h"

#include <climits>

class CKTKMarkupDrawingContext;

class CKTKMarkupVisual : public CKTKMarkupInputElement {
    DECLARE_MARKUPCLASS(CKTKMarkupVisual)

public:
    int GetLogicalChildrenCount() const override { return GetVisualChildrenCount(); }
    CKTKMarkupObject* GetLogicalChild(int nIndex) const override { return GetVisualChild(nIndex); }
    CKTKMarkupInputElement* InputHitTest(int x, int y) override;

    virtual int GetVisualChildrenCount() const { return 0; }
    // Borrowed.
    virtual CKTKMarkupVisual* GetVisualChild(int /*nIndex*/) const { return nullptr; }
    // TRUE with the clip (local coordinates) when the element is clipped.
    virtual BOOL GetLayoutClip(RECT* /*pClip*/) const { return FALSE; }
    virtual void OnRender(CKTKMarkupDrawingContext* /*pDC*/) {}
    virtual void OnRenderFocusVisual(CKTKMarkupDrawingContext* /*pDC*/) {}
    // (x, y) in local coordinates.
    virtual CKTKMarkupInputElement* InputHitTestOverride(int x, int y);
    // Told instead of OnRender when the element lies outside the clip.
    virtual void OnRenderSkipped(CKTKMarkupDrawingContext* pDC);

    // Draws the element and its children; the drawing context's clip box
    // is in the parent's coordinates.
    void Render(CKTKMarkupDrawingContext* pDC);
    void UpdateBoundingRect();
    // The nearest logical ancestor that is a visual, or null.
    CKTKMarkupVisual* GetVisualParent() const;

    POINT GetVisualOffset() const { return m_ptVisualOffset; }
    SIZE GetRenderSize() const { return m_szRenderSize; }
    const RECT& GetBoundingRect() const { return m_rcBoundRect; }

protected:
    // Held to -INT_MAX..INT_MAX, so that the offset can be taken back off.
    void SetVisualOffset(long long x, long long y);

    POINT m_ptVisualOffset{0, 0};
    SIZE m_szRenderSize{0, 0};
    RECT m_rcBoundRect{0, 0, 0, 0};
};

class CKTKMarkupUIElement : public CKTKMarkupVisual {
    DECLARE_MARKUPCLASS(CKTKMarkupUIElement)

public:
    // An available size without bound.
    static constexpr int kUnbounded = 2147483647;

    enum Visibility { visibilityVisible = 0, visibilityHidden = 1, visibilityCollapsed = 2 };

    // Hidden and Collapsed elements clip everything.
    BOOL GetLayoutClip(RECT* pClip) const override;

    virtual void InvalidateArrange();
    virtual void InvalidateVisual();
    virtual void InvalidateMeasure();
    // Sets the render size; the offset is the caller's.
    virtual void ArrangeCore(const RECT& rcFinal);
    virtual SIZE MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight);
    virtual void InvalidateMeasureCore(CKTKMarkupDrawingContext* pDC);

    // An available size of 2147483647 is unbounded.
    void Measure(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight);
    void Arrange(const RECT& rcFinal);

    SIZE GetDesiredSize() const { return m_szDesiredSize; }
    const RECT& GetFinalRect() const { return m_rcFinalRect; }
    int GetVisibility() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pClipToBoundsProperty;
    static CKTKMarkupDependencyProperty* m_pVisibilityProperty;
    static CKTKMarkupDependencyProperty* m_pFocusableProperty;
    static CKTKMarkupDependencyProperty* m_pIsEnabledProperty;

protected:
    // Marks the element to be measured and arranged by the next layout from
    // the root, for a change that no DC could measure now; an element that
    // keeps work of its last measure drops it here.
    virtual void MarkMeasureDirty();

    SIZE m_szDesiredSize{0, 0};
    RECT m_rcFinalRect{0, 0, 0, 0};
    BOOL m_bMeasureDirty = FALSE;
    BOOL m_bNeverMeasured = TRUE;
    SIZE m_szPreviousAvailableSize{0, 0};
    BOOL m_bArrangeDirty = FALSE;
    BOOL m_bNeverArranged = TRUE;
    BOOL m_bArrangeInProgress = FALSE;
    BOOL m_bMeasureInProgress = FALSE;
};

class CKTKMarkupThickness;

// The base of laid-out elements: a margin around the element, an alignment
// in the slot its parent gives it, Width/Height with their limits, and a
// clip when the content does not fit. Derived elements measure and arrange
// their content in MeasureOverride and ArrangeOverride. A property change
// refreshes the triggers, then measure, arrange or redraw as the
// property's metadata asks.
class CKTKMarkupFrameworkElement : public CKTKMarkupUIElement {
    DECLARE_MARKUPCLASS(CKTKMarkupFrameworkElement)

public:
    enum Alignment { alignLeft = 0, alignCenter = 1, alignRight = 2, alignStretch = 3 };

    void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                           CKTKMarkupObject* pNewValue) override;
    BOOL GetLayoutClip(RECT* pClip) const override;
    void ArrangeCore(const RECT& rcFinal) override;
    SIZE MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;

    virtual SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight);
    virtual SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight);

    // The rectangle less the thickness; a side that does not fit collapses
    // at the left or top edge.
    static RECT DeflateRect(RECT rc, const CKTKMarkupThickness* pThickness);
    POINT GetAlignmentOffset(int nAvailableWidth, int nAvailableHeight, int nWidth, int nHeight) const;
    // The thickness of the property with a new reference (zero when unset).
    CKTKMarkupThickness* GetThickness(CKTKMarkupDependencyProperty* pProperty) const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pMarginProperty;
    static CKTKMarkupDependencyProperty* m_pHorizontalAlignmentProperty;
    static CKTKMarkupDependencyProperty* m_pVerticalAlignmentProperty;
    static CKTKMarkupDependencyProperty* m_pWidthProperty;
    static CKTKMarkupDependencyProperty* m_pHeightProperty;
    static CKTKMarkupDependencyProperty* m_pMinWidthProperty;
    static CKTKMarkupDependencyProperty* m_pMinHeightProperty;
    static CKTKMarkupDependencyProperty* m_pMaxWidthProperty;
    static CKTKMarkupDependencyProperty* m_pMaxHeightProperty;
    static CKTKMarkupDependencyProperty* m_pTagProperty;

protected:
    void UpdateSizeLimits();
    // The Int value of the property, or nDefault when unset.
    int GetIntValue(const CKTKMarkupDependencyProperty* pProperty, int nDefault) const;
    int GetEnumValue(const CKTKMarkupDependencyProperty* pProperty, int nDefault) const;

    BOOL m_bNeedsClip = FALSE;
    int m_nUnclippedDesiredWidth = 0;
    int m_nUnclippedDesiredHeight = 0;
    BOOL m_bUnclippedDesiredSizeValid = FALSE;
    int m_nMaxHeight = INT_MAX;
    int m_nMinHeight = 0;
    int m_nMaxWidth = INT_MAX;
    int m_nMinWidth = 0;
};
