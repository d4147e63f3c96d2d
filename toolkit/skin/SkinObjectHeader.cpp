/*
 * Takes over the painting of a header control while the control's own procedure still handles
 * clicks and column dragging. WM_PAINT and WM_PRINTCLIENT both lead to OnDraw, which asks the
 * control for its items, paints the background of each visible one and hands it to
 * DrawItemContent. The mouse handlers draw nothing: they update m_nHotItem and m_bPressed, from
 * which OnDraw derives an item's look at the next paint. Item data is read anew by messages at
 * each paint, so there is no copy to keep in step.
 */
#include "toolkit/skin/SkinObjectHeader.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectHeader, CKTKSkinObjectFrame)

namespace {

// HEADER parts and item states.
constexpr int kPartHeaderItem = 1;
constexpr int kHeaderStateNormal = 1;
constexpr int kHeaderStateHot = 2;
constexpr int kHeaderStatePressed = 3;
// From this version on the control paints its own filter bar.
constexpr DWORD kComCtlFilterBar = 0x5004F;
constexpr int kMaxItemText = 256;

// Returns the index of the item under a client point, or -1 if there is none. The index alone does
// not tell an item's body from a divider; a caller that needs to know passes pnFlags.
int HitTestItem(HWND hWnd, CPoint point, UINT* pnFlags = nullptr)
{
    HDHITTESTINFO info = {};
    info.pt = point;
    const auto nItem = static_cast<int>(::SendMessageW(hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (pnFlags)
        *pnFlags = info.flags;
    return nItem;
}

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectHeader, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectHeader::OnPaintMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, &CKTKSkinObjectHeader::OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONUP, &CKTKSkinObjectHeader::OnLButtonUpMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectHeader::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectHeader::OnMouseLeaveMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectHeader::OnPrintClientMessage)
END_MESSAGE_MAP()

CKTKSkinObjectHeader::CKTKSkinObjectHeader()
{
    m_strSkinClassName = L"HEADER";
}

void CKTKSkinObjectHeader::OnDraw(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Its left edge is pushed to the right end of each drawn item. With items ending at 80 and 200
    // in a client 300 wide, 200 to 300 remains; with no items the whole client does.
    CRect rcEmpty(rcClient);
    CKTKBufferDC dc(pDC->m_hDC, rcClient);
    dc.FillSolidRect(&rcClient, GetColor(COLOR_BTNFACE));

    const BOOL bFilterBar =
        (KTKWindowStyle(m_hWnd) & HDS_FILTERBAR) && m_pManager->GetComCtlVersion() > kComCtlFilterBar;
    // With a filter bar the items take the upper half: a height of 41 gives (41 - 1) / 2 = 20.
    const int nItemBottom = rcClient.top + (rcClient.Height() - 1) / 2;
    // The control paints itself into dc first and the skinned items then cover its upper half.
    // After the loop, this call would paint over them.
    if (bFilterBar)
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.m_hDC), 0);

    HGDIOBJ hOldFont = nullptr;
    if (auto hFont = reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        hOldFont = dc.SelectObject(hFont);
    dc.SetTextColor(GetColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);

    CKTKSkinManagerClass* pClass = GetSkinClass();
    const auto nCount = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++) {
        // i is a display position, nIndex the item's own index. They differ once columns have been
        // reordered, and the item queries and m_nHotItem go by nIndex.
        const auto nIndex = static_cast<int>(::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, i, 0));
        CRect rcItem;
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(&rcItem));
        // Items beyond the right edge can be left out of rcEmpty, since the items before them
        // already fill the client up to that edge.
        if (rcItem.right <= rcClient.left || rcItem.left >= rcClient.right)
            continue;
        if (bFilterBar)
            rcItem.bottom = nItemBottom;
        int nState = kHeaderStateNormal;
        // m_bPressed names no item, so the pressed look goes to whichever item is hot.
        if (nIndex == m_nHotItem)
            nState = m_bPressed ? kHeaderStatePressed : kHeaderStateHot;
        rcEmpty.left = std::max(rcEmpty.left, rcItem.right);
        if (pClass)
            pClass->DrawThemeBackground(&dc, kPartHeaderItem, nState, &rcItem);
        DrawItemContent(&dc, nIndex, rcItem, nState);
    }
    if (rcEmpty.left < rcEmpty.right && pClass)
        pClass->DrawThemeBackground(&dc, 0, 0, &rcEmpty);
    // The font belongs to the control and must not stay selected when dc goes away.
    if (hOldFont)
        dc.SelectObject(hOldFont);
}

// Draws on top of the background painted by OnDraw. rcText starts as the full item and is narrowed
// by the image or the sort arrow, so the text is cut with an ellipsis before it reaches them.
void CKTKSkinObjectHeader::DrawItemContent(CDC* pDC, int nIndex, CRect rcItem, int nState)
{
    CString strText;
    HDITEMW item = {};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_IMAGE;
    item.pszText = strText.GetBuffer(kMaxItemText);
    item.cchTextMax = kMaxItemText - 1;
    ::SendMessageW(m_hWnd, HDM_GETITEMW, nIndex, reinterpret_cast<LPARAM>(&item));
    // Must come before strText is measured or drawn, because it sets the string's length from the
    // terminating null.
    strText.ReleaseBuffer();
    const int nPressed = nState == kHeaderStatePressed ? 1 : 0;

    if (item.fmt & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_HEADER;
        dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
        dis.itemID = static_cast<UINT>(nIndex);
        dis.itemAction = ODA_DRAWENTIRE;
        // 1 is ODS_SELECTED, so the parent sees a pressed item as selected.
        dis.itemState = static_cast<UINT>(nPressed);
        dis.hwndItem = m_hWnd;
        dis.hDC = pDC->m_hDC;
        dis.rcItem = rcItem;
        dis.itemData = static_cast<ULONG_PTR>(item.lParam);
        // A zero answer means the parent did not draw the item, which then gets the standard
        // content below.
        if (::SendMessageW(::GetParent(m_hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis)))
            return;
    }

    CRect rcText(rcItem);
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
    const int cxText = pDC->GetTextExtent(strText).cx;

    auto hImages = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, HDM_GETIMAGELIST, 0, 0));
    // An index outside the list, such as -1, counts as no image.
    const BOOL bImage = hImages && (item.fmt & HDF_IMAGE) && item.iImage >= 0 &&
                        item.iImage < ::ImageList_GetImageCount(hImages);
    if (bImage) {
        int nMargin = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETBITMAPMARGIN, 0, 0));
        if (nMargin == 0)
            nMargin = 3 * cxEdge;
        int cx = 16;
        int cy = 16;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        const int y = (rcItem.top + rcItem.bottom - cy) / 2;
        if (item.fmt & HDF_BITMAP_ON_RIGHT) {
            // The image follows the text but stays inside the item. With left 0, margin 6, text 40
            // and an icon 16 wide, x is 61; in a column 70 wide that would end at 77, so x becomes
            // 70 - 16 - 3 = 51.
            int x = rcItem.left + 2 * nMargin + cxText + 9;
            if (x + cx > rcItem.right - 3)
                x = std::max<int>(rcItem.right - cx - 3, rcItem.left + 6);
            ::ImageList_Draw(hImages, item.iImage, pDC->m_hDC, x + nPressed, y, ILD_TRANSPARENT);
            // The extra 6 is taken off again for left-aligned and centred text, which then ends
            // where the image begins.
            rcText.right = x + nPressed + 6;
        } else {
            ::ImageList_Draw(hImages, item.iImage, pDC->m_hDC, rcItem.left + nMargin + nPressed, y, ILD_TRANSPARENT);
            rcText.left = rcItem.left + nMargin + cx;
        }
    }

    if (!(item.fmt & HDF_IMAGE) && (item.fmt & (HDF_SORTUP | HDF_SORTDOWN))) {
        // x is the middle of the arrow, which reaches 4 pixels to each side. With left 0, text 40
        // and cxEdge 2, x is 61; in a column 60 wide it is pulled back to 48.
        int x = rcItem.left + cxText + 6 * cxEdge + 9;
        if (x + 9 > rcItem.right - 3)
            x = std::max<int>(rcItem.right - 12, rcItem.left + 6);
        const int m = (rcItem.top + rcItem.bottom - 2) / 2;
        const COLORREF clrArrow = GetColor(COLOR_BTNSHADOW);
        if (item.fmt & HDF_SORTUP)
            KTKDrawTriangle(pDC, CPoint(x - 4, m + 2), CPoint(x, m - 2), CPoint(x + 4, m + 2), clrArrow);
        else
            KTKDrawTriangle(pDC, CPoint(x - 4, m - 2), CPoint(x, m + 2), CPoint(x + 4, m - 2), clrArrow);
        rcText.right = x;
    }

    DWORD dwFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_LEFT:
        rcText.left += 9;
        rcText.right -= 6;
        break;
    case HDF_RIGHT:
        rcText.left += 6;
        rcText.right -= 9;
        dwFlags |= DT_RIGHT;
        break;
    case HDF_CENTER:
        rcText.DeflateRect(6, 0);
        dwFlags |= DT_CENTER;
        break;
    default:
        break;
    }
    // The paddings can use up a narrow column: 14 pixels less 9 and 6 leaves -1.
    if (rcText.Width() <= 0)
        return;
    if (nPressed)
        rcText.OffsetRect(1, 1);
    pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        pClass->DrawThemeText(pDC, kPartHeaderItem, nState, strText, dwFlags, &rcText);
}

// The point (-1, -1) stands for the mouse being outside the window. Repainting happens only when
// the hot item changes, not on each mouse move.
void CKTKSkinObjectHeader::TrackHot(CPoint point)
{
    const int nHot = point.x == -1 && point.y == -1 ? -1 : HitTestItem(m_hWnd, point);
    if (nHot == m_nHotItem)
        return;
    m_nHotItem = nHot;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // Leave tracking ends once WM_MOUSELEAVE has been sent. That message resets m_nHotItem to -1,
    // so the next item entered counts as a change and requests tracking again.
    if (nHot >= 0) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CKTKSkinObjectHeader::OnPaintMessage(WPARAM, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectHeader::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    UINT nFlags = 0;
    HitTestItem(m_hWnd, SkinMessagePoint(lParam), &nFlags);
    // A press on a divider starts a resize and must not give the item its pressed look.
    if (nFlags & HHT_ONHEADER)
        m_bPressed = TRUE;
    return Default();
}

LRESULT CKTKSkinObjectHeader::OnLButtonUpMessage(WPARAM, LPARAM)
{
    if (m_bPressed) {
        m_bPressed = FALSE;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return Default();
}

LRESULT CKTKSkinObjectHeader::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    TrackHot(SkinMessagePoint(lParam));
    return Default();
}

LRESULT CKTKSkinObjectHeader::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    TrackHot(CPoint(-1, -1));
    return Default();
}

LRESULT CKTKSkinObjectHeader::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    // Without PRF_CLIENT the client area is not asked for, so the control answers itself.
    if (!(lParam & PRF_CLIENT))
        return Default();
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}
