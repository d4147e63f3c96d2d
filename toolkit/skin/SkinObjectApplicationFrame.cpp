/*
 * Lays out, paints and tracks the menu bar of a skinned top-level window, and takes over the
 * commands that open its menus. WM_NCCALCSIZE places the bar, the item layout then sets its
 * height, and the client area gives up that much room. Painting, hit testing and hot tracking read
 * the item rectangles stored by that layout, so it has to run before them. Those rectangles are in
 * window coordinates, while mouse points arrive in screen coordinates. A menu command clears the
 * hot item and hands the same menu object to a short-lived menu state.
 */
#include "toolkit/skin/SkinObjectFrame.h"

#include <algorithm>
#include <memory>

#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinPopupMenu.h"
#include "toolkit/skin/SkinWindowStyles.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectApplicationFrame, CKTKSkinObjectFrame)

namespace {

// WINDOW parts of the buttons of a maximised MDI child on the bar.
constexpr int kWindowPartMdiMinimize = 16;
constexpr int kWindowPartMdiClose = 20;
constexpr int kWindowPartMdiRestore = 22;
constexpr int kSystemIconWidth = 20;
constexpr int kSeparatorWidth = 6;

BOOL IsMdiButton(UINT nID)
{
    return nID == SC_MINIMIZE || nID == SC_CLOSE || nID == SC_RESTORE;
}

// Layout and painting both select their font here, so the measured widths match the drawn text.
HGDIOBJ SelectMenuFont(CDC* pDC, CKTKSkinManagerMetrics* pMetrics)
{
    HGDIOBJ hFont = pMetrics && pMetrics->m_fntMenu.m_hObject ? pMetrics->m_fntMenu.m_hObject
                                                               : ::GetStockObject(DEFAULT_GUI_FONT);
    return pDC->SelectObject(hFont);
}

} // namespace

BEGIN_MESSAGE_MAP(CKTKSkinObjectApplicationFrame, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_NCCALCSIZE, &CKTKSkinObjectApplicationFrame::OnNcCalcSizeMessage)
    ON_MESSAGE(WM_CONTEXTMENU, &CKTKSkinObjectApplicationFrame::OnContextMenuMessage)
END_MESSAGE_MAP()

CKTKSkinObjectApplicationFrame::CKTKSkinObjectApplicationFrame()
    : m_pMenuBar(new CKTKSkinPopupMenu)
{
    m_pMenuBar->m_bMenuBar = TRUE;
}

CKTKSkinObjectApplicationFrame::~CKTKSkinObjectApplicationFrame()
{
    delete m_pMenuBar;
}

BOOL CKTKSkinObjectApplicationFrame::HasMenuBar() const
{
    // For a child window GetMenu returns the control ID rather than a menu handle, so the style is
    // tested first.
    if (KTKWindowStyle(m_hWnd) & WS_CHILD)
        return FALSE;
    HMENU hMenu = ::GetMenu(m_hWnd);
    return hMenu && ::GetMenuItemCount(hMenu) > 0;
}

// The empty rectangle is the mark for no bar: DrawFrame, RedrawMenuBar and HitTestFrame check it
// before they touch the items.
void CKTKSkinObjectApplicationFrame::ForgetMenuBar()
{
    m_pMenuBar->SetMenu(nullptr);
    m_rcMenuBar.SetRectEmpty();
}

void CKTKSkinObjectApplicationFrame::UpdateMenuBar()
{
    if (HasMenuBar())
        RecalcMenuBar();
    else
        ForgetMenuBar();
}

LRESULT CKTKSkinObjectApplicationFrame::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CKTKSkinObjectFrame::OnNcCalcSizeMessage(wParam, lParam);
    if (!HasMenuBar()) {
        ForgetMenuBar();
        return lResult;
    }
    // Whether wParam is TRUE or FALSE, lParam points to data that starts with the rectangle to
    // adjust, so one cast serves both forms of the message.
    auto pRect = reinterpret_cast<LPRECT>(lParam);
    const CRect borders = GetFrameBorders();
    // The bar starts with no height, and RecalcMenuBar sets the bottom. With a left border of 4, a
    // top border of 30 and 500 pixels between the sides it begins as (4, 30, 504, 30).
    m_rcMenuBar = CRect(borders.left, borders.top, borders.left + (pRect->right - pRect->left), borders.top);
    RecalcMenuBar();
    pRect->top = std::min<LONG>(pRect->top + m_rcMenuBar.Height(), pRect->bottom);
    return lResult;
}

// Rebuilds the items from the window's current menu and flows them left to right into rows. It
// relies on the left, top and right of m_rcMenuBar being set already and changes only its bottom.
void CKTKSkinObjectApplicationFrame::RecalcMenuBar()
{
    m_pMenuBar->SetMenu(nullptr);
    if (!HasMenuBar())
        return;
    m_pMenuBar->SetMenu(::GetMenu(m_hWnd));
    m_pMenuBar->m_hWndOwner = m_hWnd;

    CWindowDC dc(this);
    HGDIOBJ hOldFont = SelectMenuFont(&dc, GetMetrics());
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc.m_hDC, &tm);
    const int cyItem = ::GetSystemMetrics(SM_CYMENUSIZE);
    int x = m_rcMenuBar.left;
    int y = m_rcMenuBar.top;
    int nRowStart = 0;
    const int nCount = m_pMenuBar->GetItemCount();
    for (int i = 0; i < nCount; i++) {
        CKTKSkinPopupMenuItem* pItem = m_pMenuBar->GetItem(i);
        int cx = 0;
        if (pItem->GetBitmap() == HBMMENU_SYSTEM) {
            cx = kSystemIconWidth;
        } else if (pItem->IsSeparator()) {
            cx = kSeparatorWidth;
        } else if (IsMdiButton(pItem->GetID())) {
            cx = cyItem;
        } else {
            CString strText = pItem->GetText();
            KTKStripAmpersands(strText);
            // Ampersands are stripped because a single one marks a mnemonic and takes no width. A
            // 30 pixel text with an average character width of 6 gives 30 + 12 + 2 = 44.
            cx = dc.GetTextExtent(strText).cx + 2 * tm.tmAveCharWidth + 2;
        }
        // The first item never wraps, so a bar too narrow for it does not begin with an empty row.
        // nRowStart follows the last row, the only one that is right-aligned below.
        if (i > 0 && x + cx > m_rcMenuBar.right) {
            x = m_rcMenuBar.left;
            y += cyItem;
            nRowStart = i;
        }
        pItem->m_rcItem = CRect(x, y, x + cx, y + cyItem);
        x += cx;
    }
    // Right-justified items and MDI buttons at the end of the last row go
    // to the bar's right edge, keeping their order.
    int nFirstMoved = nCount;
    while (nFirstMoved > nRowStart) {
        CKTKSkinPopupMenuItem* pItem = m_pMenuBar->GetItem(nFirstMoved - 1);
        if (!(pItem->GetType() & MFT_RIGHTJUSTIFY) && !IsMdiButton(pItem->GetID()))
            break;
        nFirstMoved--;
    }
    int nRight = m_rcMenuBar.right;
    // Walking backwards, each item is pushed against the left edge of the one after it. With a
    // right edge of 300 and three 20 pixel buttons the last lands at 280, the others at 260 and
    // 240.
    for (int i = nCount - 1; i >= nFirstMoved; i--) {
        CRect& rc = m_pMenuBar->GetItem(i)->m_rcItem;
        rc.OffsetRect(nRight - rc.right, 0);
        nRight = rc.left;
    }
    dc.SelectObject(hOldFont);
    // The extra pixel is the line DrawMenuBar fills along the bottom. Two 20 pixel rows from a top
    // of 30 end at 50 + 20 + 1 = 71.
    m_rcMenuBar.bottom = y + cyItem + 1;
}

void CKTKSkinObjectApplicationFrame::DrawFrame(CDC* pDC)
{
    if (!m_rcMenuBar.IsRectEmpty())
        DrawMenuBar(pDC);
    CKTKSkinObjectFrame::DrawFrame(pDC);
}

void CKTKSkinObjectApplicationFrame::DrawMenuBar(CDC* pDC)
{
    if (m_nNcNesting)
        return;
    CKTKSkinManagerMetrics* pMetrics = GetMetrics();
    CKTKBufferDC dc(pDC->m_hDC, m_rcMenuBar);
    CRect rcFace(m_rcMenuBar);
    rcFace.bottom--;
    dc.FillSolidRect(&rcFace, GetColor(COLOR_BTNFACE));
    dc.FillSolidRect(m_rcMenuBar.left, m_rcMenuBar.bottom - 1, m_rcMenuBar.Width(), 1, GetColor(COLOR_WINDOW));
    HGDIOBJ hOldFont = SelectMenuFont(&dc, pMetrics);
    dc.SetBkMode(TRANSPARENT);
    CKTKSkinManagerClass* pWindowClass = m_pManager->GetSkinClass(L"WINDOW", m_pSchema);
    for (int i = 0; i < m_pMenuBar->GetItemCount(); i++) {
        CKTKSkinPopupMenuItem* pItem = m_pMenuBar->GetItem(i);
        const CRect rc = pItem->m_rcItem;
        const BOOL bEnabled = pItem->IsEnabled();
        const BOOL bSelected = i == m_pMenuBar->m_nSelected;
        const UINT nID = pItem->GetID();
        if (pItem->GetBitmap() == HBMMENU_SYSTEM) {
            // For a system bitmap item the item data holds the handle of the MDI child, which may
            // have been destroyed since the items were built.
            auto hWndChild = reinterpret_cast<HWND>(pItem->GetData());
            if (::IsWindow(hWndChild)) {
                HICON hIcon = CKTKSkinManagerSchema::GetWindowIcon(hWndChild, TRUE);
                const CPoint centre = rc.CenterPoint();
                ::DrawIconEx(dc.m_hDC, centre.x - 8, centre.y - 8, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
            }
        } else if (pItem->IsSeparator()) {
            continue;
        } else if (IsMdiButton(nID)) {
            const int nPart = nID == SC_RESTORE    ? kWindowPartMdiRestore
                              : nID == SC_MINIMIZE ? kWindowPartMdiMinimize
                                                   : kWindowPartMdiClose;
            if (pWindowClass)
                pWindowClass->DrawThemeBackground(&dc, nPart, !bEnabled ? 4 : bSelected ? 2 : 1, &rc);
        } else {
            if (bSelected)
                dc.FillSolidRect(&rc, GetColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetColor(!bEnabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
            CRect rcText(rc);
            dc.DrawText(pItem->GetText(), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    dc.SelectObject(hOldFont);
}

void CKTKSkinObjectApplicationFrame::RedrawMenuBar()
{
    if (m_rcMenuBar.IsRectEmpty())
        return;
    CWindowDC dc(this);
    DrawMenuBar(&dc);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // With no client height left the bar can reach over the lower border, because its rectangle is
    // not clipped to the window. Drawing the whole frame afterwards puts the border back on top.
    if (rcClient.Height() <= 0)
        DrawFrame(&dc);
}

int CKTKSkinObjectApplicationFrame::HitTestFrame(CPoint point)
{
    if (!m_rcMenuBar.IsRectEmpty()) {
        CRect rcWindow;
        ::GetWindowRect(m_hWnd, &rcWindow);
        CRect rcBar(m_rcMenuBar);
        rcBar.OffsetRect(rcWindow.TopLeft());
        const CRect borders = GetFrameBorders();
        CRect rcInside(rcWindow.left + borders.left, rcWindow.top + borders.top, rcWindow.right - borders.right,
                       rcWindow.bottom - borders.bottom);
        // Clipping to the inside of the borders keeps a bar that is taller than the window from
        // answering for the border below it.
        rcBar.IntersectRect(&rcBar, &rcInside);
        if (rcBar.PtInRect(point))
            return HTMENU;
    }
    return CKTKSkinObjectFrame::HitTestFrame(point);
}

int CKTKSkinObjectApplicationFrame::MenuBarHitTest(CPoint point) const
{
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    point -= rcWindow.TopLeft();
    for (int i = 0; i < m_pMenuBar->GetItemCount(); i++) {
        if (m_pMenuBar->GetItem(i)->m_rcItem.PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CKTKSkinObjectApplicationFrame::HandleNcMouseMove(CPoint point)
{
    if (CKTKSkinObjectFrame::HandleNcMouseMove(point))
        return TRUE;
    if (m_rcMenuBar.IsRectEmpty())
        return FALSE;
    const int nHot = HitTestFrame(point) == HTMENU ? MenuBarHitTest(point) : -1;
    if (nHot == m_pMenuBar->m_nSelected)
        return TRUE;
    m_pMenuBar->m_nSelected = nHot;
    RedrawMenuBar();
    // The timer starts when the pointer gets onto an item and ends when it is over none. Going
    // from one item to the next reuses the same timer ID, so no second timer is created.
    if (nHot < 0)
        ::KillTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK);
    else
        ::SetTimer(m_hWnd, KTK_SKIN_TIMER_HOTTRACK, 50, &FrameTimerProc);
    return TRUE;
}

BOOL CKTKSkinObjectApplicationFrame::HandleSysCommand(UINT nID, LPARAM lParam)
{
    if (!(m_pManager->GetApplyOptions() & SKIN_APPLY_MENUS))
        return CKTKSkinObjectFrame::HandleSysCommand(nID, lParam);
    // The system uses the low four bits of a command itself. 0xF095, a click on the menu, is
    // reduced to 0xF090, SC_MOUSEMENU.
    const UINT nCommand = nID & 0xFFF0;
    if (nCommand == SC_DEFAULT)
        return TRUE;
    if (nCommand != SC_MOUSEMENU && nCommand != SC_KEYMENU)
        return FALSE;
    std::unique_ptr<CKTKSkinPopupMenuState> pState(CreateMenuState());
    if (!pState)
        return CKTKSkinObjectFrame::HandleSysCommand(nID, lParam);
    m_pMenuBar->m_nSelected = -1;
    if (nCommand == SC_MOUSEMENU)
        pState->RunLoop(lParam);
    else
        pState->OnKeyMenu(static_cast<UINT>(lParam));
    pState.reset();
    // The system menu lent to a window without a bar is given back.
    if (m_pMenuBar->m_bSystemMenu) {
        m_pMenuBar->SetMenu(nullptr);
        m_pMenuBar->m_bSystemMenu = FALSE;
    }
    return TRUE;
}

// The caller owns the returned state, while its root still belongs to the frame, whose destructor
// deletes it. Null means there is neither a menu on the bar nor a system menu to lend.
CKTKSkinPopupMenuState* CKTKSkinObjectApplicationFrame::CreateMenuState()
{
    if (!m_pMenuBar->m_hMenu) {
        HMENU hSystemMenu = ::GetSystemMenu(m_hWnd, FALSE);
        if (!hSystemMenu)
            return nullptr;
        ::SetMenuDefaultItem(hSystemMenu, SC_CLOSE, FALSE);
        CRect rcBorders;
        GetSchema()->CalcFrameBorders(&rcBorders, KTKWindowStyle(m_hWnd),
                                    static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
        m_pMenuBar->m_hWndOwner = m_hWnd;
        m_pMenuBar->SetSystemMenuBar(hSystemMenu, CRect(rcBorders.left, rcBorders.left, rcBorders.top, rcBorders.top));
    }
    auto* pState = new CKTKSkinPopupMenuState(m_hWnd);
    pState->SetRoot(m_pMenuBar);
    return pState;
}

LRESULT CKTKSkinObjectApplicationFrame::OnContextMenuMessage(WPARAM wParam, LPARAM lParam)
{
    auto hWndFrom = reinterpret_cast<HWND>(wParam);
    if (!(m_pManager->GetApplyOptions() & SKIN_APPLY_MENUS) || (hWndFrom && hWndFrom != m_hWnd))
        return Default();
    // The halves are read as signed because a monitor left of or above the primary one has
    // negative coordinates: 0xFFF6 is -10, not 65526.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const auto nHit = static_cast<int>(::SendMessageW(m_hWnd, WM_NCHITTEST, 0, lParam));
    switch (nHit) {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE: {
        HMENU hSystemMenu = ::GetSystemMenu(m_hWnd, FALSE);
        if (!hSystemMenu)
            return 0;
        // The default entry follows the place that was clicked: Close on the icon, otherwise
        // Restore for a minimised or maximised window and Maximize for the rest.
        UINT nDefault = SC_MAXIMIZE;
        if (nHit == HTSYSMENU)
            nDefault = SC_CLOSE;
        else if (KTKWindowStyle(m_hWnd) & (WS_MINIMIZE | WS_MAXIMIZE))
            nDefault = SC_RESTORE;
        ::SetMenuDefaultItem(hSystemMenu, nDefault, FALSE);
        KTKSkinTrackPopupMenu(hSystemMenu, TPM_RIGHTBUTTON | KTK_TPM_SYSTEMMENU, point.x, point.y, m_hWnd, nullptr);
        return 0;
    }
    case HTMENU:
        return 0;
    default:
        return Default();
    }
}
