#pragma once
// Path geometry as arrays of float points and point types, in the form a
// GDI+ path takes them (0 start, 1 line, 3 Bezier; 0x80 closes the figure),
// and the builder that appends figures to them.

#include "toolkit/markup/MarkupObject.h"

#include <vector>

struct MARKUP_POINTF {
    float x;
    float y;
};

class CKTKMarkupPathData : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupPathData)

public:
    enum { typeStart = 0, typeLine = 1, typeBezier = 3, typeTypeMask = 7, typeCloseSubpath = 0x80 };

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const MARKUP_POINTF* GetPoints() const { return m_points.data(); }
    const BYTE* GetTypes() const { return m_types.data(); }
    // Floor of the smallest and ceiling of the largest coordinates; empty
    // without points.
    const RECT& GetBounds() const { return m_rcBounds; }
    // The pixel-offset mode strokes use; 0 for the default.
    int GetPixelOffsetMode() const { return m_nPixelOffsetMode; }
    void SetPixelOffsetMode(int nMode) { m_nPixelOffsetMode = nMode; }

private:
    std::vector<MARKUP_POINTF> m_points;
    std::vector<BYTE> m_types;
    RECT m_rcBounds{};
    int m_nPixelOffsetMode = 0;

    friend class CKTKMarkupPathBuilder;
};

class CKTKMarkupPathBuilder {
public:
    void AddStartPoint(float x, float y) { Add(x, y, CKTKMarkupPathData::typeStart); }
    void AddLinePoint(float x, float y) { Add(x, y, CKTKMarkupPathData::typeLine); }
    void AddBezier(float x1, float y1, float x2, float y2, float x3, float y3);
    // Marks the last point as the end of a closed figure.
    void CloseFigure();
    // A new path data with the points so far.
    CKTKMarkupPathData* CreatePathData() const;

private:
    void Add(float x, float y, BYTE bType);

    std::vector<MARKUP_POINTF> m_points;
    std::vector<BYTE> m_types;
};
