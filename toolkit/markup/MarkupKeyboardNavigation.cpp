#include "toolkit/markup/MarkupKeyboardNavigation.h"

#include "toolkit/markup/MarkupType.h"

BOOL CKTKMarkupKeyboardNavigation::OnWndMsg(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                            LRESULT* /*pResult*/)
{
    return FALSE;
}

void CKTKMarkupKeyboardNavigation::Focus(CKTKMarkupInputElement* /*pElement*/)
{
}
