#pragma once
// CKTKMarkupDrawingContext: what measure and render receive. It owns the
// drawing back end (GDI+ unless the markup context prefers GDI), keeps the
// current font, and tracks the DC's clip box in the current origin.

#include "toolkit/markup/MarkupDeviceContext.h"

class CKTKMarkupContext;
class CKTKMarkupFont;

class CKTKMarkupDrawingContext {
public:
    // Measuring outside painting: a memory DC of the screen, owned; raises
    // a resource exception when the system has none to give.
    explicit CKTKMarkupDrawingContext(CKTKMarkupContext* pContext);
    // Drawing on the caller's DC; the attribute DC measures text (null:
    // the output DC).
    CKTKMarkupDrawingContext(CKTKMarkupContext* pContext, HDC hDC, HDC hAttribDC = nullptr);
    CKTKMarkupDrawingContext(const CKTKMarkupDrawingContext&) = delete;
    CKTKMarkupDrawingContext& operator=(const CKTKMarkupDrawingContext&) = delete;
    virtual ~CKTKMarkupDrawingContext();

    // TRUE would make every measure run again.
    virtual BOOL ForceRemeasure() const { return FALSE; }
    virtual void DrawTextLine(LPCWSTR lpszText, int nLength, const RECT* pRect);

    void SetFont(CKTKMarkupFont* pFont);
    CKTKMarkupFont* GetFont() const { return m_pFont; }
    void SetTextColor(CKTKMarkupBrush* pBrush);
    SIZE GetTextExtent(LPCWSTR lpszText, int nLength);
    HDC GetDC();
    void ReleaseDC(HDC hDC);
    HRGN SaveClip();
    void RestoreClip(HRGN hSaved);
    void IntersectClip(const RECT& rc);
    void OffsetOrigin(const POINT& ptOffset);
    // The clip box in the current origin's coordinates.
    const RECT& GetClipBox() const { return m_rcClipBox; }

    void DrawLine(int x1, int y1, int x2, int y2, const CKTKMarkupStrokeStyle* pStroke);
    void DrawPolyline(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke);
    void DrawPolygon(const POINT* pPoints, int nCount, const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFill);
    void DrawPath(const CKTKMarkupPathData* pData, const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFill);
    void DrawEllipse(const RECT& rc, const CKTKMarkupStrokeStyle* pStroke, CKTKMarkupBrush* pFill);
    void FillRectangle(const RECT& rc, CKTKMarkupBrush* pBrush, const double* pCornerRadius = nullptr);
    void DrawFrame(const RECT& rc, CKTKMarkupBrush* pBrush, const CKTKMarkupThickness* pThickness,
                   const double* pCornerRadius = nullptr);
    void DrawThinFrame(const RECT& rc, CKTKMarkupBrush* pBrush);
    void FillSolidRect(const RECT& rc, COLORREF clr);

    CKTKMarkupDeviceContext* GetDeviceContext() const { return m_pDeviceContext; }

    // Windows of window containers move in one batch when set.
    HDWP m_hDWP = nullptr;

private:
    void Init(CKTKMarkupContext* pContext);
    void UpdateClipBox();

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    CKTKMarkupFont* m_pFont = nullptr;
    RECT m_rcClipBox{};
    BOOL m_bOwnsDC = FALSE;
    CKTKMarkupDeviceContext* m_pDeviceContext = nullptr;
};
