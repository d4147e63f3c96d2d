/*
 * Keeps the buttons a message bar owns until its destructor, and works out the message's
 * rectangle, with room left on the right when the list has an SC_CLOSE button.
 */
#include "toolkit/commandbars/MessageBarWnd.h"

CKTKMessageBarWnd::~CKTKMessageBarWnd()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        delete m_arrButtons[i];
}

CKTKMessageBarButton* CKTKMessageBarWnd::AddButton(UINT nId, CRect rcButton)
{
    auto* pButton = new CKTKMessageBarButton;
    pButton->nId = nId;
    pButton->rcButton = rcButton;
    m_arrButtons.Add(pButton);
    return pButton;
}

CKTKMessageBarButton* CKTKMessageBarWnd::FindButton(UINT nId)
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if (m_arrButtons[i]->nId == nId)
            return m_arrButtons[i];
    return nullptr;
}

CRect CKTKMessageBarWnd::GetContentRect()
{
    CRect rc(0, 0, 0, 0);
    // Without a window the borders are taken off an empty rectangle: borders of 2 give (2, 2, -2,
    // -2).
    if (m_hWnd)
        GetClientRect(&rc);
    rc.left += m_rcBorders.left;
    rc.top += m_rcBorders.top;
    rc.right -= m_rcBorders.right;
    rc.bottom -= m_rcBorders.bottom;
    if (FindButton(SC_CLOSE))
        rc.right -= kCloseButtonWidth;
    return rc;
}
