/*
 * Moves and stretches child controls by a share of each change in their parent's client size. Init
 * records the starting size and drops earlier items, so anchors are set after it.
 * SetControlAnchors stores the child's present rectangle, and Size passes the change since the
 * last layout to DeferItem, which queues the move and updates that rectangle. The changes are
 * measured from m_szWindow, or from m_szInitWindow for an item's first move. ApplyMinMaxInfo turns
 * the stored client sizes into window limits.
 */
#include "toolkit/foundation/Resize.h"

BEGIN_MESSAGE_MAP(CKTKSizeIcon, CScrollBar)
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CKTKSizeIcon::CKTKSizeIcon()
    : m_hCursor(::LoadCursor(nullptr, IDC_SIZENWSE))
{
}

CKTKSizeIcon::~CKTKSizeIcon() = default;

BOOL CKTKSizeIcon::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CScrollBar::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hCursor);
    return TRUE;
}

// The message ends here and does not reach the scroll bar's own focus handling.
void CKTKSizeIcon::OnSetFocus(CWnd*)
{
}

CKTKResizeItem::CKTKResizeItem(CWnd* pWnd, const CKTKResizeAnchorRect& rrcAnchors, const CRect& rcWindow,
                               BOOL bAutoDelete)
    : m_bAutoDelete(bAutoDelete)
    , m_pWnd(pWnd)
    , m_rrcAnchors(rrcAnchors)
    , m_rrcWindow(static_cast<float>(rcWindow.left), static_cast<float>(rcWindow.top),
                  static_cast<float>(rcWindow.right), static_cast<float>(rcWindow.bottom))
{
}

CKTKResizeItem::~CKTKResizeItem()
{
    if (m_bAutoDelete) {
        // Detaching first keeps the window alive when the object made for it is deleted.
        m_pWnd->Detach();
        delete m_pWnd;
    }
}

void CKTKResizeItem::PrepareControl(UINT nResizeFlags)
{
    HWND hWnd = m_pWnd->GetSafeHwnd();
    if ((nResizeFlags & ktkResizeNoTransparentGroup) || !hWnd)
        return;
    wchar_t szClass[16] = L"";
    ::GetClassNameW(hWnd, szClass, 16);
    // WS_TABSTOP is part of the mask, so a group box that has it compares unequal to BS_GROUPBOX
    // and is left alone.
    if (::lstrcmpiW(szClass, L"Button") != 0 || (m_pWnd->GetStyle() & (WS_TABSTOP | 0x7)) != BS_GROUPBOX)
        return;
    m_pWnd->ModifyStyleEx(0, WS_EX_TRANSPARENT);
    m_pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bRepaint = TRUE;
}

CKTKResize::CKTKResize(CWnd* pWnd, UINT nFlags)
    : m_nFlags(nFlags)
    , m_pWnd(pWnd)
{
}

CKTKResize::~CKTKResize()
{
    RemoveAllItems();
}

void CKTKResize::RemoveAllItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

CSize CKTKResize::ClientSize() const
{
    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    return rcClient.Size();
}

void CKTKResize::Init()
{
    if (!m_pWnd)
        return;
    RemoveAllItems();
    CRect rcClient;
    m_pWnd->GetClientRect(&rcClient);
    m_szWindow = m_szInitWindow = rcClient.Size();
    // This replaces a size given to SetMinSize earlier, so a different minimum has to be set after
    // Init, or ktkResizeNoMinSize set before it.
    if (!(m_nFlags & ktkResizeNoMinSize))
        m_szMinWindow = rcClient.Size();
    if (!(m_nFlags & ktkResizeNoClipChildren))
        m_pWnd->ModifyStyle(0, WS_CLIPCHILDREN);
    if (m_nFlags & ktkResizeNoSizeIcon)
        return;

    if (!m_scSizeIcon.GetSafeHwnd()) {
        CRect rcIcon(rcClient);
        // With a 200 by 100 client area and 17-pixel scroll bars, the grip covers 182 to 199
        // across and 82 to 99 down.
        rcIcon.OffsetRect(-1, -1);
        rcIcon.left = rcIcon.right - ::GetSystemMetrics(SM_CXVSCROLL);
        rcIcon.top = rcIcon.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
        m_scSizeIcon.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, rcIcon, m_pWnd, KTK_IDC_SIZEICON);
    }
    m_scSizeIcon.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
    SetControlAnchors(KTK_IDC_SIZEICON, CKTKResizeAnchorRect(1, 1, 1, 1));
}

void CKTKResize::SetControlAnchors(UINT nID, HWND hWnd, const CKTKResizeAnchorRect& rrcAnchors)
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CKTKResizeItem* pItem = m_arrItems[i];
        HWND hItem = pItem->m_pWnd->GetSafeHwnd();
        if (hItem && ::IsWindow(hItem) && static_cast<UINT>(::GetDlgCtrlID(hItem)) == nID) {
            pItem->m_rrcAnchors.left += rrcAnchors.left;
            pItem->m_rrcAnchors.top += rrcAnchors.top;
            pItem->m_rrcAnchors.right += rrcAnchors.right;
            pItem->m_rrcAnchors.bottom += rrcAnchors.bottom;
            return;
        }
    }

    if (!hWnd)
        hWnd = ::GetDlgItem(m_pWnd->GetSafeHwnd(), static_cast<int>(nID));
    // An existing window object is used as it is. Otherwise one is made and owned by the item; if
    // no window was found it stays unattached, and DeferItem skips the item.
    CWnd* pWnd = hWnd ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    BOOL bAutoDelete = FALSE;
    if (!pWnd) {
        pWnd = new CWnd;
        if (hWnd)
            pWnd->Attach(hWnd);
        bAutoDelete = TRUE;
    }
    CRect rcWindow;
    if (hWnd) {
        ::GetWindowRect(hWnd, &rcWindow);
        m_pWnd->ScreenToClient(&rcWindow);
    }
    CKTKResizeItem* pItem = new CKTKResizeItem(pWnd, rrcAnchors, rcWindow, bAutoDelete);
    pItem->PrepareControl(m_nFlags);
    m_arrItems.Add(pItem);
}

void CKTKResize::AdjustClientSize(CSize&)
{
}

void CKTKResize::Size()
{
    if (m_arrItems.GetSize() == 0)
        return;
    CSize size = ClientSize();
    // A minimised parent has no client area. Leaving m_szWindow alone lets the next change be
    // measured from the last real size.
    if (size.cx == 0 || size.cy == 0)
        return;
    AdjustClientSize(size);
    const int dx = size.cx - m_szWindow.cx;
    const int dy = size.cy - m_szWindow.cy;

    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_arrItems.GetSize()));
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        DeferItem(m_arrItems[i], dx, dy, hdwp);
    if (hdwp)
        ::EndDeferWindowPos(hdwp);

    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CKTKResizeItem* pItem = m_arrItems[i];
        if (pItem->m_bRepaint && ::IsWindow(pItem->m_pWnd->GetSafeHwnd()))
            pItem->m_pWnd->InvalidateRect(nullptr, TRUE);
    }
    m_szWindow = size;
}

BOOL CKTKResize::DeferItem(CKTKResizeItem* pItem, int dx, int dy, HDWP& hdwp)
{
    HWND hWnd = pItem->m_pWnd->GetSafeHwnd();
    if (!hWnd || !::IsWindow(hWnd))
        return TRUE;
    if (!pItem->m_bInitialized) {
        // An item's first move is measured from the initial size, not the last one. With an
        // initial width of 200, a last one of 300 and now 320, dx is 120 for a new item and 20 for
        // the others. A control added late must therefore still stand at its initial place.
        CSize size = ClientSize();
        AdjustClientSize(size);
        dx = size.cx - m_szInitWindow.cx;
        dy = size.cy - m_szInitWindow.cy;
        pItem->m_bInitialized = TRUE;
    }

    const CKTKResizeAnchorRect& anchors = pItem->m_rrcAnchors;
    CKTKResizeAnchorRect& current = pItem->m_rrcWindow;
    // With an anchor of 0.5, two changes of 5 move an edge from 10 to 12.5 and then to 15. The
    // window is placed at 12 and then 15, as the fraction is cut off only for the call.
    const float left = anchors.left * dx + current.left;
    const float right = anchors.right * dx + current.right;
    const float top = anchors.top * dy + current.top;
    const float bottom = anchors.bottom * dy + current.bottom;
    if (left == current.left && right == current.right && top == current.top && bottom == current.bottom)
        return TRUE;

    const int x = static_cast<int>(left);
    const int y = static_cast<int>(top);
    const int cx = static_cast<int>(right - left);
    const int cy = static_cast<int>(bottom - top);

    CRect rcCurrent;
    ::GetWindowRect(hWnd, &rcCurrent);
    m_pWnd->ScreenToClient(&rcCurrent);
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (x == rcCurrent.left && y == rcCurrent.top)
        nFlags |= SWP_NOMOVE;
    // A size change discards the old picture, so the control is redrawn as a whole and its pixels
    // are not copied.
    if (static_cast<int>(right) - x == rcCurrent.Width() && static_cast<int>(bottom) - y == rcCurrent.Height())
        nFlags |= SWP_NOSIZE;
    else
        nFlags |= SWP_NOCOPYBITS;

    // The returned handle may differ and replaces hdwp for the next item; null means failure, and
    // Size then skips EndDeferWindowPos.
    hdwp = ::DeferWindowPos(hdwp, hWnd, nullptr, x, y, cx, cy, nFlags);
    if (!hdwp)
        return FALSE;
    current = CKTKResizeAnchorRect(left, top, right, bottom);
    return TRUE;
}

void CKTKResize::ApplyMinMaxInfo(MINMAXINFO* lpMMI) const
{
    CRect rcClient;
    CRect rcWindow;
    m_pWnd->GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    m_pWnd->GetWindowRect(&rcWindow);
    // A window 216 wide with a client area 200 wide has a frame of 16, so a minimum client width
    // of 200 gives a minimum track width of 216.
    const int nFrameWidth = rcWindow.Width() - rcClient.Width();
    const int nFrameHeight = rcWindow.Height() - rcClient.Height();

    if (m_szWindow.cx != 0 || m_szWindow.cy != 0) {
        if (m_nFlags & ktkResizeNoHorizontal)
            lpMMI->ptMaxSize.x = lpMMI->ptMaxTrackSize.x = nFrameWidth + m_szWindow.cx;
        if (m_nFlags & ktkResizeNoVertical)
            lpMMI->ptMaxSize.y = lpMMI->ptMaxTrackSize.y = nFrameHeight + m_szWindow.cy;
    }
    if (m_szMinWindow.cx != 0)
        lpMMI->ptMinTrackSize.x = nFrameWidth + m_szMinWindow.cx;
    if (m_szMinWindow.cy != 0)
        lpMMI->ptMinTrackSize.y = nFrameHeight + m_szMinWindow.cy;
}
