#include "toolkit/commandbars/Control.h"

#include "toolkit/commandbars/CommandBar.h"

CKTKControl::CKTKControl() = default;

CKTKControl::~CKTKControl() = default;

CSize CKTKControl::GetIconSize() const
{
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    return m_pParent ? m_pParent->GetIconSize() : CSize(16, 16);
}
