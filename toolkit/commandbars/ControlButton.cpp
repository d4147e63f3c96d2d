#include "toolkit/commandbars/ControlButton.h"

#include "toolkit/commandbars/CommandBar.h"

CKTKControlPopup::CKTKControlPopup()
{
    m_controlType = ktkControlPopup;
}

CKTKControlPopup::~CKTKControlPopup()
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
}

CKTKCommandBar* CKTKControlPopup::GetCommandBar() const
{
    return m_pPopupBar;
}

void CKTKControlPopup::SetCommandBar(CKTKPopupBar* pPopupBar)
{
    if (m_pPopupBar)
        m_pPopupBar->InternalRelease();
    m_pPopupBar = pPopupBar;
}
