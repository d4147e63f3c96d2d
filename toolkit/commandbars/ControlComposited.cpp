#include "toolkit/commandbars/Control.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"

BOOL CKTKControl::NeedsCompositedDrawing() const
{
    if (!m_pParent)
        return FALSE;
    if (m_pParent->IsCompositedRect(m_rcControl))
        return TRUE;
    // A top bar is on glass only where the frame's glass reaches over it.
    CKTKCommandBarsCollection* pCommandBars = m_pParent->GetCommandBars();
    return m_pParent->GetPosition() == ktkBarTop && pCommandBars && pCommandBars->IsTopDockBarOnGlass();
}
