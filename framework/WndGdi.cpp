// The parts of the window layer that hand device contexts, fonts and menus
// to handlers.
#include "framework/Wnd.h"

#include "framework/WndInternal.h"

BOOL afx_wnd_detail::DispatchGdiMsg(CWnd*, const AFX_MSGMAP_ENTRY&, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL afx_wnd_detail::MeasureMenuItem(CWnd*, LPMEASUREITEMSTRUCT)
{
    return FALSE;
}

BOOL afx_wnd_detail::DrawMenuItem(LPDRAWITEMSTRUCT)
{
    return FALSE;
}
