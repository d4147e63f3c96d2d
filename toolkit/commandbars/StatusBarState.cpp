// The status bar's panes by id and what the saved bar state keeps of it:
// whether it is shown and, when customizable, which panes are.

#include <cwchar>

#include "framework/WinApp.h"
#include "toolkit/commandbars/StatusBar.h"

namespace {

constexpr wchar_t kStatusBarEntry[] = L"StatusBar";
constexpr wchar_t kPanesEntry[] = L"StatusBarPanes";

} // namespace

// Setting the state the pane already has changes nothing and causes no redraw, so LoadState can
// apply a whole list cheaply.
void CKTKStatusPane::SetVisible(BOOL bVisible)
{
    const DWORD dwFlags = bVisible ? m_dwFlags & ~kHidden : m_dwFlags | kHidden;
    if (dwFlags == m_dwFlags)
        return;
    m_dwFlags = dwFlags;
    if (m_pStatusBar)
        m_pStatusBar->RecalcLayout();
}

CKTKStatusPane* CKTKStatusBar::AddPane(UINT nID)
{
    // The vector holds pointers, so the address returned here stays valid when later panes make it
    // grow.
    m_panes.push_back(std::make_unique<CKTKStatusPane>(this));
    m_panes.back()->m_nID = nID;
    return m_panes.back().get();
}

CKTKStatusPane* CKTKStatusBar::GetPaneAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_panes[nIndex].get() : nullptr;
}

CKTKStatusPane* CKTKStatusBar::FindPane(UINT nID) const
{
    for (const auto& pPane : m_panes)
        if (pPane->GetID() == nID)
            return pPane.get();
    return nullptr;
}

int CKTKStatusBar::IndexOfPane(const CKTKStatusPane* pPane) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_panes[i].get() == pPane)
            return i;
    return -1;
}

void CKTKStatusBar::RecalcLayout()
{
    if (m_hWnd)
        Invalidate();
}

void CKTKStatusBar::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // Only a hidden bar leaves an entry. For a shown bar, or one without a window, the entry is
    // deleted by the null string, and LoadState then falls back to 1, shown.
    if (m_hWnd && !IsWindowVisible())
        pApp->WriteProfileInt(lpszProfileName, kStatusBarEntry, 0);
    else
        pApp->WriteProfileString(lpszProfileName, kStatusBarEntry, nullptr);

    if (!m_bCustomizable || m_panes.empty()) {
        // Deletes any older list, so it can't be applied once the bar is customizable again.
        pApp->WriteProfileString(lpszProfileName, kPanesEntry, nullptr);
        return;
    }
    CString strPanes;
    for (const auto& pPane : m_panes) {
        CString strItem;
        // Two panes, the second hidden, give "101=1;102=0".
        strItem.Format(L"%i=%i", static_cast<int>(pPane->GetID()), pPane->IsVisible() ? 1 : 0);
        if (!strPanes.IsEmpty())
            strPanes += L";";
        strPanes += strItem;
    }
    pApp->WriteProfileString(lpszProfileName, kPanesEntry, strPanes);
}

void CKTKStatusBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // This only ever hides the bar; a value other than 0 does not show one that is already hidden.
    if (static_cast<int>(pApp->GetProfileInt(lpszProfileName, kStatusBarEntry, 1)) == 0 && m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (!m_bCustomizable)
        return;
    CString strPanes = pApp->GetProfileString(lpszProfileName, kPanesEntry, L"");
    // Line breaks are accepted as separators too.
    strPanes.Replace(L"\n", L";");
    int nStart = 0;
    // For "101=1;102=0", of length 11, the first pass finds the separator at 5 and goes on from 6.
    // The second finds none, takes the rest up to 11 and sets nStart to 12, which ends the loop.
    // An empty string makes one pass with an empty item.
    while (nStart <= strPanes.GetLength()) {
        int nEnd = strPanes.Find(L';', nStart);
        if (nEnd < 0)
            nEnd = strPanes.GetLength();
        const CString strItem = strPanes.Mid(nStart, nEnd - nStart);
        int nID = 0;
        int nVisible = 0;
        // Malformed items, id 0 and ids the bar doesn't have are skipped. Panes the list doesn't
        // name keep their present state.
        if (std::swscanf(strItem, L"%i=%i", &nID, &nVisible) == 2 && nID != 0)
            if (CKTKStatusPane* pPane = FindPane(static_cast<UINT>(nID)))
                pPane->SetVisible(nVisible != 0);
        nStart = nEnd + 1;
    }
}
