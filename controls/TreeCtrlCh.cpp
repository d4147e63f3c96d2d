#include "controls/TreeCtrlCh.h"

#include <string>

namespace {

// Tips are taken from the label, or from a little to its right so that the
// space just after a short label still shows the tip.
constexpr int kSecondHitOffset = 20;

// Characters a tool tip's own text buffer holds, terminator included.
constexpr int kTipBuffer = 80;

} // namespace

BEGIN_MESSAGE_MAP(CTreeCtrlCh, CTreeCtrl)
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CTreeCtrlCh::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTreeCtrlCh::OnToolTipText)
END_MESSAGE_MAP()

void CTreeCtrlCh::SetItemTip(DWORD_PTR key, CString text)
{
    m_tips[key] = text;
}

void CTreeCtrlCh::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    EnableToolTips(TRUE);
}

INT_PTR CTreeCtrlCh::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (!hItem)
        hItem = HitTest(CPoint(point.x + kSecondHitOffset, point.y), &flags);
    if (!(flags & TVHT_ONITEMLABEL))
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hItem);
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        GetItemRect(hItem, &pTI->rect, TRUE);
    }
    return reinterpret_cast<INT_PTR>(hItem);
}

BOOL CTreeCtrlCh::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* tipA = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    auto* tipW = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    const UINT toolFlags = pNMHDR->code == TTN_NEEDTEXTA ? tipA->uFlags : tipW->uFlags;
    // The control's own tips (for the whole window) are not ours.
    if (pNMHDR->idFrom == reinterpret_cast<UINT_PTR>(m_hWnd) && (toolFlags & TTF_IDISHWND))
        return FALSE;

    CString text;
    const auto found = m_tips.find(GetItemData(reinterpret_cast<HTREEITEM>(pNMHDR->idFrom)));
    if (found != m_tips.end())
        text = found->second;

    if (pNMHDR->code == TTN_NEEDTEXTA) {
        // An ANSI tool tip reads its text in the system's ANSI code page.
        const int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<size_t>(size > 0 ? size : 1), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
        ::lstrcpynA(tipA->szText, narrow.c_str(), kTipBuffer);
        tipA->lpszText = tipA->szText;
    } else {
        ::lstrcpynW(tipW->szText, text, kTipBuffer);
        tipW->lpszText = tipW->szText;
    }
    *pResult = 0;
    return TRUE;
}

void CTreeCtrlCh::OnDestroy()
{
    DeleteItemDataObjects();
    CTreeCtrl::OnDestroy();
}

void CTreeCtrlCh::DeleteItemDataObjects()
{
    for (HTREEITEM hRoot = GetNextItem(nullptr, TVGN_ROOT); hRoot; hRoot = GetNextItem(hRoot, TVGN_NEXT))
        DeleteChildItemData(hRoot);
}

void CTreeCtrlCh::DeleteChildItemData(HTREEITEM hItem)
{
    if (!ItemHasChildren(hItem))
        return;
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild)) {
        if (DWORD_PTR data = GetItemData(hChild)) {
            delete reinterpret_cast<CObject*>(data);
            SetItemData(hChild, 0);
        }
        DeleteChildItemData(hChild);
    }
}
