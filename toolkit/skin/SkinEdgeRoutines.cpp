/*
 * Draws edges, push buttons, scroll arrows and the size grip in the skin's colours, in place of
 * the system's own drawing. Colours and border widths come from the current skin manager's
 * metrics, looked up again on each call, and scroll parts from its SCROLLBAR class.
 * KTKSkinDrawFrameControl builds a button from KTKSkinDrawEdge plus a face fill, and edges are in
 * turn made of solid strips or, for diagonals, small blocks. The two main routines return FALSE
 * for requests they do not handle, so callers have to look at the result.
 */
#include "toolkit/skin/SkinEdgeRoutines.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "framework/Gdi.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"

namespace {

// Null covers both a missing manager and a manager without metrics, so callers need one test.
CKTKSkinManagerMetrics* CurrentMetrics()
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    return pManager ? pManager->GetMetrics() : nullptr;
}

// Holds system colour indexes, not colours; they still go through GetColor. Only the top and left
// sides have a separate choice for BF_SOFT.
struct EdgeColors {
    int nTopLeft;
    int nTopLeftSoft;
    int nBottomRight;
};

// By pass: BDR_RAISEDOUTER, BDR_SUNKENOUTER, BDR_RAISEDINNER, BDR_SUNKENINNER.
BOOL PassColors(UINT nPass, EdgeColors& colors)
{
    switch (nPass) {
    case BDR_RAISEDOUTER:
        colors = {COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW};
        return TRUE;
    case BDR_SUNKENOUTER:
        colors = {COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT};
        return TRUE;
    case BDR_RAISEDINNER:
        colors = {COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW};
        return TRUE;
    case BDR_SUNKENINNER:
        colors = {COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_3DLIGHT};
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL WINAPI KTKSkinDrawEdge(HDC hdc, LPRECT lprc, UINT edge, UINT grfFlags)
{
    CKTKSkinManagerMetrics* pMetrics = CurrentMetrics();
    if (!pMetrics || !lprc)
        return FALSE;
    const BOOL bMono = (grfFlags & BF_MONO) != 0;
    const BOOL bFlat = (grfFlags & BF_FLAT) != 0;
    // Splits the edge into an outer and an inner pass. EDGE_RAISED is 1 | 4, giving passes 1 and
    // 4; a zero pass is skipped and takes no space.
    const UINT passes[2] = {edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER), edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)};
    // Raised and sunken together (1 | 2 = 3, or 4 | 8 = 12) match no case in PassColors. Refusing
    // them here is what lets its result go unchecked below. Mono and flat edges choose colours by
    // pass number alone, so they accept the pair.
    if (!bMono && !bFlat && (passes[0] == 3 || passes[1] == 12))
        return FALSE;

    CRect rc(*lprc);
    const int w = pMetrics->m_cxBorder;
    const int h = pMetrics->m_cyBorder;
    for (int nPass = 0; nPass < 2; nPass++) {
        if (!passes[nPass])
            continue;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
        if (bMono) {
            clrTopLeft = clrBottomRight = pMetrics->GetColor(nPass == 0 ? COLOR_WINDOWFRAME : COLOR_WINDOW);
        } else if (bFlat) {
            clrTopLeft = clrBottomRight = pMetrics->GetColor(nPass == 0 ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        } else {
            EdgeColors colors = {};
            PassColors(passes[nPass], colors);
            clrTopLeft = pMetrics->GetColor((grfFlags & BF_SOFT) ? colors.nTopLeftSoft : colors.nTopLeft);
            clrBottomRight = pMetrics->GetColor(colors.nBottomRight);
        }

        if (grfFlags & BF_DIAGONAL) {
            KTKSkinDrawDiagonalEdge(hdc, &rc, clrTopLeft, clrBottomRight, grfFlags | (bMono ? BF_FLAT : 0));
            continue;
        }
        // Each side drawn shrinks rc, so the next side and the inner pass start inside it. Right
        // and bottom go first and so own the top-right and bottom-left corners. For a 10 by 10
        // rectangle with 1-pixel borders, right takes 10 pixels, bottom 9, left 9 and top 8,
        // leaving (1,1)-(9,9).
        if (grfFlags & BF_RIGHT) {
            rc.right -= w;
            KTKSkinFillSolidRect(hdc, rc.right, rc.top, w, rc.Height(), clrBottomRight);
        }
        if (grfFlags & BF_BOTTOM) {
            rc.bottom -= h;
            KTKSkinFillSolidRect(hdc, rc.left, rc.bottom, rc.Width(), h, clrBottomRight);
        }
        if (grfFlags & BF_LEFT) {
            KTKSkinFillSolidRect(hdc, rc.left, rc.top, w, rc.Height(), clrTopLeft);
            rc.left += w;
        }
        if (grfFlags & BF_TOP) {
            KTKSkinFillSolidRect(hdc, rc.left, rc.top, rc.Width(), h, clrTopLeft);
            rc.top += h;
        }
    }

    BOOL bResult = TRUE;
    if (grfFlags & BF_MIDDLE) {
        if (grfFlags & BF_DIAGONAL)
            bResult = FALSE;
        else
            bResult = KTKSkinFillSolidRectEx(hdc, &rc, pMetrics->GetColor(bMono ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    // The caller's rectangle changes only on request; until here the work was done on a copy.
    if (grfFlags & BF_ADJUST)
        *lprc = rc;
    return bResult;
}

BOOL KTKSkinDrawDiagonalEdge(HDC hdc, LPRECT lprc, COLORREF clrTopLeft, COLORREF clrBottomRight, UINT grfFlags)
{
    const UINT nDiagonal = grfFlags & (BF_DIAGONAL | BF_RECT);
    // A slope of -1 runs from top left down to bottom right, 1 from bottom left up to top right.
    // The exact comparison needs both side flags of the pair and no others.
    const int nSlope = (nDiagonal == BF_DIAGONAL_ENDTOPLEFT || nDiagonal == BF_DIAGONAL_ENDBOTTOMRIGHT) ? -1 : 1;
    const COLORREF clr = (grfFlags & BF_BOTTOM) ? clrBottomRight : clrTopLeft;
    const DWORD dwBlock = KTKSkinDrawDiagonalLine(hdc, lprc, nSlope, 1, grfFlags & ~BF_MIDDLE, clr);
    const int cxBlock = LOWORD(dwBlock);
    const int cyBlock = HIWORD(dwBlock);
    // Trims one block from one vertical and one horizontal side, so that the inner pass draws its
    // line beside the outer one. An empty rectangle returned 0 and is left unchanged.
    if (grfFlags & BF_TOP)
        lprc->left += cxBlock;
    else
        lprc->right -= cxBlock;
    if (grfFlags & BF_RIGHT)
        lprc->top += cyBlock;
    else
        lprc->bottom -= cyBlock;
    return TRUE;
}

DWORD KTKSkinDrawDiagonalLine(HDC hdc, LPRECT lprc, int nSlope, int /*nLines*/, UINT /*grfFlags*/, COLORREF clr)
{
    CKTKSkinManagerMetrics* pMetrics = CurrentMetrics();
    const CRect rc(*lprc);
    // An empty rectangle has to leave here, as its width or height would be a zero divisor below.
    if (!pMetrics || rc.IsRectEmpty())
        return 0;
    const int dx = rc.Width();
    const int dy = rc.Height();
    int w;
    int h;
    // The block is stretched along the longer side by the whole-number ratio. With 1-pixel
    // borders, 20 by 10 gives blocks 2 wide and 1 high, so ten of them join the corners; 25 by 10
    // also gives 2, and the line ends 5 pixels short of the right side.
    if (dy < dx) {
        w = (dx / dy) * pMetrics->m_cyBorder;
        h = pMetrics->m_cyBorder;
    } else {
        w = pMetrics->m_cxBorder;
        h = (dy / dx) * pMetrics->m_cyBorder;
    }
    // With a block of zero width and height the loop would never advance.
    if (w <= 0 || h <= 0)
        return MAKELONG(w, h);
    int x = rc.left;
    int y = nSlope > 0 ? rc.bottom - h : rc.top;
    while (x <= rc.right - w && y >= rc.top && y <= rc.bottom - h) {
        KTKSkinFillSolidRect(hdc, x, y, w, h, clr);
        x += w;
        y += nSlope > 0 ? -h : h;
    }
    // Width is in the low word and height in the high word, as KTKSkinDrawDiagonalEdge unpacks
    // them.
    return MAKELONG(w, h);
}

BOOL WINAPI KTKSkinDrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    CKTKSkinManagerMetrics* pMetrics = pManager ? pManager->GetMetrics() : nullptr;
    if (!pMetrics || !lprc)
        return FALSE;
    CDC* pDC = CDC::FromHandle(hdc);

    if (uType == DFC_SCROLL && uState == DFCS_SCROLLSIZEGRIP) {
        KTKSkinFillSolidRectEx(hdc, lprc, pMetrics->GetColor(COLOR_BTNFACE));
        if (CKTKSkinManagerClass* pClass = pManager->GetSkinClass(L"SCROLLBAR"))
            pClass->DrawThemeBackground(pDC, SBP_SIZEBOX, SZB_RIGHTALIGN, lprc);
        return TRUE;
    }
    if (uType == DFC_BUTTON) {
        // Only a plain or pushed push button is drawn. Any other state bit, such as DFCS_INACTIVE
        // or DFCS_FLAT, sends the request back with FALSE.
        if (!(uState & DFCS_BUTTONPUSH) || (uState & ~(DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT)))
            return FALSE;
        // BF_ADJUST shrinks the copy to the interior, so the face fill does not cover the edge.
        // With 1-pixel borders, (0,0)-(75,23) becomes (2,2)-(73,21).
        CRect rc(*lprc);
        KTKSkinDrawEdge(hdc, &rc, (uState & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        KTKSkinFillSolidRectEx(hdc, &rc, pMetrics->GetColor(COLOR_BTNFACE));
        if (uState & DFCS_ADJUSTRECT)
            *lprc = rc;
        return TRUE;
    }
    if (uType == DFC_SCROLL) {
        // The right-aligned size grip shares no bit with the arrows: read as
        // one it would be an up arrow, so it is left to the system.
        if (uState & DFCS_SCROLLSIZEGRIPRIGHT)
            return FALSE;
        // The low four bits are 0 to 3 for up, down, left and right. The combo box arrow is 5 and
        // is refused.
        const UINT nDirection = uState & 0xF;
        if (nDirection > DFCS_SCROLLRIGHT)
            return FALSE;
        // The theme numbers arrow states in groups of four per direction: normal, hot, pressed,
        // disabled. A pushed left arrow is 3 + 4 * 2 = 11. Inactive wins over pushed, and hot is
        // not produced here.
        const int nState = (uState & DFCS_INACTIVE) ? 4 : (uState & DFCS_PUSHED) ? 3 : 1;
        if (CKTKSkinManagerClass* pClass = pManager->GetSkinClass(L"SCROLLBAR"))
            pClass->DrawThemeBackground(pDC, SBP_ARROWBTN, nState + 4 * static_cast<int>(nDirection), lprc);
        return TRUE;
    }
    return FALSE;
}

// An opaque ExtTextOut without text paints the rectangle in the background colour, so no brush has
// to be created or freed. The old background colour is put back for the owner of the device
// context.
BOOL KTKSkinFillSolidRect(HDC hdc, int x, int y, int cx, int cy, COLORREF clr)
{
    const COLORREF clrOld = ::SetBkColor(hdc, clr);
    const RECT rc = {x, y, x + cx, y + cy};
    ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hdc, clrOld);
    return TRUE;
}

BOOL KTKSkinFillSolidRectEx(HDC hdc, LPCRECT lprc, COLORREF clr)
{
    return KTKSkinFillSolidRect(hdc, lprc->left, lprc->top, lprc->right - lprc->left, lprc->bottom - lprc->top, clr);
}

// The brush remains the caller's to delete.
void KTKSkinFillRectBrush(HDC hdc, int x, int y, int cx, int cy, HBRUSH hBrush)
{
    const RECT rc = {x, y, x + cx, y + cy};
    ::FillRect(hdc, &rc, hBrush);
}

// Draws the frame inside the rectangle, w thick. The top and left strips stop w short of the far
// end, where the full-length right and bottom strips cover the corners: at 10 by 10 with w 1, they
// are 9, 9, 10 and 10 long.
void KTKSkinFrameRectColor(HDC hdc, LPCRECT lprc, int w, COLORREF clr)
{
    const CRect rc(*lprc);
    KTKSkinFillSolidRect(hdc, rc.left, rc.top, rc.Width() - w, w, clr);
    KTKSkinFillSolidRect(hdc, rc.left, rc.top, w, rc.Height() - w, clr);
    KTKSkinFillSolidRect(hdc, rc.right - w, rc.top, w, rc.Height(), clr);
    KTKSkinFillSolidRect(hdc, rc.left, rc.bottom - w, rc.Width(), w, clr);
}

void KTKSkinFrameRectBrush(HDC hdc, LPCRECT lprc, int w, HBRUSH hBrush)
{
    const CRect rc(*lprc);
    KTKSkinFillRectBrush(hdc, rc.left, rc.top, rc.Width() - w, w, hBrush);
    KTKSkinFillRectBrush(hdc, rc.left, rc.top, w, rc.Height() - w, hBrush);
    KTKSkinFillRectBrush(hdc, rc.right - w, rc.top, w, rc.Height(), hBrush);
    KTKSkinFillRectBrush(hdc, rc.left, rc.bottom - w, rc.Width(), w, hBrush);
}
