#include "toolkit/commandbars/ControlComboBox.h"

#include "toolkit/commandbars/CommandBar.h"

CKTKControlComboBox::CKTKControlComboBox()
{
    m_controlType = ktkControlComboBox;
    m_nWidth = 100;
}

BOOL CKTKControlComboBox::IsCaptionVisible() const
{
    if (m_pParent && m_pParent->GetType() == ktkBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    const KTKButtonStyle buttonStyle = GetStyle();
    if (buttonStyle == ktkButtonCaption || buttonStyle == ktkButtonIconAndCaption ||
        buttonStyle == ktkButtonIconAndCaptionBelow)
        return TRUE;
    return m_nComboStyle == 1;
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
