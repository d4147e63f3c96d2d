#include "toolkit/commandbars/ControlComboBox.h"

CKTKControlComboBox::CKTKControlComboBox()
{
    m_controlType = ktkControlComboBox;
    m_nWidth = 100;
}

BOOL CKTKControlComboBox::IsCaptionVisible() const
{
    return IsLabelCaptionVisible(m_nComboStyle == 1);
}

void CKTKControlComboBox::SetLabelWidth(int nLabelWidth)
{
    if (m_nLabelWidth == nLabelWidth)
        return;
    m_nLabelWidth = nLabelWidth;
    m_bDelayReposition = TRUE;
}

void CKTKControlComboBox::SetThumbWidth(int nThumbWidth)
{
    if (m_nThumbWidth == nThumbWidth)
        return;
    m_nThumbWidth = nThumbWidth;
    m_bDelayReposition = TRUE;
}
