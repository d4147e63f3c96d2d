#pragma once
// Points ("x,y" or "x y") and the render transform that turns the glyphs
// of a text block by its rotate transform's angle.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupPoint : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupPoint)

public:
    CKTKMarkupPoint(double dx = 0.0, double dy = 0.0) : x(dx), y(dy) {}

    // Two numbers separated by a comma or blanks, nothing after the second.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

    double x;
    double y;
};

class CKTKMarkupRotateTransform : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupRotateTransform)

public:
    // Degrees, clockwise; 0 when unset.
    int GetAngle() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pAngleProperty;
};

class CKTKMarkupRenderTransform : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupRenderTransform)

public:
    // A rotate transform becomes "RotateTransform".
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

    // The rotate transform (borrowed), or null.
    CKTKMarkupRotateTransform* GetRotateTransform() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pRotateTransformProperty;
};
