// The site's frame drawn by the command bars.

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsFrameHook.h"

// Calling this again with TRUE keeps the existing hook, yet the layout is recalculated either way.
void CKTKCommandBarsCollection::EnableFrameTheme(BOOL bEnable)
{
    if (bEnable) {
        if (!m_pFrameHook) {
            m_pFrameHook = new CKTKCommandBarsFrameHook;
            m_pFrameHook->EnableFrame(this);
        }
    } else {
        delete m_pFrameHook;
        m_pFrameHook = nullptr;
    }
    RecalcFrameLayout(FALSE);
}

BOOL CKTKCommandBarsCollection::IsFrameThemeActive() const
{
    return m_pFrameHook && m_pFrameHook->IsFrameEnabled() && m_pFrameHook->GetSafeHwnd();
}

BOOL CKTKCommandBarsCollection::IsTopDockBarOnGlass() const
{
    // IsFrameThemeActive has to come first, because it also proves m_pFrameHook non-null for the
    // two reads that follow.
    return IsFrameThemeActive() && m_pFrameHook->IsDwmEnabled() && m_pFrameHook->m_bGlassOverTopDockBar;
}
