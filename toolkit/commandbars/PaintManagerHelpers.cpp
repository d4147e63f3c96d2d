// The paint manager's drawing helpers; an int colour argument is a colour
// index or a literal colour (GetColor), a COLORREF one a colour.

#include "toolkit/commandbars/PaintManager.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/DrawHelpers.h"

// Wraps the basic drawing calls for lines, rectangles, gradients and triangles, and answers
// questions about the rows of a bar. Overloads with an int colour resolve it through GetColor and
// call the COLORREF version, where the drawing is done. Straight lines are filled rectangles one
// pixel thick; only slanted lines and triangles need a pen, which is put back afterwards. The row
// methods rely on row rectangles already stored in the controls, so the bar's layout must have run
// before them.
void CKTKPaintManager::Draw3dRectIndexed(CDC* pDC, CRect rc, int nTopLeft, int nBottomRight)
{
    pDC->Draw3dRect(rc, GetColor(nTopLeft), GetColor(nBottomRight));
}

// -1 leaves out the fill or the border. The border is also skipped when both arguments are equal,
// since it would not show against the fill.
void CKTKPaintManager::FillRectAndBorder(CDC* pDC, CRect rc, int nBorder, int nFill)
{
    if (nFill != -1)
        pDC->FillSolidRect(rc, GetColor(nFill));
    if (nBorder != nFill && nBorder != -1) {
        const COLORREF clr = GetColor(nBorder);
        pDC->Draw3dRect(rc, clr, clr);
    }
}

void CKTKPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, int nIndex)
{
    HorizontalLine(pDC, x0, y, x1, GetColor(nIndex));
}

// x1 itself is not painted: 10 to 15 covers the five pixels 10 to 14.
void CKTKPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr)
{
    pDC->FillSolidRect(x0, y, x1 - x0, 1, clr);
}

void CKTKPaintManager::VerticalLine(CDC* pDC, int x, int y0, int y1, int nIndex)
{
    VerticalLine(pDC, x, y0, y1, GetColor(nIndex));
}

void CKTKPaintManager::VerticalLine(CDC* pDC, int x, int y0, int y1, COLORREF clr)
{
    pDC->FillSolidRect(x, y0, 1, y1 - y0, clr);
}

void CKTKPaintManager::DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, int nIndex)
{
    DrawLine(pDC, x0, y0, x1, y1, GetColor(nIndex));
}

// Horizontal and vertical lines go through the fills and need no pen. As with LineTo, the end
// point is left out in all three cases.
void CKTKPaintManager::DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr)
{
    if (y0 == y1) {
        HorizontalLine(pDC, x0, y0, x1, clr);
    } else if (x0 == x1) {
        VerticalLine(pDC, x0, y0, y1, clr);
    } else {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, clr);
        CPen* pOld = pDC->SelectObject(&pen);
        DrawLineSegment(pDC, x0, y0, x1, y1);
        pDC->SelectObject(pOld);
    }
}

// Uses whatever pen is selected and moves the DC's current position to the end point.
void CKTKPaintManager::DrawLineSegment(CDC* pDC, int x0, int y0, int x1, int y1)
{
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

// Without a clip rectangle the helper's shorter overload is called, so no null pointer is passed
// on.
void CKTKPaintManager::GradientFill(CDC* pDC, CRect rc, int nFrom, int nTo, BOOL bHorizontal, LPCRECT lpClip)
{
    if (lpClip)
        KTKGetDrawHelpers()->GradientFill(pDC, rc, GetColor(nFrom), GetColor(nTo), bHorizontal, lpClip);
    else
        KTKGetDrawHelpers()->GradientFill(pDC, rc, GetColor(nFrom), GetColor(nTo), bHorizontal);
}

void CKTKPaintManager::FillTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, int nIndex)
{
    FillTriangle(pDC, pt0, pt1, pt2, GetColor(nIndex));
}

void CKTKPaintManager::FillTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    // The outline is drawn in the fill's colour, so the triangle has no visible border. Without a
    // pen of its own, the one selected in the DC would show.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, clr);
    CBrush brush;
    brush.CreateSolidBrush(clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const POINT pts[3] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
    // Both objects are local and must be deselected before they are destroyed.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Lists the row rectangles in control order, skipping hidden controls and those without a row. A
// bar without a control list gives an empty result.
std::vector<CRect> CKTKPaintManager::GetBarRows(CKTKCommandBar* pBar)
{
    std::vector<CRect> rows;
    CKTKControls* pControls = pBar->GetControls();
    for (int i = 0; pControls && i < pControls->GetCount(); ++i) {
        CKTKControl* pControl = pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        const CRect rcRow = pControl->GetRowRect();
        if (rcRow.IsRectEmpty())
            continue;
        // Compares with the last row only, so the controls of one row must follow each other. Rows
        // A, A, B give two entries, while A, B, A would give three.
        if (rows.empty() || !::EqualRect(&rows.back(), &rcRow))
            rows.push_back(rcRow);
    }
    return rows;
}

// A control that has no row rectangle yet is treated as if the whole client area were its row.
CRect CKTKPaintManager::GetControlRow(CKTKCommandBar* pBar, CKTKControl* pControl)
{
    CRect rcRow = pControl->GetRowRect();
    if (rcRow.IsRectEmpty())
        pBar->GetClientRect(rcRow);
    return rcRow;
}

BOOL CKTKPaintManager::IsRowStart(CKTKControl* pControl)
{
    return pControl->GetWrap() || (pControl->GetFlags() & ktkFlagWrapRow) != 0;
}
