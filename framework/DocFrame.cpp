// The frame's documents and menus.
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// The menu is chosen in order: the caller's, then the active document's, then the frame's default.
void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (!hMenuAlt) {
        if (CDocument* pDocument = GetActiveDocument())
            hMenuAlt = pDocument->GetDefaultMenu();
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    if (::GetMenu(m_hWnd) && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::OnDestroy()
{
    // Windows destroys a window's menu with the window, so the template's menu, which CDocTemplate
    // destroys itself, is taken off first.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}
