/*
 * Lays out and paints skinned popups over standard Win32 menus. An item keeps its menu position
 * and rectangle, while state, text, type and bitmaps are asked of the HMENU at each call. For a
 * popup, CalcLayout has to run before painting or hit testing, because it fills the rectangles and
 * the check column width that the drawing methods and ItemFromPoint read. The same class also
 * stands for a menu bar without a window, whose rectangles count from the owner's window corner.
 * IsThemedPopup chooses between the skin's MENU parts and plain drawing, and measuring and
 * painting must both follow its answer.
 */
#include "toolkit/skin/SkinPopupMenu.h"

#include <algorithm>

#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/BufferDC.h"
#include "toolkit/foundation/DrawHelpers.h"
#include "toolkit/foundation/WindowHelpers.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinObject.h"

namespace {

constexpr wchar_t kMenuClassName[] = L"KTKSkinManagerMenu";

// MENU parts.
constexpr int kPartPopupBackground = 9;
constexpr int kPartPopupBorders = 10;
constexpr int kPartPopupCheck = 11;
constexpr int kPartPopupCheckBackground = 12;
constexpr int kPartPopupGutter = 13;
constexpr int kPartPopupItem = 14;
constexpr int kPartPopupSeparator = 15;
constexpr int kPartPopupSubmenu = 16;
// IsThemedPopup reads this property of the popup background; a zero result selects the plain
// drawing.
constexpr int kPropBorderSize = 2403;
constexpr int kMaxItemText = 256;
constexpr ULONG_PTR kLastSpecialBitmap = 0xFFFF;

// The skin colour of a system-colour index, else the system's.
COLORREF SkinColor(int nIndex)
{
    CKTKSkinManagerMetrics* pMetrics = KTKGetSkinManager()->GetMetrics();
    return pMetrics ? pMetrics->GetColor(nIndex) : ::GetSysColor(nIndex);
}

// Null while the skin manager has no metrics. Callers also test m_hObject and fall back to
// DEFAULT_GUI_FONT, so measuring and painting still use the same font.
CFont* MenuFont()
{
    CKTKSkinManagerMetrics* pMetrics = KTKGetSkinManager()->GetMetrics();
    return pMetrics ? &pMetrics->m_fntMenu : nullptr;
}

// A bold copy of the menu font, for the default item.
HFONT CreateBoldMenuFont()
{
    // The font in use is read back and only its weight changed, so the default item keeps the face
    // and height of its neighbours. The caller owns the result and deletes it after selecting it
    // out.
    LOGFONTW lf = {};
    CFont* pFont = MenuFont();
    HGDIOBJ hFont = pFont && pFont->m_hObject ? pFont->m_hObject : ::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObjectW(hFont, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&lf);
}

HGDIOBJ SelectMenuFont(CDC* pDC)
{
    CFont* pFont = MenuFont();
    return pDC->SelectObject(pFont && pFont->m_hObject ? pFont->m_hObject : ::GetStockObject(DEFAULT_GUI_FONT));
}

// Null and small predefined values such as HBMMENU_POPUP_CLOSE (8) fail this test. They are
// numbers, not GDI objects, so they must not be measured or selected into a DC.
BOOL IsRealBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<ULONG_PTR>(hBitmap) > kLastSpecialBitmap;
}

SIZE BitmapSize(HBITMAP hBitmap)
{
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    return {bm.bmWidth, bm.bmHeight};
}

// Draws a monochrome-style bitmap with SRCAND, black on white.
void DrawMaskBitmap(CDC* pDC, HBITMAP hBitmap, int xCentre, int yCentre)
{
    // BitBlt turns the 0 bits of a monochrome source into the text colour and its 1 bits into the
    // background colour. With black and white set, SRCAND blackens the 0 bits and leaves the menu
    // showing through the 1 bits. Both colours are restored afterwards because the DC is shared
    // with the items still to be drawn.
    SIZE size = BitmapSize(hBitmap);
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    COLORREF clrText = pDC->SetTextColor(RGB(0, 0, 0));
    COLORREF clrBk = pDC->SetBkColor(RGB(255, 255, 255));
    ::BitBlt(pDC->m_hDC, xCentre - size.cx / 2, yCentre - size.cy / 2, size.cx, size.cy, hMemDC, 0, 0, SRCAND);
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBk);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
}

} // namespace

// --- Items ---------------------------------------------------------------------------

CKTKSkinPopupMenuItem::CKTKSkinPopupMenuItem(CKTKSkinPopupMenu* pPopup, HMENU hMenu, int nPosition)
    : m_nPosition(nPosition)
    , m_hMenu(hMenu)
    , m_pPopup(pPopup)
{
}

// Looks the item up by position (the TRUE argument), not by ID. The structure is cleared first and
// nMask chooses what Windows fills in; when the call fails, the getters return 0 or null.
BOOL CKTKSkinPopupMenuItem::GetInfo(UINT nMask, MENUITEMINFOW* pInfo) const
{
    *pInfo = {};
    pInfo->cbSize = sizeof(*pInfo);
    pInfo->fMask = nMask;
    return ::GetMenuItemInfoW(m_hMenu, m_nPosition, TRUE, pInfo);
}

// The single item of a system-menu bar stands for the caption icon, not for the entry at position
// 0 of the menu. Returning 0 keeps that entry's state out of it, so the icon counts as enabled and
// unchecked.
UINT CKTKSkinPopupMenuItem::GetState() const
{
    if (m_pPopup->IsSystemMenuBar())
        return 0;
    MENUITEMINFOW info;
    return GetInfo(MIIM_STATE, &info) ? info.fState : 0;
}

UINT CKTKSkinPopupMenuItem::GetID() const
{
    MENUITEMINFOW info;
    return GetInfo(MIIM_ID, &info) ? info.wID : 0;
}

HMENU CKTKSkinPopupMenuItem::GetSubMenu() const
{
    // The single item of a system-menu bar opens the menu itself.
    if (m_pPopup->IsSystemMenuBar())
        return m_hMenu;
    MENUITEMINFOW info;
    return GetInfo(MIIM_SUBMENU, &info) ? info.hSubMenu : nullptr;
}

UINT CKTKSkinPopupMenuItem::GetType() const
{
    MENUITEMINFOW info;
    return GetInfo(MIIM_FTYPE, &info) ? info.fType : 0;
}

ULONG_PTR CKTKSkinPopupMenuItem::GetData() const
{
    MENUITEMINFOW info;
    return GetInfo(MIIM_DATA, &info) ? info.dwItemData : 0;
}

// The result can be a predefined HBMMENU_ value instead of a handle, so callers put it through
// IsRealBitmap before measuring or drawing it.
HBITMAP CKTKSkinPopupMenuItem::GetBitmap() const
{
    MENUITEMINFOW info;
    return GetInfo(MIIM_BITMAP, &info) ? info.hbmpItem : nullptr;
}

void CKTKSkinPopupMenuItem::GetCheckBitmaps(HBITMAP* phChecked, HBITMAP* phUnchecked) const
{
    MENUITEMINFOW info;
    BOOL bOk = GetInfo(MIIM_CHECKMARKS, &info);
    *phChecked = bOk ? info.hbmpChecked : nullptr;
    *phUnchecked = bOk ? info.hbmpUnchecked : nullptr;
}

// The '&' mark and the tab before the accelerator stay in the text: CalcLayout and DrawItem split
// at the tab, and FindMnemonic searches for the '&'. Text beyond 256 characters is cut.
CString CKTKSkinPopupMenuItem::GetText() const
{
    CString str;
    ::GetMenuStringW(m_hMenu, m_nPosition, str.GetBuffer(kMaxItemText + 1), kMaxItemText + 1, MF_BYPOSITION);
    str.ReleaseBuffer();
    return str;
}

BOOL CKTKSkinPopupMenuItem::IsEnabled() const
{
    return (GetState() & (MFS_GRAYED | MFS_DISABLED)) == 0;
}

BOOL CKTKSkinPopupMenuItem::IsSeparator() const
{
    return (GetType() & MFT_SEPARATOR) != 0;
}

BOOL CKTKSkinPopupMenuItem::IsOwnerDraw() const
{
    return (GetType() & MFT_OWNERDRAW) != 0;
}

// --- Popup window ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKTKSkinPopupMenu, CWnd)
    ON_MESSAGE(WM_PAINT, &CKTKSkinPopupMenu::OnPaintMessage)
END_MESSAGE_MAP()

CKTKSkinPopupMenu::CKTKSkinPopupMenu() = default;

// The window goes before the items because its paint handler reads them.
CKTKSkinPopupMenu::~CKTKSkinPopupMenu()
{
    if (m_hWnd)
        DestroyWindow();
    RemoveItems();
}

void CKTKSkinPopupMenu::RemoveItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
}

// The window starts hidden at a placeholder size; the caller runs SetMenu and CalcLayout, then
// sizes and shows it. For a right-to-left owner the window is mirrored, so item rectangles can
// still be laid out from the left.
BOOL CKTKSkinPopupMenu::Create(HWND hWndOwner)
{
    UINT nClassStyle = CS_DBLCLKS | CS_SAVEBITS;
    BOOL bDropShadow = FALSE;
    if (::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bDropShadow, 0) && bDropShadow)
        nClassStyle |= CS_DROPSHADOW;
    KTKRegisterWindowClass(nullptr, kMenuClassName, nClassStyle);
    DWORD dwExStyle = WS_EX_TOOLWINDOW;
    if (hWndOwner && (::GetWindowLongPtrW(hWndOwner, GWL_EXSTYLE) & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        dwExStyle |= WS_EX_LAYOUTRTL;
    m_hWndOwner = hWndOwner;
    return CreateEx(dwExStyle, kMenuClassName, nullptr, WS_POPUP, 0, 0, 100, 100, hWndOwner, nullptr);
}

// Items remember positions, so entries added or removed later leave them out of step until this
// runs again. Pointers obtained from GetItem before the call are dead after it. A null menu gives
// an empty popup.
void CKTKSkinPopupMenu::SetMenu(HMENU hMenu)
{
    m_hMenu = hMenu;
    RemoveItems();
    int nCount = hMenu ? ::GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < nCount; i++)
        m_arrItems.Add(new CKTKSkinPopupMenuItem(this, hMenu, i));
}

// Both flags must be set for IsSystemMenuBar, which makes the item's GetSubMenu return hMenu
// itself. CalcLayout is not meant for such a bar: it would see one item against the menu's full
// count and rebuild the list.
void CKTKSkinPopupMenu::SetSystemMenuBar(HMENU hMenu, const CRect& rcItem)
{
    m_hMenu = hMenu;
    RemoveItems();
    m_bMenuBar = TRUE;
    m_bSystemMenu = TRUE;
    auto* pItem = new CKTKSkinPopupMenuItem(this, hMenu, 0);
    pItem->m_rcItem = rcItem;
    m_arrItems.Add(pItem);
}

// The hold keeps the owner's skin object while its schema is in use; an owner without one passes a
// null schema. The result may be null, so the drawing code uses it only when IsThemedPopup has
// said yes.
CKTKSkinManagerClass* CKTKSkinPopupMenu::GetMenuClass() const
{
    CKTKSkinManager* pManager = KTKGetSkinManager();
    const CKTKSkinObjectHold owner = m_hWndOwner ? pManager->HoldSkinObject(m_hWndOwner) : CKTKSkinObjectHold();
    return pManager->GetSkinClass(L"MENU", owner ? owner.Get()->GetSchema() : nullptr);
}

BOOL CKTKSkinPopupMenu::IsThemedPopup() const
{
    CKTKSkinManagerClass* pClass = GetMenuClass();
    if (!pClass || !pClass->GetThemeInt(kPartPopupBackground, 0, kPropBorderSize, 0))
        return FALSE;
    // One owner-drawn item makes the whole popup plain, since DrawItem hands the owner the system
    // menu colours and themed neighbours would not match.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        if (m_arrItems[i]->IsOwnerDraw())
            return FALSE;
    }
    return TRUE;
}

SIZE CKTKSkinPopupMenu::CalcLayout()
{
    // The owner may have added or removed entries while handling WM_INITMENUPOPUP. A change that
    // keeps the count needs no rebuild, because items read their properties live.
    if (GetItemCount() != (m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0))
        SetMenu(m_hMenu);
    const BOOL bThemed = IsThemedPopup();
    HDC hDC = ::GetDC(m_hWnd);
    CDC* pDC = CDC::FromHandle(hDC);
    HGDIOBJ hOldFont = SelectMenuFont(pDC);
    HFONT hBold = CreateBoldMenuFont();
    const int nSpaceHeight = pDC->GetTextExtent(CString(L" ")).cy;

    // The check column widens for the largest item bitmap. A 16 pixel bitmap needs 16 + 12 = 28
    // themed, so 33 stands, but 16 + 12 - 8 = 20 plain, which replaces 17.
    m_nCheckWidth = bThemed ? 33 : 17;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++) {
        HBITMAP hBitmap = m_arrItems[i]->GetBitmap();
        if (IsRealBitmap(hBitmap))
            m_nCheckWidth = std::max<int>(m_nCheckWidth, BitmapSize(hBitmap).cx + 12 - (bThemed ? 0 : 8));
    }

    int x = 3;
    int y = 3;
    int nColumnStart = 0;
    int nColumnWidth = 0;
    int nTallest = 0;
    // Gives the finished column's items a common right edge, so that highlights and hit testing
    // span the full column, and records the lowest y reached by a column so far.
    auto closeColumn = [&](int nEnd) {
        for (int j = nColumnStart; j < nEnd; j++)
            m_arrItems[j]->m_rcItem.right = m_arrItems[j]->m_rcItem.left + nColumnWidth;
        nTallest = std::max(nTallest, y);
    };
    for (int i = 0; i < GetItemCount(); i++) {
        CKTKSkinPopupMenuItem* pItem = m_arrItems[i];
        const UINT nType = pItem->GetType();
        // A break flag starts a new column 4 pixels to the right of the last one. On the first
        // item it is ignored, as there is no column to close yet.
        if (i > 0 && (nType & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
            closeColumn(i);
            x += nColumnWidth + 4;
            y = 3;
            nColumnStart = i;
            nColumnWidth = 0;
        }
        int cx = 0;
        int cy = 0;
        // The owner supplies the size. The height of a space in the menu font is offered as the
        // starting value, so an owner that leaves itemHeight alone still gets a line of text.
        if (nType & MFT_OWNERDRAW) {
            MEASUREITEMSTRUCT mis = {};
            mis.CtlType = ODT_MENU;
            mis.itemID = pItem->GetID();
            mis.itemData = pItem->GetData();
            mis.itemHeight = static_cast<UINT>(nSpaceHeight);
            ::SendMessageW(m_hWndOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            cx = static_cast<int>(mis.itemWidth) + 12;
            cy = static_cast<int>(mis.itemHeight);
        } else if (nType & MFT_SEPARATOR) {
            cy = bThemed ? 6 : 9;
        } else {
            CString strText = pItem->GetText();
            CString strAccel;
            int nTab = strText.Find(L'\t');
            if (nTab >= 0) {
                strAccel = strText.Mid(nTab + 1);
                strText = strText.Left(nTab);
            }
            HGDIOBJ hPrev = nullptr;
            // The default item is measured in bold because DrawItem paints it in bold; measured in
            // the normal font, its text could run into the accelerator.
            if (pItem->GetState() & MFS_DEFAULT)
                hPrev = pDC->SelectObject(hBold);
            CSize sizeText = pDC->GetTextExtent(strText);
            CSize sizeAccel = strAccel.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strAccel);
            if (hPrev)
                pDC->SelectObject(hPrev);
            // With text 60, accelerator 40 and the default check columns, this gives 40 + 60 + 33
            // + 55 = 188 themed and 40 + 60 + 17 + 44 = 161 plain.
            cx = sizeAccel.cx + sizeText.cx + m_nCheckWidth + 55 - (bThemed ? 0 : 11);
            cy = std::max<int>(bThemed ? 22 : 17, sizeText.cy);
        }
        HBITMAP hBitmap = pItem->GetBitmap();
        if (IsRealBitmap(hBitmap))
            cy = std::max<int>(cy, BitmapSize(hBitmap).cy + 4);
        pItem->m_rcItem = CRect(x, y, x + cx, y + cy);
        nColumnWidth = std::max(nColumnWidth, cx);
        y += cy;
    }
    closeColumn(GetItemCount());
    pDC->SelectObject(hOldFont);
    ::DeleteObject(hBold);
    ::ReleaseDC(m_hWnd, hDC);
    // The 3 pixels mirror the starting offset of x and y. One column 188 wide, holding two 22
    // pixel items and a 6 pixel separator, gives 3 + 188 + 3 = 194 by 53 + 3 = 56.
    return {x + nColumnWidth + 3, nTallest + 3};
}

int CKTKSkinPopupMenu::ItemFromPoint(CPoint point) const
{
    for (int i = 0; i < GetItemCount(); i++) {
        if (GetItemScreenRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

CRect CKTKSkinPopupMenu::GetItemScreenRect(int nIndex) const
{
    CRect rc = m_arrItems[nIndex]->m_rcItem;
    if (!m_bMenuBar) {
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        // Mapping out of a mirrored window can swap left and right, and PtInRect fails on a
        // rectangle whose left lies beyond its right.
        rc.NormalizeRect();
        return rc;
    }
    CRect rcWindow;
    ::GetWindowRect(m_hWndOwner, &rcWindow);
    // In a mirrored owner, window coordinates run from the right edge. With the window's right at
    // 800, an item from 4 to 24 lies at 776 to 796 on the screen.
    if (::GetWindowLongPtrW(m_hWndOwner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
        return CRect(rcWindow.right - rc.right, rcWindow.top + rc.top, rcWindow.right - rc.left,
                     rcWindow.top + rc.bottom);
    rc.OffsetRect(rcWindow.TopLeft());
    return rc;
}

// A popup is repainted whole, without erasing, since DrawPopup covers the background. An ordinary
// bar is drawn by its owner, so the owner is sent WM_NCPAINT for its entire frame; a system-menu
// bar needs no repaint here.
void CKTKSkinPopupMenu::RedrawSelection()
{
    if (!m_bMenuBar)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    else if (!m_bSystemMenu && ::IsWindow(m_hWndOwner))
        ::SendMessageW(m_hWndOwner, WM_NCPAINT, 1, 0);
}

LRESULT CKTKSkinPopupMenu::OnPaintMessage(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    {
        // The inner block ends the buffer's life before EndPaint gives up the DC it was built on.
        CKTKBufferDC dc(hDC, rcClient);
        DrawPopup(&dc);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

void CKTKSkinPopupMenu::DrawPopup(CDC* pDC)
{
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const BOOL bThemed = IsThemedPopup();
    CKTKSkinManagerClass* pClass = GetMenuClass();
    if (bThemed) {
        pClass->DrawThemeBackground(pDC, kPartPopupBorders, 0, &rcClient);
        CRect rcInner(rcClient);
        rcInner.DeflateRect(3, 3);
        pClass->DrawThemeBackground(pDC, kPartPopupBackground, 0, &rcInner);
        // The gutter ends where themed separators begin. With a check column of 33 it stops at 3 +
        // 33 - 5 = 31, and a separator in the first column starts at the same 31.
        CRect rcGutter(rcInner.left, rcInner.top, rcInner.left + m_nCheckWidth - 5, rcInner.bottom);
        pClass->DrawThemeBackground(pDC, kPartPopupGutter, 0, &rcGutter);
    } else {
        pDC->FillSolidRect(&rcClient, SkinColor(COLOR_MENU));
        CBrush brush(SkinColor(COLOR_BTNSHADOW));
        ::FrameRect(pDC->m_hDC, &rcClient, static_cast<HBRUSH>(brush.m_hObject));
    }
    HGDIOBJ hOldFont = SelectMenuFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetItemCount(); i++)
        DrawItem(pDC, m_arrItems[i], bThemed);
    pDC->SelectObject(hOldFont);
}

void CKTKSkinPopupMenu::DrawItem(CDC* pDC, CKTKSkinPopupMenuItem* pItem, BOOL bThemed)
{
    CKTKSkinManagerClass* pClass = GetMenuClass();
    const CRect rc = pItem->m_rcItem;
    const int nMid = (rc.top + rc.bottom) / 2;
    const UINT nState = pItem->GetState();
    const UINT nType = pItem->GetType();
    const BOOL bEnabled = (nState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    const BOOL bSeparator = (nType & MFT_SEPARATOR) != 0;
    const BOOL bSelected = pItem->m_nPosition == m_nSelected && !bSeparator;
    const HMENU hSubMenu = pItem->GetSubMenu();

    // The two lines fall inside the 4 pixel gap that CalcLayout leaves between columns, at 3 and 2
    // pixels left of this one, and run the full inner height.
    if (!bThemed && (nType & MFT_MENUBARBREAK) && pItem->m_nPosition > 0) {
        CRect rcClient;
        ::GetClientRect(m_hWnd, &rcClient);
        pDC->FillSolidRect(rc.left - 3, rcClient.top + 3, 1, rcClient.Height() - 6, SkinColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(rc.left - 2, rcClient.top + 3, 1, rcClient.Height() - 6, SkinColor(COLOR_BTNHIGHLIGHT));
    }

    if (nType & MFT_OWNERDRAW) {
        pDC->SetTextColor(SkinColor(COLOR_MENUTEXT));
        pDC->SetBkColor(SkinColor(COLOR_MENU));
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = pItem->GetID();
        dis.itemAction = ODA_DRAWENTIRE;
        if (bSelected)
            dis.itemState |= ODS_SELECTED;
        if (nState & (MFS_GRAYED | MFS_DISABLED))
            dis.itemState |= ODS_GRAYED;
        if (nState & MFS_GRAYED)
            dis.itemState |= ODS_DISABLED;
        if (nState & MFS_CHECKED)
            dis.itemState |= ODS_CHECKED;
        if (nState & MFS_DEFAULT)
            dis.itemState |= ODS_DEFAULT;
        // For menus, hwndItem carries the menu handle, as WM_DRAWITEM defines it. The message goes
        // out even when other notifications are suppressed, since nobody else can paint the item.
        dis.hwndItem = reinterpret_cast<HWND>(m_hMenu);
        dis.hDC = pDC->m_hDC;
        dis.rcItem = rc;
        dis.itemData = pItem->GetData();
        ::SendMessageW(m_hWndOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        // The owner paints its item's content, but the submenu arrow is still added here, on top
        // of what the owner drew.
        if (hSubMenu) {
            const int x = rc.right - (bThemed ? 10 : 5);
            COLORREF clr = SkinColor(!bEnabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
            KTKDrawTriangle(pDC, CPoint(x, nMid), CPoint(x - 3, nMid - 3), CPoint(x - 3, nMid + 3), clr);
        }
        return;
    }

    if (bSeparator) {
        if (bThemed) {
            CRect rcSeparator(rc.left + m_nCheckWidth - 5, rc.top, rc.right, rc.bottom);
            pClass->DrawThemeBackground(pDC, kPartPopupSeparator, 0, &rcSeparator);
        } else {
            pDC->FillSolidRect(rc.left + 1, nMid, rc.Width() - 2, 1, SkinColor(COLOR_BTNSHADOW));
            pDC->FillSolidRect(rc.left + 1, nMid + 1, rc.Width() - 2, 1, SkinColor(COLOR_BTNHIGHLIGHT));
        }
        return;
    }

    if (bSelected) {
        if (bThemed)
            pClass->DrawThemeBackground(pDC, kPartPopupItem, 2, &rc);
        else
            pDC->FillSolidRect(&rc, SkinColor(COLOR_HIGHLIGHT));
    }
    // Disabled wins over selected. A themed selection keeps the menu text colour, because the
    // highlight colour belongs to the solid bar of the plain style. DrawCheck later reads this
    // colour back from the DC for its check mark.
    COLORREF clrText = SkinColor(COLOR_MENUTEXT);
    if (!bEnabled)
        clrText = SkinColor(COLOR_GRAYTEXT);
    else if (bSelected && !bThemed)
        clrText = SkinColor(COLOR_HIGHLIGHTTEXT);
    pDC->SetTextColor(clrText);

    HFONT hBold = nullptr;
    HGDIOBJ hPrev = nullptr;
    if (nState & MFS_DEFAULT) {
        hBold = CreateBoldMenuFont();
        hPrev = pDC->SelectObject(hBold);
    }
    CString strText = pItem->GetText();
    CString strAccel;
    int nTab = strText.Find(L'\t');
    if (nTab >= 0) {
        strAccel = strText.Mid(nTab + 1);
        strText = strText.Left(nTab);
    }
    CRect rcText(rc.left + m_nCheckWidth, rc.top, rc.right, rc.bottom);
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!strAccel.IsEmpty()) {
        // Stopping 20 pixels short of the right edge keeps the accelerator clear of the submenu
        // arrow, which starts 16 pixels from it when themed.
        CRect rcAccel(rc.left, rc.top, rc.right - 20, rc.bottom);
        pDC->DrawText(strAccel, &rcAccel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    if (hPrev)
        pDC->SelectObject(hPrev);
    if (hBold)
        ::DeleteObject(hBold);

    if (hSubMenu) {
        if (bThemed) {
            CRect rcArrow(rc.right - 16, rc.top, rc.right - 7, rc.bottom);
            pClass->DrawThemeBackground(pDC, kPartPopupSubmenu, bEnabled ? 1 : 2, &rcArrow);
        } else {
            KTKDrawTriangle(pDC, CPoint(rc.right - 5, nMid), CPoint(rc.right - 8, nMid - 3),
                            CPoint(rc.right - 8, nMid + 3), clrText);
        }
    }
    DrawCheck(pDC, pItem, rc, bThemed, bEnabled);
}

// Fills the check column with the first thing that applies: the item's own check bitmap for its
// current state, the standard check mark, a window-command glyph, then the item's bitmap. A
// checked item therefore shows its mark in place of its bitmap.
void CKTKSkinPopupMenu::DrawCheck(CDC* pDC, CKTKSkinPopupMenuItem* pItem, const CRect& rc, BOOL bThemed,
                                  BOOL bEnabled)
{
    CKTKSkinManagerClass* pClass = GetMenuClass();
    const int nMid = (rc.top + rc.bottom) / 2;
    const BOOL bChecked = (pItem->GetState() & MFS_CHECKED) != 0;
    HBITMAP hChecked = nullptr;
    HBITMAP hUnchecked = nullptr;
    pItem->GetCheckBitmaps(&hChecked, &hUnchecked);
    if (HBITMAP hOwn = bChecked ? hChecked : hUnchecked) {
        DrawMaskBitmap(pDC, hOwn, bThemed ? 16 : 11, nMid);
        return;
    }
    if (bChecked) {
        if (bThemed) {
            CRect rcCheck(rc.left, rc.top, rc.left + 22, rc.bottom);
            // The two parts number their states the opposite way round: enabled is 2 for the
            // background but 1 for the mark.
            pClass->DrawThemeBackground(pDC, kPartPopupCheckBackground, bEnabled ? 2 : 1, &rcCheck);
            pClass->DrawThemeBackground(pDC, kPartPopupCheck, bEnabled ? 1 : 2, &rcCheck);
        } else {
            const int l = rc.left;
            // Six corners outline the tick. With l = 3 and nMid = 14 it runs from (8,14) down to
            // (10,16), up to (14,12), and back 2 pixels lower.
            const POINT points[] = {{l + 5, nMid},      {l + 7, nMid + 2}, {l + 11, nMid - 2},
                                    {l + 11, nMid},     {l + 7, nMid + 4}, {l + 5, nMid + 2}};
            CBrush brush(pDC->GetTextColor());
            CPen pen(PS_SOLID, 1, pDC->GetTextColor());
            HGDIOBJ hOldBrush = pDC->SelectObject(brush.m_hObject);
            HGDIOBJ hOldPen = pDC->SelectObject(pen.m_hObject);
            ::Polygon(pDC->m_hDC, points, 6);
            pDC->SelectObject(hOldBrush);
            pDC->SelectObject(hOldPen);
        }
        return;
    }
    HBITMAP hBitmap = pItem->GetBitmap();
    const struct {
        HBITMAP hSpecial;
        int nPart;
        LPCWSTR lpszGlyph;
    } specials[] = {
        {HBMMENU_POPUP_CLOSE, 17, L"r"},
        {HBMMENU_POPUP_RESTORE, 20, L"2"},
        {HBMMENU_POPUP_MAXIMIZE, 18, L"1"},
        {HBMMENU_POPUP_MINIMIZE, 19, L"0"},
    };
    for (const auto& special : specials) {
        if (hBitmap != special.hSpecial)
            continue;
        if (bThemed) {
            CRect rcGlyph(6, nMid - 10, 26, nMid + 10);
            pClass->DrawThemeBackground(pDC, special.nPart, bEnabled ? 1 : 2, &rcGlyph);
        } else {
            HDC hScreen = ::GetDC(nullptr);
            const int nDpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
            ::ReleaseDC(nullptr, hScreen);
            CFont font;
            // The size is in tenths of a point, so dividing by the DPI cancels the scaling and the
            // glyph keeps its pixel size inside the fixed 20 pixel box. At 96 DPI this asks for
            // 80, at 144 DPI for 53, both about 11 pixels high.
            font.CreatePointFont(80 * 96 / nDpi, L"Marlett", pDC);
            HGDIOBJ hOld = pDC->SelectObject(font.m_hObject);
            CRect rcGlyph(1, nMid - 9, 21, nMid + 11);
            pDC->DrawText(CString(special.lpszGlyph), &rcGlyph, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            pDC->SelectObject(hOld);
        }
        return;
    }
    if (IsRealBitmap(hBitmap)) {
        // Centres the bitmap in the check column: a themed width of 33 gives 25 / 2 + 3 = 15, a
        // plain width of 17 gives 17 / 2 + 3 = 11.
        const int x = (m_nCheckWidth - 8 + (bThemed ? 0 : 8)) / 2 + 3;
        BITMAP bm = {};
        ::GetObjectW(hBitmap, sizeof(bm), &bm);
        // GetObject reports a bits pointer just for DIB sections. A 32-bit one is blended by its
        // alpha channel; other bitmaps are combined as masks.
        if (bm.bmBitsPixel == 32 && bm.bmBits) {
            HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
            HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
            const CRect rcDest(CPoint(x - bm.bmWidth / 2, nMid - bm.bmHeight / 2), CSize(bm.bmWidth, bm.bmHeight));
            KTKAlphaBlendFallback(pDC->m_hDC, rcDest, hMemDC, CRect(0, 0, bm.bmWidth, bm.bmHeight));
            ::SelectObject(hMemDC, hOld);
            ::DeleteDC(hMemDC);
        } else {
            DrawMaskBitmap(pDC, hBitmap, x, nMid);
        }
    }
}
