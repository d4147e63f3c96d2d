#include "framework/FileDialog.h"

#include "framework/CommonDialogSeam.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CFileDialog, CObject)

namespace {

// The dialog belongs to the top-level window of its parent (of the main
// window without one), to its last active popup when it has one open.
HWND DialogOwner(CWnd* pParentWnd)
{
    HWND hWnd = pParentWnd ? pParentWnd->GetSafeHwnd() : AfxGetMainWnd()->GetSafeHwnd();
    if (!hWnd)
        hWnd = ::GetActiveWindow();
    while (hWnd && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd ? ::GetLastActivePopup(hWnd) : nullptr;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd), m_filter(lpszFilter ? lpszFilter : L""),
      m_strDefExt(lpszDefExt ? lpszDefExt : L"")
{
    if (lpszFileName)
        lstrcpynW(m_fileName.data(), lpszFileName, static_cast<int>(m_fileName.size()));

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(std::size(m_szFileTitle));
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = lpszDefExt ? static_cast<LPCTSTR>(m_strDefExt) : nullptr;
    if (lpszFilter) {
        // Each '|' ends a part; the closing "||" leaves the double end the
        // list needs.
        for (wchar_t& ch : m_filter) {
            if (ch == L'|')
                ch = L'\0';
        }
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = DialogOwner(m_pParentWnd);
    m_szFileTitle[0] = L'\0';
    return AfxShowFileDialog(m_ofn, m_bOpenFileDialog) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile);
}
