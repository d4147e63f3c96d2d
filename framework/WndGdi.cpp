// The parts of the window layer that hand device contexts and fonts to
// handlers and callers.
#include "framework/Wnd.h"

#include "framework/Gdi.h"
#include "framework/WndInternal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"

BOOL afx_wnd_detail::DispatchGdiMsg(CWnd* pWnd, const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult)
{
    switch (entry.nSig) {
    case AfxSig_bD:
        *pResult = (pWnd->*reinterpret_cast<BOOL (CWnd::*)(CDC*)>(entry.pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case AfxSig_hDWw: {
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
    default:
        return FALSE;
    }
}

#pragma GCC diagnostic pop

BOOL afx_wnd_detail::MeasureMenuItem(CWnd*, LPMEASUREITEMSTRUCT)
{
    return FALSE;
}

BOOL afx_wnd_detail::DrawMenuItem(LPDRAWITEMSTRUCT)
{
    return FALSE;
}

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

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
