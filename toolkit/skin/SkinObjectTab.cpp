/*
 * Paints a tab control in two layers that have to agree. Erasing fills the whole client area with
 * the background and the pane, while painting redraws the strip of tabs, and the pane too when the
 * paint message brings its own DC. GetTabsRect is the shared measure of that strip: the pane is
 * what it leaves over, the paint buffer is a slightly wider copy of it, and hot tracking
 * invalidates it. Mouse messages only change m_nHotItem and invalidate; the next paint turns that
 * index into a tab state.
 */
#include "toolkit/skin/SkinObjectTab.h"

#include <windows.h>

#include <commctrl.h>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DCScopes.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectTab, CKTKSkinObjectFrame)

namespace {

// TAB parts and item states; every alignment uses the top-tab parts.
constexpr int kPartTopTabItem = 5;
// Used for item 0, even when it is the only tab.
constexpr int kPartTopTabItemLeftEdge = 6;
constexpr int kPartTopTabItemRightEdge = 7;
constexpr int kPartPane = 9;
constexpr int kTabStateNormal = 1;
constexpr int kTabStateHot = 2;
// The same number as kTabStatePressed, but this one belongs to the TAB class and the other to
// BUTTON, so they must not be swapped.
constexpr int kStateSelected = 3;
// Button-style tabs are BUTTON push buttons.
constexpr int kPartPushButton = 1;
constexpr int kTabStatePressed = 3;
// Size of the text buffer in characters; longer tab texts are cut when they are read.
constexpr int kMaxItemText = 256;

// TCS_RIGHT and TCS_BOTTOM are the same bit, 0x0002, and only TCS_VERTICAL (0x0080) tells them
// apart. So a style masked with both bits gives 0, 0x02, 0x80 or 0x82, one for each alignment.
enum Alignment { kTop = 0, kBottom = TCS_BOTTOM, kLeft = TCS_VERTICAL, kRight = TCS_VERTICAL | TCS_RIGHT };

int AlignmentOf(HWND hWnd)
{
    // TCS_BOTTOM in the mask also lets TCS_RIGHT through, which is how kRight can be matched.
    return static_cast<int>(KTKWindowStyle(hWnd) & (TCS_VERTICAL | TCS_BOTTOM));
}

BOOL IsButtonStyle(HWND hWnd)
{
    return (KTKWindowStyle(hWnd) & TCS_BUTTONS) != 0;
}

int ItemCount(HWND hWnd)
{
    return static_cast<int>(::SendMessageW(hWnd, TCM_GETITEMCOUNT, 0, 0));
}

int CurSel(HWND hWnd)
{
    return static_cast<int>(::SendMessageW(hWnd, TCM_GETCURSEL, 0, 0));
}

CRect ItemRect(HWND hWnd, int nItem)
{
    // Starts out empty so that a query that fails without writing, as with index -1, leaves zeros
    // and not stack contents.
    CRect rc(0, 0, 0, 0);
    ::SendMessageW(hWnd, TCM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectTab, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_ERASEBKGND, &CKTKSkinObjectTab::OnEraseBkgndMessage)
    ON_MESSAGE(WM_PAINT, &CKTKSkinObjectTab::OnPaintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKSkinObjectTab::OnPrintClientMessage)
    ON_MESSAGE(WM_MOUSEMOVE, &CKTKSkinObjectTab::OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CKTKSkinObjectTab::OnMouseLeaveMessage)
END_MESSAGE_MAP()

CKTKSkinObjectTab::CKTKSkinObjectTab()
{
    m_strSkinClassName = L"TAB";
}

void CKTKSkinObjectTab::GetTabsRect(LPRECT lpRect)
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    // The selected tab gives the strip's inner edge because the control keeps the selected row
    // next to the pane, so in a control with several rows its edge bounds all of them.
    const CRect rcItem = ItemRect(m_hWnd, CurSel(m_hWnd));
    switch (AlignmentOf(m_hWnd)) {
    case kRight:
        rc.left = rcItem.left;
        break;
    case kLeft:
        rc.right = rcItem.right;
        break;
    case kBottom:
        rc.top = rcItem.top;
        break;
    default: {
        CKTKSkinManagerMetrics* pMetrics = GetMetrics();
        const auto nRows = static_cast<int>(::SendMessageW(m_hWnd, TCM_GETROWCOUNT, 0, 0));
        // Top tabs are measured by row count instead: two rows of 20 pixels and an edge of 2 put
        // the bottom at 42. System metrics stand in when there are no skin metrics.
        rc.bottom = nRows * rcItem.Height() + (pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE));
        break;
    }
    }
    *lpRect = rc;
}

void CKTKSkinObjectTab::FillClient(CDC* pDC, CRect rc)
{
    // The background goes under the tabs as well, since it covers all of rc before the pane is
    // laid over its part.
    FillBackground(pDC, rc, WM_CTLCOLORSTATIC);
    // Button-style tabs have no pane, so the plain background is all they need.
    if (IsButtonStyle(m_hWnd))
        return;
    CRect rcTabs;
    GetTabsRect(&rcTabs);
    // The pane starts as the full rectangle and loses only the side on which the tabs lie.
    CRect rcPane(rc);
    switch (AlignmentOf(m_hWnd)) {
    case kRight:
        rcPane.right = rcTabs.left;
        break;
    case kLeft:
        rcPane.left = rcTabs.right;
        break;
    case kBottom:
        rcPane.bottom = rcTabs.top;
        break;
    default:
        rcPane.top = rcTabs.bottom;
        break;
    }
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        pClass->DrawThemeBackground(pDC, kPartPane, 0, &rcPane);
}

void CKTKSkinObjectTab::OnDraw(CDC* pDC)
{
    CRect rc;
    GetTabsRect(&rc);
    // The selected tab is drawn 2 pixels larger on each side and so reaches into the pane. The
    // buffer has to grow by the same 2 pixels, or that overlap would be missing; change this
    // together with the InflateRect in DrawTabBackground.
    switch (AlignmentOf(m_hWnd)) {
    case kRight:
        rc.left -= 2;
        break;
    case kLeft:
        rc.right += 2;
        break;
    case kBottom:
        rc.top -= 2;
        break;
    default:
        rc.bottom += 2;
        break;
    }
    CKTKBufferDC dc(pDC->m_hDC, rc);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // The fill gets the full client rectangle, not the strip, so that the pane's border lands
    // exactly where the erase put it.
    FillClient(&dc, rcClient);
    CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    // WM_GETFONT answers null for a control that uses the system font, so a missing or empty font
    // is passed on as null.
    CKTKFontDC font(&dc, pFont && pFont->m_hObject ? pFont : nullptr);
    dc.SetBkMode(TRANSPARENT);
    const int nCount = ItemCount(m_hWnd);
    for (int i = 0; i < nCount; i++)
        DrawTab(&dc, i);
    // The selected tab was already drawn in its turn, but its enlarged edges are then overlapped
    // by the tab after it. Drawing it again last puts it on top. The range check covers -1, which
    // means no selection.
    const int nSelected = CurSel(m_hWnd);
    if (nSelected >= 0 && nSelected < nCount)
        DrawTab(&dc, nSelected);
}

void CKTKSkinObjectTab::DrawTab(CDC* pDC, int nItem)
{
    CRect rc = ItemRect(m_hWnd, nItem);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CRect rcVisible;
    // Tabs scrolled out of view, and empty rectangles, end here before anything is drawn or the
    // parent is asked.
    if (!rcVisible.IntersectRect(&rc, &rcClient))
        return;
    const BOOL bSelected = nItem == CurSel(m_hWnd);
    const int nCount = ItemCount(m_hWnd);
    DrawTabBackground(pDC, rc, nItem, nCount, bSelected);
    if (KTKWindowStyle(m_hWnd) & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
        dis.itemID = static_cast<UINT>(nItem);
        dis.itemAction = ODA_DRAWENTIRE;
        // TRUE is 1, the value of ODS_SELECTED, so the flag can serve directly as the item state.
        dis.itemState = static_cast<UINT>(bSelected);
        dis.hwndItem = m_hWnd;
        dis.hDC = pDC->m_hDC;
        dis.rcItem = rc;
        ::SendMessageW(::GetParent(m_hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else {
        // The image step moves the edges of this copy to make room for itself; rc stays whole for
        // the focus rectangle below.
        CRect rcContent(rc);
        DrawTabImage(pDC, &rcContent, nItem);
        DrawTabText(pDC, &rcContent, nItem, nCount, bSelected);
    }
    if (bSelected && ::GetFocus() == m_hWnd &&
        !(::SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        CKTKSkinManagerMetrics* pMetrics = GetMetrics();
        const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
        const int cyEdge = pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE);
        rc.DeflateRect(cxEdge / 2, cyEdge / 2);
        // DrawFocusRect inverts pixels, so a second call over the first would wipe it out. It
        // works here because DrawTabBackground repaints the tab each time, even when OnDraw draws
        // the selected tab twice.
        pDC->DrawFocusRect(&rc);
    }
}

// Selection wins over hot. With three tabs, item 0 takes the left-edge part, item 1 the middle
// part and item 2 the right-edge part, but a selected item 2 takes the middle part. Background and
// text both ask here, so they use the same part and state.
void CKTKSkinObjectTab::GetItemPartState(int nItem, int nCount, BOOL bSelected, int* pnPart, int* pnState) const
{
    *pnState = bSelected ? kStateSelected : nItem == m_nHotItem ? kTabStateHot : kTabStateNormal;
    if (nItem == 0)
        *pnPart = kPartTopTabItemLeftEdge;
    else if (nItem == nCount - 1 && !bSelected)
        *pnPart = kPartTopTabItemRightEdge;
    else
        *pnPart = kPartTopTabItem;
}

void CKTKSkinObjectTab::DrawTabBackground(CDC* pDC, CRect rc, int nItem, int nCount, BOOL bSelected)
{
    // Buttons show only pressed or normal; the hot item makes no difference to them, and they are
    // not enlarged.
    if (IsButtonStyle(m_hWnd)) {
        if (CKTKSkinManagerClass* pButtonClass = m_pManager->GetSkinClass(L"BUTTON", GetSchema()))
            pButtonClass->DrawThemeBackground(pDC, kPartPushButton, bSelected ? kTabStatePressed : kTabStateNormal, &rc);
        return;
    }
    // rc is this method's own copy, so the growth affects neither the content nor the focus
    // rectangle of the caller.
    if (bSelected)
        rc.InflateRect(2, 2);
    int nPart = 0;
    int nState = 0;
    GetItemPartState(nItem, nCount, bSelected, &nPart, &nState);
    if (CKTKSkinManagerClass* pClass = GetSkinClass())
        pClass->DrawThemeBackground(pDC, nPart, nState, &rc);
}

void CKTKSkinObjectTab::DrawTabImage(CDC* pDC, LPRECT lpRect, int nItem)
{
    TCITEMW item = {};
    item.mask = TCIF_IMAGE;
    ::SendMessageW(m_hWnd, TCM_GETITEMW, nItem, reinterpret_cast<LPARAM>(&item));
    auto hImages = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TCM_GETIMAGELIST, 0, 0));
    // A negative index means the tab has no image; the rectangle then stays as it is and the text
    // gets all of it.
    if (!hImages || item.iImage < 0)
        return;
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    const int cxEdge = pMetrics ? pMetrics->m_cxEdge : ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = pMetrics ? pMetrics->m_cyEdge : ::GetSystemMetrics(SM_CYEDGE);
    CPoint origin;
    switch (AlignmentOf(m_hWnd)) {
    case kBottom:
        origin = CPoint(lpRect->left + 2 * cxEdge, lpRect->top + 1);
        break;
    case kLeft:
        origin = CPoint(lpRect->left + cxEdge, lpRect->top + 2 * cyEdge);
        break;
    case kRight:
        origin = CPoint(lpRect->left + 1, lpRect->top + 2 * cyEdge);
        break;
    default:
        origin = CPoint(lpRect->left + 2 * cxEdge, lpRect->top + cyEdge);
        break;
    }
    ::ImageList_Draw(hImages, item.iImage, pDC->m_hDC, origin.x, origin.y, ILD_TRANSPARENT);
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(hImages, &cx, &cy);
    // Takes the image's room off the rectangle for the text that follows: with a 16 pixel icon and
    // an edge of 2, the top of a vertical tab or the left of a horizontal one moves by 18.
    if (KTKWindowStyle(m_hWnd) & TCS_VERTICAL)
        lpRect->top += cy + cyEdge;
    else
        lpRect->left += cx + cxEdge;
}

void CKTKSkinObjectTab::DrawTabText(CDC* pDC, LPRECT lpRect, int nItem, int nCount, BOOL bSelected)
{
    CString strText;
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = strText.GetBuffer(kMaxItemText);
    // The control is told one character less than was reserved, and the count includes the
    // terminator. ReleaseBuffer then finds the length from that terminator.
    item.cchTextMax = kMaxItemText - 1;
    ::SendMessageW(m_hWnd, TCM_GETITEMW, nItem, reinterpret_cast<LPARAM>(&item));
    strText.ReleaseBuffer();
    if (strText.IsEmpty())
        return;
    pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
    int nPart = 0;
    int nState = 0;
    if (IsButtonStyle(m_hWnd)) {
        nPart = kPartPushButton;
        nState = bSelected ? kTabStatePressed : kTabStateNormal;
    } else {
        GetItemPartState(nItem, nCount, bSelected, &nPart, &nState);
    }
    CRect rc(lpRect);
    DWORD dwFlags = 0;
    if (KTKWindowStyle(m_hWnd) & TCS_VERTICAL) {
        const CSize size = pDC->GetTextExtent(strText);
        // Centres the line by its starting point, with width and height exchanged, as suits a font
        // turned to read downwards. In a tab 24 wide and 80 high, text measuring 50 by 14 starts 5
        // pixels in from the right edge and 15 below the top. The rectangle left over is narrower
        // than the line, hence DT_NOCLIP.
        rc.left = rc.right - (rc.Width() - size.cy + 1) / 2;
        rc.top = (rc.Height() - size.cx + 1) / 2 + rc.top;
        dwFlags = DT_SINGLELINE | DT_NOCLIP;
    } else {
        if (IsButtonStyle(m_hWnd)) {
            if (!bSelected)
                rc.top -= 1;
        } else {
            // The text is centred vertically, so moving the top by -2 lifts it by one pixel on the
            // selected tab, while the others sink slightly. The smaller right edge of the first
            // tab shifts its text left in the same way.
            rc.top += bSelected ? -2 : 1;
            if (nItem == 0)
                rc.right -= 3;
        }
        dwFlags = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        // The prefix character is still taken out of the text; only the underline is held back
        // until the keyboard cues are shown.
        if (::SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL)
            dwFlags |= DT_HIDEPREFIX;
    }
    // The class must be the one that nPart was numbered for: part 1 means a push button only in
    // BUTTON.
    CKTKSkinManagerClass* pClass =
        IsButtonStyle(m_hWnd) ? m_pManager->GetSkinClass(L"BUTTON", GetSchema()) : GetSkinClass();
    if (pClass)
        pClass->DrawThemeText(pDC, nPart, nState, strText, dwFlags, &rc);
}

void CKTKSkinObjectTab::TrackHot(CPoint point)
{
    // The point (-1, -1) stands for a mouse that has left: the loop is skipped and no tab is hot.
    int nHot = -1;
    const int nCount = ItemCount(m_hWnd);
    for (int i = 0; i < nCount && !(point.x == -1 && point.y == -1); i++) {
        if (ItemRect(m_hWnd, i).PtInRect(point)) {
            nHot = i;
            break;
        }
    }
    // Mouse moves within one tab end here, so they cause no repainting.
    if (nHot == m_nHotItem)
        return;
    m_nHotItem = nHot;
    CRect rcTabs;
    // Both the old and the new hot tab lie in the strip, so one rectangle covers them. No erase is
    // asked for, because OnDraw refills the background in its buffer.
    GetTabsRect(&rcTabs);
    ::InvalidateRect(m_hWnd, &rcTabs, FALSE);
    if (nHot >= 0) {
        // A leave request is used up once it fires, so it is made anew for each tab that becomes
        // hot. Without it the last tab would stay hot after the mouse is gone.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

LRESULT CKTKSkinObjectTab::OnEraseBkgndMessage(WPARAM wParam, LPARAM)
{
    auto hDC = reinterpret_cast<HDC>(wParam);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    CKTKBufferDC dc(hDC, rcClient);
    FillClient(&dc, rcClient);
    // Tells the system that the background is done, so that it is not erased again.
    return TRUE;
}

LRESULT CKTKSkinObjectTab::OnPaintMessage(WPARAM wParam, LPARAM)
{
    CKTKSkinObjectPaintDC dc(this);
    if (!dc.m_hDC)
        return 0;
    // A DC that came with the message was never erased.
    if (wParam) {
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        FillClient(&dc, rcClient);
    }
    OnDraw(&dc);
    return 0;
}

LRESULT CKTKSkinObjectTab::OnPrintClientMessage(WPARAM wParam, LPARAM)
{
    if (wParam)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 1;
}

// The control itself never sees the move: the skin does the hot tracking,
// and Wine's tab control uses moves for nothing else the program needs.
LRESULT CKTKSkinObjectTab::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, coordinates left of or above the control
    // are negative and would otherwise become large positive numbers.
    TrackHot(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return 0;
}

LRESULT CKTKSkinObjectTab::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    TrackHot(CPoint(-1, -1));
    return 0;
}
