#pragma once
// CKTKMarkupGdiPlusDeviceContext: the anti-aliased back end. Shapes are
// drawn through the GDI+ flat API (translucent colours, gradients, dashed
// and capped pens, smoothing); opaque solid fills and frames, and every
// operation while GDI+ or a function it needs is missing, go to GDI.

#include "toolkit/markup/MarkupDeviceContext.h"
#include "toolkit/markup/MarkupGradientBrush.h"

#include <vector>

class CKTKMarkupGdiPlusDeviceContext : public CKTKMarkupDeviceContext {
public:
    using GpGraphics = void;
    using GpBrush = void;
    using GpPen = void;

    CKTKMarkupGdiPlusDeviceContext(HDC hDC, HDC hAttribDC) : CKTKMarkupDeviceContext(hDC, hAttribDC) {}
    ~CKTKMarkupGdiPlusDeviceContext() override;

    void OffsetViewport(const POINT& ptOffset) override;
    void DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFillBrush) override;
    void DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness) override;
    void FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke) override;
    void DrawPolyline(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke) override;
    void DrawPolygon(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke,
                     CKTKMarkupBrush* pFillBrush) override;
    void DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke,
                  CKTKMarkupBrush* pFillBrush) override;
    void FillRoundedRectangle(const RECT& rc, CKTKMarkupBrush* pBrush, const double* pCornerRadius) override;
    void DrawRoundedFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness,
                          const double* pCornerRadius) override;

    // A graphics object over the DC (pixel units, high quality smoothing,
    // half pixel offset), or null when GDI+ is not there.
    virtual GpGraphics* BeginGraphics();
    virtual void EndGraphics(GpGraphics* pGraphics);

    // The preset blend of stops sorted by offset: the colour at 0, the
    // stops that lie within 0..1, the colour at 1 (0xAARRGGBB colours).
    // Stops outside 0..1 are folded into the end colours.
    static void CalcPresetBlend(const std::vector<KTK_MARKUP_GRADIENT_STOP>& stops, std::vector<DWORD>& colors,
                                std::vector<float>& positions);
    // TRUE for no brush, and for a solid brush without colour or opaque.
    static BOOL IsOpaqueOrEmpty(const CKTKMarkupBrush* pBrush);

private:
    GpBrush* CreateBrush(const CKTKMarkupBrush* pBrush, const RECT& rc);
    GpPen* CreatePen(const CKTKMarkupStrokeStyle* pStroke, const RECT& rc);
};
