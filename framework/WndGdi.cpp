// The parts of the window layer that hand device contexts, fonts and menus
// to handlers and callers.
#include "framework/Wnd.h"

#include "framework/Gdi.h"
#include "framework/Menu.h"
#include "framework/WndInternal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"

// Connects windows with device contexts, menus and fonts. The dispatcher turns the raw message
// parameters into wrapper objects, picks the member function type from the entry's signature code
// and stores the handler's answer in pResult; FALSE tells the caller that the signature is not one
// of these. Owner-drawn menu items are routed to the CMenu object that holds them, and the
// remaining CWnd members wrap the handles that Windows returns.
BOOL afx_wnd_detail::DispatchGdiMsg(CWnd* pWnd, const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult)
{
    switch (entry.nSig) {
    case AfxSig_bD:
        *pResult = (pWnd->*reinterpret_cast<BOOL (CWnd::*)(CDC*)>(entry.pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case AfxSig_hDWw: {
        // lParam points to an AFX_CTLCOLOR here, not to a control handle as in the WM_CTLCOLOR*
        // messages, so the sender has to pack one first.
        const auto* ctlColor = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
        HBRUSH brush = (pWnd->*reinterpret_cast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(entry.pfn))(
            CDC::FromHandle(ctlColor->hDC), CWnd::FromHandle(ctlColor->hWnd), ctlColor->nCtlType);
        *pResult = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    case AfxSig_hDw: {
        const auto* ctlColor = reinterpret_cast<const AFX_CTLCOLOR*>(lParam);
        HBRUSH brush = (pWnd->*reinterpret_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(entry.pfn))(
            CDC::FromHandle(ctlColor->hDC), ctlColor->nCtlType);
        *pResult = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    case AfxSig_lwwM:
        *pResult = (pWnd->*reinterpret_cast<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(entry.pfn))(
            LOWORD(wParam), HIWORD(wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

#pragma GCC diagnostic pop

namespace {

// The object of the menu (searched through its popups) that holds the
// command nID.
CMenu* FindPopupMenuFromID(CMenu* pMenu, UINT nID)
{
    const int count = pMenu->GetMenuItemCount();
    for (int item = 0; item < count; ++item) {
        // A popup entry is only descended into; its own ID is not compared.
        if (CMenu* pPopup = pMenu->GetSubMenu(item)) {
            if (CMenu* found = FindPopupMenuFromID(pPopup, nID))
                return found;
        } else if (pMenu->GetMenuItemID(item) == nID) {
            // Null when the menu has no permanent object; an outer level then goes on with its
            // next item.
            return CMenu::FromHandlePermanent(pMenu->m_hMenu);
        }
    }
    return nullptr;
}

} // namespace

BOOL afx_wnd_detail::MeasureMenuItem(CWnd* pWnd, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The popup being tracked for this window, else the window's menu bar.
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    // WM_MEASUREITEM gives the item's ID but not its menu, so a starting menu must be found and
    // searched.
    CMenu* pMenu = state->m_hTrackingWindow == pWnd->m_hWnd ? CMenu::FromHandle(state->m_hTrackingMenu)
                                                              : pWnd->GetMenu();
    if (!pMenu)
        return FALSE;
    CMenu* pOwner = FindPopupMenuFromID(pMenu, lpMeasureItemStruct->itemID);
    if (!pOwner)
        return FALSE;
    pOwner->MeasureItem(lpMeasureItemStruct);
    return TRUE;
}

BOOL afx_wnd_detail::DrawMenuItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menu items hwndItem carries the menu handle, so no search is needed, unlike when
    // measuring.
    CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
    if (!pMenu)
        return FALSE;
    pMenu->DrawItem(lpDrawItemStruct);
    return TRUE;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// The DC stays checked out until the caller passes it to ReleaseDC.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

// The window does not take ownership of the font, which must outlive its use there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    // A control that was given no font answers null, meaning the system font.
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
