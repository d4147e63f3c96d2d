/*
 * Runs a list-view header whose look and layout come from an exchangeable, reference-counted theme
 * object: painting, printing and HDM_LAYOUT go to it, and default handling takes over when there
 * is none. The control itself keeps the sort column, the button state and the hovered item. A
 * right click stores its point and shows a menu; the sort and alignment commands later hit-test
 * that stored point to find their column, and reach the list view through messages to the parent.
 */
#include "toolkit/foundation/HeaderCtrl.h"

#include <cwchar>

#include "framework/Menu.h"
#include "toolkit/foundation/AuxData.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/ContextMenu.h"
#include "toolkit/foundation/HeaderCtrlThemes.h"
#include "toolkit/foundation/ResourceManager.h"

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPeriod = 10;
constexpr UINT kFullRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

} // namespace

IMPLEMENT_DYNAMIC(CKTKHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CKTKHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(HDM_LAYOUT, &CKTKHeaderCtrl::OnLayout)
    ON_MESSAGE(WM_PRINTCLIENT, &CKTKHeaderCtrl::OnPrintClient)
    ON_MESSAGE(WM_KTK_SETCONTROLTHEME, &CKTKHeaderCtrl::OnSetTheme)
    ON_COMMAND(KTK_ID_HEADER_SORT_ASCENDING, &CKTKHeaderCtrl::OnSortAscending)
    ON_COMMAND(KTK_ID_HEADER_SORT_DESCENDING, &CKTKHeaderCtrl::OnSortDescending)
    ON_COMMAND(KTK_ID_HEADER_ALIGN_LEFT, &CKTKHeaderCtrl::OnAlignLeft)
    ON_COMMAND(KTK_ID_HEADER_ALIGN_CENTER, &CKTKHeaderCtrl::OnAlignCenter)
    ON_COMMAND(KTK_ID_HEADER_ALIGN_RIGHT, &CKTKHeaderCtrl::OnAlignRight)
END_MESSAGE_MAP()

CKTKHeaderCtrl::CKTKHeaderCtrl()
{
    // No window exists yet, so this sets up the plain look without a redraw.
    SetTheme(0);
}

CKTKHeaderCtrl::~CKTKHeaderCtrl()
{
    if (m_pTheme)
        m_pTheme->InternalRelease();
}

// Drops the control's reference to the old theme and creates the one for the number; unlisted
// numbers get the plain look. The draw style lives in the theme object, so a ShowSortArrow setting
// is lost on a switch, even to the same number.
BOOL CKTKHeaderCtrl::SetTheme(int nTheme)
{
    if (m_pTheme)
        m_pTheme->InternalRelease();
    // Cleared before the new theme is created, so an exception from new cannot leave a pointer to
    // the released one.
    m_pTheme = nullptr;
    switch (nTheme) {
    case 1:
    case 2:
    case 3:
    case 4:
        m_pTheme = new CKTKHeaderCtrlThemeOfficeXP;
        break;
    case 5:
        m_pTheme = new CKTKHeaderCtrlThemeOffice2003;
        break;
    case 6:
    case 8:
    case 9:
    case 10:
        m_pTheme = new CKTKHeaderCtrlThemeExplorer;
        m_pTheme->SetDrawStyle(KTK_HEADER_USE_VISUAL_STYLE | KTK_HEADER_THEMED_BACKGROUND | KTK_HEADER_SORT_ARROW,
                               this);
        break;
    case 7:
        m_pTheme = new CKTKHeaderCtrlThemeResource;
        break;
    default:
        m_pTheme = new CKTKHeaderCtrlTheme;
        break;
    }
    RefreshMetrics();
    return m_pTheme != nullptr;
}

void CKTKHeaderCtrl::RefreshMetrics()
{
    if (m_pTheme)
        m_pTheme->RefreshMetrics(this);
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, kFullRedraw);
}

BOOL CKTKHeaderCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Refreshed before the message is dispatched, so handlers further on already meet the new
    // metrics. The message still takes its normal way.
    if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE)
        RefreshMetrics();
    return CHeaderCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

// Records and shows the sort state but neither sorts nor notifies the list; the return value is
// the previous column.
int CKTKHeaderCtrl::SetSortColumn(int iSortColumn, BOOL bAscending)
{
    const int iPrevious = m_iSortColumn;
    m_iSortColumn = iSortColumn;
    m_bAscending = bAscending;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, kFullRedraw);
    return iPrevious;
}

int CKTKHeaderCtrl::GetSortColumn(BOOL* pbAscending) const
{
    if (pbAscending)
        *pbAscending = m_bAscending;
    return m_iSortColumn;
}

void CKTKHeaderCtrl::ShowSortArrow(BOOL bShow)
{
    if (!m_pTheme)
        return;
    const int nStyle = m_pTheme->GetDrawStyle();
    m_pTheme->SetDrawStyle(bShow ? (nStyle | KTK_HEADER_SORT_ARROW) : (nStyle & ~KTK_HEADER_SORT_ARROW), this);
}

BOOL CKTKHeaderCtrl::HasSortArrow() const
{
    return m_pTheme && (m_pTheme->GetDrawStyle() & KTK_HEADER_SORT_ARROW);
}

void CKTKHeaderCtrl::SetFontBold(BOOL bBold)
{
    CKTKAuxData* pAuxData = KTKGetAuxData();
    // WM_SETFONT does not pass ownership: the font stays with the shared auxiliary data, which
    // must keep it alive while the header uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>((bBold ? pAuxData->fontBold : pAuxData->font).m_hObject), TRUE);
    RedrawWindow(nullptr, nullptr, kFullRedraw);
}

void CKTKHeaderCtrl::SetFontBoldNoRedraw(BOOL bBold)
{
    CKTKAuxData* pAuxData = KTKGetAuxData();
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>((bBold ? pAuxData->fontBold : pAuxData->font).m_hObject), FALSE);
}

// A menu ID of 0 brings the built-in menu back.
void CKTKHeaderCtrl::SetPopupMenu(UINT nMenuID, int nPosition)
{
    m_nPopupMenuID = nMenuID;
    m_nPopupPosition = nPosition;
}

// Takes client coordinates and gives the item's index, or -1 where there is none.
int CKTKHeaderCtrl::HitTest(int x, int y, UINT* pFlags) const
{
    HDHITTESTINFO info{};
    info.pt.x = x;
    info.pt.y = y;
    info.iItem = -1;
    SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    if (pFlags)
        *pFlags = info.flags;
    return info.iItem;
}

// Goes by the cursor's present position, not by where the button went down, so an item stops being
// pressed when the cursor is dragged off it.
BOOL CKTKHeaderCtrl::IsItemPressed(int iItem)
{
    if (!m_bLButtonDown)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT nFlags = 0;
    // HHT_ONHEADER leaves out the dividers, where a press starts resizing instead.
    return HitTest(point.x, point.y, &nFlags) == iItem && (nFlags & HHT_ONHEADER);
}

BOOL CKTKHeaderCtrl::DetectRTLReading()
{
    CWindowDC dc(nullptr);
    return (dc.GetTextAlign() & TA_RTLREADING) != 0;
}

// The class name must match exactly, so a list view registered under another class name gives
// null; the menu's sort and alignment commands then leave the list alone.
CWnd* CKTKHeaderCtrl::GetParentList() const
{
    CWnd* pParent = GetParent();
    wchar_t szClass[64] = {};
    if (!pParent || !::GetClassNameW(pParent->m_hWnd, szClass, 64))
        return nullptr;
    return std::wcscmp(szClass, WC_LISTVIEWW) == 0 ? pParent : nullptr;
}

int CKTKHeaderCtrl::SetColumnAlignment(int nFormat)
{
    CWnd* pList = GetParentList();
    // The command runs after the menu has closed and the cursor has moved, so the column comes
    // from the stored right-click point.
    const int iItem = HitTest(m_ptRButton.x, m_ptRButton.y);
    if (!pList || iItem < 0)
        return 0;
    LVCOLUMN column{};
    column.mask = LVCF_FMT;
    if (!pList->SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&column)))
        return 0;
    // Replaces just the justification bits; other format flags, such as those for images, survive.
    column.fmt = (column.fmt & ~LVCFMT_JUSTIFYMASK) | nFormat;
    pList->SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&column));
    pList->SendMessage(LVM_SETWORKAREAS, 0, 0);
    return 0;
}

// Sends the list an HDN_ITEMCLICKW notification in the header's name, so a sort chosen from the
// menu reaches the list's handler for header clicks.
void CKTKHeaderCtrl::SendColumnClick(int iItem)
{
    CWnd* pList = GetParentList();
    if (!pList)
        return;
    wchar_t szText[256] = {};
    HDITEM item{};
    item.mask = 0xBF;
    item.pszText = szText;
    // One less than the buffer, whose last character therefore stays the terminator.
    item.cchTextMax = 255;
    GetItem(iItem, &item);

    NMHEADER notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = HDN_ITEMCLICKW;
    notify.iItem = iItem;
    notify.iButton = 1;
    notify.pitem = &item;
    // SendMessage returns after the handling is done, so the structures may live on the stack.
    pList->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    pList->SendMessageToDescendants(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify), TRUE, FALSE);
}

void CKTKHeaderCtrl::SetColumnsWidth(int nTotalWidth)
{
    const int nCount = GetItemCount();
    CWnd* pParent = GetParent();
    if (nCount <= 0 || !pParent)
        return;
    // The remainder is left over: 100 pixels for 3 columns give 33 each and 1 unused. When there
    // is less than one pixel per column, the widths stay as they are.
    const int nWidth = nTotalWidth / nCount;
    if (nWidth <= 0)
        return;
    for (int i = 0; i < nCount; ++i)
        pParent->SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(nWidth, 0));
}

int CKTKHeaderCtrl::GetFixedColumnsWidth()
{
    return 0;
}

// A width below 1 stands for the header's present window width. With 317 pixels, a 17-pixel scroll
// bar and 3 columns, each column gets 300 / 3 = 100.
void CKTKHeaderCtrl::FitToWidth(int nWidth)
{
    if (nWidth < 1) {
        CRect rc;
        GetWindowRect(&rc);
        nWidth = rc.Width();
    }
    CWnd* pParent = GetParent();
    if (pParent && (pParent->GetStyle() & WS_VSCROLL))
        nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    SetColumnsWidth(nWidth - GetFixedColumnsWidth());
}

// Asks for the header's placement with HDM_LAYOUT, which OnLayout passes to the theme, applies it,
// and then makes the parent lay itself out again. FALSE without a window or parent, or when the
// layout request fails.
BOOL CKTKHeaderCtrl::RecalcLayout()
{
    CWnd* pParent = GetParent();
    if (!GetSafeHwnd() || !pParent || !pParent->GetSafeHwnd())
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    WINDOWPOS position{};
    HDLAYOUT layout{&rcClient, &position};
    if (!SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)))
        return FALSE;
    SetWindowPos(CWnd::FromHandle(position.hwndInsertAfter), position.x, position.y, position.cx, position.cy,
                 position.flags | SWP_FRAMECHANGED);

    // Resizing the parent makes it lay its header out again. Its place in
    // the z-order (its tab order) stays.
    CRect rcParent;
    pParent->GetWindowRect(&rcParent);
    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    // Setting the present size again would not count as a size change, so the parent grows by one
    // pixel and shrinks back.
    pParent->SetWindowPos(nullptr, 0, 0, rcParent.Width(), rcParent.Height() + 1, nFlags);
    pParent->SetWindowPos(nullptr, 0, 0, rcParent.Width(), rcParent.Height(), nFlags);
    return TRUE;
}

void CKTKHeaderCtrl::OnPaint()
{
    if (!m_pTheme) {
        Default();
        return;
    }
    CPaintDC dc(this);
    // Declared after dc so that it is destroyed first, while the paint DC is still valid.
    CKTKBufferDC buffer(dc);
    m_pTheme->DrawHeader(&buffer, this);
}

BOOL CKTKHeaderCtrl::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased; erasing it separately before the theme paints would
    // flicker.
    return TRUE;
}

LRESULT CKTKHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (!wParam || !m_pTheme)
        return Default();
    m_pTheme->DrawHeader(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), this);
    return 1;
}

LRESULT CKTKHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    if (!m_pTheme)
        return Default();
    return m_pTheme->Layout(reinterpret_cast<LPHDLAYOUT>(lParam), this);
}

LRESULT CKTKHeaderCtrl::OnSetTheme(WPARAM wParam, LPARAM)
{
    SetTheme(static_cast<int>(wParam));
    return 0;
}

void CKTKHeaderCtrl::OnDestroy()
{
    // The theme gets to clean up while the window handle still exists; the object itself lives on
    // until the destructor releases it.
    if (m_pTheme)
        m_pTheme->CleanUp(this);
    CHeaderCtrl::OnDestroy();
}

void CKTKHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Set before the base class runs, so that drawing triggered from there already sees the press
    // through IsItemPressed.
    m_bLButtonDown = TRUE;
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CKTKHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bLButtonDown = FALSE;
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}

void CKTKHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // The timer notices when the cursor leaves the header, which mouse moves here would not
    // report. Setting it again under the same ID restarts it and adds no second one.
    if (m_pTheme && m_pTheme->IsVisualStyleAvailable(this))
        SetTimer(kHoverTimer, kHoverPeriod);
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

// Polls the cursor and redraws once when it enters an item and once when it leaves the header, not
// on every tick. m_bHotRedrawn records that the hovered item has been drawn as such.
void CKTKHeaderCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHoverTimer) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int iItem = HitTest(point.x, point.y);
        if (iItem < 0) {
            KillTimer(kHoverTimer);
            if (m_bHotRedrawn) {
                RedrawWindow(nullptr, nullptr, kFullRedraw);
                // m_iHotItem keeps its old value, but the cleared flag still forces a redraw if
                // the cursor comes back to that same item.
                m_bHotRedrawn = FALSE;
            }
        } else {
            if (iItem != m_iHotItem) {
                m_iHotItem = iItem;
                m_bHotRedrawn = FALSE;
            }
            if (!m_bHotRedrawn) {
                RedrawWindow(nullptr, nullptr, kFullRedraw);
                m_bHotRedrawn = TRUE;
            }
        }
    }
    CHeaderCtrl::OnTimer(nIDEvent);
}

void CKTKHeaderCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    // Kept in client coordinates for the menu commands, which call HitTest with it later.
    m_ptRButton = point;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);

    CWnd* pParent = GetParent();
    // A parent with non-clickable headers gets the standard handling and no menu, not even the one
    // from SetPopupMenu.
    if (pParent && (pParent->GetStyle() & LVS_NOSORTHEADER)) {
        CHeaderCtrl::OnRButtonDown(nFlags, point);
        return;
    }

    if (m_nPopupMenuID) {
        CMenu menu;
        if (!menu.LoadMenu(m_nPopupMenuID))
            return;
        if (CMenu* pPopup = menu.GetSubMenu(m_nPopupPosition)) {
            // Commands of a custom menu go to the owner window or else the parent, not to this
            // control's own handlers.
            CWnd* pOwner = GetOwner() ? GetOwner() : pParent;
            pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner);
        }
        return;
    }

    const int iItem = HitTest(point.x, point.y);
    if (iItem >= 0)
        ShowBuiltInMenu(iItem, ptScreen);
}

// Prepares check marks for the current sort direction, if this is the sorted column, and for the
// column's alignment, if the parent is a list view; then shows the menu.
void CKTKHeaderCtrl::ShowBuiltInMenu(int iItem, CPoint ptScreen)
{
    CMenu menu;
    if (!KTKGetResourceManager()->LoadMenu(&menu, KTK_IDR_HEADER_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(KTK_HEADER_MENU_POSITION);
    if (!pPopup)
        return;

    if (iItem == m_iSortColumn)
        pPopup->CheckMenuItem(m_bAscending ? KTK_ID_HEADER_SORT_ASCENDING : KTK_ID_HEADER_SORT_DESCENDING, MF_CHECKED);
    if (CWnd* pList = GetParentList()) {
        LVCOLUMN column{};
        column.mask = LVCF_FMT;
        if (pList->SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&column))) {
            UINT nChecked = KTK_ID_HEADER_ALIGN_LEFT;
            if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
                nChecked = KTK_ID_HEADER_ALIGN_RIGHT;
            else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
                nChecked = KTK_ID_HEADER_ALIGN_CENTER;
            pPopup->CheckMenuItem(nChecked, MF_CHECKED);
        }
    }
    // This control is the owner, so the chosen command comes back to its own ON_COMMAND handlers.
    // The plain menu posts it, and those handlers then run after this method has returned.
    KTKTrackContextMenu(pPopup, TPM_RIGHTBUTTON | TPM_NONOTIFY, ptScreen.x, ptScreen.y, this,
                        KTK_IDR_HEADER_MENU_ICONS);
}

void CKTKHeaderCtrl::SortByMenu(BOOL bAscending)
{
    const int iItem = HitTest(m_ptRButton.x, m_ptRButton.y);
    // Nothing to do off the items or when the column is already sorted that way, so the list is
    // not told to sort again.
    if (iItem < 0 || (iItem == m_iSortColumn && m_bAscending == bAscending))
        return;
    // Stored before the notification, so a list that calls GetSortColumn while handling it gets
    // the new column and direction.
    m_bAscending = bAscending;
    m_iSortColumn = iItem;
    SendColumnClick(iItem);
}

void CKTKHeaderCtrl::OnSortAscending()
{
    SortByMenu(TRUE);
}

void CKTKHeaderCtrl::OnSortDescending()
{
    SortByMenu(FALSE);
}

void CKTKHeaderCtrl::OnAlignLeft()
{
    // LVCFMT_LEFT is 0 and adds no bits; clearing the old justification in SetColumnAlignment is
    // what turns the column left.
    SetColumnAlignment(LVCFMT_LEFT);
}

void CKTKHeaderCtrl::OnAlignCenter()
{
    SetColumnAlignment(LVCFMT_CENTER);
}

void CKTKHeaderCtrl::OnAlignRight()
{
    SetColumnAlignment(LVCFMT_RIGHT);
}
