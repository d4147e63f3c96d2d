#pragma once
// Path geometry as arrays of float points and point types, in the form a
// GDI+ path takes them (0 start, 1 line, 3 Bezier; 0x80 closes the figure),
// and the builder that appends figures to them.

#include "toolkit/markup/MarkupObject.h"
#include "toolkit/markup/MarkupShapes.h"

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
    // A copy whose bounds map onto (0, 0, w, h); an axis without extent
    // keeps its coordinates.
    CKTKMarkupPathData* Scale(int nWidth, int nHeight) const;

    // A string in the path language; raises the builder error when it does
    // not parse.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;
    // A path geometry becomes "PathGeometry".
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pPathGeometryProperty;

private:
    std::vector<MARKUP_POINTF> m_points;
    std::vector<BYTE> m_types;
    RECT m_rcBounds{};
    int m_nPixelOffsetMode = 0;

    friend class CKTKMarkupPathBuilder;
};

// The element form of geometry: accepted, but it adds no points.
class CKTKMarkupPathGeometryFigures : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupPathGeometryFigures)
};

class CKTKMarkupPathGeometry : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupPathGeometry)

public:
    // Figures become "Figures".
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pFiguresProperty;
};

// A shape drawing path data, written as the path language or as content.
class CKTKMarkupPath : public CKTKMarkupShape {
    DECLARE_MARKUPCLASS(CKTKMarkupPath)

public:
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    void OnRender(CKTKMarkupDrawingContext* pDC) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pDataProperty;
};

class CKTKMarkupPathBuilder {
public:
    // Parses the path language (move, line, horizontal, vertical, cubic
    // and smooth cubic curves, close; fill-rule items before the first
    // move) into the points. A text that does not parse raises a builder
    // error, through the builder when one takes part.
    void Parse(LPCWSTR lpszText, int nLength, CKTKMarkupBuilder* pBuilder);
    int GetFillRule() const { return m_nFillRule; }

    void AddStartPoint(float x, float y) { Add(x, y, CKTKMarkupPathData::typeStart); }
    void AddLinePoint(float x, float y) { Add(x, y, CKTKMarkupPathData::typeLine); }
    void AddBezier(float x1, float y1, float x2, float y2, float x3, float y3);
    // Marks the last point as the end of a closed figure.
    void CloseFigure();
    // A new path data with the points so far.
    CKTKMarkupPathData* CreatePathData() const;

private:
    void Add(float x, float y, BYTE bType);
    void EnsureFigure();
    void SkipWhiteSpace();
    BOOL IsNumberAt(int nPos) const;
    // TRUE when another number of the current command follows (after white
    // space and at most one comma).
    BOOL MoreNumbers();
    float ReadNumber(BOOL bFirst);
    MARKUP_POINTF ReadPoint(BOOL bFirst, BOOL bRelative, const MARKUP_POINTF& ptBase);
    [[noreturn]] void Fail() const;

    LPCWSTR m_lpszText = nullptr;
    int m_nLength = 0;
    int m_nPos = 0;
    BOOL m_bFigureOpen = FALSE;
    int m_nFillRule = 0;
    std::vector<MARKUP_POINTF> m_points;
    std::vector<BYTE> m_types;
    WCHAR m_chCommand = 0;
    CKTKMarkupBuilder* m_pBuilder = nullptr;
    MARKUP_POINTF m_ptControl{};
    MARKUP_POINTF m_ptCurrent{};
    MARKUP_POINTF m_ptStart{};
};
