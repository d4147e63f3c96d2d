#include "toolkit/commandbars/ControlEdit.h"

CKTKControlEdit::CKTKControlEdit()
{
    m_controlType = ktkControlEdit;
    m_nWidth = 100;
}

BOOL CKTKControlEdit::IsCaptionVisible() const
{
    return IsLabelCaptionVisible(m_bHasLabel);
}

void CKTKControlEdit::SetLabelWidth(int nLabelWidth)
{
    if (m_nLabelWidth == nLabelWidth)
        return;
    m_nLabelWidth = nLabelWidth;
    m_bDelayReposition = TRUE;
}
