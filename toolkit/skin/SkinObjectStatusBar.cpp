#include "toolkit/skin/SkinObjectStatusBar.h"

IMPLEMENT_DYNCREATE(CKTKSkinObjectStatusBar, CKTKSkinObjectFrame)

BEGIN_MESSAGE_MAP(CKTKSkinObjectStatusBar, CKTKSkinObjectFrame)
    ON_MESSAGE(WM_CREATE, &CKTKSkinObjectStatusBar::OnCreateMessage)
END_MESSAGE_MAP()

// The skin's schema has no class of this name: nothing is drawn through it.
CKTKSkinObjectStatusBar::CKTKSkinObjectStatusBar()
{
    m_strSkinClassName = L"STATUSBAR";
}

void CKTKSkinObjectStatusBar::ReloadMetrics()
{
    CKTKSkinObjectFrame::ReloadMetrics();
    ::PostMessageW(m_hWnd, WM_WININICHANGE, 0, 0);
}

// The control reads its font and height again, now from the skin.
LRESULT CKTKSkinObjectStatusBar::OnCreateMessage(WPARAM, LPARAM)
{
    if (Default() == -1)
        return -1;
    ::SendMessageW(m_hWnd, WM_WININICHANGE, 0, 0);
    return 0;
}
