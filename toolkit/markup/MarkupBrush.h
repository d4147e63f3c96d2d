#pragma once
// Brushes as markup values: the brush base, made from colour text wherever
// a brush is expected, and the solid colour brush.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupBrush : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupBrush)

public:
    // The one colour that stands for the brush where only one can be used.
    virtual COLORREF GetBrushColor() const { return 0; }

    // Colour text gives a solid colour brush.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;
};

class CKTKMarkupSolidColorBrush : public CKTKMarkupBrush {
    DECLARE_MARKUPCLASS(CKTKMarkupSolidColorBrush)

public:
    CKTKMarkupSolidColorBrush() = default;
    // An opaque colour.
    explicit CKTKMarkupSolidColorBrush(COLORREF clr);
    CKTKMarkupSolidColorBrush(BYTE bAlpha, COLORREF clr);

    // The "Color" value without its alpha byte; 0 without one.
    COLORREF GetBrushColor() const override;
    // Another solid brush of the same colour, alpha aside.
    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pColorProperty;
};
