#pragma once
// CKTKMarkupThickness: four sides in whole pixels (margins, paddings,
// border thicknesses, corner radii), written as one number, or four with
// commas, optionally in pt, in, cm or mm.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupThickness : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupThickness)

public:
    CKTKMarkupThickness() : CKTKMarkupThickness(0) {}
    explicit CKTKMarkupThickness(int nSize) : CKTKMarkupThickness(nSize, nSize, nSize, nSize) {}
    CKTKMarkupThickness(int nLeft, int nTop, int nRight, int nBottom)
        : left(nLeft), top(nTop), right(nRight), bottom(nBottom)
    {
    }

    // The shared zero thickness, with a new reference.
    static CKTKMarkupThickness* CreateZeroValue();

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    // Null for text it cannot read.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

    int left;
    int top;
    int right;
    int bottom;
};
