#pragma once
// Linear gradients: a brush whose colour runs through its stops between a
// start and an end point given as fractions of the painted rectangle.

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupCollection.h"

#include <vector>

class CKTKMarkupPoint;

class CKTKMarkupGradientStop : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupGradientStop)

public:
    CKTKMarkupGradientStop() = default;
    // For gradients made in code; the colour is 0xAABBGGRR.
    CKTKMarkupGradientStop(COLORREF clr, double dOffset);

    // 0xAABBGGRR; 0 when unset.
    COLORREF GetColor() const;
    double GetOffset() const;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pColorProperty;
    static CKTKMarkupDependencyProperty* m_pOffsetProperty;
};

class CKTKMarkupGradientStops : public CKTKMarkupCollection {
    DECLARE_MARKUPCLASS(CKTKMarkupGradientStops)

public:
    CKTKMarkupGradientStops();

    CKTKMarkupGradientStop* GetItem(int nIndex) const
    {
        return static_cast<CKTKMarkupGradientStop*>(CKTKMarkupCollection::GetItem(nIndex));
    }
};

// One stop as the painters use it.
struct KTK_MARKUP_GRADIENT_STOP {
    COLORREF clr; // 0xAABBGGRR
    double dOffset;
};

class CKTKMarkupLinearGradientBrush : public CKTKMarkupBrush {
    DECLARE_MARKUPCLASS(CKTKMarkupLinearGradientBrush)

public:
    CKTKMarkupLinearGradientBrush();

    // The first stop's colour without alpha; 0 without stops.
    COLORREF GetBrushColor() const override;
    // Stops go into the "GradientStops" collection.
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

    // The stop collection (borrowed), or null.
    CKTKMarkupGradientStops* GetGradientStops() const;
    // Start and end point; (0, 0) and (1, 1) when unset.
    void GetPoints(double& x1, double& y1, double& x2, double& y2) const;
    // The stops ordered by offset; equal offsets keep collection order. No
    // offset is infinite (one written past what a double holds counts as
    // the largest) or not a number (that stop is left out): either would
    // blend as NaN.
    std::vector<KTK_MARKUP_GRADIENT_STOP> GetSortedStops() const;
    // The colour (0xAABBGGRR) at parameter t of sorted stops: the end
    // colours outside them, else the blend within the segment that holds t
    // (segments of zero length are skipped), each channel truncated. A t
    // that is not a number (an axis too long to measure) takes the first.
    static COLORREF GetColorAt(const std::vector<KTK_MARKUP_GRADIENT_STOP>& stops, double t);

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pStartPointProperty;
    static CKTKMarkupDependencyProperty* m_pEndPointProperty;
    static CKTKMarkupDependencyProperty* m_pGradientStopsProperty;
};
