#include "toolkit/tabs/TabClientWnd.h"

IMPLEMENT_DYNAMIC(CKTKTabClientWnd, CWnd)

CKTKTabClientWnd::~CKTKTabClientWnd()
{
    if (m_hWnd)
        UnsubclassWindow();
}

BOOL CKTKTabClientWnd::Attach(CMDIFrameWnd* pFrame)
{
    if (!pFrame || !pFrame->m_hWndMDIClient || m_hWnd || !SubclassWindow(pFrame->m_hWndMDIClient))
        return FALSE;
    m_pParentFrame = pFrame;
    return TRUE;
}

void CKTKTabClientWnd::Refresh(BOOL bRecalcFrame)
{
    if (!m_pParentFrame || !m_hWnd || m_bRefreshing)
        return;
    m_bRefreshing = TRUE;
    if (bRecalcFrame)
        m_pParentFrame->RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    m_bRefreshing = FALSE;
}

BOOL CKTKTabClientWnd::IsWorkspaceCommandEnabled(UINT)
{
    return FALSE;
}
