#pragma once
// Vector shapes: the shape base (fill, stroke, stretch), rectangles with
// rounded corners, ellipses, lines, polygons and polylines, and the integer
// point lists they are drawn through.

#include "toolkit/markup/MarkupDeviceContext.h"
#include "toolkit/markup/MarkupVisual.h"

#include <vector>

class CKTKMarkupPointCollection : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupPointCollection)

public:
    // Integer pairs separated by a comma or a space; null when the text is
    // anything else. An empty text gives an empty list.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const POINT* GetPoints() const { return m_points.data(); }
    // Smallest and largest coordinates; all 0 without points.
    const RECT& GetBounds() const { return m_rcBounds; }
    // The points stretched from their bounds into the size.
    std::vector<POINT> Scale(int nWidth, int nHeight) const;

private:
    std::vector<POINT> m_points;
    RECT m_rcBounds{};
};

class CKTKMarkupShape : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupShape)

public:
    enum Stretch { stretchNone = 0, stretchFill = 1, stretchUniform = 2, stretchUniformToFill = 3 };

    CKTKMarkupBrush* GetFill() const;
    CKTKMarkupBrush* GetStroke() const;
    // "StrokeThickness", 1 when unset.
    int GetStrokeThickness() const;
    int GetStretch() const;
    // The stroke as drawn: no thickness without a stroke brush.
    CKTKMarkupStrokeStyle GetStrokeStyle() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pFillProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeThicknessProperty;
    static CKTKMarkupDependencyProperty* m_pStretchProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeDashArrayProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeStartLineCapProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeEndLineCapProperty;
    static CKTKMarkupDependencyProperty* m_pStrokeLineJoinProperty;

protected:
    // Each available dimension that is bounded replaces the computed one
    // when the shape stretches.
    SIZE StretchToAvailable(SIZE size, int nAvailableWidth, int nAvailableHeight) const;
};

class CKTKMarkupRectangle : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupRectangle)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pRadiusXProperty;
    static CKTKMarkupDependencyProperty* m_pRadiusYProperty;
};

class CKTKMarkupEllipse : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupEllipse)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    CKTKMarkupInputElement* InputHitTestOverride(int x, int y) override;
};

class CKTKMarkupLine : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupLine)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    CKTKMarkupInputElement* InputHitTestOverride(int x, int y) override;
    // The end points as drawn: stretched into the render size when the
    // line stretches.
    RECT GetGeometry() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pX1Property;
    static CKTKMarkupDependencyProperty* m_pY1Property;
    static CKTKMarkupDependencyProperty* m_pX2Property;
    static CKTKMarkupDependencyProperty* m_pY2Property;
};

class CKTKMarkupPolygon : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupPolygon)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPointsProperty;
};

class CKTKMarkupPolyline : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupPolyline)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPointsProperty;
};
