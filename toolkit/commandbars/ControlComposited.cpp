#include "toolkit/commandbars/Control.h"

#include "toolkit/commandbars/CommandBar.h"

BOOL CKTKControl::NeedsCompositedDrawing() const
{
    if (!m_pParent)
        return FALSE;
    return m_pParent->IsCompositedRect(m_rcControl) || m_pParent->IsTopWithFrameTheme();
}
