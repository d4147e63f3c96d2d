#include "toolkit/commandbars/ControlEdit.h"

#include "toolkit/commandbars/CommandBar.h"

CKTKControlEdit::CKTKControlEdit()
{
    m_controlType = ktkControlEdit;
    m_nWidth = 100;
}

BOOL CKTKControlEdit::IsCaptionVisible() const
{
    if (m_pParent && m_pParent->GetType() == ktkBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    const KTKButtonStyle buttonStyle = GetStyle();
    if (buttonStyle == ktkButtonCaption || buttonStyle == ktkButtonIconAndCaption ||
        buttonStyle == ktkButtonIconAndCaptionBelow)
        return TRUE;
    return m_bHasLabel;
}

void CKTKControlEdit::SetLabelWidth(int nLabelWidth)
{
    if (m_nLabelWidth == nLabelWidth)
        return;
    m_nLabelWidth = nLabelWidth;
    m_bDelayReposition = TRUE;
}
