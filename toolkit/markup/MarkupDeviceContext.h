#pragma once
// CKTKMarkupDeviceContext: the GDI back end every markup drawing operation
// ends in. Brushes come down to their RGB colour, except rectangles filled
// with a linear gradient, which are rendered in software into a 32-bit DIB.
// Every GDI object an operation creates is deselected and deleted before it
// returns. The GDI+ back end derives from it and falls back to it.

#include <windows.h>

class CKTKMarkupBrush;
class CKTKMarkupDoubleCollection;
class CKTKMarkupFont;
class CKTKMarkupPathData;
class CKTKMarkupThickness;

// How a shape's outline is drawn; drawn only with a thickness above 0 and
// a brush. Caps and join are GDI+ LineCap and LineJoin values.
struct CKTKMarkupStrokeStyle {
    int nStrokeThickness = 0;
    CKTKMarkupBrush* pStrokeBrush = nullptr;
    CKTKMarkupDoubleCollection* pStrokeDashArray = nullptr;
    int nStrokeStartLineCap = 0;
    int nStrokeEndLineCap = 0;
    int nStrokeLineJoin = 0;

    BOOL IsDrawn() const { return nStrokeThickness > 0 && pStrokeBrush; }
};

// What SaveClip answers when the DC has no clip region.
const HRGN KTK_MARKUP_NOCLIPREGION = reinterpret_cast<HRGN>(static_cast<INT_PTR>(-1));

class CKTKMarkupDeviceContext {
public:
    // The attribute DC measures text; null means the output DC.
    CKTKMarkupDeviceContext(HDC hDC, HDC hAttribDC);
    CKTKMarkupDeviceContext(const CKTKMarkupDeviceContext&) = delete;
    CKTKMarkupDeviceContext& operator=(const CKTKMarkupDeviceContext&) = delete;
    virtual ~CKTKMarkupDeviceContext();

    // Corner radii: top-left vertical and horizontal, top-right horizontal
    // and vertical, bottom-right vertical and horizontal, bottom-left
    // horizontal and vertical.
    virtual void OffsetViewport(const POINT& ptOffset);
    virtual void DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFillBrush);
    virtual void DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness);
    virtual void FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush);
    virtual void DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke);
    virtual void DrawPolyline(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke);
    virtual void DrawPolygon(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke,
                             CKTKMarkupBrush* pFillBrush);
    virtual void DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke,
                          CKTKMarkupBrush* pFillBrush);
    virtual void FillRoundedRectangle(const RECT& rc, CKTKMarkupBrush* pBrush, const double* pCornerRadius);
    virtual void DrawRoundedFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness,
                                  const double* pCornerRadius);
    virtual void DrawTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect);
    virtual SIZE GetTextExtent(LPCWSTR lpszText, int nLength);
    virtual void SetTextColor(CKTKMarkupBrush* pBrush);
    // Null selects back the font that was there before the first one.
    virtual void SetFont(CKTKMarkupFont* pFont);
    virtual void IntersectClip(const RECT& rc);
    virtual void GetClipBox(RECT* pRect);
    // The DC's clip region (a region the caller hands back to RestoreClip),
    // KTK_MARKUP_NOCLIPREGION without one, null when no region can be made.
    virtual HRGN SaveClip();
    virtual void RestoreClip(HRGN hSaved);
    virtual HDC GetDC();
    virtual void ReleaseDC(HDC hDC);

    // The rounded-rectangle outline, as the rounded operations draw it.
    static CKTKMarkupPathData* CreateRoundedPath(float l, float t, float r, float b, const double* pCornerRadius);

protected:
    HDC m_hDC;
    HDC m_hAttribDC;
    SIZE m_szWindowExt{1, 1};
    SIZE m_szViewportExt{1, 1};
    HGDIOBJ m_hPreviousFont = nullptr;

private:
    void FillGradientRectangle(const RECT& rc, const class CKTKMarkupLinearGradientBrush* pBrush);
    void DrawSpacedTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect);
};
