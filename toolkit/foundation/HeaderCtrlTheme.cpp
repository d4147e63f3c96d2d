/*
 * Paints a list's column header and answers its layout request. DrawHeader drives a paint: it
 * fills one drawing record, draws the background, then walks the columns in display order, giving
 * each its background and then DrawItem, which adds image, sort arrow and text. Each themed step
 * returns FALSE when it can't draw, and the classic 3-D step then takes its place. SetDrawStyle
 * decides whether themed steps are tried, and RefreshMetrics must run before the first paint
 * because the colours start at zero. Column images are image lists stored in the items' bitmap
 * handles, so SetBitmap, CleanUp and DrawItemBitmap must agree on that.
 */
#include "toolkit/foundation/HeaderCtrlTheme.h"

#include <vector>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/foundation/HeaderCtrl.h"
#include "toolkit/foundation/WinThemeWrapper.h"

namespace {

constexpr int kMaxItemText = 256;

// Visual-style parts and states of the header class.
constexpr int kPartBackground = 0;
constexpr int kPartItem = 1;
constexpr int kStateNormal = 1;
constexpr int kStateHot = 2;
constexpr int kStatePressed = 3;

} // namespace

CKTKHeaderCtrlTheme::CKTKHeaderCtrlTheme()
    : m_pVisualStyle(new CKTKWinThemeWrapper(TRUE))
{
}

// Frees only the visual-style wrapper. The items' image lists can be reached only through the
// header, so CleanUp has to release them while its window still exists.
CKTKHeaderCtrlTheme::~CKTKHeaderCtrlTheme()
{
    delete m_pVisualStyle;
}

// Returns null when no permanent window object is attached to the handle. The cast isn't checked,
// so hwndItem must belong to a CKTKHeaderCtrl.
CKTKHeaderCtrl* CKTKHeaderCtrlTheme::HeaderOf(LPDRAWITEMSTRUCT lpDIS)
{
    return static_cast<CKTKHeaderCtrl*>(CWnd::FromHandlePermanent(lpDIS->hwndItem));
}

// LineTo leaves out the end pixel, so a line from y 1 to bottom - 1 covers rows 1 to bottom - 2.
void CKTKHeaderCtrlTheme::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr)
{
    CKTKPenDC pen(pDC->m_hDC, clr);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Call again after a change of system colours or visual style, since drawing uses only these
// cached values. m_bUseVisualStyle is left as it was; SetDrawStyle sets it.
void CKTKHeaderCtrlTheme::RefreshMetrics(CKTKHeaderCtrl*)
{
    CKTKColorManager* pColors = KTKGetColorManager();
    m_clrText = pColors->GetColor(COLOR_BTNTEXT);
    m_clrFace = pColors->GetColor(COLOR_3DFACE);
    m_clrShadow = pColors->GetColor(COLOR_3DSHADOW);
    m_clrDarkShadow = pColors->GetColor(COLOR_3DDKSHADOW);
    m_clrHighlight = pColors->GetColor(COLOR_3DHIGHLIGHT);
    m_pVisualStyle->OpenThemeData(nullptr, L"HEADER");
}

BOOL CKTKHeaderCtrlTheme::IsVisualStyleAvailable(CKTKHeaderCtrl* pHeaderCtrl)
{
    if (!(m_nDrawStyle & KTK_HEADER_USE_VISUAL_STYLE))
        return FALSE;
    // Opens the data on demand, so a check made before RefreshMetrics also works.
    if (!m_pVisualStyle->GetThemeHandle())
        m_pVisualStyle->OpenThemeData(pHeaderCtrl->GetSafeHwnd(), L"HEADER");
    return m_pVisualStyle->IsThemeReady() && m_pVisualStyle->GetThemeHandle();
}

BOOL CKTKHeaderCtrlTheme::SetDrawStyle(int nDrawStyle, CKTKHeaderCtrl* pHeaderCtrl)
{
    // Stored before the check because IsVisualStyleAvailable reads the style bit from
    // m_nDrawStyle.
    m_nDrawStyle = nDrawStyle;
    const BOOL bAvailable = IsVisualStyleAvailable(pHeaderCtrl);
    m_bUseVisualStyle = bAvailable && (nDrawStyle & KTK_HEADER_USE_VISUAL_STYLE);
    return bAvailable;
}

BOOL CKTKHeaderCtrlTheme::Layout(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl)
{
    // DefWindowProc goes straight to the control's default processing, past the class's own
    // message handlers.
    return static_cast<BOOL>(pHeaderCtrl->DefWindowProc(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(lpHDL)));
}

// Fills in the header's position and takes its height off the top of the parent's rectangle. With
// a text height of 16 and nExtra 6, cy is 22 and a rectangle starting at 0 then starts at 22,
// which leaves the rest to the list.
BOOL CKTKHeaderCtrlTheme::LayoutByTextHeight(LPHDLAYOUT lpHDL, CKTKHeaderCtrl* pHeaderCtrl, int nExtra)
{
    TEXTMETRIC tm{};
    {
        CWindowDC dc(nullptr);
        CKTKFontDC font(&dc, pHeaderCtrl->GetFont());
        dc.GetTextMetrics(&tm);
    }
    const int nHeight = tm.tmHeight + nExtra;
    WINDOWPOS* pPos = lpHDL->pwpos;
    RECT* pRect = lpHDL->prc;
    pPos->hwndInsertAfter = nullptr;
    pPos->x = pRect->left;
    pPos->y = pRect->top;
    pPos->cx = pRect->right - pRect->left;
    pPos->cy = nHeight;
    pPos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
    pRect->top += nHeight;
    return TRUE;
}

// Treats the handle of each item flagged HDF_BITMAP as an image list, so such handles must come
// from SetBitmap. The items keep the destroyed handles, so the header must not be drawn
// afterwards.
void CKTKHeaderCtrlTheme::CleanUp(CKTKHeaderCtrl* pHeaderCtrl)
{
    if (!pHeaderCtrl->GetSafeHwnd())
        return;
    for (int i = 0; i < pHeaderCtrl->GetItemCount(); ++i) {
        HDITEM item{};
        item.mask = HDI_FORMAT | HDI_BITMAP;
        if (pHeaderCtrl->GetItem(i, &item) && (item.fmt & HDF_BITMAP) && item.hbm)
            ::ImageList_Destroy(reinterpret_cast<HIMAGELIST>(item.hbm));
    }
}

// Returns TRUE only when a new image was set; a removal returns FALSE even when it worked. The old
// image goes first, so a failed load leaves the column without one.
BOOL CKTKHeaderCtrlTheme::SetBitmap(int iCol, int nIDBitmap, BOOL bRemove, COLORREF crMask,
                                    CKTKHeaderCtrl* pHeaderCtrl)
{
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    if (!pHeaderCtrl->GetItem(iCol, &item))
        return FALSE;
    if ((item.fmt & HDF_BITMAP) && item.hbm)
        ::ImageList_Destroy(reinterpret_cast<HIMAGELIST>(item.hbm));
    item.fmt &= ~HDF_BITMAP;
    item.hbm = nullptr;
    // The item must drop the destroyed handle before the redraw, which would otherwise draw from
    // it.
    pHeaderCtrl->SetItem(iCol, &item);
    pHeaderCtrl->RedrawWindow();
    if (bRemove)
        return FALSE;

    CBitmap bitmap;
    BITMAP bm{};
    if (!bitmap.LoadBitmap(static_cast<UINT>(nIDBitmap)) || !bitmap.GetBitmap(&bm))
        return FALSE;
    // The image size is the whole bitmap's, so the list holds a single image at index 0.
    HIMAGELIST hImageList = ::ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_MASK | ILC_COLOR24, 1, 1);
    if (!hImageList)
        return FALSE;
    if (::ImageList_AddMasked(hImageList, static_cast<HBITMAP>(bitmap.m_hObject), crMask) < 0) {
        ::ImageList_Destroy(hImageList);
        return FALSE;
    }
    // The header keeps the image list in the item's bitmap handle; only the
    // theme draws it.
    item.hbm = reinterpret_cast<HBITMAP>(hImageList);
    // Assigning instead of adding the flag clears the alignment bits too; HDF_LEFT is zero, so
    // DrawItem takes its default branch.
    item.fmt = HDF_BITMAP;
    pHeaderCtrl->SetItem(iCol, &item);
    pHeaderCtrl->RedrawWindow();
    return TRUE;
}

void CKTKHeaderCtrlTheme::DrawHeader(CDC* pDC, CKTKHeaderCtrl* pHeaderCtrl)
{
    CRect rcClient;
    pHeaderCtrl->GetClientRect(&rcClient);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = 4;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = pHeaderCtrl->m_hWnd;
    dis.hDC = pDC->m_hDC;
    dis.rcItem = rcClient;
    if (!m_bUseVisualStyle || !DrawBackgroundThemed(&dis))
        DrawBackground(&dis);

    CKTKFontDC font(pDC, pHeaderCtrl->GetFont());
    pDC->SetBkColor(m_clrFace);
    pDC->SetTextColor(m_clrText);
    pDC->SetBkMode(TRANSPARENT);

    const int nCount = pHeaderCtrl->GetItemCount();
    // Maps display positions to item indices, as dragging columns changes only their order. If
    // item 2 was moved to the front of three, the table reads 2, 0, 1.
    std::vector<int> itemAtPosition(nCount > 0 ? nCount : 0);
    for (int i = 0; i < nCount; ++i) {
        HDITEM order{};
        order.mask = HDI_ORDER;
        pHeaderCtrl->GetItem(i, &order);
        if (order.iOrder >= 0 && order.iOrder < nCount)
            itemAtPosition[order.iOrder] = i;
    }

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pHeaderCtrl->ScreenToClient(&ptCursor);

    int x = 0;
    for (int nPosition = 0; nPosition < nCount; ++nPosition) {
        const int nItem = itemAtPosition[nPosition];
        wchar_t szText[kMaxItemText] = {};
        HDITEM item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
        item.pszText = szText;
        // One less than the buffer, which starts zeroed, so the text stays terminated.
        item.cchTextMax = kMaxItemText - 1;
        pHeaderCtrl->GetItem(nItem, &item);

        // Items lie side by side from 0: widths of 100 and 80 give 0 to 100 and 100 to 180.
        const CRect rcItem(x, 0, x + item.cxy, rcClient.bottom);
        UINT nState = 0;
        if ((m_nDrawStyle & KTK_HEADER_THEMED_BACKGROUND) && rcItem.PtInRect(ptCursor))
            nState = ODS_HOTLIGHT;
        // Tested last so that pressed replaces hot.
        if (pHeaderCtrl->IsItemPressed(nItem))
            nState = ODS_SELECTED;

        dis.itemID = static_cast<UINT>(nItem);
        dis.itemState = nState;
        dis.rcItem = rcItem;
        // Points to a local of this loop pass, so the drawing steps must not keep it.
        dis.itemData = reinterpret_cast<ULONG_PTR>(&item);
        if (!m_bUseVisualStyle || !DrawItemBackgroundThemed(&dis))
            DrawItemBackground(&dis);
        DrawItem(&dis);
        x += item.cxy;
    }
}

void CKTKHeaderCtrlTheme::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CKTKHeaderCtrl* pHeaderCtrl = HeaderOf(lpDIS);
    const HDITEM* pItem = reinterpret_cast<const HDITEM*>(lpDIS->itemData);
    if (!pHeaderCtrl || !pItem)
        return;
    CKTKFontDC font(pDC, pHeaderCtrl->GetFont());

    CRect rcWork(lpDIS->rcItem);
    rcWork.DeflateRect(m_nTextMargin, 0);
    BOOL bAscending = TRUE;
    const BOOL bSortColumn = pHeaderCtrl->GetSortColumn(&bAscending) == static_cast<int>(lpDIS->itemID);
    // Keeps room for the arrow and a margin on both sides, 2 * 10 + 8 = 28 by default. An item
    // from 0 to 100 has a work area of 6 to 94, cut here to 6 to 66.
    if (bSortColumn)
        rcWork.right -= 2 * m_nArrowMargin + m_sizeArrow.cx;

    const CString strText = pItem->pszText ? pItem->pszText : L"";
    const CSize szText = pDC->GetTextExtent(strText);
    CRect rcText(rcWork);
    rcText.top = rcWork.top + (m_nTextTop < 1 ? (rcWork.Height() - szText.cy) / 2 : m_nTextTop);
    rcText.bottom = rcText.top + szText.cy;

    // Copied before an image moves the left edge; the text is later clamped to this span.
    const CRect rcBeforeImage(rcWork);
    if (((pItem->fmt & HDF_BITMAP) && pItem->hbm) || (pItem->fmt & HDF_IMAGE)) {
        if (pItem->fmt & HDF_BITMAP_ON_RIGHT) {
            // The image follows the text's width and the text keeps its left edge, so the advanced
            // x is dropped.
            int x = rcWork.left + szText.cx + m_nTextMargin;
            DrawItemBitmap(lpDIS, x);
        } else {
            int x = rcWork.left;
            DrawItemBitmap(lpDIS, x);
            rcWork.left = x;
        }
    }

    switch (pItem->fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        rcText.right = rcWork.right;
        rcText.left = rcText.right - szText.cx;
        break;
    case HDF_CENTER:
        rcText.left = rcWork.left + (rcBeforeImage.Width() - szText.cx) / 2;
        rcText.right = rcText.left + szText.cx;
        break;
    default:
        rcText.left = rcWork.left;
        rcText.right = rcText.left + szText.cx;
        break;
    }
    // Text wider than its span is cut to it and ends in an ellipsis: 80 pixels right-aligned in 6
    // to 66 would start at -14 and is moved to 6.
    if (rcText.left < rcBeforeImage.left)
        rcText.left = rcBeforeImage.left;
    if (rcText.right > rcBeforeImage.right)
        rcText.right = rcBeforeImage.right;

    // Drawn before the text is shifted, because DrawSortArrow applies its own pressed offset. It
    // stands outside the width test, so a column with empty text still gets its arrow.
    if ((m_nDrawStyle & KTK_HEADER_SORT_ARROW) && bSortColumn) {
        DRAWITEMSTRUCT arrow = *lpDIS;
        arrow.rcItem = rcText;
        DrawSortArrow(&arrow, bAscending);
    }

    if (rcText.Width() > 0) {
        if (m_bShiftPressedText && (lpDIS->itemState & ODS_SELECTED))
            rcText.OffsetRect(1, 1);
        pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
}

void CKTKHeaderCtrlTheme::DrawItemBitmap(LPDRAWITEMSTRUCT lpDIS, int& x)
{
    CKTKHeaderCtrl* pHeaderCtrl = HeaderOf(lpDIS);
    const HDITEM* pItem = reinterpret_cast<const HDITEM*>(lpDIS->itemData);
    HIMAGELIST hImageList = nullptr;
    int nImage = 0;
    // An image set by SetBitmap wins over an index into the header's shared image list.
    if ((pItem->fmt & HDF_BITMAP) && pItem->hbm) {
        hImageList = reinterpret_cast<HIMAGELIST>(pItem->hbm);
    } else if (pItem->fmt & HDF_IMAGE) {
        hImageList = reinterpret_cast<HIMAGELIST>(pHeaderCtrl->SendMessage(HDM_GETIMAGELIST));
        nImage = pItem->iImage;
    }
    int cx = 0;
    int cy = 0;
    // Returning here leaves x alone, so the text starts where it would without an image.
    if (!hImageList || !::ImageList_GetIconSize(hImageList, &cx, &cy) || nImage < 0
        || nImage >= ::ImageList_GetImageCount(hImageList))
        return;

    const CRect rcItem(lpDIS->rcItem);
    int nLeft = x;
    int nTop = rcItem.top + (rcItem.Height() - cy) / 2;
    if (lpDIS->itemState & ODS_SELECTED) {
        ++nLeft;
        ++nTop;
    }
    if (nLeft + cx <= rcItem.right)
        ::ImageList_Draw(hImageList, nImage, lpDIS->hDC, nLeft, nTop, ILD_TRANSPARENT);
    // Advances even if the image was too wide to draw, and from the unshifted x, as DrawItem
    // shifts pressed text itself. A 16-pixel image at 6 moves x to 28.
    x += cx + m_nTextMargin;
}

// Computes the corners beside the text span. For a span ending at 66 with rows 4 to 20, an
// unpressed ascending arrow has its base at (76,14) and (84,14) and its apex at (80,7). Pressing
// moves it one pixel right and down.
void CKTKHeaderCtrlTheme::DrawSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL bAscending)
{
    const CRect rcSpan(lpDIS->rcItem);
    const BOOL bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    int x0 = rcSpan.right + m_nArrowMargin;
    int nTop = rcSpan.top + (rcSpan.Height() - m_sizeArrow.cy) / 2;
    if (bPressed)
        ++x0;
    else
        --nTop;
    const int nHalf = m_sizeArrow.cx / 2;
    const int nBase = bAscending ? nTop + m_sizeArrow.cy : nTop;
    const int nApex = bAscending ? nTop : nTop + m_sizeArrow.cy;
    const POINT points[3] = {{x0, nBase}, {x0 + 2 * nHalf, nBase}, {x0 + nHalf, nApex}};
    DrawArrowShape(CDC::FromHandle(lpDIS->hDC), points, bAscending);
}

// Gives the outline a 3-D edge, shadow on the left and highlight on the right. The ascending lines
// form a closed loop in which each starts on the pixel the previous one left out.
void CKTKHeaderCtrlTheme::DrawArrowShape(CDC* pDC, const POINT* pPoints, BOOL bAscending)
{
    const POINT& left = pPoints[0];
    const POINT& right = pPoints[1];
    const POINT& apex = pPoints[2];
    if (bAscending) {
        DrawLine(pDC, apex.x, apex.y, right.x, right.y, m_clrHighlight);
        DrawLine(pDC, right.x, right.y, left.x, left.y, m_clrHighlight);
        DrawLine(pDC, left.x, left.y, apex.x, apex.y, m_clrShadow);
    } else {
        DrawLine(pDC, apex.x, apex.y, left.x, left.y, m_clrShadow);
        DrawLine(pDC, left.x, left.y, right.x, right.y, m_clrShadow);
        DrawLine(pDC, apex.x, apex.y, right.x, right.y, m_clrHighlight);
    }
}

// Pen and brush share the colour so that outline and filling merge. The fill mode is put back
// because the caller goes on using the DC.
void CKTKHeaderCtrlTheme::DrawFilledArrow(CDC* pDC, const POINT* pPoints, COLORREF clr)
{
    CKTKPenDC pen(pDC->m_hDC, clr);
    CKTKBrushDC brush(pDC->m_hDC, clr);
    const int nOldMode = pDC->SetPolyFillMode(WINDING);
    pDC->Polygon(pPoints, 3);
    pDC->SetPolyFillMode(nOldMode);
}

BOOL CKTKHeaderCtrlTheme::DrawBackgroundThemed(LPDRAWITEMSTRUCT lpDIS)
{
    if (!(m_nDrawStyle & KTK_HEADER_THEMED_BACKGROUND))
        return FALSE;
    return SUCCEEDED(
        m_pVisualStyle->DrawThemeBackground(lpDIS->hDC, kPartBackground, kStateNormal, &lpDIS->rcItem, nullptr));
}

// Doesn't test KTK_HEADER_THEMED_BACKGROUND, so items can be themed over a classic background.
BOOL CKTKHeaderCtrlTheme::DrawItemBackgroundThemed(LPDRAWITEMSTRUCT lpDIS)
{
    int nState = kStateNormal;
    if (lpDIS->itemState & ODS_SELECTED)
        nState = kStatePressed;
    else if (lpDIS->itemState & ODS_HOTLIGHT)
        nState = kStateHot;
    return SUCCEEDED(m_pVisualStyle->DrawThemeBackground(lpDIS->hDC, kPartItem, nState, &lpDIS->rcItem, nullptr));
}

void CKTKHeaderCtrlTheme::DrawBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    pDC->FillSolidRect(&rc, m_clrFace);
    // Pushes the right edges of both frames out of sight: with a width of 200 they fall on columns
    // 201 and 200, past the last visible column, 199.
    rc.right += 2;
    pDC->Draw3dRect(&rc, m_clrHighlight, m_clrDarkShadow);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, m_clrFace, m_clrShadow);
}

void CKTKHeaderCtrlTheme::DrawItemBackground(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rc(lpDIS->rcItem);
    if (lpDIS->itemState & ODS_SELECTED) {
        pDC->Draw3dRect(&rc, m_clrShadow, m_clrShadow);
        DrawLine(pDC, rc.right, 1, rc.right, rc.bottom - 1, m_clrHighlight);
        DrawLine(pDC, rc.left + 1, rc.bottom - 2, rc.right - 1, rc.bottom - 2, m_clrFace);
        return;
    }
    DrawLine(pDC, rc.right - 2, 1, rc.right - 2, rc.bottom - 1, m_clrShadow);
    DrawLine(pDC, rc.right - 1, 0, rc.right - 1, rc.bottom - 1, m_clrDarkShadow);
    // Column rc.right already belongs to the next item, where the line serves as its light left
    // edge. An item ending at 100 gets its shadows on 98 and 99 and this highlight on 100.
    DrawLine(pDC, rc.right, 1, rc.right, rc.bottom - 1, m_clrHighlight);
}
